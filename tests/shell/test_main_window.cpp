/*
 * Drives a frmMain through its menu, its screens, its frame states and its exit, and compares what
 * can be seen from outside: screen order, pixel places, questions asked and settings stored. Each
 * test builds its own Fixture, puts any stored settings in place first, then calls load(), which
 * reads them and opens the title screen. After that the test triggers menu actions and looks at
 * the window and at the shell's records. Stored positions are in twips, 15 to a pixel, while
 * widget places are in pixels. Tests with a _data partner run once per row of it.
 */
#include "ShellDoubles.h"

#include "Screen.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include <memory>

using Placement::FrameState;

namespace {

// One window together with the shell it runs on. The order of the two fields matters: the
// constructor hands parts of shell to frmMain, so shell has to be built first, and it is destroyed
// only after the window is gone.
struct Fixture {
    Shell shell;
    std::unique_ptr<frmMain> window;

    explicit Fixture(bool countingTable = false, bool playGameTitle = false)
        : window(std::make_unique<frmMain>(shell.services, shell.s.saved, shell.end,
                                           shell.factories(countingTable, playGameTitle)))
    {
    }
    frmMain& w() { return *window; }
    // Looks the action up by object name at any depth below the window. An unknown name gives
    // null, which the tests trigger without a check, so a renamed action shows up as a crash
    // rather than a failed comparison.
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    // Names in the order of openScreens(). The tests rely on the front screen being last: bringing
    // a screen forward moves its name to the end of the list.
    QStringList screens() const
    {
        QStringList out;
        for (Screen* s : window->openScreens())
            out << s->objectName();
        return out;
    }
    // Gives a null string when no screen is in front, so a comparison with a screen name fails
    // instead of crashing.
    QString front() const
    {
        Screen* f = window->frontScreen();
        return f ? f->objectName() : QString();
    }
    Screen* screen(const QString& name) const
    {
        for (Screen* s : window->openScreens())
            if (s->objectName() == name)
                return s;
        return nullptr;
    }
    // Pixel place of the screen's top left corner within the visible client area. A screen that is
    // not open gives (-999, -999), a place no test expects, so the comparison fails without a null
    // pointer being used.
    QPoint placeOf(const QString& name) const
    {
        Screen* s = screen(name);
        return s ? s->mapTo(window->clientArea()->viewport(), QPoint(0, 0)) : QPoint(-999, -999);
    }
    // Puts an amount in the wallet as tens and ones, with no fives. 37 gives counts {3, 0, 7} and
    // values {30, 0, 7, 37}, the last being the total. The loaded flag is set as well, so the
    // wallet counts as one that a table has filled.
    void holdMoney(int pounds)
    {
        shell.s.wallet.walletLoaded = true;
        shell.s.wallet.Wallet = {pounds / 10, 0, pounds % 10};
        shell.s.wallet.WalletValue = {pounds / 10 * 10, 0, pounds % 10, pounds};
    }
};

// The work area the frame is centred in, by the rounding-down rule, in px.
QPoint centredByRule()
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    // Halves towards minus infinity, where plain integer division goes towards zero. The two
    // differ when the work area is smaller than the frame: a height of 400 px gives 6000 - 6775 =
    // -775, which becomes -388 and not -387.
    const auto floorHalf = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    // The sum is done in twips and turned into pixels only at the end, so the rounding falls where
    // the rule puts it. For a work area of 1366 x 768 at (0, 0), left is (20490 - 9600) / 2 =
    // 5445, or 363 px, and top is (11520 - 6775) / 2 = 2372, or 158 px.
    const int leftTw = a.left() * 15 + floorHalf(a.width() * 15 - 9600);
    const int topTw = a.top() * 15 + floorHalf(a.height() * 15 - 6775);
    return {qRound(leftTw / 15.0), qRound(topTw / 15.0)};
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here, and takes a slot ending in
// _data as the table for the slot it is named after. A new test has to be declared in this section
// to run at all.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menuTree_data();
    void menuTree();
    void menuBarOrder();
    void frameLook();
    void clientAreaHoldsOneScreen_data();
    void clientAreaHoldsOneScreen();
    void startPosition_data();
    void startPosition();
    void soundSwitchAtStart_data();
    void soundSwitchAtStart();
    void titleScreenOpensAtStart();
    void commandsOpenTheirScreens_data();
    void commandsOpenTheirScreens();
    void openScreenOnlyComesToFront();
    void pressOnCoveredScreenBringsItToFront();
    void screensCannotBeClosedBehindTheProgramsBack();
    void playGameClosesTitleFromItsOwnHandler();
    void realScreensCloseThemselves();
    void placementAcrossStates();
    void maximisedScreensStayReachable();
    void normalStateSnapsBack();
    void maximisedFrameKeepsItsSize();
    void questions_data();
    void questions();
    void newGameBehindAnotherScreen();
    void newGameFromTitleKeepsTitleOpen();
    void exitSequence_data();
    void exitSequence();
    void exitInsidePauseEndsBeforeThePauseReturns();
    void moneyCarriedToTheRunAfter_data();
    void moneyCarriedToTheRunAfter();
};

