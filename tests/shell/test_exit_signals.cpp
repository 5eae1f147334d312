#include "IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// The program closed by SIGTERM, SIGHUP or SIGINT, or by its event loop
// being told to quit, in a process of its own: the exit sequence runs as
// for the close box, from the title, the table or inside a pause, and
// writes the wallet of that moment; a second signal during the exit ends
// the program at once with the store as it was.
class TestExitSignals : public QObject {
    Q_OBJECT
private slots:
    void closedBySignal_data();
    void closedBySignal();
    void closedByQuit_data();
    void closedByQuit();
    void secondSignalEndsAtOnce_data();
    void secondSignalEndsAtOnce();
    void signalIgnoredAtStartStaysIgnored();

private:
    // Starts the probe; `ignoreHangUp` starts it as nohup does.
    void start(QProcess& probe, const QStringList& args, bool ignoreHangUp = false);
    bool waitForLine(QProcess& probe, const QByteArray& line);
    QByteArray stored() const;
    // The three stash texts of the store, joined by commas.
    QString storedWallet() const;
    QTemporaryDir m_config;
    QByteArray m_out;
};

static const QByteArray OldStore = "[Settings]\nSoundOn=True\nStash0=2\nStash1=1\nStash2=0\n";

void TestExitSignals::start(QProcess& probe, const QStringList& args, bool ignoreHangUp)
{
    QVERIFY(m_config.isValid());
    QDir(m_config.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_config.filePath("Tavelin")));
    QFile old(m_config.filePath("Tavelin/Tavelin.conf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(OldStore);
    old.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_config.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PULSE_SERVER", "unix:" + m_config.filePath("no-pulse-server"));
    probe.setProcessEnvironment(env);
    // The signals' dispositions as a desktop or a terminal gives them, not
    // whatever the test runner's were.
    probe.setChildProcessModifier([ignoreHangUp] {
        for (const int s : {SIGTERM, SIGHUP, SIGINT})
            std::signal(s, SIG_DFL);
        if (ignoreHangUp)
            std::signal(SIGHUP, SIG_IGN);
    });
    m_out.clear();
    probe.start(QStringLiteral(TAVELIN_SIGNAL_PROBE), args);
    QVERIFY(probe.waitForStarted());
}

bool TestExitSignals::waitForLine(QProcess& probe, const QByteArray& line)
{
    QDeadlineTimer deadline(20000);
    while (!m_out.contains(line + '\n') && !deadline.hasExpired()) {
        if (probe.state() != QProcess::Running)
            return false;
        probe.waitForReadyRead(50);
        m_out += probe.readAllStandardOutput();
    }
    return m_out.contains(line + '\n');
}

QByteArray TestExitSignals::stored() const
{
    QFile f(m_config.filePath("Tavelin/Tavelin.conf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no store>");
}

QString TestExitSignals::storedWallet() const
{
    QStringList stash;
    for (int i = 0; i < 3; ++i) {
        stash << IniSettingsStore::iniValue(stored(), "Settings", QStringLiteral("Stash%1").arg(i))
                     .value_or("<none>");
    }
    return stash.join(u',');
}

void TestExitSignals::closedBySignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("wallet"); // Stash0..2 as stored
    const std::pair<const char*, int> exitSignals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},
                                                       {"SIGINT", SIGINT}};
    for (const auto& [name, number] : exitSignals) {
        // The table never opened: the money found at start-up is kept.
        QTest::addRow("%s at the title", name) << number << "title" << "2,1,0";
        QTest::addRow("%s at the table", name) << number << "table" << "9,4,6";
        QTest::addRow("%s inside a pause", name) << number << "pause" << "9,4,6";
    }
}

void TestExitSignals::closedBySignal()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, moment);
    QFETCH(QString, wallet);
    QProcess probe;
    start(probe, {moment});
    QVERIFY2(waitForLine(probe, moment == "pause" ? "pausing" : "waiting"), m_out.constData());
    ::kill(pid_t(probe.processId()), signalNumber);
    QVERIFY2(probe.waitForFinished(10000), "the program did not end");
    m_out += probe.readAllStandardOutput();

    // Ended by that signal, as the parent sees it, after the sequence ran.
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(probe.exitCode(), signalNumber);
    QVERIFY2(!m_out.contains("after pause") && !m_out.contains("event loop returned"), m_out.constData());
    QCOMPARE(storedWallet(), wallet);
    const QByteArray text = stored();
    QVERIFY2(text.contains("\nSoundOn=True\n") && text.contains("\nMainLeft="), text.constData());
}

void TestExitSignals::closedByQuit_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("wallet");
    QTest::newRow("quit inside a pause") << "quit-pause" << "9,4,6";
    QTest::newRow("event loop ended at the title") << "exit-title" << "2,1,0";
}

// A session manager's quit reaches the program as its event loop being
// told to end.
void TestExitSignals::closedByQuit()
{
    QFETCH(QString, moment);
    QFETCH(QString, wallet);
    QProcess probe;
    start(probe, {moment});
    QVERIFY2(probe.waitForFinished(20000), "the program did not end");
    m_out += probe.readAllStandardOutput();
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY2(!m_out.contains("after pause") && !m_out.contains("after the exit sequence"), m_out.constData());
    QCOMPARE(storedWallet(), wallet);
}

void TestExitSignals::secondSignalEndsAtOnce_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("SIGTERM twice") << SIGTERM << SIGTERM;
    QTest::newRow("SIGTERM, then SIGINT") << SIGTERM << SIGINT;
    QTest::newRow("SIGHUP, then SIGTERM") << SIGHUP << SIGTERM;
}

void TestExitSignals::secondSignalEndsAtOnce()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QProcess probe;
    start(probe, {"table", "slow"});
    QVERIFY2(waitForLine(probe, "waiting"), m_out.constData());
    ::kill(pid_t(probe.processId()), first);
    QVERIFY2(waitForLine(probe, "closing"), m_out.constData());
    ::kill(pid_t(probe.processId()), second);
    // Long before the slow exit would have got to the store.
    QVERIFY2(probe.waitForFinished(5000), "the second signal did not end the program");
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(probe.exitCode(), second);
    QCOMPARE(stored(), OldStore);
    QCOMPARE(QDir(m_config.filePath("Tavelin")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Tavelin.conf"});
}

// Started under nohup, the program keeps running when the terminal goes.
void TestExitSignals::signalIgnoredAtStartStaysIgnored()
{
    QProcess probe;
    start(probe, {"table"}, true);
    QVERIFY2(waitForLine(probe, "waiting"), m_out.constData());
    ::kill(pid_t(probe.processId()), SIGHUP);
    QVERIFY2(!probe.waitForFinished(1000), "SIGHUP ended a program started with it ignored");
    QCOMPARE(stored(), OldStore);
    ::kill(pid_t(probe.processId()), SIGTERM);
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(probe.exitCode(), SIGTERM);
    QCOMPARE(storedWallet(), QStringLiteral("9,4,6"));
}

QTEST_GUILESS_MAIN(TestExitSignals)
#include "test_exit_signals.moc"
