// Banknotes and the pound coin.
#include "assets/art/ArtCommon.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace art {
namespace {

struct NoteInk {
    QColor paperLight, paperDark, ink, deep, accent;
};

NoteInk inks(bool ten)
{
    if (ten)
        return {QColor(246, 214, 168), QColor(226, 172, 116), QColor(168, 92, 36), QColor(96, 44, 12),
                QColor(200, 110, 60)};
    return {QColor(198, 230, 220), QColor(140, 196, 186), QColor(34, 120, 110), QColor(12, 62, 60),
            QColor(70, 150, 170)};
}

// A rosette of looping curves, the guilloche of the note.
QPainterPath rosette(QPointF c, double r, int lobes, double depth, double phase)
{
    QPainterPath p;
    const int steps = 360;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        const double rr = r * (1 - depth + depth * std::cos(lobes * a + phase));
        const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    return p;
}

// Head and shoulders, facing left, in a box of 100 x 120 units.
QPainterPath bust()
{
    QPainterPath p;
    p.moveTo(6, 120);
    p.cubicTo(8, 96, 22, 86, 38, 82);  // left shoulder
    p.cubicTo(42, 78, 43, 72, 41, 66);  // neck front
    p.cubicTo(34, 64, 30, 60, 30, 56);  // chin
    p.cubicTo(27, 54, 27, 50, 29, 48);  // lips
    p.cubicTo(25, 46, 24, 43, 27, 41);  // nose tip
    p.cubicTo(26, 34, 28, 28, 30, 24);  // brow
    p.cubicTo(34, 10, 50, 4, 62, 8);   // crown of head
    p.cubicTo(78, 12, 84, 28, 80, 42);  // back of head
    p.cubicTo(78, 52, 72, 58, 66, 64);  // nape
    p.cubicTo(66, 72, 68, 78, 74, 82);  // neck back
    p.cubicTo(88, 86, 96, 98, 96, 120); // right shoulder
    p.closeSubpath();
    return p;
}

} // namespace

