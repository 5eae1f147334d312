// In-process figures of the game, each in its own process so that one cannot
// warm the caches of another:
//
//   tavelin_bench pictures        build the whole picture store
//   tavelin_bench sound [CALLS]   PlaySoundEffect cost on the UI thread, and the
//                                 sound as heard: call to first sample at the sink
//   tavelin_bench sound-idle [S]  the first sound after S seconds of quiet, for a
//                                 sink that nothing else keeps awake
//   tavelin_bench drag [MOVES]    one MouseMove of a dragged note, repaint included
//   tavelin_bench round [N]       N rounds of bets, a roll of the real random
//                                 source and settlement: CPU, pause lateness
//                                 beside plain clock_nanosleep, round length
//
// Run under a real X server (QT_QPA_PLATFORM=xcb) and, for sound, a real
// sound server. Prints "RESULT <key> <value>" lines for bench/run, "NA <key>
// <why>" for a figure it could not measure, and "NOTE <text>" lines for the
// reader.

#include "Graphics.h"
#include "GameTable.h"
#include "Pacer.h"
#include "Questions.h"
#include "Random.h"
#include "SavedState.h"
#include "ScreenHost.h"
#include "Services.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "PcmConvert.h"
#include "WaveReader.h"
#include "Percentile.h"
#include "SoundResources.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <mutex>
#include <thread>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- reporting ------------------------------------------------------------

// A figure not measured, and why: bench/run prints it as n/a, never as a number.
void unmeasured(const char* key, const QString& why)
{
    std::printf("NA %s %s\n", key, qPrintable(why));
    std::fflush(stdout);
}

void result(const char* key, double value, const QString& whyNot = QStringLiteral("not measured"))
{
    if (!std::isfinite(value))
        return unmeasured(key, whyNot);
    std::printf("RESULT %s %.4f\n", key, value);
    std::fflush(stdout);
}

void note(const QString& text)
{
    std::printf("NOTE %s\n", qPrintable(text));
    std::fflush(stdout);
}


double maxOf(const std::vector<double>& v)
{
    return v.empty() ? std::nan("") : *std::max_element(v.begin(), v.end());
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
         + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of another process (the X server, which draws what we send).
double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return std::nan("");
    const QByteArray line = f.readAll();
    // Fields after the parenthesised name; utime and stime are 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nan("");
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
}

// Lets the event loop run (sleeping, not spinning) for `ms`.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- the world a screen needs -------------------------------------------

// The product's pause, timed: how late each one returned.
class MeasuringPacer final : public Pacer {
public:
    void pause(double seconds) override
    {
        QElapsedTimer t;
        t.start();
        ++depth;
        m_inner.pause(seconds);
        --depth;
        const double took = static_cast<double>(t.nsecsElapsed()) / 1e9;
        lengths.push_back(seconds);
        lateness.push_back(took - seconds);
    }
    void reset()
    {
        lengths.clear();
        lateness.clear();
    }
    double sum() const { return std::accumulate(lengths.begin(), lengths.end(), 0.0); }

    std::vector<double> lengths, lateness;
    int depth = 0;

private:
    EventLoopPacer m_inner;
};


class NoQuestions final : public Questions {
public:
    bool askYesNo(QWidget*, const QString& text) override
    {
        note("question asked: " + text);
        return false;
    }
};

class MemoryStore final : public SettingsStore {
public:
    std::optional<QString> find(const QString& key) override
    {
        const auto it = m_values.constFind(key);
        return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QList<QPair<QString, QString>>& entries) override
    {
        for (const auto& [k, v] : entries)
            m_values.insert(k, v);
        return true;
    }

private:
    QHash<QString, QString> m_values;
};

