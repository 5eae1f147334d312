#include "SessionBus.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

// A bus stand-in on a unix socket: it takes connections and either answers
// the client's first words or keeps silent. It runs on its own thread, as a
// real bus is another process.
class FakeBus {
public:
    FakeBus(const QString& path, bool answer) : m_path(path), m_answer(answer)
    {
        m_thread = std::thread([this] { run(); });
        while (!m_listening)
            QThread::msleep(1);
    }
    ~FakeBus()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    void run()
    {
        QLocalServer server;
        server.listen(m_path);
        m_listening = true;
        QList<QLocalSocket*> held;
        while (!m_stop) {
            if (server.waitForNewConnection(20)) {
                QLocalSocket* s = server.nextPendingConnection();
                held << s;
                if (m_answer && s->waitForReadyRead(1000)) {
                    s->write("REJECTED EXTERNAL\r\n");
                    s->flush();
                }
            }
        }
        qDeleteAll(held);
    }
    QString m_path;
    bool m_answer;
    std::atomic<bool> m_listening{false}, m_stop{false};
    std::thread m_thread;
};

class TestSessionBus : public QObject {
    Q_OBJECT
private slots:
    void onlyASilentBusIsSwitchedOff_data();
    void onlyASilentBusIsSwitchedOff();
    void cleanup() { qunsetenv("DBUS_SESSION_BUS_ADDRESS"); }
};

void TestSessionBus::onlyASilentBusIsSwitchedOff_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("switchedOff");
    QTest::newRow("a bus that answers") << "answers" << false;
    QTest::newRow("a bus that never answers") << "silent" << true;
    QTest::newRow("no bus at the address") << "absent" << false;
    QTest::newRow("an address of another transport") << "tcp" << false;
    QTest::newRow("no address at all") << "unset" << false;
}

void TestSessionBus::onlyASilentBusIsSwitchedOff()
{
    QFETCH(QString, kind);
    QFETCH(bool, switchedOff);
    QTemporaryDir dir;
    const QString path = dir.filePath("bus");
    std::unique_ptr<FakeBus> bus;
    if (kind == "answers" || kind == "silent")
        bus = std::make_unique<FakeBus>(path, kind == "answers");

    QByteArray address = "unix:path=" + QFile::encodeName(path) + ",guid=0123";
    if (kind == "tcp")
        address = "tcp:host=localhost,port=1";
    if (kind == "unset")
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(SessionBus::disableIfSilent(300), switchedOff);
    QVERIFY(clock.elapsed() < 5000); // bounded, never a hang
    if (switchedOff) {
        // The address left behind refuses at once.
        QLocalSocket probe;
        const QByteArray now = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY(now != address);
        QVERIFY(now.startsWith("unix:path="));
        probe.connectToServer(QString::fromLocal8Bit(now.mid(10)));
        QVERIFY(!probe.waitForConnected(100));
    } else if (kind != "unset") {
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
    }
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "test_session_bus.moc"
