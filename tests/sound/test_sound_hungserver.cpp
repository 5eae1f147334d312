// A sound server that takes the connection and then never answers (a hung
// daemon): the UI thread must not notice. PlaySoundEffect returns at once,
// timers keep firing, finishPlaying keeps to its bound, the sounds asked for
// while the player waits for its answer open no further connection, and
// once the server drops the connection the player shuts down promptly.

#include "SoundPlayer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

class TestSoundHungServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void uiThreadNeverWaits();
    void shutsDownOnceServerDrops();

private:
    int acceptWaiting();
    int m_listener = -1;
    std::vector<int> m_accepted;
    bool m_soundOn = true; // the shell's switch
    std::unique_ptr<SoundPlayer> m_player;
};

// Listens and never accepts: the kernel completes the client's connection,
// the client's requests go unanswered.
void TestSoundHungServer::initTestCase()
{
    const QByteArray address = qgetenv("PULSE_SERVER");
    QVERIFY2(address.startsWith("unix:"), "run through ctest, which sets PULSE_SERVER");
    const QByteArray path = address.mid(5);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    QVERIFY(std::size_t(path.size()) < sizeof sa.sun_path);
    std::memcpy(sa.sun_path, path.constData(), std::size_t(path.size()));
    ::unlink(path.constData());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(m_listener >= 0);
    QVERIFY(::bind(m_listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0);
    QVERIFY(::listen(m_listener, 16) == 0);
}

void TestSoundHungServer::uiThreadNeverWaits()
{
    m_player = std::make_unique<SoundPlayer>(m_soundOn);
    // Bounds far below the client library's 30 s timeout: a call that
    // waited on the server would blow through them.
    QElapsedTimer clock;
    clock.start();
    for (const char* n : {"rulebritannia", "shakedice", "RollDice", "RollDiceEnd", "elevator"})
        m_player->PlaySoundEffect(QString::fromLatin1(n));
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));

    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QTest::qWait(500);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));

    m_player->PlaySoundEffect("doorshut");
    clock.restart();
    m_player->finishPlaying(300);
    QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 3000,
             qPrintable(QString::number(clock.elapsed())));

    // Six sounds asked for while the first connection waits: still one
    // client at the server. A second context per sound would pile up
    // connections, each left open once the server answers.
    QCOMPARE(acceptWaiting(), 1);
}

// The connections the server has not taken yet, taken now and counted.
int TestSoundHungServer::acceptWaiting()
{
    const int flags = ::fcntl(m_listener, F_GETFL);
    ::fcntl(m_listener, F_SETFL, flags | O_NONBLOCK);
    int n = 0;
    for (int fd; (fd = ::accept(m_listener, nullptr, nullptr)) >= 0; ++n)
        m_accepted.push_back(fd); // held open, never answered
    return n;
}

void TestSoundHungServer::shutsDownOnceServerDrops()
{
    QVERIFY(m_player);
    ::close(m_listener); // resets every connection still waiting
    m_listener = -1;
    for (int fd : m_accepted)
        ::close(fd);
    m_accepted.clear();
    QElapsedTimer clock;
    clock.start();
    m_player.reset();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestSoundHungServer)
#include "test_sound_hungserver.moc"
