#include "Dsp.h"

#include <array>
#include <tuple>
#include <utility>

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

Biquad Biquad::highShelf(double rate, double freq, double q, double gainDb)
{
    const Coeffs c = prewarp(rate, freq, q);
    const double A = std::pow(10.0, gainDb / 40.0);
    const double sa = 2.0 * std::sqrt(A) * c.alpha;
    const double a0 = (A + 1) - (A - 1) * c.cw + sa;
    Biquad f;
    f.b0 = A * ((A + 1) + (A - 1) * c.cw + sa) / a0;
    f.b1 = -2.0 * A * ((A - 1) + (A + 1) * c.cw) / a0;
    f.b2 = A * ((A + 1) + (A - 1) * c.cw - sa) / a0;
    f.a1 = 2.0 * ((A - 1) - (A + 1) * c.cw) / a0;
    f.a2 = ((A + 1) - (A - 1) * c.cw - sa) / a0;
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

double integratedLoudness(const Signal& s, double rate)
{
    // The K-weighting of BS.1770, re-derived for any rate.
    Biquad shelf = Biquad::highShelf(rate, 1681.974450955533, 0.7071752369554193, 3.99984385397);
    Biquad rumble = Biquad::highPass(rate, 38.13547087613982, 0.5003270373253953);
    const std::size_t block = std::min(s.size(), std::size_t(std::lround(0.4 * rate)));
    const std::size_t step = std::max<std::size_t>(1, std::min(block, std::size_t(std::lround(0.1 * rate))));
    if (block == 0)
        return -INFINITY;
    std::vector<double> k(s.size());
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = rumble.process(shelf.process(s[i]));
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= k.size(); start += step) {
        double e = 0;
        for (std::size_t i = start; i < start + block; ++i)
            e += k[i] * k[i];
        blocks.push_back(e / double(block));
    }
    const auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); };
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double e : blocks)
            if (e > 0 && lufs(e) > gate) {
                sum += e;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0)
        return -INFINITY;
    const double gated = gatedMean(lufs(ungated) - 10.0);
    return lufs(gated);
}

std::vector<double> truePeaks(const Signal& s, int factor)
{
    // Windowed-sinc interpolation, 16 taps either side, Blackman window:
    // flat to well past 0.4 of the rate, enough to see every overshoot.
    constexpr int Half = 16;
    const std::size_t n = s.size();
    std::vector<std::vector<double>> phases(std::size_t(std::max(1, factor)));
    for (int k = 1; k < factor; ++k) {
        const double f = double(k) / factor;
        auto& taps = phases[std::size_t(k)];
        for (int j = -Half + 1; j <= Half; ++j) {
            const double t = f - j;
            const double sinc = std::sin(Pi * t) / (Pi * t);
            const double w = 0.42 + 0.5 * std::cos(Pi * t / Half) + 0.08 * std::cos(2 * Pi * t / Half);
            taps.push_back(sinc * w);
        }
    }
    std::vector<double> peaks(n);
    for (std::size_t i = 0; i < n; ++i) {
        double p = std::fabs(double(s[i]));
        if (i + 1 < n)
            p = std::max(p, double(std::fabs(s[i + 1])));
        for (int k = 1; k < factor; ++k) {
            const auto& taps = phases[std::size_t(k)];
            double v = 0;
            for (int j = -Half + 1; j <= Half; ++j) {
                const long at = long(i) + j;
                if (at >= 0 && at < long(n))
                    v += double(s[std::size_t(at)]) * taps[std::size_t(j + Half - 1)];
            }
            p = std::max(p, std::fabs(v));
        }
        peaks[i] = p;
    }
    return peaks;
}

double truePeak(const Signal& s, int factor)
{
    const std::vector<double> p = truePeaks(s, factor);
    return p.empty() ? 0.0 : *std::max_element(p.begin(), p.end());
}

