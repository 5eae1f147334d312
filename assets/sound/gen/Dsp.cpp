#include "Dsp.h"

namespace soundgen {

namespace {
struct Coeffs {
    double w, cw, sw, alpha;
};
Coeffs prewarp(double rate, double freq, double q)
{
    const double w = 2.0 * Pi * std::min(freq, rate * 0.49) / rate;
    return {w, std::cos(w), std::sin(w), std::sin(w) / (2.0 * q)};
}
} // namespace

Biquad Biquad::bandPass(double rate, double freq, double q)
{
    const Coeffs c = prewarp(rate, freq, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0 = c.alpha / a0;
    f.b1 = 0.0;
    f.b2 = -c.alpha / a0;
    f.a1 = -2.0 * c.cw / a0;
    f.a2 = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::lowPass(double rate, double freq, double q)
{
    const Coeffs c = prewarp(rate, freq, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0 = (1.0 - c.cw) / 2.0 / a0;
    f.b1 = (1.0 - c.cw) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * c.cw / a0;
    f.a2 = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double rate, double freq, double q)
{
    const Coeffs c = prewarp(rate, freq, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0 = (1.0 + c.cw) / 2.0 / a0;
    f.b1 = -(1.0 + c.cw) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * c.cw / a0;
    f.a2 = (1.0 - c.alpha) / a0;
    return f;
}

void addMode(Signal& out, double rate, double start, double freq, double amp, double decay,
             double phase)
{
    if (freq >= rate * 0.48)
        return; // above what this rate can carry
    const long first = std::max(0L, long(std::ceil(start * rate)));
    const double k = std::log(1000.0) / decay; // 60 dB over `decay`
    const long last = std::min(long(out.size()), long(first + (decay * 1.2) * rate));
    for (long i = first; i < last; ++i) {
        const double t = i / rate - start;
        out[std::size_t(i)] += float(amp * std::exp(-k * t) * std::sin(2.0 * Pi * freq * t + phase));
    }
}

void addNoiseBurst(Signal& out, double rate, double start, Rng& rng, double freq, double q,
                   double amp, double attack, double decay)
{
    Biquad f = Biquad::bandPass(rate, freq, q);
    const long first = std::max(0L, long(std::ceil(start * rate)));
    const double k = std::log(1000.0) / decay;
    // Let the resonance ring out after the burst itself has died.
    const long last = std::min(long(out.size()), long(first + (attack + decay * 1.3) * rate) + 64);
    for (long i = first; i < last; ++i) {
        const double t = i / rate - start;
        const double env = t < attack ? t / attack : std::exp(-k * (t - attack));
        out[std::size_t(i)] += float(amp * f.process(env * rng.white()));
    }
}

void addRoom(Signal& s, double rate, double size, double decay, double wet, Rng& rng)
{
    // Schroeder: four parallel combs into two all-passes. Delay lengths are
    // spread a little at random so rooms differ per sound.
    const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
    const double allMs[2] = {5.0, 1.7};
    Signal mix(s.size(), 0.0f);
    for (double ms : combMs) {
        const std::size_t d = std::max<std::size_t>(1, std::size_t(ms * size * rng.range(0.97, 1.03) * rate / 1000.0));
        const double g = std::pow(0.001, (d / rate) / decay);
        Signal line(d, 0.0f);
        std::size_t p = 0;
        double lp = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double y = line[p];
            lp = 0.7 * y + 0.3 * lp; // absorption: highs die first
            line[p] = float(s[i] + g * lp);
            p = (p + 1) % d;
            mix[i] += float(y * 0.25);
        }
    }
    for (double ms : allMs) {
        const std::size_t d = std::max<std::size_t>(1, std::size_t(ms * rate / 1000.0));
        Signal line(d, 0.0f);
        std::size_t p = 0;
        const double g = 0.7;
        for (float& v : mix) {
            const double buf = line[p];
            const double y = -g * v + buf;
            line[p] = float(v + g * y);
            p = (p + 1) % d;
            v = float(y);
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += float(wet * mix[i]);
}

void master(Signal& s, double rate, double fadeIn, double fadeOut)
{
    // DC blocker at about 15 Hz.
    const double r = 1.0 - 2.0 * Pi * 15.0 / rate;
    double x1 = 0, y1 = 0;
    for (float& v : s) {
        const double y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = float(y);
    }
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, std::size_t(fadeIn * rate));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= float(0.5 - 0.5 * std::cos(Pi * double(i) / double(in)));
    const std::size_t out = std::min(n, std::size_t(fadeOut * rate));
    for (std::size_t i = 0; i < out; ++i)
        s[n - 1 - i] *= float(0.5 - 0.5 * std::cos(Pi * double(i) / double(out)));
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : s)
            v *= float(PeakLevel / peak);
}

std::vector<std::uint8_t> toUnsigned8(const Signal& s)
{
    std::vector<std::uint8_t> out;
    out.reserve(s.size());
    for (float v : s)
        out.push_back(std::uint8_t(std::clamp(std::lround(128.0 + 127.0 * v), 1L, 255L)));
    return out;
}

std::vector<std::uint8_t> toSigned16(const Signal& s)
{
    std::vector<std::uint8_t> out;
    out.reserve(s.size() * 2);
    for (float v : s) {
        const auto q = std::int16_t(std::clamp(std::lround(32767.0 * v), -32767L, 32767L));
        out.push_back(std::uint8_t(std::uint16_t(q) & 0xff));
        out.push_back(std::uint8_t(std::uint16_t(q) >> 8));
    }
    return out;
}

} // namespace soundgen