// The main window reduced to what the table asks of it: one 632 x 406 frame.
class BenchHost final : public ScreenHost {
public:
    explicit BenchHost(Services& s) : m_services(s)
    {
        frame.setObjectName(QStringLiteral("benchFrame"));
        frame.setFixedSize(632, 406);
    }
    Services& services() override { return m_services; }
    void showScreen(const QString&) override {}
    void closeScreen(Screen* screen) override
    {
        screen->hide();
        screen->deleteLater();
    }
    void placeScreen(Screen* screen, int left, int top) override
    {
        if (screen->parentWidget() != &frame)
            screen->setParent(&frame);
        screen->move(left, top);
    }
    void showInFront(Screen* screen) override
    {
        if (screen->parentWidget() != &frame)
            screen->setParent(&frame);
        screen->show();
        screen->raise();
    }
    bool isFrameMaximized() const override { return false; }
    QPointF childOffset() const override { return {}; }
    QSize clientSize() const override { return frame.size(); }
    void exitProgram() override {}
    QWidget* frameWidget() override { return &frame; }

    QWidget frame;

private:
    Services& m_services;
};

struct World {
    SavedState saved;
    MeasuringPacer pacer;
    ClockSeededRandom random; // the product's: every roll as a player gets it
    NoQuestions questions;
    MemoryStore settings;
    SoundPlayer sound{saved.SoundOn};
    Services services{saved.wallet, saved.SoundOn, pacer, sound, random, questions, settings};
    BenchHost host{services};
    GameTable* table = nullptr;

    // The table as a player first sees it, on screen and idle.
    bool openTable()
    {
        table = createGameTable(host, &host.frame);
        table->open();
        host.frame.show();
        if (!QTest::qWaitForWindowExposed(&host.frame, 5000)) {
            note("the table's window was never exposed");
            return false;
        }
        spin(300);
        return true;
    }
    QWindow* window() { return host.frame.windowHandle(); }
    QWidget* find(const QString& name) { return host.frame.findChild<QWidget*>(name); }
    QPoint centreOf(QWidget* w) { return w->mapTo(&host.frame, w->rect().center()); }
};

// A drag as the player makes it: press on the piece, a few moves, release.
void drag(World& w, QWidget* piece, QPoint to)
{
    const QPoint from = w.centreOf(piece);
    QWindow* win = w.window();
    QTest::mouseMove(win, from);
    QTest::mousePress(win, Qt::LeftButton, {}, from);
    constexpr int Steps = 12;
    for (int k = 1; k <= Steps; ++k)
        QTest::mouseMove(win, from + (to - from) * k / Steps);
    QTest::mouseRelease(win, Qt::LeftButton, {}, to);
}

