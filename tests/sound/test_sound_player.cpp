// The product's player against a real sound server: a PulseAudio daemon
// with one null sink, started for this test alone. What the sink plays is
// recorded from its monitor and compared with the stored images.

#include "PrivateServer.h"
#include "Recording.h"

#include "SoundPlayer.h"
#include "SoundResources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace soundtest;

namespace {

Activity expectedActivity(const QString& name, double threshold = Threshold)
{
    return activityOf(decodedAtMonitorRate(fetchSoundEffect(name)), threshold);
}

// The player's streams open on the server: every sink input but the
// test's own keep-alive. -1 when the server cannot be asked.
int playerStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                          QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return -1;
    const QByteArray out = pactl.readAllStandardOutput().trimmed();
    return out.isEmpty() ? -1 : int(out.count('\n'));
}

// Context switches of this process's thread named "sound" so far; -1
// when there is none.
qint64 soundThreadSwitches()
{
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(t));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "sound")
            continue;
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(t));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        qint64 n = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:"))
                n += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        return n;
    }
    return -1;
}

QString describe(const Activity& a)
{
    return a.heard ? QStringLiteral("heard %1 s to %2 s").arg(a.first).arg(a.last)
                   : QStringLiteral("nothing heard");
}

// The clients of this process on the server; -1 when it cannot be asked.
int ownClients()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("clients")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return -1;
    const QByteArray pid = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + '"';
    return int(pactl.readAllStandardOutput().count(pid));
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playsEachSoundWhole_data();
    void playsEachSoundWhole();
    void newSoundCutsOffPlayingOne_data();
    void newSoundCutsOffPlayingOne();
    void soundsOffPlaysNothing();
    void switchingOffLetsPlayingSoundEnd();
    void finishPlayingHearsDoorOut_data();
    void finishPlayingHearsDoorOut();
    void finishPlayingReturnsWhenNothingIsHeard_data();
    void finishPlayingReturnsWhenNothingIsHeard();
    void soundSwitchDecidesWhatIsHeard_data();
    void soundSwitchDecidesWhatIsHeard();
    void streamClosedOnceHeard_data();
    void streamClosedOnceHeard();
    void oneClientWhileConnecting();

private:
    PrivateServer m_server;
    bool m_soundOn = true; // the shell's switch
    std::unique_ptr<SoundPlayer> m_player;
    std::unique_ptr<MonitorRecorder> m_recorder;
};

void TestSoundPlayer::initTestCase()
{
    if (!PrivateServer::available())
        QSKIP("needs pulseaudio, pacat and parec (Debian: pulseaudio, pulseaudio-utils)");
    QVERIFY2(m_server.start(), "the private sound server did not start");
}

void TestSoundPlayer::init()
{
    m_soundOn = true;
    m_player = std::make_unique<SoundPlayer>(m_soundOn);
    m_recorder = std::make_unique<MonitorRecorder>();
    QVERIFY2(m_recorder->start(), "parec records nothing from nullsink.monitor");
}

void TestSoundPlayer::cleanup()
{
    m_server.hold(false);
    m_player.reset();
    m_recorder.reset();
}

