// The dice cup: a red lacquered beaker with a rolled lip, black bands at the
// mouth and the foot edged with gold beads, and a white maker's label, drawn
// in its five poses. The cup is one solid of revolution; each pose turns it
// in space and renders it afresh (many samples to a pixel, a depth buffer),
// so the highlights stay where the sun is and the label and mouth
// foreshorten with the body. Its shadow is the solid cast onto the table.
#include "ArtCommon.h"
#include "Noise.h"
#include "Space.h"

#include <QMutex>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace art {
namespace {

using space::Camera;
using space::Light;
using space::Mat;
using space::Rgba;
using space::Vec;

// Dimensions in logical pixels; z runs up the cup's axis from its foot.
constexpr double Height = 84, FootRadius = 23, MouthRadius = 26.5, LipRadius = 2.5, Wall = 2.4;
constexpr double FloorZ = 4.5;

enum class Stuff { Underside, Black, Gold, Red, Inner };

// One point of the profile (distance from the axis, height) with its normal
// in the profile plane.
struct ProfilePoint {
    double r, z, nr, nz;
};

struct Segment {
    ProfilePoint a, b;
    Stuff stuff;
};

double bodyRadius(double z)
{
    // A faint waist, so the sides are not a straight tin.
    constexpr double z0 = 9.4, z1 = Height - 11.4;
    const double t = std::clamp((z - z0) / (z1 - z0), 0.0, 1.0);
    return FootRadius + 0.4 + (MouthRadius - FootRadius - 0.4) * t - 0.9 * std::sin(M_PI * t);
}

constexpr double LabelBottom = 30, LabelTop = 55, LabelTurn = 0.92;  // radians each side

// The profile, from the middle of the underside round the foot, up the
// outside, over the rolled lip and down the inside to the middle of the floor.
const std::vector<Segment>& profile()
{
    static const std::vector<Segment> segs = [] {
        struct Raw {
            double r, z;
            Stuff stuff;  // of the segment that ends here
        };
        std::vector<std::vector<Raw>> pieces;
        auto line = [&](double r0, double z0, double r1, double z1, Stuff s, int n) {
            std::vector<Raw> v;
            for (int i = 0; i <= n; ++i)
                v.push_back({r0 + (r1 - r0) * i / n, z0 + (z1 - z0) * i / n, s});
            pieces.push_back(v);
        };
        auto arc = [&](double cr, double cz, double rad, double d0, double d1, Stuff s, int n) {
            std::vector<Raw> v;
            for (int i = 0; i <= n; ++i) {
                const double a = (d0 + (d1 - d0) * i / n) * M_PI / 180;
                v.push_back({cr + rad * std::cos(a), cz + rad * std::sin(a), s});
            }
            pieces.push_back(v);
        };
        line(0, 1.4, FootRadius - 2, 1.4, Stuff::Underside, 2);
        arc(FootRadius - 2, 3.4, 2, -90, 0, Stuff::Black, 6);
        line(FootRadius, 3.4, FootRadius + 0.3, 8.0, Stuff::Black, 3);
        arc(FootRadius + 0.3, 8.7, 0.7, -90, 90, Stuff::Gold, 6);
        {
            std::vector<Raw> v;
            const int n = 28;
            for (int i = 0; i <= n; ++i) {
                const double z = 9.4 + (Height - 11.4 - 9.4) * i / n;
                v.push_back({bodyRadius(z), z, Stuff::Red});
            }
            pieces.push_back(v);
        }
        arc(MouthRadius, Height - 10.7, 0.7, -90, 90, Stuff::Gold, 6);
        line(MouthRadius, Height - 10.0, MouthRadius, Height - 2 * LipRadius, Stuff::Black, 3);
        arc(MouthRadius, Height - LipRadius, LipRadius, -90, 180, Stuff::Black, 14);
        line(MouthRadius - LipRadius, Height - LipRadius, FootRadius - Wall, FloorZ + 2, Stuff::Inner, 10);
        arc(FootRadius - Wall - 2, FloorZ + 2, 2, 0, -90, Stuff::Inner, 4);
        line(FootRadius - Wall - 2, FloorZ, 0, FloorZ, Stuff::Inner, 3);

        // Normals: a segment's own, smoothed across joints that bend gently.
        std::vector<Segment> out;
        std::vector<Raw> pts;
        for (const auto& piece : pieces)
            for (size_t i = 0; i < piece.size(); ++i)
                if (pts.empty() || i > 0 || std::hypot(piece[i].r - pts.back().r, piece[i].z - pts.back().z) > 1e-9)
                    pts.push_back(piece[i]);
        std::vector<std::pair<double, double>> normal;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const double dr = pts[i + 1].r - pts[i].r, dz = pts[i + 1].z - pts[i].z, l = std::hypot(dr, dz);
            normal.push_back({dz / l, -dr / l});
        }
        auto blend = [&](size_t k, size_t other) {
            const auto a = normal[k], b = normal[other];
            if (a.first * b.first + a.second * b.second < std::cos(40 * M_PI / 180))
                return a;
            const double r = a.first + b.first, z = a.second + b.second, l = std::hypot(r, z);
            return std::pair<double, double>{r / l, z / l};
        };
        for (size_t k = 0; k < normal.size(); ++k) {
            const auto na = k > 0 ? blend(k, k - 1) : normal[k];
            const auto nb = k + 1 < normal.size() ? blend(k, k + 1) : normal[k];
            out.push_back({{pts[k].r, pts[k].z, na.first, na.second},
                           {pts[k + 1].r, pts[k + 1].z, nb.first, nb.second},
                           pts[k + 1].stuff});
        }
        return out;
    }();
    return segs;
}

