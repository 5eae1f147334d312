// Keyboard play on the table: the focus stops and their ring, placing and
// taking back pieces with keys (each script compared with the same bets made
// by real pointer drags), the cup and "Get Change" from the keyboard, and the
// keys held back while a sequence runs.
#include "TableFixture.h"

#include "FocusVisible.h"
#include "Speeds.h"
#include "TableControls.h"

#include <QToolTip>

using TableLayout::homePlace;
using TableLayout::squareRect;

Q_DECLARE_METATYPE(WalletCounts)

class TestTableKeys : public QObject {
    Q_OBJECT
private slots:
    // Each test starts as a mouse player would: no focus marks.
    void init() { FocusVisible::instance().setShown(false); }
    void keysEqualDrags_data();
    void keysEqualDrags();
    void focusTravel_data();
    void focusTravel();
    void focusLeavesAGetChangeThatHides();
    void focusRingIsDrawn_data();
    void focusRingIsDrawn();
    void ringAndTipsOnlyForTheKeyboard();
    void pieceGlidesThroughThePacer();
    void cupAndChangeKeys_data();
    void cupAndChangeKeys();
    void keysWaitWhileThePointerHoldsAPiece();
    void keysInsideAChangeAreHeldBack();
    void insideAGlide();
    void keysTypedAheadOfAGlide();
    void heldKeysDoNotRepeat_data();
    void heldKeysDoNotRepeat();
};

namespace {

void activate(TableFixture& f)
{
    f.host.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.host.frame));
}

QWidget* square(const TableFixture& f, int s)
{
    return f.control(QStringLiteral("Image1(%1)").arg(s));
}

// A key as the player presses it on the stop that has the focus.
void press(TableFixture& f, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = f.table->focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), mods);
}

void pressOn(TableFixture& f, QWidget* stop, int key)
{
    stop->setFocus(Qt::OtherFocusReason);
    press(f, key);
}

// The rightmost piece of a row lying at home: what a hand takes first.
int rightmostAtHome(const TableFixture& f, int d)
{
    for (int p = 19; p >= 0; --p) {
        const int i = 20 * d + p;
        if (!f.money(i)->isHidden() && f.money(i)->pos() == homePlace(i))
            return i;
    }
    return -1;
}

// Where a piece is, as a player sees it: hidden, at home, or on a square.
QString place(const TableFixture& f, int i)
{
    const QWidget* m = f.money(i);
    if (m->isHidden())
        return m->pos() == homePlace(i) ? "hidden" : "hidden away";
    if (m->pos() == homePlace(i))
        return "home";
    for (int s = 0; s < 6; ++s)
        if (squareRect(s).contains(m->geometry().center()))
            return QStringLiteral("square %1").arg(s);
    return QStringLiteral("at %1,%2").arg(m->x()).arg(m->y());
}

QStringList tableAsSeen(const TableFixture& f)
{
    const TableState& st = f.table->state();
    QStringList out;
    auto add = [&](const QString& what, const auto& value) {
        out << what + u'=' + QVariant::fromValue(value).toString();
    };
    for (int d = 0; d < 3; ++d)
        add(QStringLiteral("Wallet(%1)").arg(d), f.sv.wallet.Wallet[d]);
    for (int j = 0; j < 4; ++j)
        add(QStringLiteral("WalletValue(%1)").arg(j), f.sv.wallet.WalletValue[j]);
    for (int s = 0; s < 6; ++s) {
        add(QStringLiteral("BetAmount(%1)").arg(s), st.BetAmount[s]);
        for (int k = 0; k < 6; ++k)
            add(QStringLiteral("BetStack(%1,%2)").arg(s).arg(k), st.BetStack[s][k]);
        add(QStringLiteral("Label1(%1)").arg(s), f.text(QStringLiteral("Label1(%1)").arg(s)));
    }
    for (int j = 0; j < 4; ++j)
        add(QStringLiteral("Label3(%1)").arg(j), f.text(QStringLiteral("Label3(%1)").arg(j)));
    add("cup enabled", f.control("CupStanding")->isEnabled());
    add("Instruction(1) shown", f.shown("Instruction(1)"));
    add("Command1 shown", f.shown("Command1"));
    add("pointer", int(f.table->cursor().shape()));
    add("in the hand", f.table->draggedPiece());
    for (int i = 0; i < 60; ++i)
        add(QStringLiteral("Money(%1)").arg(i), place(f, i));
    return out;
}

