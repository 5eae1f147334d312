// The table's GUI-free rules: twips to pixels, the mat hit test, the pull
// inside a square, the bet stacks, the dice frames, the win decomposition,
// the change conditions and the tests' own invariant check.
#include "TableInvariants.h"
#include "TableState.h"

#include <QtTest>

using namespace TableRules;
using namespace TableLayout;

// Makes WalletCounts known to Qt's metatype system, so that it can be a column type in
// changeConditions_data and come back out through QFETCH. The macro has to stand at global scope.
Q_DECLARE_METATYPE(WalletCounts)

class TestTableRules : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds these slots through the meta-object. A slot ending in _data fills a table, and
    // the slot of the same name without the suffix then runs once per row, fetching columns by the
    // names given there.
    void pxRoundsHalfToEvenThenTruncates_data();
    void pxRoundsHalfToEvenThenTruncates();
    void findMatSquareEdges_data();
    void findMatSquareEdges();
    void fullSquareIsFoundButRefusesADrop();
    void pullInsideClamps_data();
    void pullInsideClamps();
    void stackShiftsDownWhenAPieceLeavesTheMiddle_data();
    void stackShiftsDownWhenAPieceLeavesTheMiddle();
    void diceFramesWrap_data();
    void diceFramesWrap();
    void drawsMapToFramesAndLengths_data();
    void drawsMapToFramesAndLengths();
    void winDecomposition_data();
    void winDecomposition();
    void changeConditions_data();
    void changeConditions();
    void invariantCheckNamesEachFault_data();
    void invariantCheckNamesEachFault();
};

// Two steps are checked apart: round to a whole twip, ties going to the even one, then divide by
// 15 and drop the fraction. So -29 gives -1, where rounding down would give -2.
void TestTableRules::pxRoundsHalfToEvenThenTruncates_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("-14 truncates toward zero") << -14.0 << 0;
    QTest::newRow("-15") << -15.0 << -1;
    QTest::newRow("-29") << -29.0 << -1;
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("14") << 14.0 << 0;
    QTest::newRow("15") << 15.0 << 1;
    // Ties matter only next to a multiple of 15. Here 14.5 becomes 14 and gives 0, while rounding
    // halves up would reach 15 and give 1. The 44.5 row separates 2 from 3 in the same way.
    QTest::newRow("14.5 to even 14") << 14.5 << 0;
    QTest::newRow("15.5 to even 16") << 15.5 << 1;
    // Guards the rounding step itself: 29.5 becomes 30 and gives 2, but dividing without rounding
    // first would give 1.
    QTest::newRow("29.5 to even 30") << 29.5 << 2;
    QTest::newRow("30.5 to even 30") << 30.5 << 2;
    QTest::newRow("44.5 to even 44") << 44.5 << 2;
    QTest::newRow("-14.5 to even -14") << -14.5 << 0;
    QTest::newRow("-15.5 to even -16") << -15.5 << -1;
    QTest::newRow("14.6 up to 15") << 14.6 << 1;
    QTest::newRow("1500") << 1500.0 << 100;
}

void TestTableRules::pxRoundsHalfToEvenThenTruncates()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(px(twips), pixels);
}

// Squares are 100 wide and high and start every 104 from x = 6, y = 156. Left and top edges belong
// to a square, right and bottom edges do not: square 0 takes x from 6 up to but not including 106.
void TestTableRules::findMatSquareEdges_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("square"); // -1: none
    QTest::newRow("square 0 top-left corner") << 6.0 << 156.0 << 0;
    QTest::newRow("just inside square 0 bottom-right") << 105.99 << 255.99 << 0;
    QTest::newRow("square 0 right edge is outside") << 106.0 << 200.0 << -1;
    QTest::newRow("square 0 bottom edge is outside") << 50.0 << 256.0 << -1;
    QTest::newRow("left of square 0") << 5.99 << 200.0 << -1;
    QTest::newRow("above square 0") << 50.0 << 155.99 << -1;
    QTest::newRow("square 1 left edge") << 110.0 << 200.0 << 1;
    // Square 2 ends at 314 and square 3 starts at 318, so 315 hits neither.
    QTest::newRow("gap between 2 and 3") << 315.0 << 200.0 << -1;
    QTest::newRow("square 5 left edge") << 526.0 << 256.0 - 1 << 5;
    QTest::newRow("square 5 right edge") << 626.0 << 200.0 << -1;
    QTest::newRow("the pile") << 200.0 << 300.0 << -1;
    QTest::newRow("outside the table") << -40.0 << -40.0 << -1;
}

