// What assistive technology reads on the table: the accessible tree under
// the table, its names before and after a bet and through a roll and its
// settlement, and the roles and states of the controls the player acts on.
#include "TableFixture.h"

#include "Speeds.h"
#include "TableAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QSignalSpy>

Q_DECLARE_METATYPE(WalletCounts)

class TestTableAccess : public QObject {
    Q_OBJECT
private slots:
    void namesFollowTheTable();
    void controlsThePlayerActsOn_data();
    void controlsThePlayerActsOn();
    void treeInReadingOrder();
    void diceReadEnabled();
    void squareActionsBetAsTheKeys();
    void countsOfThePile_data();
    void countsOfThePile();
    void newsOfARound();
    void diceNamedAtRest();
    void newsOfBetsTypedQuickly();
    void newsWaitsForThePieceInTheHand();
    void keysToldOnHover_data();
    void keysToldOnHover();
    void keyHelpOncePerVisit();
    void newsOfMoney_data();
    void newsOfMoney();
    void staleNewsHidden();
    void cupUnavailableWithoutBet();
};

namespace {

// Accessible name by object name, from a walk of the table's children.
QHash<QString, QString> accessibleNames(QWidget* table)
{
    QHash<QString, QString> names;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(table);
    if (!root)
        return names;
    for (int k = 0; k < root->childCount(); ++k) {
        QAccessibleInterface* child = root->child(k);
        if (child && child->object())
            names.insert(child->object()->objectName(), child->text(QAccessible::Name));
    }
    return names;
}

QAccessibleInterface* accessibleChild(QWidget* table, const QString& objectName)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(table);
    for (int k = 0; root && k < root->childCount(); ++k)
        if (QAccessibleInterface* child = root->child(k); child->object()->objectName() == objectName)
            return child;
    return nullptr;
}

// The names a row expects, each compared with the walk.
void expectNames(QWidget* table, const QList<QPair<QString, QString>>& expected)
{
    const QHash<QString, QString> names = accessibleNames(table);
    for (const auto& [object, name] : expected) {
        QVERIFY2(names.contains(object), qPrintable(object + " is not in the accessible tree"));
        QCOMPARE(names.value(object), name);
    }
}

void pressOn(QWidget* stop, Qt::Key key)
{
    stop->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(stop, key);
}

// The news the table's notification has been shown with, in order.
struct Listening {
    QSignalSpy spy;
    explicit Listening(QWidget* table)
        : spy(table->findChild<TableAccessibility*>(), &TableAccessibility::told)
    {
    }
    QStringList told() const
    {
        QStringList out;
        for (const QList<QVariant>& args : spy)
            out << args[0].toString();
        return out;
    }
};

// Long enough for the news still waiting to be told.
void waitForNews(int pieces)
{
    QTest::qWait(int(Speeds::NewsGap * 1000 * pieces) + 100);
}

} // namespace

