// Random play against the real table inside the real main window. Every
// action goes through the window's own pointer events (or the menu's
// actions), some of them fired from inside the pauses of a roll, a
// settlement or a change. After every handler the table's invariants must
// hold and no pound may appear or vanish except by a settled result or a
// fresh £200. An exit ends a run of the program: the store it wrote must
// hold the wallet of that moment, and the next run starts from that store.
// Between actions a round must stand open for betting, and the close box
// must end the program at any moment no question is shown. In some runs
// the questions are the product's own modal boxes, found and answered
// through their window as a player would, and they must be there to be seen.
//
// TAVELIN_SOAK_ACTIONS: actions in total over all seeds (default 20000).
// TAVELIN_SOAK_SEED: replay one seed only (printed when a seed fails).

#include "frmGame.h"
#include "Speeds.h"
#include "game/TableInvariants.h"
#include "game/TableProbe.h"
#include "TableState.h"
#include "ProgramEnd.h"
#include "Questions.h"
#include "Screen.h"
#include "frmMain.h"
#include "support/Doubles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <chrono>
#include <deque>
#include <memory>
#include <random>

using namespace TableLayout;

namespace {

// Records the end of a run instead of ending the process; the stack then
// unwinds as far as the handler that was running, which the driver treats
// as the last thing that program did.
class RecordingEnd final : public ProgramEnd {
public:
    std::function<void()> onEnd;
    void endProgram() override
    {
        ++ends;
        if (onEnd)
            onEnd();
    }
    int ends = 0;
};

struct Figures {
    qint64 actions = 0;
    qint64 inPause = 0;
    qint64 drags = 0;
    qint64 rolls = 0;
    qint64 changes = 0;
    qint64 newGames = 0;
    qint64 runs = 0;
    qint64 checks = 0;
    qint64 emptyWallets = 0;
    qint64 carryOvers = 0;
    qint64 closeBoxes = 0;
    qint64 boxesShown = 0;
};

// The questions of a run: answered from the driver's script, or shown as
// the product's own modal boxes that the driver then finds and answers.
class SoakQuestions final : public Questions {
public:
    std::function<bool(const QString&)> decide;
    std::function<void(const QString&, bool)> answerShownBox;
    bool shown = false;
    bool askYesNo(QWidget* parent, const QString& text) override
    {
        const bool yes = decide(text);
        if (!shown)
            return yes;
        // Runs inside the box's own loop, once it is up.
        QTimer::singleShot(0, qApp, [this, text, yes] { answerShownBox(text, yes); });
        return m_boxes.askYesNo(parent, text);
    }

private:
    MessageBoxQuestions m_boxes;
};

class SoakDriver {
public:
    explicit SoakDriver(std::uint64_t seed) : m_seed(seed), m_rng(seed)
    {
        questions.decide = [this](const QString& text) { return answer(text); };
        questions.answerShownBox = [this](const QString& text, bool yes) { answerBox(text, yes); };
        pacer.onPause = [this](double seconds) { insidePause(seconds); };
        end.onEnd = [this] { programEnded(); };
    }
    ~SoakDriver()
    {
        // Never leave a button held for the next row.
        if (m_win && QTestPrivate::qtestMouseButtons != Qt::NoButton)
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (QTestPrivate::qtestMouseButtons.testFlag(b))
                    QTest::mouseRelease(m_win->windowHandle(), b, {}, QPoint(1, 1));
        stopRun();
    }

    // Plays `count` top-level actions; returns the first failure, if any.
    QString play(qint64 count)
    {
        startRun();
        for (qint64 n = 0; n < count && m_failure.isEmpty(); ++n) {
            ++figures.actions;
            oneTopLevelAction();
            if (m_ended) {
                stopRun();
                startRun();
            }
        }
        return m_failure;
    }

    Figures figures;

private:
    // ------------------------------------------------------------ run life

