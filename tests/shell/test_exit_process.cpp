#include "ProgramEnd.h"
#include "SoundResources.h"
#include "sound/PrivateServer.h"
#include "sound/Recording.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The real end of the program, in a process of its own: Exit or the close
// box used while the table waits inside a pause ends the process at once;
// the pause never returns and the settings are on the disk. With a sound
// server of the test's own: Exit lets the door be heard out, a signal does
// not wait for it.
class TestExitProcess : public QObject {
    Q_OBJECT
private slots:
    void endsInsideThePause_data();
    void endsInsideThePause();
    void exitHearsTheDoorOut();
    void signalDoesNotWaitForTheDoor();

private:
    // The probe on the private server, its store in `config`.
    bool startOnServer(QProcess& probe, const QTemporaryDir& config, const QString& how);
    bool serverUp() { return m_serverUp || (m_serverUp = m_server.start()); }
    soundtest::PrivateServer m_server;
    bool m_serverUp = false;
};

void TestExitProcess::endsInsideThePause_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("storeWritable");
    QTest::newRow("Exit command") << "menu" << true;
    QTest::newRow("close box") << "closebox" << true;
    QTest::newRow("store cannot be written") << "menu" << false;
}

void TestExitProcess::endsInsideThePause()
{
    QFETCH(QString, how);
    QFETCH(bool, storeWritable);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString conf = config.filePath("Tavelin/Tavelin.conf");
    if (!storeWritable) {
        // The store's folder is a plain file: nothing can be written there.
        QFile blocker(config.filePath("Tavelin"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("blocker");
    }

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Its title tune and door sound must not reach a sound server that
    // other tests record from; without one the player stays silent.
    env.insert("PULSE_SERVER", "unix:" + config.filePath("no-pulse-server"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(TAVELIN_EXIT_PROBE), {how});
    QVERIFY(probe.waitForStarted());
    QVERIFY2(probe.waitForFinished(30000), "the program did not end");

    const QByteArray out = probe.readAllStandardOutput();
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY2(out.contains("pausing\n"), out.constData());
    QVERIFY2(!out.contains("after pause"), out.constData());
    QVERIFY2(!out.contains("event loop returned"), out.constData());

    if (storeWritable) {
        QFile file(conf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        for (const char* line : {"SoundOn=True\n", "Stash0=7\n", "Stash1=3\n", "Stash2=9\n",
                                 "MainLeft=", "MainTop="})
            QVERIFY2(text.contains(line), text.constData());
    } else {
        QVERIFY(!QFile::exists(conf));
    }
}

bool TestExitProcess::startOnServer(QProcess& probe, const QTemporaryDir& config,
                                    const QString& how)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // PULSE_SERVER: ours
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(env);
    probe.setChildProcessModifier([] {
        for (const int s : {SIGTERM, SIGHUP, SIGINT})
            std::signal(s, SIG_DFL);
    });
    probe.start(QStringLiteral(TAVELIN_EXIT_PROBE), {how});
    return probe.waitForStarted();
}

// The door sound is the last thing the program does: the process may end
// only once its samples have reached the sink, every one of them, or the
// server drops what it still holds of them with the client.
void TestExitProcess::exitHearsTheDoorOut()
{
    using namespace soundtest;
    if (!PrivateServer::available())
        QSKIP("needs pulseaudio, pacat and parec (Debian: pulseaudio, pulseaudio-utils)");
    QVERIFY2(serverUp(), "the private sound server did not start");
    const Activity door = activityOf(decodedAtMonitorRate(fetchSoundEffect("doorshut")));
    QVERIFY(door.heard);
    QVERIFY2(door.last * 1000 < ImmediateEnd::DoorSoundMs, "the door outlasts the wait for it");

    QTemporaryDir config;
    MonitorRecorder recorder;
    QVERIFY2(recorder.start(), "parec records nothing from nullsink.monitor");
    QProcess probe;
    // The title's tune plays, then Exit inside a pause: the door cuts it off.
    QVERIFY(startOnServer(probe, config, "menu"));
    QVERIFY2(probe.waitForFinished(30000), "the program did not end");
    QCOMPARE(probe.exitCode(), 0);
    const std::vector<float> heard = recorder.stop();
    const Activity got = activityOf(heard);
    QVERIFY2(got.heard, "nothing reached the sink");

    // Where in the recording the door began: the onset at which what was
    // heard follows the door's loudness best, over its whole length.
    double bestMatch = -1, onset = 0;
    Activity from = got;
    for (double o = std::max(got.first, got.last - door.span() - 1.0); o <= got.last; o += 0.01) {
        from.first = o;
        const double m = envelopeMatch(from, door, door.span());
        if (m > bestMatch) {
            bestMatch = m;
            onset = o;
        }
    }
    qInfo("sound from %.2f s, the door from %.2f s, heard to %.2f s (image %.3f s), envelope "
          "match %.3f", got.first, onset, got.last, door.span(), bestMatch);
    QVERIFY2(bestMatch > 0.9, qPrintable(QString::number(bestMatch)));
    // Heard to its end, not cut off with the process.
    QVERIFY2(got.last - onset > door.span() - 0.06,
             qPrintable(QStringLiteral("heard %1 s of the door's %2 s")
                            .arg(got.last - onset)
                            .arg(door.span())));
}

// The session that sends SIGTERM is ending: the program stores and goes,
// and does not hold the session's end up for the door.
void TestExitProcess::signalDoesNotWaitForTheDoor()
{
    using namespace soundtest;
    if (!PrivateServer::available())
        QSKIP("needs pulseaudio, pacat and parec (Debian: pulseaudio, pulseaudio-utils)");
    QVERIFY2(serverUp(), "the private sound server did not start");
    const Activity door = activityOf(decodedAtMonitorRate(fetchSoundEffect("doorshut")));

    QTemporaryDir config;
    QProcess probe;
    QVERIFY(startOnServer(probe, config, "table"));
    QByteArray out;
    QDeadlineTimer deadline(20000);
    while (!out.contains("waiting\n") && !deadline.hasExpired() && probe.state() == QProcess::Running) {
        probe.waitForReadyRead(50);
        out += probe.readAllStandardOutput();
    }
    QVERIFY2(out.contains("waiting\n"), out.constData());
    // The title's tune under way: the connection is up, as in play.
    QTest::qWait(1000);

    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(probe.processId()), SIGTERM);
    QVERIFY2(probe.waitForFinished(10000), "the program did not end");
    const qint64 ms = clock.elapsed();
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(probe.exitCode(), SIGTERM);
    qInfo("ended %lld ms after SIGTERM; the door lasts %.0f ms", ms, door.span() * 1000);
    // Waiting for the door would take all of its length.
    QVERIFY2(ms < qint64(door.span() * 1000), qPrintable(QString::number(ms)));
    QFile store(config.filePath("Tavelin/Tavelin.conf"));
    QVERIFY(store.open(QIODevice::ReadOnly));
    QVERIFY2(store.readAll().contains("Stash0=7\n"), "the wallet was not stored");
}

QTEST_GUILESS_MAIN(TestExitProcess)
#include "test_exit_process.moc"
