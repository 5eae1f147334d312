// How the eight stored sounds are balanced, measured on the images the
// program plays: their loudness against each other, peaks held by a limiter
// rather than clipped and true peaks under -1 dBTP, dithered 8-bit tails
// whose hiss keeps out of the ear's keenest band, endings on digital
// silence, a door that still carries on small speakers, a shake of dull
// knocks, applause from a hall, a tune played with a moving bass under its
// melody and a laugh that swells and dies away. The meters are this test's
// own, not the synthesiser's.

#include "WaveReader.h"
#include "SoundResources.h"

#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace {

struct Sound {
    int rate = 0;
    int bits = 0;
    std::vector<double> x;   // in [-1, 1)
    std::vector<int> steps;  // 8-bit images: the stored bytes
};

Sound load(const QString& name)
{
    Sound s;
    const QByteArray image = fetchSoundEffect(name);
    const WaveReadResult r = readWaveImage(image);
    if (!r.ok())
        return s;
    s.rate = r.image.format.sampleRate;
    s.bits = r.image.format.bitsPerSample;
    const auto* p = reinterpret_cast<const uchar*>(r.image.samples.data());
    if (s.bits == 8) {
        for (qsizetype i = 0; i < r.image.samples.size(); ++i) {
            s.steps.push_back(p[i]);
            s.x.push_back((p[i] - 128) / 128.0);
        }
    } else {
        for (qsizetype i = 0; i + 1 < r.image.samples.size(); i += 2)
            s.x.push_back(qFromLittleEndian<qint16>(p + i) / 32768.0);
    }
    return s;
}

// RBJ biquads, enough for the K-weighting and the band filters.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    static Biquad pass(double rate, double freq, double q, bool high)
    {
        const double w = 2 * M_PI * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
        const double a0 = 1 + al;
        Biquad f;
        f.b0 = (high ? (1 + c) : (1 - c)) / 2 / a0;
        f.b1 = (high ? -(1 + c) : (1 - c)) / a0;
        f.b2 = f.b0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - al) / a0;
        return f;
    }
    static Biquad shelf(double rate, double freq, double q, double db)
    {
        const double A = std::pow(10, db / 40), w = 2 * M_PI * freq / rate, c = std::cos(w);
        const double sa = 2 * std::sqrt(A) * std::sin(w) / (2 * q);
        const double a0 = (A + 1) - (A - 1) * c + sa;
        Biquad f;
        f.b0 = A * ((A + 1) + (A - 1) * c + sa) / a0;
        f.b1 = -2 * A * ((A - 1) + (A + 1) * c) / a0;
        f.b2 = A * ((A + 1) + (A - 1) * c - sa) / a0;
        f.a1 = 2 * ((A - 1) - (A + 1) * c) / a0;
        f.a2 = ((A + 1) - (A - 1) * c - sa) / a0;
        return f;
    }
};

// Fourth-order Butterworth, as two biquads.
std::vector<double> filtered(std::vector<double> x, double rate, double freq, bool high)
{
    Biquad a = Biquad::pass(rate, freq, 0.5412, high), b = Biquad::pass(rate, freq, 1.3066, high);
    for (double& v : x)
        v = b(a(v));
    return x;
}

double lufs(double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); }

