// The sound server goes away while a sound plays: the player notices, the
// exit does not wait for a sound nobody hears, later calls stay silent and
// return at once. Runs its own PulseAudio daemon so it can kill it.

#include "shell/AppState.h"
#include "shell/SoundPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <memory>

class TestSoundServerGone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverKilledWhilePlaying();

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

void TestSoundServerGone::initTestCase()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty())
        QSKIP("pulseaudio is not installed");
    QVERIFY(m_dir.isValid());
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.remove(QStringLiteral("PULSE_SERVER"));
    m_daemon.setProcessEnvironment(env);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                     QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                     QStringLiteral("--log-level=error"),
                     QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                         socket,
                     QStringLiteral("--load=module-null-sink sink_name=doomed")};
    if (::geteuid() == 0)
        args.prepend(QStringLiteral("--system=false"));
    m_daemon.start(pulseaudio, args);
    QVERIFY(m_daemon.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(socket) && t.elapsed() < 10000)
        QTest::qWait(50);
    QVERIFY2(QFileInfo::exists(socket), "the private daemon did not come up");
    // Before the player's first contact with any server.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
}

void TestSoundServerGone::cleanupTestCase()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

void TestSoundServerGone::serverKilledWhilePlaying()
{
    AppState state;
    auto player = std::make_unique<SoundPlayer>(state);
    player->PlaySoundEffect("peoplelaugh"); // 6.55 s
    QTest::qWait(1500);
    m_daemon.kill();
    QVERIFY(m_daemon.waitForFinished(5000));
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