void TestTableRules::findMatSquareEdges()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, square);
    TableState st;
    st.DropAllowed = true; // a stale result must not survive a miss
    const auto s = FindMatSquare(st, x, y);
    QCOMPARE(s.value_or(-1), square);
    // The table is empty here, so every square that is hit has room and the flag must simply
    // follow the hit.
    QCOMPARE(st.DropAllowed, square != -1);
}

// Finding a square and being allowed to drop on it are separate answers: the full square is still
// returned, and only DropAllowed turns false.
void TestTableRules::fullSquareIsFoundButRefusesADrop()
{
    TableState st;
    st.Denominations = DenominationValues;
    // Five pieces fill the stack. The point 330, 170 used below lies in square 3, which starts at
    // 318, 156.
    for (int i = 40; i < 45; ++i)
        pushOnStack(st, 3, i);
    QCOMPARE(FindMatSquare(st, 330, 170).value_or(-1), 3);
    QVERIFY(!st.DropAllowed);
    // The last argument is a slot, not a piece number. Slots count from 1 at the bottom, so 5 is
    // the top piece.
    takeFromStack(st, 3, 5);
    QCOMPARE(FindMatSquare(st, 330, 170).value_or(-1), 3);
    QVERIFY(st.DropAllowed);
}

// Each axis is clamped by itself. The corner may go as far right as 100 less the piece's width,
// but only as far down as 92 less its height. A £10 note is 59 by 31, which leaves 41 and 61; a
// coin is 20 by 20, which leaves 80 and 72.
void TestTableRules::pullInsideClamps_data()
{
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<int>("denomination");
    QTest::addColumn<QPointF>("expected");
    // Square 2: left 214, top 156; a £10 note has 41 x 61 of room.
    QTest::newRow("note inside stays") << QPointF(230, 170) << 0 << QPointF(230, 170);
    QTest::newRow("note above and left") << QPointF(180, 120) << 0 << QPointF(214, 156);
    QTest::newRow("note below and right") << QPointF(290, 250) << 0 << QPointF(214 + 41, 156 + 61);
    QTest::newRow("note at the room's bottom") << QPointF(214, 156 + 61) << 0 << QPointF(214, 217);
    // 217 is the last row allowed, so the row above stays put and 218 is pulled back by one.
    QTest::newRow("note one row lower") << QPointF(214, 156 + 62) << 0 << QPointF(214, 217);
    QTest::newRow("£5 note below") << QPointF(220, 240) << 1 << QPointF(220, 156 + 92 - 28);
    QTest::newRow("coin below and right") << QPointF(320, 260) << 2 << QPointF(214 + 80, 156 + 72);
}

void TestTableRules::pullInsideClamps()
{
    QFETCH(QPointF, corner);
    QFETCH(int, denomination);
    QFETCH(QPointF, expected);
    // The expected corners are written for square 2, so this index and the rows have to change
    // together.
    const QRectF square = squareRect(2);
    const QSizeF size = pieceSize(denomination);
    const QPointF got = pullInside(corner, size, square);
    QCOMPARE(got, expected);
    // Wherever it was dropped, the piece ends within the square's top 92 rows.
    QVERIFY(QRectF(square.left(), square.top(), square.width(), SquareRoom).contains(QRectF(got, size)));
}

// The slot column counts from 1 at the bottom. Taking slot 2 from 3, 25, 47, 48 removes the £5
// note: 47 and 48 move down one slot and £17 becomes £12.
void TestTableRules::stackShiftsDownWhenAPieceLeavesTheMiddle_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<float>("amount");
    // Pieces dropped in order: £10 (3), £5 (25), £1 (47), £1 (48): £17.
    QTest::newRow("bottom") << 1 << QList<int>{25, 47, 48} << 7.0f;
    QTest::newRow("middle") << 2 << QList<int>{3, 47, 48} << 12.0f;
    QTest::newRow("top") << 4 << QList<int>{3, 25, 47} << 16.0f;
}