    void startRun()
    {
        ++figures.runs;
        m_ended = false;
        // A new process: only the store survives. Now and then an earlier
        // run is made to have left little money (so the wallet runs dry),
        // a lot (piles of more than 20 pieces) or the most a count can be.
        const double r = uniform();
        if (r < 0.53) {
            const int most = r < 0.3 ? 2 : r < 0.5 ? 45 : 1'000'000;
            m_storedTotal = 0;
            for (int d = 0; d < 3; ++d) {
                const int n = int(uniform() * (most + 1));
                settings.values.insert(QStringLiteral("Stash%1").arg(d), QString::number(n));
                m_storedTotal += n * DenominationValues[d];
            }
        }
        for (int d = 0; d < 3; ++d)
            m_stashAtStart[d] = settings.values.value(QStringLiteral("Stash%1").arg(d), "<none>");
        saved = SavedState{};
        // Slower than a scripted answer: a run in four.
        questions.shown = coin(0.25);
        topUpDraws();
        m_win = std::make_unique<frmMain>(services, saved, end);
        m_win->load();
        if (!QTest::qWaitForWindowExposed(m_win.get()))
            fail("main window never exposed");
        m_table = nullptr;
        m_expected.reset();
    }

    void stopRun()
    {
        if (!m_win)
            return;
        m_table = nullptr;
        m_win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void programEnded()
    {
        m_ended = true;
        // The store must hold the wallet of this very moment.
        const auto stored = [this](const QString& key) { return settings.values.value(key, "<none>"); };
        for (int d = 0; d < 3; ++d) {
            // A run that never opened the table leaves the earlier money as it was.
            const QString want = wallet.walletLoaded ? QString::number(wallet.Wallet[d]) : m_stashAtStart[d];
            if (stored(QStringLiteral("Stash%1").arg(d)) != want)
                fail(QStringLiteral("Stash%1 stored '%2', wallet holds '%3'")
                         .arg(d).arg(stored(QStringLiteral("Stash%1").arg(d)), want));
        }
        if (stored("SoundOn") != (saved.SoundOn ? "True" : "False"))
            fail("SoundOn stored as " + stored("SoundOn"));
        m_storedTotal = 0;
        for (int d = 0; d < 3; ++d)
            m_storedTotal += settings.values.value(QStringLiteral("Stash%1").arg(d)).toLongLong()
                * DenominationValues[d];
    }

    // ------------------------------------------------------------ answers

    bool answer(const QString& text)
    {
        bool yes = coin(0.5);
        if (text == frmMain::exitQuestion())
            yes = coin(0.3);   // most exits are taken back, so runs last a while
        if (text.startsWith("You Have No Money Left")) {
            yes = coin(0.9);
            m_act.noMoneyAsked = true;
            ++figures.emptyWallets;
            m_act.noMoneyYes = yes;
            if (wallet.WalletValue[3] != 0)
                fail("asked about an empty wallet holding " + QString::number(wallet.WalletValue[3]));
        } else if (text.startsWith("You Have £")) {
            yes = coin(0.8);   // mostly taken, so runs go on with what the last one left
            m_act.carryAsked = true;
            ++figures.carryOvers;
            m_act.carryYes = yes;
            const QString want = QStringLiteral("You Have £%1 Left From a Previous Game").arg(m_storedTotal);
            if (!text.startsWith(want))
                fail("carry-over question '" + text + "', store holds £" + QString::number(m_storedTotal));
        } else if (text == frmMain::newGameQuestion()) {
            m_act.newGameAnswers << yes;
        }
        timeline.note(QStringLiteral("ask ") + text);
        log(QStringLiteral("answer %1 to '%2'%3").arg(yes ? "Yes" : "No", text.left(30),
                                                   questions.shown ? " in its box" : ""));
        return yes;
    }

    // Inside a shown question's loop: the box must be there for the player
    // to see, saying what was asked, on the desktop. (While it is up the
    // window system's close request is refused by the toolkit: the box is
    // modal, and the table behind it waits.) Then it is answered with a click.
    void answerBox(const QString& text, bool yes)
    {
        ++figures.boxesShown;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return fail("a question was asked and no box is up: '" + text.left(40) + "'");
        QString shownText = text;
        shownText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QRect desk = m_win->screen() ? m_win->screen()->geometry() : QRect();
        if (!box->isVisible() || !QTest::qWaitForWindowExposed(box, 2000))
            fail("the question box is not shown: '" + text.left(40) + "'");
        else if (box->text() != shownText)
            fail("the box says '" + box->text().left(40) + "', asked '" + text.left(40) + "'");
        else if (!desk.isEmpty() && !desk.intersects(box->frameGeometry()))
            fail("the question box stands off the desktop");
        QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (!button) {
            fail("the question box has no Yes or No");
            box->done(QMessageBox::No);
            return;
        }
        if (QTestPrivate::qtestMouseButtons == Qt::NoButton) {
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(box, button->rect().center()));
        } else {
            // A button held from a drag keeps the pointer with the window
            // it was pressed on, as it would for a player: the keyboard
            // answers (Enter takes the default Yes, Escape is No).
            QTest::keyClick(box, yes ? Qt::Key_Return : Qt::Key_Escape);
        }
        // Never leave a box behind: the run could not go on.
        if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 1000)) {
            fail("answering " + button->text() + " did not close the box");
            box->done(yes ? QMessageBox::Yes : QMessageBox::No);
        }
    }

    // ------------------------------------------------------------ actions

    struct ActionRecord {
        bool rolled = false;
        std::array<float, SquareCount> betsAtRoll{};
        bool newGameTookEffect = false; // asked nothing, or answered Yes
        QList<bool> newGameAnswers;
        bool carryAsked = false, carryYes = false;
        bool noMoneyAsked = false, noMoneyYes = false;
        bool tableAppeared = false;
    };

    void oneTopLevelAction()
    {
        m_act = ActionRecord{};
        timeline.events.clear();
        topUpDraws();
        const bool hadTable = currentTable() != nullptr;
        randomAction(false);
        QCoreApplication::processEvents();
        if (m_ended || !m_failure.isEmpty())
            return;
        if (!hadTable && currentTable())
            m_act.tableAppeared = true;
        settleTheBooks();
        checkTable("after action", true);
    }

    void randomAction(bool inPause)
    {
        // A small wallet is played all in now and then, so it runs dry.
        if (!inPause && currentTable() && wallet.WalletValue[3] > 0 && wallet.WalletValue[3] <= 30 && coin(0.7))
            return allIn();
        const double r = uniform();
        if (r < 0.42)
            randomDrag(inPause);
        else if (r < 0.54)
            clickControl("CupStanding");
        else if (r < 0.62)
            clickControl("Command1");
        else if (r < 0.66)
            menuCommand("mnuNewGame");
        else if (r < 0.675)
            menuCommand("mnuExit");
        else if (r < 0.73)
            openInformationScreen();
        else if (r < 0.80)
            closeFrontScreen();
        else if (r < 0.83)
            clickOnFrontScreen();
        else if (r < 0.86)
            toggleMaximised();
        else if (r < 0.89)
            allIn();
        else if (r < 0.894)
            closeBox();
        else
            randomClick();
    }

    // The frame's close box, through the platform's close of the window: no
    // question, and nothing can refuse it while no question is shown.
    void closeBox()
    {
        log("close box");
        ++figures.closeBoxes;
        window()->close();
        if (!m_ended)
            fail("the close box did not end the program");
    }

    void insidePause(double seconds)
    {
        // Every roll opens with the shake, before anything is settled: the
        // bets now are the ones the roll will settle, whatever click began it.
        if (seconds == Speeds::ShakePause) {
            if (m_act.rolled)
                fail("a second roll inside one action");
            m_act.rolled = true;
            ++figures.rolls;
            if (frmGame* table = currentTable())
                m_act.betsAtRoll = table->state().BetAmount;
        }
        // The main window reads the totals in the middle of a sequence (its
        // New Game and Exit questions), so they must be right at every pause.
        if (m_table && !m_ended) {
            if (wallet.WalletValue != TableInvariants::worth(wallet.Wallet))
                fail(QStringLiteral("inside pause %1: totals do not match the wallet").arg(seconds));
            for (int d = 0; d < 3; ++d)
                if (wallet.Wallet[d] < 0)
                    fail(QStringLiteral("inside pause %1: Wallet(%2) is %3").arg(seconds).arg(d).arg(wallet.Wallet[d]));
        }
        // Only the outermost pause fires actions; anything nested inside
        // one of them stays as the product would run it.
        if (m_pauseDepth > 0 || m_ended || !m_failure.isEmpty() || !coin(0.06))
            return;
        ++m_pauseDepth;
        ++figures.inPause;
        log(QStringLiteral("inside pause %1:").arg(seconds));
        topUpDraws();
        randomAction(true);
        --m_pauseDepth;
    }

    frmGame* currentTable()
    {
        if (!m_win || m_ended)
            return nullptr;
        // The table is never closed before the end, so once found it stays.
        if (!m_table)
            m_table = m_win->findChild<frmGame*>(QStringLiteral("frmGame"));
        return m_table;
    }

    QWindow* window() const { return m_win->windowHandle(); }
    QPoint inWindow(QWidget* w, QPoint p) const { return w->mapTo(m_win.get(), p); }

    void press(QPoint at, Qt::MouseButton b)
    {
        QTest::mousePress(window(), b, {}, at);
    }

    void randomDrag(bool inPause)
    {
        frmGame* table = currentTable();
        if (!table)
            return randomClick();
        ++figures.drags;
        // A random visible piece, grabbed at a random point of its picture;
        // a piece lying over it may take the press instead, as it would.
        QList<QWidget*> visible;
        for (int i = 0; i < PieceCount; ++i)
            if (auto* m = table->findChild<QWidget*>(QStringLiteral("Money(%1)").arg(i)); m && !m->isHidden())
                visible << m;
        if (visible.isEmpty())
            return randomClick();
        QWidget* piece = visible[int(uniform() * visible.size())];
        const QPoint grab(int(uniform() * piece->width()), int(uniform() * piece->height()));
        const Qt::MouseButton button = coin(0.9) ? Qt::LeftButton : (coin(0.5) ? Qt::RightButton : Qt::MiddleButton);
        const QPoint from = inWindow(piece, grab);
        log(QStringLiteral("drag %1 at %2,%3 button %4").arg(piece->objectName()).arg(grab.x()).arg(grab.y()).arg(int(button)));
        press(from, button);
        checkDuringDrag(inPause, "after press");
        const int moves = int(uniform() * 4);
        QPoint to = from;
        for (int k = 0; k <= moves; ++k) {
            to = inWindow(table, randomTablePoint());
            QTest::mouseMove(window(), to);
            checkDuringDrag(inPause, "after move");
            if (m_ended)
                break;
            // The keyboard reaches the menus while the button is held.
            if (!inPause && coin(0.03)) {
                const double r = uniform();
                if (r < 0.35)
                    menuCommand("mnuNewGame");
                else if (r < 0.45)
                    menuCommand("mnuExit");
                else if (r < 0.8)
                    openInformationScreen();
                else
                    toggleMaximised();
                if (m_ended)
                    break;
                settleTheBooksMidDrag();
            }
        }
        QTest::mouseRelease(window(), button, {}, to);
        log(QStringLiteral("  released at table %1,%2").arg(table->mapFrom(m_win.get(), to).x()).arg(table->mapFrom(m_win.get(), to).y()));
        checkDuringDrag(inPause, "after release");
    }

    // Every piece of the pile onto the mat, then the cup: how a wallet
    // runs dry.
    void allIn()
    {
        frmGame* table = currentTable();
        if (!table)
            return randomClick();
        log("all in");
        // One square, so that a roll can take it all.
        const QPoint to = inWindow(table, squareRect(int(uniform() * SquareCount)).center());
        for (int i = PieceCount - 1; i >= 0 && !m_ended; --i) {
            QWidget* piece = table->findChild<QWidget*>(QStringLiteral("Money(%1)").arg(i));
            if (!piece || piece->isHidden() || !piece->isEnabled()
                || QPointF(piece->pos()) != QPointF(table->state().HomeLeft[i], table->state().HomeTop[i]))
                continue;
            const QPoint from = inWindow(piece, QPoint(piece->width() - 4, piece->height() / 2));
            press(from, Qt::LeftButton);
            QTest::mouseMove(window(), to);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
            checkDuringDrag(m_pauseDepth > 0, "after an all-in drag");
        }
        clickControl("CupStanding");
    }

    // A point on, between, around and off the squares, or off the table.
    QPoint randomTablePoint()
    {
        const double r = uniform();
        if (r < 0.55) {
            const QRect sq = squareRect(int(uniform() * SquareCount));
            // Edges included: a little outside every side as well.
            return QPoint(sq.left() - 3 + int(uniform() * (sq.width() + 6)),
                          sq.top() - 3 + int(uniform() * (sq.height() + 6)));
        }
        if (r < 0.65) // the gap between two squares
            return QPoint(106 + 104 * int(uniform() * 5) + int(uniform() * 4), 156 + int(uniform() * 100));
        if (r < 0.9)
            return QPoint(int(uniform() * Width), int(uniform() * Height));
        return QPoint(-200 + int(uniform() * (Width + 400)), -150 + int(uniform() * (Height + 300)));
    }

    void clickAt(QPoint windowPoint)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, windowPoint);
    }

    void clickControl(const char* name)
    {
        frmGame* table = currentTable();
        if (!table)
            return randomClick();
        auto* w = table->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        if (!w)
            return fail(QStringLiteral("no control %1 on the table").arg(name));
        if (QString::fromLatin1(name) == "Command1")
            ++figures.changes;
        log(QStringLiteral("click %1 (%2)").arg(name, w->isVisible() ? "visible" : "hidden"));
        clickAt(inWindow(table, w->geometry().center()));
    }

    void menuCommand(const char* name)
    {
        auto* action = m_win->findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            return fail(QStringLiteral("no menu item %1").arg(name));
        log(QStringLiteral("menu %1").arg(name));
        if (QString::fromLatin1(name) != "mnuNewGame")
            return action->trigger();
        ++figures.newGames;
        const bool hadTable = currentTable() != nullptr;
        const qsizetype asked = m_act.newGameAnswers.size();
        action->trigger();
        // Without a table the command opens it, and its load decides.
        if (hadTable && (m_act.newGameAnswers.size() == asked || m_act.newGameAnswers.last()))
            m_act.newGameTookEffect = true;
    }

    void openInformationScreen()
    {
        static const char* const items[] = {"mnuOptions", "mnuInstr", "Support", "mnuAbout"};
        menuCommand(items[int(uniform() * 4)]);
    }

    // The front screen's own closing button, when it has one.
    void closeFrontScreen()
    {
        Screen* front = m_win->frontScreen();
        if (!front)
            return;
        const QString n = front->objectName();
        const QString button = n == "frmHelp" ? "Command1"
            : (n == "frmOptions" || n == "frmAbout" || n == "frmSupport") ? "cmdOK"
            : n == "frmSplash" ? (coin(0.8) ? "PlayGame" : "ExitButton") : QString();
        if (button.isEmpty())
            return clickOnFrontScreen();
        auto* w = front->findChild<QWidget*>(button);
        if (!w)
            return fail("no " + button + " on " + n);
        log("click " + button + " on " + n);
        clickAt(inWindow(w, w->rect().center()));
    }

    // The other controls of the information screens: the sound switch, the
    // support links, the title screen's buttons.
    void clickOnFrontScreen()
    {
        Screen* front = m_win->frontScreen();
        if (!front || front->objectName() == "frmGame")
            return randomClick();
        static const char* const names[] = {"Option1(0)", "Option1(1)", "Label4", "Label6", "Instructions",
                                            "cmdOptions"};
        auto* w = front->findChild<QWidget*>(QString::fromLatin1(names[int(uniform() * 6)]));
        if (!w || !w->isVisible())
            return randomClick();
        log("click " + w->objectName() + " on " + front->objectName());
        clickAt(inWindow(w, w->rect().center()));
    }

    void toggleMaximised()
    {
        log(m_win->isMaximized() ? "restore" : "maximise");
        if (m_win->isMaximized())
            m_win->showNormal();
        else
            m_win->showMaximized();
    }

    void randomClick()
    {
        // Inside the client area: the menu bar's own popups are driven
        // through their actions, so that every command is accounted for.
        const QRect area(m_win->clientArea()->mapTo(m_win.get(), QPoint(0, 0)), m_win->clientArea()->size());
        const QPoint p(area.left() + int(uniform() * area.width()), area.top() + int(uniform() * area.height()));
        log(QStringLiteral("click window %1,%2").arg(p.x()).arg(p.y()));
        clickAt(p);
    }

    // ------------------------------------------------------------ checks

    int betTotal()
    {
        frmGame* table = currentTable();
        if (!table)
            return 0;
        int sum = 0;
        for (float b : table->state().BetAmount)
            sum += int(b);
        return sum;
    }

    // Off the mat, on the mat, in the hand and laid out as winnings.
    int moneyOnTable()
    {
        frmGame* table = currentTable();
        int total = wallet.WalletValue[3] + betTotal();
        if (table->draggedPiece() >= 0)
            total += DenominationValues[denominationOf(table->draggedPiece())];
        for (int j = 0; j < PayoutCount; ++j)
            if (TableProbe::payoutDenomination(*table, j) >= 0)
                total += DenominationValues[TableProbe::payoutDenomination(*table, j)];
        return total;
    }

    void checkDuringDrag(bool inPause, const char* when)
    {
        if (inPause || m_ended)
            return;
        checkTable(when);
        if (m_expected && currentTable() && moneyOnTable() != *m_expected)
            fail(QStringLiteral("%1: £%2 on the table, £%3 expected").arg(when).arg(moneyOnTable()).arg(*m_expected));
    }

    void checkTable(const char* when, bool betweenActions = false)
    {
        frmGame* table = currentTable();
        if (!table || m_ended || !m_failure.isEmpty())
            return;
        ++figures.checks;
        if (TableProbe::sequenceRunning(*table))
            return fail(QStringLiteral("%1: a sequence is still running").arg(when));
        const QStringList v = TableInvariants::violations(TableProbe::snapshot(*table));
        if (!v.isEmpty())
            fail(QStringLiteral("%1: %2").arg(when, v.join("; ")));
        if (QWidget* modal = QApplication::activeModalWidget())
            fail(QStringLiteral("%1: a modal window is left open (%2)").arg(when, modal->objectName()));
        if (betweenActions)
            roundOpen(table, when);
    }

    // Between actions, with nothing running, the table stands open for
    // betting: the hint up, the pile's pieces taking the mouse, the cup
    // standing, ready and hinted at while a bet lies on the mat. A table
    // that has settled without opening the next round shows none of this.
    void roundOpen(frmGame* table, const char* when)
    {
        const auto control = [table](const QString& name) { return table->findChild<QWidget*>(name); };
        QWidget* hint = control(QStringLiteral("Instruction(0)"));
        QWidget* cupHint = control(QStringLiteral("Instruction(1)"));
        QWidget* cup = control(QStringLiteral("CupStanding"));
        if (!hint || !cupHint || !cup)
            return fail(QStringLiteral("%1: the table has no hints or no cup").arg(when));
        QStringList wrong;
        if (hint->isHidden())
            wrong << QStringLiteral("the betting hint is hidden");
        if (cup->isHidden())
            wrong << QStringLiteral("the standing cup is hidden");
        const bool betPlaced = betTotal() > 0;
        // (With nothing bet the cup may still be ready: in the first round
        // after the load it is, and a New Game leaves it as it stood.)
        if (betPlaced && !cup->isEnabled())
            wrong << QStringLiteral("the cup is not ready with £%1 bet").arg(betTotal());
        if (cupHint->isHidden() == betPlaced)
            wrong << QStringLiteral("the cup's hint is %1 with £%2 bet").arg(cupHint->isHidden() ? "hidden" : "shown").arg(betTotal());
        for (int i = 0; i < PieceCount; ++i)
            if (auto* m = control(QStringLiteral("Money(%1)").arg(i)); m && !m->isHidden() && !m->isEnabled()) {
                wrong << QStringLiteral("Money(%1) takes no input").arg(i);
                break;
            }
        if (!wrong.isEmpty())
            fail(QStringLiteral("%1: no round open: %2").arg(when, wrong.join("; ")));
    }

    // A New Game that went ahead in the middle of a drag starts from £200,
    // the piece in the hand included.
    void settleTheBooksMidDrag()
    {
        if (m_act.newGameTookEffect && m_expected) {
            m_expected = 200;
            m_act.newGameTookEffect = false;
        }
        checkDuringDrag(false, "after a command in the middle of a drag");
    }

    // What the money on the table must be after this action.
    void settleTheBooks()
    {
        frmGame* table = currentTable();
        if (!table)
            return;
        if (m_act.tableAppeared) {
            // The load: the remembered money when taken, else £200.
            m_expected = (m_act.carryAsked && m_act.carryYes) ? int(m_storedTotal) : 200;
            if (m_storedTotal != 0 && !m_act.carryAsked)
                fail("no carry-over question with £" + QString::number(m_storedTotal) + " stored");
        }
        if (!m_expected)
            return;
        int expected = *m_expected;
        if (m_act.rolled) {
            const TableState& st = table->state();
            for (int s = 0; s < SquareCount; ++s) {
                const int bet = int(m_act.betsAtRoll[s]);
                if (bet == 0)
                    continue;
                const int m = TableRules::matches(st, s);
                expected += m == 0 ? -bet : m * bet;
            }
        }
        if (m_act.noMoneyAsked) {
            if (expected != 0)
                fail(QStringLiteral("empty-wallet question while £%1 should be held").arg(expected));
            if (m_act.noMoneyYes)
                expected = 200;
        }
        // A New Game that went ahead ends every action it was part of with
        // the starting money: one queued inside a roll runs after the
        // settlement.
        if (m_act.newGameTookEffect)
            expected = 200;
        m_expected = expected;
        const int actual = moneyOnTable();
        if (actual != expected)
            fail(QStringLiteral("£%1 on the table, £%2 expected").arg(actual).arg(expected));
    }

    // ------------------------------------------------------------ plumbing

    void topUpDraws()
    {
        while (random.draws.size() < 64)
            random.draws.push_back(m_productDraws(m_productRng));
    }
    double uniform() { return m_unit(m_rng); }
    bool coin(double p) { return uniform() < p; }

    void log(const QString& line)
    {
        m_log.push_back(QStringLiteral("#%1 %2").arg(figures.actions).arg(line));
        if (m_log.size() > 40)
            m_log.pop_front();
    }

    void fail(const QString& what)
    {
        if (!m_failure.isEmpty())
            return;
        QStringList last(m_log.begin(), m_log.end());
        m_failure = QStringLiteral("seed %1, action %2: %3\nreplay with TAVELIN_SOAK_SEED=%1\nlast actions:\n  %4")
                        .arg(m_seed).arg(figures.actions).arg(what, last.join("\n  "));
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_rng;
    std::mt19937_64 m_productRng{m_seed ^ 0x9e3779b97f4a7c15ULL};
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
    std::uniform_real_distribution<double> m_productDraws{0.0, 1.0};

    Timeline timeline;
    SavedState saved;
    PlayerWallet& wallet = saved.wallet;
    RecordingPacer pacer{timeline};
    RecordingSound sound{timeline, saved.SoundOn};
    ScriptedRandom random;
    SoakQuestions questions;
    MemorySettings settings;
    Services services{saved.wallet, saved.SoundOn, pacer, sound, random, questions, settings};
    RecordingEnd end;

    std::unique_ptr<frmMain> m_win;
    frmGame* m_table = nullptr;
    bool m_ended = false;
    int m_pauseDepth = 0;
    std::optional<int> m_expected;
    qint64 m_storedTotal = 0;
    std::array<QString, 3> m_stashAtStart;
    ActionRecord m_act;
    std::deque<QString> m_log;
    QString m_failure;
};

