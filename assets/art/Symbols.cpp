#include "assets/art/Symbols.h"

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

// A barbed fluke at the end of an arm, pointing along `dir` (a unit vector).
QPainterPath fluke(QPointF tip, QPointF dir, double size)
{
    const QPointF n(-dir.y(), dir.x());
    QPainterPath p;
    p.moveTo(tip);
    p.lineTo(tip - dir * size * 1.25 + n * size * 0.75);
    p.quadTo(tip - dir * size * 0.7, tip - dir * size * 1.25 - n * size * 0.75);
    p.closeSubpath();
    return p;
}

} // namespace

QPainterPath anchorPath(double weight, double stockHalf, double stockY)
{
    const double w = 6.5 * weight;
    QPainterPath shape;
    // Ring
    QPainterPath ring;
    ring.addEllipse(QPointF(50, 11), 7, 7);
    shape = stroked(ring, 3.6 * weight);
    // Stock, with knobs at its ends
    QPainterPath stock;
    stock.moveTo(50 - stockHalf + 1, stockY);
    stock.lineTo(50 + stockHalf - 1, stockY);
    shape = shape.united(stroked(stock, w * 0.95));
    QPainterPath knobs;
    knobs.addEllipse(QPointF(50 - stockHalf, stockY), w * 0.7, w * 0.7);
    knobs.addEllipse(QPointF(50 + stockHalf, stockY), w * 0.7, w * 0.7);
    shape = shape.united(knobs);
    // Shank, slightly tapering
    QPainterPath shank;
    shank.moveTo(50 - w * 0.45, 18);
    shank.lineTo(50 + w * 0.45, 18);
    shank.lineTo(50 + w * 0.6, 88);
    shank.lineTo(50 - w * 0.6, 88);
    shank.closeSubpath();
    shape = shape.united(shank);
    // Arms: an arc under the shank
    QPainterPath arms;
    const QRectF arc(50 - 36, 52 - 36, 72, 72);
    arms.arcMoveTo(arc, 198);
    arms.arcTo(arc, 198, 144);
    shape = shape.united(stroked(arms, w, Qt::FlatCap));
    // Flukes at the arm ends, pointing up and outwards
    const double a0 = 198 * M_PI / 180.0, a1 = 342 * M_PI / 180.0;
    const QPointF e0(50 + 36 * std::cos(a0), 52 - 36 * std::sin(a0));
    const QPointF e1(50 + 36 * std::cos(a1), 52 - 36 * std::sin(a1));
    // Directions in which the arc leaves its ends: up and outwards.
    const QPointF d0(std::sin(a0), std::cos(a0));
    const QPointF d1(-std::sin(a1), -std::cos(a1));
    shape = shape.united(fluke(e0 + d0 * 9, d0, 10 + w * 0.4));
    shape = shape.united(fluke(e1 + d1 * 9, d1, 10 + w * 0.4));
    // Crown of the anchor: a point under the shank
    QPainterPath point;
    point.moveTo(50 - w * 0.9, 85);
    point.lineTo(50, 96);
    point.lineTo(50 + w * 0.9, 85);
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

    QLinearGradient gold(0, 15, 0, 85);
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
        p.setPen(QPen(QColor(255, 244, 170, 170), 1.6 * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath ridge;
        ridge.moveTo(15, 34);
        ridge.lineTo(20, 58);
        ridge.moveTo(85, 34);
        ridge.lineTo(80, 58);
        p.drawPath(ridge);
    }
    // Balls on the points
    QRadialGradient ballShade(0, 0, 6, -2, -2);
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
        QRadialGradient g(j.c - QPointF(j.r * 0.35, j.r * 0.35), j.r * 1.3);
        g.setColorAt(0, j.colour.lighter(190));
        g.setColorAt(0.5, j.colour);
        g.setColorAt(1, j.colour.darker(170));
        p.setPen(QPen(outline, 1.6 * weight));
        p.setBrush(g);
        p.drawEllipse(j.c, j.r, j.r * 0.9);
    }
    p.restore();
}

void paintSymbol(QPainter& p, Symbol s, const QRectF& box, double weight)
{
    const double side = std::min(box.width(), box.height());
    const QRectF sq(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    if (s == Symbol::Crown) {
        paintCrown(p, sq, weight);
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
