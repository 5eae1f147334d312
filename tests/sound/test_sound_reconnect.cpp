// A sound server that is not there the whole time: started after the
// player, or killed and started again between two sounds. Sounds asked for
// while it is away are not heard, not even later; once it is back, the next
// roll is heard. Each row runs a PulseAudio daemon of its own and records
// its null sink's monitor.

#include "PrivateServer.h"
#include "Recording.h"

#include "SoundPlayer.h"
#include "SoundResources.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace soundtest;

namespace {

QString describe(const Activity& a)
{
    return a.heard ? QStringLiteral("heard %1 s to %2 s").arg(a.first).arg(a.last)
                   : QStringLiteral("nothing heard");
}

// The longest PlaySoundEffect call so far, in microseconds.
struct CallCost {
    qint64 maxUs = 0;
    void play(SoundPlayer& p, const char* name)
    {
        QElapsedTimer t;
        t.start();
        p.PlaySoundEffect(QString::fromLatin1(name));
        maxUs = std::max(maxUs, t.nsecsElapsed() / 1000);
    }
};

} // namespace

class TestSoundReconnect : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rollHeardOnceServerIsBack_data();
    void rollHeardOnceServerIsBack();
};

void TestSoundReconnect::initTestCase()
{
    if (!PrivateServer::available())
        QSKIP("needs pulseaudio, pacat and parec (Debian: pulseaudio, pulseaudio-utils)");
}

void TestSoundReconnect::rollHeardOnceServerIsBack_data()
{
    QTest::addColumn<bool>("upAtStart");
    QTest::addColumn<int>("downMs"); // how long the server is away
    QTest::newRow("server started after the player") << false << 1500;
    QTest::newRow("server restarted at once") << true << 300;
    // Longer than a quick respawn: a crash and a manual start, an update.
    QTest::newRow("server restarted after a while") << true << 3500;
}

void TestSoundReconnect::rollHeardOnceServerIsBack()
{
    QFETCH(bool, upAtStart);
    QFETCH(int, downMs);
    const bool soundOn = true;
    PrivateServer server;
    server.pointAt();
    if (upAtStart)
        QVERIFY2(server.start(), "the private sound server did not start");
    auto player = std::make_unique<SoundPlayer>(soundOn);
    CallCost cost;

    if (upAtStart) {
        MonitorRecorder before;
        QVERIFY2(before.start(), "parec records nothing from nullsink.monitor");
        cost.play(*player, "RollDice");
        QTest::qWait(1500);
        const Activity got = activityOf(before.stop());
        QVERIFY2(got.heard, "not heard even before the server went away");
        server.kill();
    }
    // Asked for while nobody listens: not heard, now or later.
    cost.play(*player, "rulebritannia");
    QTest::qWait(downMs);
    cost.play(*player, "doorshut");

    QVERIFY2(server.start(), "the private sound server did not start again");
    QElapsedTimer sinceReturn;
    sinceReturn.start();
    MonitorRecorder after;
    QVERIFY2(after.start(), "parec records nothing from nullsink.monitor");
    const double recordingFrom = sinceReturn.elapsed() / 1000.0;
    QElapsedTimer recorded; // recording positions, as near as the clock tells
    recorded.start();
    QTest::qWait(500); // nothing of what was asked for before may come now
    // A roll, as the table plays it: the shaking, and a second later the
    // rattle of the dice cutting it off.
    const double shakeAt = recorded.elapsed() / 1000.0;
    cost.play(*player, "shakedice");
    QTest::qWait(1000);
    const double rattleAt = recorded.elapsed() / 1000.0;
    cost.play(*player, "RollDice");
    QTest::qWait(1500);
    const Activity got = activityOf(after.stop());

    QVERIFY2(got.heard, "the roll after the server came back was not heard");
    // Nothing before the roll: the sounds asked for during the outage stay
    // unheard. The shaking is heard from its start (not only the rattle, as
    // after a late reconnection), and what is heard ends with the rattle.
    const QString heard = describe(got) +
                          QStringLiteral("; shaking asked for at %1 s, rattle at %2 s").arg(shakeAt).arg(rattleAt);
    QVERIFY2(got.first > shakeAt - 0.05 && got.first < shakeAt + 0.5, qPrintable(heard));
    const double rattle = activityOf(decodedAtMonitorRate(fetchSoundEffect("RollDice"))).span();
    QVERIFY2(got.last > rattleAt + rattle - 0.1 && got.last < rattleAt + rattle + 0.5,
             qPrintable(heard));
    qInfo("server back -> roll heard at %.0f ms (asked for at %.0f ms); first sound %.0f ms "
          "after it was asked for; longest PlaySoundEffect call %lld us",
          (recordingFrom + got.first) * 1000, (recordingFrom + shakeAt) * 1000,
          (got.first - shakeAt) * 1000, cost.maxUs);

    QElapsedTimer t;
    t.start();
    player.reset();
    QVERIFY2(t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
}

QTEST_GUILESS_MAIN(TestSoundReconnect)
#include "test_sound_reconnect.moc"