qint64 envNumber(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomPlay_data();
    void randomPlay();
    void cleanupTestCase();

private:
    Figures m_total;
    QElapsedTimer m_clock;
};

namespace {
QtMessageHandler g_previousHandler = nullptr;
// Pointer moves far outside the window are part of the play (the grab keeps
// the piece following); QtTest's warning about each of them is not news.
void quietOutsideMoves(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("occurs outside target window")))
        return;
    g_previousHandler(type, context, message);
}
} // namespace

void SoakTest::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(quietOutsideMoves);
}

void SoakTest::randomPlay_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<qint64>("actions");
    const qint64 total = envNumber("TAVELIN_SOAK_ACTIONS", 20000);
    if (qEnvironmentVariableIsSet("TAVELIN_SOAK_SEED")) {
        const quint64 seed = qEnvironmentVariable("TAVELIN_SOAK_SEED").toULongLong();
        QTest::newRow(qPrintable(QStringLiteral("replay seed %1").arg(seed))) << seed << total;
        return;
    }
    const quint64 timeSeed = quint64(std::chrono::system_clock::now().time_since_epoch().count());
    const quint64 seeds[] = {1, 20261218, 0xC0FFEE, 977, timeSeed};
    for (quint64 seed : seeds)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << total / 5;
    m_clock.start();
}