void TestTableRules::stackShiftsDownWhenAPieceLeavesTheMiddle()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, left);
    QFETCH(float, amount);
    TableState st;
    st.Denominations = DenominationValues;
    for (int i : {3, 25, 47, 48})
        pushOnStack(st, 4, i);
    QCOMPARE(st.BetAmount[4], 17.0f);
    QCOMPARE(slotOf(st, 4, 47), 3);
    // Piece 9 was not pushed. Slot numbers start at 1, which leaves 0 free to mean "not on this
    // square".
    QCOMPARE(slotOf(st, 4, 9), 0);

    takeFromStack(st, 4, slot);
    QCOMPARE(st.stackCount(4), 3);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(st.stackPiece(4, k + 1), left[k]);
    // Shifting down must also clear the old top slot, or piece 48 would stay listed above the new
    // count of 3. Slot 5 was not used and must stay zero.
    QCOMPARE(st.BetStack[4][4], 0.0f);
    QCOMPARE(st.BetStack[4][5], 0.0f);
    QCOMPARE(st.BetAmount[4], amount);
    // The lookup by piece must still find the square after the shift.
    QCOMPARE(squareListing(st, left[0]).value_or(-1), 4);
}

// A die has 24 frames, 0 to 23. The downward wrap needs its own row because -1 % 24 is -1 in C++,
// not 23.
void TestTableRules::diceFramesWrap_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("next");
    QTest::newRow("0 down wraps to 23") << 0 << -1 << 23;
    QTest::newRow("23 up wraps to 0") << 23 << 1 << 0;
    QTest::newRow("7 up") << 7 << 1 << 8;
    QTest::newRow("8 down") << 8 << -1 << 7;
}

void TestTableRules::diceFramesWrap()
{
    QFETCH(int, frame);
    QFETCH(int, direction);
    QFETCH(int, next);
    QCOMPARE(stepFrame(frame, direction), next);
}

// A draw from 0 up to but not including 1 picks one of six faces, and a face rests on every fourth
// frame: 0.5 is face 3, so frame 12. The same draw gives a length of 4 in the low rows and 8 from
// one half on.
void TestTableRules::drawsMapToFramesAndLengths_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("restFrame");
    QTest::addColumn<int>("length");
    QTest::newRow("0") << 0.0 << 0 << 4;
    // nextafter gives the nearest double below the boundary, so no draw can fall between this row
    // and the next.
    QTest::newRow("just under a sixth") << std::nextafter(1.0 / 6, 0.0) << 0 << 4;
    QTest::newRow("a sixth") << 1.0 / 6 << 4 << 4;
    QTest::newRow("a half") << 0.5 << 12 << 8;
    // The largest possible draw must stay on the last face, frame 20; one face more would be 24,
    // past the last frame.
    QTest::newRow("just under 1") << std::nextafter(1.0, 0.0) << 20 << 8;
}

void TestTableRules::drawsMapToFramesAndLengths()
{
    QFETCH(double, r);
    QFETCH(int, restFrame);
    QFETCH(int, length);
    QCOMPARE(restFrameFor(r), restFrame);
    QCOMPARE(rollLengthFor(r), length);
}

// The largest pieces come first: 27 gives two tens, leaving 7, then one five and two ones.
void TestTableRules::winDecomposition_data()
{
    QTest::addColumn<int>("pounds");
    QTest::addColumn<int>("tens");
    QTest::addColumn<int>("fives");
    QTest::addColumn<int>("ones");
    QTest::newRow("4") << 4 << 0 << 0 << 4;
    QTest::newRow("5") << 5 << 0 << 1 << 0;
    QTest::newRow("9") << 9 << 0 << 1 << 4;
    QTest::newRow("10") << 10 << 1 << 0 << 0;
    QTest::newRow("27") << 27 << 2 << 1 << 2;
    QTest::newRow("123 fills 15 slots") << 123 << 12 << 0 << 3;
    QTest::newRow("150 fills 15 slots") << 150 << 15 << 0 << 0;
}

void TestTableRules::winDecomposition()
{
    QFETCH(int, pounds);
    QFETCH(int, tens);
    QFETCH(int, fives);
    QFETCH(int, ones);
    const WinPieces w = winPieces(pounds);
    QCOMPARE(w, (WinPieces{tens, fives, ones}));
    // Checks the sum independently of the expected columns, so a mistyped row cannot hide lost
    // money.
    QCOMPARE(10 * w.tens + 5 * w.fives + w.ones, pounds);
    QVERIFY(w.total() <= SlotsPerSquare);
}

