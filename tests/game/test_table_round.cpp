// The money pile, the dice roll with its cup animation, making change and
// the round cycle (load, carry-over, new game), through the table's widgets
// with scripted services.
#include "TableFixture.h"

#include "TableControls.h"

#include <QTimer>

// Plays the table through its widgets, with the stored stash, answers and dice scripted before the
// action that uses them. A roll or a change runs to its end inside the click that starts it, and
// calls the pacer at each pause; the onPause hook is therefore where the tests look at the table,
// or disturb it, in mid-sequence. The timeline keeps sounds, pauses, questions and host calls in
// one list, so their order can be compared as well. The last test swaps in a pause that really
// runs the event loop.
Q_DECLARE_METATYPE(WalletCounts)

class TestTableRound : public QObject {
    Q_OBJECT
private slots:
    void moneyPileShowsTheWallet_data();
    void moneyPileShowsTheWallet();
    void firstStartAsksNothing_data();
    void firstStartAsksNothing();
    void carryOverQuestion_data();
    void carryOverQuestion();
    void newGameBeforeLoadRunsTheLoad();
    void rollTimeline_data();
    void rollTimeline();
    void diePaths_data();
    void diePaths();
    void firstRoundCupRollsWithoutABet();
    void rollHoldsTheTableBack();
    void getChange_data();
    void getChange();
    void changeHoldsBackTheTablesInput();
    void newGameWaitsForTheRunningSequence_data();
    void newGameWaitsForTheRunningSequence();
    void newGameSendsEveryPieceHome_data();
    void newGameSendsEveryPieceHome();
    void realPauseRunsHandlersInsideTheChange();
};

namespace {
// The test host with the product's pause in place of the recording one.
class RealPauseHost final : public ScreenHost {
public:
    // Keeps references only, so the inner host and the services must outlive this object.
    RealPauseHost(TestHost& inner, Services& services) : m_inner(inner), m_services(services) {}
    // The one answer that differs from the inner host: the table gets the services built with the
    // real pause. Everything else is passed on, so the inner host still holds the frame and its
    // state.
    Services& services() override { return m_services; }
    void showScreen(const QString& name) override { m_inner.showScreen(name); }
    void closeScreen(Screen* screen) override { m_inner.closeScreen(screen); }
    void placeScreen(Screen* screen, int left, int top) override { m_inner.placeScreen(screen, left, top); }
    void showInFront(Screen* screen) override { m_inner.showInFront(screen); }
    bool isFrameMaximized() const override { return m_inner.isFrameMaximized(); }
    QPointF childOffset() const override { return m_inner.childOffset(); }
    QSize clientSize() const override { return m_inner.clientSize(); }
    void exitProgram() override { m_inner.exitProgram(); }
    QWidget* frameWidget() override { return m_inner.frameWidget(); }

private:
    TestHost& m_inner;
    Services& m_services;
};

// Counts as texts, the form the settings hold them in, in the order ten pound notes, five pound
// notes, coins.
QStringList stashRow(int a, int b, int c)
{
    return {QString::number(a), QString::number(b), QString::number(c)};
}
}

void TestTableRound::moneyPileShowsTheWallet_data()
{
    QTest::addColumn<QStringList>("stash"); // empty: first start
    // WalletCounts can be a column, and be fetched again, because it is declared as a metatype at
    // the top.
    QTest::addColumn<WalletCounts>("wallet");
    QTest::addColumn<QStringList>("amounts");
    // 13 * 10 + 12 * 5 + 10 = 200, the money of a table that finds no stash.
    QTest::newRow("starting money") << QStringList() << WalletCounts{13, 12, 10}
                                    << QStringList{"£130", "£60", "£10", "£200"};
    QTest::newRow("no notes of five") << stashRow(5, 0, 3) << WalletCounts{5, 0, 3}
                                      << QStringList{"£50", "£0", "£3", "£53"};
    QTest::newRow("no coins") << stashRow(2, 1, 0) << WalletCounts{2, 1, 0}
                              << QStringList{"£20", "£5", "£0", "£25"};
    // At most 20 pieces of a kind are drawn, but the amount follows the wallet: 21 notes still
    // read £210.
    QTest::newRow("21 notes draw 20") << stashRow(21, 0, 0) << WalletCounts{21, 0, 0}
                                      << QStringList{"£210", "£0", "£0", "£210"};
    QTest::newRow("25 coins draw 20") << stashRow(0, 0, 25) << WalletCounts{0, 0, 25}
                                      << QStringList{"£0", "£0", "£25", "£25"};
}

