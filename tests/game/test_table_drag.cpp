// Betting by drag and drop through real pointer events on the table's
// window: the counts, the labels, the cup, the hints, "Get Change" and the
// pointer shape after every event, and the table's invariants throughout.
#include "TableFixture.h"

Q_DECLARE_METATYPE(WalletCounts)

using TableLayout::squareRect;

class TestTableDrag : public QObject {
    Q_OBJECT
private slots:
    void pileToSquareToSquareToPile();
    void fullSquareRefusesASixthPiece();
    void pieceFromAFullSquareReleasedInPlaceGoesBackOnTop();
    void clickOnAPilePieceGivesItBack();
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void twoButtonMoveDoesNotMove();
    void dragOutsideTheTableKeepsFollowing();
    void hitPointIsTakenFromTheNewCorner();
    void dropPullsThePieceInside_data();
    void dropPullsThePieceInside();
    void pieceListedUnderAnotherSquare();
    void pieceCountedNowhereGoesHome();
};

namespace {
// Wallet plus what lies on the mat, the same before and after every event of
// the betting.
void checkBetting(TableFixture& f, int total)
{
    CHECK_TABLE(f);
    QCOMPARE(f.moneyOnTable(), total);
    bool anyBet = false;
    for (int s = 0; s < 6; ++s) {
        const float b = f.table->state().BetAmount[s];
        anyBet = anyBet || b != 0;
        QCOMPARE(f.text(QStringLiteral("Label1(%1)").arg(s)),
                 b != 0 ? QStringLiteral("£%1 Bet").arg(int(b)) : QString());
    }
    // (In the first round the cup is clickable even before a bet.)
    if (anyBet)
        QVERIFY(f.control("CupStanding")->isEnabled());
    QCOMPARE(f.shown("Instruction(1)"), anyBet);
}
Qt::CursorShape pointer(const TableFixture& f)
{
    return f.table->cursor().shape();
}
}

void TestTableDrag::pileToSquareToSquareToPile()
{
    TableFixture f;
    f.load();
    f.sv.random.fallback = 0;
    f.clickCup(); // the first round's free roll, so the cup now needs a bet
    const QPoint home = f.centreOf(12);

    f.press(home);
    QCOMPARE(f.wallet(), (WalletCounts{12, 12, 10}));
    QCOMPARE(f.text("Label3(0)"), QString("£120"));
    QCOMPARE(f.text("Label3(3)"), QString("£190"));
    QVERIFY(!f.shown("Command1"));
    QCOMPARE(f.table->children().last(), f.money(12)); // brought to the front
    QCOMPARE(f.table->draggedPiece(), 12);
    CHECK_TABLE(f);
    QCOMPARE(f.moneyOnTable(), 190); // the piece in the hand is counted nowhere

    f.glideTo({300, 320});
    QCOMPARE(pointer(f), Qt::ForbiddenCursor);
    f.glideTo(squareRect(0).center());
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    QCOMPARE(f.money(12)->geometry().center(), squareRect(0).center());
    f.release(squareRect(0).center());
    QCOMPARE(f.table->state().BetStack[0], (std::array<float, 6>{1, 12, 0, 0, 0, 0}));
    QCOMPARE(f.table->state().BetAmount[0], 10.0f);
    QCOMPARE(f.text("Label1(0)"), QString("£10 Bet"));
    QVERIFY(f.control("CupStanding")->isEnabled());
    QVERIFY(f.shown("Instruction(1)"));
    QVERIFY(!f.shown("Command1"));
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    checkBetting(f, 200);

    f.press(squareRect(0).center());
    QCOMPARE(f.table->state().stackCount(0), 0);
    QVERIFY(!f.shown("Command1"));
    QCOMPARE(f.text("Label1(0)"), QString());
    QVERIFY(!f.control("CupStanding")->isEnabled());
    QVERIFY(!f.shown("Instruction(1)"));
    QCOMPARE(f.wallet(), (WalletCounts{12, 12, 10}));
    f.glideTo(squareRect(2).center());
    f.release(squareRect(2).center());
    QCOMPARE(f.table->state().BetStack[2], (std::array<float, 6>{1, 12, 0, 0, 0, 0}));
    QCOMPARE(f.text("Label1(2)"), QString("£10 Bet"));
    checkBetting(f, 200);

    f.press(squareRect(2).center());
    f.glideTo({250, 330});
    QCOMPARE(pointer(f), Qt::ForbiddenCursor);
    f.release({250, 330});
    QCOMPARE(f.money(12)->pos(), TableLayout::homePlace(12));
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    QCOMPARE(f.text("Label3(3)"), QString("£200"));
    QVERIFY(f.shown("Command1"));
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    // Back in the fan: over its left neighbour, under its right one.
    const QObjectList order = f.table->children();
    QVERIFY(order.indexOf(f.money(11)) < order.indexOf(f.money(12)));
    QVERIFY(order.indexOf(f.money(12)) < order.indexOf(f.money(13)) || f.money(13)->isHidden());
    checkBetting(f, 200);
}