void click(World& w, QWidget* target)
{
    const QPoint at = w.centreOf(target);
    QTest::mouseMove(w.window(), at);
    QTest::mousePress(w.window(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.window(), Qt::LeftButton, {}, at);
}

// The lowest-numbered piece of a denomination lying in the pile, ready to pick up.
QWidget* pilePiece(World& w, int denomination)
{
    for (int i = denomination * 20; i < denomination * 20 + 20; ++i)
        if (QWidget* p = w.find(QStringLiteral("Money(%1)").arg(i)); p && p->isVisible() && p->isEnabled())
            return p;
    return nullptr;
}

// ---- figures --------------------------------------------------------------

const QStringList PictureNames = [] {
    QStringList names{"TenPound", "FivePound", "OnePound"};
    for (int i = 0; i < 24; ++i)
        names << QStringLiteral("Anidice(%1)").arg(i);
    names << "Tavelin128" << "Tavelin32" << "Wood";
    for (int i = 0; i < 6; ++i)
        names << QStringLiteral("Image1(%1)").arg(i);
    names << "CupStanding" << "CupCentre" << "CupLeft" << "CupRight" << "CupThrow";
    for (int i = 0; i < 6; ++i)
        names << QStringLiteral("DocFace(%1)").arg(i);
    names << "DocMat" << "DocTenPound" << "DocFivePound" << "DocOnePound" << "NoDrop";
    return names;
}();

int benchPictures()
{
    QElapsedTimer t;
    t.start();
    Graphics& store = Graphics::instance();
    const double created = static_cast<double>(t.nsecsElapsed()) / 1e6;
    int missing = 0;
    std::vector<std::pair<double, QString>> each;
    for (const QString& name : PictureNames) {
        const qint64 before = t.nsecsElapsed();
        if (store.picture(name).isNull()) {
            note("no picture named " + name);
            ++missing;
        }
        each.emplace_back(static_cast<double>(t.nsecsElapsed() - before) / 1e6, name);
    }
    const qint64 beforeIcon = t.nsecsElapsed();
    store.windowIcon();
    each.emplace_back(static_cast<double>(t.nsecsElapsed() - beforeIcon) / 1e6, QStringLiteral("window icon"));
    const double all = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // Where the time goes, for whoever has to make it shorter.
    std::sort(each.begin(), each.end(), std::greater<>());
    QStringList slowest;
    for (std::size_t k = 0; k < std::min<std::size_t>(5, each.size()); ++k)
        slowest << QStringLiteral("%1 %2 ms").arg(each[k].second).arg(each[k].first, 0, 'f', 2);
    note("slowest pictures: " + slowest.join(", "));
    result("pictures_ms", all);
    result("pictures_create_ms", created);
    result("pictures_missing", missing);
    return 0;
}

// What the null sink plays, read from its monitor with a 10 ms fragment,
// each sample given the moment it was played: the earliest arrival seen, less
// how long the samples before it take to play. A late arrival only makes a
// sound seem later than it was, never earlier.
class MonitorTap {
public:
    static constexpr int Rate = 44100;

    ~MonitorTap()
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_stop(m_loop);
        if (m_stream) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_threaded_mainloop_free(m_loop);
    }

    bool start()
    {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "tavelin_bench monitor");
        pa_context_set_state_callback(m_context, [](pa_context*, void* l) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(l), 0);
        }, m_loop);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            return false;
        pa_threaded_mainloop_lock(m_loop);
        pa_threaded_mainloop_start(m_loop);
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) &&
               pa_context_get_state(m_context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
        bool ok = pa_context_get_state(m_context) == PA_CONTEXT_READY;
        if (ok) {
            const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, 1};
            m_stream = pa_stream_new(m_context, "monitor", &format, nullptr);
            pa_stream_set_read_callback(m_stream, &MonitorTap::onRead, this);
            pa_buffer_attr attr{};
            attr.maxlength = uint32_t(-1);
            attr.fragsize = uint32_t(pa_usec_to_bytes(10'000, &format));
            ok = pa_stream_connect_record(m_stream, "nullsink.monitor", &attr, PA_STREAM_ADJUST_LATENCY) == 0;
        }
        pa_threaded_mainloop_unlock(m_loop);
        return ok;
    }

    double nowMs() const
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    // The moment sample `index` was played: from the chunks that arrived
    // within the second after it (the server's clock and ours drift apart,
    // and a chunk lost at the start would shift everything after it).
    double timeOf(std::size_t index)
    {
        std::lock_guard<std::mutex> l(m_lock);
        double best = 1e300;
        for (const Chunk& c : m_chunks)
            if (c.end >= index && c.end <= index + Rate)
                best = std::min(best, c.arrivedMs - double(c.end - index) * 1e3 / Rate);
        return best;
    }
    // The sample played at `ms` (the first one after it), by the same chunks.
    std::size_t indexAt(double ms)
    {
        std::lock_guard<std::mutex> l(m_lock);
        double best = 1e300;
        std::size_t end = 0;
        for (const Chunk& c : m_chunks)
            if (c.arrivedMs >= ms && c.arrivedMs <= ms + 1000) {
                // The chunk's end, played at most at its arrival.
                const double offset = c.arrivedMs - double(c.end) * 1e3 / Rate;
                if (offset < best) {
                    best = offset;
                    end = c.end;
                }
            }
        if (best == 1e300)
            return m_samples.size() + std::size_t(std::max(0.0, ms - nowMs()) * Rate / 1e3);
        const double index = (ms - best) * Rate / 1e3;
        return index <= 0 ? 0 : std::min<std::size_t>(std::size_t(index), end);
    }
    std::vector<float> samples()
    {
        std::lock_guard<std::mutex> l(m_lock);
        return m_samples;
    }

private:
    static void onRead(pa_stream* s, size_t, void* self)
    {
        auto* t = static_cast<MonitorTap*>(self);
        const double at = t->nowMs();
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
            std::lock_guard<std::mutex> l(t->m_lock);
            const auto* p = static_cast<const int16_t*>(data);
            for (size_t i = 0; i < bytes / 2; ++i)
                t->m_samples.push_back(data ? float(p[i]) / 32768.0f : 0.0f);
            t->m_chunks.push_back({t->m_samples.size(), at});
            pa_stream_drop(s);
        }
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    std::mutex m_lock;
    std::vector<float> m_samples;
    struct Chunk {
        std::size_t end; // index after the chunk's last sample
        double arrivedMs;
    };
    std::vector<Chunk> m_chunks;
};