// Counts are in the order £10, £5, £1. Breaking a note needs one to break and room in the pile
// that receives the change: a pile of 20 refuses. Change is offered when either note can be
// broken.
void TestTableRules::changeConditions_data()
{
    QTest::addColumn<WalletCounts>("wallet");
    QTest::addColumn<bool>("ten");
    QTest::addColumn<bool>("five");
    QTest::addColumn<bool>("offered");
    QTest::newRow("13 12 10") << WalletCounts{13, 12, 10} << true << true << true;
    QTest::newRow("0 0 7") << WalletCounts{0, 0, 7} << false << false << false;
    QTest::newRow("1 20 20") << WalletCounts{1, 20, 20} << false << false << false;
    QTest::newRow("1 20 5") << WalletCounts{1, 20, 5} << false << true << true;
    QTest::newRow("1 0 20") << WalletCounts{1, 0, 20} << true << false << true;
    // No £5 note yet, but block one would make one.
    QTest::newRow("1 0 5") << WalletCounts{1, 0, 5} << true << false << true;
    // 19 coins still pass although a broken £5 adds five more, so it is the count before the
    // change that is tested.
    QTest::newRow("0 3 19") << WalletCounts{0, 3, 19} << false << true << true;
    QTest::newRow("0 1 20") << WalletCounts{0, 1, 20} << false << false << false;
    QTest::newRow("0 0 0") << WalletCounts{0, 0, 0} << false << false << false;
}

void TestTableRules::changeConditions()
{
    QFETCH(WalletCounts, wallet);
    QFETCH(bool, ten);
    QFETCH(bool, five);
    QFETCH(bool, offered);
    QCOMPARE(breaksTen(wallet), ten);
    QCOMPARE(breaksFive(wallet), five);
    QCOMPARE(changeOffered(wallet, true), offered);
    // With the second argument false, no wallet in the table may get an offer, not even one that
    // can break both notes.
    QVERIFY(!changeOffered(wallet, false));
}

namespace {
// A consistent table: wallet 12, 12, 8 at home; £10 and £1 on square 1;
// two £1 coins on square 4.
TableSnapshot consistentTable()
{
    TableSnapshot t;
    // A reference into the snapshot, so edits through st change the table that is returned.
    TableState& st = t.state;
    st.Denominations = DenominationValues;
    st.FaceMap = FaceMapValues;
    for (int i = 0; i < PieceCount; ++i) {
        st.HomeLeft[i] = float(homePlace(i).x());
        st.HomeTop[i] = float(homePlace(i).y());
        t.pieces[i] = {false, st.HomeLeft[i], st.HomeTop[i]};
    }
    t.Wallet = {12, 12, 8};
    // Wallet counts only pieces at home, and pile positions start at 0: a count of 12 shows
    // positions 0 to 11.
    for (int i = 0; i < PieceCount; ++i)
        t.pieces[i].visible = pilePositionOf(i) < t.Wallet[denominationOf(i)];
    // Lists a piece and moves it in one go, since the check compares the stacks with where the
    // pieces lie.
    auto place = [&](int s, int i, QPoint at) {
        pushOnStack(st, s, i);
        t.pieces[i] = {true, float(at.x()), float(at.y())};
    };
    // The pieces placed here must be beyond the counted part of their piles. Moving a counted one
    // would leave its pile showing less than Wallet says.
    place(1, 12, {120, 160});
    place(1, 48, {150, 200});
    place(4, 49, {430, 170});
    place(4, 50, {440, 180});
    t.WalletValue = walletValues(t.Wallet, st.Denominations);
    // Frames must be multiples of four to be at rest, and each symbol must match the frame in the
    // same position.
    st.DiceFrame = {0, 8, 20};
    st.DiceSymbol = {0, 4, 1};
    return t;
}
} // namespace