void TestTableAccess::namesFollowTheTable()
{
    TableFixture f;
    f.load();
    QCOMPARE(QAccessible::queryAccessibleInterface(f.table)->text(QAccessible::Name), QString("Game table"));
    QVERIFY(!accessibleNames(f.table).contains("FocusMark")); // the ring is no control
    expectNames(f.table, {
        {"Image1(0)", "Heart"}, {"Image1(1)", "Spade"}, {"Image1(2)", "Diamond"},
        {"Image1(3)", "Club"}, {"Image1(4)", "Crown"}, {"Image1(5)", "Anchor"},
        {"Label3(0)", "Ten Pound Notes: £130"}, {"Label3(1)", "Five Pound Notes: £60"},
        {"Label3(2)", "One Pound Coins: £10"}, {"Label3(3)", "Total: £200"},
        {"Dice(0)", "Die 1: Heart"}, {"Dice(1)", "Die 2: Heart"}, {"Dice(2)", "Die 3: Heart"},
        {"DiceCup", "Dice cup, click to roll"},   // the first round's free roll
        {"Command1", "Get Change"},
        {"Instruction(0)", "Drag and Drop Notes or Coins Onto the Mat Above to Bet"},
        {"Instruction(1)", "When Finished, Click on the Dice Cup to Roll the Dice"},
    });

    // £15 on the heart, £1 on the club.
    pressOn(f.control("Image1(0)"), Qt::Key_0);
    pressOn(f.control("Image1(0)"), Qt::Key_5);
    pressOn(f.control("Image1(3)"), Qt::Key_1);
    expectNames(f.table, {
        {"Image1(0)", "Heart: £15 Bet"}, {"Image1(3)", "Club: £1 Bet"}, {"Image1(1)", "Spade"},
        {"Label3(0)", "Ten Pound Notes: £120"}, {"Label3(1)", "Five Pound Notes: £55"},
        {"Label3(2)", "One Pound Coins: £9"}, {"Label3(3)", "Total: £184"},
        {"DiceCup", "Dice cup, click to roll"},
    });

    // Heart, crown, heart: the heart pays twice its stake, the club loses.
    f.scriptRollTo(0, 4, 0);
    QStringList heardDuringSettlement;
    f.sv.pacer.onPause = [&](double) {
        const QHash<QString, QString> names = accessibleNames(f.table);
        for (const QString& square : {QStringLiteral("Image1(0)"), QStringLiteral("Image1(3)")})
            if (!heardDuringSettlement.contains(names.value(square)))
                heardDuringSettlement << names.value(square);
        if (names.value("DiceCup") != "Dice cup")
            heardDuringSettlement << "the cup offered a roll inside the roll";
    };
    pressOn(f.control("DiceCup"), Qt::Key_Space);
    QCOMPARE(heardDuringSettlement,
             (QStringList{"Heart: £15 Bet", "Club: £1 Bet", "Heart: WIN £30", "Club: YOU LOSE"}));
    expectNames(f.table, {
        {"Dice(0)", "Die 1: Heart"}, {"Dice(1)", "Die 2: Crown"}, {"Dice(2)", "Die 3: Heart"},
        {"Image1(0)", "Heart"}, {"Image1(3)", "Club"},
        {"Label3(3)", "Total: £229"},
        {"DiceCup", "Dice cup"},   // the next round needs a bet
    });

    pressOn(f.control("Image1(5)"), Qt::Key_1);
    expectNames(f.table, {{"Image1(5)", "Anchor: £1 Bet"}, {"DiceCup", "Dice cup, click to roll"}});
}

// The controls a player acts on say what they are, that they take the
// focus, and how they are used.
void TestTableAccess::controlsThePlayerActsOn_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("described");   // a word the description holds
    QTest::newRow("cup") << "DiceCup" << int(QAccessible::Button) << "Space";
    QTest::newRow("Get Change") << "Command1" << int(QAccessible::Button) << "£5";
    // The square the focus comes to first on the table.
    QTest::newRow("square") << "Image1(0)" << int(QAccessible::Button) << "Backspace";
}

void TestTableAccess::controlsThePlayerActsOn()
{
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, described);
    TableFixture f;
    f.load();
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    QAccessibleInterface* a = accessibleChild(f.table, object);
    QVERIFY(a);
    QCOMPARE(int(a->role()), role);
    QVERIFY(a->state().focusable);
    QVERIFY(a->text(QAccessible::Description).contains(described));
    f.control(object)->setFocus(Qt::TabFocusReason);
    QVERIFY(a->state().focused);
}

// The tree holds what a player reads or acts on, in the order it reads:
// the cup, the dice left to right, the squares, the money, the hints and
// "Get Change"; pieces, payout pictures, bet labels (their text is in the
// squares' names), the cup's poses and the mat are left out.
void TestTableAccess::treeInReadingOrder()
{
    TableFixture f;
    f.load();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(f.table);
    QStringList order;
    for (int k = 0; k < root->childCount(); ++k) {
        QAccessibleInterface* child = root->child(k);
        QVERIFY(child);
        order << child->object()->objectName();
        QCOMPARE(root->indexOfChild(child), k);
        QCOMPARE(child->parent()->object(), f.table);
        // The news is nameless until there is news.
        QVERIFY2(!child->text(QAccessible::Name).isEmpty() || child->role() == QAccessible::Notification,
                 qPrintable(order.last() + " has no name"));
    }
    QCOMPARE(order, (QStringList{"DiceCup", "Dice(0)", "Dice(1)", "Dice(2)", "Image1(0)", "Image1(1)",
                                 "Image1(2)", "Image1(3)", "Image1(4)", "Image1(5)", "Label2(0)", "Label3(0)",
                                 "Label3(1)", "Label3(2)", "Label3(3)", "Instruction(0)", "Instruction(1)",
                                 "Command1", "TableNews", "TableNews(1)", "TableNews(2)"}));
    QCOMPARE(root->indexOfChild(QAccessible::queryAccessibleInterface(f.money(12))), -1);
}

