// The tumbling die: one marble cube with rounded edges, rolled a quarter turn
// at a time about horizontal axes so that it shows heart, club, crown,
// anchor, diamond and spade on top in turn and comes back to the heart after
// six rolls. Each frame is ray-marched with many samples to a pixel, so the
// rounded edges shade smoothly and the symbols on steep faces shrink into
// foreshortened symbols instead of breaking up.
#include "ArtCommon.h"
#include "Artwork.h"
#include "Noise.h"
#include "Space.h"
#include "Symbols.h"

#include <QMap>
#include <QMutex>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art {
namespace {

using space::Camera;
using space::Light;
using space::Mat;
using space::Rgba;
using space::Vec;

const QSize FrameSize(92, 105);
constexpr double Rounding = 0.2;  // radius of the edges, the half side being 1
constexpr double Margin = 3;      // clear table round cube and shadow in every frame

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
                m = space::rotation(c.steps[g].axis, c.steps[g].sign * M_PI / 2) * m;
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
constexpr double CameraYaw = 28;

const Vec Corners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                        {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// The die's place in one frame: body to world, and where its centre is.
struct Placement {
    Mat rot;
    Vec centre;
};

Placement placement(int frame)
{
    const Tumble& t = tumble();
    const int group = (frame / 4) % 6, phase = frame % 4;
    const double angle = t.steps[group].sign * (M_PI / 2) * phase / 4.0;
    const Mat rot = space::rotation(t.steps[group].axis, angle) * t.rest[group];
    // The rounded cube rests on its lowest rounded corner or edge; pivoting
    // lifts the centre, and a little hop comes on top of that.
    double lift = 0;
    for (const Vec& c : Corners)
        lift = std::max(lift, -(rot * (c * (1 - Rounding))).z + Rounding);
    return {rot, {0, 0, lift + 0.28 * std::sin(M_PI * phase / 4.0)}};
}

// Points round the rounded cube's corners, close enough to its outline for
// fitting it into the picture (within a few hundredths of the half side).
const std::vector<Vec>& roundedHullPoints()
{
    static const std::vector<Vec> pts = [] {
        std::vector<Vec> v;
        for (const Vec& c : Corners)
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j)
                    for (int k = -2; k <= 2; ++k) {
                        // Only directions into the corner's own octant.
                        const Vec d{c.x * (2 + i) / 4.0, c.y * (2 + j) / 4.0, c.z * (2 + k) / 4.0};
                        if (d.length() < 1e-9)
                            continue;
                        v.push_back(c * (1 - Rounding) + d.unit() * Rounding);
                    }
        return v;
    }();
    return pts;
}

// One camera for all frames, placed so that cube and shadow of every frame
// lie inside the picture with clear table all round.
const Camera& camera()
{
    static const Camera cam = [] {
        Camera c = Camera::looking({0, 0, 0.9}, CameraYaw, 55, 11, 236);
        c.centre = {0, 0};
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (int f = 0; f < 24; ++f) {
            const Placement pl = placement(f);
            for (const Vec& k : roundedHullPoints()) {
                const Vec w = pl.rot * k + pl.centre;
                for (const QPointF s : {c.project(w), c.project(space::onTable(w))}) {
                    left = std::min(left, s.x());
                    right = std::max(right, s.x());
                    top = std::min(top, s.y());
                    bottom = std::max(bottom, s.y());
                }
            }
        }
        const double fit = std::min({1.1, (FrameSize.width() - 2 * Margin) / (right - left),
                                     (FrameSize.height() - 2 * Margin) / (bottom - top)});
        c.focal *= fit;
        c.centre = {FrameSize.width() / 2.0 - fit * (left + right) / 2,
                    FrameSize.height() / 2.0 - fit * (top + bottom) / 2};
        return c;
    }();
    return cam;
}

struct FaceDef {
    Vec normal, u, v;  // body coordinates; u runs right and v up the texture
    int symbol;
};

const std::array<FaceDef, 6>& faces()
{
    static const std::array<FaceDef, 6> f = [] {
        std::array<FaceDef, 6> r;
        const Tumble& t = tumble();
        for (int g = 0; g < 6; ++g) {
            const Mat back = t.rest[g].transposed();
            r[g] = {back * Vec{0, 0, 1}, back * Vec{1, 0, 0}, back * Vec{0, 1, 0}, FaceSymbols[g]};
        }
        return r;
    }();
    return f;
}

constexpr int TexturePixels = 256;

// The printed face: marble with the symbol, turned against the camera's
// angle so that the player sees it upright at rest. No painted edge shading:
// the rounded edges are in the solid itself.
const QImage& faceTexture(int group)
{
    static QMutex lock;
    static QMap<int, QImage> cache;
    QMutexLocker hold(&lock);
    auto it = cache.find(group);
    if (it == cache.end()) {
        const FaceDef& f = faces()[group];
        const unsigned seed = 0x51ed270bU + 7919U * static_cast<unsigned>(group);
        QImage tex(TexturePixels, TexturePixels, QImage::Format_ARGB32_Premultiplied);
        const double unit = 100.0 / TexturePixels;
        for (int y = 0; y < TexturePixels; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(tex.scanLine(y));
            for (int x = 0; x < TexturePixels; ++x)
                line[x] = marbleAt((x + 0.5) * unit, (y + 0.5) * unit, seed).rgb();
        }
        QPainter p(&tex);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(TexturePixels / 100.0, TexturePixels / 100.0);
        p.translate(50, 50);
        p.rotate(-CameraYaw);
        p.translate(-50, -50);
        paintSymbol(p, symbolAt(f.symbol), QRectF(20, 20, 60, 60), 1.25);
        p.end();
        it = cache.insert(group, tex);
    }
    return *it;
}

// Signed distance to the rounded cube, in body coordinates.
double cubeDistance(Vec p)
{
    const double k = 1 - Rounding;
    const Vec q{std::abs(p.x) - k, std::abs(p.y) - k, std::abs(p.z) - k};
    const Vec o{std::max(q.x, 0.0), std::max(q.y, 0.0), std::max(q.z, 0.0)};
    return o.length() + std::min(std::max({q.x, q.y, q.z}), 0.0) - Rounding;
}

// Marches a body-space ray to the cube's surface; false when it misses.
bool march(Vec origin, Vec dir, double& t)
{
    // Start on the bounding sphere.
    const double b = origin.dot(dir), c = origin.dot(origin) - 3.05;
    const double disc = b * b - c;
    if (disc < 0)
        return false;
    t = std::max(0.0, -b - std::sqrt(disc));
    const double tEnd = -b + std::sqrt(disc);
    for (int i = 0; i < 96 && t <= tEnd; ++i) {
        const double d = cubeDistance(origin + dir * t);
        if (d < 1e-5)
            return true;
        t += d;
    }
    return false;
}

struct Shaded {
    bool hit = false;
    Rgba colour;
};

// The most of the sun's highlight a flat face ever shows: a sheen, which
// still gathers where the face mirrors the sun.
constexpr double FlatSheen = 0.08;

double glossFor(Vec n, Vec view)
{
    const Vec half = (Light + view).unit();
    const double nh = std::max(0.0, n.dot(half));
    return std::pow(nh, 70.0) * 0.55 + std::pow(nh, 12.0) * 0.06;
}

// The gloss in the middle of the top face of a die at rest: the most any
// flat face shows.
double restGloss()
{
    static const double g = [] {
        const Vec top{0, 0, placement(0).centre.z + 1};
        return glossFor({0, 0, 1}, (camera().eye - top).unit());
    }();
    return g;
}

Shaded shadeRay(const Placement& pl, const Camera& cam, Vec dir)
{
    const Mat back = pl.rot.transposed();
    const Vec o = back * (cam.eye - pl.centre), d = back * dir;
    double t = 0;
    if (!march(o, d, t))
        return {};
    const Vec p = o + d * t;
    const double k = 1 - Rounding;
    const Vec inner{std::clamp(p.x, -k, k), std::clamp(p.y, -k, k), std::clamp(p.z, -k, k)};
    const Vec nb = (p - inner).unit();

    // The face whose print this point carries: the one the normal leans to.
    const auto& defs = faces();
    int g = 0;
    double best = -2;
    for (int i = 0; i < 6; ++i)
        if (const double w = nb.dot(defs[i].normal); w > best) {
            best = w;
            g = i;
        }
    const QImage& tex = faceTexture(g);
    const double a = std::clamp(p.dot(defs[g].u), -1.0, 1.0), b = std::clamp(p.dot(defs[g].v), -1.0, 1.0);
    const Rgba albedo = space::sample(tex, (a + 1) / 2 * tex.width(), (1 - b) / 2 * tex.height());

    const Vec n = pl.rot * nb;
    const Vec view = -dir;
    const double sun = std::max(0.0, n.dot(Light));
    // Sky from above and a little light bounced back from the yellow table.
    const double sky = 0.38 + 0.08 * n.z;
    const double bounce = std::max(0.0, -n.z) * 0.3 + std::max(0.0, n.dot(Vec{-0.6, -0.5, 0.2}.unit())) * 0.12;
    // No face is lit brighter than the top face at rest: a face tipped
    // towards the sun would otherwise take the stone past white and the ink
    // printed on it with it.
    const double restLight = 0.46 + 0.50 * Light.z;
    auto capped = [restLight](double v) { return std::min(v, restLight); };
    const double diffuse = 0.50 * sun;
    const Rgba light{capped(sky + bounce + diffuse), capped(sky + 0.98 * bounce + diffuse),
                     capped(sky * 1.03 + 0.6 * bounce + diffuse), 1};
    Rgba c{albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, 1};
    // Polished stone: a tight highlight of the sun. On the rounded edges it
    // runs as a bright line. A flat face keeps only a sheen, never more
    // than the top face has at rest, so a face tipped to the mirror
    // angle does not flash white; and the sheen is as strong as the print
    // under it is light: the ink of a symbol stays ink, shaded with its face.
    const double gloss = glossFor(n, view);
    const double curved = std::clamp((1.0 - best) / 0.12, 0.0, 1.0);
    const double print = 0.2126 * albedo.r + 0.7152 * albedo.g + 0.0722 * albedo.b;
    const double cap = std::min(restGloss(), FlatSheen);
    const double flat = cap * (1 - std::exp(-gloss / cap)) * print;
    const double shine = curved * gloss + (1 - curved) * flat;
    c = c + Rgba{shine, shine, shine, 0};
    return {true, c};
}

// Whether the table at `ground` lies in the die's shadow.
bool inShadow(const Placement& pl, Vec ground)
{
    const Mat back = pl.rot.transposed();
    double t = 0;
    return march(back * (ground - pl.centre), back * Light, t);
}

const QColor ShadowInk(88, 88, 44);

} // namespace