void TestTableDrag::fullSquareRefusesASixthPiece()
{
    TableFixture f;
    f.load();
    for (int i = 40; i < 45; ++i) {
        f.drag(i, squareRect(1).center());
        checkBetting(f, 200);
    }
    QCOMPARE(f.table->state().stackCount(1), 5);
    QCOMPARE(f.text("Label1(1)"), QString("£5 Bet"));
    const auto stack = f.table->state().BetStack[1];

    f.press(f.grabPoint(31));
    f.glideTo(squareRect(1).center() + QPoint(20, 0));
    QCOMPARE(pointer(f), Qt::ForbiddenCursor);
    f.release(squareRect(1).center() + QPoint(20, 0));
    QCOMPARE(f.money(31)->pos(), TableLayout::homePlace(31));
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 5}));
    QCOMPARE(f.table->state().BetStack[1], stack);
    QCOMPARE(f.text("Label1(1)"), QString("£5 Bet"));
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    checkBetting(f, 200);
}

void TestTableDrag::pieceFromAFullSquareReleasedInPlaceGoesBackOnTop()
{
    TableFixture f;
    f.load();
    // Five coins side by side on square 4, so each can be pressed.
    const QRect sq = squareRect(4);
    for (int n = 0; n < 5; ++n)
        f.drag(40 + n, sq.topLeft() + QPoint(10 + 18 * n, 40));
    QCOMPARE(f.table->state().BetStack[4], (std::array<float, 6>{5, 40, 41, 42, 43, 44}));

    const QPoint second = f.centreOf(41);
    f.press(second);
    QCOMPARE(f.table->state().BetStack[4], (std::array<float, 6>{4, 40, 42, 43, 44, 0}));
    QCOMPARE(f.text("Label1(4)"), QString("£4 Bet"));
    f.release(second);
    QCOMPARE(f.table->state().BetStack[4], (std::array<float, 6>{5, 40, 42, 43, 44, 41}));
    QCOMPARE(f.centreOf(41), second);
    QCOMPARE(f.text("Label1(4)"), QString("£5 Bet"));
    checkBetting(f, 200);
}

void TestTableDrag::clickOnAPilePieceGivesItBack()
{
    TableFixture f;
    f.load();
    const QPoint at = f.centreOf(25) + QPoint(-20, 0); // on Money(25), left of Money(26)
    QCOMPARE(f.table->childAt(at), f.money(25));
    f.press(at);
    QCOMPARE(f.wallet(), (WalletCounts{13, 11, 10}));
    QVERIFY(!f.shown("Command1"));
    f.release(at);
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    QVERIFY(f.shown("Command1"));
    QCOMPARE(f.money(25)->pos(), TableLayout::homePlace(25));
    const QObjectList order = f.table->children();
    QVERIFY(order.indexOf(f.money(25)) < order.indexOf(f.money(26)));
    checkBetting(f, 200);
}

void TestTableDrag::otherButtonsDoNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestTableDrag::otherButtonsDoNothing()
{
    QFETCH(int, button);
    const auto b = Qt::MouseButton(button);
    TableFixture f;
    f.load();
    f.drag(45, squareRect(5).center());
    const QObjectList order = f.table->children();
    for (const QPoint from : {f.grabPoint(12), f.grabPoint(45)}) {
        const QPoint pos = f.table->childAt(from)->pos();
        f.press(from, b);
        f.moveTo(squareRect(2).center());
        f.release(squareRect(2).center(), b);
        QCOMPARE(f.table->childAt(from)->pos(), pos);
    }
    QCOMPARE(f.table->children(), order); // nothing brought to the front
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 9}));
    QCOMPARE(f.table->state().BetStack[5], (std::array<float, 6>{1, 45, 0, 0, 0, 0}));
    QCOMPARE(f.table->draggedPiece(), -1);
    QVERIFY(f.shown("Command1") == false);
    checkBetting(f, 200);
}

void TestTableDrag::twoButtonMoveDoesNotMove()
{
    TableFixture f;
    f.load();
    const QPoint from = f.grabPoint(31);
    f.press(from);
    f.press(from, Qt::RightButton);
    f.glideTo(squareRect(1).center());
    QCOMPARE(f.money(31)->pos(), TableLayout::homePlace(31));
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    f.release(squareRect(1).center(), Qt::RightButton);
    QCOMPARE(f.table->draggedPiece(), 31);
    f.glideTo(from);
    f.release(from);
    QCOMPARE(f.money(31)->pos(), TableLayout::homePlace(31));
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    checkBetting(f, 200);
}