namespace {

// One pass of the limiter with its detector on `peaks`, the level between
// each sample and the next.
void limitOnce(Signal& s, const std::vector<double>& peaks, double rate, double ceiling)
{
    const std::size_t n = s.size();
    // Look far enough ahead to bring the gain down over a millisecond and a
    // half, a ramp too slow to be heard as a click; recover over ~60 ms.
    const std::size_t ahead = std::max<std::size_t>(2, std::size_t(0.0015 * rate));
    const double release = std::exp(-1.0 / (0.06 * rate));
    const double top = 20.0 * std::log10(ceiling);
    const double knee = 4.0; // dB: the bend starts 2 dB under the ceiling
    // The gain each sample asks for on its own, in dB: enough for the
    // stretches either side of it.
    std::vector<double> want(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = std::max(peaks[i], i > 0 ? peaks[i - 1] : 0.0);
        const double x = 20.0 * std::log10(std::max(1e-9, level));
        const double over = x - top + knee / 2;
        want[i] = over <= 0 ? 0.0 : over >= knee ? top - x : -over * over / (2 * knee);
    }
    // The lowest gain wanted within the next `ahead` samples...
    std::vector<double> held(n);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 0.0;
        for (std::size_t j = i; j < std::min(n, i + ahead); ++j)
            g = std::min(g, want[j]);
        held[i] = g;
    }
    // ...released slowly, never above what is wanted...
    double r = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        r = std::min(held[i], r * release);
        held[i] = r;
    }
    // ...and averaged over the look-ahead: every sample of the average lies
    // at or under the gain its own peak wants.
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i >= ahead)
            sum -= held[i - ahead];
        // Before the first `ahead` samples the missing ones count as 0 dB;
        // the sound's fade-in keeps that stretch far under the ceiling.
        const double g = std::min(sum / double(ahead), want[i]);
        s[i] = float(double(s[i]) * std::pow(10.0, g / 20.0));
    }
}

} // namespace

void limit(Signal& s, double rate, double ceiling)
{
    if (s.empty())
        return;
    // The gain changes the shape between the samples a little, so the true
    // peaks are looked at again afterwards; the rare overshoot left is taken
    // off by a pass aimed that much lower.
    const Signal dry = s;
    double aim = ceiling;
    for (int pass = 0; pass < 6; ++pass) {
        s = dry;
        limitOnce(s, truePeaks(dry), rate, aim);
        const double peak = truePeak(s);
        if (peak <= ceiling)
            return;
        aim *= ceiling / peak * 0.998;
    }
    // Still over after all that: scale the whole sound under the ceiling.
    const double peak = truePeak(s);
    for (float& v : s)
        v = float(double(v) * ceiling / peak);
}

void master(Signal& s, double rate, double fadeIn, double fadeOut, double loudness, double silentTail)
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
    const std::size_t quiet = std::min(n, std::size_t(silentTail * rate));
    std::fill(s.end() - long(quiet), s.end(), 0.0f);
    const std::size_t end = n - quiet;
    const std::size_t out = std::min(end, std::size_t(fadeOut * rate));
    for (std::size_t i = 0; i < out; ++i)
        s[end - 1 - i] *= float(0.5 - 0.5 * std::cos(Pi * double(i) / double(out)));
    const double raw = integratedLoudness(s, rate);
    if (!std::isfinite(raw))
        return;
    // The limiter takes some loudness away as it works harder: find the gain
    // that lands on the target after it (secant steps, a few suffice).
    const auto loudnessAt = [&](double gainDb) {
        Signal t = s;
        const float g = float(dbToGain(gainDb));
        for (float& v : t)
            v *= g;
        limit(t, rate);
        return std::pair(integratedLoudness(t, rate), t);
    };
    double g0 = loudness - raw;
    auto [l0, t0] = loudnessAt(g0);
    double g1 = g0 + (loudness - l0);
    auto [l1, t1] = loudnessAt(g1);
    for (int step = 0; step < 12 && std::fabs(l1 - loudness) > 0.02; ++step) {
        const double slope = std::fabs(l1 - l0) > 1e-6 ? (l1 - l0) / (g1 - g0) : 1.0;
        const double next = g1 + (loudness - l1) / std::clamp(slope, 0.05, 1.0);
        g0 = g1;
        l0 = l1;
        // Never more than 15 dB over what the loudness alone asks: past that
        // a limiter only turns a sound into a block.
        g1 = std::min({next, g1 + 12.0, loudness - raw + 15.0});
        std::tie(l1, t1) = loudnessAt(g1);
    }
    s = std::move(t1);
}