// The dice take no pointer events, but they are not unavailable.
void TestTableAccess::diceReadEnabled()
{
    TableFixture f;
    f.load();
    for (int die = 0; die < 3; ++die) {
        QWidget* d = f.control(QStringLiteral("Dice(%1)").arg(die));
        QVERIFY(!d->isEnabled());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
        QCOMPARE(a->role(), QAccessible::Graphic);
        QVERIFY(!a->state().disabled);
    }
}

// A square's actions bet and take back as its keys do, under the same
// rules: the same pieces move, and nothing happens while the table rolls.
void TestTableAccess::squareActionsBetAsTheKeys()
{
    TableFixture byActions, byKeys;
    for (TableFixture* f : {&byActions, &byKeys}) {
        f->load();
        f->host.frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f->host.frame));
    }
    auto* square = QAccessible::queryAccessibleInterface(byActions.control("Image1(3)"))->actionInterface();
    QVERIFY(square);
    QCOMPARE(square->actionNames().first(), QAccessibleActionInterface::pressAction());
    QCOMPARE(square->actionNames().mid(1), (QStringList{"bet a £10 note", "bet a £5 note", "bet a £1 coin",
                                                        "take back the top piece"}));
    QCOMPARE(square->keyBindingsForAction("take back the top piece"), QStringList{"Backspace"});

    const QList<QPair<QString, Qt::Key>> steps{{"bet a £10 note", Qt::Key_0},
                                               {"bet a £5 note", Qt::Key_5},
                                               {"bet a £1 coin", Qt::Key_1},
                                               {"take back the top piece", Qt::Key_Backspace}};
    for (const auto& [action, key] : steps) {
        square->doAction(action);
        pressOn(byKeys.control("Image1(3)"), key);
        QCOMPARE(byActions.table->state().BetStack[3], byKeys.table->state().BetStack[3]);
        QCOMPARE(byActions.wallet(), byKeys.wallet());
        CHECK_TABLE(byActions);
    }
    QCOMPARE(byActions.table->state().BetAmount[3], 15.f);

    // Press takes the focus there, for the keys.
    square->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(byActions.table->focusWidget(), byActions.control("Image1(3)"));

    // Inside a roll an action is held back like a key.
    byActions.scriptRollTo(1, 1, 1);
    int pauses = 0;
    byActions.sv.pacer.onPause = [&](double) {
        if (++pauses == 3)
            square->doAction("bet a £10 note");
    };
    pressOn(byActions.control("DiceCup"), Qt::Key_Space);
    QCOMPARE(byActions.table->state().stackCount(3), 0);
    CHECK_TABLE(byActions);
}

// The amounts also tell how many notes or coins there are, beyond the
// twenty a row can draw.
void TestTableAccess::countsOfThePile_data()
{
    QTest::addColumn<WalletCounts>("wallet");
    QTest::addColumn<QStringList>("counts");
    QTest::newRow("a row of more than twenty") << WalletCounts{23, 0, 1} << QStringList{"23 notes", "0 notes", "1 coin"};
    QTest::newRow("the starting money") << WalletCounts{13, 12, 10} << QStringList{"13 notes", "12 notes", "10 coins"};
}

void TestTableAccess::countsOfThePile()
{
    QFETCH(WalletCounts, wallet);
    QFETCH(QStringList, counts);
    TableFixture f;
    f.loadWallet(wallet[0], wallet[1], wallet[2]);
    for (int d = 0; d < 3; ++d)
        QCOMPARE(accessibleChild(f.table, QStringLiteral("Label3(%1)").arg(d))->text(QAccessible::Description),
                 counts[d]);
}