// Where an image's sound begins: its first sample of more than half an
// 8-bit step.
constexpr float OnsetLevel = 1.0f / 512;

// A stored sound as the monitor plays it, and where its first sound is.
std::vector<float> atMonitorRate(const QString& name, std::size_t& audibleFrom)
{
    const QByteArray image = fetchSoundEffect(name); // the reader's result points into it
    const WaveReadResult wave = readWaveImage(image);
    audibleFrom = 0;
    if (!wave.ok())
        return {};
    const QByteArray pcm = convertPcm(wave.image, {PcmSample::Float, MonitorTap::Rate, 1});
    const auto* f = reinterpret_cast<const float*>(pcm.constData());
    std::vector<float> v(f, f + pcm.size() / 4);
    while (audibleFrom < v.size() && std::abs(v[audibleFrom]) < OnsetLevel)
        ++audibleFrom;
    return v;
}

// When the sound `name`, asked for at `calledMs`, began at the sink, found
// by its own samples: the first place, from 50 ms before the call on, where
// the recording plays the opening 20 ms of its image, at the closest match
// nearby; less where the image itself begins. A bell cutting off the same bell is found where the new one starts,
// not where the old one stops. NaN when not found within 500 ms.
double startedAt(MonitorTap& tap, const QString& name, double calledMs)
{
    std::size_t from = 0;
    const std::vector<float> image = atMonitorRate(name, from);
    const std::size_t window = MonitorTap::Rate / 50;
    if (image.size() < from + window)
        return std::nan("");
    // Until the monitor has delivered what was played 500 ms after the call.
    QElapsedTimer waited;
    waited.start();
    while (tap.samples().size() < tap.indexAt(calledMs + 500) + window && waited.elapsed() < 5000)
        spin(50);
    const std::vector<float> rec = tap.samples();
    if (rec.size() < window)
        return std::nan("");
    const float* ref = image.data() + from;
    double refEnergy = 0;
    for (std::size_t k = 0; k < window; ++k)
        refEnergy += double(ref[k]) * ref[k];
    // What is left of the recording once the image's opening is taken out,
    // for its share of the opening: small only where this very opening
    // plays at its own loudness. (A bell's tone matches itself at any later
    // point in shape, not in loudness once it has begun to fade.)
    const auto residue = [&](std::size_t i) {
        double left = 0;
        for (std::size_t k = 0; k < window; ++k) {
            const double d = double(rec[i + k]) - ref[k];
            left += d * d;
        }
        return left / refEnergy;
    };
    const std::size_t last = std::min(rec.size() - window, tap.indexAt(calledMs + 500));
    for (std::size_t i = tap.indexAt(calledMs - 50); i < last; ++i) {
        if (residue(i) > 0.3)
            continue;
        // The closest match within the next 5 ms.
        std::size_t best = i;
        double least = residue(i);
        for (std::size_t j = i + 1; j < std::min(last, i + MonitorTap::Rate / 200); ++j)
            if (const double r = residue(j); r < least) {
                best = j;
                least = r;
            }
        return tap.timeOf(best) - double(from) * 1e3 / MonitorTap::Rate;
    }
    return std::nan("");
}

