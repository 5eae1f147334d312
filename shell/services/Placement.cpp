#include "Placement.h"

#include "ScreenNames.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Placement {

QPointF centredFramePosition(const QRectF& area)
{
    const float left = static_cast<float>(area.left())
        + std::floor((static_cast<float>(area.width()) - FrameWidthTwips) / 2);
    const float top = static_cast<float>(area.top())
        + std::floor((static_cast<float>(area.height()) - FrameHeightTwips) / 2);
    return {left, top};
}

bool platformReportsFramePosition(const QString& platformName)
{
    // "wayland", "wayland-egl", "wayland-xcomposite-glx", ...
    return !platformName.startsWith(QLatin1String("wayland"));
}

int pixelsFromTwips(float twips)
{
    // X11 carries window coordinates as 16-bit numbers; beyond that a
    // position would wrap to the other side of the desktop.
    constexpr float Limit = 32767;
    if (std::isnan(twips))
        return 0;
    const float px = std::clamp(twips / TwipsPerPixel, -Limit, Limit);
    return static_cast<int>(std::lround(px));
}

float twipsFromPixels(int pixels)
{
    return static_cast<float>(pixels) * TwipsPerPixel;
}

namespace {

// The start of a span of `length` within [0, room): `start` itself where the
// span fits there, else the nearest start that fits, else 0.
int keptInside(int start, int length, int room)
{
    return std::max(0, std::min(start, room - length));
}

} // namespace

std::optional<QPoint> screenPlace(const QString& name, FrameState state, float childLeft,
                                  float childTop, QSize screenSize, QSize clientSize)
{
    if (state == FrameState::Minimized)
        return std::nullopt;
    static const QStringList fullScreens{ScreenNames::Splash, ScreenNames::Game,
                                         ScreenNames::Help, ScreenNames::Options,
                                         ScreenNames::Support};
    float left = 0;
    float top = 0;
    if (name == ScreenNames::About) {
        left = AboutLeftTwips;
        top = AboutTopTwips;
    } else if (!fullScreens.contains(name)) {
        return std::nullopt;
    }
    if (state == FrameState::Normal)
        return QPoint(pixelsFromTwips(left), pixelsFromTwips(top));

    // One shift for every screen: the least that keeps a full screen inside.
    const int fullLeft = keptInside(pixelsFromTwips(childLeft), ClientWidth, clientSize.width());
    const int fullTop = keptInside(pixelsFromTwips(childTop), ClientHeight, clientSize.height());
    return QPoint(keptInside(fullLeft + pixelsFromTwips(left), screenSize.width(), clientSize.width()),
                  keptInside(fullTop + pixelsFromTwips(top), screenSize.height(), clientSize.height()));
}

} // namespace Placement