void TestTableDrag::dragOutsideTheTableKeepsFollowing()
{
    TableFixture f;
    f.load();
    const QPoint from = f.grabPoint(49);
    f.press(from);
    const QPoint outside(-60, 450);
    f.glideTo({4, 400});
    f.moveTo(outside);
    QCOMPARE(f.money(49)->geometry().topLeft() + (from - TableLayout::homePlace(49)), outside);
    QCOMPARE(pointer(f), Qt::ForbiddenCursor);
    f.release(outside);
    QCOMPARE(f.money(49)->pos(), TableLayout::homePlace(49));
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    checkBetting(f, 200);
}

// One move from the pile straight up to just below square 2: the pointer is
// off the mat, but the hit point runs ahead by the distance moved and lands
// on the square. The release there, measured from the piece's settled
// corner, is off the mat, so the piece goes home.
void TestTableDrag::hitPointIsTakenFromTheNewCorner()
{
    TableFixture f;
    f.load();
    const QPoint from = f.centreOf(12);
    QCOMPARE(from, QPoint(309, 303));
    const QPoint below(309, 260);
    f.press(from);
    f.moveTo(below);
    QCOMPARE(pointer(f), Qt::ArrowCursor);
    QVERIFY(f.table->state().DropAllowed);
    f.release(below);
    QCOMPARE(f.money(12)->pos(), TableLayout::homePlace(12));
    QCOMPARE(f.table->state().stackCount(2), 0);
    checkBetting(f, 200);
}

void TestTableDrag::dropPullsThePieceInside_data()
{
    QTest::addColumn<QPoint>("pointer"); // from square 3's corner
    QTest::addColumn<QPoint>("corner");  // the note's corner, from square 3's corner
    // The note is grabbed at its centre, 29 right of and 15 below its corner.
    QTest::newRow("top-left edge point") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("inside") << QPoint(40, 40) << QPoint(11, 25);
    QTest::newRow("near the right") << QPoint(95, 30) << QPoint(41, 15);
    QTest::newRow("near the bottom, over the label") << QPoint(50, 99) << QPoint(21, 61);
    QTest::newRow("bottom-right corner") << QPoint(99, 99) << QPoint(41, 61);
}

void TestTableDrag::dropPullsThePieceInside()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, corner);
    TableFixture f;
    f.load();
    const QRect sq = squareRect(3);
    f.drag(12, sq.topLeft() + pointer);
    QCOMPARE(f.table->state().BetStack[3], (std::array<float, 6>{1, 12, 0, 0, 0, 0}));
    const QPoint got = f.money(12)->pos() - sq.topLeft();
    QCOMPARE(got, corner);
    QVERIFY(got.x() >= 0 && got.x() <= 41 && got.y() >= 0 && got.y() <= 61);
    checkBetting(f, 200);
}

// The stacks are the books: a piece picked up over one square while listed
// under another comes off the square that lists it, so nothing is counted
// twice or lost.
void TestTableDrag::pieceListedUnderAnotherSquare()
{
    TableFixture f;
    f.load();
    f.drag(12, squareRect(0).center());
    f.drag(3, squareRect(0).center() + QPoint(0, 20));
    f.money(3)->move(squareRect(1).topLeft() + QPoint(10, 10)); // lies on square 1
    f.press(f.centreOf(3));
    QCOMPARE(f.table->state().BetStack[0], (std::array<float, 6>{1, 12, 0, 0, 0, 0}));
    QCOMPARE(f.table->state().stackCount(1), 0);
    QCOMPARE(f.wallet(), (WalletCounts{11, 12, 10}));
    CHECK_TABLE(f);
    f.glideTo(squareRect(4).center());
    f.release(squareRect(4).center());
    QCOMPARE(f.table->state().BetStack[4], (std::array<float, 6>{1, 3, 0, 0, 0, 0}));
    QCOMPARE(f.table->state().BetStack[0], (std::array<float, 6>{1, 12, 0, 0, 0, 0}));
    checkBetting(f, 200);
}

// A shown piece that is neither at home nor listed is counted nowhere: a
// press puts it home without starting a drag or changing a count.
void TestTableDrag::pieceCountedNowhereGoesHome()
{
    TableFixture f;
    f.load();
    f.money(47)->move(squareRect(2).topLeft() + QPoint(30, 30));
    f.press(f.centreOf(47));
    QCOMPARE(f.money(47)->pos(), TableLayout::homePlace(47));
    QCOMPARE(f.table->draggedPiece(), -1);
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    f.release(squareRect(2).topLeft() + QPoint(40, 40));
    QCOMPARE(f.money(47)->pos(), TableLayout::homePlace(47));
    QCOMPARE(f.table->state().stackCount(2), 0);
    checkBetting(f, 200);
}

QTEST_MAIN(TestTableDrag)
#include "test_table_drag.moc"