namespace {

// The rounding error's path to the output, 1 - h1 z^-1 - ... - h4 z^-4:
// pairs of zeros just inside the unit circle across the band where the ear
// is keenest. At 16 kHz two pairs, at 2.2 and 4.4 kHz, clear 2-5 kHz and
// push the error up to 6-8 kHz; from 22 kHz one pair at 3.4 kHz is enough,
// as there is room above it to 11 kHz. Under 16 kHz the band has no room
// above that region to move the error to: flat.
std::array<double, 4> noiseShaper(double rate)
{
    if (rate < 16000)
        return {0, 0, 0, 0};
    const double r = 0.9;
    auto pair = [&](double hz) {
        const double w = 2 * Pi * hz / rate;
        return std::array<double, 3>{1.0, -2 * r * std::cos(w), r * r};
    };
    std::array<double, 5> ntf{};
    if (rate < 20000) {
        const auto a = pair(2200), b = pair(4400);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                ntf[i + j] += a[i] * b[j];
    } else {
        const auto a = pair(3400);
        ntf = {a[0], a[1], a[2], 0, 0};
    }
    return {-ntf[1], -ntf[2], -ntf[3], -ntf[4]};
}

} // namespace

std::vector<std::uint8_t> toUnsigned8(const Signal& s, double rate, std::uint64_t seed)
{
    // The dither fades with the sound's envelope (its peak within 20 ms
    // either side) once that falls under a quarter step: where the sound has
    // died the bytes rest at the silent middle instead of hissing on.
    const std::size_t n = s.size();
    const long reach = long(0.02 * rate);
    const double quarterStep = 0.25 / 127.0;
    std::vector<double> amount(n);
    for (std::size_t i = 0; i < n; ++i) {
        double env = 0;
        for (long j = std::max(0L, long(i) - reach); j <= std::min(long(n) - 1, long(i) + reach); ++j)
            env = std::max(env, double(std::fabs(s[std::size_t(j)])));
        amount[i] = std::min(1.0, env / quarterStep);
    }
    const std::array<double, 4> h = noiseShaper(rate);
    // Past the last sound there is nothing to dither: true silence.
    std::size_t lastSound = n;
    while (lastSound > 0 && s[lastSound - 1] == 0.0f)
        --lastSound;
    for (std::size_t i = lastSound; i < n; ++i)
        amount[i] = 0;
    Rng rng(seed);
    std::vector<std::uint8_t> out;
    out.reserve(n);
    std::array<double, 4> e{}; // the last rounding errors, in steps, newest first
    for (std::size_t i = 0; i < n; ++i) {
        const double tpdf = rng.uniform() - rng.uniform(); // triangular over (-1, 1)
        const double want = 128.0 + 127.0 * double(s[i]);
        // The shaped error fades with the dither, so a dead tail holds still.
        const double v = want - amount[i] * (h[0] * e[0] + h[1] * e[1] + h[2] * e[2] + h[3] * e[3]);
        const long q = std::clamp(std::lround(v + amount[i] * tpdf), 1L, 255L);
        e = {amount[i] > 0 ? double(q) - v : 0.0, e[0], e[1], e[2]};
        out.push_back(std::uint8_t(q));
    }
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