void freeRoll(TableFixture& f)
{
    f.scriptRollTo(0, 0, 0);
    f.clickCup();
}

} // namespace

// Each step of a script, "square:key" with key 0, 5, 1 or B (Backspace),
// is made once with the key and once with the pointer drag a player would
// make for it; after every step both tables look the same.
void TestTableKeys::keysEqualDrags_data()
{
    QTest::addColumn<WalletCounts>("wallet");
    QTest::addColumn<bool>("afterFreeRoll");
    QTest::addColumn<QString>("script");
    const WalletCounts start{13, 12, 10};
    QTest::newRow("a £10 note on the heart") << start << false << "0:0";
    QTest::newRow("each denomination on one square") << start << false << "2:0 2:5 2:1";
    QTest::newRow("bets on three squares") << start << true << "0:1 5:0 3:5 0:1 5:5";
    QTest::newRow("a sixth piece goes home") << start << false << "1:1 1:1 1:1 1:0 1:5 1:1";
    QTest::newRow("Backspace takes the top piece home") << start << false << "4:0 4:5 4:1 4:B 4:B";
    QTest::newRow("Backspace of the last bet closes the cup") << start << true << "3:5 3:B";
    QTest::newRow("Backspace on a bare square") << start << true << "3:B 0:1 2:B";
    QTest::newRow("a full square takes a piece again after Backspace")
        << start << false << "5:1 5:1 5:1 5:1 5:1 5:0 5:B 5:0";
    QTest::newRow("a row runs out") << WalletCounts{2, 0, 1} << false << "0:0 1:0 2:0 2:5 2:1 3:1 0:B 4:0";
    QTest::newRow("a row of more than twenty") << WalletCounts{23, 0, 0} << false << "0:0 0:0 1:0 0:B";
    QTest::newRow("coins only") << WalletCounts{0, 0, 3} << true << "0:0 0:5 0:1 0:1 0:B 1:1";
}

void TestTableKeys::keysEqualDrags()
{
    QFETCH(WalletCounts, wallet);
    QFETCH(bool, afterFreeRoll);
    QFETCH(QString, script);

    TableFixture byKeys, byDrags;
    for (TableFixture* f : {&byKeys, &byDrags}) {
        f->loadWallet(wallet[0], wallet[1], wallet[2]);
        if (afterFreeRoll)
            freeRoll(*f);
    }
    activate(byKeys);
    const int total = byKeys.moneyOnTable();
    QCOMPARE(tableAsSeen(byKeys), tableAsSeen(byDrags));

    for (const QString& step : script.split(u' ')) {
        const int s = step.section(u':', 0, 0).toInt();
        const QChar k = step.section(u':', 1, 1).at(0);
        const int key = k == u'B' ? int(Qt::Key_Backspace) : int(Qt::Key_0) + k.digitValue();
        pressOn(byKeys, square(byKeys, s), key);

        if (k == u'B') {
            const TableState& st = byDrags.table->state();
            if (st.stackCount(s) > 0) {
                const int top = st.stackPiece(s, st.stackCount(s));
                byDrags.drag(top, homePlace(top) + QPoint(4, 4));
            }
        } else {
            const int d = k == u'0' ? 0 : k == u'5' ? 1 : 2;
            if (const int i = rightmostAtHome(byDrags, d); i >= 0)
                byDrags.drag(i, squareRect(s).center());
        }

        CHECK_TABLE(byKeys);
        QCOMPARE(byKeys.moneyOnTable(), total);
        QCOMPARE(tableAsSeen(byKeys), tableAsSeen(byDrags));
    }
}

// Tab, Shift+Tab and the arrows go round the cup, the six squares and
// "Get Change" (left out while hidden); the ring surrounds the stop reached.
void TestTableKeys::focusTravel_data()
{
    QTest::addColumn<WalletCounts>("wallet");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focused");
    const WalletCounts start{13, 12, 10};
    const WalletCounts noChange{0, 0, 7};
    QTest::newRow("Tab") << start << "Tab" << "Image1(1)";
    QTest::newRow("Tab to Get Change") << start << "Tab Tab Tab Tab Tab Tab" << "Command1";
    QTest::newRow("Tab wraps to the cup") << start << "Tab Tab Tab Tab Tab Tab Tab" << "DiceCup";
    QTest::newRow("Shift+Tab") << start << "Backtab" << "DiceCup";
    QTest::newRow("Shift+Tab wraps") << start << "Backtab Backtab" << "Command1";
    QTest::newRow("Right and Down") << start << "Right Right Down" << "Image1(3)";
    QTest::newRow("Left and Up") << start << "Left Up Left" << "Image1(5)";
    QTest::newRow("hidden Get Change is passed by") << noChange << "Tab Tab Tab Tab Tab Tab" << "DiceCup";
    QTest::newRow("and passed by backwards") << noChange << "Up Up" << "Image1(5)";
}