// A round as a screen reader is told it: the bet, then the dice once at
// rest, each square's result and the new total, each in its turn the text
// of the table's notification as it is shown again.
void TestTableAccess::newsOfARound()
{
    TableFixture f;
    f.load();
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    const TableAccessibility* reader = f.table->findChild<TableAccessibility*>();
    // The notification the latest news was shown with.
    auto news = [reader] { return QAccessible::queryAccessibleInterface(reader->news()); };
    for (TableNews* n : reader->notifications()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(n);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QVERIFY(iface->state().invisible);   // nothing told yet
    }
    Listening heard(f.table);

    QTest::keyClick(f.control("Image1(0)"), Qt::Key_0);    // the first square has the focus
    pressOn(f.control("Image1(3)"), Qt::Key_1);
    waitForNews(2);
    QCOMPARE(heard.told(), (QStringList{"Heart: £10 Bet. Total: £190", "Club: £1 Bet. Total: £189"}));
    QVERIFY(!news()->state().invisible);
    QCOMPARE(news()->text(QAccessible::Name), QString("Club: £1 Bet. Total: £189"));
    // The squares keep describing their keys.
    QVERIFY(f.control("Image1(0)")->accessibleDescription().contains("Backspace"));

    heard.spy.clear();
    f.scriptRollTo(0, 4, 0);
    pressOn(f.control("DiceCup"), Qt::Key_Space);
    waitForNews(4);
    QCOMPARE(heard.told(), (QStringList{"Die 1: Heart, die 2: Crown, die 3: Heart", "Heart: WIN £20",
                                        "Club: YOU LOSE", "Total: £219"}));
    QCOMPARE(news()->text(QAccessible::Name), QString("Total: £219"));
    // A reader that lags behind still finds each of the last pieces in the
    // notification it was shown with, not the news told after it.
    QStringList held;
    for (TableNews* n : reader->notifications())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(n); !iface->state().invisible)
            held << iface->text(QAccessible::Name);
    held.sort();
    QCOMPARE(held, (QStringList{"Club: YOU LOSE", "Heart: WIN £20", "Total: £219"}));
    QCOMPARE(f.control("DiceCup")->accessibleDescription(), QString("Space or Enter rolls the dice."));
}

// The tumbling dice keep the names of their last rest until they rest
// again: their frames in between are not told.
void TestTableAccess::diceNamedAtRest()
{
    TableFixture f;
    f.load();
    // Each die rolls 8 frames, through a face on the way: heart -> club ->
    // crown for dice 0 and 2, heart -> spade -> diamond for die 1.
    f.scriptRoll({0, 0, 0}, {8, 8, 8});
    QSet<QString> namesWhileRolling;
    f.sv.pacer.onPause = [&](double) {
        for (int die = 0; die < 3; ++die)
            namesWhileRolling << f.control(QStringLiteral("Dice(%1)").arg(die))->accessibleName();
    };
    f.clickCup();
    QCOMPARE(namesWhileRolling, (QSet<QString>{"Die 1: Heart", "Die 2: Heart", "Die 3: Heart"}));
    QCOMPARE(f.control("Dice(0)")->accessibleName(), QString("Die 1: Crown"));
    QCOMPARE(f.control("Dice(1)")->accessibleName(), QString("Die 2: Diamond"));
    QCOMPARE(f.control("Dice(2)")->accessibleName(), QString("Die 3: Crown"));
}

// Bets typed faster than they can be told: the square's latest bet is
// told, never a stale one after it; a bet taken back to nothing is told.
void TestTableAccess::newsOfBetsTypedQuickly()
{
    TableFixture f;
    f.load();
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    Listening heard(f.table);
    QWidget* heart = f.control("Image1(0)");
    for (Qt::Key key : {Qt::Key_1, Qt::Key_1, Qt::Key_1, Qt::Key_Backspace})
        QTest::keyClick(heart, key);
    waitForNews(2);
    QCOMPARE(heard.told(), (QStringList{"Heart: £1 Bet. Total: £199", "Heart: £2 Bet. Total: £198"}));
    for (int n = 0; n < 2; ++n)
        QTest::keyClick(heart, Qt::Key_Backspace);
    waitForNews(2);
    QCOMPARE(heard.told().last(), QString("Heart: no bet. Total: £200"));
}

