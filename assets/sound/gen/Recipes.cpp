#include "Recipes.h"

#include <array>

namespace soundgen {

namespace {

// ---- Dice -------------------------------------------------------------

// One die meeting a hard surface: the die's own bright ring, a tick of
// contact noise, and (on the table) the wood answering underneath. The tick
// is kept modest against the rings: a sharp spike reads as a click, not as
// a die, and only makes the limiter work harder.
void addDieHit(Signal& out, double rate, double t, double strength, Rng& rng, bool onTable)
{
    const double body = rng.range(0.9, 1.12); // every die and face rings a little differently
    const std::array<double, 4> dieModes = {2150.0, 3380.0, 4270.0, 5900.0};
    for (std::size_t m = 0; m < dieModes.size(); ++m)
        addMode(out, rate, t, dieModes[m] * body * rng.range(0.97, 1.03),
                strength * rng.range(0.3, 0.55) / double(m + 1), rng.range(0.008, 0.02),
                rng.range(0, 2 * Pi));
    addNoiseBurst(out, rate, t, rng, rng.range(2800, 4800), 0.8, strength * 1.0, 0.0003,
                  0.003);
    if (onTable) {
        // A tap on a wooden top: mid modes that die fast, not a drum.
        const std::array<double, 5> wood = {240.0, 410.0, 650.0, 980.0, 1400.0};
        for (std::size_t m = 0; m < wood.size(); ++m)
            addMode(out, rate, t, wood[m] * rng.range(0.95, 1.05),
                    strength * rng.range(0.25, 0.4) / double(m + 1.5), rng.range(0.03, 0.06),
                    rng.range(0, 2 * Pi));
    }
}

// A die thrown against the leather wall of the cup: the wall gives, so the
// knock is a dull thud a few milliseconds long whose pitch follows how hard
// and where it lands, with a short scuff of the die's corner on top. No
// ringing mode outlives the blow.
void addCupKnock(Signal& out, double rate, double t, double strength, Rng& rng)
{
    const double pitch = rng.range(260, 900) * (0.85 + 0.3 * std::min(1.0, strength));
    addNoiseBurst(out, rate, t, rng, pitch, rng.range(1.2, 2.2), strength, 0.0008,
                  rng.range(0.012, 0.028));
    addMode(out, rate, t, pitch * rng.range(0.9, 1.1), strength * 0.35, rng.range(0.01, 0.02),
            rng.range(0, 2 * Pi));
    addMode(out, rate, t, pitch * rng.range(1.9, 2.6), strength * 0.15, rng.range(0.006, 0.012),
            rng.range(0, 2 * Pi));
    addNoiseBurst(out, rate, t, rng, rng.range(1600, 4200), 0.9, strength * 0.25, 0.0002,
                  rng.range(0.0015, 0.004));
}

// ---- Voices -----------------------------------------------------------

struct Formant {
    double freq, bandwidth, gain;
};

// A formant filter bank: parallel band-passes over the glottal source.
class VocalTract {
public:
    VocalTract(double rate, const std::array<Formant, 4>& f)
    {
        for (std::size_t i = 0; i < f.size(); ++i) {
            m_filters[i] = Biquad::bandPass(rate, f[i].freq, f[i].freq / f[i].bandwidth);
            m_gain[i] = f[i].gain;
        }
    }
    double process(double x)
    {
        double y = 0;
        for (std::size_t i = 0; i < m_filters.size(); ++i)
            y += m_gain[i] * m_filters[i].process(x);
        return y;
    }

private:
    std::array<Biquad, 4> m_filters;
    std::array<double, 4> m_gain{};
};

// The vowels of a laugh, as formant frequencies (F1, F2, F3) of an adult
// male tract: "ha", "huh", "heh", "ho", "hae". Shorter tracts scale them up.
constexpr std::array<std::array<double, 3>, 5> LaughVowels = {{
    {730, 1090, 2440}, {640, 1190, 2390}, {530, 1840, 2480}, {570, 840, 2410}, {660, 1720, 2410},
}};

struct Laugher {
    double pitch;    // Hz at the top of a bout
    double tract;    // formant scale: 1 for a man, about 1.17 for a woman
    int vowel;       // the vowel this voice falls into most
    int otherVowel;  // the one it drifts to now and then
    double syllable; // seconds per "ha" at the height of a bout
    double loudness;
    double breathy;  // share of breath in the voice
};

struct Bout {
    double start;    // seconds
    int syllables;
    double strength; // 1 for a full laugh
};

// One bout of a voice laughing: it catches, swells over the first "ha"s,
// then each syllable comes a little later, lower and softer than the last
// until the voice runs out of breath and breathes in. Every syllable has its
// own vowel, pitch and length, so no two are alike.
void addLaughBout(Signal& out, double rate, const Laugher& v, const Bout& b, double end, Rng& rng)
{
    Biquad breath = Biquad::highPass(rate, 900);
    const double nyquist = rate * 0.47;
    const double drop = rng.range(0.2, 0.38); // pitch lost across the bout
    double t = b.start;
    for (int s = 0; s < b.syllables; ++s) {
        const double progress = b.syllables > 1 ? double(s) / double(b.syllables - 1) : 0.0;
        const bool lastOne = s == b.syllables - 1;
        // Catch, swell, then run down.
        const double swell = s == 0 ? 0.55 : s == 1 ? 0.85 : 1.0;
        const double level = v.loudness * b.strength * swell *
                             (1.0 - 0.6 * std::pow(progress, 1.3)) * rng.range(0.8, 1.1);
        const double f0 = v.pitch * (1.06 - drop * progress) * rng.range(0.94, 1.06);
        const double len = v.syllable * (0.9 + 0.55 * progress * progress) * rng.range(0.85, 1.15) *
                           (lastOne ? 1.5 : 1.0);
        if (t + len > end)
            break;
        // The vowel of this syllable, drifting a little from the voice's own.
        const int vowel = rng.uniform() < 0.7 ? v.vowel : v.otherVowel;
        const double shift = v.tract * rng.range(0.94, 1.06);
        const std::array<double, 3>& fv = LaughVowels[std::size_t(vowel)];
        VocalTract tract(rate, {{{fv[0] * shift, 90, 1.0},
                                 {fv[1] * shift, 110, 0.55},
                                 {fv[2] * shift, 170, 0.25},
                                 {3350 * shift, 250, 0.1}}});
        const double aspir = len * (lastOne ? 0.35 : 0.26);
        const double voiced = len * (lastOne ? 0.6 : 0.5);
        const double breathy = std::min(0.9, v.breathy + 0.4 * progress);
        const long first = long(t * rate);
        const long last = std::min(long(out.size()), long((t + len) * rate));
        double phase = 0;
        for (long i = std::max(0L, first); i < last; ++i) {
            const double u = i / rate - t;
            // The breath of the "h", fading as the voice takes over.
            double h = 0;
            if (u < aspir + 0.02)
                h = std::min(1.0, u / 0.01) * std::max(0.0, 1.0 - u / (aspir + 0.02));
            double a = 0;
            if (u > aspir * 0.7) {
                const double w = (u - aspir * 0.7) / voiced;
                a = w < 0.15 ? w / 0.15 : std::max(0.0, 1.0 - (w - 0.15) / 0.85);
                a = a * a * (3 - 2 * a);
            }
            // Falling pitch within the syllable, with a little jitter.
            const double f = f0 * (1.04 - 0.12 * std::min(1.0, u / len)) *
                             (1.0 + 0.008 * rng.gauss());
            phase += f / rate;
            phase -= std::floor(phase);
            double src = 0;
            const int harmonics = int(nyquist / f);
            for (int k = 1; k <= harmonics; ++k)
                src += std::sin(2 * Pi * k * phase) / std::pow(double(k), 1.15);
            src *= a * (1.0 - 0.5 * breathy);
            src += 0.9 * h * breath.process(rng.white()) + breathy * 0.35 * a * rng.white();
            out[std::size_t(i)] += float(level * tract.process(src));
        }
        // The gap before the next "ha" widens as the bout runs down.
        t += len + v.syllable * rng.range(0.0, 0.15) * progress;
    }
    // The breath in after a bout: a short, quiet rush of air.
    const double inhale = rng.range(0.18, 0.3);
    Biquad air = Biquad::bandPass(rate, rng.range(1400, 2200), 0.9);
    const long first = long(t * rate);
    const long last = std::min(long(out.size()), long(std::min(end, t + inhale) * rate));
    for (long i = std::max(0L, first); i < last; ++i) {
        const double u = (i / rate - t) / inhale;
        out[std::size_t(i)] +=
            float(v.loudness * b.strength * 0.05 * std::sin(Pi * u) * air.process(rng.white()));
    }
}

// ---- Brass-like tune --------------------------------------------------

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A brass-like note: harmonics that brighten as the note swells, a lip that
// settles onto the pitch, and a vibrato that comes in late and only on long
// notes, as a player lets it. A slurred note has no tongued start: it grows
// out of the one before, which it overlaps a little.
void addBrassNote(Signal& out, double rate, double start, double length, int note, double level,
                  bool slurred = false)
{
    const double f0 = midiToHz(note);
    const double attack = slurred ? 0.018 : 0.03, release = slurred ? 0.06 : 0.045;
    const long first = long(start * rate);
    const long last = std::min(long(out.size()), long((start + length + release) * rate));
    const int harmonics = int(rate * 0.45 / f0);
    // Long notes swell a little after their start, short ones only fall.
    const bool held = length > 0.45;
    const double vibDepth = held ? 0.0075 : 0.0;
    double phase = 0;
    for (long i = std::max(0L, first); i < last; ++i) {
        const double t = i / rate - start;
        double env;
        if (t < attack)
            env = slurred ? 0.5 + 0.5 * std::sin(0.5 * Pi * t / attack) : std::sin(0.5 * Pi * t / attack);
        else if (t < length) {
            const double settle = slurred ? 0.86 : 0.78 + 0.22 * std::exp(-(t - attack) / 0.06);
            const double swell = held ? 1.0 + 0.16 * std::sin(Pi * std::min(1.0, (t - attack) / (length - attack))) : 1.0;
            // A short note tapers towards its end: it is on its way to the next.
            const double taper = held ? 1.0 : 1.0 - 0.14 * (t - attack) / std::max(0.01, length - attack);
            env = settle * swell * taper;
        } else
            env = (held ? 0.86 : 0.7) * std::pow(std::max(0.0, 1.0 - (t - length) / release), 2.0);
        const double lip = slurred ? 1.0 : 1.0 - 0.012 * std::exp(-t / 0.02);
        const double vibOn = std::clamp((t - 0.25) / 0.35, 0.0, 1.0);
        const double vib = 1.0 + vibDepth * vibOn * std::sin(2 * Pi * 5.2 * (t - 0.25));
        phase += f0 * lip * vib / rate;
        phase -= std::floor(phase);
        const double tilt = 2.3 - 1.1 * std::min(1.0, env); // louder is brighter
        double s = 0;
        for (int k = 1; k <= harmonics; ++k)
            s += std::sin(2 * Pi * k * phase) / std::pow(double(k), tilt);
        out[std::size_t(i)] += float(level * env * s);
    }
}

// A plucked, round bass: a quick thump onto the note, then a slow fall.
void addBassNote(Signal& out, double rate, double start, double length, int note, double level)
{
    const double f0 = midiToHz(note);
    const long first = long(start * rate);
    const long last = std::min(long(out.size()), long((start + length + 0.08) * rate));
    for (long i = std::max(0L, first); i < last; ++i) {
        const double t = i / rate - start;
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.9) *
                           (t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / 0.08));
        const double w = 2 * Pi * f0 * t;
        out[std::size_t(i)] += float(level * env * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w)));
    }
}