void TestTableKeys::focusTravel()
{
    QFETCH(WalletCounts, wallet);
    QFETCH(QString, keys);
    QFETCH(QString, focused);
    const QHash<QString, int> names{{"Tab", Qt::Key_Tab}, {"Backtab", Qt::Key_Backtab}, {"Left", Qt::Key_Left},
                                    {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
    TableFixture f;
    f.loadWallet(wallet[0], wallet[1], wallet[2]);
    activate(f);
    QCOMPARE(f.table->focusWidget(), square(f, 0));
    auto* mark = f.control<FocusMark>("FocusMark");
    // No ring until a key asks for one.
    QVERIFY(!mark->isVisible());

    const QStringList before = tableAsSeen(f);
    for (const QString& k : keys.split(u' '))
        press(f, names.value(k));
    QCOMPARE(f.table->focusWidget()->objectName(), focused);
    QVERIFY(f.table->focusWidget()->hasFocus());
    QVERIFY(mark->isVisible());
    QVERIFY(mark->target().contains(f.table->focusWidget()->geometry()));
    QCOMPARE(tableAsSeen(f), before); // moving the focus changes nothing on the table
}

// "Get Change" hides at the end of a change that leaves nothing to break:
// the focus moves on to the cup, and the ring with it.
void TestTableKeys::focusLeavesAGetChangeThatHides()
{
    TableFixture f;
    f.loadWallet(1, 0, 20);
    activate(f);
    pressOn(f, f.control("Command1"), Qt::Key_Space);
    QCOMPARE(f.wallet(), (WalletCounts{0, 2, 20}));
    QVERIFY(!f.shown("Command1"));
    QCOMPARE(f.table->focusWidget()->objectName(), QString("DiceCup"));
    auto* mark = f.control<FocusMark>("FocusMark");
    QVERIFY(mark->isVisible());
    QVERIFY(mark->target().contains(f.control("DiceCup")->geometry()));
}

// The ring is drawn where the player can see it: around the control, in
// the margin no piece or picture covers.
void TestTableKeys::focusRingIsDrawn_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QPoint>("onRing");
    // The mat between squares 0 and 1, and below square 5's label.
    QTest::newRow("square 0") << "Image1(0)" << QPoint(107, 200);
    QTest::newRow("square 5") << "Image1(5)" << QPoint(580, 265);
    QTest::newRow("cup") << "DiceCup" << QPoint(45, 22);
    QTest::newRow("Get Change") << "Command1" << QPoint(520, 374);
}

void TestTableKeys::focusRingIsDrawn()
{
    QFETCH(QString, stop);
    QFETCH(QPoint, onRing);
    TableFixture f;
    f.load();
    activate(f);
    // The first square has the focus from the start; its ring shows once
    // the keyboard is in use.
    QCOMPARE(f.table->focusWidget(), square(f, 0));
    QCOMPARE(f.table->grab().toImage().pixelColor(QPoint(107, 200)), QColor(0, 192, 0));
    FocusVisible::instance().setShown(true);
    QCOMPARE(f.table->grab().toImage().pixelColor(QPoint(107, 200)), FocusMark::Dark);
    // With the ring on another stop, the point is plain.
    QWidget* elsewhere = stop == "DiceCup" ? square(f, 3) : f.control("DiceCup");
    elsewhere->setFocus(Qt::TabFocusReason);
    const QColor plain = f.table->grab().toImage().pixelColor(onRing);
    QVERIFY(plain != FocusMark::Dark);
    square(f, 0)->setFocus(Qt::TabFocusReason);

    // Reached by Tab from the stop before it.
    QWidget* target = f.control(stop);
    const int here = int(QList<QString>{"DiceCup", "Image1(0)", "Image1(1)", "Image1(2)", "Image1(3)",
                                        "Image1(4)", "Image1(5)", "Command1"}.indexOf(stop));
    for (int n = 0; n < here + 7; ++n)
        press(f, Qt::Key_Tab);
    QCOMPARE(f.table->focusWidget(), target);
    QCOMPARE(f.table->grab().toImage().pixelColor(onRing), FocusMark::Dark);

    // Pieces on the focused square leave the ring whole.
    if (stop.startsWith("Image1"))
        for (int n = 0; n < 5; ++n)
            press(f, Qt::Key_1);
    QCOMPARE(f.table->grab().toImage().pixelColor(onRing), FocusMark::Dark);
}

// A mouse player sees neither the ring nor the tool tips that name keys: a
// key that moves or uses the focus brings both, the next press of the
// mouse takes them away again, mid-game as at the start.
void TestTableKeys::ringAndTipsOnlyForTheKeyboard()
{
    TableFixture f;
    f.load();
    activate(f);
    auto* mark = f.control<FocusMark>("FocusMark");
    const auto tipShown = [&](QWidget* w) {
        // A stand-in tip first: the widget's own replaces it only if the
        // table lets the request through.
        const QPoint at = w->mapToGlobal(QPoint(5, 5));
        QToolTip::showText(at, QStringLiteral("stand-in"), w);
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), at);
        QCoreApplication::sendEvent(w, &tip);
        const bool shown = !w->toolTip().isEmpty() && QToolTip::text() == w->toolTip();
        QToolTip::hideText();
        return shown;
    };
    const QList<QWidget*> tipped{square(f, 2), f.control("CupStanding"), f.control("Command1")};
    QVERIFY(!mark->isVisible());
    for (QWidget* w : tipped)
        QVERIFY2(!tipShown(w), qPrintable(w->objectName()));

    press(f, Qt::Key_Right);
    QVERIFY(mark->isVisible());
    QVERIFY(mark->target().contains(square(f, 1)->geometry()));
    for (QWidget* w : tipped)
        QVERIFY2(tipShown(w), qPrintable(w->objectName()));

    // A click on the mat takes them away; the focus stays where it was.
    QTest::mouseClick(f.control("Shape1"), Qt::LeftButton, {}, QPoint(3, 60));
    QVERIFY(!mark->isVisible());
    QCOMPARE(f.table->focusWidget(), square(f, 1));
    QCOMPARE(f.table->grab().toImage().pixelColor(QPoint(211, 200)), QColor(0, 192, 0));
    for (QWidget* w : tipped)
        QVERIFY2(!tipShown(w), qPrintable(w->objectName()));
    // A bet by key brings the ring back.
    press(f, Qt::Key_1);
    QVERIFY(mark->isVisible());
}

