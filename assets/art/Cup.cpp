// The dice cup: a red lacquered cylinder with black rims lined in gold and a
// white maker's label, drawn in its five poses.
#include "assets/art/ArtCommon.h"
#include "assets/art/Noise.h"

#include <QLinearGradient>
#include <cmath>

namespace art {
namespace {

constexpr double CupHeight = 84, TopRadius = 30, BottomRadius = 25.5;
constexpr double TopRim = 8.5, BottomRim = 7;

struct Pose {
    QSize size;
    QPointF axisCentre;  // where the middle of the cup's axis lies
    double degrees;      // clockwise tilt; 90 lays it on its side, mouth right
    double ellipse;      // depth of the rim ellipses, from the viewing slant
    QPainterPath shadow;
};

QPainterPath ellipsePath(QPointF c, double rx, double ry)
{
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

QPainterPath hullOfEllipses(QPointF a, QPointF b, double rx, double ry)
{
    QPainterPath p = ellipsePath(a, rx, ry).united(ellipsePath(b, rx, ry));
    QPainterPath band;
    band.moveTo(a + QPointF(0, -ry));
    band.lineTo(b + QPointF(0, -ry));
    band.lineTo(b + QPointF(0, ry));
    band.lineTo(a + QPointF(0, ry));
    band.closeSubpath();
    return p.united(band).simplified();
}

Pose pose(int index)
{
    switch (index) {
    case 0: {
        // Standing: the evening sun throws the shadow to the lower left.
        QPainterPath s = hullOfEllipses({58, 97}, {26, 107}, 24, 7);
        return {{91, 117}, {58, 12 + CupHeight / 2}, 0, 0.30, s};
    }
    case 1:
        return {{89, 137}, {45, 8 + CupHeight / 2}, 0, 0.2, ellipsePath({41, 125}, 29, 7.5)};
    case 2:
        return {{111, 140}, {58, 60}, -22, 0.2, ellipsePath({52, 127}, 33, 8)};
    case 3:
        return {{111, 142}, {53, 61}, 22, 0.2, ellipsePath({60, 129}, 33, 8)};
    default:
        return {{118, 150}, {57, 50}, 90, 0.26, ellipsePath({58, 136}, 46, 8)};
    }
}

double radiusAt(double y) { return TopRadius + (BottomRadius - TopRadius) * y / CupHeight; }

// A point of the cylinder's surface at height y (down from the mouth) and
// azimuth phi (0 faces the viewer), as drawn.
QPointF surface(double y, double phi, double e)
{
    const double r = radiusAt(y);
    return {r * std::sin(phi), y + r * e * std::cos(phi)};
}

// The band of the visible side between heights y0 and y1.
QPainterPath sideBand(double y0, double y1, double e, double phiMax = M_PI / 2)
{
    QPainterPath p;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const double phi = -phiMax + 2 * phiMax * i / n;
        if (i == 0)
            p.moveTo(surface(y0, phi, e));
        else
            p.lineTo(surface(y0, phi, e));
    }
    for (int i = n; i >= 0; --i)
        p.lineTo(surface(y1, -phiMax + 2 * phiMax * i / n, e));
    p.closeSubpath();
    return p;
}

QPainterPath frontArc(double y, double e, double phiMax = M_PI / 2)
{
    QPainterPath p;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const double phi = -phiMax + 2 * phiMax * i / n;
        if (i == 0)
            p.moveTo(surface(y, phi, e));
        else
            p.lineTo(surface(y, phi, e));
    }
    return p;
}

// Bends a flat outline (x along the label's arc, y down) onto the cylinder.
QPainterPath wrap(const QPainterPath& flat, double yCentre, double e)
{
    QPainterPath out = flat;
    for (int i = 0; i < out.elementCount(); ++i) {
        const auto el = out.elementAt(i);
        const double y = yCentre + el.y;
        const double phi = el.x / radiusAt(y);
        const QPointF s = surface(y, phi, e);
        out.setElementPositionAt(i, s.x(), s.y());
    }
    return out;
}

void paintCup(QPainter& p, double e)
{
    const QColor gold(236, 190, 70), goldDark(170, 120, 30);
    const double H = CupHeight;

    // Body silhouette: the side and the whole mouth.
    QPainterPath body = sideBand(0, H, e);
    body = body.united(ellipsePath({0, 0}, TopRadius, TopRadius * e)).simplified();

    QLinearGradient lacquer(-TopRadius, 0, TopRadius, 0);
    lacquer.setColorAt(0.0, QColor(52, 2, 8));
    lacquer.setColorAt(0.18, QColor(132, 12, 22));
    lacquer.setColorAt(0.34, QColor(206, 46, 54));
    lacquer.setColorAt(0.42, QColor(226, 98, 100));
    lacquer.setColorAt(0.52, QColor(178, 24, 34));
    lacquer.setColorAt(0.8, QColor(104, 6, 14));
    lacquer.setColorAt(1.0, QColor(38, 0, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(lacquer);
    p.drawPath(body);

    // Sparkle: tiny bright flecks in the lacquer, brightest where it is lit.
    p.save();
    p.setClipPath(body);
    Stream rnd(0x3c6ef372U);
    for (int i = 0; i < 900; ++i) {
        const double y = rnd.range(0, H + 8);
        const double phi = rnd.range(-1.5, 1.5);
        const double light = std::exp(-std::pow((phi + 0.35) / 0.7, 2));
        const double size = rnd.range(0.16, 0.42);
        const int alpha = static_cast<int>(25 + 150 * light * rnd.next());
        p.setBrush(rnd.next() < 0.8 ? QColor(255, 210, 200, alpha) : QColor(255, 240, 170, alpha));
        p.drawEllipse(surface(y, phi, e), size, size);
    }
    p.restore();

    // Label with the maker's name, wrapped round the body.
    const double labelTop = 32, labelBottom = 58, labelPhi = 0.9;
    const QPainterPath label = sideBand(labelTop, labelBottom, e, labelPhi);
    QLinearGradient paper(-TopRadius, 0, TopRadius, 0);
    paper.setColorAt(0.0, QColor(150, 142, 134));
    paper.setColorAt(0.3, QColor(250, 248, 240));
    paper.setColorAt(0.42, QColor(255, 255, 252));
    paper.setColorAt(0.75, QColor(214, 208, 198));
    paper.setColorAt(1.0, QColor(130, 122, 116));
    p.setBrush(paper);
    p.drawPath(label);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 20, 24), 0.6));
    p.drawPath(sideBand(labelTop + 1.6, labelBottom - 1.6, e, labelPhi - 0.06));
    p.setPen(Qt::NoPen);
    const double arc = labelPhi * radiusAt(45) * 2 - 6;
    auto fitted = [&](const QString& text, double y, double em) {
        QPainterPath t = textPath(text, Face::Serif, {0, 0}, em);
        const double k = std::min(1.0, arc / t.boundingRect().width());
        QTransform squeeze = QTransform::fromScale(k, 1);
        return wrap(squeeze.map(t), y, e);
    };
    // The maker's name in two lines, split at its first blank.
    const QString name = companyName();
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        p.setBrush(QColor(120, 8, 16));
        p.drawPath(fitted(name, 45, 10.5));
    } else {
        p.setBrush(QColor(120, 8, 16));
        p.drawPath(fitted(name.left(blank), 39.6, 10.5));
        p.setBrush(QColor(30, 20, 20));
        p.drawPath(fitted(name.mid(blank + 1), 50.2, 9.2));
    }

    // Rims: black lacquer bands with gold lines at their edges.
    QLinearGradient black(-TopRadius, 0, TopRadius, 0);
    black.setColorAt(0, QColor(0, 0, 0));
    black.setColorAt(0.36, QColor(70, 66, 66));
    black.setColorAt(0.5, QColor(22, 20, 20));
    black.setColorAt(1, QColor(0, 0, 0));
    p.setBrush(black);
    p.drawPath(sideBand(0, TopRim, e));
    p.drawPath(sideBand(H - BottomRim, H, e));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 0.8));
    p.drawPath(frontArc(TopRim - 0.6, e));
    p.drawPath(frontArc(H - BottomRim + 0.6, e));
    p.setPen(QPen(goldDark, 0.8));
    p.drawPath(frontArc(H - 0.5, e));

    // The mouth: a black lip, a gold line round it, the dark inside.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 10, 10));
    p.drawEllipse(QPointF(0, 0), TopRadius, TopRadius * e);
    QLinearGradient inside(0, -TopRadius * e, 0, TopRadius * e);
    inside.setColorAt(0, QColor(96, 14, 18));
    inside.setColorAt(0.45, QColor(44, 4, 8));
    inside.setColorAt(1, QColor(8, 0, 2));
    p.setBrush(inside);
    const double lip = 2.6;
    p.drawEllipse(QPointF(0, 0.4), TopRadius - lip, (TopRadius - lip) * e);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 0.8));
    p.drawEllipse(QPointF(0, 0), TopRadius - 0.4, (TopRadius - 0.4) * e);
    p.setPen(QPen(goldDark, 0.6));
    p.drawEllipse(QPointF(0, 0.4), TopRadius - lip, (TopRadius - lip) * e);
}

} // namespace

QImage renderCup(int index, int scale)
{
    const Pose ps = pose(index);
    QImage image(ps.size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(TableColour);
    ditherShadow(image, ps.shadow, scale, QColor(88, 88, 44));
    QPainter p;
    beginPainter(p, image, scale);
    p.translate(ps.axisCentre);
    p.rotate(ps.degrees);
    p.translate(0, -CupHeight / 2);
    paintCup(p, ps.ellipse);
    p.end();
    return image;
}

} // namespace art
