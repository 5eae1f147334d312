#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real end of the program, in a process of its own: Exit or the close
// box used while the table waits inside a pause ends the process at once;
// the pause never returns and the settings are on the disk.
class TestExitProcess : public QObject {
    Q_OBJECT
private slots:
    void endsInsideThePause_data();
    void endsInsideThePause();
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

QTEST_GUILESS_MAIN(TestExitProcess)
#include "test_exit_process.moc"