void TestTableRound::moneyPileShowsTheWallet()
{
    QFETCH(QStringList, stash);
    QFETCH(WalletCounts, wallet);
    QFETCH(QStringList, amounts);
    TableFixture f;
    if (stash.isEmpty())
        f.load();
    else
        f.load(std::array<QString, 3>{stash[0], stash[1], stash[2]});
    QCOMPARE(f.wallet(), wallet);
    for (int i = 0; i < 60; ++i) {
        // i / 20 is the denomination and i % 20 the place in its row. With the wallet 5, 0, 3
        // pieces 0 to 4 and 40 to 42 are drawn; piece 43 is not, as 3 < 3 fails.
        const bool drawn = i % 20 < std::min(wallet[i / 20], 20);
        QCOMPARE(f.shown(QStringLiteral("Money(%1)").arg(i)), drawn);
        QCOMPARE(f.money(i)->isEnabled(), drawn);
    }
    for (int j = 0; j < 4; ++j)
        QCOMPARE(f.text(QStringLiteral("Label3(%1)").arg(j)), amounts[j]);
    // The fan: within a row each drawn piece lies over its left neighbour.
    const QObjectList order = f.table->children();
    // The first piece of each row has no left neighbour and is passed over. A later place among
    // the children means that the piece is drawn on top.
    for (int i = 1; i < 60; ++i)
        if (i % 20 != 0 && !f.money(i)->isHidden())
            QVERIFY(order.indexOf(f.money(i)) > order.indexOf(f.money(i - 1)));
    CHECK_TABLE(f);
}

void TestTableRound::firstStartAsksNothing_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("normal frame") << false << QPoint(0, 0);
    // The offset is given in twips, 15 to a pixel: 1500 and 300 become 100 and 20. The normal
    // frame has the same offset set and must ignore it.
    QTest::newRow("maximised frame") << true << QPoint(100, 20);
}

void TestTableRound::firstStartAsksNothing()
{
    QFETCH(bool, maximized);
    QFETCH(QPoint, placed);
    TableFixture f;
    // The frame's state has to be set before load(), because the table is placed in the course of
    // it.
    f.host.maximized = maximized;
    f.host.childOffsetTwips = QPointF(1500, 300);
    f.load();
    QVERIFY(f.sv.timeline.only("ask").isEmpty());
    // Compares the whole list, so the table must come to the front exactly once and no other host
    // call may be recorded.
    QCOMPARE(f.sv.timeline.only("host"), QStringList{"host showInFront frmGame"});
    QCOMPARE(f.host.placed, placed);
    QVERIFY(f.sv.wallet.walletLoaded);
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    QCOMPARE(f.sv.wallet.WalletValue, (WalletValues{130, 60, 10, 200}));
    // Before the first roll the standing cup can be clicked with no bet on the mat, while the hint
    // about rolling is still hidden.
    QVERIFY(f.shown("CupStanding"));
    QVERIFY(f.control("CupStanding")->isEnabled());
    for (const char* cup : {"CupCentre", "CupLeft", "CupRight", "CupThrow"})
        QVERIFY2(!f.shown(cup), cup);
    QVERIFY(f.shown("Instruction(0)"));
    QVERIFY(!f.shown("Instruction(1)"));
    QVERIFY(f.shown("Command1"));
    for (int s = 0; s < 6; ++s)
        QCOMPARE(f.text(QStringLiteral("Label1(%1)").arg(s)), QString());
    for (int die = 0; die < 3; ++die)
        QVERIFY(f.shown(QStringLiteral("Dice(%1)").arg(die)));
    CHECK_TABLE(f);
}

