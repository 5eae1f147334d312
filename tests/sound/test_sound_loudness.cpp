// How the eight stored sounds are balanced, measured on the images the
// program plays: their loudness against each other, peaks held by a limiter
// rather than clipped, dithered 8-bit tails, a door that still carries on
// small speakers, a tune whose bass sits under its melody and a laugh that
// swells and dies away. The meter is this test's own, not the synthesiser's.

#include "WaveReader.h"
#include "SoundResources.h"

#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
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
    void doorCarriesOnSmallSpeakers();
    void tuneBassUnderMelody();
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
    QTest::newRow("RULEBRITANNIA") << "RULEBRITANNIA" << 5.0 << 2.0;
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

// The bass (the band under 140 Hz) sits well under the melody's band.
void TestSoundLoudness::tuneBassUnderMelody()
{
    const Sound s = load(QStringLiteral("RULEBRITANNIA"));
    const double bass = energy(filtered(s.x, s.rate, 140, false));
    const double melody = energy(filtered(filtered(s.x, s.rate, 200, true), s.rate, 3000, false));
    const double db = 10 * std::log10(bass / melody);
    QVERIFY2(db <= -6.0, qPrintable(QStringLiteral("bass %1 dB against the melody").arg(db)));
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
