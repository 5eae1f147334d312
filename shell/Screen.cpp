#include "shell/Screen.h"

#include "shell/AppState.h"
#include "shell/Placement.h"
#include "shell/ScreenHost.h"
#include "shell/Services.h"

Screen::Screen(ScreenHost& host, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(objectName);
}

void Screen::placeByOpeningRule()
{
    if (m_host.isFrameMaximized()) {
        const AppState& s = m_host.services().state;
        m_host.placeScreen(this, Placement::pixelsFromTwips(s.ChildLeft),
                           Placement::pixelsFromTwips(s.ChildTop));
    } else {
        m_host.placeScreen(this, 0, 0);
    }
}