void TestTableRound::carryOverQuestion_data()
{
    QTest::addColumn<QStringList>("stash");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<WalletCounts>("wallet");
    // 5 tens, no fives and 3 coins: 50 + 0 + 3 = 53.
    const QString q53 = "You Have £53 Left From a Previous Game\r\nWould You Like To Start With This Amount ?";
    QTest::newRow("5 0 3, yes") << stashRow(5, 0, 3) << true << q53 << WalletCounts{5, 0, 3};
    QTest::newRow("5 0 3, no") << stashRow(5, 0, 3) << false << q53 << WalletCounts{13, 12, 10};
    // An empty stash is not worth a question, and the game starts with the usual money instead of
    // none.
    QTest::newRow("all zero asks nothing") << stashRow(0, 0, 0) << true << QString() << WalletCounts{13, 12, 10};
    // "abc" counts as 0, "2x" as 2 and " 1" as 1, which makes 2 * 5 + 1 = 11.
    QTest::newRow("texts read by their leading digits")
        << QStringList{"abc", "2x", " 1"} << true
        << "You Have £11 Left From a Previous Game\r\nWould You Like To Start With This Amount ?"
        << WalletCounts{0, 2, 1};
    // With -5 taken as 0 the whole stash is zero, so this row ends like the one above with three
    // zeros.
    QTest::newRow("a negative count reads as 0") << QStringList{"-5", "0", "0"} << true << QString()
                                                 << WalletCounts{13, 12, 10};
}

void TestTableRound::carryOverQuestion()
{
    QFETCH(QStringList, stash);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(WalletCounts, wallet);
    TableFixture f;
    f.load(std::array<QString, 3>{stash[0], stash[1], stash[2]}, answer);
    QCOMPARE(f.sv.questions.asked, question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty()) {
        // The table stands in front before the question is put.
        const QStringList& events = f.sv.timeline.events;
        QVERIFY(events.indexOf("host showInFront frmGame") < events.indexOf("ask " + question));
    }
    QCOMPARE(f.wallet(), wallet);
    QVERIFY(f.sv.wallet.walletLoaded);
    QVERIFY(f.shown("Instruction(0)"));
    CHECK_TABLE(f);
}

void TestTableRound::newGameBeforeLoadRunsTheLoad()
{
    TableFixture f;
    // The stash and the answer are put in place by hand, because this test must not call the
    // fixture's load(): NewGame() itself has to cause it.
    for (int d = 0; d < 3; ++d)
        f.sv.settings.values.insert(QStringLiteral("Stash%1").arg(d), stashRow(5, 0, 3)[d]);
    f.sv.questions.answers.push_back(true);
    f.scriptDiceFrames(4, 8, 12);
    // Asked of a table that isn't loaded yet, a new game amounts to the load alone. If the usual
    // reset followed it, the stash just accepted would be overwritten with the starting money.
    f.table->NewGame();
    QCOMPARE(f.sv.questions.asked.size(), 1);
    QCOMPARE(f.wallet(), (WalletCounts{5, 0, 3}));   // the load's outcome stands
    QCOMPARE(f.sv.timeline.only("host"), QStringList{"host showInFront frmGame"});
    QVERIFY(!f.table->isHidden());
    CHECK_TABLE(f);

    f.table->NewGame();   // now loaded: a plain new game, no second load
    QCOMPARE(f.sv.questions.asked.size(), 1);
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    CHECK_TABLE(f);
}

// Die d sets off at step d + 1 and so comes to rest at step length + d; the roll lasts as long as
// its latest die. For 4 8 4 that is the largest of 4, 9 and 6, hence 9 steps.
void TestTableRound::rollTimeline_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("steps");
    QTest::newRow("4 4 4") << QList<int>{4, 4, 4} << 6;
    QTest::newRow("8 4 4") << QList<int>{8, 4, 4} << 8;
    QTest::newRow("4 8 4") << QList<int>{4, 8, 4} << 9;
    QTest::newRow("8 8 8") << QList<int>{8, 8, 8} << 10;
}