// The monitor of the null sink, delivering; false (with a note) when not.
bool startTap(MonitorTap& tap)
{
    if (!qEnvironmentVariableIsSet("TAVELIN_TEST_PULSE"))
        return false;
    bool tapping = tap.start();
    // A new record stream starts late: wait until it delivers.
    QElapsedTimer flowing;
    flowing.start();
    while (tapping && tap.samples().size() < MonitorTap::Rate / 2 && flowing.elapsed() < 5000)
        spin(50);
    tapping = tapping && !tap.samples().empty();
    if (!tapping)
        note("could not read the null sink's monitor: no figures for the sound as heard");
    return tapping;
}

int benchSound(int calls)
{
    const bool server = qEnvironmentVariableIsSet("TAVELIN_TEST_PULSE");
    if (!server)
        note("no private sound server: the calls measure a player without output");
    const bool soundOn = true;
    MonitorTap tap;
    const bool tapping = startTap(tap);
    const QString noTap = server ? QStringLiteral("the sink's monitor could not be read")
                                 : QStringLiteral("no sound server");
    SoundPlayer player(soundOn);
    const QStringList names{"shakedice", "RollDice", "RollDiceEnd", "elevator",
                            "applause", "rulebritannia", "peoplelaugh", "doorshut"};
    auto timed = [&](const QString& name) {
        QElapsedTimer t;
        t.start();
        player.PlaySoundEffect(name);
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    // The first call of the run: the sound thread opens the library,
    // connects to the server and opens the stream after it has returned.
    double called = tap.nowMs();
    result("sound_first_call_ms", timed(names[0]));
    spin(1200);
    if (tapping) {
        result("sound_heard_first_ms", startedAt(tap, names[0], called) - called,
               QStringLiteral("its start was not found in the recording"));
        // A payout as the table plays it: every 250 ms a bell cuts the last.
        std::vector<double> cuts;
        const QString bell = QStringLiteral("elevator");
        for (int k = 0; k < 10; ++k) {
            player.PlaySoundEffect(bell);
            spin(250 + 7 * k); // the cut falls at another point of the server's cycle each time
            called = tap.nowMs();
            player.PlaySoundEffect(bell);
            const double at = startedAt(tap, bell, called);
            if (!std::isnan(at))
                cuts.push_back(at - called);
            spin(1200);
        }
        const QString lost = QStringLiteral("the cutting bell's start was found in none of 10 recordings");
        if (!cuts.empty() && cuts.size() < 10)
            note(QStringLiteral("the cutting bell's start was not found in %1 of 10 recordings").arg(10 - cuts.size()));
        result("sound_heard_cut_p50_ms", cuts.empty() ? std::nan("") : percentile(cuts, 0.5), lost);
        result("sound_heard_cut_max_ms", maxOf(cuts), lost);
        spin(1000);
    } else {
        for (const char* key : {"sound_heard_first_ms", "sound_heard_cut_p50_ms", "sound_heard_cut_max_ms"})
            unmeasured(key, noTap);
    }
    std::vector<double> costs;
    for (int i = 0; i < calls; ++i) {
        costs.push_back(timed(names[i % names.size()]));
        // The callers pause between sounds; one sound replaces the other
        // after a short while, as in a payout.
        spin(30);
    }
    result("sound_median_ms", percentile(costs, 0.5));
    result("sound_max_ms", maxOf(costs));
    return 0;
}

// What a player hears after a quiet while: the player connected and played
// once, then `quietS` seconds of silence with nothing else playing (bench/run
// stops its keep-alive stream for this), then the cup's shake. The monitor
// is read throughout, as it must be to hear anything.
int benchSoundIdle(int quietS)
{
    MonitorTap tap;
    if (!startTap(tap)) {
        unmeasured("sound_idle_first_ms", QStringLiteral("no sound server's monitor to read"));
        return 0;
    }
    const bool soundOn = true;
    SoundPlayer player(soundOn);
    player.PlaySoundEffect(QStringLiteral("RollDiceEnd"));
    spin(1500 + 1000 * quietS);
    const double called = tap.nowMs();
    player.PlaySoundEffect(QStringLiteral("shakedice"));
    spin(600);
    result("sound_idle_first_ms", startedAt(tap, QStringLiteral("shakedice"), called) - called,
           QStringLiteral("its start was not found in the recording"));
    return 0;
}

// Counts paint events anywhere in the program: proof that the timed moves
// really included their repaints. (A moved piece itself is often blitted,
// not repainted; what gets painted is the table uncovered behind it.)
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

int benchDrag(int moves)
{
    World w;
    if (!w.openTable())
        return 1;
    QWidget* piece = w.find(QStringLiteral("Money(0)"));
    if (!piece || !piece->isVisible() || !piece->isEnabled()) {
        note("the table shows no Money(0) to drag yet");
        result("drag_moves", 0);
        return 0;
    }
    QWindow* win = w.window();
    const QPoint start = w.centreOf(piece);
    QTest::mouseMove(win, start);
    QTest::mousePress(win, Qt::LeftButton, {}, start);
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    // A figure eight over the whole table, across squares and the pile.
    const QPointF centre(316, 203);
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(moves));
    QPoint at = start;
    for (int k = 0; k < moves; ++k) {
        const double a = 2 * M_PI * k / 250.0;
        at = (centre + QPointF(260 * std::sin(a), 150 * std::sin(2 * a))).toPoint();
        QElapsedTimer t;
        t.start();
        QTest::mouseMove(win, at);
        // Paint and flush what the move made dirty now, as the window's
        // next frame would.
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&w.host.frame, &update);
        costs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    qApp->removeEventFilter(&counter);
    QTest::mouseRelease(win, Qt::LeftButton, {}, at);
    result("drag_moves", moves);
    result("drag_median_ms", percentile(costs, 0.5));
    result("drag_p99_ms", percentile(costs, 0.99));
    result("drag_paints_per_move", static_cast<double>(counter.paints) / moves);
    if (counter.paints < moves / 2)
        note("fewer than half of the moves were repainted");
    return 0;
}

