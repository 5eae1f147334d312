#include "shell/Screen.h"

#include "shell/AppState.h"
#include "shell/ScreenHost.h"
#include "shell/Services.h"

#include <cmath>

Screen::Screen(ScreenHost& host, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(objectName);
}

void Screen::placeByOpeningRule()
{
    if (m_host.isFrameMaximized()) {
        const AppState& s = m_host.services().state;
        m_host.placeScreen(this, static_cast<int>(std::lround(s.ChildLeft / TwipsPerPixel)),
                           static_cast<int>(std::lround(s.ChildTop / TwipsPerPixel)));
    } else {
        m_host.placeScreen(this, 0, 0);
    }
}