void TestTableRound::rollTimeline()
{
    QFETCH(QList<int>, lengths);
    QFETCH(int, steps);
    TableFixture f;
    f.load();
    f.scriptRoll({4, 12, 16}, {lengths[0], lengths[1], lengths[2]});
    // Drops what the load recorded, so the list can be compared whole from the first sound of the
    // roll.
    f.sv.timeline.events.clear();

    // At every pause: which cup shows, which dice show and their frames.
    QStringList cups;
    QList<std::array<int, 3>> frames;
    QList<std::array<bool, 3>> diceShown;
    // Runs inside each pause of the roll. A check that fails in here leaves only the hook: the
    // roll goes on, but the test is still marked as failed.
    f.sv.pacer.onPause = [&](double) {
        QStringList visible;
        for (const char* cup : {"CupStanding", "CupCentre", "CupLeft", "CupRight", "CupThrow"})
            if (f.shown(cup))
                visible << cup;
        // Joining the names makes a wrong number of cups visible: two at once would give
        // "CupLeft+CupRight" and none an empty string, and neither matches the expected list.
        cups << visible.join('+');
        frames << f.table->state().DiceFrame;
        diceShown << std::array<bool, 3>{f.shown("Dice(0)"), f.shown("Dice(1)"), f.shown("Dice(2)")};
        for (int die = 0; die < 3; ++die)
            QCOMPARE(f.control<PictureBox>(QStringLiteral("Dice(%1)").arg(die))->pictureName(),
                     QStringLiteral("Anidice(%1)").arg(f.table->state().DiceFrame[die]));
    };
    f.clickCup();

    // The shake is one long pause and twelve rocking ones, then comes the throw. The closing sound
    // belongs before the pause of the last step, not after it: with 6 steps it stands between the
    // fifth and the sixth pause of 0.05.
    QStringList expected{"sound shakedice", "pause 0.7"};
    for (int rock = 0; rock < 6; ++rock)
        expected << "pause 0.16" << "pause 0.16";
    expected << "pause 0.3" << "sound RollDice";
    for (int t = 1; t <= steps; ++t) {
        if (t == steps)
            expected << "sound RollDiceEnd";
        expected << "pause 0.05";
    }
    QCOMPARE(f.sv.timeline.events, expected);

    QStringList expectedCups{"CupCentre"};
    for (int rock = 0; rock < 6; ++rock)
        expectedCups << "CupRight" << "CupLeft";
    expectedCups << "CupThrow";
    for (int t = 1; t <= steps; ++t)
        expectedCups << "CupStanding";
    QCOMPARE(cups, expectedCups);

    // Dice stay hidden through shake and throw; die d sets off at step d + 1
    // and moves exactly RollLength(d) steps, dice 0 and 2 up, die 1 down.
    const int shakeAndThrow = 1 + 12 + 1;
    // The last record before the first step, taken at the throw. The starting frames must already
    // be set by then, although the dice are still hidden.
    std::array<int, 3> before = frames[shakeAndThrow - 1];
    QCOMPARE(before, (std::array<int, 3>{4, 12, 16}));
    for (int k = 0; k < shakeAndThrow; ++k)
        QCOMPARE(diceShown[k], (std::array<bool, 3>{false, false, false}));
    for (int t = 1; t <= steps; ++t) {
        const std::array<int, 3> now = frames[shakeAndThrow + t - 1];
        for (int die = 0; die < 3; ++die) {
            // The steps in which this die turns. With length 8 die 1 moves from step 2 to step 9,
            // eight in all, and keeps its frame before and after.
            const bool moves = die + 1 <= t && t <= lengths[die] + die;
            // Going back one frame is written as 23 forward, which keeps the remainder from
            // turning negative: (0 + 23) % 24 = 23 and (12 + 23) % 24 = 11.
            const int step = die == 1 ? 23 : 1;
            QCOMPARE(now[die], moves ? (before[die] + step) % 24 : before[die]);
            QCOMPARE(diceShown[shakeAndThrow + t - 1][die], t >= die + 1);
        }
        // Each step is measured against the one before it, so a die that skips a frame fails at
        // that very step.
        before = now;
    }
    CHECK_TABLE(f);
}