// A soft organ-like tone for the harmony underneath.
void addOrganNote(Signal& out, double rate, double start, double length, int note, double level)
{
    const double f0 = midiToHz(note);
    const std::array<double, 4> amps = {1.0, 0.45, 0.22, 0.1};
    const double attack = 0.06, release = 0.15;
    const long first = long(start * rate);
    const long last = std::min(long(out.size()), long((start + length + release) * rate));
    for (long i = std::max(0L, first); i < last; ++i) {
        const double t = i / rate - start;
        const double env = t < attack ? t / attack
                           : t < length ? 1.0
                                        : std::max(0.0, 1.0 - (t - length) / release);
        double s = 0;
        for (std::size_t k = 0; k < amps.size(); ++k)
            s += amps[k] * std::sin(2 * Pi * f0 * double(k + 1) * t);
        out[std::size_t(i)] += float(level * env * s);
    }
}

} // namespace

// A hall applauding a triple: each clapper has a pace, a hand colour and a
// loudness; they join one after another, clap with loose timing and drop
// out again. So many hands blur into a roar with claps standing out of it
// near by; the far ones come through the room, duller and later.
Signal makeApplause(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Signal far(frames, 0.0f);
    const double total = double(frames) / rate;
    Rng rng(0xA991A05E);
    const int clappers = 90;
    for (int c = 0; c < clappers; ++c) {
        // A few close by and loud, most of the hall further off.
        const bool near = c < 14;
        Signal& into = near ? s : far;
        const double join = 0.02 + 0.6 * std::pow(rng.uniform(), 1.6);
        const double leave = rng.range(2.2, total - 0.35);
        const double pace = rng.range(3.4, 5.8); // claps per second
        const double colour = rng.range(750, 2600);
        const double cup = rng.range(1.4, 3.5); // flat hands ring less
        const double loud = (near ? rng.range(0.45, 1.0) : rng.range(0.2, 0.55));
        double t = join + rng.range(0, 1.0 / pace);
        while (t < leave) {
            const double in = std::min(1.0, (t - join) / 0.35);
            const double out = std::min(1.0, (leave - t) / 0.7);
            const double a = loud * in * std::sqrt(std::max(0.0, out)) * rng.range(0.75, 1.15);
            addNoiseBurst(into, rate, t, rng, colour * rng.range(0.93, 1.07), cup, a, 0.0006,
                          rng.range(0.012, 0.024));
            // The palm's lower thump under the crack, and the crack's bright edge.
            addNoiseBurst(into, rate, t + 0.0008, rng, colour * 0.42, 1.2, a * 0.35, 0.001, 0.02);
            if (near)
                addNoiseBurst(into, rate, t, rng, colour * 2.6, 0.8, a * 0.3, 0.0003, 0.006);
            t += (1.0 / pace) * rng.range(0.86, 1.14);
        }
    }
    // The far hands lose their edge on the way.
    Biquad dull = Biquad::lowPass(rate, 3800, 0.6);
    dull.run(far);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] += 0.8f * far[i];
    addRoom(s, rate, 1.7, 1.3, 0.5, rng);
    master(s, rate, 0.01, 0.3, EffectLoudness);
    return s;
}

