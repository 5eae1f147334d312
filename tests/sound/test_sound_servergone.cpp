// The sound server goes away while a sound plays: the player notices, the
// exit does not wait for a sound nobody hears, later calls stay silent and
// return at once. Runs its own PulseAudio daemon so it can kill it.

#include "PrivateServer.h"

#include "SoundPlayer.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace soundtest;

class TestSoundServerGone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void serverKilledWhilePlaying();

private:
    PrivateServer m_server;
};

void TestSoundServerGone::initTestCase()
{
    if (!PrivateServer::available())
        QSKIP("needs pulseaudio, pacat and parec (Debian: pulseaudio, pulseaudio-utils)");
    QVERIFY2(m_server.start(), "the private sound server did not start");
}

void TestSoundServerGone::serverKilledWhilePlaying()
{
    const bool soundOn = true;
    auto player = std::make_unique<SoundPlayer>(soundOn);
    player->PlaySoundEffect("peoplelaugh"); // 6.55 s
    QTest::qWait(1500);
    m_server.kill();
    QTest::qWait(300);

    // Nothing can be heard any more, so nothing is waited for; generous
    // bounds, far below the 5 s the laughter still had to run.
    QElapsedTimer clock;
    clock.start();
    player->finishPlaying(10000);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));

    clock.restart();
    for (const char* n : {"doorshut", "elevator", "applause"})
        player->PlaySoundEffect(QString::fromLatin1(n));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(300);
    clock.restart();
    player->finishPlaying(10000);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));

    clock.restart();
    player.reset();
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestSoundServerGone)
#include "test_sound_servergone.moc"
