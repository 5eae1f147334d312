// The roll sequence's settlement as timelines: captions, payout pieces,
// stakes home, winnings collected, every pause and sound, and the money on
// the table at each step.
#include "TableFixture.h"

#include "TableControls.h"

Q_DECLARE_METATYPE(WalletCounts)

using TableLayout::squareRect;

class TestTableSettle : public QObject {
    Q_OBJECT
private slots:
    void exampleRoundStepByStep();
    void winIsLaidOutInPieces_data();
    void winIsLaidOutInPieces();
    void lostSquaresAndATripleWithoutABet();
    void severalWonSquaresInOrder();
    void countsAboveTwentyAfterARound_data();
    void countsAboveTwentyAfterARound();
    void emptyWalletOffersAnother200_data();
    void emptyWalletOffersAnother200();
    void newGameDuringSettlementWaits();
};

namespace {
// Pauses of a roll whose dice all roll 4 frames: shake, six rocks, throw,
// six steps.
constexpr int RollPauses = 1 + 12 + 1 + 6;

QStringList afterRoll(const TableFixture& f)
{
    const QStringList& e = f.sv.timeline.events;
    const int end = e.indexOf("sound RollDiceEnd");
    return end < 0 ? QStringList() : e.mid(end + 2);
}

// Places pieces on a square side by side, each dragged from the pile.
void bet(TableFixture& f, int square, const QList<int>& pieces)
{
    for (int n = 0; n < pieces.size(); ++n)
        f.drag(pieces[n], squareRect(square).center() + QPoint(0, 4 * n - 8));
}

QString visiblePayouts(const TableFixture& f)
{
    QStringList out;
    for (int j = 0; j < TableLayout::PayoutCount; ++j)
        if (f.shown(QStringLiteral("Payout(%1)").arg(j)))
            out << QStringLiteral("%1:%2").arg(j).arg(f.control<PictureBox>(QStringLiteral("Payout(%1)").arg(j))->pictureName());
    return out.join(' ');
}
}

void TestTableSettle::exampleRoundStepByStep()
{
    TableFixture f;
    f.load();
    bet(f, 0, {12, 31});  // £10 placed first, then £5
    bet(f, 3, {49, 48});  // two £1 coins
    QCOMPARE(f.text("Label1(0)"), QString("£15 Bet"));
    QCOMPARE(f.text("Label1(3)"), QString("£2 Bet"));
    QCOMPARE(f.moneyOnTable(), 200);
    f.scriptRollTo(0, 0, 5);
    f.sv.timeline.events.clear();

    QStringList steps;
    f.sv.pacer.onPause = [&](double) {
        if (f.sv.pacer.count <= RollPauses)
            return;
        const WalletCounts w = f.wallet();
        steps << QStringLiteral("%1|%2|%3,%4,%5|%6|%7%8%9%10|%11")
                     .arg(f.text("Label1(0)"), f.text("Label1(3)"))
                     .arg(w[0]).arg(w[1]).arg(w[2])
                     .arg(visiblePayouts(f))
                     .arg(f.shown("Money(12)") ? "T" : "-").arg(f.shown("Money(31)") ? "F" : "-")
                     .arg(f.shown("Money(49)") ? "o" : "-").arg(f.shown("Money(48)") ? "o" : "-")
                     .arg(f.moneyOnTable());
    };
    f.clickCup();

    QCOMPARE(afterRoll(f), (QStringList{
        "pause 1",
        "sound elevator", "pause 0.25", "sound elevator", "pause 0.25", "sound elevator", "pause 0.25",
        "pause 0.5", "pause 0.5", "pause 0.5",
        "pause 0.5", "pause 0.5",
        "pause 0.5", "pause 0.5", "pause 0.5"}));
    const QString p0 = "0:TenPound", p1 = "1:TenPound", p2 = "2:TenPound";
    QCOMPARE(steps, (QStringList{
        "WIN £30|£2 Bet|12,11,8||TFoo|200",
        "WIN £30|£2 Bet|12,11,8|" + p0 + "|TFoo|210",
        "WIN £30|£2 Bet|12,11,8|" + p0 + " " + p1 + "|TFoo|220",
        "WIN £30|£2 Bet|12,11,8|" + p0 + " " + p1 + " " + p2 + "|TFoo|230",
        // Square 3 lost: the coins vanish top first, a pause before each.
        "WIN £30|YOU LOSE|12,11,8|" + p0 + " " + p1 + " " + p2 + "|TFoo|230",
        "WIN £30|YOU LOSE|12,11,8|" + p0 + " " + p1 + " " + p2 + "|TFoo|230",
        "WIN £30|YOU LOSE|12,11,8|" + p0 + " " + p1 + " " + p2 + "|TFo-|229",
        // The stakes of square 0 go home, top first.
        "WIN £30|YOU LOSE|12,11,8|" + p0 + " " + p1 + " " + p2 + "|TF--|228",
        "WIN £30|YOU LOSE|12,12,8|" + p0 + " " + p1 + " " + p2 + "|TF--|228",
        // The winnings are collected from the highest slot down.
        "WIN £30|YOU LOSE|13,12,8|" + p0 + " " + p1 + " " + p2 + "|TF--|228",
        "WIN £30|YOU LOSE|14,12,8|" + p0 + " " + p1 + "|TF--|228",
        "WIN £30|YOU LOSE|15,12,8|" + p0 + "|TF--|228"}));

    QCOMPARE(f.wallet(), (WalletCounts{16, 12, 8}));
    QCOMPARE(f.text("Label3(3)"), QString("£228"));
    QCOMPARE(visiblePayouts(f), QString());
    for (int i = 0; i < 60; ++i)
        QCOMPARE(f.money(i)->pos(), TableLayout::homePlace(i));
    // The next round is open: captions and stacks cleared, cup needs a bet.
    QCOMPARE(f.text("Label1(0)"), QString());
    QCOMPARE(f.text("Label1(3)"), QString());
    QVERIFY(!f.control("CupStanding")->isEnabled());
    QVERIFY(f.shown("Instruction(0)"));
    QVERIFY(f.shown("Command1"));
    QVERIFY(f.money(15)->isEnabled());
    QCOMPARE(f.moneyOnTable(), 228);
    CHECK_TABLE(f);
}