void TestTableKeys::pieceGlidesThroughThePacer()
{
    TableFixture f;
    f.load();
    activate(f);
    const int piece = 12; // the rightmost of thirteen £10 notes
    QList<QPoint> path;
    QSet<int> pointerShapes;
    f.sv.pacer.onPause = [&](double) {
        path << f.money(piece)->pos();
        pointerShapes << int(f.table->cursor().shape());
        // In the hand, counted nowhere, while it travels.
        QCOMPARE(f.table->draggedPiece(), piece);
        QCOMPARE(f.table->state().stackCount(2), 0);
        QCOMPARE(f.wallet(), (WalletCounts{12, 12, 10}));
        CHECK_TABLE(f);
    };
    pressOn(f, square(f, 2), Qt::Key_0);

    QList<double> glide(Speeds::GlideSteps, Speeds::GlideStepPause);
    QCOMPARE(f.sv.timeline.pauses(), glide);
    QCOMPARE(path.size(), Speeds::GlideSteps);
    // Every step moves on, and the last one brings it onto the square.
    QPoint last = homePlace(piece);
    for (const QPoint& p : path) {
        QVERIFY(p.y() < last.y());
        last = p;
    }
    QCOMPARE(path.last(), f.money(piece)->pos());
    QCOMPARE(place(f, piece), QString("square 2"));
    // The pointer is not the one moving it: its shape stays the default.
    QCOMPARE(pointerShapes, QSet<int>{int(Qt::ArrowCursor)});
    QCOMPARE(f.table->state().BetStack[2], (std::array<float, 6>{1, float(piece), 0, 0, 0, 0}));

    f.sv.timeline.events.clear();
    path.clear();
    pressOn(f, square(f, 2), Qt::Key_Backspace);
    QCOMPARE(f.sv.timeline.pauses(), glide);
    QCOMPARE(place(f, piece), QString("home"));
}

