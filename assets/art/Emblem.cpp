// The emblem: a gold crown in front of a black anchor. From 48 device pixels
// up it is the mat's crown and anchor, drawn to scale; the 24 and 32 pixel
// icons are drawn for their size, their strokes laid on the pixel grid and
// their detail cut down to what so few pixels can show, and the 16 pixel
// icon is set pixel by pixel. Which drawing a picture gets depends on the
// pixels it is shown with, not on its logical size: the 32-pixel emblem on
// a 2x screen is the 64-pixel drawing.
#include "Emblem.h"

#include "Symbols.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <cmath>

namespace art {
namespace {

const QColor AnchorInk(10, 10, 14);
// The rim round the anchor: a pale gold about as light as the yellow screens,
// so that there it melts into the ground instead of showing as a white halo,
// while on a dark panel it draws a clean light edge. Opaque, so it never
// turns grey over the dark.
const QColor HaloInk(246, 226, 140);
const QColor CrownOutline(92, 52, 4);

QPainterPath strokeOf(const QPainterPath& centre, double width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(centre);
}

// A light rim round the black anchor, so that it stands on dark panels too.
void paintAnchor(QPainter& p, const QPainterPath& anchor, double halo)
{
    p.setPen(Qt::NoPen);
    if (halo > 0) {
        p.setBrush(HaloInk);
        p.drawPath(strokeOf(anchor, 2 * halo).united(anchor));
    }
    p.setBrush(AnchorInk);
    p.drawPath(anchor);
}

void paintLarge(QPainter& p, int pixels)
{
    // The design spans a little more than its 100 units (the ring's top, the
    // halo): fit that span inside a clear margin, so nothing meets the edge.
    const double weight = pixels <= 64 ? 1.3 : 1.0;
    // The anchor a little lighter than on the mat, so that the crown leads.
    const double anchorWeight = pixels <= 64 ? 0.82 : 0.72;
    const QRectF span(-2.5, -3.0, 105, 105);
    const double margin = std::max(1.5, pixels * 0.025);
    const double s = (pixels - 2 * margin) / span.width();
    p.save();
    p.translate(margin, margin);
    p.scale(s, s);
    p.translate(-span.topLeft());
    paintAnchor(p, anchorPath(anchorWeight, 43, 33), 2.5 * weight / 2 + 0.6);
    paintCrown(p, QRectF(12, 14, 76, 59), weight * 1.15);
    p.restore();
}

// Everything in pixels. The anchor's middle runs down the picture's middle,
// a pixel boundary, so its shank is an even number of pixels wide.
struct Small {
    double ringY, ringR, ringPen;
    double stockTop, stockBottom, knobR;
    double shank;
    double crownLeft, crownRight, tipSide, tipMid, tipInner, valley, bandTop, bandBottom;
    double armsY, armsR, armsPen;
    double flukeLength, flukeHalf;
    double outline, ballR, halo;
    bool fivePoints;
};

Small smallLayout(int pixels)
{
    //        ring               stock            shank  crown: left right, tips side mid inner,
    //        valley band        arms             fluke       outline ball halo  five points
    if (pixels <= 16)
        return {2.9, 1.45, 1.1,  6, 8, 1.1,  2,  3.5, 12.5, 5.2, 4.2, 0,
                8.0, 9, 12,  7.0, 6.3, 1.8,  3.0, 1.9,  1.0, 0.0, 0, false};
    if (pixels <= 24)
        return {5.0, 2.25, 1.5,  8, 10, 1.5,  2,  5, 19, 7.6, 6.2, 0,
                11.8, 13, 17,  10.2, 9.4, 2.4,  4.4, 2.8,  1.0, 1.3, 1.0, false};
    return {6.0, 3.0, 2.0,  10, 13, 2.0,  4,  6.5, 25.5, 10.5, 8.2, 11.2,
            15.5, 17, 22,  13.8, 12.6, 3.0,  5.8, 3.7,  1.0, 1.45, 1.0, true};
}

QPainterPath smallFluke(QPointF tip, QPointF dir, double length, double half)
{
    const QPointF n(-dir.y(), dir.x());
    const QPointF back = tip - dir * length;
    QPainterPath f;
    f.moveTo(tip);
    f.lineTo(back + n * half);
    f.lineTo(tip - dir * length * 0.6);
    f.lineTo(back - n * half);
    f.closeSubpath();
    return f;
}

QPainterPath smallAnchor(const Small& L, int pixels)
{
    const double cx = pixels / 2.0;
    QPainterPath ring;
    ring.addEllipse(QPointF(cx, L.ringY), L.ringR, L.ringR);
    QPainterPath a = strokeOf(ring, L.ringPen);
    // Stock and knobs, the knobs kept clear of the outermost pixels, halo and all.
    const double knobX = 2.0 + L.knobR;
    // Only its ends: between the crown's points so few pixels would read as
    // clutter, so the stock stops behind the crown's sides.
    QPainterPath stock;
    stock.addRect(QRectF(QPointF(knobX, L.stockTop), QPointF(L.crownLeft + 2, L.stockBottom)));
    stock.addRect(QRectF(QPointF(L.crownRight - 2, L.stockTop), QPointF(pixels - knobX, L.stockBottom)));
    const double stockMid = (L.stockTop + L.stockBottom) / 2;
    stock.addEllipse(QPointF(knobX, stockMid), L.knobR, L.knobR);
    stock.addEllipse(QPointF(pixels - knobX, stockMid), L.knobR, L.knobR);
    a = a.united(stock);
    QPainterPath shank;
    shank.addRect(QRectF(cx - L.shank / 2, L.ringY + L.ringR, L.shank, L.armsY + L.armsR - L.ringY - L.ringR));
    a = a.united(shank);
    // Arms round the bottom, ending in flukes that point up and out.
    const double a0 = 208, a1 = 332;
    QPainterPath arms;
    const QRectF arc(cx - L.armsR, L.armsY - L.armsR, 2 * L.armsR, 2 * L.armsR);
    arms.arcMoveTo(arc, a0);
    arms.arcTo(arc, a0, a1 - a0);
    a = a.united(strokeOf(arms, L.armsPen, Qt::FlatCap));
    for (double deg : {a0, a1}) {
        const double r = deg * M_PI / 180.0;
        const QPointF end(cx + L.armsR * std::cos(r), L.armsY - L.armsR * std::sin(r));
        const double sense = deg < 270 ? 1 : -1;
        const QPointF dir(std::sin(r) * sense, std::cos(r) * sense);
        a = a.united(smallFluke(end + dir * (L.flukeLength * 0.55), dir, L.flukeLength, L.flukeHalf));
    }
    return a.simplified();
}

// The crown's tips, left to right: three at the smallest sizes, where five
// would run together, five from 32 pixels.
QList<QPointF> smallTips(const Small& L)
{
    const double l = L.crownLeft, r = L.crownRight, mid = (l + r) / 2;
    if (!L.fivePoints)
        return {{l, L.tipSide}, {mid, L.tipMid}, {r, L.tipSide}};
    const double q = (r - l) * 0.25;
    return {{l, L.tipSide}, {l + q, L.tipInner}, {mid, L.tipMid}, {r - q, L.tipInner}, {r, L.tipSide}};
}

QPainterPath smallCrownBody(const Small& L)
{
    const QList<QPointF> tips = smallTips(L);
    QPainterPath c;
    c.moveTo(L.crownLeft + 0.5, L.bandTop);
    for (qsizetype i = 0; i < tips.size(); ++i) {
        c.lineTo(tips[i]);
        if (i + 1 < tips.size())
            c.lineTo((tips[i].x() + tips[i + 1].x()) / 2, L.valley);
    }
    c.lineTo(L.crownRight - 0.5, L.bandTop);
    c.closeSubpath();
    return c;
}

void paintSmallCrown(QPainter& p, const Small& L)
{
    const double l = L.crownLeft, r = L.crownRight, mid = (l + r) / 2;
    // Gold lit from the upper right: strong, few tones.
    QLinearGradient gold(r, L.tipMid, l, L.bandTop);
    gold.setColorAt(0.0, QColor(255, 236, 120));
    gold.setColorAt(0.5, QColor(240, 184, 34));
    gold.setColorAt(1.0, QColor(214, 146, 14));
    const QPen pen(CrownOutline, L.outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(gold);
    p.drawPath(smallCrownBody(L));
    // Balls on the tips, a glint to the upper right of each.
    if (L.ballR > 0) {
        for (QPointF t : smallTips(L)) {
            p.setPen(QPen(CrownOutline, L.outline));
            p.setBrush(QColor(240, 186, 36));
            p.drawEllipse(t, L.ballR, L.ballR);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 246, 196));
            p.drawRect(QRectF(std::floor(t.x()), std::floor(t.y()) - 1, 1, 1));
        }
    }
    // The band, its edges on the grid.
    QLinearGradient band(0, L.bandTop, 0, L.bandBottom);
    band.setColorAt(0, QColor(255, 224, 104));
    band.setColorAt(1, QColor(200, 132, 12));
    p.setPen(pen);
    p.setBrush(band);
    const double o = L.outline / 2;
    p.drawRect(QRectF(QPointF(l + o, L.bandTop + o), QPointF(r - o, L.bandBottom - o)));
    // Jewels: a ruby in the middle; sapphires either side where there is room.
    p.setPen(Qt::NoPen);
    const double jt = L.bandTop + L.outline, jb = L.bandBottom - L.outline;
    p.setBrush(QColor(214, 16, 36));
    p.drawRect(QRectF(QPointF(mid - 1, jt), QPointF(mid + 1, jb)));
    if (L.fivePoints || r - l >= 14) {
        p.setBrush(QColor(30, 80, 214));
        const double off = std::round((r - l) * 0.28);
        p.drawRect(QRectF(QPointF(mid - off - 1, jt), QPointF(mid - off + 1, jb)));
        p.drawRect(QRectF(QPointF(mid + off - 1, jt), QPointF(mid + off + 1, jb)));
    }
}

// At 16 pixels no outline survives smoothing: the emblem is set pixel by
// pixel. The stock is left out, as the crown would hide all but a pixel of
// it; the light falls from the upper right, as on the table.
constexpr const char* Emblem16[16] = {
    "................",
    "......kKKk......",
    "......K..K......",
    "......kKKk......",
    "...o...oo...o...",
    "..oGo.oYWo.oWo..",
    "..OGO.OGYO.OYO..",
    ".kOGGOGGGYOYYOk.",
    ".KOGGGGGGGYYYOK.",
    ".KOOOOOOOOOOOOK.",
    ".KOYYYYRRYYYWOK.",
    ".KODDDDDDDDDDOK.",
    ".kOOOOOOOOOOOOk.",
    "..kKKKKKKKKKKk..",
    "....kKKKKKKk....",
    "................",
};

QRgb emblemInk(char c)
{
    switch (c) {
    case 'K': return qRgba(10, 10, 14, 255);
    case 'k': return qRgba(10, 10, 14, 140);
    case 'O': return qRgba(92, 52, 4, 255);
    case 'o': return qRgba(92, 52, 4, 150);
    case 'W': return qRgba(255, 248, 200, 255);
    case 'Y': return qRgba(255, 224, 100, 255);
    case 'G': return qRgba(236, 176, 30, 255);
    case 'D': return qRgba(196, 128, 10, 255);
    case 'R': return qRgba(214, 16, 36, 255);
    default: return qRgba(0, 0, 0, 0);
    }
}

void paintSixteen(QPainter& p)
{
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.setPixel(x, y, emblemInk(Emblem16[y][x]));
    // The halo: a pale gold pixel beside the anchor's black wherever there
    // is room inside the rim, so the anchor holds on a dark panel.
    const QRgb halo = HaloInk.rgba();
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            if (Emblem16[y][x] != '.')
                continue;
            bool beside = false;
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                beside = beside || Emblem16[y + d.y()][x + d.x()] == 'K';
            if (beside)
                pixels.setPixel(x, y, halo);
        }
    p.drawImage(0, 0, pixels);
}

void paintSmall(QPainter& p, int pixels)
{
    if (pixels == 16) {
        paintSixteen(p);
        return;
    }
    const Small L = smallLayout(pixels);
    paintAnchor(p, smallAnchor(L, pixels), L.halo);
    paintSmallCrown(p, L);
}

} // namespace

void paintEmblem(QPainter& p, int logical, int scale)
{
    p.save();
    p.setRenderHints(QPainter::Antialiasing);
    const int pixels = logical * scale;
    if (pixels >= 48)
        paintLarge(p, pixels);
    else
        paintSmall(p, pixels);
    p.restore();
}

} // namespace art