QPointF dieRestTopCentre()
{
    return camera().project({0, 0, 2});
}

QImage renderDieFrame(int frame, int scale)
{
    QImage image(FrameSize * scale, QImage::Format_RGB32);
    const Placement pl = placement(frame);
    const Camera& cam = camera();
    const int samples = scale == 1 ? 5 : 3;  // per side of a pixel
    const Rgba table{TableColour.redF(), TableColour.greenF(), TableColour.blueF(), 1};
    const Rgba shadow{ShadowInk.redF(), ShadowInk.greenF(), ShadowInk.blueF(), 1};
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The ground under this pixel: table, or the checker of the
            // shadow where the die keeps the sun off it.
            Rgba ground = table;
            if ((x / scale + y / scale) % 2 == 0) {
                const QPointF s((x + 0.5) / scale, (y + 0.5) / scale);
                const Vec dir = cam.ray(s);
                if (dir.z < 0) {
                    const Vec g = cam.eye + dir * (-cam.eye.z / dir.z);
                    if (inShadow(pl, g))
                        ground = shadow;
                }
            }
            Rgba sum{0, 0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const QPointF s((x + (sx + 0.5) / samples) / scale, (y + (sy + 0.5) / samples) / scale);
                    const Shaded h = shadeRay(pl, cam, cam.ray(s));
                    if (h.hit) {
                        sum = sum + h.colour;
                        ++hits;
                    } else {
                        sum = sum + ground;
                    }
                }
            line[x] = hits ? space::toRgb(sum * (1.0 / (samples * samples))) : space::toRgb(ground);
        }
    }
    return image;
}