// A wooden door meeting its frame: the latch tongue clacks over the strike
// plate, the panel knocks against the stop, the frame thuds under it, and
// the latch drops home. The latch and the knock sit above 250 Hz, where
// small speakers still play; the thud below only adds weight.
Signal makeDoorShut(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Rng rng(0xD0025A08);
    const double hit = 0.014;
    // The latch tongue riding over the strike plate: a metallic clack.
    const double clack = hit - 0.009;
    for (double f : {1870.0, 2380.0, 3460.0, 4890.0, 6120.0})
        addMode(s, rate, clack, f * rng.range(0.98, 1.02), 0.16, rng.range(0.02, 0.035),
                rng.range(0, 2 * Pi));
    addNoiseBurst(s, rate, clack, rng, 3800, 1.2, 0.5, 0.0004, 0.005);
    // The panel's edge knocking on the stop: hollow wood in the middle of
    // the range, struck hard, dying within a tenth of a second.
    const std::array<double, 6> knock = {310, 460, 690, 930, 1270, 1720};
    for (std::size_t m = 0; m < knock.size(); ++m)
        addMode(s, rate, hit + rng.range(0, 0.002), knock[m] * rng.range(0.97, 1.03),
                0.75 / (1.0 + 0.35 * double(m)),
                0.16 / (1.0 + 0.15 * double(m)), rng.range(0, 2 * Pi));
    addNoiseBurst(s, rate, hit, rng, 900, 0.9, 0.6, 0.001, 0.015);
    // The frame and the wall behind it: a few low modes, softer than the
    // knock and shorter than a drum.
    const std::array<double, 4> low = {78, 121, 168, 236};
    for (std::size_t m = 0; m < low.size(); ++m)
        addMode(s, rate, hit + rng.range(0.001, 0.004), low[m] * rng.range(0.98, 1.02),
                0.45 / (1.0 + 0.4 * double(m)),
                0.22, rng.range(0, 2 * Pi));
    Signal thump(frames, 0.0f);
    addNoiseBurst(thump, rate, hit, rng, 200, 0.7, 1.0, 0.0015, 0.03);
    Biquad lp = Biquad::lowPass(rate, 600);
    lp.run(thump);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] += thump[i];
    // The latch dropping home a moment later, and a last small rattle of it.
    for (double settle : {hit + 0.055, hit + 0.083}) {
        const double a = settle < hit + 0.06 ? 1.0 : 0.45;
        for (double f : {2950.0, 4130.0, 5620.0})
            addMode(s, rate, settle, f * rng.range(0.98, 1.02), 0.11 * a, rng.range(0.015, 0.025),
                    rng.range(0, 2 * Pi));
        addNoiseBurst(s, rate, settle, rng, 3300, 1.4, 0.5 * a, 0.0003, 0.0025);
    }
    // A hallway: the slam is heard coming back for a moment.
    addRoom(s, rate, 1.0, 0.7, 0.55, rng);
    // The hallway's echo is faded out before the end, which is silence: the
    // program ends right after the door and nothing should hiss on.
    master(s, rate, 0.002, 0.1, EffectLoudness, 0.04);
    return s;
}

