#pragma once
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

// Pixels <-> twips, 15 to the pixel.
inline constexpr int TwipsPerPixel = 15;

// Where the frame starts and where the screens stand inside it. Positions
// and sizes of windows are twips (15 to the pixel), single precision; the
// platform places windows in whole pixels.
namespace Placement {

// The frame's outer size in twips that the centring rule works with.
inline constexpr float FrameWidthTwips = 9600;
inline constexpr float FrameHeightTwips = 6775;

// The client area in pixels: exactly one full screen.
inline constexpr int ClientWidth = 632;
inline constexpr int ClientHeight = 406;

// The about box's place in the client area (2265, 1680 twips).
inline constexpr float AboutLeftTwips = 2265;
inline constexpr float AboutTopTwips = 1680;

enum class FrameState { Normal, Maximized, Minimized };

// The frame's default top-left: centred in the work area, each coordinate
// rounded down (halves and negatives go down).
QPointF centredFramePosition(const QRectF& workAreaTwips);

// Whether a windowing platform of that name (QGuiApplication::platformName)
// tells a program where its frame stands. Wayland does not: a window's x()
// and y() there are no place on the desktop, and storing them would put
// the next start on another platform off the screen.
bool platformReportsFramePosition(const QString& platformName);

// A pixel coordinate for a twip value: nearest pixel, kept inside the range
// a window system coordinate can hold so an absurd stored value cannot wrap.
int pixelsFromTwips(float twips);
float twipsFromPixels(int pixels);

// Where the resize handling puts a screen of that object name, in pixels;
// nullopt for windows it leaves alone (any other name, or a minimised frame).
// While maximised the screens stand at the start-up offset (childLeft,
// childTop, twips) where a full screen fits there in the client area
// (pixels); otherwise all of them are shifted together by the least that
// brings a full screen wholly inside, since the client area has no scroll
// bars to reach the rest with. The about box thus keeps its place on the
// screens beneath. Only a client area smaller than a full screen, which
// puts the full screens at its corner, may leave a screen of its own size
// (screenSize) outside; that one is kept inside on its own.
std::optional<QPoint> screenPlace(const QString& objectName, FrameState state,
                                  float childLeft, float childTop, QSize screenSize,
                                  QSize clientSize);

} // namespace Placement