QImage renderDocFace(int symbol, int scale)
{
    const int px = 32 * scale;
    const QImage print = dieFace(px, symbol, 0x51ed270bU + 7919U * static_cast<unsigned>(symbol), 1.6);
    QImage face(px, px, QImage::Format_RGB32);
    // A tile with rounded edges seen straight on, lit from the upper right:
    // each pixel is shaded by the slope of the bevel under it. Picture
    // coordinates here run right and up, the third axis towards the reader.
    constexpr double Bevel = 4.0;
    const Vec sun = Vec{0.45, 0.55, 0.75}.unit();
    const Vec half = (sun + Vec{0, 0, 1}).unit();
    const double flat = 0.40 + 0.65 * sun.z;
    for (int y = 0; y < px; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(print.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < px; ++x) {
            const double u = (x + 0.5) / scale, v = (y + 0.5) / scale;
            auto slope = [](double along) {
                if (along < Bevel)
                    return -(Bevel - along) / Bevel;
                if (along > 32 - Bevel)
                    return (along - (32 - Bevel)) / Bevel;
                return 0.0;
            };
            const double sx = slope(u) * 0.85, sy = -slope(v) * 0.85;
            const Vec n = Vec{sx, sy, std::sqrt(std::max(0.08, 1 - sx * sx - sy * sy))}.unit();
            const double light = (0.40 + 0.65 * std::max(0.0, n.dot(sun))) / flat;
            const double gloss = std::pow(std::max(0.0, n.dot(half)), 40.0) * 0.35 * (std::abs(sx) + std::abs(sy) > 0 ? 1 : 0);
            const QRgb c = in[x];
            const Rgba lit{qRed(c) / 255.0 * light + gloss, qGreen(c) / 255.0 * light + gloss,
                           qBlue(c) / 255.0 * light + gloss, 1};
            out[x] = space::toRgb(lit);
        }
    }
    return face;
}

} // namespace art
