// The player with no sound server to talk to (PULSE_SERVER points at a
// socket nobody listens on): every call returns, nothing is heard, nothing
// is reported, and the program stays usable and exits promptly.

#include "SoundPlayer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestSoundNoServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCallReturnsAndNothingBreaks_data();
    void everyCallReturnsAndNothingBreaks();
};

void TestSoundNoServer::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("PULSE_SERVER").contains("nonexistent"),
             "run through ctest, which points PULSE_SERVER at a dead socket");
}

void TestSoundNoServer::everyCallReturnsAndNothingBreaks_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("rounds");
    QTest::newRow("one call") << true << 1;
    QTest::newRow("a burst of calls") << true << 20;
    QTest::newRow("sounds off") << false << 3;
}

void TestSoundNoServer::everyCallReturnsAndNothingBreaks()
{
    QFETCH(bool, soundOn);
    QFETCH(int, rounds);
    // Generous bounds: they catch a hang on the missing server, not speed.
    QElapsedTimer clock;
    clock.start();
    auto player = std::make_unique<SoundPlayer>(soundOn);
    for (int r = 0; r < rounds; ++r)
        for (const char* n : {"rulebritannia", "shakedice", "RollDice", "RollDiceEnd",
                              "elevator", "applause", "peoplelaugh", "doorshut"})
            player->PlaySoundEffect(QString::fromLatin1(n));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    // The event loop goes on as before.
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QTest::qWait(200);
    QVERIFY(ticks >= 5);

    clock.restart();
    player->PlaySoundEffect("doorshut");
    player->finishPlaying(10000);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    player.reset();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestSoundNoServer)
#include "test_sound_noserver.moc"