void SoakTest::randomPlay()
{
    QFETCH(quint64, seed);
    QFETCH(qint64, actions);
    QElapsedTimer clock;
    clock.start();
    Figures f;
    QString failure;
    {
        SoakDriver driver(seed);
        failure = driver.play(actions);
        f = driver.figures;
    }
    qInfo("seed %llu: %lld actions (%lld inside pauses), %lld drags, %lld rolls, %lld change clicks, "
          "%lld new games, %lld runs of the program, %lld carry-over questions, %lld empty wallets, "
          "%lld questions shown in their boxes, %lld close boxes, %lld checks, %lld ms",
          static_cast<unsigned long long>(seed), f.actions, f.inPause, f.drags, f.rolls, f.changes,
          f.newGames, f.runs, f.carryOvers, f.emptyWallets, f.boxesShown, f.closeBoxes, f.checks, static_cast<long long>(clock.elapsed()));
    m_total.actions += f.actions + f.inPause;
    m_total.rolls += f.rolls;
    m_total.runs += f.runs;
    if (!failure.isEmpty())
        qCritical("%s", qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure.section(u'\n', 0, 1)));
    QCOMPARE(f.actions, actions);
}

void SoakTest::cleanupTestCase()
{
    qInfo("in all: %lld random actions, %lld rolls, %lld runs of the program", m_total.actions,
          m_total.rolls, m_total.runs);
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