// The path leaves out the starting frame, since a die is first seen after its first move. Starts
// and lengths are multiples of 4, and so is each landing frame: 20, 4 and 12 here. Two of the rows
// cross the seam between 23 and 0, one in each direction.
void TestTableRound::diePaths_data()
{
    QTest::addColumn<int>("die");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<int>("symbol");
    QTest::newRow("die 1 backward from 0") << 1 << 0 << 4 << QList<int>{23, 22, 21, 20} << 1;
    QTest::newRow("die 0 forward from 20") << 0 << 20 << 8 << QList<int>{21, 22, 23, 0, 1, 2, 3, 4} << 3;
    QTest::newRow("die 2 forward from 8") << 2 << 8 << 4 << QList<int>{9, 10, 11, 12} << 5;
}

void TestTableRound::diePaths()
{
    QFETCH(int, die);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QList<int>, path);
    QFETCH(int, symbol);
    TableFixture f;
    f.load();
    // The other two dice roll a plain 4 from frame 0, and only the die under test takes the values
    // of the row.
    std::array<int, 3> starts{0, 0, 0}, lengths{4, 4, 4};
    starts[die] = start;
    lengths[die] = length;
    f.scriptRoll(starts, lengths);
    QList<int> seen;
    f.sv.pacer.onPause = [&](double) {
        const int frame = f.table->state().DiceFrame[die];
        // A die that has landed shows the same frame while the others finish, and those repeats
        // are dropped. Die 1 with length 4 rests from step 5, so the pause of step 6 would
        // otherwise add a second 20.
        if (f.shown(QStringLiteral("Dice(%1)").arg(die)) && (seen.isEmpty() || seen.last() != frame))
            seen << frame;
    };
    f.clickCup();
    QCOMPARE(seen, path);
    QCOMPARE(f.table->state().DiceSymbol[die], symbol);
    CHECK_TABLE(f);
}

void TestTableRound::firstRoundCupRollsWithoutABet()
{
    TableFixture f;
    f.load();
    // Nothing was staked, so the symbols thrown must change neither the wallet nor the list of
    // sounds beyond the three of the roll itself.
    f.scriptRollTo(0, 0, 0);
    f.clickCup();
    QCOMPARE(f.sv.timeline.sounds(), (QStringList{"shakedice", "RollDice", "RollDiceEnd"}));
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    QCOMPARE(f.table->state().DiceSymbol, (std::array<int, 3>{0, 0, 0}));
    // The next round needs a bet before the cup can be clicked.
    QVERIFY(!f.control("CupStanding")->isEnabled());
    QVERIFY(f.shown("CupStanding"));
    QVERIFY(f.shown("Instruction(0)"));
    QVERIFY(!f.shown("Instruction(1)"));
    QVERIFY(f.shown("Command1"));
    for (int i = 0; i < 60; ++i)
        if (!f.money(i)->isHidden())
            QVERIFY(f.money(i)->isEnabled());
    CHECK_TABLE(f);

    // Clicks the cup now that it is disabled: the timeline must not grow by a single event.
    const int events = f.sv.timeline.events.size();
    f.clickCup();
    QCOMPARE(f.sv.timeline.events.size(), events);
}

// Inside every pause of a roll and its settlement the table is closed: pieces disabled, the
// cup disabled, the hints and "Get Change" hidden; a press on a piece or a
// click on the cup starts nothing.
void TestTableRound::rollHoldsTheTableBack()
{
    TableFixture f;
    f.load();
    // Piece 12 is the last of the 13 notes drawn at the start. Once it lies on the mat, piece 11
    // is the end of the row, and that is the one grabbed during the roll below.
    f.drag(12, TableLayout::squareRect(2).center());
    f.scriptRollTo(2, 2, 2);
    f.sv.random.fallback = 0;
    int pauses = 0;
    f.sv.pacer.onPause = [&](double) {
        ++pauses;
        for (int i = 0; i < 60; ++i)
            QVERIFY(!f.money(i)->isEnabled());
        QVERIFY(!f.control("CupStanding")->isEnabled());
        QVERIFY(!f.shown("Command1"));
        QVERIFY(!f.shown("Instruction(0)"));
        QVERIFY(!f.shown("Instruction(1)"));
        // Pause 3 falls in the rocking of the cup and pause 18 four steps after the throw at pause
        // 14, so the input is tried both with the dice hidden and with them rolling.
        if (pauses == 3 || pauses == 18) {
            const QPoint piece = f.grabPoint(11);
            f.press(piece);
            f.glideTo({50, 200});
            f.release({50, 200});
            f.clickCup();
        }
    };
    f.clickCup();
    // One roll only, and the £10 on a triple came back with £30 in notes.
    QCOMPARE(f.sv.timeline.sounds().count("shakedice"), 1);
    QCOMPARE(f.money(11)->pos(), TableLayout::homePlace(11));
    // One note staked, returned and joined by three more: 13 - 1 + 1 + 3 = 16.
    QCOMPARE(f.wallet(), (WalletCounts{16, 12, 10}));
    CHECK_TABLE(f);
}