void TestSoundPlayer::playsEachSoundWhole_data()
{
    QTest::addColumn<QString>("name");
    // The names as the game asks for them; 8- and 16-bit, four rates and
    // every irregular layout among them.
    for (const char* n : {"applause", "doorshut", "elevator", "peoplelaugh", "RollDice",
                          "RollDiceEnd", "rulebritannia", "shakedice"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestSoundPlayer::playsEachSoundWhole()
{
    QFETCH(QString, name);
    const Activity expected = expectedActivity(name);
    QVERIFY(expected.heard);

    m_player->PlaySoundEffect(name);
    QTest::qWait(int(expected.last * 1000) + 800);
    const Activity got = activityOf(m_recorder->stop());

    QVERIFY2(got.heard, "nothing reached the sink");
    // Heard to its end: not cut at the sink's Idle, not stretched beyond
    // what an underrun on a loaded machine can add.
    QVERIFY2(got.span() > expected.span() - 0.06 && got.span() < expected.span() + 0.5,
             qPrintable(describe(got) + QStringLiteral(", expected %1 s").arg(expected.span())));
    // And it is this sound: its loudness follows the image's.
    const double match = envelopeMatch(got, expected, expected.span());
    qInfo("%s: span %.3f s (image %.3f s), envelope match %.3f", qPrintable(name), got.span(),
          expected.span(), match);
    QVERIFY2(match > 0.9, qPrintable(QString::number(match)));
}

void TestSoundPlayer::newSoundCutsOffPlayingOne_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("repeats"); // how often the second is started, gapMs apart

    QTest::newRow("the door cuts the laughter off") << "peoplelaugh" << "doorshut" << 1000 << 1;
    // A payout of several pieces: every 0.25 s the bell starts again.
    QTest::newRow("each bell cuts the last") << "elevator" << "elevator" << 250 << 3;
    QTest::newRow("the roll cuts the shaking off") << "shakedice" << "RollDice" << 1500 << 1;
}

void TestSoundPlayer::newSoundCutsOffPlayingOne()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, gapMs);
    QFETCH(int, repeats);
    const Activity last = expectedActivity(second);

    QElapsedTimer clock;
    clock.start();
    m_player->PlaySoundEffect(first);
    for (int i = 0; i < repeats; ++i) {
        QTest::qWait(gapMs);
        m_player->PlaySoundEffect(second);
    }
    // Measured, not assumed: a loaded machine may wait longer than asked.
    const double lastStart = clock.elapsed() / 1000.0;
    QTest::qWait(int(last.last * 1000) + 800);
    const Activity got = activityOf(m_recorder->stop());

    QVERIFY(got.heard);
    const double expected = lastStart + last.span();
    QVERIFY2(got.span() > expected - 0.15 && got.span() < expected + 0.4,
             qPrintable(describe(got) + QStringLiteral(", expected %1 s").arg(expected)));
}

void TestSoundPlayer::soundsOffPlaysNothing()
{
    m_soundOn = false;
    for (const char* n : {"rulebritannia", "doorshut", "elevator", "applause"})
        m_player->PlaySoundEffect(QString::fromLatin1(n));
    QTest::qWait(1500);
    const Activity got = activityOf(m_recorder->stop());
    QVERIFY2(!got.heard, qPrintable(describe(got)));
}

// Switching sounds off keeps later calls silent but lets the tune play on.
void TestSoundPlayer::switchingOffLetsPlayingSoundEnd()
{
    const Activity tune = expectedActivity("rulebritannia");
    m_player->PlaySoundEffect("rulebritannia");
    QTest::qWait(500);
    m_soundOn = false;
    m_player->PlaySoundEffect("doorshut");
    QTest::qWait(int(tune.last * 1000) + 500);
    const Activity got = activityOf(m_recorder->stop());
    QVERIFY2(got.heard && std::abs(got.span() - tune.span()) < 0.25, qPrintable(describe(got)));
}

void TestSoundPlayer::finishPlayingHearsDoorOut_data()
{
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<bool>("whole");
    QTest::newRow("heard out") << 5000 << true;
    // Not waiting cuts the door off: what the first row guards against.
    QTest::newRow("not waited for") << 0 << false;
}

