#include "Pacer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestPacer : public QObject {
    Q_OBJECT
private slots:
    void neverEarlyAndDispatchesEvents_data();
    void neverEarlyAndDispatchesEvents();
    void nonPositiveLengthReturnsAtOnce();
};

void TestPacer::neverEarlyAndDispatchesEvents_data()
{
    QTest::addColumn<double>("seconds");
    QTest::newRow("0.05") << 0.05;
    QTest::newRow("0.25") << 0.25;
}

// The pause must keep the window alive: a timer that fires every 10 ms (as
// mouse moves would) runs inside it, and does not cut the pause short.
void TestPacer::neverEarlyAndDispatchesEvents()
{
    QFETCH(double, seconds);
    int ticks = 0;
    QTimer busy;
    busy.setInterval(10);
    connect(&busy, &QTimer::timeout, [&] { ++ticks; });
    busy.start();

    EventLoopPacer pacer;
    QElapsedTimer clock;
    clock.start();
    pacer.pause(seconds);
    const qint64 ns = clock.nsecsElapsed();

    QVERIFY2(ns >= qint64(seconds * 1e9), qPrintable(QString::number(ns)));
    QVERIFY(ns < qint64(seconds * 1e9) + 1'000'000'000); // no hang
    QVERIFY(ticks >= 2);
}

void TestPacer::nonPositiveLengthReturnsAtOnce()
{
    EventLoopPacer pacer;
    QElapsedTimer clock;
    clock.start();
    pacer.pause(0);
    pacer.pause(-1);
    QVERIFY(clock.elapsed() < 100);
}

QTEST_GUILESS_MAIN(TestPacer)
#include "test_pacer.moc"