// One row per command, with its position inside its owner. The index is part of the test, so
// adding or moving a menu entry means changing the rows below it too.
void TestMainWindow::menuTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu"); // object name of the drop-down, empty: the bar
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("mnuNewGame") << "mnuNewGame" << "mnuGame" << 0 << "New Game";
    QTest::newRow("mnuExit") << "mnuExit" << "mnuGame" << 1 << "Exit";
    QTest::newRow("mnuOptions") << "mnuOptions" << "" << 1 << "Options";
    QTest::newRow("mnuInstr") << "mnuInstr" << "mnuHelp" << 0 << "Instructions";
    QTest::newRow("Support") << "Support" << "mnuHelp" << 1 << "Support";
    QTest::newRow("mnuAbout") << "mnuAbout" << "mnuHelp" << 2 << "About";
}

void TestMainWindow::menuTree()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(int, index);
    QFETCH(QString, caption);
    Fixture f;
    // The cast gives both branches one type, since QMenuBar* and QMenu* do not convert to each
    // other. Actions can then be read from the bar and from a drop-down in the same way.
    QWidget* owner = menu.isEmpty() ? static_cast<QWidget*>(f.w().menuBar())
                                    : f.w().findChild<QMenu*>(menu);
    QVERIFY(owner);
    const QList<QAction*> actions = owner->actions();
    QVERIFY(index < actions.size());
    QAction* a = actions.at(index);
    QCOMPARE(a->objectName(), name);
    QCOMPARE(a->text(), caption);
    QVERIFY(a->shortcut().isEmpty());
    QVERIFY(!a->isCheckable());
    QVERIFY(!a->isSeparator());
    QVERIFY(a->isEnabled());
    QVERIFY(a->isVisible());
    QVERIFY(!a->menu()); // a command, no drop-down of its own
    // No separators anywhere in the menu.
    for (QAction* each : actions)
        QVERIFY(!each->isSeparator());
}

// Completes menuTree, which looks up entries by index and would not notice an extra one at the
// end. Here the whole bar is compared and the length of both drop-downs is fixed.
void TestMainWindow::menuBarOrder()
{
    Fixture f;
    QStringList bar;
    // A bar entry with a drop-down is named by its menu, one without by its own action, so the
    // text also shows which kind it is: Options has no menu behind it.
    for (QAction* a : f.w().menuBar()->actions())
        bar << a->text() + u'|' + (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(bar, (QStringList{"Game|mnuGame", "Options|mnuOptions", "Help|mnuHelp"}));
    QCOMPARE(f.w().findChild<QMenu*>("mnuGame")->actions().size(), 2);
    QCOMPARE(f.w().findChild<QMenu*>("mnuHelp")->actions().size(), 3);
    // The bar must sit inside the window, not in a system-wide bar, because the frame's size is
    // worked out with the bar's height in it.
    QVERIFY(!f.w().menuBar()->isNativeMenuBar());
}

void TestMainWindow::frameLook()
{
    Fixture f;
    f.w().load();
    // Sizes are read only after the window is on screen, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
    QCOMPARE(f.w().objectName(), QStringLiteral("frmMain"));
    QCOMPARE(f.w().windowTitle(), QStringLiteral("Tavelin"));
    QVERIFY(!f.w().windowIcon().isNull());
    QMdiArea* area = f.w().clientArea();
    QCOMPARE(f.w().centralWidget(), area);
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QCOMPARE(area->background().color(), QColor(255, 255, 128));
    QCOMPARE(area->viewport()->size(), QSize(632, 406));
    // The starting size is also the smallest, so the user cannot shrink the frame until part of a
    // 632 x 406 screen is cut off.
    QCOMPARE(f.w().minimumSize(), f.w().size());
    for (QMdiSubWindow* sub : area->subWindowList())
        QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
}

void TestMainWindow::clientAreaHoldsOneScreen_data()
{
    QTest::addColumn<int>("menuFontPx");
    QTest::addColumn<bool>("changedLater");
    QTest::newRow("12 px") << 12 << false;
    QTest::newRow("16 px") << 16 << false;
    QTest::newRow("30 px") << 30 << false;
    QTest::newRow("30 px, set after start") << 30 << true;
}

// The menu bar's height depends on font and style; the client area must
// not.
void TestMainWindow::clientAreaHoldsOneScreen()
{
    QFETCH(int, menuFontPx);
    QFETCH(bool, changedLater);
    // Starts from the application's font and changes only the pixel size, so the rows differ in
    // nothing but the height the bar needs.
    QFont font = QApplication::font();
    font.setPixelSize(menuFontPx);
    Fixture f;
    // The font is set on one side of load() or the other. Set before, it is there when the frame
    // is first sized; set after, the frame has to notice the taller bar and grow.
    if (!changedLater)
        f.w().menuBar()->setFont(font);
    f.w().load();
    if (changedLater)
        f.w().menuBar()->setFont(font);
    QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
    // Retried, because the new size may arrive only after the event loop has handled the layout
    // change.
    QTRY_COMPARE(f.w().clientArea()->viewport()->size(), QSize(632, 406));
    // Shows that the larger font really reached the bar. Otherwise the client area could keep its
    // size simply because nothing had changed.
    QVERIFY(f.w().menuBar()->height() > menuFontPx);
    QCOMPARE(f.w().minimumSize(), f.w().size());
}

void TestMainWindow::startPosition_data()
{
    QTest::addColumn<QString>("left"); // stored texts; "-" for missing
    QTest::addColumn<QString>("top");
    // Expected pixels are the stored twips divided by 15: 300 and 450 give (20, 30), and -4515
    // gives -301. A place far off the desktop is kept as it is, while text that is no number is
    // treated like a missing key.
    QTest::addColumn<QPoint>("at"); // px; (-1, -1) for the centred place
    QTest::newRow("first run: centred") << "-" << "-" << QPoint(-1, -1);
    QTest::newRow("stored position") << "300" << "450" << QPoint(20, 30);
    QTest::newRow("stored negative") << "-4515" << "150" << QPoint(-301, 10);
    QTest::newRow("far outside the desktop") << "60000" << "-30000" << QPoint(4000, -2000);
    QTest::newRow("not numbers: centred") << "left" << "1,5" << QPoint(-1, -1);
    QTest::newRow("empty texts: centred") << "" << "" << QPoint(-1, -1);
}

void TestMainWindow::startPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, at);
    Fixture f;
    // The dash leaves the key out altogether, which is a different case from storing an empty
    // text.
    if (left != "-")
        f.shell.settings.values.insert("MainLeft", left);
    if (top != "-")
        f.shell.settings.values.insert("MainTop", top);
    const QPoint expected = at == QPoint(-1, -1) ? centredByRule() : at;
    f.w().load();
    QCOMPARE(f.w().pos(), expected);
    // Read back from the frame, in twips.
    QCOMPARE(f.w().childOffset(), QPointF(f.w().x() * 15, f.w().y() * 15));
    QCOMPARE(f.w().frameState(), FrameState::Normal);
}

