#pragma once
// The few building blocks every recipe shares: a seeded noise source,
// resonant filters, envelopes, a loudness meter and the final mastering to
// a loudness target under a limiter.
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
    static Biquad highShelf(double rate, double freq, double q, double gainDb);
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

// Integrated loudness in LUFS after ITU-R BS.1770: K-weighting (a +4 dB
// shelf above about 1.7 kHz and a 38 Hz high-pass), mean square over 400 ms
// blocks every 100 ms, an absolute gate at -70 LUFS and a relative one 10 LU
// under the first estimate. A sound shorter than a block is one block of
// its own length: a lone knock is judged as one knock, not diluted by
// silence that is not there. -inf for silence.
double integratedLoudness(const Signal& s, double rate);

// The ceiling no true peak may pass: -1 dBTP. A sound server that
// resamples to 48 kHz rebuilds the waveform between the samples, so the
// peaks between them count as much as the samples themselves.
constexpr double PeakLevel = 0.891;
// What the limiter aims under the ceiling: room for the 8-bit rounding, its
// dither and the shaped error, a few steps on top of any peak. The
// synthesiser checks the stored samples against the ceiling itself.
constexpr double LimiterCeiling = 0.870;

// The highest level the waveform reaches between each sample and the next,
// found by band-limited interpolation at `factor` times the rate.
std::vector<double> truePeaks(const Signal& s, int factor = 4);
// The highest of them over the whole sound.
double truePeak(const Signal& s, int factor = 4);

// A look-ahead limiter with a soft knee whose detector sees the true peaks:
// the gain is down before a peak arrives and recovers slowly after it, so
// transients are tamed instead of clipped. Nothing comes out above
// `ceiling`, between the samples included.
void limit(Signal& s, double rate, double ceiling = LimiterCeiling);

// The loudness targets: every effect alike, the title tune under them, since
// it is where a player sets the volume.
constexpr double EffectLoudness = -19.0;
constexpr double TuneLoudness = EffectLoudness - 3.0;

// Removes DC, fades the ends (no clicks), then gains the sound to `loudness`
// (LUFS) with the limiter holding the peaks under the ceiling. The fade-out
// ends `silentTail` seconds before the end; from there on the sound is zero.
void master(Signal& s, double rate, double fadeIn, double fadeOut, double loudness,
            double silentTail = 0.0);

// Eight bits with triangular dither of +-1 step from a seeded source, so a
// quiet tail fades into noise instead of buzzing between two steps. The
// dither closes only where the sound has truly died away, leaving digital
// silence there. From 16 kHz up the rounding error is fed back through a
// filter that notches it out of the 2-5 kHz band, where the ear hears a hiss
// first, and moves it towards the top of the band, where it hears it least.
std::vector<std::uint8_t> toUnsigned8(const Signal& s, double rate, std::uint64_t seed);
std::vector<std::uint8_t> toSigned16(const Signal& s);

inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

} // namespace soundgen