// Space, Return and Enter press the focused cup or "Get Change" as a click
// would, and only when a click would do something.
void TestTableKeys::cupAndChangeKeys_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("afterFreeRoll");
    QTest::addColumn<bool>("bet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Space on the cup in the first round") << "DiceCup" << int(Qt::Key_Space) << false << false << "roll";
    QTest::newRow("Return on the cup with a bet") << "DiceCup" << int(Qt::Key_Return) << true << true << "roll";
    QTest::newRow("Enter on the cup with a bet") << "DiceCup" << int(Qt::Key_Enter) << true << true << "roll";
    QTest::newRow("Space on the disabled cup") << "DiceCup" << int(Qt::Key_Space) << true << false << "nothing";
    QTest::newRow("a digit on the cup") << "DiceCup" << int(Qt::Key_0) << false << false << "nothing";
    QTest::newRow("Space on Get Change") << "Command1" << int(Qt::Key_Space) << false << false << "change";
    QTest::newRow("Return on Get Change") << "Command1" << int(Qt::Key_Return) << true << false << "change";
    QTest::newRow("Enter on Get Change") << "Command1" << int(Qt::Key_Enter) << false << false << "change";
    QTest::newRow("Backspace on Get Change") << "Command1" << int(Qt::Key_Backspace) << false << false << "nothing";
}

void TestTableKeys::cupAndChangeKeys()
{
    QFETCH(QString, stop);
    QFETCH(int, key);
    QFETCH(bool, afterFreeRoll);
    QFETCH(bool, bet);
    QFETCH(QString, expected);
    TableFixture f;
    f.load();
    activate(f);
    if (afterFreeRoll)
        freeRoll(f);
    if (bet)
        pressOn(f, square(f, 0), Qt::Key_1);
    f.sv.timeline.events.clear();
    f.scriptRollTo(1, 1, 1);
    const WalletCounts before = f.wallet();

    pressOn(f, f.control(stop), key);
    CHECK_TABLE(f);
    QCOMPARE(f.sv.timeline.sounds().contains("shakedice"), expected == "roll");
    if (expected == "change")
        QCOMPARE(f.wallet(), (WalletCounts{12, 13, 15}));
    if (expected == "nothing") {
        QCOMPARE(f.wallet(), before);
        QVERIFY(f.sv.timeline.events.isEmpty());
    }
    // The focus stays where the player left it, through a roll too.
    QCOMPARE(f.table->focusWidget(), f.control(stop));
}

// While the pointer holds a piece no key lifts another or rolls.
void TestTableKeys::keysWaitWhileThePointerHoldsAPiece()
{
    TableFixture f;
    f.load();
    activate(f);
    f.press(f.grabPoint(12));
    QCOMPARE(f.table->draggedPiece(), 12);
    f.sv.timeline.events.clear();
    const QStringList held = tableAsSeen(f);
    pressOn(f, square(f, 0), Qt::Key_5);
    pressOn(f, f.control("DiceCup"), Qt::Key_Space);
    QCOMPARE(tableAsSeen(f), held);
    QVERIFY(f.sv.timeline.events.isEmpty());
    f.glideTo(squareRect(1).center());
    f.release(squareRect(1).center());
    QCOMPARE(f.table->state().BetStack[1], (std::array<float, 6>{1, 12, 0, 0, 0, 0}));
    CHECK_TABLE(f);
}

// The pieces stay enabled during a change, so only the guard keeps a key
// from lifting one in the middle of it.
void TestTableKeys::keysInsideAChangeAreHeldBack()
{
    TableFixture f;
    f.load();
    activate(f);
    f.control("Command1")->setFocus(Qt::TabFocusReason);
    int pauses = 0;
    f.sv.pacer.onPause = [&](double) {
        if (++pauses != 2)
            return;
        for (int key : {int(Qt::Key_1), int(Qt::Key_Backspace)})
            pressOn(f, square(f, 0), key);
        pressOn(f, f.control("Command1"), Qt::Key_Space);
    };
    pressOn(f, f.control("Command1"), Qt::Key_Space);
    QCOMPARE(f.wallet(), (WalletCounts{12, 13, 15}));
    QCOMPARE(f.sv.timeline.pauses().size(), 3 + 6); // one change, not two
    QCOMPARE(f.table->state().stackCount(0), 0);
    CHECK_TABLE(f);
}