void TestTableSettle::winIsLaidOutInPieces_data()
{
    QTest::addColumn<QList<int>>("pieces");  // bet on square 0
    QTest::addColumn<QList<int>>("dice");    // squares the dice end on
    QTest::addColumn<QList<int>>("payout");  // denominations, slot by slot
    const QList<int> ten(15, 0);
    QTest::newRow("W 4: two coins, two dice") << QList<int>{49, 48} << QList<int>{0, 0, 1} << QList<int>{2, 2, 2, 2};
    QTest::newRow("W 5: a £5, one die") << QList<int>{31} << QList<int>{0, 1, 2} << QList<int>{1};
    QTest::newRow("W 9: £3, a triple") << QList<int>{49, 48, 47} << QList<int>{0, 0, 0} << QList<int>{1, 2, 2, 2, 2};
    QTest::newRow("W 10: a £5, two dice") << QList<int>{31} << QList<int>{2, 0, 0} << QList<int>{0};
    QTest::newRow("W 20: a £10, two dice") << QList<int>{12} << QList<int>{0, 3, 0} << QList<int>{0, 0};
    QTest::newRow("W 27: £9, a triple") << QList<int>{31, 49, 48, 47, 46} << QList<int>{0, 0, 0}
                                        << QList<int>{0, 0, 1, 2, 2};
    QTest::newRow("W 150: five £10, a triple") << QList<int>{12, 11, 10, 9, 8} << QList<int>{0, 0, 0} << ten;
    QTest::newRow("W 123: £41, a triple") << QList<int>{12, 11, 10, 9, 49} << QList<int>{0, 0, 0}
                                          << (QList<int>(12, 0) << 2 << 2 << 2);
}

