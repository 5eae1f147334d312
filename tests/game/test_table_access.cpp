// What assistive technology reads on the table: the accessible tree under
// the table, its names before and after a bet and through a roll and its
// settlement, and the roles and states of the controls the player acts on.
#include "TableFixture.h"

#include <QAccessible>

class TestTableAccess : public QObject {
    Q_OBJECT
private slots:
    void namesFollowTheTable();
    void controlsThePlayerActsOn_data();
    void controlsThePlayerActsOn();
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
    QTest::newRow("square") << "Image1(2)" << int(QAccessible::Button) << "Backspace";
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

QTEST_MAIN(TestTableAccess)
#include "test_table_access.moc"