// The pauses of one round, by the rules, for a table that is not there yet:
// the shake and throw, six roll steps, a lost £1, a won £5 paid as one note
// and a won £10 paid as two, two stakes home, three payout pieces collected.
const std::vector<double> RulePauses = [] {
    std::vector<double> p{0.7};
    for (int i = 0; i < 12; ++i)
        p.push_back(0.16);
    p.push_back(0.3);
    for (int i = 0; i < 6; ++i)
        p.push_back(0.05);
    for (double x : {0.5, 0.5, 1.0, 0.25, 1.0, 0.25, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5})
        p.push_back(x);
    return p;
}();

// The machine's own floor for a pause: plain clock_nanosleep on a thread of
// its own, the table's pause lengths in turn, while the rounds run.
class SleepFloor {
public:
    void start()
    {
        m_thread = std::thread([this] {
            const double lengths[] = {0.05, 0.16, 0.25, 0.3, 0.5, 0.7, 1.0};
            for (std::size_t k = 0; !m_stop; ++k) {
                const double want = lengths[k % std::size(lengths)];
                timespec t0{}, t1{};
                clock_gettime(CLOCK_MONOTONIC, &t0);
                const timespec d{0, static_cast<long>(want * 1e9) % 1'000'000'000L};
                timespec req = want >= 1 ? timespec{1, 0} : d;
                while (clock_nanosleep(CLOCK_MONOTONIC, 0, &req, &req) == EINTR) {
                }
                clock_gettime(CLOCK_MONOTONIC, &t1);
                const double took = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
                std::lock_guard<std::mutex> l(m_lock);
                m_lateMs.push_back((took - want) * 1e3);
            }
        });
    }
    std::vector<double> stop()
    {
        m_stop = true;
        m_thread.join();
        return m_lateMs;
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<double> m_lateMs;
};

struct RoundFigures {
    double wall = 0, pauses = 0, cpu = 0, xcpu = 0;
    std::vector<double> lateness;
};

int benchRound(int rounds)
{
    World w;
    if (!w.openTable())
        return 1;
    const qint64 xserver = qEnvironmentVariableIntValue("TAVELIN_BENCH_XSERVER_PID");
    QWidget* cup = w.find(QStringLiteral("CupStanding"));
    const bool realTable = cup && pilePiece(w, 0) && pilePiece(w, 1) && pilePiece(w, 2);
    if (!realTable)
        note("the table has no CupStanding and pile pieces yet: timing the product's pause over the "
             "pause lengths such a round has, with the table on screen");

    SleepFloor floor;
    floor.start();
    RoundFigures all;
    for (int r = 0; r < rounds; ++r) {
        if (realTable) {
            // £10 on the club, £5 on the spade, £1 on the heart, from
            // whatever the pile holds.
            const std::pair<int, int> bets[] = {{0, 3}, {1, 1}, {2, 0}}; // denomination, square
            for (auto [denomination, square] : bets) {
                QWidget* piece = pilePiece(w, denomination);
                QWidget* mat = w.find(QStringLiteral("Image1(%1)").arg(square));
                if (!mat) {
                    note("cannot place the bets: no square");
                    return 1;
                }
                if (piece)
                    drag(w, piece, w.centreOf(mat));
            }
            if (!cup->isEnabled()) {
                note("the cup stayed disabled after the bets were placed");
                return 1;
            }
            spin(200);
        }
        w.pacer.reset();
        const double cpu0 = cpuSeconds();
        const double x0 = processCpuSeconds(xserver);
        QElapsedTimer wall;
        wall.start();
        if (realTable) {
            click(w, cup);
            // The roll runs inside the click. Were it posted instead, it
            // would run inside processEvents, which returns only when the
            // whole round has.
            while (w.pacer.lengths.empty() || w.pacer.depth > 0) {
                if (wall.elapsed() > 60000) {
                    note("the click on the cup started no round");
                    return 1;
                }
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            }
        } else {
            for (double p : RulePauses)
                w.pacer.pause(p);
        }
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        all.wall += seconds;
        all.cpu += cpuSeconds() - cpu0;
        all.xcpu += processCpuSeconds(xserver) - x0;
        all.pauses += w.pacer.sum();
        all.lateness.insert(all.lateness.end(), w.pacer.lateness.begin(), w.pacer.lateness.end());
    }
    const std::vector<double> floorMs = floor.stop();
    result("round_real_table", realTable ? 1 : 0);
    result("round_count", rounds);
    result("round_pauses", static_cast<double>(all.lateness.size()));
    result("round_cpu_pct", 100 * all.cpu / all.wall);
    if (!std::isnan(all.xcpu))
        result("round_xserver_cpu_pct", 100 * all.xcpu / all.wall);
    std::vector<double> lateMs;
    for (double l : all.lateness)
        lateMs.push_back(l * 1e3);
    result("pause_late_p50_ms", percentile(lateMs, 0.5));
    result("pause_late_p99_ms", percentile(lateMs, 0.99));
    result("pause_late_max_ms", maxOf(lateMs));
    result("pause_early_count", static_cast<double>(std::count_if(lateMs.begin(), lateMs.end(), [](double l) { return l < 0; })));
    result("pause_floor_count", static_cast<double>(floorMs.size()));
    result("pause_floor_p50_ms", percentile(floorMs, 0.5));
    result("pause_floor_p99_ms", percentile(floorMs, 0.99));
    result("round_wall_s", all.wall / rounds);
    result("round_pause_sum_s", all.pauses / rounds);
    result("round_over_pct", 100 * (all.wall - all.pauses) / all.pauses);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString what = args.value(0);
    if (what == "pictures")
        return benchPictures();
    if (what == "sound")
        return benchSound(std::max(1, args.value(1, "100").toInt()));
    if (what == "sound-idle")
        return benchSoundIdle(std::max(0, args.value(1, "20").toInt()));
    if (what == "drag")
        return benchDrag(std::max(1, args.value(1, "1000").toInt()));
    if (what == "round")
        return benchRound(std::max(1, args.value(1, "3").toInt()));
    std::fprintf(stderr, "usage: tavelin_bench pictures | sound [CALLS] | sound-idle [SECONDS] | drag [MOVES] | round [ROUNDS]\n");
    return 2;
}