// A change has two blocks: a ten becomes two fives, then a five becomes five coins. A block is
// skipped when its note is missing or when the pile to be filled already has 20, and the button is
// offered only if at least one block can run. From 13 12 10 both do: 200 drops to 190, climbs by
// fives to 200, drops to 195 and climbs by ones to 200.
void TestTableRound::getChange_data()
{
    QTest::addColumn<WalletCounts>("start");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<WalletCounts>("end");
    QTest::addColumn<QList<int>>("totals"); // the total shown at each pause
    QTest::addColumn<bool>("offeredAfter");
    QTest::newRow("13 12 10") << WalletCounts{13, 12, 10} << true << WalletCounts{12, 13, 15}
                              << QList<int>{190, 195, 200, 195, 196, 197, 198, 199, 200} << true;
    // Rows without an offer leave the end and the totals empty, because the test stops before it
    // would read them.
    QTest::newRow("0 0 7") << WalletCounts{0, 0, 7} << false << WalletCounts{} << QList<int>{} << false;
    QTest::newRow("1 20 20") << WalletCounts{1, 20, 20} << false << WalletCounts{} << QList<int>{} << false;
    QTest::newRow("1 20 5 skips block one") << WalletCounts{1, 20, 5} << true << WalletCounts{1, 19, 10}
                                            << QList<int>{110, 111, 112, 113, 114, 115} << true;
    QTest::newRow("1 0 20 skips block two") << WalletCounts{1, 0, 20} << true << WalletCounts{0, 2, 20}
                                            << QList<int>{20, 25, 30} << false;
    // A pile below 20 takes the whole five coins, so 19 becomes 24. Only 20 of them are drawn, and
    // the full pile ends the offer.
    QTest::newRow("0 3 19 ends above 20") << WalletCounts{0, 3, 19} << true << WalletCounts{0, 2, 24}
                                          << QList<int>{29, 30, 31, 32, 33, 34} << false;
}

void TestTableRound::getChange()
{
    QFETCH(WalletCounts, start);
    QFETCH(bool, offered);
    QFETCH(WalletCounts, end);
    QFETCH(QList<int>, totals);
    QFETCH(bool, offeredAfter);
    TableFixture f;
    f.loadWallet(start[0], start[1], start[2]);
    QCOMPARE(f.shown("Command1"), offered);
    if (!offered)
        return;

    // Remembers which pieces could be dragged before the click, so the hook can tell them from
    // those that arrive during the change.
    QSet<int> enabledBefore;
    for (int i = 0; i < 60; ++i)
        if (f.money(i)->isEnabled())
            enabledBefore << i;
    f.sv.timeline.events.clear();
    QList<int> seen;
    f.sv.pacer.onPause = [&](double) {
        // Cuts off the pound sign, as toInt() would return 0 for the text with it.
        seen << f.text("Label3(3)").mid(1).toInt();
        QVERIFY(f.shown("Command1"));
        // Pieces that arrive stay disabled until the change ends.
        for (int i = 0; i < 60; ++i)
            if (!f.money(i)->isHidden())
                QCOMPARE(f.money(i)->isEnabled(), enabledBefore.contains(i));
    };
    f.clickChange();

    QCOMPARE(seen, totals);
    // One pause of a quarter second for every total listed, so an extra or a missing step shows
    // here as well.
    QCOMPARE(f.sv.timeline.pauses(), QList<double>(totals.size(), 0.25));
    QCOMPARE(f.wallet(), end);
    for (int d = 0; d < 3; ++d)
        QCOMPARE(f.text(QStringLiteral("Label3(%1)").arg(d)), QStringLiteral("£%1").arg(end[d] * DenominationValues[d]));
    for (int i = 0; i < 60; ++i) {
        QCOMPARE(f.shown(QStringLiteral("Money(%1)").arg(i)), i % 20 < std::min(end[i / 20], 20));
        // Hidden pieces keep whatever state they had; every drawn one can be dragged.
        if (!f.money(i)->isHidden())
            QVERIFY(f.money(i)->isEnabled());
    }
    QCOMPARE(f.shown("Command1"), offeredAfter);
    CHECK_TABLE(f);
}

