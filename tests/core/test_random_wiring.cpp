#include "ProductWiring.h"
#include "Random.h"

#include <QtTest>

// The source the program really rolls with is the one main() wires: two
// wirings made one after the other, as two runs would, must start with
// different draws. Fails for a constant seed in the source and for a wiring
// that seeds it or hands the screens something else.
class TestRandomWiring : public QObject {
    Q_OBJECT
private slots:
    void productDiceDifferBetweenRuns();
};

void TestRandomWiring::productDiceDifferBetweenRuns()
{
    double first[2];
    for (double& draw : first) {
        ProductWiring wiring;
        draw = wiring.services.random.next();
    }
    QVERIFY2(first[0] != first[1], qPrintable(QString::number(first[0], 'g', 17)));
}

QTEST_MAIN(TestRandomWiring)
#include "test_random_wiring.moc"