constexpr int Around = 144;  // facets round the axis

// A point of the solid: where on which segment, and how far round.
// phi = 0 faces the player when the cup stands; it grows to the right.
Vec localPoint(double r, double z, double phi)
{
    return {r * std::sin(phi), -r * std::cos(phi), z};
}

struct Pose {
    QSize size;
    Mat turn;          // cup to world
    double lift;       // wanted clearance between the cup's lowest point and the table
};

Mat tilt(double sideways, double towards, double spin = 0)
{
    // Spin about the cup's own axis, lean the top towards the player, then
    // to the side (positive: top to the right).
    return space::rotation(1, sideways * M_PI / 180) * space::rotation(0, -towards * M_PI / 180)
           * space::rotation(2, spin * M_PI / 180);
}

constexpr double SpinThrow = -20;

Pose pose(int index)
{
    switch (index) {
    case 0: return {{91, 117}, tilt(0, 0), 0};
    case 1: return {{89, 137}, tilt(0, 0), 22};
    case 2: return {{111, 140}, tilt(-24, 8, -10), 26};
    case 3: return {{111, 142}, tilt(24, 8, 10), 26};
    default: {
        // On its side, mouth to the right and turned a little towards the
        // player, so the open mouth shows; the label stays turned to the
        // player, rolled a little up towards the light, as in every pose.
        const Mat m = space::rotation(2, -28 * M_PI / 180) * space::rotation(1, 92 * M_PI / 180)
                      * space::rotation(2, SpinThrow * M_PI / 180);
        return {{118, 150}, m, 40};
    }
    }
}

constexpr double Margin = 3;
const QColor ShadowInk(88, 88, 44);

// Where the pose puts the cup: turned, its foot's middle lifted, the picture
// offset so that cup and shadow sit inside it with clear table round them.
struct Placed {
    Mat turn;
    Vec origin;  // world position of the foot's middle
    Camera cam;
};

Placed place(const Pose& ps)
{
    std::vector<Vec> samples;
    for (const Segment& s : profile())
        for (int j = 0; j < 48; ++j)
            samples.push_back(localPoint(s.b.r, s.b.z, 2 * M_PI * j / 48));
    auto bounds = [&](const Placed& pl) {
        double l = 1e9, r = -1e9, t = 1e9, b = -1e9;
        for (const Vec& v : samples) {
            const Vec w = pl.turn * v + pl.origin;
            for (const QPointF s : {pl.cam.project(w), pl.cam.project(space::onTable(w))}) {
                l = std::min(l, s.x());
                r = std::max(r, s.x());
                t = std::min(t, s.y());
                b = std::max(b, s.y());
            }
        }
        return QRectF(QPointF(l, t), QPointF(r, b));
    };
    for (double lift = ps.lift;; lift -= 1) {
        Placed pl{ps.turn, {}, {}};
        // The cup's lowest point `lift` above the table: the wanted height, or
        // as much of it as leaves cup and shadow room inside the picture.
        double low = 1e9;
        for (const Vec& v : samples)
            low = std::min(low, (pl.turn * v).z);
        pl.origin = {0, 0, std::max(lift, 0.0) - low};
        const Vec middle = pl.turn * Vec{0, 0, Height / 2} + pl.origin;
        pl.cam = Camera::looking(middle, 0, 16, 420, 420);
        pl.cam.centre = {0, 0};
        const QRectF box = bounds(pl);
        const QSizeF room(ps.size.width() - 2 * Margin, ps.size.height() - 2 * Margin);
        if ((box.width() <= room.width() && box.height() <= room.height()) || lift <= 0) {
            pl.cam.centre = QPointF(ps.size.width() / 2.0, ps.size.height() / 2.0) - box.center();
            return pl;
        }
    }
}