void TestTableSettle::winIsLaidOutInPieces()
{
    QFETCH(QList<int>, pieces);
    QFETCH(QList<int>, dice);
    QFETCH(QList<int>, payout);
    TableFixture f;
    f.load();
    bet(f, 0, pieces);
    const int stake = int(f.table->state().BetAmount[0]);
    const int matches = int(std::count(dice.begin(), dice.end(), 0));
    const WalletCounts afterBet = f.wallet();
    f.scriptRollTo(dice[0], dice[1], dice[2]);
    f.sv.timeline.events.clear();

    QString captionAtTriplePause;
    QList<int> laid;
    f.sv.pacer.onPause = [&](double s) {
        if (s == 1.875)
            captionAtTriplePause = f.text("Label1(0)");
        if (s == 0.25) {
            laid.clear();
            for (int k = 0; k < 15; ++k) {
                const QWidget* slot = f.control(QStringLiteral("Payout(%1)").arg(k));
                if (slot->isHidden())
                    continue;
                const int d = TableProbe::payoutDenomination(*f.table, k);
                laid << d;
                // A slot keeps its place and takes its picture's size.
                QCOMPARE(slot->geometry(), QRect(TableLayout::payoutPlace(k), TableLayout::pieceSize(d)));
            }
        }
    };
    f.clickCup();

    QStringList expected;
    if (matches == 3)
        expected << "sound applause" << "pause 1.875";
    expected << "pause 1";
    for (int n = 0; n < payout.size(); ++n)
        expected << "sound elevator" << "pause 0.25";
    for (int n = 0; n < pieces.size() + payout.size(); ++n)
        expected << "pause 0.5";
    QCOMPARE(afterRoll(f), expected);
    if (matches == 3) // applause comes before the caption is written
        QCOMPARE(captionAtTriplePause, QStringLiteral("£%1 Bet").arg(stake));
    QCOMPARE(laid, payout);

    const int w = matches * stake;
    QCOMPARE(f.sv.wallet.WalletValue[3], 200 + w);
    WalletCounts end = afterBet;
    for (int i : pieces)
        ++end[i / 20];
    for (int d : payout)
        ++end[d];
    QCOMPARE(f.wallet(), end);
    CHECK_TABLE(f);
}

void TestTableSettle::lostSquaresAndATripleWithoutABet()
{
    TableFixture f;
    f.load();
    bet(f, 1, {49});
    bet(f, 2, {31, 48});
    f.scriptRollTo(0, 0, 0);
    f.sv.timeline.events.clear();
    QStringList vanished;
    f.sv.pacer.onPause = [&](double) {
        if (f.sv.pacer.count <= RollPauses)
            return;
        QStringList gone;
        for (int i : {49, 31, 48})
            if (f.money(i)->isHidden())
                gone << QString::number(i);
        vanished << gone.join(',');
    };
    f.clickCup();
    QCOMPARE(f.sv.timeline.sounds(), (QStringList{"shakedice", "RollDice", "RollDiceEnd"}));
    QCOMPARE(afterRoll(f), QStringList(5, "pause 0.5"));
    // Square 1: caption pause, coin pause; square 2: caption, £1 (top), £5.
    QCOMPARE(vanished, (QStringList{"", "", "49", "49", "49,48"}));
    QCOMPARE(f.wallet(), (WalletCounts{13, 11, 8}));
    QCOMPARE(f.moneyOnTable(), 193);
    CHECK_TABLE(f);
}

void TestTableSettle::severalWonSquaresInOrder()
{
    TableFixture f;
    f.load();
    bet(f, 5, {12});
    bet(f, 1, {31});
    bet(f, 4, {49});
    f.scriptRollTo(1, 4, 5);
    QStringList steps;
    f.sv.pacer.onPause = [&](double) {
        if (f.sv.pacer.count <= RollPauses)
            return;
        QStringList home;
        for (int i : {31, 49, 12})
            if (f.money(i)->pos() == TableLayout::homePlace(i))
                home << QString::number(i);
        steps << visiblePayouts(f) + "|" + home.join(',');
    };
    f.clickCup();
    QCOMPARE(steps, (QStringList{
        // Every payout is laid out, square by square, before a stake moves.
        "|", "15:FivePound|",
        "15:FivePound|", "15:FivePound 60:OnePound|",
        "15:FivePound 60:OnePound|", "15:FivePound 60:OnePound 75:TenPound|",
        // Stakes home from square 1 up.
        "15:FivePound 60:OnePound 75:TenPound|",
        "15:FivePound 60:OnePound 75:TenPound|31",
        "15:FivePound 60:OnePound 75:TenPound|31,49",
        // Winnings from the highest slot of the highest square down.
        "15:FivePound 60:OnePound 75:TenPound|31,49,12",
        "15:FivePound 60:OnePound|31,49,12",
        "15:FivePound|31,49,12"}));
    QCOMPARE(f.sv.wallet.WalletValue[3], 216);
    CHECK_TABLE(f);
}

