#pragma once
#include <cmath>
#include <cstdint>

// Seeded lattice noise for the textures. Pure integer hashing, so every run
// and every machine draws the same marble, grain and sparkle.
namespace art {

inline std::uint32_t hash32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline std::uint32_t hash2(int x, int y, std::uint32_t seed)
{
    return hash32(static_cast<std::uint32_t>(x) * 0x8da6b343U
                  ^ hash32(static_cast<std::uint32_t>(y) * 0xd8163841U ^ seed));
}

// Uniform in [0, 1).
inline double lattice(int x, int y, std::uint32_t seed)
{
    return (hash2(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

inline double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Value noise in [0, 1).
inline double valueNoise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Fractal sum of octaves, roughly in [0, 1).
inline double fbm(double x, double y, std::uint32_t seed, int octaves = 5)
{
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + 0x9e3779b9U * static_cast<std::uint32_t>(i));
        norm += amplitude;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
        amplitude *= 0.5;
    }
    return sum / norm;
}

// A small deterministic random stream for scattering sparkles and the like.
class Stream {
public:
    explicit Stream(std::uint32_t seed) : m_state(seed) {}
    double next()
    {
        m_state = hash32(m_state + 0x6d2b79f5U);
        return (m_state >> 8) * (1.0 / 16777216.0);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t m_state;
};

} // namespace art
