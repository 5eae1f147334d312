#pragma once
// The few building blocks every recipe shares: a seeded noise source,
// resonant filters, envelopes and the final mastering to a fixed peak.
// Everything is deterministic: the same seed gives the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

using Signal = std::vector<float>;

constexpr double Pi = 3.14159265358979323846;

// splitmix64: small, fast, and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise in [-1, 1).
    double white() { return 2.0 * uniform() - 1.0; }
    double gauss()
    {
        const double u = std::max(uniform(), 1e-12);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * uniform());
    }

private:
    std::uint64_t m_state;
};

// RBJ biquad, direct form I in double precision.
class Biquad {
public:
    static Biquad bandPass(double rate, double freq, double q);
    static Biquad lowPass(double rate, double freq, double q = 0.7071);
    static Biquad highPass(double rate, double freq, double q = 0.7071);
    double process(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void run(Signal& s)
    {
        for (float& v : s)
            v = float(process(v));
    }

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A decaying sinusoid added into `out` from sample `start`: the ring of one
// mode of a struck body. `decay` is the time to fall by 60 dB.
void addMode(Signal& out, double rate, double start, double freq, double amp, double decay,
             double phase = 0.0);

// A burst of noise through a band-pass resonance, added at `start`: one
// click or clap. `attack` and `decay` are in seconds (exponential tail).
void addNoiseBurst(Signal& out, double rate, double start, Rng& rng, double freq, double q,
                   double amp, double attack, double decay);

// A simple room: a handful of feedback delay lines mixed back in.
void addRoom(Signal& s, double rate, double size, double decay, double wet, Rng& rng);

// Removes DC, fades the ends (no clicks), and scales to the common peak.
void master(Signal& s, double rate, double fadeIn, double fadeOut);

// The peak every sound is mastered to (-1 dBFS).
constexpr double PeakLevel = 0.891;

std::vector<std::uint8_t> toUnsigned8(const Signal& s);
std::vector<std::uint8_t> toSigned16(const Signal& s);

inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

} // namespace soundgen