// Only the exact text False turns the sound off. A missing key, an unknown word and lower-case
// false all leave it on.
void TestMainWindow::soundSwitchAtStart_data()
{
    QTest::addColumn<QString>("stored"); // "-" for missing
    QTest::addColumn<bool>("on");
    QTest::newRow("missing") << "-" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("maybe") << "maybe" << true;
    QTest::newRow("false, lower case") << "false" << true;
}

void TestMainWindow::soundSwitchAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, on);
    Fixture f;
    // Starts from the opposite of the expected value, so a load() that never touched the switch
    // would fail in every row.
    f.shell.s.soundOn = !on;
    if (stored != "-")
        f.shell.settings.values.insert("SoundOn", stored);
    f.w().load();
    QCOMPARE(f.shell.s.soundOn, on);
}

void TestMainWindow::titleScreenOpensAtStart()
{
    Fixture f;
    f.w().load();
    QVERIFY(f.w().isVisible());
    QCOMPARE(f.screens(), QStringList{"frmSplash"});
    QCOMPARE(f.front(), QStringLiteral("frmSplash"));
    QVERIFY(f.screen("frmSplash")->isVisible());
    QCOMPARE(f.placeOf("frmSplash"), QPoint(0, 0));
    // The title screen fills the whole client area, which is 632 x 406 in the normal state.
    QCOMPARE(f.screen("frmSplash")->size(), QSize(632, 406));
    QVERIFY(f.shell.settings.values.isEmpty()); // load writes nothing
}

void TestMainWindow::commandsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("screen");
    QTest::newRow("Options") << "mnuOptions" << "frmOptions";
    QTest::newRow("Instructions") << "mnuInstr" << "frmHelp";
    QTest::newRow("Support") << "Support" << "frmSupport";
    QTest::newRow("About") << "mnuAbout" << "frmAbout";
    QTest::newRow("New Game") << "mnuNewGame" << "frmGame";
}

void TestMainWindow::commandsOpenTheirScreens()
{
    QFETCH(QString, command);
    QFETCH(QString, screen);
    Fixture f;
    f.w().load();
    // The text behind qPrintable lives only until the end of this statement, so the lookup has to
    // happen in the same one.
    f.action(qPrintable(command))->trigger();
    QCOMPARE(f.screens(), (QStringList{"frmSplash", screen}));
    QCOMPARE(f.front(), screen);
    QVERIFY(f.screen(screen)->isVisible());
    // New Game is among the rows: with no table open and no money held it must open the table
    // without asking anything.
    QVERIFY(f.shell.s.questions.asked.isEmpty());
}

// Choosing an open screen again brings it to the front; its opening does
// not run a second time and no second copy appears.
void TestMainWindow::openScreenOnlyComesToFront()
{
    Fixture f;
    f.w().load();
    f.action("mnuInstr")->trigger();
    // A guarded pointer becomes null if the screen is destroyed, so the later comparison fails
    // both for a second copy and for a screen that was closed and built again.
    const QPointer<Screen> help = f.screen("frmHelp");
    f.action("mnuOptions")->trigger();
    f.action("mnuAbout")->trigger();
    QCOMPARE(f.front(), QStringLiteral("frmAbout"));

    // The order before is title, help, options, about. Help moves from second place to last and
    // the others keep their order.
    f.action("mnuInstr")->trigger();
    QCOMPARE(f.front(), QStringLiteral("frmHelp"));
    QCOMPARE(f.screen("frmHelp"), help.data());
    QCOMPARE(f.screens(), (QStringList{"frmSplash", "frmOptions", "frmAbout", "frmHelp"}));

    f.w().showScreen("frmAbout");
    QCOMPARE(f.screens(), (QStringList{"frmSplash", "frmOptions", "frmHelp", "frmAbout"}));
    // An unknown name is ignored: no screen is added and the four open ones stay.
    f.w().showScreen("frmNoSuchScreen");
    QCOMPARE(f.screens().size(), 4);
}

