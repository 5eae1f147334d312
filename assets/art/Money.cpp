// Banknotes and the pound coin.
//
// One light for the whole table: from the upper right, so highlights sit on
// upper-right edges and shade falls to the lower left. Both pieces are
// outlined with their darkest ink on the outermost pixels, so a pile stays
// crisp against the pale table.
#include "ArtCommon.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// A smooth closed or open curve through `pts` (Catmull-Rom, as cubics).
QPainterPath spline(const std::vector<QPointF>& pts, bool closed)
{
    QPainterPath path;
    const int n = static_cast<int>(pts.size());
    if (n < 2)
        return path;
    auto at = [&](int i) {
        if (closed)
            return pts[static_cast<size_t>((i % n + n) % n)];
        return pts[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    path.moveTo(pts[0]);
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

struct NoteInk {
    QColor paper;     // the tint at the edge of the field
    QColor paperLit;  // the lighter middle, where the light falls
    QColor window;    // the unprinted paper of the watermark
    QColor tint;      // underprint lines
    QColor ink;       // engraving
    QColor deep;      // the darkest ink: frame, value, hair
    QColor rope;      // the rope's strands
};

// Paper tints are mid-tones: the pale table yellow must not swallow a note's
// edge, so even the lightest paper near the border stays well under it.
NoteInk inks(bool ten)
{
    if (ten)
        return {QColor(222, 152, 96),  QColor(234, 176, 122), QColor(242, 196, 148), QColor(176, 84, 92),
                QColor(136, 58, 26),   QColor(70, 26, 8),     QColor(214, 140, 82)};
    return {QColor(118, 184, 172), QColor(146, 202, 190), QColor(184, 226, 214), QColor(48, 112, 150),
            QColor(22, 96, 94),    QColor(2, 34, 40),     QColor(112, 178, 168)};
}

// Rope border: twisted strands laid slantwise along the band between two
// rectangles; the strand's upper-right flank catches the light.
void drawRope(QPainter& p, const QRectF& outer, double band, const NoteInk& ink, double pitch)
{
    const QRectF mid = outer.adjusted(band / 2, band / 2, -band / 2, -band / 2);
    QPainterPath bandPath;
    bandPath.addRect(outer);
    bandPath.addRect(outer.adjusted(band, band, -band, -band));
    p.save();
    p.setClipPath(bandPath);
    p.fillRect(outer, ink.ink);
    // Walk each side separately so the strands keep their slant at corners.
    struct Side {
        QPointF from, to;
        QPointF normal;  // pointing outwards
    };
    const Side sides[] = {
        {mid.topLeft(), mid.topRight(), {0, -1}},
        {mid.topRight(), mid.bottomRight(), {1, 0}},
        {mid.bottomRight(), mid.bottomLeft(), {0, 1}},
        {mid.bottomLeft(), mid.topLeft(), {-1, 0}},
    };
    const QColor lit = mix(ink.rope, ink.window, 0.3);
    for (const Side& s : sides) {
        const QPointF d = s.to - s.from;
        const double len = std::hypot(d.x(), d.y());
        const QPointF t = d / len;
        const int count = std::max(1, static_cast<int>(std::lround(len / pitch)));
        const double step = len / count;
        for (int i = 0; i <= count; ++i) {
            const QPointF c = s.from + t * (i * step);
            const QPointF a = c + s.normal * (band * 0.62) - t * (band * 0.42);
            const QPointF b = c - s.normal * (band * 0.62) + t * (band * 0.42);
            p.setPen(QPen(ink.rope, step * 0.56, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            // The lit flank, a hair to the upper right of the strand.
            p.setPen(QPen(lit, std::max(0.5, step * 0.16), Qt::SolidLine, Qt::FlatCap));
            const QPointF shift = QPointF(step * 0.16, -step * 0.16);
            p.drawLine(a + shift, b + shift);
        }
    }
    p.restore();
}

// A crown outline, 10 units wide and 8 high, its base centred on the origin:
// five points with a ball on each, over a band.
QPainterPath smallCrown()
{
    const double tipX[] = {-5, -2.5, 0, 2.5, 5}, tipY[] = {-5.2, -5.9, -6.8, -5.9, -5.2};
    QPainterPath p;
    p.moveTo(-4.3, 0);
    for (int i = 0; i < 5; ++i) {
        p.lineTo(tipX[i], tipY[i]);
        if (i < 4)
            p.lineTo((tipX[i] + tipX[i + 1]) / 2, -2.4);
    }
    p.lineTo(4.3, 0);
    p.closeSubpath();
    QPainterPath extras;
    extras.addRect(QRectF(-4.6, -0.2, 9.2, 1.7));
    for (int i = 0; i < 5; ++i)
        extras.addEllipse(QPointF(tipX[i], tipY[i] - 0.4), 0.85, 0.85);
    return p.united(extras);
}

// The engraved portrait, head and shoulders facing left, in a box of
// 100 x 120 units. Clipped by the caller to its oval.
void drawPortrait(QPainter& p, const NoteInk& ink, double logicalWidth)
{
    // Small portraits keep their modelling light, so the profile still
    // reads as a light face against the ruled ground.
    const double detail = std::clamp((logicalWidth - 8) / 20, 0.4, 1.0);
    const double unitsPerPixel = 100 / logicalWidth;
    // Engraved lines stay at least about half a pixel wide at 1x; the 2x
    // copy draws the same lines, so both densities keep one tone.
    const double fine = std::max(1.3, unitsPerPixel * 0.45);
    const double line = fine * 1.5;

    // Background: close horizontal rules, denser towards the oval's rim.
    for (double y = 0; y <= 120; y += 4.4) {
        const double edge = std::abs(y - 60) / 60;
        const int alpha = static_cast<int>((70 + 100 * edge) * (0.5 + 0.5 * detail));
        p.setPen(QPen(withAlpha(ink.ink, alpha), fine * (1.0 + 0.5 * edge)));
        p.drawLine(QPointF(-10, y), QPointF(110, y));
    }

    const QPainterPath skin = spline({{36, 20}, {30, 27}, {28, 34}, {29.5, 38}, {26, 44}, {19, 52}, {22, 54.5},
                                      {25, 55.5}, {24.5, 58}, {26.5, 60}, {25.5, 62.5}, {27.5, 65}, {28, 69},
                                      {32, 73}, {40, 75}, {44, 78}, {45, 92}, {68, 92}, {66, 78}, {68, 66},
                                      {76, 52}, {78, 34}, {70, 16}, {54, 9}, {42, 13}},
                                     true);
    const QPainterPath coat = spline({{-8, 124}, {-4, 104}, {10, 93}, {30, 87}, {44, 84}, {56, 96}, {68, 84},
                                      {84, 88}, {100, 98}, {108, 124}},
                                     false);
    QPainterPath coatShape = coat;
    coatShape.lineTo(108, 130);
    coatShape.lineTo(-8, 130);
    coatShape.closeSubpath();

    // Face and neck: paper, lit from the upper right; the front of the face
    // and the throat turn from the light and take hatching.
    QRadialGradient skinLight(QPointF(56, 34), 48);
    skinLight.setColorAt(0, ink.window.lighter(107));
    skinLight.setColorAt(1, mix(ink.window, ink.paper, 0.55 * detail));
    p.setPen(Qt::NoPen);
    p.setBrush(skinLight);
    p.drawPath(skin);
    p.save();
    p.setClipPath(skin, Qt::IntersectClip);
    QPainterPath shade;
    shade.addEllipse(QPointF(22, 60), 16, 22);
    shade.addEllipse(QPointF(44, 84), 12, 12);
    p.setClipPath(shade, Qt::IntersectClip);
    p.setPen(QPen(withAlpha(ink.ink, static_cast<int>(150 * detail)), fine));
    for (double i = -100; i < 100; i += 4.0)
        p.drawLine(QPointF(i, 20), QPointF(i + 70, 110));
    p.restore();

    // The coat: dark cloth, its folds hatched along the shoulders, the
    // right shoulder catching the light.
    QLinearGradient cloth(96, 86, 20, 124);
    cloth.setColorAt(0, ink.ink);
    cloth.setColorAt(1, ink.deep);
    p.setBrush(cloth);
    p.drawPath(coatShape);
    p.save();
    p.setClipPath(coatShape, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(ink.window, 100), fine));
    for (int k = 1; k < 8; ++k)
        p.drawPath(coat.translated(k * 0.6, k * 4.2));
    p.setPen(QPen(withAlpha(ink.deep, 230), line));
    p.drawPath(spline({{44, 85}, {47, 100}, {50, 124}}, false));  // lapels
    p.drawPath(spline({{68, 85}, {64, 100}, {62, 124}}, false));
    p.restore();
    // Shirt collar and cravat.
    QPainterPath collar;
    collar.moveTo(42, 82);
    collar.lineTo(56, 100);
    collar.lineTo(70, 82);
    collar.lineTo(65, 79);
    collar.lineTo(56, 92);
    collar.lineTo(47, 79);
    collar.closeSubpath();
    p.setPen(QPen(ink.deep, fine));
    p.setBrush(ink.window.lighter(110));
    p.drawPath(collar);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.deep);
    p.drawEllipse(QPointF(56, 96), 3.6, 3.2);

    // Hair: from the hairline over the crown to the nape, dark, combed
    // back in strands that follow the skull.
    const QPainterPath hair = spline({{36, 20}, {33, 13}, {42, 5}, {58, 2}, {74, 8}, {84, 22}, {86, 38}, {82, 54},
                                      {74, 66}, {68, 68}, {66, 60}, {68, 52}, {64, 42}, {56, 40}, {50, 44},
                                      {48, 34}, {42, 26}},
                                     true);
    QLinearGradient locks(78, 6, 52, 60);
    locks.setColorAt(0, mix(ink.ink, ink.window, 0.15));
    locks.setColorAt(1, ink.deep);
    p.setBrush(locks);
    p.drawPath(hair);
    p.save();
    p.setClipPath(hair, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    for (double r = 10; r < 56; r += 4.2) {
        p.setPen(QPen(withAlpha(ink.window, r < 34 ? 130 : 90), fine));
        p.drawEllipse(QPointF(62, 44), r * 1.05, r);
    }
    p.restore();

    // Ear, eye, brow, nostril, mouth and jaw.
    p.setBrush(mix(ink.window, ink.paper, 0.35));
    p.setPen(QPen(ink.deep, line, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spline({{56, 44}, {61, 42}, {64.5, 47}, {63, 54}, {59, 58}, {56, 56}}, true));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink.ink, fine, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spline({{58.5, 46}, {61.5, 47.5}, {60, 53}}, false));
    p.setPen(QPen(ink.deep, line * 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spline({{28.5, 36.5}, {33, 34.5}, {38.5, 35}}, false));  // brow
    p.setPen(Qt::NoPen);
    p.setBrush(ink.deep);
    QPainterPath eye;
    eye.moveTo(29.2, 41);
    eye.quadTo(33.5, 36.6, 38, 40.2);
    eye.quadTo(33.5, 44.2, 29.2, 41);
    p.drawPath(eye);
    p.setBrush(ink.window.lighter(110));
    p.drawEllipse(QPointF(34.6, 40.6), 0.9, 0.8);  // the glint in the eye
    p.setPen(QPen(ink.deep, fine, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(spline({{22.5, 52.5}, {24.5, 52}, {26, 53.5}}, false));  // nostril
    p.drawLine(QPointF(26, 60), QPointF(30.5, 60.4));                   // mouth
    p.setPen(QPen(withAlpha(ink.ink, 160), fine, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spline({{33, 72.5}, {44, 70}, {54, 61}}, false));        // jaw
    // The profile's contour, drawn last so the features stay sharp.
    p.setPen(QPen(ink.deep, fine));
    p.drawPath(skin);
}

// The portrait as one pixel per logical pixel can show it: a cameo, the
// head and shoulders in one dark shape on light paper, the profile sharp
// against it and a light stroke on the upper right of the head where the
// light falls. Same box as the engraving.
void drawCameo(QPainter& p, const NoteInk& ink)
{
    p.fillRect(QRectF(-10, -10, 120, 140), ink.paperLit);
    const QPainterPath head = spline({{36, 20}, {30, 27}, {28, 34}, {29.5, 38}, {26, 44}, {19, 52}, {22, 54.5},
                                      {25, 55.5}, {24.5, 58}, {26.5, 60}, {25.5, 62.5}, {27.5, 65}, {28, 69},
                                      {32, 73}, {40, 75}, {44, 80}, {42, 88}, {70, 88}, {68, 76}, {76, 64},
                                      {84, 50}, {86, 32}, {76, 10}, {58, 2}, {42, 8}},
                                     true);
    QPainterPath bust;
    bust.moveTo(-8, 130);
    bust.lineTo(-6, 106);
    bust.cubicTo(0, 94, 20, 86, 44, 82);
    bust.lineTo(68, 80);
    bust.cubicTo(90, 84, 104, 96, 108, 130);
    bust.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.deep);
    p.drawPath(head.united(bust));
    // The lit rim of the back of the head and the shoulder.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(mix(ink.ink, ink.window, 0.55), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spline({{60, 7}, {76, 14}, {82, 30}}, false));
    p.drawPath(spline({{76, 88}, {94, 96}, {102, 112}}, false));
}

// The crown of the medallion at 1x: a solid silhouette, three points with
// balls over a band, bold enough to read as a crown at eight pixels wide.
QPainterPath boldCrown()
{
    QPainterPath p;
    p.moveTo(-4.6, 0);
    p.lineTo(-5.2, -5.4);
    p.lineTo(-2.4, -2.8);
    p.lineTo(0, -6.6);
    p.lineTo(2.4, -2.8);
    p.lineTo(5.2, -5.4);
    p.lineTo(4.6, 0);
    p.closeSubpath();
    QPainterPath extras;
    extras.addRect(QRectF(-4.8, -0.4, 9.6, 2.2));
    extras.addEllipse(QPointF(-5.2, -6.0), 1.1, 1.1);
    extras.addEllipse(QPointF(0, -7.3), 1.2, 1.2);
    extras.addEllipse(QPointF(5.2, -6.0), 1.1, 1.1);
    return p.united(extras);
}

} // namespace

// A note, front side, filling its rectangle: a dark frame, the rope
// border, the value at the top left and small at the bottom left, the
// watermark medallion with its crown, and the portrait at the right. Each
// density gets its own drawing: at 1x bold shapes (a solid crown, a heavy
// value, and on the table's small notes a cameo portrait), from 2x the
// engraving. The issuer's line and the
// serial number are drawn only where they come out as letters rather than
// as grey dashes, on both notes alike.
QImage renderNote(bool ten, QSize size, int scale)
{
    const NoteInk ink = inks(ten);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(ink.deep);
    QPainter p;
    beginPainter(p, image, scale);
    const double W = size.width(), H = size.height();
    const double k = H / 31.0;  // the game's £10 is the unit of the layout

    // The frame: one pixel of the deepest ink at 1x, so the edge is hard.
    const double frame = 1.0;
    // Whole pixels at 1x, so frame, rope and rule stay crisp at both densities.
    const double band = std::max(2.0, std::round(2.3 * k));
    const QRectF ropeRect(frame, frame, W - 2 * frame, H - 2 * frame);
    drawRope(p, ropeRect, band, ink, 2.8 * std::max(1.0, k * 0.9));
    const QRectF rule = ropeRect.adjusted(band, band, -band, -band);
    p.fillRect(rule, mix(ink.deep, ink.ink, 0.3));
    const double ruleWidth = std::max(1.0, std::round(0.5 * k));
    const QRectF field = rule.adjusted(ruleWidth, ruleWidth, -ruleWidth, -ruleWidth);

    // Paper: flat tint, lighter where the light from the upper right falls.
    QLinearGradient paper(field.topRight(), field.bottomLeft());
    paper.setColorAt(0, ink.paperLit);
    paper.setColorAt(1, ink.paper);
    p.fillRect(field, paper);
    p.setClipRect(field);

    // Underprint: a spirograph of hairline circles, light and dark. At 1x
    // a hairline is grey mush, so the paper stays plain there; from 2x the
    // lines are a whole device pixel wide and spaced well apart, so they
    // cannot beat against the pixel grid in rings.
    const bool engraved = scale >= 2;
    const double hair = engraved ? std::max(1.0 / scale, 0.28 * k) : 0.5;
    if (engraved) {
        const QPointF hub(field.center().x() - 2 * k, field.center().y());
        const double R = field.height() * 0.62, r = field.height() * 0.3;
        const int count = 28;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * M_PI * i / count;
            const QPointF at = hub + QPointF(std::cos(a) * r * 1.5, std::sin(a) * r);
            p.setPen(QPen(i % 2 ? withAlpha(ink.window, 70) : withAlpha(ink.tint, 55), hair));
            p.drawEllipse(at, R * 1.25, R);
        }
    }

    // Portrait oval at the right.
    const double ovalW = 15.5 * k, ovalH = field.height() - 1.4 * k;
    const QRectF oval(field.right() - 1.6 * k - ovalW, field.center().y() - ovalH / 2, ovalW, ovalH);

    // Watermark medallion between the value and the portrait: a guilloche
    // ring round unprinted paper, the crown showing faintly in it.
    const QPointF medal(field.left() + (oval.left() - field.left()) * 0.76, field.top() + field.height() * 0.31);
    const double medalR = 4.9 * k;
    p.setPen(Qt::NoPen);
    QRadialGradient glow(medal, medalR);
    glow.setColorAt(0, ink.window);
    glow.setColorAt(0.7, ink.window);
    glow.setColorAt(1, withAlpha(ink.window, 0));
    p.setBrush(glow);
    p.drawEllipse(medal, medalR, medalR);
    if (engraved) {
        p.setBrush(Qt::NoBrush);
        for (int j = 0; j < 3; ++j) {
            QPainterPath loop;
            const double r0 = medalR - 1.05 * k, a0 = 0.65 * k;
            for (int i = 0; i <= 240; ++i) {
                const double a = 2 * M_PI * i / 240;
                const double rr = r0 + a0 * std::sin(10 * a + j * 2 * M_PI / 3);
                const QPointF pt = medal + QPointF(std::cos(a), std::sin(a)) * rr;
                if (i == 0)
                    loop.moveTo(pt);
                else
                    loop.lineTo(pt);
            }
            p.setPen(QPen(withAlpha(j % 2 ? ink.tint : ink.ink, 170), hair));
            p.drawPath(loop);
        }
        p.setPen(QPen(withAlpha(ink.ink, 170), hair));
        p.drawEllipse(medal, medalR - 0.2 * k, medalR - 0.2 * k);
        p.drawEllipse(medal, medalR - 1.9 * k, medalR - 1.9 * k);
        // The watermark: a soft darker crown with a light rim to its upper
        // right, as paper thickness shows against the light.
        p.save();
        p.translate(medal + QPointF(0, 1.9 * k));
        p.scale(0.6 * k, 0.6 * k);
        const QPainterPath crown = smallCrown();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(ink.window.lighter(112), 230));
        p.drawPath(crown.translated(0.5, -0.5));
        p.setBrush(withAlpha(mix(ink.ink, ink.paper, 0.35), 240));
        p.drawPath(crown);
        p.restore();
    } else {
        // One ring and a solid crown: what eight or nine pixels can carry.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink.ink, 1.0));
        p.drawEllipse(medal, medalR - 0.5, medalR - 0.5);
        p.save();
        p.translate(medal + QPointF(0, 2.6 * k));
        p.scale(0.62 * k, 0.62 * k);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.ink);
        p.drawPath(boldCrown());
        p.restore();
    }

    // Portrait, engraved on a layer of its own and cut to the oval with a
    // soft edge: a clip path would cut it with hard steps.
    {
        QImage layer(image.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(ink.window);
        QPainter lp;
        beginPainter(lp, layer, scale);
        lp.translate(oval.left(), oval.top());
        lp.scale(oval.width() / 100.0, oval.height() / 120.0);
        // The engraving holds a face from about twenty device pixels across
        // the oval; a smaller oval gets the cameo.
        if (oval.width() * scale >= 20)
            drawPortrait(lp, ink, oval.width());
        else
            drawCameo(lp, ink);
        lp.end();
        QImage mask(image.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter mp;
        beginPainter(mp, mask, scale);
        mp.setPen(Qt::NoPen);
        mp.setBrush(Qt::black);
        mp.drawEllipse(oval);
        mp.end();
        lp.begin(&layer);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.drawImage(0, 0, mask);
        lp.end();
        p.save();
        p.resetTransform();
        p.drawImage(0, 0, layer);
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink.deep, std::max(0.8, 0.75 * k)));
    p.drawEllipse(oval.adjusted(-0.2 * k, -0.2 * k, 0.2 * k, 0.2 * k));
    p.setPen(QPen(ink.ink, hair));
    p.drawEllipse(oval.adjusted(-1.0 * k, -1.0 * k, 1.0 * k, 1.0 * k));

    // The value at the top left, on a halo of clean paper.
    const QString value = ten ? QStringLiteral("£10") : QStringLiteral("£5");
    // The value is the most legible thing on the note: the deepest ink on a
    // wide halo of the lightest paper, and at 1x thickened by a stroke of
    // its own ink, so that its stems are whole pixels of ink, not grey.
    // The halo keeps off the note's edge, which must stay dark against the
    // table.
    const QPainterPath big = textPathAt(value, Face::Serif, field.topLeft() + QPointF(1.2 * k, 9.3 * k), 12.5 * k);
    p.save();
    p.setClipRect(field.adjusted(3, 3, -3, -3));
    p.setPen(QPen(ink.window, (engraved ? 1.3 : 1.8) * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(big);
    p.restore();
    p.setPen(engraved ? Qt::NoPen : QPen(ink.deep, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink.deep);
    p.drawPath(big);

    // The small value at the bottom left.
    const QString digits = ten ? QStringLiteral("10") : QStringLiteral("5");
    const QPainterPath corner =
        textPathAt(digits, Face::Serif, field.bottomLeft() + QPointF(1.2 * k, -1.3 * k), 7.5 * k);
    p.setPen(QPen(withAlpha(ink.paperLit, 200), 0.9 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(corner);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.deep);
    p.drawPath(corner);

    // Issuer and serial, only where their letters are large enough to read.
    // Sized by the taller note, so that the two notes carry them at the same
    // densities.
    const double issuerEm = 3.4 * std::max(k, 0.96), serialEm = issuerEm;
    const double left = field.left() + 1.2 * k, right = oval.left() - 1.6 * k;
    if (issuerEm * scale >= 6.5) {
        QPainterPath issuer = textPathAt(QStringLiteral("BANK OF TAVELIN"), Face::Sans, {0, 0}, issuerEm);
        const double wIssuer = issuer.boundingRect().width();
        const double fit = std::min(1.0, (right - left) / wIssuer);
        QTransform t;
        t.translate(left, field.top() + 14.4 * k);
        t.scale(fit, 1.0);
        p.setBrush(ink.ink);
        p.drawPath(t.map(issuer));
    }
    if (serialEm * scale >= 6.5) {
        const QString serial = ten ? QStringLiteral("HT 204718") : QStringLiteral("KC 551093");
        const QPainterPath s = textPathAt(serial, Face::Sans, {0, 0}, serialEm);
        const QRectF box = s.boundingRect();
        p.setBrush(ten ? ink.ink : QColor(150, 40, 34));
        p.drawPath(s.translated(right - box.right(), field.bottom() - 1.4 * k));
    }
    p.end();
    return image;
}

// The coin: a dark outline, a milled rim raised towards the light, a ring
// of beads, and the value struck in relief.
QImage renderCoin(QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p;
    beginPainter(p, image, scale);
    const double d = size.width();
    const double unit = 100.0 / d;         // design units per logical pixel
    p.scale(d / 100.0, d / 100.0);
    const QPointF c(50, 50);

    // The outline covers the outermost whole pixels at every angle, dark
    // enough to part the coin from gold under it (the crown's square) as
    // well as from the table.
    const double outline = 1.5 * unit;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(72, 40, 2));
    p.drawEllipse(c, 50, 50);

    // Rim: its outer slope faces the light at the upper right.
    const double rimOuter = 50 - outline, rimInner = rimOuter - std::max(9.0, 2.2 * unit);
    QConicalGradient rim(c, 45);
    rim.setColorAt(0.0, QColor(255, 236, 150));
    rim.setColorAt(0.25, QColor(226, 170, 52));
    rim.setColorAt(0.5, QColor(166, 108, 18));
    rim.setColorAt(0.75, QColor(226, 170, 52));
    rim.setColorAt(1.0, QColor(255, 236, 150));
    p.setBrush(rim);
    p.drawEllipse(c, rimOuter, rimOuter);
    // A hint of milling: fine notches across the outline, still dark
    // enough to hold the edge against the table, and their shadows on the
    // rim.
    p.setBrush(Qt::NoBrush);
    const int ticks = std::max(24, static_cast<int>(2 * M_PI * 50 / (1.5 * unit)));
    // Notches finer than two device pixels only blotch the outline.
    const bool notches = 1.5 * scale >= 2.5;
    for (int i = 0; i < ticks; ++i) {
        const double a = 2 * M_PI * i / ticks;
        const QPointF u(std::cos(a), std::sin(a));
        p.setPen(notches ? QPen(QColor(132, 84, 16), 0.5 * unit) : Qt::NoPen);
        p.drawLine(c + u * (50 - outline * 0.15), c + u * (50 - outline * 0.8));
        p.setPen(QPen(QColor(110, 66, 8, 60), 0.35 * unit));
        p.drawLine(c + u * (rimOuter - 0.2), c + u * (rimOuter - std::min(4.0, (rimOuter - rimInner) * 0.5)));
    }
    // The rim's inner slope faces away from the light.
    QConicalGradient slope(c, 45);
    slope.setColorAt(0.0, QColor(150, 96, 14));
    slope.setColorAt(0.5, QColor(255, 226, 130));
    slope.setColorAt(1.0, QColor(150, 96, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(slope);
    p.drawEllipse(c, rimInner, rimInner);

    // Field: a gentle sheen from the upper right.
    const double fieldR = rimInner - std::max(2.5, 0.7 * unit);
    QRadialGradient field(QPointF(64, 34), 70);
    field.setColorAt(0, QColor(255, 224, 110));
    field.setColorAt(0.5, QColor(236, 180, 48));
    field.setColorAt(1, QColor(190, 128, 22));
    p.setBrush(field);
    p.drawEllipse(c, fieldR, fieldR);

    // Beads just inside the rim: each a raised dot, lit on its upper right.
    const double beadR = std::max(2.6, 0.42 * unit), beadRing = fieldR - beadR - std::max(1.5, 0.3 * unit);
    const int beads = std::max(16, static_cast<int>(2 * M_PI * beadRing / (beadR * 3.2)));
    for (int i = 0; i < beads; ++i) {
        const double a = 2 * M_PI * (i + 0.5) / beads;
        const QPointF b = c + QPointF(std::cos(a), std::sin(a)) * beadRing;
        p.setBrush(QColor(140, 88, 12, 200));
        p.drawEllipse(b + QPointF(-0.35, 0.35) * beadR, beadR, beadR);
        p.setBrush(QColor(255, 238, 160));
        p.drawEllipse(b + QPointF(0.2, -0.2) * beadR, beadR * 0.9, beadR * 0.9);
    }

    // The value in relief, struck deep enough to read at 20 pixels: a dark
    // edge a whole pixel wide on the shadowed lower left, a light one on
    // the lit upper right, and the face between them a shade deeper than
    // the field, so that gold on gold still parts.
    const QPainterPath value = textPath(QStringLiteral("£1"), Face::Serif, c + QPointF(0, 1), 54);
    const double lift = std::max(0.8, 1.0 / scale) * unit;
    p.setBrush(QColor(84, 46, 2));
    p.drawPath(value.translated(-lift, lift));
    p.setBrush(QColor(255, 248, 206));
    p.drawPath(value.translated(lift * 0.6, -lift * 0.6));
    QLinearGradient face(QPointF(70, 20), QPointF(30, 80));
    face.setColorAt(0, QColor(236, 178, 50));
    face.setColorAt(1, QColor(196, 128, 20));
    p.setBrush(face);
    p.drawPath(value);
    p.end();
    return image;
}

} // namespace art