// The label, unrolled: x along the arc from its left end, y down from its
// top edge, 8 texels to a unit.
constexpr int LabelTexels = 8;

double labelArcHalf()
{
    return LabelTurn * bodyRadius((LabelBottom + LabelTop) / 2);
}

const QImage& labelTexture()
{
    static QMutex lock;
    static QImage tex;
    QMutexLocker hold(&lock);
    if (!tex.isNull())
        return tex;
    const double w = 2 * labelArcHalf(), h = LabelTop - LabelBottom;
    tex = QImage(static_cast<int>(w * LabelTexels), static_cast<int>(h * LabelTexels), QImage::Format_ARGB32_Premultiplied);
    tex.fill(QColor(252, 250, 244));
    QPainter p(&tex);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(tex.width() / w, tex.height() / h);
    // Paper with a faint tooth, a red rule inset from the edge.
    Stream rnd(0x2545f491U);
    for (int i = 0; i < 1400; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h);
        p.fillRect(QRectF(x, y, 0.25, 0.25), QColor(150, 130, 110, static_cast<int>(rnd.range(6, 22))));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 18, 24), 0.55));
    p.drawRect(QRectF(1.3, 1.3, w - 2.6, h - 2.6));
    p.setPen(QPen(QColor(150, 18, 24), 0.25));
    p.drawRect(QRectF(2.1, 2.1, w - 4.2, h - 4.2));
    p.setPen(Qt::NoPen);
    const double room = w - 7;
    auto fitted = [&](const QString& text, double y, double em, const QColor& ink) {
        QPainterPath t = textPath(text, Face::Serif, {w / 2, y}, em);
        const double k = std::min(1.0, room / t.boundingRect().width());
        QTransform squeeze;
        squeeze.translate(w / 2, 0);
        squeeze.scale(k, 1);
        squeeze.translate(-w / 2, 0);
        p.setBrush(ink);
        p.drawPath(squeeze.map(t));
    };
    // The maker's name in two lines, split at its first blank.
    const QString name = companyName();
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        fitted(name, h / 2, 10.5, QColor(122, 8, 16));
    } else {
        fitted(name.left(blank), h * 0.36, 10.5, QColor(122, 8, 16));
        fitted(name.mid(blank + 1), h * 0.72, 9.0, QColor(32, 22, 22));
    }
    p.end();
    return tex;
}

Rgba mix(Rgba a, Rgba b, double t) { return a * (1 - t) + b * t; }