// A bright struck bell: inharmonic partials, each a close pair that beats,
// the high ones dying first.
Signal makeElevator(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Rng rng(0xE1E7A702);
    const double f0 = 1244.5; // D#6
    struct Partial {
        double ratio, amp, decay;
    };
    const std::array<Partial, 10> partials = {{
        {0.50, 0.22, 2.4},
        {1.00, 1.00, 1.9},
        {1.19, 0.30, 1.5},
        {1.51, 0.34, 1.3},
        {2.00, 0.42, 1.1},
        {2.51, 0.18, 0.8},
        {2.76, 0.26, 0.7},
        {3.42, 0.12, 0.5},
        {4.07, 0.10, 0.4},
        {5.40, 0.06, 0.3},
    }};
    const double strike = 0.003;
    for (const Partial& p : partials) {
        const double f = f0 * p.ratio;
        addMode(s, rate, strike, f, p.amp * 0.6, p.decay, 0.0);
        addMode(s, rate, strike, f * 1.0023, p.amp * 0.4, p.decay * 0.9, 1.3);
    }
    // The clapper's tick.
    addNoiseBurst(s, rate, strike, rng, 6000, 1.2, 0.15, 0.0002, 0.004);
    // A soft attack so the strike does not click.
    const std::size_t ramp = std::size_t((strike + 0.0015) * rate);
    for (std::size_t i = 0; i < std::min(ramp, frames); ++i)
        s[i] *= float(double(i) / double(ramp));
    master(s, rate, 0.0, 0.18, EffectLoudness, 0.02);
    return s;
}

