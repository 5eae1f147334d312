#include "Screen.h"

#include "Placement.h"
#include "ScreenHost.h"

Screen::Screen(ScreenHost& host, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(objectName);
    // Set before the screens add their own background colours, which then
    // change single roles of this palette.
    setPalette(fixedPalette());
}

QPalette Screen::fixedPalette()
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    const QColor face(240, 240, 240), light(255, 255, 255), midlight(227, 227, 227);
    const QColor dark(160, 160, 160), mid(200, 200, 200), shadow(105, 105, 105);
    const QColor greyText(120, 120, 120);

    QPalette pal;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        const QColor ink = off ? greyText : black;
        pal.setColor(group, QPalette::WindowText, ink);
        pal.setColor(group, QPalette::Button, face);
        pal.setColor(group, QPalette::Light, light);
        pal.setColor(group, QPalette::Midlight, midlight);
        pal.setColor(group, QPalette::Dark, dark);
        pal.setColor(group, QPalette::Mid, mid);
        pal.setColor(group, QPalette::Text, ink);
        pal.setColor(group, QPalette::BrightText, white);
        pal.setColor(group, QPalette::ButtonText, ink);
        pal.setColor(group, QPalette::Base, off ? face : white);
        pal.setColor(group, QPalette::Window, face);
        pal.setColor(group, QPalette::Shadow, shadow);
        pal.setColor(group, QPalette::Highlight, off ? QColor(0, 120, 215).lighter(160)
                                                     : QColor(0, 120, 215));
        pal.setColor(group, QPalette::HighlightedText, white);
        pal.setColor(group, QPalette::Link, QColor(0, 0, 255));
        pal.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        pal.setColor(group, QPalette::AlternateBase, QColor(245, 245, 245));
        pal.setColor(group, QPalette::NoRole, black);
        pal.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        pal.setColor(group, QPalette::ToolTipText, black);
        pal.setColor(group, QPalette::PlaceholderText, greyText);
    }
    return pal;
}

void Screen::placeByOpeningRule()
{
    // The resize rule's place for the screen; a minimised frame counts as
    // normal.
    const QPointF offset = m_host.childOffset();
    const auto state = m_host.isFrameMaximized() ? Placement::FrameState::Maximized
                                                 : Placement::FrameState::Normal;
    const QPoint place = Placement::screenPlace(objectName(), state, float(offset.x()),
                                                float(offset.y()), size(), m_host.clientSize())
                             .value_or(QPoint(0, 0));
    m_host.placeScreen(this, place.x(), place.y());
}