// Mean squares of the K-weighted signal over 400 ms blocks every 100 ms; a
// sound shorter than a block is one block of its own length.
std::vector<double> kBlocks(const std::vector<double>& x, double rate)
{
    Biquad shelf = Biquad::shelf(rate, 1681.974450955533, 0.7071752369554193, 3.99984385397);
    Biquad rumble = Biquad::pass(rate, 38.13547087613982, 0.5003270373253953, true);
    std::vector<double> k(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        k[i] = rumble(shelf(x[i]));
    const std::size_t block = std::min(x.size(), std::size_t(std::lround(0.4 * rate)));
    const std::size_t step = std::min(block, std::size_t(std::lround(0.1 * rate)));
    std::vector<double> out;
    for (std::size_t start = 0; block && start + block <= k.size(); start += step) {
        double e = 0;
        for (std::size_t i = start; i < start + block; ++i)
            e += k[i] * k[i];
        out.push_back(e / double(block));
    }
    return out;
}

// BS.1770 integrated loudness: absolute gate at -70, relative at -10 LU.
double integratedLoudness(const std::vector<double>& x, double rate)
{
    const std::vector<double> blocks = kBlocks(x, rate);
    const auto mean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double e : blocks)
            if (e > 0 && lufs(e) > gate) {
                sum += e;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double first = mean(-70);
    return first > 0 ? lufs(mean(lufs(first) - 10)) : -INFINITY;
}

const char* const Effects[] = {"APPLAUSE", "DOORSHUT", "ELEVATOR", "PEOPLELAUGH",
                               "ROLLDICE", "ROLLDICEEND", "SHAKEDICE"};

std::map<QString, double> loudnessOfAll()
{
    std::map<QString, double> out;
    for (const char* n : Effects) {
        const Sound s = load(QString::fromLatin1(n));
        out[QString::fromLatin1(n)] = integratedLoudness(s.x, s.rate);
    }
    const Sound tune = load(QStringLiteral("RULEBRITANNIA"));
    out[QStringLiteral("RULEBRITANNIA")] = integratedLoudness(tune.x, tune.rate);
    return out;
}

// Band-limited interpolation at `factor` times the rate (a Hann-windowed
// sinc, 24 taps either side): the waveform a resampling sound server
// rebuilds, overshoots between the samples included.
double truePeak(const std::vector<double>& x, int factor)
{
    constexpr int Half = 24;
    double peak = 0;
    for (double v : x)
        peak = std::max(peak, std::fabs(v));
    for (int k = 1; k < factor; ++k) {
        const double f = double(k) / factor;
        std::vector<double> taps;
        for (int j = -Half + 1; j <= Half; ++j) {
            const double t = f - j;
            taps.push_back(std::sin(M_PI * t) / (M_PI * t) * (0.5 + 0.5 * std::cos(M_PI * t / Half)));
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            double v = 0;
            for (int j = -Half + 1; j <= Half; ++j) {
                const long at = long(i) + j;
                if (at >= 0 && at < long(x.size()))
                    v += x[std::size_t(at)] * taps[std::size_t(j + Half - 1)];
            }
            peak = std::max(peak, std::fabs(v));
        }
    }
    return peak;
}

// Power spectrum of `n` samples from `start` (a power of two), Hann
// windowed; bin k is k * rate / n Hz.
std::vector<double> powerSpectrum(const std::vector<double>& x, std::size_t start, std::size_t n)
{
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i)
        a[i] = (start + i < x.size() ? x[start + i] : 0.0) * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n)));
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> p(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        p[k] = std::norm(a[k]);
    return p;
}

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

double energy(const std::vector<double>& x)
{
    double e = 0;
    for (double v : x)
        e += v * v;
    return e;
}

} // namespace

class TestSoundLoudness : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loudnessInBand_data();
    void loudnessInBand();
    void limitedNotClipped_data();
    void limitedNotClipped();
    void quietTailsAreDithered_data();
    void quietTailsAreDithered();
    void truePeakUnderCeiling_data();
    void truePeakUnderCeiling();
    void tuneHissKeepsOutOfTheKeenBand();
    void endsOnDigitalSilence_data();
    void endsOnDigitalSilence();
    void doorCarriesOnSmallSpeakers();
    void shakeKnocksWithoutRinging();
    void applauseFillsAHall();
    void tuneBassUnderMelody();
    void tuneBassMoves();
    void laughSwellsAndDiesAway();

private:
    std::map<QString, double> m_loudness;
    double m_effectsMean = 0;
};

void TestSoundLoudness::initTestCase()
{
    m_loudness = loudnessOfAll();
    double sum = 0;
    for (const char* n : Effects)
        sum += m_loudness[QString::fromLatin1(n)];
    m_effectsMean = sum / double(std::size(Effects));
    QString line;
    for (const auto& [name, l] : m_loudness)
        line += QStringLiteral("%1 %2  ").arg(name).arg(l, 0, 'f', 1);
    qInfo("loudness (LUFS): %s; effects' mean %.1f", qPrintable(line), m_effectsMean);
}