// A few people laughing together: one starts, the others catch it, the
// laugh peaks, and it runs down in shorter, softer bouts, one voice after
// another falling silent before the recording ends.
Signal makePeopleLaugh(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Rng rng(0x1A06B7E5);
    const double total = double(frames) / rate;
    const std::array<Laugher, 5> voices = {{
        {128, 1.0, 0, 1, 0.2, 0.9, 0.1},   // a man, "ha-ha"
        {245, 1.17, 2, 0, 0.165, 0.7, 0.2}, // a woman, "heh-heh"
        {104, 0.95, 3, 1, 0.235, 0.75, 0.15}, // a deep "ho-ho"
        {300, 1.2, 4, 2, 0.15, 0.5, 0.3},    // a giggle
        {160, 1.05, 1, 3, 0.19, 0.55, 0.25}, // a chuckle
    }};
    // Who laughs when: the first laugh sets the others off; the later bouts
    // are fewer, shorter and softer.
    const std::array<std::vector<Bout>, 5> bouts = {{
        {{0.05, 7, 1.0}, {2.05, 6, 0.85}, {4.1, 4, 0.55}, {5.55, 3, 0.3}},
        {{0.42, 8, 0.9}, {2.45, 5, 0.8}, {4.45, 3, 0.45}},
        {{0.95, 6, 0.95}, {3.0, 5, 0.7}, {4.95, 3, 0.35}},
        {{1.3, 9, 0.8}, {3.4, 6, 0.6}},
        {{1.75, 4, 0.7}, {3.75, 4, 0.5}, {5.3, 2, 0.25}},
    }};
    const double end = total - 0.12;
    for (std::size_t v = 0; v < voices.size(); ++v)
        for (const Bout& b : bouts[v])
            addLaughBout(s, rate, voices[v],
                         {b.start + rng.range(-0.05, 0.05), b.syllables, b.strength}, end, rng);
    addRoom(s, rate, 0.8, 0.45, 0.25, rng);
    master(s, rate, 0.01, 0.1, EffectLoudness);
    return s;
}

