#pragma once
// Records what the private null sink plays (its monitor) and finds where a
// recording is loud. Timing comes from sample positions, not from the
// clock, so a loaded machine does not change what is measured.

#include "PcmConvert.h"
#include "WaveReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <cmath>
#include <vector>

namespace soundtest {

constexpr int Rate = 44100;
constexpr int WindowSamples = Rate / 100; // 10 ms
// A window counts as sound above -40 dBFS RMS: well above the silence of
// the null sink, well below any of the sounds while they are heard.
constexpr double Threshold = 0.01;
// Down to the last steps of an 8-bit image's fading tail (an 8-bit step is
// -42 dBFS), for telling a tail heard out from one cut off.
constexpr double TailThreshold = 0.001;

struct Activity {
    bool heard = false;
    double first = 0; // seconds from the start of the samples
    double last = 0;  // end of the last loud window
    std::vector<double> rms;
    double span() const { return last - first; }
};

inline Activity activityOf(const std::vector<float>& s, double threshold = Threshold)
{
    Activity a;
    for (std::size_t w = 0; w + WindowSamples <= s.size(); w += WindowSamples) {
        double e = 0;
        for (std::size_t i = w; i < w + WindowSamples; ++i)
            e += double(s[i]) * double(s[i]);
        a.rms.push_back(std::sqrt(e / WindowSamples));
    }
    for (std::size_t i = 0; i < a.rms.size(); ++i)
        if (a.rms[i] > threshold) {
            if (!a.heard)
                a.first = double(i) / 100.0;
            a.heard = true;
            a.last = double(i + 1) / 100.0;
        }
    return a;
}

// A stored image decoded to what the monitor would record of it.
inline std::vector<float> decodedAtMonitorRate(const QByteArray& image)
{
    const WaveReadResult r = readWaveImage(image);
    if (!r.ok())
        return {};
    const QByteArray pcm = convertPcm(r.image, {PcmSample::Float, Rate, 1});
    const auto* f = reinterpret_cast<const float*>(pcm.constData());
    return std::vector<float>(f, f + pcm.size() / 4);
}

// How closely two loudness envelopes follow each other from their onsets
// on, over `seconds`: the Pearson correlation of their 50 ms levels, at the
// best of the alignments within 50 ms (onsets are only known to a window).
inline double envelopeMatch(const Activity& a, const Activity& b, double seconds)
{
    const auto smooth = [](const std::vector<double>& r) {
        std::vector<double> out(r.size(), 0.0);
        for (std::size_t i = 0; i < r.size(); ++i) {
            double sum = 0;
            for (std::size_t k = i; k < std::min(r.size(), i + 5); ++k)
                sum += r[k];
            out[i] = sum / 5;
        }
        return out;
    };
    const std::vector<double> sa = smooth(a.rms), sb = smooth(b.rms);
    double best = -1;
    for (int lag = -5; lag <= 5; ++lag) {
        const long fa = long(a.first * 100) + lag, fb = long(b.first * 100);
        if (fa < 0)
            continue;
        const long n = std::min({long(seconds * 100), long(sa.size()) - fa, long(sb.size()) - fb});
        if (n < 3)
            continue;
        double ma = 0, mb = 0;
        for (long i = 0; i < n; ++i) {
            ma += sa[std::size_t(fa + i)];
            mb += sb[std::size_t(fb + i)];
        }
        ma /= double(n);
        mb /= double(n);
        double sab = 0, saa = 0, sbb = 0;
        for (long i = 0; i < n; ++i) {
            const double x = sa[std::size_t(fa + i)] - ma, y = sb[std::size_t(fb + i)] - mb;
            sab += x * y;
            saa += x * x;
            sbb += y * y;
        }
        if (saa > 0 && sbb > 0)
            best = std::max(best, sab / std::sqrt(saa * sbb));
    }
    return best;
}

// parec on the null sink's monitor, raw 16-bit mono into a file: the file
// grows whether or not the test's event loop runs (finishPlaying blocks it).
class MonitorRecorder {
public:
    ~MonitorRecorder()
    {
        if (m_parec.state() != QProcess::NotRunning) {
            m_parec.kill();
            m_parec.waitForFinished(2000);
        }
    }

    // Returns once samples are flowing, so nothing played after it is lost.
    bool start()
    {
        m_path = m_dir.filePath(QStringLiteral("monitor.raw"));
        m_parec.setStandardOutputFile(m_path);
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                       QStringLiteral("nullsink.monitor"), QStringLiteral("--channels=1"),
                       QStringLiteral("--rate=44100"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--raw")});
        if (!m_parec.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (QFileInfo(m_path).size() < Rate / 10 * 2 && t.elapsed() < 10000)
            QTest::qWait(20);
        // Skip the start-up; from here on, position is time.
        m_skip = QFileInfo(m_path).size() & ~qint64(1);
        return t.elapsed() < 10000;
    }

    std::vector<float> stop()
    {
        // Give the last samples their 20 ms to arrive, then stop politely.
        QTest::qWait(100);
        ::kill(pid_t(m_parec.processId()), SIGINT);
        m_parec.waitForFinished(5000);
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        f.seek(m_skip);
        const QByteArray raw = f.readAll();
        std::vector<float> out(std::size_t(raw.size() / 2));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto lo = std::uint8_t(raw[qsizetype(2 * i)]);
            const auto hi = std::uint8_t(raw[qsizetype(2 * i + 1)]);
            out[i] = float(std::int16_t(std::uint16_t(lo | hi << 8))) / 32768.0f;
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    qint64 m_skip = 0;
    QProcess m_parec;
};

} // namespace soundtest
