#include "DisplayLoss.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <atomic>

// The platform plugins' last words are seen, and the end they ask for runs
// on the GUI thread, which owns the wallet, while the plugin's thread that
// saw the loss is held back from ending the process under it.
class TestDisplayLoss : public QObject {
    Q_OBJECT
private slots:
    void lastWords_data();
    void lastWords();
    void lossOnTheGuiThreadEndsAtOnce();
    void lossOnAPluginThreadIsHandedOver();
    void otherWarningsPassThrough();
    void cleanup() { DisplayLoss::unwatch(); }
};

void TestDisplayLoss::lastWords_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("loss");
    // Qt 6.4's own texts.
    QTest::newRow("xcb") << "The X11 connection broke (error 1). Did the X11 server die?" << true;
    QTest::newRow("Xlib") << "The X11 connection broke: I/O error (code 1)" << true;
    QTest::newRow("Wayland") << "The Wayland connection broke. Did the Wayland compositor die?"
                             << true;
    QTest::newRow("Wayland, other error")
        << "The Wayland connection experienced a fatal error: Protocol error" << true;
    QTest::newRow("a warning of the same plugin")
        << "QXcbConnection: XCB error: 3 (BadWindow)" << false;
    QTest::newRow("the words inside another message")
        << "retrying: The X11 connection broke (error 1)" << false;
}

void TestDisplayLoss::lastWords()
{
    QFETCH(QString, message);
    QFETCH(bool, loss);
    QCOMPARE(DisplayLoss::isLossMessage(message), loss);
}

void TestDisplayLoss::lossOnTheGuiThreadEndsAtOnce()
{
    int ends = 0;
    DisplayLoss::watch([&] { ++ends; });
    // Printed as ever, and before the end.
    QTest::ignoreMessage(QtWarningMsg, "The X11 connection broke (error 1). Did the X11 server die?");
    QTest::ignoreMessage(QtWarningMsg, "The X11 connection broke: I/O error (code 1)");
    // The xcb plugin's exit(1) comes right after its warning returns.
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    QCOMPARE(ends, 1);
    // Once only, as when both of Wayland's threads see it.
    qWarning("The X11 connection broke: I/O error (code 1)");
    QCoreApplication::processEvents();
    QCOMPARE(ends, 1);
}

void TestDisplayLoss::lossOnAPluginThreadIsHandedOver()
{
    std::atomic<bool> warningReturned{false};
    QThread* ranOn = nullptr;
    bool pluginThreadStillHeld = false;
    DisplayLoss::watch([&] {
        ranOn = QThread::currentThread();
        pluginThreadStillHeld = !warningReturned;
    });
    // Wayland's frame-callback thread: its _exit(1) follows the warning.
    QThread* plugin = QThread::create([&] {
        qWarning("The Wayland connection broke. Did the Wayland compositor die?");
        warningReturned = true;
    });
    plugin->start();
    QElapsedTimer clock;
    clock.start();
    while (!ranOn && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCOMPARE(ranOn, QThread::currentThread());
    QVERIFY2(pluginThreadStillHeld, "the plugin's thread went on to end the process first");
    QVERIFY(plugin->wait(DisplayLoss::HandOverMs + 5000));
    delete plugin;
}

void TestDisplayLoss::otherWarningsPassThrough()
{
    int ends = 0;
    DisplayLoss::watch([&] { ++ends; });
    QTest::ignoreMessage(QtWarningMsg, "QXcbConnection: XCB error: 3 (BadWindow)");
    qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
    QCoreApplication::processEvents();
    QCOMPARE(ends, 0);
}

QTEST_GUILESS_MAIN(TestDisplayLoss)
#include "test_display_loss.moc"