void TestTableSettle::countsAboveTwentyAfterARound_data()
{
    QTest::addColumn<int>("tens");     // remembered £10 notes
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<QList<int>>("dice");
    QTest::addColumn<int>("endTens");
    QTest::newRow("won up to 25") << 19 << QList<int>{18, 17} << QList<int>{0, 0, 0} << 25;
    QTest::newRow("21, one lost") << 21 << QList<int>{19} << QList<int>{1, 1, 1} << 20;
}

void TestTableSettle::countsAboveTwentyAfterARound()
{
    QFETCH(int, tens);
    QFETCH(QList<int>, pieces);
    QFETCH(QList<int>, dice);
    QFETCH(int, endTens);
    TableFixture f;
    f.loadWallet(tens, 0, 1);
    bet(f, 0, pieces);
    f.scriptRollTo(dice[0], dice[1], dice[2]);
    f.clickCup();
    QCOMPARE(f.wallet()[0], endTens);
    for (int i = 0; i < 20; ++i)
        QVERIFY(f.shown(QStringLiteral("Money(%1)").arg(i)));
    QCOMPARE(f.text("Label3(0)"), QStringLiteral("£%1").arg(10 * endTens));
    QCOMPARE(f.text("Label3(3)"), QStringLiteral("£%1").arg(10 * endTens + 1));
    CHECK_TABLE(f);
}

void TestTableSettle::emptyWalletOffersAnother200_data()
{
    QTest::addColumn<bool>("another");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestTableSettle::emptyWalletOffersAnother200()
{
    QFETCH(bool, another);
    TableFixture f;
    f.loadWallet(0, 0, 1);
    bet(f, 0, {40});
    QCOMPARE(f.sv.wallet.WalletValue[3], 0); // all on the mat: not yet bankrupt
    f.scriptRollTo(1, 1, 1);
    f.sv.questions.answers.push_back(another);
    f.sv.timeline.events.clear();
    f.clickCup();

    const QString question = "ask You Have No Money Left\r\nWould You Like Another £200 ?";
    QStringList tail = afterRoll(f).mid(2); // after the loss pauses
    if (another) {
        QCOMPARE(tail, (QStringList{"sound peoplelaugh", question}));
        QCOMPARE(f.wallet(), StartingWallet);
        QVERIFY(f.shown("Instruction(0)"));
        QVERIFY(f.money(0)->isEnabled());
        QVERIFY(f.shown("Command1"));
        QCOMPARE(f.host.exitRequests, 0);
    } else {
        QCOMPARE(tail, (QStringList{"sound peoplelaugh", question, "host exitProgram"}));
        QCOMPARE(f.host.exitRequests, 1);
        QCOMPARE(f.wallet(), (WalletCounts{0, 0, 0}));
        // Nothing of the table ran after the exit.
        QVERIFY(!f.shown("Instruction(0)"));
        QVERIFY(!f.money(40)->isEnabled());
        f.table->NewGame();
        f.clickCup();
        QCOMPARE(f.sv.timeline.events.last(), QString("host exitProgram"));
    }
    CHECK_TABLE(f);
}

void TestTableSettle::newGameDuringSettlementWaits()
{
    TableFixture f;
    f.load();
    bet(f, 0, {12, 31});
    bet(f, 3, {49});
    f.scriptRollTo(0, 0, 5);
    int settlementPauses = 0;
    f.sv.pacer.onPause = [&](double) {
        if (f.sv.pacer.count <= RollPauses)
            return;
        if (settlementPauses++ == 2)
            f.table->NewGame(); // while payout notes lie on the mat
        QVERIFY(f.wallet() != StartingWallet);
    };
    f.clickCup();
    QCOMPARE(settlementPauses, 1 + 3 + 2 + 2 + 3);
    QCOMPARE(f.wallet(), StartingWallet);
    QCOMPARE(visiblePayouts(f), QString());
    for (int i = 0; i < 60; ++i)
        QCOMPARE(f.money(i)->pos(), TableLayout::homePlace(i));
    QCOMPARE(f.moneyOnTable(), 200);
    QVERIFY(f.shown("Instruction(0)"));
    QVERIFY(!TableProbe::sequenceRunning(*f.table));
    CHECK_TABLE(f);
}

QTEST_MAIN(TestTableSettle)
#include "test_table_settle.moc"