// Shades one point of the solid: segment `seg` at fraction t, turned phi.
Rgba shade(const Placed& pl, int seg, double t, double phi, Vec eye)
{
    const Segment& s = profile()[seg];
    const double r = s.a.r + (s.b.r - s.a.r) * t, z = s.a.z + (s.b.z - s.a.z) * t;
    double nr = s.a.nr + (s.b.nr - s.a.nr) * t, nz = s.a.nz + (s.b.nz - s.a.nz) * t;
    const double nl = std::hypot(nr, nz);
    nr /= nl;
    nz /= nl;
    const Vec p = pl.turn * localPoint(r, z, phi) + pl.origin;
    const Vec n = pl.turn * Vec{nr * std::sin(phi), -nr * std::cos(phi), nz};
    const Vec v = (eye - p).unit();
    const double sun = std::max(0.0, n.dot(Light));
    const Vec half = (Light + v).unit();
    const double nh = std::max(0.0, n.dot(half));
    const double facing = std::max(0.0, n.dot(v));
    const double fresnel = std::pow(1 - facing, 4);
    const double sky = 0.5 + 0.5 * n.z;
    // What the varnish mirrors at grazing angles: bright sky above, the warm
    // table below.
    const Rgba mirrored = mix(Rgba{0.55, 0.52, 0.30, 1}, Rgba{0.85, 0.88, 0.95, 1}, std::clamp(0.5 + n.z, 0.0, 1.0));

    // Besides the sun, a tall bright window at the right front, as in a
    // studio: the varnish mirrors it as the long streak down the right of the
    // body, whichever way the cup is turned.
    const Vec key = Vec{0.62, -0.55, 0.56}.unit();
    const Vec mirror = n * (2 * n.dot(v)) - v;
    const double keyLit = std::max(0.0, n.dot(key));
    const double flat = std::hypot(mirror.x, mirror.y);
    const double across = flat > 1e-6 ? (mirror.x * 0.748 - mirror.y * 0.664) / flat : 0;
    const double streak = std::max(0.0, across) * std::clamp((mirror.z + 0.75) / 0.4, 0.0, 1.0)
                          * std::clamp((0.95 - mirror.z) / 0.3, 0.0, 1.0);
    // Diffuse light on the lacquer and the paper stops at what the body's
    // side gets standing in the window: a cup laid on its side turns its
    // flank up to the sun, and would otherwise go matte and bright where it
    // should stay the same deep gloss.
    const double diffuse = std::min(0.78, 0.24 * sky + 0.10 + 0.70 * sun + 0.60 * keyLit);
    auto lacquer = [&](Rgba base, double gloss) {
        Rgba c = base * diffuse;
        const double specular = gloss * (std::pow(nh, 90.0) * 1.1 + std::pow(nh, 18.0) * 0.22 + std::pow(streak, 40.0) * 0.95
                                     + std::pow(streak, 6.0) * 0.12);
        c = c + Rgba{specular, specular * 0.96, specular * 0.92, 0} + mirrored * (fresnel * 0.30 * gloss);
        return c;
    };

    switch (s.stuff) {
    case Stuff::Underside:
        return Rgba{0.12, 0.08, 0.06, 1} * (0.4 + 0.6 * sun);
    case Stuff::Black:
        return lacquer({0.035, 0.03, 0.03, 1}, 1.0);
    case Stuff::Gold: {
        const Rgba gold{0.86, 0.62, 0.22, 1};
        const double specular = std::pow(nh, 24.0) * 1.2;
        const double glint = specular + std::pow(streak, 20.0) * 1.0;
        return gold * (0.30 + 0.6 * sun + 0.3 * keyLit) + Rgba{glint, glint * 0.85, glint * 0.5, 0};
    }
    case Stuff::Inner: {
        // Leather lining, darker the deeper down the mouth.
        const double depth = std::clamp((z - FloorZ) / (Height - FloorZ), 0.0, 1.0);
        const double grain = fbm(phi * 9, z * 0.5, 0x1b873593U, 3);
        return Rgba{0.30, 0.07, 0.06, 1} * ((0.22 + 0.5 * sun + 0.45 * keyLit) * (0.3 + 0.7 * depth * depth) * (0.8 + 0.4 * grain));
    }
    case Stuff::Red:
        break;
    }

    const double arc = phi * r;  // phi in (-pi, pi]
    const double labelHalf = labelArcHalf();
    if (z > LabelBottom && z < LabelTop && std::abs(arc) < labelHalf) {
        const QImage& tex = labelTexture();
        const Rgba paper = space::sample(tex, (arc + labelHalf) * LabelTexels, (LabelTop - z) * LabelTexels);
        // White paper: in the window's light it is as white as the table is
        // yellow, and falls off gently away from it.
        Rgba c = paper * std::min(1.0, 0.56 + 0.12 * sky + 0.30 * sun + 0.50 * keyLit);
        const double specular = std::pow(nh, 30.0) * 0.10 + std::pow(streak, 12.0) * 0.06;
        return c + Rgba{specular, specular, specular, 0};
    }
    // Red lacquer over a faint leather grain, with fine metallic flecks.
    const double grain = fbm(arc * 0.9, z * 0.9, 0x68e31da4U, 3) - 0.5;
    Rgba base{0.78 + 0.12 * grain, 0.05, 0.06, 1};
    Rgba c = lacquer(base, 1.0);
    const int cx = static_cast<int>(std::floor(arc * 2.2)), cz = static_cast<int>(std::floor(z * 2.2));
    const double fleck = lattice(cx, cz, 0x3c6ef372U);
    if (fleck > 0.93) {
        const double k = (fleck - 0.93) / 0.07 * (0.06 + 0.6 * std::pow(nh, 8.0) + 0.9 * std::pow(streak, 6.0));
        c = c + Rgba{0.9 * k, 0.55 * k, 0.45 * k, 0};
    }
    return c;
}