// A piece taken off a square is counted nowhere while it is in the hand:
// nothing is told until it lands, and then what it left behind.
void TestTableAccess::newsWaitsForThePieceInTheHand()
{
    TableFixture f;
    f.load();
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    QTest::keyClick(f.control("Image1(0)"), Qt::Key_0);
    waitForNews(1);
    QCOMPARE(f.table->state().stackCount(0), 1);
    const int note = f.table->state().stackPiece(0, 1);
    Listening heard(f.table);

    f.press(f.grabPoint(note));
    f.glideTo(QPoint(300, 120));   // above the mat
    QCOMPARE(f.table->draggedPiece(), note);
    waitForNews(2);
    QCOMPARE(heard.told(), QStringList());

    f.release(QPoint(300, 120));
    waitForNews(1);
    QCOMPARE(heard.told(), QStringList{"Heart: no bet. Total: £200"});
    CHECK_TABLE(f);
}

// The keys are told where the pointer rests, too.
void TestTableAccess::keysToldOnHover_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("keys");
    QTest::newRow("square") << TableLayout::squareRect(4).center() << "Backspace";
    QTest::newRow("cup") << QPoint(45, 80) << "Space or Enter";
    QTest::newRow("Get Change") << QPoint(520, 388) << "Space or Enter";
}

void TestTableAccess::keysToldOnHover()
{
    QFETCH(QPoint, at);
    QFETCH(QString, keys);
    TableFixture f;
    f.load();
    QWidget* under = f.table->childAt(at);
    QVERIFY(under);
    QVERIFY2(under->toolTip().contains(keys), qPrintable(under->objectName() + ": " + under->toolTip()));
}

// The squares' key help is told once per visit to the table: with the
// square the focus comes to first, not after every square; back from
// another screen, once more.
void TestTableAccess::keyHelpOncePerVisit()
{
    TableFixture f;
    f.load();
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    const auto help = [&](int s) {
        return accessibleChild(f.table, QStringLiteral("Image1(%1)").arg(s))->text(QAccessible::Description);
    };
    QCOMPARE(f.table->focusWidget(), f.control("Image1(0)"));
    QVERIFY(help(0).contains("Backspace"));
    QVERIFY(help(1).isEmpty());
    pressOn(f.table->focusWidget(), Qt::Key_Right);
    QCOMPARE(f.table->focusWidget(), f.control("Image1(1)"));
    QVERIFY(help(0).isEmpty());
    QVERIFY(help(1).isEmpty());
    // Away (a screen over the table) and back.
    auto* elsewhere = new QPushButton(&f.host.frame);
    elsewhere->show();
    elsewhere->setFocus();
    f.control("Image1(1)")->setFocus(Qt::OtherFocusReason);
    QVERIFY(help(1).contains("Backspace"));
    // Back by way of the cup, as the table's window hands the focus on:
    // the help waits for the first square.
    elsewhere->setFocus();
    f.control("DiceCup")->setFocus(Qt::OtherFocusReason);
    QVERIFY(help(1).isEmpty());
    pressOn(f.table->focusWidget(), Qt::Key_Right);
    QCOMPARE(f.table->focusWidget(), f.control("Image1(0)"));
    QVERIFY(help(0).contains("Backspace"));
}

