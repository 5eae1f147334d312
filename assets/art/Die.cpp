// The tumbling die: one marble cube, rolled a quarter turn at a time about
// horizontal axes so that it shows heart, club, crown, anchor, diamond and
// spade on top in turn and comes back to the heart after six rolls.
#include "assets/art/ArtCommon.h"
#include "assets/art/Artwork.h"
#include "assets/art/Noise.h"

#include <QLineF>
#include <QMap>
#include <QRadialGradient>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace art {
namespace {

struct Vec {
    double x = 0, y = 0, z = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double k) const { return {x * k, y * k, z * k}; }
    double dot(Vec o) const { return x * o.x + y * o.y + z * o.z; }
    Vec cross(Vec o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    Vec unit() const
    {
        const double l = std::sqrt(dot(*this));
        return {x / l, y / l, z / l};
    }
};

struct Mat {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec operator*(Vec v) const
    {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    Mat operator*(const Mat& o) const
    {
        Mat r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
        return r;
    }
    Mat transposed() const { return {{m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}}; }
};

// Rotation about the world's x (axis 0) or y (axis 1) axis.
Mat roll(int axis, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    if (axis == 0)
        return {{1, 0, 0, 0, c, -s, 0, s, c}};
    return {{c, 0, s, 0, 1, 0, -s, 0, c}};
}

bool sameRounded(const Mat& a, const Mat& b)
{
    for (int i = 0; i < 9; ++i)
        if (std::lround(a.m[i]) != std::lround(b.m[i]))
            return false;
    return true;
}

struct Step {
    int axis;
    int sign;
};

// The face groups' symbols, by rest frame: heart, club, crown, anchor,
// diamond, spade.
constexpr int FaceSymbols[6] = {0, 3, 4, 5, 2, 1};

struct Tumble {
    std::array<Step, 6> steps{};
    std::array<Mat, 6> rest{};  // body to world at each rest frame
};

// Finds six quarter rolls, alternating between the two horizontal axes, that
// bring six different faces up in turn and return the cube to where it began.
// Consecutive tops are then neighbours on the cube, never opposite faces.
const Tumble& tumble()
{
    static const Tumble t = [] {
        const Vec up{0, 0, 1};
        for (int signs = 0; signs < 64; ++signs) {
            Tumble c;
            Mat m;
            Vec tops[6];
            for (int g = 0; g < 6; ++g) {
                c.steps[g] = {g % 2, (signs >> g) & 1 ? -1 : 1};
                c.rest[g] = m;
                tops[g] = m.transposed() * up;
                m = roll(c.steps[g].axis, c.steps[g].sign * M_PI / 2) * m;
            }
            bool distinct = true;
            for (int a = 0; a < 6; ++a)
                for (int b = a + 1; b < 6; ++b)
                    if (std::lround(tops[a].dot(tops[b])) == 1)
                        distinct = false;
            if (distinct && sameRounded(m, Mat{}))
                return c;
        }
        qFatal("no closed tumble through six faces");
    }();
    return t;
}

// The camera looks at the die from the front right, this far round.
constexpr double CameraYaw = 24;

struct Camera {
    Vec eye, forward, right, up;
    double focal = 0;
    QPointF centre;
    QPointF project(Vec p) const
    {
        const Vec rel = p - eye;
        const double depth = rel.dot(forward);
        return {centre.x() + focal * rel.dot(right) / depth, centre.y() - focal * rel.dot(up) / depth};
    }
};

const Camera& camera()
{
    static const Camera cam = [] {
        Camera c;
        const double yaw = CameraYaw * M_PI / 180, elevation = 55 * M_PI / 180, distance = 11;
        const Vec target{0, 0, 0.9};
        const Vec toEye{std::sin(yaw) * std::cos(elevation), -std::cos(yaw) * std::cos(elevation),
                        std::sin(elevation)};
        c.eye = target + toEye * distance;
        c.forward = (toEye * -1).unit();
        c.right = c.forward.cross({0, 0, 1}).unit();
        c.up = c.right.cross(c.forward);
        c.focal = 236;
        c.centre = {49, 49};
        return c;
    }();
    return cam;
}

// Sunlight from high at the back right, so shadows fall to the lower left.
const Vec Light = Vec{0.42, 0.30, 1.0}.unit();

struct FaceDef {
    Vec normal, u, v;  // body coordinates; u runs right and v up the picture
    int symbol;
};

std::array<FaceDef, 6> faces()
{
    std::array<FaceDef, 6> f;
    const Tumble& t = tumble();
    for (int g = 0; g < 6; ++g) {
        const Mat back = t.rest[g].transposed();
        // At its rest frame the face lies on top; its symbol is turned against
        // the camera's angle so that the player sees it upright.
        f[g] = {back * Vec{0, 0, 1}, back * Vec{1, 0, 0}, back * Vec{0, 1, 0}, FaceSymbols[g]};
    }
    return f;
}

QList<QPointF> convexHull(QList<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    QList<QPointF> h(2 * pts.size());
    qsizetype k = 0;
    for (qsizetype i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    for (qsizetype i = pts.size() - 2, lo = k + 1; i >= 0; --i) {
        while (k >= lo && cross(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

QPainterPath polygonPath(const QList<QPointF>& pts)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(pts));
    p.closeSubpath();
    return p;
}

// The outline with its corners rounded by `radius`: shrink, then grow round.
QPainterPath roundedHull(const QList<QPointF>& hull, double radius)
{
    QPointF c;
    for (QPointF p : hull)
        c += p;
    c /= hull.size();
    QList<QPointF> inner;
    for (QPointF p : hull) {
        const QPointF d = p - c;
        const double len = std::hypot(d.x(), d.y());
        inner.append(c + d * ((len - radius) / len));
    }
    QPainterPathStroker s;
    s.setWidth(radius * 2);
    s.setJoinStyle(Qt::RoundJoin);
    const QPainterPath core = polygonPath(inner);
    return core.united(s.createStroke(core)).simplified();
}

const QImage& faceTexture(int group, int scale)
{
    static QMap<int, QImage> cache;
    const int key = group * 16 + scale;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const FaceDef f = faces()[group];
        it = cache.insert(key, dieFace(64 * scale, f.symbol, 0x51ed270bU + 7919U * static_cast<unsigned>(group), 1.35,
                                       -CameraYaw));
    }
    return *it;
}

} // namespace

QPointF dieRestTopCentre()
{
    return camera().project({0, 0, 2});
}

QImage renderDieFrame(int frame, int scale)
{
    const QSize size(92, 105);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(TableColour);

    const Tumble& t = tumble();
    const int group = (frame / 4) % 6, phase = frame % 4;
    const double angle = t.steps[group].sign * (M_PI / 2) * phase / 4.0;
    const Mat rot = roll(t.steps[group].axis, angle) * t.rest[group];

    // Pivoting over an edge lifts the centre; a little hop on top of that.
    const Vec corners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                            {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    double lift = 0;
    for (const Vec& c : corners)
        lift = std::max(lift, -(rot * c).z);
    const Vec centre{0, 0, lift + 0.28 * std::sin(M_PI * phase / 4.0)};

    const Camera& cam = camera();
    QList<QPointF> shadowPts, screenPts;
    for (const Vec& c : corners) {
        const Vec w = rot * c + centre;
        screenPts.append(cam.project(w));
        shadowPts.append(cam.project(w - Light * (w.z / Light.z)));
    }
    ditherShadow(image, polygonPath(convexHull(shadowPts)), scale, QColor(88, 88, 44));

    QPainter p;
    beginPainter(p, image, scale);
    const QPainterPath outline = roundedHull(convexHull(screenPts), 3.2);
    p.setClipPath(outline);
    p.fillPath(outline, QColor(140, 150, 140));

    const auto defs = faces();
    for (int g = 0; g < 6; ++g) {
        const FaceDef& f = defs[g];
        const Vec n = rot * f.normal;
        const Vec mid = n + centre;
        if (n.dot(cam.eye - mid) <= 0)
            continue;
        const Vec u = rot * f.u, v = rot * f.v;
        const QPolygonF quad{cam.project(mid - u + v), cam.project(mid + u + v), cam.project(mid + u - v),
                             cam.project(mid - u - v)};
        const QImage& tex = faceTexture(g, scale);
        const double side = tex.width() / double(scale);
        QTransform map;
        if (!QTransform::quadToQuad(QPolygonF{QPointF(0, 0), QPointF(side, 0), QPointF(side, side), QPointF(0, side)},
                                    quad, map))
            continue;
        p.save();
        p.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale) * map * QTransform::fromScale(scale, scale));
        p.drawImage(QPointF(0, 0), tex);
        p.restore();

        const double lit = std::max(0.0, n.dot(Light));
        const double shade = 0.42 * (1.0 - lit);
        QPainterPath facePath;
        facePath.addPolygon(quad);
        facePath.closeSubpath();
        p.fillPath(facePath, QColor(30, 44, 34, static_cast<int>(std::lround(255 * shade))));
        // A soft sheen where the polished face mirrors the sun to the eye.
        const Vec halfway = (Light + (cam.eye - mid).unit()).unit();
        const double gloss = std::pow(std::max(0.0, n.dot(halfway)), 24.0);
        if (gloss > 0.01) {
            const QPointF spot = cam.project(mid + (u + v) * 0.35);
            const double radius = QLineF(quad[0], quad[2]).length() * 0.55;
            QRadialGradient sheen(spot, radius);
            sheen.setColorAt(0, QColor(255, 255, 255, static_cast<int>(std::lround(150 * gloss))));
            sheen.setColorAt(1, QColor(255, 255, 255, 0));
            p.fillPath(facePath, sheen);
        }
        p.setPen(QPen(QColor(120, 132, 122, 120), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(facePath);
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(110, 120, 108, 140), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.end();
    return image;
}

QImage renderDocFace(int symbol, int scale)
{
    const int px = 32 * scale;
    QImage face = dieFace(px, symbol, 0x51ed270bU + 7919U * static_cast<unsigned>(symbol), 1.6);
    QPainter p;
    beginPainter(p, face, scale);
    // A bevelled tile: light along the top and left, shade along the others.
    p.setPen(Qt::NoPen);
    const QPolygonF topLeft{QPointF(0, 0), QPointF(32, 0), QPointF(30.5, 1.5), QPointF(1.5, 1.5),
                            QPointF(1.5, 30.5), QPointF(0, 32)};
    const QPolygonF bottomRight{QPointF(32, 32), QPointF(0, 32), QPointF(1.5, 30.5), QPointF(30.5, 30.5),
                                QPointF(30.5, 1.5), QPointF(32, 0)};
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPolygon(topLeft);
    p.setBrush(QColor(96, 112, 100, 190));
    p.drawPolygon(bottomRight);
    p.end();
    return face;
}

} // namespace art
