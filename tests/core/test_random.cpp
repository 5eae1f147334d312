#include "Random.h"

#include <QSet>
#include <QtTest>

#include <chrono>
#include <thread>

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void sourcesMadeOneAfterAnotherStartDifferently();
    void randomDrawsStayInHalfOpenUnitInterval();
};

// The dice must differ from one run to the next. Every other test scripts
// the draws or seeds the source, so a source that seeds itself with a
// constant would pass them all and roll the same game every time.
void TestRandom::sourcesMadeOneAfterAnotherStartDifferently()
{
    // A millisecond apart: two runs of the program never start closer.
    constexpr int Sources = 8;
    QSet<double> firstDraws;
    for (int i = 0; i < Sources; ++i) {
        ClockSeededRandom source;
        firstDraws.insert(source.next());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QCOMPARE(firstDraws.size(), Sources);
}

void TestRandom::randomDrawsStayInHalfOpenUnitInterval()
{
    ClockSeededRandom r(12345);
    int buckets[6] = {};
    for (int i = 0; i < 60000; ++i) {
        const double x = r.next();
        QVERIFY(x >= 0.0 && x < 1.0);
        ++buckets[int(x * 6)];
    }
    for (int b : buckets)
        QVERIFY2(b > 9000 && b < 11000, "draws are not uniform");
}

QTEST_GUILESS_MAIN(TestRandom)
#include "test_random.moc"
