// With the desktop asking for less motion the cup stands still while it
// shakes and the dice land at rest, and nothing else of the round changes:
// the same pauses, sounds, captions and results, in the same order.
#include "TableFixture.h"

#include "ReducedMotion.h"
#include "TableControls.h"

namespace {
// What a round looked like at each of its pauses.
struct Frame {
    QString cup;
    std::array<QString, 3> dice; // the picture each die shows, empty when hidden
    std::array<int, 3> diceFrame;
    QStringList captions;
    bool operator==(const Frame&) const = default;
};

struct Round {
    QStringList events;
    QStringList violations; // of the table's invariants, once the round is over
    QList<Frame> frames;
    WalletCounts wallet;
};

Round playRound(bool reduced, std::array<int, 3> starts, std::array<int, 3> lengths)
{
    Round out;
    TableFixture f;
    ReducedMotion motion;
    motion.report(ReducedMotion::Source::KdeGlobals, reduced);
    f.sv.services.motion = &motion;
    f.load();
    // £10 on the heart, £1 on the club: the roll below settles one or both.
    f.drag(0, TableLayout::squareRect(0).center());
    f.drag(40, TableLayout::squareRect(3).center());
    f.scriptRoll(starts, lengths);
    f.sv.timeline.events.clear();
    f.sv.pacer.onPause = [&](double) {
        Frame fr;
        QStringList cups;
        for (const char* cup : {"CupStanding", "CupCentre", "CupLeft", "CupRight", "CupThrow"})
            if (f.shown(cup))
                cups << cup;
        fr.cup = cups.join('+');
        for (int die = 0; die < 3; ++die) {
            const QString name = QStringLiteral("Dice(%1)").arg(die);
            fr.dice[die] = f.shown(name) ? f.control<PictureBox>(name)->pictureName() : QString();
        }
        fr.diceFrame = f.table->state().DiceFrame;
        for (int s = 0; s < 6; ++s)
            fr.captions << f.text(QStringLiteral("Label1(%1)").arg(s));
        out.frames << fr;
    };
    f.clickCup();
    out.violations = TableInvariants::violations(TableProbe::snapshot(*f.table));
    out.events = f.sv.timeline.events;
    out.wallet = f.wallet();
    return out;
}
} // namespace

class TestTableMotion : public QObject {
    Q_OBJECT
private slots:
    void sameRoundLessMotion_data();
    void sameRoundLessMotion();
};

void TestTableMotion::sameRoundLessMotion_data()
{
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("4 4 4, a loss and a win") << QList<int>{20, 4, 8} << QList<int>{4, 4, 4};
    QTest::newRow("8 4 4, die 0 twice round") << QList<int>{20, 0, 0} << QList<int>{8, 4, 4};
    QTest::newRow("4 8 8, die 1 backward past 0") << QList<int>{4, 0, 12} << QList<int>{4, 8, 8};
}

void TestTableMotion::sameRoundLessMotion()
{
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, lengths);
    const std::array<int, 3> s{starts[0], starts[1], starts[2]}, l{lengths[0], lengths[1], lengths[2]};
    const Round full = playRound(false, s, l);
    const Round still = playRound(true, s, l);

    QVERIFY2(still.violations.isEmpty(), qPrintable(still.violations.join("; ")));
    QCOMPARE(still.events, full.events);
    QCOMPARE(still.wallet, full.wallet);
    QCOMPARE(still.frames.size(), full.frames.size());
    QVERIFY(full.frames.size() > 20);

    // The landing face of each die: its frame once the roll is over.
    const std::array<int, 3> landing = full.frames.last().diceFrame;
    for (int n = 0; n < full.frames.size(); ++n) {
        const Frame &a = full.frames[n], &b = still.frames[n];
        QCOMPARE(b.captions, a.captions);
        QCOMPARE(b.diceFrame, a.diceFrame);
        // The shake's first pause and the twelve rocking ones: centred.
        if (n <= 12) {
            QCOMPARE(b.cup, QStringLiteral("CupCentre"));
            if (n > 0)
                QCOMPARE(a.cup, QString::fromLatin1(n % 2 ? "CupRight" : "CupLeft"));
        } else {
            QCOMPARE(b.cup, a.cup);
        }
        for (int die = 0; die < 3; ++die) {
            QCOMPARE(b.dice[die].isEmpty(), a.dice[die].isEmpty());
            if (!b.dice[die].isEmpty())
                QCOMPARE(b.dice[die], QStringLiteral("Anidice(%1)").arg(landing[die]));
        }
    }
    // With motion the dice do pass through turning frames.
    bool turned = false;
    for (const Frame& fr : full.frames)
        for (int die = 0; die < 3; ++die)
            turned = turned || (!fr.dice[die].isEmpty() && fr.dice[die] != QStringLiteral("Anidice(%1)").arg(landing[die]));
    QVERIFY(turned);
}

QTEST_MAIN(TestTableMotion)
#include "test_table_motion.moc"
