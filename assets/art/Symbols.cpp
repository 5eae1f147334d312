#include "Symbols.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

namespace art {
namespace {

QPainterPath heart()
{
    QPainterPath p;
    p.moveTo(50, 93);
    p.cubicTo(38, 80, 5, 62, 5, 35);
    p.cubicTo(5, 18, 17, 7, 30, 7);
    p.cubicTo(40, 7, 47, 13, 50, 23);
    p.cubicTo(53, 13, 60, 7, 70, 7);
    p.cubicTo(83, 7, 95, 18, 95, 35);
    p.cubicTo(95, 62, 62, 80, 50, 93);
    p.closeSubpath();
    return p;
}

QPainterPath diamond()
{
    QPainterPath p;
    p.moveTo(50, 3);
    p.quadTo(63, 30, 86, 50);
    p.quadTo(63, 70, 50, 97);
    p.quadTo(37, 70, 14, 50);
    p.quadTo(37, 30, 50, 3);
    p.closeSubpath();
    return p;
}

// The flared foot shared by spade and club.
QPainterPath stem(double joinY)
{
    QPainterPath p;
    p.moveTo(46.5, joinY);
    p.cubicTo(46, 80, 41, 89, 31, 95);
    p.lineTo(69, 95);
    p.cubicTo(59, 89, 54, 80, 53.5, joinY);
    p.closeSubpath();
    return p;
}

QPainterPath spade()
{
    QPainterPath p;
    p.moveTo(50, 4);
    p.cubicTo(42, 21, 6, 36, 6, 59);
    p.cubicTo(6, 72, 16, 80, 28, 80);
    p.cubicTo(37, 80, 44, 76, 48, 70);
    p.lineTo(52, 70);
    p.cubicTo(56, 76, 63, 80, 72, 80);
    p.cubicTo(84, 80, 94, 72, 94, 59);
    p.cubicTo(94, 36, 58, 21, 50, 4);
    p.closeSubpath();
    return p.united(stem(62));
}

QPainterPath club()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(50, 27), 20, 20);
    p.addEllipse(QPointF(26, 57), 20, 20);
    p.addEllipse(QPointF(74, 57), 20, 20);
    QPainterPath core;
    core.addEllipse(QPointF(50, 52), 13, 13);
    return p.united(core).united(stem(60)).simplified();
}

QPainterPath stroked(const QPainterPath& centre, double width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(centre);
}

// A fluke at the end of an arm, pointing along `dir` (a unit vector): an
// arrowhead whose barbs sweep back either side of the arm.
QPainterPath fluke(QPointF tip, QPointF dir, double length, double half)
{
    const QPointF n(-dir.y(), dir.x());
    const QPointF back = tip - dir * length;
    QPainterPath p;
    p.moveTo(tip);
    p.quadTo(tip - dir * length * 0.5 + n * half * 0.8, back + n * half);
    p.quadTo(tip - dir * length * 0.72 + n * half * 0.2, tip - dir * length * 0.62);
    p.quadTo(tip - dir * length * 0.72 - n * half * 0.2, back - n * half);
    p.quadTo(tip - dir * length * 0.5 - n * half * 0.8, tip);
    p.closeSubpath();
    return p;
}

// The arms: a crescent under the shank, thickest at the bottom where they
// meet, thinning towards the flukes. Angles in degrees, counter-clockwise
// from three o'clock, as QPainterPath counts them.
QPainterPath arms(QPointF centre, double radius, double a0, double a1, double thickMid, double thickEnd)
{
    QPainterPath p;
    constexpr int Steps = 48;
    auto at = [&](int i, double side) {
        const double t = static_cast<double>(i) / Steps;
        const double a = (a0 + (a1 - a0) * t) * M_PI / 180.0;
        // Thickness eases from the ends to the middle of the arc.
        const double k = std::sin(t * M_PI);
        const double half = 0.5 * (thickEnd + (thickMid - thickEnd) * k);
        const double r = radius + side * half;
        return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
    };
    p.moveTo(at(0, 1));
    for (int i = 1; i <= Steps; ++i)
        p.lineTo(at(i, 1));
    for (int i = Steps; i >= 0; --i)
        p.lineTo(at(i, -1));
    p.closeSubpath();
    return p;
}

} // namespace