// Three dice thrown onto a wooden table: each bounces with shrinking hops,
// then tumbles over its edges to rest; now and then two of them knock.
Signal makeRollDice(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Rng rng(0x2011D1CE);
    const double total = double(frames) / rate;
    const double rest = total - 0.09;
    for (int die = 0; die < 3; ++die) {
        double t = rng.range(0.003, 0.03);
        double hop = rng.range(0.07, 0.1);
        double strength = rng.range(0.8, 1.0);
        // Bounces: each hop shorter and softer than the last.
        while (strength > 0.25 && t < rest) {
            addDieHit(s, rate, t, strength, rng, true);
            t += hop * rng.range(0.85, 1.15);
            hop = std::max(hop * rng.range(0.7, 0.82), 0.03);
            strength *= rng.range(0.65, 0.8);
        }
        // Tumbling: quick knocks as it rolls over edge after edge.
        while (t < rest - rng.range(0.0, 0.08)) {
            addDieHit(s, rate, t, strength * rng.range(0.6, 1.1), rng, true);
            t += rng.range(0.028, 0.06);
            strength *= rng.range(0.88, 0.96);
        }
    }
    for (int k = 0; k < 5; ++k)
        addDieHit(s, rate, rng.range(0.05, 0.4), rng.range(0.2, 0.4), rng, false);
    addRoom(s, rate, 0.6, 0.25, 0.2, rng);
    master(s, rate, 0.002, 0.07, EffectLoudness);
    return s;
}