// A second click, a press on a piece or a click on the (first-round) cup
// inside a pause of the change must not start anything.
void TestTableRound::changeHoldsBackTheTablesInput()
{
    TableFixture f;
    f.load();
    f.sv.timeline.events.clear();
    bool fired = false;
    f.sv.pacer.onPause = [&](double) {
        // Acts in the first pause only. If the second click did start a change, its pauses would
        // call this hook again and nest deeper each time.
        if (fired)
            return;
        fired = true;
        f.clickChange();
        const QPoint piece = f.centreOf(5);
        f.press(piece);
        f.moveTo({50, 200});
        f.release({50, 200});
        f.clickCup();
    };
    f.clickChange();
    // Three pauses for the ten and six for the five. A second change would have added its own, and
    // a roll would have left sounds in the list.
    QCOMPARE(f.sv.timeline.pauses().size(), 9);
    QVERIFY(f.sv.timeline.sounds().isEmpty());
    QCOMPARE(f.wallet(), (WalletCounts{12, 13, 15}));
    QCOMPARE(f.money(5)->pos(), TableLayout::homePlace(5));
    QCOMPARE(f.table->state().stackCount(0), 0);
    CHECK_TABLE(f);
}

void TestTableRound::newGameWaitsForTheRunningSequence_data()
{
    QTest::addColumn<bool>("roll");
    QTest::newRow("during a roll") << true;
    QTest::newRow("during a change") << false;
}

void TestTableRound::newGameWaitsForTheRunningSequence()
{
    QFETCH(bool, roll);
    TableFixture f;
    // A wallet unlike the starting money, so that the reset can be told from the state before it.
    // Its change also takes both blocks, which gives 9 pauses.
    f.loadWallet(5, 0, 3);
    if (roll)
        f.scriptRollTo(1, 2, 3);
    int pauses = 0;
    QList<WalletCounts> during;
    f.sv.pacer.onPause = [&](double) {
        // The request comes in the first pause alone. It must return at once and leave the wallet
        // as it is; the reset is carried out when the sequence has ended.
        if (pauses++ == 0)
            f.table->NewGame();
        during << f.wallet();
        QVERIFY(TableProbe::sequenceRunning(*f.table));
    };
    if (roll)
        f.clickCup();
    else
        f.clickChange();

    // A roll has 14 pauses for shake and throw and 6 steps here. The full count shows that the
    // request didn't cut the sequence short.
    QCOMPARE(pauses, roll ? 14 + 6 : 9);
    // No pause saw the reset: it came after the sequence had returned.
    for (const WalletCounts& w : during)
        QVERIFY(w != StartingWallet);
    QCOMPARE(f.wallet(), StartingWallet);
    QVERIFY(!TableProbe::sequenceRunning(*f.table));
    QVERIFY(f.shown("Instruction(0)"));
    QVERIFY(f.money(0)->isEnabled());
    CHECK_TABLE(f);
}

void TestTableRound::newGameSendsEveryPieceHome_data()
{
    QTest::addColumn<bool>("holding");
    QTest::newRow("pieces on the mat") << false;
    QTest::newRow("a piece in the hand") << true;
}