// Andrew's monotone chain.
QPolygonF convexHull(std::vector<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

struct Sample {
    float depth = std::numeric_limits<float>::infinity();
    int seg = -1;
    float t = 0, phi = 0;
};

} // namespace

QImage renderCup(int index, int scale)
{
    const Pose ps = pose(index);
    const Placed pl = place(ps);
    const int ss = scale == 1 ? 4 : 3;  // samples per side of a pixel
    const int k = scale * ss;
    const QSize dev = ps.size * scale;
    const int W = dev.width() * ss, H = dev.height() * ss;

    // The shadow: the outside cast onto the table, as the hull of every
    // point of it. The cup is convex but for its faint waist and its rims,
    // and their little dents and bulges in a cast shadow only read as lumps.
    QImage mask(dev, QImage::Format_Grayscale8);
    mask.fill(0);
    const auto& segs = profile();
    {
        std::vector<QPointF> cast;
        for (const Segment& s : segs) {
            if (s.stuff == Stuff::Inner)
                continue;
            for (int j = 0; j < Around; ++j)
                cast.push_back(pl.cam.project(space::onTable(pl.turn * localPoint(s.b.r, s.b.z, 2 * M_PI * j / Around)
                                                             + pl.origin)));
        }
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::white);
        m.scale(scale, scale);
        m.drawPolygon(convexHull(cast));
    }
    QImage ground(dev, QImage::Format_RGB32);
    ground.fill(TableColour);
    for (int y = 0; y < dev.height(); ++y) {
        const uchar* mk = mask.constScanLine(y);
        QRgb* g = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < dev.width(); ++x)
            if (mk[x] >= 128 && (x / scale + y / scale) % 2 == 0)
                g[x] = ShadowInk.rgb();
    }

    // The solid, into a depth buffer of samples.
    std::vector<Sample> buf(static_cast<size_t>(W) * H);
    struct V {
        double x, y, d, t, phi;
    };
    auto vertex = [&](const ProfilePoint& pp, double t, double phi) {
        const Vec w = pl.turn * localPoint(pp.r, pp.z, phi) + pl.origin;
        const QPointF s = pl.cam.project(w);
        return V{s.x() * k, s.y() * k, pl.cam.depth(w), t, phi};
    };
    auto raster = [&](const V& a, const V& b, const V& c, int seg) {
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-12)
            return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const double w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9)
                    continue;
                const double d = w0 * a.d + w1 * b.d + w2 * c.d;
                Sample& smp = buf[static_cast<size_t>(y) * W + x];
                if (d < smp.depth) {
                    smp.depth = static_cast<float>(d);
                    smp.seg = seg;
                    smp.t = static_cast<float>(w0 * a.t + w1 * b.t + w2 * c.t);
                    smp.phi = static_cast<float>(w0 * a.phi + w1 * b.phi + w2 * c.phi);
                }
            }
    };
    for (size_t si = 0; si < segs.size(); ++si) {
        const Segment& s = segs[si];
        for (int j = 0; j < Around; ++j) {
            const double p0 = -M_PI + 2 * M_PI * j / Around, p1 = -M_PI + 2 * M_PI * (j + 1) / Around;
            const V a = vertex(s.a, 0, p0), b = vertex(s.a, 0, p1), c = vertex(s.b, 1, p1), d = vertex(s.b, 1, p0);
            raster(a, b, c, static_cast<int>(si));
            raster(a, c, d, static_cast<int>(si));
        }
    }

    QImage image(dev, QImage::Format_RGB32);
    const Vec eye = pl.cam.eye;
    for (int y = 0; y < dev.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* g = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
        for (int x = 0; x < dev.width(); ++x) {
            const Rgba back{qRed(g[x]) / 255.0, qGreen(g[x]) / 255.0, qBlue(g[x]) / 255.0, 1};
            Rgba sum{0, 0, 0, 0};
            bool any = false;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Sample& smp = buf[static_cast<size_t>(y * ss + sy) * W + (x * ss + sx)];
                    if (smp.seg < 0) {
                        sum = sum + back;
                    } else {
                        sum = sum + shade(pl, smp.seg, smp.t, smp.phi, eye);
                        any = true;
                    }
                }
            out[x] = any ? space::toRgb(sum * (1.0 / (ss * ss))) : g[x];
        }
    }
    return image;
}

} // namespace art
