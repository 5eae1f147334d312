#pragma once
#include <QImage>
#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>

// Small 3-D toolkit for the pictures drawn as solids (the die and the cup):
// vectors, rotations, a pinhole camera and the one light of the whole table.
namespace art::space {

struct Vec {
    double x = 0, y = 0, z = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double k) const { return {x * k, y * k, z * k}; }
    Vec operator-() const { return {-x, -y, -z}; }
    double dot(Vec o) const { return x * o.x + y * o.y + z * o.z; }
    Vec cross(Vec o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double length() const { return std::sqrt(dot(*this)); }
    Vec unit() const
    {
        const double l = length();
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

// Rotation by `radians` about the world's x (0), y (1) or z (2) axis.
inline Mat rotation(int axis, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    if (axis == 0)
        return {{1, 0, 0, 0, c, -s, 0, s, c}};
    if (axis == 1)
        return {{c, 0, s, 0, 1, 0, -s, 0, c}};
    return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

// World: x to the right, y away from the player, z up from the table (z = 0).
// The sun stands high at the back right, so every shadow on the table falls
// to the lower left of what casts it, and every highlight sits upper right.
inline const Vec Light = Vec{0.20, 0.42, 1.0}.unit();

// Where a point's shadow lands on the table.
inline Vec onTable(Vec p)
{
    return p - Light * (p.z / Light.z);
}

// A pinhole camera aimed at `target` from `yawDegrees` round to the right of
// the front and `elevationDegrees` above the table.
struct Camera {
    Vec eye, forward, right, up;
    double focal = 0;
    QPointF centre;

    static Camera looking(Vec target, double yawDegrees, double elevationDegrees, double distance, double focal)
    {
        Camera c;
        const double yaw = yawDegrees * M_PI / 180, el = elevationDegrees * M_PI / 180;
        const Vec toEye{std::sin(yaw) * std::cos(el), -std::cos(yaw) * std::cos(el), std::sin(el)};
        c.eye = target + toEye * distance;
        c.forward = (-toEye).unit();
        c.right = c.forward.cross({0, 0, 1}).unit();
        c.up = c.right.cross(c.forward);
        c.focal = focal;
        return c;
    }
    QPointF project(Vec p) const
    {
        const Vec rel = p - eye;
        const double depth = rel.dot(forward);
        return {centre.x() + focal * rel.dot(right) / depth, centre.y() - focal * rel.dot(up) / depth};
    }
    double depth(Vec p) const { return (p - eye).dot(forward); }
    // The unit direction of the ray through picture point `s`.
    Vec ray(QPointF s) const
    {
        return (forward + right * ((s.x() - centre.x()) / focal) + up * ((centre.y() - s.y()) / focal)).unit();
    }
};

// Bilinear sample of an image at (u, v) in its pixels, edges clamped; the
// channels come back in 0..1, alpha in a.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Rgba operator*(double k) const { return {r * k, g * k, b * k, a * k}; }
};

inline Rgba sample(const QImage& img, double u, double v)
{
    u = std::clamp(u - 0.5, 0.0, img.width() - 1.0);
    v = std::clamp(v - 0.5, 0.0, img.height() - 1.0);
    const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    const int x1 = std::min(x0 + 1, img.width() - 1), y1 = std::min(y0 + 1, img.height() - 1);
    const double fx = u - x0, fy = v - y0;
    auto at = [&img](int x, int y) {
        const QRgb c = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
        return Rgba{qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0, qAlpha(c) / 255.0};
    };
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

inline QRgb toRgb(Rgba c)
{
    auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

} // namespace art::space