// Inside the pauses of a glide: the pointer cannot take the travelling
// piece, and a New Game runs once the piece has landed, dropping the keys
// typed ahead for the old table.
void TestTableKeys::insideAGlide()
{
    TableFixture f;
    f.load();
    activate(f);
    const int piece = 12;
    int pauses = 0;
    f.sv.pacer.onPause = [&](double) {
        if (++pauses == 2) {
            pressOn(f, square(f, 1), Qt::Key_5);
            QCOMPARE(f.table->draggedPiece(), piece);
            const QPoint on = f.money(piece)->geometry().center();
            f.press(on);
            f.moveTo(on + QPoint(0, 60));
            f.release(on + QPoint(0, 60));
        }
        if (pauses == 3)
            f.table->NewGame();
    };
    pressOn(f, square(f, 1), Qt::Key_0);
    QCOMPARE(f.sv.timeline.pauses().size(), Speeds::GlideSteps);
    // The New Game came last: every piece home, the £200 again.
    QCOMPARE(f.wallet(), (WalletCounts{13, 12, 10}));
    for (int i = 0; i < 60; ++i)
        QCOMPARE(f.money(i)->pos(), homePlace(i));
    QCOMPARE(f.table->state().stackCount(1), 0);
    QCOMPARE(f.table->draggedPiece(), -1);
    CHECK_TABLE(f);

    // Without the New Game the piece lands where the keys sent it.
    TableFixture g;
    g.load();
    activate(g);
    int gPauses = 0;
    g.sv.pacer.onPause = [&](double) {
        if (++gPauses == 2) {
            const QPoint on = g.money(piece)->geometry().center();
            g.press(on);
            g.moveTo(on + QPoint(0, 60));
            g.release(on + QPoint(0, 60));
        }
    };
    pressOn(g, square(g, 1), Qt::Key_0);
    QCOMPARE(place(g, piece), QString("square 1"));
    QCOMPARE(g.table->state().BetStack[1], (std::array<float, 6>{1, float(piece), 0, 0, 0, 0}));
    QCOMPARE(g.wallet(), (WalletCounts{12, 12, 10}));
    CHECK_TABLE(g);
}

// Keys typed while a piece glides run in order once it lands: the table
// ends as if they had been pressed one after another.
void TestTableKeys::keysTypedAheadOfAGlide()
{
    TableFixture quick, steady;
    for (TableFixture* f : {&quick, &steady}) {
        f->load();
        activate(*f);
    }
    const QList<QPair<int, int>> keys{
        {1, Qt::Key_0}, {1, Qt::Key_5}, {3, Qt::Key_1}, {1, Qt::Key_Backspace}, {4, Qt::Key_0}};

    int pauses = 0;
    quick.sv.pacer.onPause = [&](double) {
        if (++pauses == 2)
            for (int k = 1; k < keys.size(); ++k)
                pressOn(quick, square(quick, keys[k].first), keys[k].second);
    };
    pressOn(quick, square(quick, keys[0].first), keys[0].second);
    for (const auto& [s, key] : keys)
        pressOn(steady, square(steady, s), key);

    CHECK_TABLE(quick);
    QCOMPARE(tableAsSeen(quick), tableAsSeen(steady));
    QCOMPARE(quick.sv.timeline.pauses(), steady.sv.timeline.pauses());
}

// A key held down acts once: its repeats neither stack the square nor roll
// again.
void TestTableKeys::heldKeysDoNotRepeat_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("key");
    QTest::newRow("0 on a square") << "Image1(0)" << int(Qt::Key_0);
    QTest::newRow("Backspace on a square") << "Image1(2)" << int(Qt::Key_Backspace);
    QTest::newRow("Space on the cup") << "DiceCup" << int(Qt::Key_Space);
    QTest::newRow("Space on Get Change") << "Command1" << int(Qt::Key_Space);
}

void TestTableKeys::heldKeysDoNotRepeat()
{
    QFETCH(QString, stop);
    QFETCH(int, key);
    TableFixture f;
    f.load();
    activate(f);
    if (key == Qt::Key_Backspace)
        pressOn(f, square(f, 2), Qt::Key_1);
    f.sv.timeline.events.clear();
    const QStringList before = tableAsSeen(f);
    f.control(stop)->setFocus(Qt::TabFocusReason);
    QVERIFY(f.control(stop)->hasFocus());
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(f.control(stop), &repeat);
    QCOMPARE(tableAsSeen(f), before);
    QVERIFY(f.sv.timeline.events.isEmpty());
}

QTEST_MAIN(TestTableKeys)
#include "test_table_keys.moc"