// The last die coming to rest: a single short knock on the table.
Signal makeRollDiceEnd(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Rng rng(0x2011E4D0);
    addDieHit(s, rate, 0.004, 1.0, rng, true);
    addDieHit(s, rate, 0.017, 0.3, rng, true);
    // It rocks on an edge and settles: quick soft taps, closer and closer.
    double t = 0.034, gap = 0.014, strength = 0.32;
    for (int k = 0; k < 4; ++k) {
        addDieHit(s, rate, t, strength, rng, true);
        t += gap;
        gap *= 0.7;
        strength *= 0.6;
    }
    addRoom(s, rate, 0.5, 0.2, 0.25, rng);
    master(s, rate, 0.0015, 0.04, EffectLoudness, 0.008);
    return s;
}

// The opening phrase of "Rule, Britannia!" (Arne, 1740) in D major, played:
// a brass-like voice that rises in one breath to "Heav'n's" and settles on
// "com-mand", tongued on the beats and slurred through the quick notes, over
// a soft organ chord and a bass that walks under it.
Signal makeRuleBritannia(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    const double e = 0.19; // one eighth
    struct Note {
        int pitch;
        double eighths;
        double level;  // the phrase's shape: up to the top note, then home
        bool slurred;  // grows out of the note before
    };
    // "When Bri-tain first, at Heav'n's com-mand"
    const std::array<Note, 13> melody = {{
        {57, 2, 0.22, false}, {62, 2, 0.29, false}, {62, 2, 0.26, false},   // When Bri-tain
        {62, 1, 0.27, false}, {64, 1, 0.27, true},                          // first, at
        {66, 1, 0.30, false}, {67, 1, 0.31, true}, {69, 2, 0.36, true},     // Heav'n's
        {62, 2, 0.27, false}, {64, 3, 0.31, false},                         // com-
        {66, 1.1, 0.28, true}, {67, 1.2, 0.26, true}, {66, 3.9, 0.30, false}, // -mand
    }};
    double t = 0.03;
    for (std::size_t i = 0; i < melody.size(); ++i) {
        const Note& n = melody[i];
        const double len = n.eighths * e;
        const bool last = i + 1 == melody.size();
        // A tongued note leaves a breath before the next; a slurred pair
        // runs together.
        const bool nextSlurred = !last && melody[i + 1].slurred;
        const double sounding = last ? len - 0.3 : nextSlurred ? len + 0.01 : len - 0.06;
        addBrassNote(s, rate, t, sounding, n.pitch, n.level, n.slurred);
        t += len;
    }
    // Harmony: D, then A7 under "com-mand", home to D on the last note.
    struct Chord {
        double from, to;
        std::array<int, 3> notes;
    };
    const double home = 0.03 + 19.3 * e;
    const double end = double(frames) / rate - 0.25;
    const std::array<Chord, 3> chords = {{
        {0.03, 0.03 + 14 * e, {50, 54, 57}},
        {0.03 + 14 * e, home, {49, 52, 55}},
        {home, end, {50, 54, 57}},
    }};
    for (const Chord& c : chords)
        for (int note : c.notes)
            addOrganNote(s, rate, c.from, c.to - c.from, note, 0.05);
    // The bass walks from the root through the chord on the beats, under the
    // melody rather than level with it: as loud as the melody it only booms.
    struct Bass {
        int pitch;
        double eighths;
    };
    const std::array<Bass, 9> bass = {{
        {38, 2}, {42, 2}, {45, 2}, {42, 2}, {43, 2}, {45, 2}, {47, 2}, {45, 5.3}, {38, 6},
    }};
    double b = 0.03;
    for (const Bass& n : bass) {
        const double len = std::min(n.eighths * e, end - b);
        addBassNote(s, rate, b, len - 0.03, n.pitch, 0.09);
        b += n.eighths * e;
    }
    // Take the edge off the top harmonics: a mellow horn, not a buzzer.
    Biquad mellow = Biquad::lowPass(rate, 4200, 0.6);
    mellow.run(s);
    Rng rng(0xB217A771);
    addRoom(s, rate, 1.0, 0.7, 0.2, rng);
    master(s, rate, 0.005, 0.35, TuneLoudness);
    return s;
}