// Changes of money are told: Get Change (what it changed, then the pile),
// a new game and the further £200 after a round that left nothing; and a
// key the table cannot follow says why.
void TestTableAccess::newsOfMoney_data()
{
    QTest::addColumn<WalletCounts>("wallet");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("news"); // the last piece told
    const WalletCounts start{13, 12, 10};
    QTest::newRow("Get Change, both") << start << "change"
        << "Changed a £10 note into two £5 notes and a £5 note into five £1 coins. "
           "12 £10 notes, 13 £5 notes, 15 £1 coins";
    QTest::newRow("Get Change, the ten") << WalletCounts{2, 3, 20} << "change"
        << "Changed a £10 note into two £5 notes. 1 £10 note, 5 £5 notes, 20 £1 coins";
    QTest::newRow("New Game") << WalletCounts{1, 0, 3} << "newgame"
        << "New game: £200. 13 £10 notes, 12 £5 notes, 10 £1 coins";
    QTest::newRow("another £200") << WalletCounts{0, 0, 1} << "lose-all"
        << "Another £200. 13 £10 notes, 12 £5 notes, 10 £1 coins";
    QTest::newRow("a sixth piece") << start << "1 1 1 1 1 1" << "Heart is full: 5 pieces at most";
    QTest::newRow("no £10 notes") << WalletCounts{0, 2, 2} << "0" << "No £10 notes left";
    QTest::newRow("nothing to take back") << start << "Backspace" << "No bet on Heart to take back";
    QTest::newRow("cup without a bet") << start << "1 roll cup-space" << "Bet first, then roll";
}

void TestTableAccess::newsOfMoney()
{
    QFETCH(WalletCounts, wallet);
    QFETCH(QString, script);
    QFETCH(QString, news);
    TableFixture f;
    f.loadWallet(wallet[0], wallet[1], wallet[2]);
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    auto* access = TableAccessibility::of(f.table);
    QStringList told;
    connect(access, &TableAccessibility::told, access, [&](const QString& n) { told << n; });
    // Dice that never show the heart: a bet there is lost.
    f.sv.questions.answers = {true};
    for (const QString& step : script.split(u' ')) {
        if (step == "change") {
            pressOn(f.control("Command1"), Qt::Key_Space);
        } else if (step == "newgame") {
            f.table->NewGame();
        } else if (step == "lose-all" || step == "roll") {
            if (step == "lose-all")
                pressOn(f.control("Image1(0)"), Qt::Key_1);
            f.scriptRollTo(1, 2, 3);
            pressOn(f.control("DiceCup"), Qt::Key_Space);
        } else if (step == "cup-space") {
            pressOn(f.control("DiceCup"), Qt::Key_Space);
        } else {
            pressOn(f.control("Image1(0)"), step == "Backspace" ? Qt::Key_Backspace
                                                               : Qt::Key(Qt::Key_0 + step.toInt()));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty() && told.last() == news, 5000);
    QCOMPARE(access->news()->text(), news);
}

// A notification whose news is replaced leaves the view soon after, and
// every one at a new game, which shows only its own: a reader's review
// finds only what holds.
void TestTableAccess::staleNewsHidden()
{
    TableFixture f;
    f.load();
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
    auto* access = TableAccessibility::of(f.table);
    const auto showing = [&] {
        int n = 0;
        for (TableNews* news : access->notifications())
            n += !QAccessible::queryAccessibleInterface(news)->state().invisible;
        return n;
    };
    pressOn(f.control("Image1(0)"), Qt::Key_1);
    pressOn(f.control("Image1(1)"), Qt::Key_1);
    QTRY_COMPARE_WITH_TIMEOUT(access->news()->text(), QStringLiteral("Spade: £1 Bet. Total: £198"), 5000);
    QCOMPARE(showing(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(showing(), 1, 5000);
    f.table->NewGame();
    // Only the new game's money shows; nothing of the game before.
    QCOMPARE(showing(), 1);
    QVERIFY(access->news()->text().startsWith("New game: £200"));
}

// The cup reads as unavailable while it cannot roll (no bet after the
// first round), and as available again with a bet.
void TestTableAccess::cupUnavailableWithoutBet()
{
    TableFixture f;
    f.load();
    QAccessibleInterface* cup = accessibleChild(f.table, "DiceCup");
    QVERIFY(!cup->state().disabled); // the first round rolls without a bet
    f.scriptRollTo(1, 2, 3);
    pressOn(f.control("DiceCup"), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!TableProbe::sequenceRunning(*f.table), 10000);
    QVERIFY(cup->state().disabled);
    QVERIFY(cup->state().focusable);
    pressOn(f.control("Image1(2)"), Qt::Key_5);
    QTRY_VERIFY_WITH_TIMEOUT(!cup->state().disabled, 5000);
}

QTEST_MAIN(TestTableAccess)
#include "test_table_access.moc"
