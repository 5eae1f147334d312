// In-process figures of the game, each in its own process so that one cannot
// warm the caches of another:
//
//   tavelin_bench pictures        build the whole picture store
//   tavelin_bench sound [CALLS]   PlaySoundEffect cost on the UI thread
//   tavelin_bench drag [MOVES]    one MouseMove of a dragged note, repaint included
//   tavelin_bench round [N]       N rounds of bets, roll and settlement: CPU,
//                                 pause lateness, round length
//
// Run under a real X server (QT_QPA_PLATFORM=xcb) and, for sound, a real
// sound server. Prints "RESULT <key> <value>" lines for bench/run and
// "NOTE <text>" lines for the reader.

#include "assets/Graphics.h"
#include "game/GameTable.h"
#include "shell/AppState.h"
#include "shell/Pacer.h"
#include "shell/Questions.h"
#include "shell/Random.h"
#include "shell/ScreenHost.h"
#include "shell/Services.h"
#include "shell/SettingsStore.h"
#include "shell/SoundPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- reporting ------------------------------------------------------------

void result(const char* key, double value)
{
    std::printf("RESULT %s %.4f\n", key, value);
    std::fflush(stdout);
}

void note(const QString& text)
{
    std::printf("NOTE %s\n", qPrintable(text));
    std::fflush(stdout);
}

// Nearest-rank percentile of an unsorted sample.
double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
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

// Every draw the same: with 0.05 each die starts on the heart and rolls one
// face on, so the dice land on club, spade, club whatever order the draws
// are made in.
class ConstantRandom final : public RandomSource {
public:
    double next() override { return 0.05; }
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
    QString read(const QString& key, const QString& defaultText) override { return m_values.value(key, defaultText); }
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
    void exitProgram() override {}
    QWidget* frameWidget() override { return &frame; }

    QWidget frame;

private:
    Services& m_services;
};

struct World {
    AppState state;
    MeasuringPacer pacer;
    ConstantRandom random;
    NoQuestions questions;
    MemoryStore settings;
    SoundPlayer sound{state.SoundOn};
    Services services{state, pacer, sound, random, questions, settings};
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

int benchSound(int calls)
{
    if (!qEnvironmentVariableIsSet("TAVELIN_TEST_PULSE"))
        note("no private sound server: the calls measure a player without output");
    AppState state;
    state.SoundOn = true;
    SoundPlayer player{state.SoundOn};
    const QStringList names{"shakedice", "RollDice", "RollDiceEnd", "elevator",
                            "applause", "rulebritannia", "peoplelaugh", "doorshut"};
    auto timed = [&](const QString& name) {
        QElapsedTimer t;
        t.start();
        player.PlaySoundEffect(name);
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    // The first call may open the output stream; it is reported on its own.
    result("sound_first_ms", timed(names[0]));
    spin(200);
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

// The round the bench plays: £10 on the club, £5 on the spade, £1 on the
// heart; the dice show club, spade, club. By the rules its pauses are the
// shake and throw, six roll steps, a lost £1 (caption, one piece), a won £5
// paid as one note and a won £10 paid as two, two stakes home and three
// payout pieces collected.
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
constexpr int RoundGain = 24; // +£20 and +£5 won with their stakes back, £1 lost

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

    RoundFigures all;
    for (int r = 0; r < rounds; ++r) {
        const int totalBefore = w.state.WalletValue[3];
        if (realTable) {
            const std::pair<int, int> bets[] = {{0, 3}, {1, 1}, {2, 0}}; // denomination, square
            for (auto [denomination, square] : bets) {
                QWidget* piece = pilePiece(w, denomination);
                QWidget* mat = w.find(QStringLiteral("Image1(%1)").arg(square));
                if (!piece || !mat) {
                    note("cannot place the bets: no piece or no square");
                    return 1;
                }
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
        if (realTable) {
            const double rules = std::accumulate(RulePauses.begin(), RulePauses.end(), 0.0);
            if (std::abs(w.pacer.sum() - rules) > 1e-6)
                note(QStringLiteral("round %1: the table paused %2 s in %3 pauses; the rules give %4 s in %5")
                         .arg(r + 1)
                         .arg(w.pacer.sum(), 0, 'f', 3)
                         .arg(w.pacer.lengths.size())
                         .arg(rules, 0, 'f', 3)
                         .arg(RulePauses.size()));
            if (w.state.WalletValue[3] != totalBefore + RoundGain)
                note(QStringLiteral("round %1: money went from £%2 to £%3; the rules give £%4")
                         .arg(r + 1)
                         .arg(totalBefore)
                         .arg(w.state.WalletValue[3])
                         .arg(totalBefore + RoundGain));
        }
    }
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
    if (what == "drag")
        return benchDrag(std::max(1, args.value(1, "1000").toInt()));
    if (what == "round")
        return benchRound(std::max(1, args.value(1, "3").toInt()));
    std::fprintf(stderr, "usage: tavelin_bench pictures | sound [CALLS] | drag [MOVES] | round [ROUNDS]\n");
    return 2;
}