QImage renderNote(bool ten, QSize size, int scale)
{
    const NoteInk ink = inks(ten);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(ink.paperLight);
    QPainter p;
    beginPainter(p, image, scale);
    // Design space of 120 x 62 units, stretched onto the note.
    const double W = 120, H = 62;
    p.scale(size.width() / W, size.height() / H);
    // Hairlines no finer than half a logical pixel, so they still show at 1x;
    // the 2x copy draws the same lines, only sharper.
    const double unitPx = size.width() / W;
    const double hair = std::max(0.32, 0.55 / unitPx);

    QLinearGradient paper(0, 0, W, H);
    paper.setColorAt(0, ink.paperLight);
    paper.setColorAt(0.55, ink.paperDark);
    paper.setColorAt(1, ink.paperLight.darker(106));
    p.fillRect(QRectF(0, 0, W, H), paper);

    // Fine wavy lines across the whole note.
    QColor wave = ink.ink;
    wave.setAlpha(60);
    p.setPen(QPen(wave, hair));
    for (int i = 0; i < 30; ++i) {
        QPainterPath line;
        const double y0 = 2 + i * 2.05;
        for (int x = 0; x <= 120; x += 2) {
            const double y = y0 + 1.3 * std::sin(x * 0.21 + i * 0.7) + 0.6 * std::sin(x * 0.067 - i);
            if (x == 0)
                line.moveTo(x, y);
            else
                line.lineTo(x, y);
        }
        p.drawPath(line);
    }

    // The rosette at the middle left, under the value.
    QColor rose = ink.accent;
    rose.setAlpha(150);
    p.setPen(QPen(rose, hair));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 9; ++k)
        p.drawPath(rosette({42, 35}, 15 - k * 1.1, 12, 0.22, k * 0.35));
    p.setPen(QPen(ink.ink, hair));
    for (int k = 0; k < 4; ++k)
        p.drawPath(rosette({42, 35}, 6 - k * 1.2, 8, 0.3, k * 0.8));

    // Portrait panel on the right: a light oval, the bust engraved in it.
    const QRectF oval(80, 8, 31, 44);
    QRadialGradient panel(oval.center(), oval.width() * 0.7);
    panel.setColorAt(0, ink.paperLight.lighter(108));
    panel.setColorAt(1, ink.paperLight);
    p.setPen(QPen(ink.ink, 0.9));
    p.setBrush(panel);
    p.drawEllipse(oval);
    p.save();
    QPainterPath clip;
    clip.addEllipse(oval.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setClipPath(clip);
    p.translate(oval.left() + 3, oval.top() + 7);
    p.scale(25 / 100.0, 40 / 120.0);
    QLinearGradient bustShade(0, 0, 100, 0);
    bustShade.setColorAt(0, ink.accent);
    bustShade.setColorAt(0.45, ink.ink);
    bustShade.setColorAt(1, ink.deep);
    p.setPen(Qt::NoPen);
    p.setBrush(bustShade);
    p.drawPath(bust());
    // Modelling: hair dark at the back of the head, light on the face and
    // collar, then engraved hatching over it all.
    p.setClipPath(bust(), Qt::IntersectClip);
    QRadialGradient locks(QPointF(62, 26), 26);
    locks.setColorAt(0, ink.deep.darker(140));
    locks.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(locks);
    p.drawEllipse(QPointF(62, 26), 26, 26);
    QRadialGradient face(QPointF(34, 40), 20);
    QColor skin = ink.paperLight;
    skin.setAlpha(190);
    face.setColorAt(0, skin);
    skin.setAlpha(0);
    face.setColorAt(1, skin);
    p.setBrush(face);
    p.drawEllipse(QPointF(34, 40), 20, 24);
    QPainterPath collar;
    collar.moveTo(36, 84);
    collar.lineTo(56, 104);
    collar.lineTo(76, 84);
    collar.lineTo(70, 82);
    collar.lineTo(56, 94);
    collar.lineTo(42, 82);
    collar.closeSubpath();
    QColor linen = ink.paperLight;
    linen.setAlpha(200);
    p.setBrush(linen);
    p.drawPath(collar);
    QColor hatch = ink.paperLight;
    hatch.setAlpha(70);
    p.setPen(QPen(hatch, hair * 4));
    for (int i = -10; i < 40; ++i)
        p.drawLine(QPointF(i * 5, 0), QPointF(i * 5 - 60, 120));
    p.restore();
    p.setPen(QPen(ink.deep, hair * 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oval.adjusted(1.4, 1.4, -1.4, -1.4));

    // Border: a deep frame with a fine inner line and a lighter inner rule.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink.deep, 3.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(1.6, 1.6, W - 3.2, H - 3.2));
    p.setPen(QPen(ink.paperLight, hair * 1.6));
    p.drawRoundedRect(QRectF(1.5, 1.5, W - 3, H - 3), 1.5, 1.5);
    p.setPen(QPen(ink.ink, hair * 1.5));
    p.drawRoundedRect(QRectF(4.8, 4.8, W - 9.6, H - 9.6), 2, 2);

    // A few fine lines of text at the bottom middle.
    p.setPen(QPen(ink.deep, hair * 1.2));
    const double lines[][3] = {{30, 46.5, 44}, {33, 50, 38}, {36, 53.5, 32}};
    for (const auto& l : lines)
        for (double x = l[0]; x < l[0] + l[2]; x += 3.6)
            p.drawLine(QPointF(x, l[1]), QPointF(std::min(x + 2.6, l[0] + l[2]), l[1]));

    // The value at the top left, and again small at the bottom right.
    const QString value = ten ? QStringLiteral("£10") : QStringLiteral("£5");
    const QPainterPath big = textPathAt(value, Face::Serif, {8, 25}, 23);
    p.setPen(QPen(ink.paperLight, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(big);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.deep);
    p.drawPath(big);
    const QString digits = ten ? QStringLiteral("10") : QStringLiteral("5");
    p.setBrush(ink.ink);
    p.drawPath(textPath(digits, Face::Serif, {16, 50.5}, 13));
    p.end();
    return image;
}

QImage renderCoin(QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p;
    beginPainter(p, image, scale);
    const double d = size.width();
    p.scale(d / 100.0, d / 100.0);
    const QPointF c(50, 50);

    // Rim: a raised ring lit from the top left.
    QLinearGradient rim(0, 0, 100, 100);
    rim.setColorAt(0, QColor(255, 240, 160));
    rim.setColorAt(0.45, QColor(226, 168, 40));
    rim.setColorAt(1, QColor(130, 80, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(c, 49.6, 49.6);
    // Field: recessed, shaded the other way, with a radial sheen.
    QRadialGradient field(QPointF(38, 34), 62);
    field.setColorAt(0, QColor(255, 230, 120));
    field.setColorAt(0.55, QColor(232, 176, 44));
    field.setColorAt(1, QColor(176, 116, 14));
    QLinearGradient inner(100, 100, 0, 0);
    inner.setColorAt(0, QColor(255, 232, 140));
    inner.setColorAt(1, QColor(140, 88, 10));
    p.setBrush(inner);
    p.drawEllipse(c, 41, 41);
    p.setBrush(field);
    p.drawEllipse(c, 38, 38);

    // Engraved value: a dark cut with a bright lower edge.
    const QPainterPath value = textPath(QStringLiteral("£1"), Face::Serif, c, 52);
    p.setBrush(QColor(255, 244, 180, 220));
    p.drawPath(value.translated(1.6, 1.8));
    p.setBrush(QColor(120, 72, 4));
    p.drawPath(value);
    p.end();
    return image;
}

} // namespace art