void TestTableRound::newGameSendsEveryPieceHome()
{
    QFETCH(bool, holding);
    TableFixture f;
    f.loadWallet(6, 6, 6);
    // With six pieces of each kind, 5 and 25 are the last drawn of their rows. A staked piece
    // leaves the wallet, which is why 6, 6, 6 reads 5, 5, 6 afterwards.
    f.drag(5, TableLayout::squareRect(0).center());
    f.drag(25, TableLayout::squareRect(3).center());
    QCOMPARE(f.table->state().BetAmount[0], 10.0f);
    QCOMPARE(f.wallet(), (WalletCounts{5, 5, 6}));
    if (holding) {
        f.press(f.centreOf(45));
        // Leaves the coin in the hand, with no release, so the new game has a drag to cancel.
        f.moveTo({450, 200});
        QCOMPARE(f.table->draggedPiece(), 45);
    }
    f.table->NewGame();
    CHECK_TABLE(f);
    // -1 stands for no piece in the hand. The cursor must go back to the arrow in the same call,
    // as no release will do it.
    QCOMPARE(f.table->draggedPiece(), -1);
    QCOMPARE(f.table->cursor().shape(), Qt::ArrowCursor);
    if (holding) {
        // The release of the cancelled drag finds nothing to drop.
        f.moveTo({460, 210});
        f.release({460, 210});
    }
    // Covers all sixty pieces, hidden ones too, since a hidden piece left on the mat would turn up
    // there when it is next drawn.
    for (int i = 0; i < 60; ++i)
        QCOMPARE(f.money(i)->pos(), TableLayout::homePlace(i));
    QCOMPARE(f.wallet(), StartingWallet);
    for (int s = 0; s < 6; ++s) {
        QCOMPARE(f.table->state().stackCount(s), 0);
        QCOMPARE(f.text(QStringLiteral("Label1(%1)").arg(s)), QString());
    }
    QVERIFY(f.shown("Command1"));
    CHECK_TABLE(f);
}

// With the real pause, events arriving in the middle of a change run inside
// it: a second click is held back and a New Game waits for the change.
void TestTableRound::realPauseRunsHandlersInsideTheChange()
{
    // Built without the fixture, because the table needs the host with the real pause from the
    // start. The host refers to the inner host and the services, so it is declared after both and
    // destroyed before them.
    TestServices sv;
    TestHost inner(sv);
    EventLoopPacer pause;
    // The recording services as before, with only the pause replaced.
    Services services{sv.wallet, sv.soundOn, pause, sv.sound, sv.random, sv.questions, sv.settings};
    RealPauseHost host(inner, services);
    // One ten and 20 coins: the change takes the note and gives two fives, and the second block is
    // skipped because the coins are full.
    for (int d = 0; d < 3; ++d)
        sv.settings.values.insert(QStringLiteral("Stash%1").arg(d), stashRow(1, 0, 20)[d]);
    sv.questions.answers.push_back(true);
    sv.random.fallback = 0;
    auto* table = static_cast<frmGame*>(createGameTable(host, &inner.frame));
    table->open();
    QCOMPARE(sv.wallet.Wallet, (WalletCounts{1, 0, 20}));

    bool ranInside = false;
    // Fires at the first turn of an event loop: inside the first pause.
    QTimer::singleShot(0, table, [&] {
        ranInside = TableProbe::sequenceRunning(*table);
        QTest::mouseClick(table->findChild<QWidget*>("Command1"), Qt::LeftButton);
        table->NewGame();
        // The click and the new game have both returned by now, yet the wallet still shows the
        // change half done: neither acted at once.
        QCOMPARE(sv.wallet.Wallet, (WalletCounts{0, 0, 20})); // the note taken, not yet changed
    });
    // Returns only when the change and the new game that waited for it are over, so the checks
    // below need no waiting of their own.
    QTest::mouseClick(table->findChild<QWidget*>("Command1"), Qt::LeftButton);
    // Proves that the timer fired during the change. Without it the test could pass with the
    // handlers never having run inside a pause.
    QVERIFY(ranInside);
    QCOMPARE(sv.wallet.Wallet, StartingWallet);
    QVERIFY(!TableProbe::sequenceRunning(*table));
    const QStringList v = TableInvariants::violations(TableProbe::snapshot(*table));
    QVERIFY2(v.isEmpty(), qPrintable(v.join("; ")));
}

QTEST_MAIN(TestTableRound)
#include "test_table_round.moc"