// The exit: the window is gone, the door was started; finishPlaying holds
// the process until it is heard, without handling any further event, and
// the player is destroyed straight after, which silences whatever is left.
void TestSoundPlayer::finishPlayingHearsDoorOut()
{
    QFETCH(int, maxMs);
    QFETCH(bool, whole);
    // Measured down to the tail, so a door cut off before it has died away
    // shows as shorter.
    const Activity door = expectedActivity("doorshut", TailThreshold);

    auto window = std::make_unique<QWidget>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    m_player->PlaySoundEffect("doorshut");
    window.reset();
    bool dispatched = false;
    QTimer::singleShot(0, [&] { dispatched = true; });

    QElapsedTimer clock;
    clock.start();
    m_player->finishPlaying(maxMs);
    const qint64 waited = clock.elapsed();
    QVERIFY2(!dispatched, "finishPlaying handled an event");
    m_player.reset();
    QTest::qWait(300);
    const Activity got = activityOf(m_recorder->stop(), TailThreshold);
    qInfo("door: %s of %.3f s; finishPlaying waited %lld ms", qPrintable(describe(got)),
          door.span(), waited);

    if (whole) {
        QVERIFY(got.heard);
        QVERIFY2(got.span() > door.span() - 0.06, qPrintable(describe(got)));
        // It waits for the sound, not for maxMs.
        QVERIFY2(waited < 2500, qPrintable(QString::number(waited)));
    } else {
        QVERIFY2(!got.heard || got.span() < door.span() * 0.7, qPrintable(describe(got)));
    }
}

void TestSoundPlayer::finishPlayingReturnsWhenNothingIsHeard_data()
{
    QTest::addColumn<QString>("played");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("settleMs"); // waited between playing and finishing
    QTest::newRow("nothing played") << "" << true << 0;
    QTest::newRow("sounds off") << "doorshut" << false << 0;
    QTest::newRow("unknown name") << "thunder" << true << 0;
    QTest::newRow("sound already over") << "RollDiceEnd" << true << 1000;
}

void TestSoundPlayer::finishPlayingReturnsWhenNothingIsHeard()
{
    QFETCH(QString, played);
    QFETCH(bool, soundOn);
    QFETCH(int, settleMs);
    m_soundOn = soundOn;
    if (!played.isEmpty())
        m_player->PlaySoundEffect(played);
    QTest::qWait(settleMs);
    QElapsedTimer clock;
    clock.start();
    m_player->finishPlaying(10000);
    // Far below the 10 s allowed: it did not wait for anything.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
}

void TestSoundPlayer::soundSwitchDecidesWhatIsHeard_data()
{
    // Steps: "off" and "on" set the switch, a number pauses (ms), anything
    // else is a sound asked for. Expected: the asked-for sounds (counted
    // from 0) where what is heard begins and ends; -1 for silence.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("heardFrom");
    QTest::addColumn<int>("heardTo");
    QTest::newRow("off: nothing, not even the door")
        << QStringList{"off", "rulebritannia", "elevator", "doorshut"} << -1 << -1;
    QTest::newRow("off while playing: it plays on, the next is silent")
        << QStringList{"elevator", "200", "off", "doorshut"} << 0 << 0;
    QTest::newRow("on again: heard at the next call")
        << QStringList{"off", "doorshut", "300", "on", "elevator"} << 1 << 1;
    QTest::newRow("on again brings back no sound missed")
        << QStringList{"off", "rulebritannia", "300", "on"} << -1 << -1;
    QTest::newRow("off and on while playing: the next call cuts it off")
        << QStringList{"shakedice", "500", "off", "doorshut", "300", "on", "elevator"} << 0 << 2;
}

// Only the real player decides whether a sound is heard: the switch is read
// at each call, a sound already playing is not stopped by it.
void TestSoundPlayer::soundSwitchDecidesWhatIsHeard()
{
    QFETCH(QStringList, steps);
    QFETCH(int, heardFrom);
    QFETCH(int, heardTo);
    QElapsedTimer clock;
    clock.start();
    QList<double> askedAt; // seconds from the first step
    QStringList asked;
    for (const QString& step : steps) {
        bool isPause = false;
        const int ms = step.toInt(&isPause);
        if (isPause) {
            QTest::qWait(ms);
        } else if (step == "off" || step == "on") {
            m_soundOn = step == "on";
        } else {
            askedAt << clock.elapsed() / 1000.0;
            asked << step;
            m_player->PlaySoundEffect(step);
        }
    }
    // Until the last sound expected has ended; anything else that played
    // would have been heard by then.
    const double end = heardTo < 0 ? 0 : askedAt[heardTo] + expectedActivity(asked[heardTo]).last;
    QTest::qWait(std::max(1500, int((end - clock.elapsed() / 1000.0) * 1000) + 600));
    const Activity got = activityOf(m_recorder->stop());
    if (heardFrom < 0) {
        QVERIFY2(!got.heard, qPrintable(describe(got)));
        return;
    }
    QVERIFY2(got.heard, "nothing heard");
    // The recording starts before the first step, at an offset not known
    // to the clock: compare lengths from the first heard onset.
    const double expectedSpan =
        askedAt[heardTo] - askedAt[heardFrom] + expectedActivity(asked[heardTo]).span();
    QVERIFY2(got.span() > expectedSpan - 0.1 && got.span() < expectedSpan + 0.4,
             qPrintable(describe(got) + QStringLiteral(", expected %1 s").arg(expectedSpan)));
}

