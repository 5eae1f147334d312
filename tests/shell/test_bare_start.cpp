#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The real program started in a bare world. Where it cannot show a window:
// one line on standard error, status 1, no abort, the settings store
// untouched. Where there is no home for the store: it runs, and says once
// that settings will not be kept.
class TestBareStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endsWithOneLine_data();
    void endsWithOneLine();
    void displayFreePlatformStillStarts();
    void noHomeStillRuns();

private:
    QProcessEnvironment bareEnvironment() const;
    QTemporaryDir m_home;
    QString m_conf;
    QByteArray m_stored;
    QString m_missingDisplay;
};

void TestBareStart::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_conf = m_home.filePath("config/Tavelin/Tavelin.conf");
    QVERIFY(QDir().mkpath(QFileInfo(m_conf).absolutePath()));
    QVERIFY(QDir().mkpath(m_home.filePath("run")));
    QVERIFY(QFile::setPermissions(m_home.filePath("run"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    m_stored = "[Settings]\nMainLeft=1500\nMainTop=1500\nSoundOn=False\nStash0=2\nStash1=1\nStash2=7\n";
    QFile f(m_conf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(m_stored), m_stored.size());
    f.close();

    // A display number no X server here listens on, by file or abstract socket.
    QFile sockets("/proc/net/unix");
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int n = 4711; n < 4800; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (!QFile::exists(socket) && !listening.contains(socket.toLatin1() + '\n')) {
            m_missingDisplay = QStringLiteral(":%1").arg(n);
            break;
        }
    }
    QVERIFY(!m_missingDisplay.isEmpty());
}

// Nothing of the caller's environment: no display, no session, no sound.
QProcessEnvironment TestBareStart::bareEnvironment() const
{
    QProcessEnvironment env;
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", m_home.filePath("run"));
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("PULSE_SERVER", "unix:" + m_home.filePath("no-pulse-server"));
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_home.filePath("no-session-bus"));
    return env;
}

void TestBareStart::endsWithOneLine_data()
{
    QTest::addColumn<QStringList>("settings"); // NAME=value added to the bare environment
    QTest::addColumn<QString>("why");          // what the line must say after the colon
    QTest::newRow("no display at all") << QStringList()
                                       << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    QTest::newRow("display without a server")
        << QStringList{"DISPLAY=" + m_missingDisplay}
        << "could not connect to display " + m_missingDisplay;
    QTest::newRow("X11 chosen, no display") << QStringList{"QT_QPA_PLATFORM=xcb"}
                                            << "could not connect to display";
    QTest::newRow("Wayland display that is not there") << QStringList{"WAYLAND_DISPLAY=nowhere"}
                                                       << "could not connect to display";
    QTest::newRow("platform that does not exist") << QStringList{"QT_QPA_PLATFORM=nonesuch"}
                                                  << "Could not find the Qt platform plugin";
}

void TestBareStart::endsWithOneLine()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, why);
    QProcessEnvironment env = bareEnvironment();
    for (const QString& s : settings)
        env.insert(s.section(u'=', 0, 0), s.section(u'=', 1));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAVELIN_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(20000), "the program did not end");

    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no abort
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
    QVERIFY2(err.startsWith("cannot open a display: " + why), qPrintable(err));

    QFile f(m_conf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), m_stored);
    QCOMPARE(QDir(m_home.filePath("config/Tavelin")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Tavelin.conf"});
}

// The check must not stand in the way of a platform that needs no display.
void TestBareStart::displayFreePlatformStillStarts()
{
    QProcessEnvironment env = bareEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAVELIN_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // It runs until told to end; one that gave up on the display is gone by now.
    const bool ended = program.waitForFinished(1500);
    const QByteArray err = program.readAllStandardError();
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(!ended, err.constData());
    QVERIFY2(!err.contains("cannot open a display"), err.constData());
}

// An account whose home does not exist (nobody's is /nonexistent), with
// neither HOME nor XDG_CONFIG_HOME set: no place for the store at all.
void TestBareStart::noHomeStillRuns()
{
    if (::geteuid() != 0)
        QSKIP("only root can start the program as an account without a home");
    // A copy of the program that the other account can reach wherever the
    // build lies, and the toolkit's runtime folder, which it would otherwise
    // make in /tmp.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString copy = scratch.filePath("tavelin");
    const QString runtime = scratch.filePath("run");
    QVERIFY(QFile::copy(QStringLiteral(TAVELIN_PROGRAM), copy));
    QVERIFY(QDir().mkpath(runtime));
    QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(copy).constData(), 0755), 0);
    QCOMPARE(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PULSE_SERVER", "unix:/nonexistent/no-pulse-server");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory("/");
    program.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
    });
    program.start(copy, {});
    QVERIFY(program.waitForStarted());
    const QByteArray said = "settings will not be kept";
    QByteArray err;
    QDeadlineTimer deadline(10000);
    while (!err.contains(said) && !deadline.hasExpired() && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        err += program.readAllStandardError();
    }
    // Past the start: the table and the title screen have had time to read.
    const bool ended = program.waitForFinished(1500);
    err += program.readAllStandardError();
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(!ended, err.constData());
    QCOMPARE(err.count(said), 1);
    QVERIFY(!QFileInfo::exists("/nonexistent"));
    QVERIFY(!QFileInfo::exists("/.config/Tavelin"));
}

QTEST_GUILESS_MAIN(TestBareStart)
#include "test_bare_start.moc"