QPainterPath anchorPath(double weight, double stockHalf, double stockY)
{
    // The anchor is line work among solid suit shapes: its strokes are drawn
    // bold so that its ink weighs about as much as theirs. The bold design is
    // legible small already; there `weight` thickens it only a little and
    // opens the ring, which would otherwise close up.
    // Under 1, `weight` thins it in proportion, for the emblem, where the
    // crown and not the anchor is the heart of the picture.
    const double k = weight < 1.0 ? weight : 1.0 + 0.15 * (weight - 1.0);
    const double open = std::max(0.0, weight - 1.0);
    const double shankTop = 13.0 * k, shankFoot = 16.0 * k;
    QPainterPath shape;
    // Ring
    QPainterPath ring;
    ring.addEllipse(QPointF(50, 11), 8.0 + 1.2 * open, 8.0 + 1.2 * open);
    shape = stroked(ring, 6.6 * (1.0 - 0.15 * open));
    // Stock, with round knobs at its ends
    QPainterPath stock;
    stock.moveTo(50 - stockHalf + 2, stockY);
    stock.lineTo(50 + stockHalf - 2, stockY);
    shape = shape.united(stroked(stock, 9.6 * k, Qt::FlatCap));
    QPainterPath knobs;
    const double knob = 6.6 * k;
    knobs.addEllipse(QPointF(50 - stockHalf + 1.5, stockY), knob, knob);
    knobs.addEllipse(QPointF(50 + stockHalf - 1.5, stockY), knob, knob);
    shape = shape.united(knobs);
    // Shank, widening a little towards the arms
    QPainterPath shank;
    shank.moveTo(50 - shankTop / 2, 18);
    shank.lineTo(50 + shankTop / 2, 18);
    shank.lineTo(50 + shankFoot / 2, 86);
    shank.lineTo(50 - shankFoot / 2, 86);
    shank.closeSubpath();
    shape = shape.united(shank);
    // Arms, from lower left round to lower right
    const QPointF c(50, 49);
    const double r = 35, a0 = 200, a1 = 340;
    shape = shape.united(arms(c, r, a0, a1, 16.5 * k, 10.5 * k));
    // Flukes at the arm ends, pointing up and outwards along the arc
    auto endOf = [&](double deg) {
        const double a = deg * M_PI / 180.0;
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };
    auto tangent = [](double deg, double sense) {
        const double a = deg * M_PI / 180.0;
        return QPointF(-std::sin(a), -std::cos(a)) * sense;
    };
    const QPointF d0 = tangent(a0, -1), d1 = tangent(a1, 1);
    const double flukeLength = 21 + 2 * k, flukeHalf = 14.0 * k;
    shape = shape.united(fluke(endOf(a0) + d0 * 9, d0, flukeLength, flukeHalf));
    shape = shape.united(fluke(endOf(a1) + d1 * 9, d1, flukeLength, flukeHalf));
    // The anchor's crown: a short point under the shank
    QPainterPath point;
    point.moveTo(50 - 11 * k, 86);
    point.quadTo(50 - 3, 91, 50, 99);
    point.quadTo(50 + 3, 91, 50 + 11 * k, 86);
    point.closeSubpath();
    shape = shape.united(point);
    return shape.simplified();
}

// Tips of the crown's five points, where the balls sit.
const QPointF CrownTips[5] = {{9, 23}, {33, 30}, {50, 13}, {67, 30}, {91, 23}};

QPainterPath crownBodyPath()
{
    // Five points rising from the band, the middle one tallest; the valleys
    // stay high so the crown's middle is solid gold.
    QPainterPath p;
    p.moveTo(17, 64);
    p.lineTo(CrownTips[0]);
    p.lineTo(29, 45);
    p.lineTo(CrownTips[1]);
    p.lineTo(41, 43);
    p.lineTo(CrownTips[2]);
    p.lineTo(59, 43);
    p.lineTo(CrownTips[3]);
    p.lineTo(71, 45);
    p.lineTo(CrownTips[4]);
    p.lineTo(83, 64);
    p.closeSubpath();
    return p;
}

QColor symbolColour(Symbol s)
{
    switch (s) {
    case Symbol::Heart:
    case Symbol::Diamond:
        return QColor(255, 0, 0);
    case Symbol::Crown:
        return QColor(232, 178, 32);
    default:
        return QColor(0, 0, 0);
    }
}

QPainterPath symbolPath(Symbol s, double weight)
{
    switch (s) {
    case Symbol::Heart: return heart();
    case Symbol::Spade: return spade();
    case Symbol::Diamond: return diamond();
    case Symbol::Club: return club();
    case Symbol::Anchor: return anchorPath(weight);
    case Symbol::Crown: {
        QPainterPath band;
        band.addRoundedRect(QRectF(14, 62, 72, 18), 3, 3);
        QPainterPath balls;
        for (QPointF c : CrownTips)
            balls.addEllipse(c, 5, 5);
        return crownBodyPath().united(band).united(balls).simplified();
    }
    }
    return {};
}

