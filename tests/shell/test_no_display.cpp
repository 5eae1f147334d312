#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real program started where it cannot show a window: one line on
// standard error, status 1, no abort, and the settings store untouched.
class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endsWithOneLine_data();
    void endsWithOneLine();
    void displayFreePlatformStillStarts();

private:
    QProcessEnvironment bareEnvironment() const;
    QTemporaryDir m_home;
    QString m_conf;
    QByteArray m_stored;
    QString m_missingDisplay;
};

void TestNoDisplay::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_conf = m_home.filePath("config/Tavelin/Tavelin.conf");
    QVERIFY(QDir().mkpath(QFileInfo(m_conf).absolutePath()));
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
QProcessEnvironment TestNoDisplay::bareEnvironment() const
{
    QProcessEnvironment env;
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("PULSE_SERVER", "unix:" + m_home.filePath("no-pulse-server"));
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_home.filePath("no-session-bus"));
    return env;
}

void TestNoDisplay::endsWithOneLine_data()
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

void TestNoDisplay::endsWithOneLine()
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
void TestNoDisplay::displayFreePlatformStillStarts()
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

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_no_display.moc"