void TestSoundPlayer::streamClosedOnceHeard_data()
{
    // Sounds and the pauses between them (ms), as the game plays them;
    // "hold" stops the server answering and "go" lets it go on, as on a
    // loaded machine where it answers late.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("one sound heard out") << QStringList{"doorshut"};
    QTest::newRow("shorter than the server's buffer") << QStringList{"RollDiceEnd"};
    QTest::newRow("a roll") << QStringList{"shakedice", "1000", "RollDice", "600", "RollDiceEnd"};
    QTest::newRow("a win: bells, then applause")
        << QStringList{"elevator", "250", "elevator", "250", "elevator", "250", "applause"};
    // A sound cut off before the server has answered its stream's creation.
    QTest::newRow("slow server: the roll cut by the end of the roll")
        << QStringList{"shakedice", "1000", "hold", "RollDice", "350", "RollDiceEnd", "100", "go"};
    // A triple as the table plays it: the applause follows the last roll
    // step by 50 ms, the bells follow each other every 250 ms.
    QTest::newRow("slow server: a triple won")
        << QStringList{"shakedice", "2920", "hold", "RollDice", "350", "RollDiceEnd", "50",
                       "applause",  "100",  "go",   "2775",     "hold", "elevator",    "250",
                       "elevator",  "250",  "elevator", "100", "go"};
}

// Once a sound is heard out, its stream is closed: a stream left open keeps
// the server and the sound thread waking for as long as the game runs.
void TestSoundPlayer::streamClosedOnceHeard()
{
    QFETCH(QStringList, steps);
    for (const QString& step : steps) {
        bool isPause = false;
        const int ms = step.toInt(&isPause);
        if (isPause)
            QTest::qWait(ms);
        else if (step == "hold" || step == "go")
            m_server.hold(step == "hold");
        else
            m_player->PlaySoundEffect(step);
    }
    m_player->finishPlaying(8000);
    QTest::qWait(300);
    QCOMPARE(playerStreams(), 0);
    const qint64 before = soundThreadSwitches();
    QVERIFY(before >= 0);
    QTest::qWait(1000);
    const qint64 woken = soundThreadSwitches() - before;
    QVERIFY2(woken == 0, qPrintable(QStringLiteral("the sound thread woke %1 times in 1 s").arg(woken)));
    QVERIFY(activityOf(m_recorder->stop()).heard);
}

// Sounds asked for while the player is still connecting to a server that
// answers late: one connection, the newest sound heard on it. A second
// context per sound would leave the first one open for good.
void TestSoundPlayer::oneClientWhileConnecting()
{
    // init() made a player that has not connected yet.
    m_server.hold(true);
    m_player->PlaySoundEffect("shakedice");
    QTest::qWait(150);
    m_player->PlaySoundEffect("RollDice");
    QTest::qWait(150);
    m_player->PlaySoundEffect("RollDiceEnd");
    QTest::qWait(150);
    m_server.hold(false);
    QVERIFY(QTest::qWaitFor([] { return ownClients() > 0; }, 5000));
    m_player->finishPlaying(3000);
    QCOMPARE(ownClients(), 1);
}

QTEST_MAIN(TestSoundPlayer)
#include "test_sound_player.moc"