void paintCrown(QPainter& p, const QRectF& box, double weight)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    const QColor outline(92, 52, 4);
    const QPen pen(outline, 3.2 * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Lit from the upper right, like everything on the table.
    QLinearGradient gold(62, 12, 38, 88);
    gold.setColorAt(0.0, QColor(255, 236, 120));
    gold.setColorAt(0.45, QColor(240, 186, 40));
    gold.setColorAt(0.75, QColor(206, 140, 14));
    gold.setColorAt(1.0, QColor(248, 204, 70));

    // Body
    p.setPen(pen);
    p.setBrush(gold);
    p.drawPath(crownBodyPath());
    // A lighter inner bevel on the body for relief
    if (weight < 1.6) {
        // The right-hand one faces the light and shines brighter.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 244, 170, 100), 1.6 * weight, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 34), QPointF(20, 58));
        p.setPen(QPen(QColor(255, 248, 190, 200), 1.6 * weight, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(85, 34), QPointF(80, 58));
    }
    // Balls on the points
    QRadialGradient ballShade(0, 0, 6, 2, -2);
    ballShade.setColorAt(0, QColor(255, 250, 210));
    ballShade.setColorAt(0.6, QColor(240, 190, 50));
    ballShade.setColorAt(1, QColor(190, 128, 10));
    p.setPen(QPen(outline, 2.6 * weight));
    for (QPointF c : CrownTips) {
        p.save();
        p.translate(c);
        p.setBrush(ballShade);
        p.drawEllipse(QPointF(0, 0), 5, 5);
        p.restore();
    }
    // Band
    QLinearGradient bandShade(0, 62, 0, 80);
    bandShade.setColorAt(0, QColor(255, 226, 110));
    bandShade.setColorAt(0.5, QColor(226, 160, 26));
    bandShade.setColorAt(1, QColor(176, 110, 6));
    p.setPen(pen);
    p.setBrush(bandShade);
    p.drawRoundedRect(QRectF(14, 62, 72, 18), 3, 3);
    // Jewels: ruby in the middle, sapphires and emeralds either side
    const struct {
        QPointF c;
        QColor colour;
        double r;
    } jewels[] = {
        {{50, 71}, QColor(220, 10, 30), 5.2},
        {{32, 71}, QColor(20, 70, 210), 4.0},
        {{68, 71}, QColor(20, 70, 210), 4.0},
        {{20.5, 71}, QColor(0, 150, 70), 2.6},
        {{79.5, 71}, QColor(0, 150, 70), 2.6},
    };
    for (const auto& j : jewels) {
        QRadialGradient g(j.c + QPointF(j.r * 0.35, -j.r * 0.35), j.r * 1.3);
        g.setColorAt(0, j.colour.lighter(190));
        g.setColorAt(0.5, j.colour);
        g.setColorAt(1, j.colour.darker(170));
        p.setPen(QPen(outline, 1.6 * weight));
        p.setBrush(g);
        p.drawEllipse(j.c, j.r, j.r * 0.9);
    }
    p.restore();
}

namespace {

// The crown as the suits are drawn: one ink, here gold, inside its dark
// outline, the band parted from the points by a line of the same ink and
// three flat jewels. Gold reads as gold only with some light in it: a
// single sweep, light at the upper right, where the table's light comes
// from; the rest of the light is the gloss that lies over every symbol.
void paintFlatCrown(QPainter& p, const QRectF& box, double weight)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    const QColor outline(92, 52, 4);
    const QPainterPath crown = symbolPath(Symbol::Crown);
    p.setPen(QPen(outline, 3.2 * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient gold(64, 10, 46, 84);
    gold.setColorAt(0, symbolColour(Symbol::Crown).lighter(124));
    gold.setColorAt(1, symbolColour(Symbol::Crown).darker(118));
    p.setBrush(gold);
    p.drawPath(crown);
    p.setPen(QPen(outline, 2.2 * weight, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(15, 62), QPointF(85, 62));
    p.setPen(Qt::NoPen);
    const double r = std::min(6.0, 4.0 * std::sqrt(weight));
    p.setBrush(QColor(200, 16, 32));
    p.drawEllipse(QPointF(50, 71.5), r, r);
    p.setBrush(QColor(24, 70, 200));
    p.drawEllipse(QPointF(29, 71.5), r * 0.8, r * 0.8);
    p.drawEllipse(QPointF(71, 71.5), r * 0.8, r * 0.8);
    p.restore();
}

} // namespace

void paintSymbol(QPainter& p, Symbol s, const QRectF& box, double weight)
{
    const double side = std::min(box.width(), box.height());
    const QRectF sq(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    if (s == Symbol::Crown) {
        paintFlatCrown(p, sq.translated(0, CrownDrop * side / 100.0), weight);
        return;
    }
    p.save();
    p.translate(sq.topLeft());
    p.scale(side / 100.0, side / 100.0);
    p.setPen(Qt::NoPen);
    const QColor ink = symbolColour(s);
    p.setBrush(ink);
    p.drawPath(symbolPath(s, weight));
    p.restore();
}

} // namespace art