// The fault number selects the case in the test's switch, so a new row needs a case of the same
// number. Number 0 has none and leaves the table as built.
void TestTableRules::invariantCheckNamesEachFault_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("expected"); // part of the message; empty: none
    QTest::newRow("consistent") << 0 << QString();
    QTest::newRow("WalletValue stale") << 1 << "WalletValue";
    QTest::newRow("BetAmount off its stack") << 2 << "BetAmount(1)";
    QTest::newRow("piece listed twice") << 3 << "listed twice";
    QTest::newRow("slot above count") << 4 << "above the count";
    QTest::newRow("hidden piece away from home") << 5 << "hidden Money(20)";
    QTest::newRow("shown piece off home, unlisted") << 6 << "neither at home nor listed";
    QTest::newRow("listed piece on another square") << 7 << "lies elsewhere";
    QTest::newRow("die between faces") << 8 << "not a rest frame";
    QTest::newRow("DiceSymbol stale") << 9 << "DiceSymbol(2)";
    QTest::newRow("negative wallet") << 10 << "negative";
    QTest::newRow("pile shows uncounted money") << 11 << "the pile shows";
    QTest::newRow("piece in the hand also listed") << 12 << "in the hand";
    QTest::newRow("count above five") << 13 << "BetStack(4, 0)";
    QTest::newRow("dragged piece may be anywhere") << 14 << QString();
    // The check keeps its own home places and pounds: the table's own
    // tables agreeing with each other is not enough.
    QTest::newRow("home place off the pile's") << 15 << "HomeLeft/HomeTop(3)";
    QTest::newRow("totals by other pounds") << 16 << "WalletValue";
}

void TestTableRules::invariantCheckNamesEachFault()
{
    QFETCH(int, fault);
    QFETCH(QString, expected);
    TableSnapshot t = consistentTable();
    TableState& st = t.state;
    switch (fault) {
    // The count changes but WalletValue is not worked out again, which leaves the total stale.
    case 1: t.Wallet[2] = 9; t.pieces[48].visible = true; break;
    // Square 1 holds £10 and £1, so the right amount is 11.
    case 2: st.BetAmount[1] = 12; break;
    // Piece 12 is already listed on square 1.
    case 3: pushOnStack(st, 4, 12); break;
    // Square 1 has two pieces, so slot 4 must be empty.
    case 4: st.BetStack[1][4] = 7; break;
    // Hiding piece 20 also takes one from the £5 count, and the totals follow. That leaves its
    // wrong left position as the fault.
    case 5: t.pieces[20].visible = false; t.pieces[20].left = 10; t.Wallet[1] = 11; t.WalletValue = walletValues(t.Wallet, st.Denominations); break;
    case 6: t.pieces[5] = {true, 300, 200}; break;
    // The piece stays listed on square 4 but now lies in square 0, which spans x from 6 to 106.
    case 7: t.pieces[49] = {true, 20, 170}; break;
    case 8: st.DiceFrame[1] = 9; break;
    case 9: st.DiceSymbol[2] = 3; break;
    // Totals are worked out again here and in the next case, so that the count itself is at fault
    // and not a stale WalletValue.
    case 10: t.Wallet[0] = -1; t.WalletValue = walletValues(t.Wallet, st.Denominations); break;
    case 11: t.Wallet[0] = 10; t.WalletValue = walletValues(t.Wallet, st.Denominations); break;
    // Piece 49 is still listed on square 4. A piece being dragged must be off its stack first, as
    // case 14 does.
    case 12: t.dragged = 49; break;
    case 13: st.BetStack[4][0] = 6; break;
    case 14:
        // Slot 2 of square 4 is piece 50, the second one placed there. Once it is unlisted and
        // marked as dragged, even a place off the table is no fault.
        takeFromStack(st, 4, 2);
        t.dragged = 50;
        t.pieces[50] = {true, -80, 500};
        break;
    // Home and piece move together, so they still agree with each other and only the check's own
    // home places show the fault.
    case 15: st.HomeLeft[3] = 190; t.pieces[3].left = 190; break;
    case 16:
        // Both values are consistent with a £2 coin, counting the eight coins as 16 pounds instead
        // of 8.
        st.Denominations = {10, 5, 2};
        t.WalletValue = walletValues(t.Wallet, st.Denominations);
        break;
    default: break;
    }
    // One fault may break several rules, so the expected text need only appear somewhere in the
    // joined messages. An empty expectation is stricter: there must be no message at all.
    const QStringList v = TableInvariants::violations(t);
    if (expected.isEmpty()) {
        QVERIFY2(v.isEmpty(), qPrintable(v.join("; ")));
    } else {
        QVERIFY2(v.join("; ").contains(expected), qPrintable(v.join("; ")));
    }
}

// Runs the tests under QCoreApplication, so no display is needed. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTableRules)
#include "test_table_rules.moc"