// Dice rattling in a leather cup: a gentle stir while the cup is lifted,
// then a hard shake whose reversals throw the dice against the wall, then
// the rattle thinning out. Leather swallows the dice's ring: what is heard
// are dull knocks, each die and each blow a little different in pitch.
Signal makeShakeDice(double rate, std::size_t frames)
{
    Signal s(frames, 0.0f);
    Rng rng(0x5A4ED1CE);
    const double total = double(frames) / rate;
    auto hit = [&](double t, double strength) { addCupKnock(s, rate, t, strength, rng); };
    // Dice meeting each other inside: a short tick, higher than a knock but
    // damped by the leather round them.
    auto tick = [&](double t, double strength) {
        addNoiseBurst(s, rate, t, rng, rng.range(1300, 3600), rng.range(0.9, 1.6), strength,
                      0.0003, rng.range(0.002, 0.005));
        addMode(s, rate, t, rng.range(900, 2600), strength * 0.25, rng.range(0.004, 0.009),
                rng.range(0, 2 * Pi));
    };
    // Timed to the cup on the table: held still for 0.7 s, rocked right and
    // left six times with a reversal every 0.16 s, thrown over 0.3 s.
    const double rockStart = 0.7, throwStart = 0.7 + 12 * 0.16, throwEnd = throwStart + 0.3;
    // Held still: the dice settle with a few soft knocks.
    for (double t = 0.02; t < rockStart - 0.05; t += rng.range(0.06, 0.16))
        hit(t, rng.range(0.15, 0.35));
    // Rocking: every reversal throws the dice at the wall.
    for (int r = 0; r < 12; ++r) {
        const double rev = rockStart + r * 0.16 + rng.range(0.0, 0.012);
        const int dice = 3 + int(rng.range(0, 3.99));
        for (int d = 0; d < dice; ++d)
            hit(rev + rng.range(0.0, 0.045), rng.range(0.5, 1.0));
        // Dice knocking each other and sliding on the way across.
        const int knocks = int(rng.range(3, 7.99));
        for (int k = 0; k < knocks; ++k) {
            const double when = rev + rng.range(0.04, 0.15);
            if (rng.uniform() < 0.5)
                tick(when, rng.range(0.08, 0.22));
            else
                hit(when, rng.range(0.08, 0.22));
        }
    }
    // The throw: the dice tumble over the rim in a rising rush.
    for (double t = throwStart; t < throwEnd - 0.05; t += rng.range(0.012, 0.03)) {
        const double rise = (t - throwStart) / (throwEnd - throwStart);
        hit(t, rng.range(0.4, 0.8) * (0.6 + 0.5 * rise));
    }
    // Should nothing cut it off, the rattle dies away in the cup.
    for (double t = throwEnd; t < total - 0.15; t += rng.range(0.03, 0.12)) {
        const double fade = std::max(0.0, 1.0 - (t - throwEnd) / (total - throwEnd - 0.1));
        hit(t, rng.range(0.3, 0.7) * fade * fade);
    }
    // Between the knocks the dice never stop: they slide and tick against
    // each other and the wall, a fine rattle that swells with the shaking.
    for (double t = 0.03; t < total - 0.2; t += rng.range(0.006, 0.016)) {
        const double shaking = t < rockStart ? 0.35 : t < throwEnd ? 1.0
                               : std::max(0.0, 1.0 - (t - throwEnd) / (total - throwEnd - 0.2));
        if (shaking > 0)
            tick(t, rng.range(0.03, 0.09) * shaking);
    }
    // The cup is a small hollow room of its own.
    addRoom(s, rate, 0.35, 0.1, 0.22, rng);
    master(s, rate, 0.004, 0.15, EffectLoudness);
    return s;
}

} // namespace soundgen