// The about box leaves the screen beneath in view; a press on that part
// brings it to the front.
void TestMainWindow::pressOnCoveredScreenBringsItToFront()
{
    Fixture f;
    f.w().load();
    f.action("mnuInstr")->trigger();
    f.action("mnuAbout")->trigger();
    QCOMPARE(f.front(), QStringLiteral("frmAbout"));
    // The point (10, 10) belongs to the part of the help screen that stays in view, since the
    // about box starts at (151, 112).
    QTest::mouseClick(f.screen("frmHelp"), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(f.front(), QStringLiteral("frmHelp"));
    QCOMPARE(f.screens().size(), 3);
}

// A screen has no title bar and no system menu; a close request that
// reaches its window anyway (a shortcut, a stray close()) is refused.
void TestMainWindow::screensCannotBeClosedBehindTheProgramsBack()
{
    Fixture f(true);
    f.w().load();
    f.action("mnuNewGame")->trigger();
    // A screen is the direct child of its subwindow, and it is the subwindow that receives close
    // requests.
    auto* sub = qobject_cast<QMdiSubWindow*>(f.screen("frmGame")->parentWidget());
    QVERIFY(sub);
    QVERIFY(!sub->systemMenu());
    // close() returns false when the request is refused. The screen must also stay in the list and
    // visible, and the program must not end.
    QVERIFY(!sub->close());
    QCOMPARE(f.screens(), (QStringList{"frmSplash", "frmGame"}));
    QVERIFY(f.screen("frmGame")->isVisible());
    QCOMPARE(f.shell.end.count, 0);
}

// Regression: closing a screen from inside its own click handler must not
// destroy it under the handler's feet.
void TestMainWindow::playGameClosesTitleFromItsOwnHandler()
{
    // Both switches are on: the counting table, whose resets show up in shell.newGames, and a
    // title screen with a button the test can press.
    Fixture f(true, true);
    f.w().load();
    auto* title = dynamic_cast<PlayGameScreen*>(f.screen("frmSplash"));
    QVERIFY(title);
    const QPointer<Screen> guard(title);
    QTest::mouseClick(title->button, Qt::LeftButton);
    // Read after the click has returned. The title is already off the list of open screens but
    // must still exist, because its handler goes on using its own button after asking to be
    // closed.
    QCOMPARE(title->button->text(), QStringLiteral("Played"));
    QCOMPARE(f.screens(), QStringList{"frmGame"});
    QCOMPARE(f.front(), QStringLiteral("frmGame"));
    // Deferred deletions wait for the event loop, so the test delivers them by hand. Only then may
    // the guarded pointer be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QCOMPARE(f.shell.newGames, 0); // opened, not reset
}

// The real title screen's "Play Game" and the about box's "OK" close their
// own screen from inside their click handlers.
void TestMainWindow::realScreensCloseThemselves()
{
    Fixture f;
    f.w().load();
    // Opening the real title screen plays its tune, and that is the only sound up to this point.
    QCOMPARE(f.shell.s.timeline.sounds(), QStringList{"rulebritannia"});
    const QPointer<Screen> title = f.screen("frmSplash");
    auto* play = title->findChild<QAbstractButton*>("PlayGame");
    QVERIFY(play);
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(f.screens(), QStringList{"frmGame"});
    QCOMPARE(f.front(), QStringLiteral("frmGame"));

    f.action("mnuAbout")->trigger();
    const QPointer<Screen> about = f.screen("frmAbout");
    // The about box is smaller than the client area and has a place of its own, unlike the screens
    // that sit at the corner.
    QCOMPARE(f.placeOf("frmAbout"), QPoint(151, 112));
    auto* ok = about->findChild<QAbstractButton*>("cmdOK");
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(f.screens(), QStringList{"frmGame"});
    QCOMPARE(f.front(), QStringLiteral("frmGame"));

    // Neither screen may outlive its closing: once the deferred deletions are delivered, both
    // pointers have to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(title.isNull());
    QVERIFY(about.isNull());
}

void TestMainWindow::placementAcrossStates()
{
    Fixture f;
    f.shell.settings.values.insert("MainLeft", "300");
    f.shell.settings.values.insert("MainTop", "450");
    f.w().load();
    f.action("mnuNewGame")->trigger();
    f.action("mnuAbout")->trigger();
    f.action("mnuInstr")->trigger();
    const QStringList names{"frmSplash", "frmGame", "frmAbout", "frmHelp"};
    // Reads the places afresh on each call, as QTRY_COMPARE needs: it evaluates the expression
    // again until it matches or time runs out.
    const auto places = [&] {
        QList<QPoint> out;
        for (const QString& n : names)
            out << f.placeOf(n);
        return out;
    };
    const QList<QPoint> normal{{0, 0}, {0, 0}, {151, 112}, {0, 0}};
    // The normal places moved by the starting position, 300 and 450 twips or (20, 30) px. The
    // about box goes from (151, 112) to (171, 142).
    const QList<QPoint> maximised{{20, 30}, {20, 30}, {171, 142}, {20, 30}};

    // Moving the frame does not change where maximised screens go.
    f.w().move(200, 100);
    // The frame is now at (200, 100), yet the expected offset is still (20, 30): it comes from the
    // place at start, not from the current one.
    f.w().showMaximized();
    QCOMPARE(f.w().frameState(), FrameState::Maximized);
    QVERIFY(f.w().isFrameMaximized());
    QTRY_COMPARE(places(), maximised); // once the client area has grown

    f.w().showMinimized();
    QCOMPARE(f.w().frameState(), FrameState::Minimized);
    QCOMPARE(places(), maximised); // left alone

    f.w().showNormal();
    QCOMPARE(f.w().frameState(), FrameState::Normal);
    QCOMPARE(places(), normal);

    // A screen opened while maximised takes the offset too.
    f.w().showMaximized();
    // There is no wait before the place is read, so the offset has to be applied as part of
    // opening the screen.
    f.action("mnuOptions")->trigger();
    QCOMPARE(f.placeOf("frmOptions"), QPoint(20, 30));
    f.w().showNormal();
    QCOMPARE(f.placeOf("frmOptions"), QPoint(0, 0));
}

// A frame that started far from the desktop's corner: maximised, no screen
// may leave the client area, which has no scroll bars to reach it with.
void TestMainWindow::maximisedScreensStayReachable()
{
    Fixture f;
    f.shell.settings.values.insert("MainLeft", "9000"); // 600, 450 px
    f.shell.settings.values.insert("MainTop", "6750");
    f.w().load();
    QCOMPARE(f.w().pos(), QPoint(600, 450));
    f.action("mnuAbout")->trigger();
    const QSize fixed = f.w().size();
    f.w().showMaximized();
    // Waits until the maximised size has arrived, since the client size read next is the base for
    // the places expected below.
    QTRY_VERIFY(f.w().size() != fixed);
    QWidget* viewport = f.w().clientArea()->viewport();
    const QSize client = viewport->size();
    // Too small to hold a screen at 600, 450: each goes as far as it can.
    QVERIFY(client.width() < 600 + 632 && client.height() < 450 + 406);
    // The case needs a desktop of middling size: too small for a screen at the full offset, under
    // 1232 x 856, but large enough to hold a whole screen. On any other desktop the test fails
    // here and not with a puzzling place later.
    QVERIFY(client.width() >= 632 && client.height() >= 406);
    const auto inside = [&](const QString& name) {
        Screen* s = f.screen(name);
        return s && viewport->rect().contains(QRect(f.placeOf(name), s->size()));
    };
    // The offset is cut back until the screen just fits. With a client area of 800 x 600 the title
    // would go to (168, 194) instead of (600, 450), and the about box to (319, 306).
    QTRY_COMPARE(f.placeOf("frmSplash"), QPoint(client.width() - 632, client.height() - 406));
    // The about box moves with the screens, and stays on the title's centre.
    QCOMPARE(f.placeOf("frmAbout"), f.placeOf("frmSplash") + QPoint(151, 112));
    QVERIFY(inside("frmSplash"));
    QVERIFY(inside("frmAbout"));

    // The title screen's Exit works, so it must be in view.
    auto* exitButton = f.screen("frmSplash")->findChild<QWidget*>("ExitButton");
    QVERIFY(exitButton);
    QVERIFY(viewport->rect().contains(QRect(exitButton->mapTo(viewport, QPoint(0, 0)), exitButton->size())));

    // Opened while maximised: the same rule.
    f.action("mnuOptions")->trigger();
    QCOMPARE(f.placeOf("frmOptions"), QPoint(client.width() - 632, client.height() - 406));
    QVERIFY(inside("frmOptions"));

    // Restored: the corner again.
    f.w().showNormal();
    QTRY_COMPARE(f.placeOf("frmSplash"), QPoint(0, 0));
    QCOMPARE(f.placeOf("frmAbout"), QPoint(151, 112));
    QCOMPARE(f.placeOf("frmOptions"), QPoint(0, 0));
}

void TestMainWindow::normalStateSnapsBack()
{
    Fixture f;
    f.w().load();
    f.action("mnuAbout")->trigger();
    const QSize fixed = f.w().size();
    // The same drag twice: each one is undone.
    for (int round = 0; round < 2; ++round) {
        // The second round shows that snapping back works repeatedly, not just for the first
        // resize. The resize is accepted at first and undone a little later, hence the retry.
        f.w().resize(900, 700);
        QTRY_COMPARE(f.w().size(), fixed);
        QCOMPARE(f.w().clientArea()->viewport()->size(), QSize(632, 406));
        QCOMPARE(f.placeOf("frmAbout"), QPoint(151, 112));
    }
}

void TestMainWindow::maximisedFrameKeepsItsSize()
{
    Fixture f;
    f.w().load();
    const QSize fixed = f.w().size();
    f.w().showMaximized();
    // The size is recorded only once maximising has taken effect. Otherwise the growth itself
    // would look like a change during the wait.
    QTRY_VERIFY(f.w().size() != fixed);
    const QSize maximised = f.w().size();
    // Long enough for a snap-back to have happened, were one scheduled.
    QTest::qWait(frmMain::SnapBackDelayMs * 4);
    QCOMPARE(f.w().size(), maximised);
}

void TestMainWindow::questions_data()
{
    // "new", "new-open" (table open), "exit", "close" (close box), "host" (a screen's Exit)
    QTest::addColumn<QString>("command");
    // Zero and -1 are different cases: 0 marks the wallet as loaded with nothing in it, while -1
    // leaves it untouched. Neither leads to a question.
    QTest::addColumn<int>("pounds");      // -1: table never opened, wallet empty
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("asked"); // empty: no question
    QTest::addColumn<bool>("acted");    // table opened or reset / program ended

    const QString again = "Are you sure you want to start again ?";
    const QString leave = "Are you sure you want to leave Tavelin  ?";
    QTest::newRow("new game, table never opened") << "new" << -1 << false << "" << true;
    QTest::newRow("new game, all money on the mat") << "new-open" << 0 << false << "" << true;
    QTest::newRow("new game, money held, No") << "new-open" << 200 << false << again << false;
    QTest::newRow("new game, money held, Yes") << "new-open" << 200 << true << again << true;
    QTest::newRow("exit, table never opened") << "exit" << -1 << false << "" << true;
    QTest::newRow("exit, all money on the mat") << "exit" << 0 << false << "" << true;
    QTest::newRow("exit, money held, No") << "exit" << 37 << false << leave << false;
    QTest::newRow("exit, money held, Yes") << "exit" << 37 << true << leave << true;
    QTest::newRow("close box, money held: no question") << "close" << 200 << false << "" << true;
    QTest::newRow("title screen's Exit, money held: no question")
        << "host" << 200 << false << "" << true;
}

void TestMainWindow::questions()
{
    QFETCH(QString, command);
    QFETCH(int, pounds);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(bool, acted);
    Fixture f(true);
    f.w().load();
    // The table is opened before the money is set, so the amount from the row is the one in force
    // when the command runs.
    if (command == "new-open")
        f.w().showScreen("frmGame");
    if (pounds >= 0)
        f.holdMoney(pounds);
    // In the rows that expect no question the answer is mostly No, so a question that was asked by
    // mistake would also stop the action.
    f.shell.s.questions.answers = {answer};

    if (command.startsWith("new"))
        f.action("mnuNewGame")->trigger();
    else if (command == "exit")
        f.action("mnuExit")->trigger();
    else if (command == "host")
        static_cast<ScreenHost&>(f.w()).exitProgram();
    else
        f.w().close();

    // Compares the whole list, so a second question or a changed wording fails as well as a
    // missing one.
    QCOMPARE(f.shell.s.questions.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
    // What counts as acted depends on the command: a table that appeared, one reset of a table
    // already open, or one end of the program.
    if (command == "new")
        QCOMPARE(f.screens().contains("frmGame"), acted);
    else if (command == "new-open")
        QCOMPARE(f.shell.newGames, acted ? 1 : 0);
    else
        QCOMPARE(f.shell.end.count, acted ? 1 : 0);
    // After a No the program must carry on as if nothing had happened: window in view and nothing
    // written to the settings.
    if (command.startsWith("exit") && !acted) {
        QVERIFY(f.w().isVisible());
        QVERIFY(f.shell.settings.values.isEmpty());
    }
}

// The table is reset where it stands; the screen in front stays in front.
void TestMainWindow::newGameBehindAnotherScreen()
{
    Fixture f(true);
    f.w().load();
    f.action("mnuNewGame")->trigger();
    const QPointer<Screen> table = f.screen("frmGame");
    // Money held makes New Game ask first, and the queued Yes lets it go on to the reset.
    f.holdMoney(150);
    f.action("mnuOptions")->trigger();
    f.shell.s.questions.answers = {true};
    f.action("mnuNewGame")->trigger();
    QCOMPARE(f.shell.newGames, 1);
    QCOMPARE(f.front(), QStringLiteral("frmOptions"));
    // Same object and same order: the reset neither rebuilds the table nor brings it forward.
    QCOMPARE(f.screen("frmGame"), table.data());
    QCOMPARE(f.screens(), (QStringList{"frmSplash", "frmGame", "frmOptions"}));
}

void TestMainWindow::newGameFromTitleKeepsTitleOpen()
{
    Fixture f(true);
    f.w().load();
    f.action("mnuNewGame")->trigger();
    QCOMPARE(f.screens(), (QStringList{"frmSplash", "frmGame"}));
    QCOMPARE(f.front(), QStringLiteral("frmGame"));
    QCOMPARE(f.shell.newGames, 0); // the table's opening sets the wallet
}

// Each row fixes the full order: door sound if sound is on, the sound switch, the stash, the
// position, then the end. The stash is the wallet if the table was opened and otherwise the texts
// found at start. The position is written only in the normal state and when the platform can tell
// it.
void TestMainWindow::exitSequence_data()
{
    QTest::addColumn<FrameState>("state");
    QTest::addColumn<bool>("positionKnown"); // false: a platform that cannot say where the frame is
    QTest::addColumn<bool>("tableOpened");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("storeFails");
    QTest::addColumn<QStringList>("stash"); // stored at start-up; "-" for a missing key
    QTest::addColumn<QStringList>("events");
    // Not the starting wallet, so a sequence that stores that cannot pass.
    const QStringList money{"write Stash0=7", "write Stash1=3", "write Stash2=9"};
    // The same numbers as were stored at start: the frame opens at (20, 30) px and is not moved,
    // and 20 * 15 = 300 and 30 * 15 = 450.
    const QStringList position{"write MainLeft=300", "write MainTop=450"};
    const QStringList earlier{"48", "0", "0"};
    const QStringList missing{"-", "-", "-"};
    QTest::newRow("normal")
        << FrameState::Normal << true << true << true << false << earlier
        << (QStringList{"sound doorshut", "write SoundOn=True"} + money + position + QStringList{"end"});
    QTest::newRow("maximised: no position")
        << FrameState::Maximized << true << true << true << false << earlier
        << (QStringList{"sound doorshut", "write SoundOn=True"} + money + QStringList{"end"});
    QTest::newRow("minimised: no position")
        << FrameState::Minimized << true << true << true << false << earlier
        << (QStringList{"sound doorshut", "write SoundOn=True"} + money + QStringList{"end"});
    QTest::newRow("table never opened: the earlier money written back")
        << FrameState::Normal << true << false << true << false << earlier
        << (QStringList{"sound doorshut", "write SoundOn=True", "write Stash0=48", "write Stash1=0",
                        "write Stash2=0"}
            + position + QStringList{"end"});
    // The texts go back character for character, without being read as numbers. The space in the
    // first and the empty second survive, and the missing third is not created.
    QTest::newRow("table never opened: texts kept as found")
        << FrameState::Normal << true << false << true << false << QStringList{" 4 8", "", "-"}
        << (QStringList{"sound doorshut", "write SoundOn=True", "write Stash0= 4 8", "write Stash1="}
            + position + QStringList{"end"});
    QTest::newRow("table never opened, no money stored: stash left absent")
        << FrameState::Normal << true << false << true << false << missing
        << (QStringList{"sound doorshut", "write SoundOn=True"} + position + QStringList{"end"});
    QTest::newRow("table opened, no money stored: the wallet written")
        << FrameState::Normal << true << true << true << false << missing
        << (QStringList{"sound doorshut", "write SoundOn=True"} + money + position + QStringList{"end"});
    QTest::newRow("position unknown to the platform: no position")
        << FrameState::Normal << false << true << true << false << earlier
        << (QStringList{"sound doorshut", "write SoundOn=True"} + money + QStringList{"end"});
    QTest::newRow("sound off: silent door")
        << FrameState::Normal << true << true << false << false << earlier
        << (QStringList{"write SoundOn=False"} + money + position + QStringList{"end"});
    // Failing writes change nothing in the sequence: each one is still attempted in order and the
    // program still ends.
    QTest::newRow("store cannot be written: still ends")
        << FrameState::Normal << true << true << true << true << earlier
        << (QStringList{"sound doorshut", "write SoundOn=True"} + money + position + QStringList{"end"});
}

void TestMainWindow::exitSequence()
{
    QFETCH(FrameState, state);
    QFETCH(bool, positionKnown);
    QFETCH(bool, tableOpened);
    QFETCH(bool, soundOn);
    QFETCH(bool, storeFails);
    QFETCH(QStringList, stash);
    QFETCH(QStringList, events);
    Fixture f(true);
    // Settings go in before load(), which reads them.
    f.shell.settings.values.insert("MainLeft", "300");
    f.shell.settings.values.insert("MainTop", "450");
    f.shell.settings.values.insert("SoundOn", soundOn ? "True" : "False");
    for (int d = 0; d < 3; ++d)
        if (stash[d] != "-")
            f.shell.settings.values.insert(QStringLiteral("Stash%1").arg(d), stash[d]);
    f.shell.settings.failWrites = storeFails;
    f.w().setFramePositionKnown(positionKnown);
    f.w().load();
    if (tableOpened) {
        f.action("mnuNewGame")->trigger();
        // The wallet is filled after the table has opened, with 7 tens, 3 fives and 9 ones: 70 +
        // 15 + 9 = 94. Leaving with money held raises the question, which the default answer below
        // settles with Yes.
        f.shell.s.wallet.walletLoaded = true;
        f.shell.s.wallet.Wallet = {7, 3, 9};
        f.shell.s.wallet.WalletValue = {70, 15, 9, 94};
        f.shell.s.questions.byDefault = true;
    }
    f.action("mnuAbout")->trigger();
    // Guarded pointers, because the exit may delete the screens. A null entry then counts as gone,
    // just like a hidden one.
    QList<QPointer<Screen>> open;
    for (Screen* s : f.w().openScreens())
        open << s;
    if (state == FrameState::Maximized)
        f.w().showMaximized();
    else if (state == FrameState::Minimized)
        f.w().showMinimized();

    // Drops what start-up recorded, such as the title's tune, so that only the exit's own events
    // are compared.
    f.shell.s.timeline.events.clear();
    f.action("mnuExit")->trigger();
    // The end is the sequence's last step: what holds now held at the end.
    bool gone = !f.w().isVisible() && f.w().openScreens().isEmpty();
    for (const QPointer<Screen>& s : open)
        gone = gone && (!s || !s->isVisible());
    // The filter keeps sounds, writes and the end, and lets other notes on the timeline pass
    // without failing the test.
    QCOMPARE(f.shell.s.timeline.events.filter(QRegularExpression("^(sound|write|end)")), events);
    QCOMPARE(f.shell.end.count, 1);
    QVERIFY(gone);
    // Holds for the rows without a position write too: the values stored at start must still be
    // there, not removed or replaced by those of a maximised frame.
    if (!storeFails) {
        QCOMPARE(f.shell.settings.values.value("MainLeft"), QStringLiteral("300"));
        QCOMPARE(f.shell.settings.values.value("MainTop"), QStringLiteral("450"));
    }
    // A key not written keeps what the store had: a missing one stays missing.
    for (int d = 0; d < 3; ++d)
        if (!tableOpened && !storeFails)
            QCOMPARE(f.shell.settings.values.contains(QStringLiteral("Stash%1").arg(d)), stash[d] != "-");

    // Nothing runs once the sequence has begun: commands and a second close
    // are ignored.
    f.action("mnuInstr")->trigger();
    f.action("mnuExit")->trigger();
    f.w().close();
    QCOMPARE(f.shell.end.count, 1);
    QVERIFY(f.w().openScreens().isEmpty());
}

// Exit chosen while the table waits inside one of its pauses: the sequence
// runs to its end before the pause can return to the table.
void TestMainWindow::exitInsidePauseEndsBeforeThePauseReturns()
{
    Fixture f(true);
    f.w().load();
    f.action("mnuNewGame")->trigger();
    f.shell.s.timeline.events.clear();
    // The callback runs inside pause(), so the whole exit happens while the caller is still
    // waiting, just as when the user picks Exit during a pause of the table.
    f.shell.s.pacer.onPause = [&](double) { f.action("mnuExit")->trigger(); };
    f.shell.s.pacer.pause(0.7);
    f.shell.s.timeline.note("table goes on");
    const QStringList& e = f.shell.s.timeline.events;
    // Checked first because indexOf gives -1 for a missing entry, which would pass the comparison
    // after it.
    QVERIFY(e.contains("end"));
    QVERIFY(e.indexOf("end") < e.indexOf("table goes on"));
    QVERIFY(e.indexOf("pause 0.7") < e.indexOf("sound doorshut"));
}

void TestMainWindow::moneyCarriedToTheRunAfter_data()
{
    QTest::addColumn<QStringList>("stored"); // Stash0-2 before the first run; empty: none
    QTest::addColumn<QString>("firstRun");   // "instructions": never opens the table; "yes"/"no": opens
                                             // it and answers the carry-over question so
    QTest::addColumn<QString>("asked");      // the second run's carry-over question; empty: none
    // The amount shown is the stored count of tens times ten: 48 tens give £480. The texts must
    // match to the character, line break included.
    const QString earlier = QStringLiteral(
        "You Have £480 Left From a Previous Game\r\nWould You Like To Start With This Amount ?");
    const QString starting = QStringLiteral(
        "You Have £200 Left From a Previous Game\r\nWould You Like To Start With This Amount ?");
    QTest::newRow("instructions only: the money still offered")
        << QStringList{"48", "0", "0"} << "instructions" << earlier;
    QTest::newRow("instructions only, nothing stored: nothing offered")
        << QStringList() << "instructions" << QString();
    // Taking the £480 puts it in the wallet, so leaving stores 48 tens again and the second run
    // offers the same sum.
    QTest::newRow("table opened, money taken: the wallet offered")
        << QStringList{"48", "0", "0"} << "yes" << earlier;
    // Declining starts the table with £200. Leaving stores that, so the earlier £480 is lost and
    // the second run offers £200.
    QTest::newRow("table opened, money declined: the starting wallet offered")
        << QStringList{"48", "0", "0"} << "no" << starting;
}

// Two runs on one store, with the real table: what the first run leaves
// behind is what the second offers.
void TestMainWindow::moneyCarriedToTheRunAfter()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, firstRun);
    QFETCH(QString, asked);
    // Carries the settings from one run to the next, as a store on disk would. With no stored
    // values it stays empty, as on a first start.
    QHash<QString, QString> store;
    for (int d = 0; d < stored.size(); ++d)
        store.insert(QStringLiteral("Stash%1").arg(d), stored[d]);
    {
        Fixture first;
        first.shell.settings.values = store;
        first.w().load();
        if (firstRun == "instructions") {
            first.action("mnuInstr")->trigger();
        } else {
            // Queued before the command, because the carry-over question comes up while the table
            // is opening.
            first.shell.s.questions.answers = {firstRun == "yes"};
            first.action("mnuNewGame")->trigger();
            QVERIFY(first.screen("frmGame"));
        }
        first.shell.s.questions.byDefault = true; // Yes to leaving
        first.action("mnuExit")->trigger();
        QCOMPARE(first.shell.end.count, 1);
        // Copied before the block ends, since the first run's shell goes away with it. The two
        // runs share nothing but these values.
        store = first.shell.settings.values;
    }
    Fixture second;
    second.shell.settings.values = store;
    second.w().load();
    // Only the question raised by opening the table is of interest, so whatever was asked before
    // it is dropped.
    second.shell.s.questions.asked.clear();
    second.action("mnuNewGame")->trigger();
    QVERIFY(second.screen("frmGame"));
    QCOMPARE(second.shell.s.questions.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
}

// Supplies main(), with the application object the widgets need. The .moc include below is
// required because a class with Q_OBJECT is defined in a .cpp file, and without it the build fails
// at link time.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