void TestSoundLoudness::loudnessInBand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("under"); // dB under the effects' mean
    QTest::addColumn<double>("tolerance");
    for (const char* n : Effects)
        QTest::newRow(n) << QString::fromLatin1(n) << 0.0 << 2.0;
    // Where the player sets the volume, so it must not drown the dice.
    QTest::newRow("RULEBRITANNIA") << "RULEBRITANNIA" << 3.0 << 1.5;
}

void TestSoundLoudness::loudnessInBand()
{
    QFETCH(QString, name);
    QFETCH(double, under);
    QFETCH(double, tolerance);
    const double l = m_loudness[name];
    QVERIFY2(std::isfinite(l), "silent");
    const double off = (m_effectsMean - l) - under;
    QVERIFY2(std::fabs(off) <= tolerance,
             qPrintable(QStringLiteral("%1 LUFS, %2 dB under the effects' mean %3")
                            .arg(l).arg(m_effectsMean - l).arg(m_effectsMean)));
}

void TestSoundLoudness::limitedNotClipped_data()
{
    QTest::addColumn<QString>("name");
    for (const char* n : Effects)
        QTest::newRow(n) << QString::fromLatin1(n);
    QTest::newRow("RULEBRITANNIA") << "RULEBRITANNIA";
}

// Gaining a sound up to its loudness and cutting what passes full scale
// leaves flat tops; a limiter leaves none.
void TestSoundLoudness::limitedNotClipped()
{
    QFETCH(QString, name);
    const Sound s = load(name);
    QVERIFY(!s.x.empty());
    const double full = s.bits == 8 ? 126.5 / 128.0 : 32766.5 / 32768.0;
    std::size_t run = 0, longest = 0;
    for (double v : s.x) {
        run = std::fabs(v) >= full ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    QVERIFY2(longest <= 2, qPrintable(QStringLiteral("%1 samples at full scale").arg(longest)));
}

void TestSoundLoudness::quietTailsAreDithered_data()
{
    QTest::addColumn<QString>("name");
    for (const char* n : {"DOORSHUT", "PEOPLELAUGH", "ROLLDICE", "ROLLDICEEND", "RULEBRITANNIA",
                          "SHAKEDICE"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

// Plain rounding turns a quiet decay into a square buzz: long stretches at
// one step beside the middle, then a drop to silence. With dither the
// quiet bytes wander at random: even a level resting on a step keeps it only
// three times in four, so twenty in a row is all but never seen.
void TestSoundLoudness::quietTailsAreDithered()
{
    QFETCH(QString, name);
    const Sound s = load(name);
    QCOMPARE(s.bits, 8);
    std::size_t run = 0, longest = 0, at = 0;
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const int v = s.steps[i];
        const bool quiet = v != 128 && std::abs(v - 128) <= 2;
        run = quiet && i > 0 && v == s.steps[i - 1] ? run + 1 : quiet ? 1 : 0;
        if (run > longest) {
            longest = run;
            at = i;
        }
    }
    QVERIFY2(longest <= 20, qPrintable(QStringLiteral("a quiet step held for %1 samples at %2 s")
                                           .arg(longest)
                                           .arg(double(at) / s.rate, 0, 'f', 3)));
}

void TestSoundLoudness::truePeakUnderCeiling_data()
{
    limitedNotClipped_data();
}

// Sample peaks under -1 dBFS are not enough: the waveform between the
// samples overshoots, and a sound server resampling to 48 kHz clips it.
// Measured at 8 to 16 times the rate, every sound stays under -1 dBTP.
void TestSoundLoudness::truePeakUnderCeiling()
{
    QFETCH(QString, name);
    const Sound s = load(name);
    QVERIFY(!s.x.empty());
    const int factor = std::max(8, 176400 / s.rate);
    const double dbtp = 20 * std::log10(truePeak(s.x, factor));
    qInfo("%s: %.2f dBTP", qPrintable(name), dbtp);
    QVERIFY2(dbtp <= -1.0, qPrintable(QStringLiteral("%1 dBTP").arg(dbtp, 0, 'f', 2)));
}

// The tune is 8 bits at 16 kHz: its rounding hiss lies under every note.
// Between the harmonics the spectrum falls to that floor; in the band where
// the ear hears a hiss first (2 to 5 kHz) it must lie far under the music.
// Against the frame's mean power per bin, flat dither leaves the floor about
// 31 dB under; shaped, pushed up towards 8 kHz and out of that band, 39.
void TestSoundLoudness::tuneHissKeepsOutOfTheKeenBand()
{
    const Sound s = load(QStringLiteral("RULEBRITANNIA"));
    const std::size_t n = 1024;
    std::vector<double> under;
    for (std::size_t start = std::size_t(0.2 * s.rate); start + n < std::size_t(3.8 * s.rate); start += n / 2) {
        const std::vector<double> p = powerSpectrum(s.x, start, n);
        const double total = std::accumulate(p.begin(), p.end(), 0.0);
        const double hz = double(s.rate) / double(n);
        std::vector<double> band(p.begin() + long(2000 / hz), p.begin() + long(5000 / hz));
        // The floor: the quietest fifth of the band's bins, per bin against
        // the whole frame's power.
        const double floor = percentile(band, 0.2);
        under.push_back(10 * std::log10(total / floor / double(p.size())));
    }
    const double median = percentile(under, 0.5);
    qInfo("tune: hiss floor at 2-5 kHz %.1f dB under the music (per bin, median frame)", median);
    QVERIFY2(median >= 37.0, qPrintable(QStringLiteral("%1 dB").arg(median, 0, 'f', 1)));
}

void TestSoundLoudness::endsOnDigitalSilence_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("milliseconds");
    for (const char* n : {"APPLAUSE", "DOORSHUT", "ELEVATOR", "PEOPLELAUGH", "ROLLDICE", "RULEBRITANNIA",
                          "SHAKEDICE"})
        QTest::newRow(n) << QString::fromLatin1(n) << 15.0;
    // A tenth of a second long, and cut by nothing but its own end.
    QTest::newRow("ROLLDICEEND") << "ROLLDICEEND" << 5.0;
}

// Every sound fades out to true silence, so that the last thing heard is not
// a step of noise left humming: the door above all, the very last sound.
void TestSoundLoudness::endsOnDigitalSilence()
{
    QFETCH(QString, name);
    QFETCH(double, milliseconds);
    const Sound s = load(name);
    QVERIFY(!s.x.empty());
    std::size_t quiet = 0;
    for (auto it = s.x.rbegin(); it != s.x.rend() && *it == 0.0; ++it)
        ++quiet;
    const double ms = 1000.0 * double(quiet) / s.rate;
    QVERIFY2(ms >= milliseconds, qPrintable(QStringLiteral("%1 ms of digital silence at the end").arg(ms, 0, 'f', 1)));
}

// Laptop speakers give nothing under about 200 Hz: the door must still be
// heard there, by its latch and its knock.
void TestSoundLoudness::doorCarriesOnSmallSpeakers()
{
    const Sound s = load(QStringLiteral("DOORSHUT"));
    const double whole = integratedLoudness(s.x, s.rate);
    const double small = integratedLoudness(filtered(s.x, s.rate, 200, true), s.rate);
    QVERIFY2(whole - small <= 3.0,
             qPrintable(QStringLiteral("%1 LUFS, %2 through a 200 Hz high-pass").arg(whole).arg(small)));
}

// Dice in a leather cup knock dully, each knock at its own pitch. A ringing
// die shows as one narrow band holding a large share of every moment: no
// 300 Hz band from 1 to 6 kHz may hold more than 12 % of a typical frame.
void TestSoundLoudness::shakeKnocksWithoutRinging()
{
    const Sound s = load(QStringLiteral("SHAKEDICE"));
    const std::size_t n = 4096;
    const double hz = double(s.rate) / double(n);
    std::vector<double> shares;
    double worstAt = 0;
    for (std::size_t start = 0; start + n < std::size_t(3.0 * s.rate); start += n / 2) {
        const std::vector<double> p = powerSpectrum(s.x, start, n);
        const double total = std::accumulate(p.begin(), p.end(), 0.0);
        double most = 0;
        for (double lo = 1000; lo + 300 <= 6000; lo += 50) {
            const double band = std::accumulate(p.begin() + long(lo / hz), p.begin() + long((lo + 300) / hz), 0.0);
            if (band / total > most) {
                most = band / total;
                worstAt = lo;
            }
        }
        shares.push_back(most);
    }
    const double typical = percentile(shares, 0.5);
    qInfo("shake: the fullest 300 Hz band holds %.1f %% of the median frame (last at %.0f Hz)", 100 * typical, worstAt);
    QVERIFY2(typical <= 0.12, qPrintable(QStringLiteral("%1 %").arg(100 * typical, 0, 'f', 1)));
}

// A handful of people clapping is heard clap by clap: the level in 10 ms
// steps leaps up and down. A hall's applause is a roar with claps in it: at
// its height the level moves within 10 dB (a small group: 16).
void TestSoundLoudness::applauseFillsAHall()
{
    const Sound s = load(QStringLiteral("APPLAUSE"));
    const std::size_t step = std::size_t(0.01 * s.rate);
    std::vector<double> db;
    for (std::size_t i = std::size_t(0.9 * s.rate); i + step < std::size_t(2.4 * s.rate); i += step) {
        double e = 0;
        for (std::size_t j = i; j < i + step; ++j)
            e += s.x[j] * s.x[j];
        db.push_back(10 * std::log10(e / double(step) + 1e-12));
    }
    const double spread = percentile(db, 0.9) - percentile(db, 0.1);
    qInfo("applause: 10 ms levels spread over %.1f dB at its height", spread);
    QVERIFY2(spread <= 10.0, qPrintable(QStringLiteral("%1 dB").arg(spread, 0, 'f', 1)));
}

// The bass (the band under 140 Hz) sits well under the melody's band.
void TestSoundLoudness::tuneBassUnderMelody()
{
    const Sound s = load(QStringLiteral("RULEBRITANNIA"));
    const double bass = energy(filtered(s.x, s.rate, 140, false));
    const double melody = energy(filtered(filtered(s.x, s.rate, 200, true), s.rate, 3000, false));
    const double db = 10 * std::log10(bass / melody);
    QVERIFY2(db <= -6.0, qPrintable(QStringLiteral("bass %1 dB against the melody").arg(db)));
}

// A played tune has a bass that moves with the melody, not a chord held
// under it: the strongest pitch under 130 Hz, frame by frame, goes through
// at least four notes.
void TestSoundLoudness::tuneBassMoves()
{
    const Sound s = load(QStringLiteral("RULEBRITANNIA"));
    const std::size_t n = 4096;
    const double hz = double(s.rate) / double(n);
    std::set<int> notes;
    for (std::size_t start = 0; start + n < s.x.size(); start += n / 4) {
        const std::vector<double> p = powerSpectrum(s.x, start, n);
        std::size_t best = std::size_t(40 / hz);
        for (std::size_t k = best; k < std::size_t(130 / hz); ++k)
            if (p[k] > p[best])
                best = k;
        notes.insert(int(std::lround(69 + 12 * std::log2(double(best) * hz / 440.0))));
    }
    QString all;
    for (int note : notes)
        all += QString::number(note) + ' ';
    qInfo("tune: bass notes %s", qPrintable(all));
    QVERIFY2(notes.size() >= 4, qPrintable(all));
}

// A crowd's laugh catches, peaks and runs down bout by bout: its level
// moves, and its last second is far under its loudest, without a level held
// flat and then faded by hand.
void TestSoundLoudness::laughSwellsAndDiesAway()
{
    const Sound s = load(QStringLiteral("PEOPLELAUGH"));
    const std::vector<double> blocks = kBlocks(s.x, s.rate);
    QVERIFY(blocks.size() > 40);
    // Short-term levels over everything but the last second and a half.
    std::vector<double> body(blocks.begin(), blocks.end() - 15);
    std::vector<double> db;
    for (double e : body)
        db.push_back(lufs(e));
    std::sort(db.begin(), db.end());
    const double spread = db[db.size() * 9 / 10] - db[db.size() / 10];
    const double loudest = db.back();
    const double last = lufs(blocks[blocks.size() - 7]); // the block ending 0.6 s before the end
    qInfo("laugh: short-term spread %.1f dB, loudest %.1f, near the end %.1f", spread, loudest, last);
    QVERIFY2(spread >= 4.0, qPrintable(QStringLiteral("level spread %1 dB").arg(spread)));
    QVERIFY2(loudest - last >= 10.0, qPrintable(QStringLiteral("%1 dB").arg(loudest - last)));
}

QTEST_GUILESS_MAIN(TestSoundLoudness)
#include "test_sound_loudness.moc"
