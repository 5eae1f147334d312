#pragma once
// The game table inside the real main window, with its real menus, screens
// and exit sequence, on the test doubles: for input that reaches the table
// from outside it (the menus, other windows, the end of the program).

#include "TableInvariants.h"
#include "TableProbe.h"
#include "frmGame.h"
#include "ProgramEnd.h"
#include "Screen.h"
#include "frmMain.h"
#include "support/Doubles.h"

#include <QAction>
#include <QLabel>
#include <QWindow>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(WalletCounts)

// Counts the end of the program instead of ending the process.
class CountingEnd final : public ProgramEnd {
public:
    void endProgram() override { ++count; }
    int count = 0;
};

struct MainWindowTable {
    TestServices sv;
    CountingEnd end;
    std::unique_ptr<frmMain> win = std::make_unique<frmMain>(sv.services, sv.saved, end);

    MainWindowTable() { sv.random.fallback = 0.5; }
    ~MainWindowTable()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QTestPrivate::qtestMouseButtons.testFlag(b) && window())
                QTest::mouseRelease(window(), b, {}, QPoint(1, 1));
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Start-up, Play Game on the title screen, the table's load.
    void open()
    {
        win->load();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
        Screen* title = win->frontScreen();
        QVERIFY(title && title->objectName() == "frmSplash");
        QWidget* play = title->findChild<QWidget*>("PlayGame");
        QTest::mouseClick(window(), Qt::LeftButton, {}, play->mapTo(win.get(), play->rect().center()));
        // (An exit inside the table's load takes the table with it.)
        QVERIFY(table() || end.count > 0);
    }

    frmGame* table() const { return win->findChild<frmGame*>("frmGame"); }
    QWidget* control(const QString& name) const { return table()->findChild<QWidget*>(name); }
    QWidget* money(int i) const { return control(QStringLiteral("Money(%1)").arg(i)); }
    WalletCounts wallet() const { return sv.wallet.Wallet; }
    QWindow* window() const { return win->windowHandle(); }
    QPoint inWindow(QPoint tablePoint) const { return table()->mapTo(win.get(), tablePoint); }
    void press(QPoint p) { QTest::mousePress(window(), Qt::LeftButton, {}, inWindow(p)); }
    void moveTo(QPoint p) { QTest::mouseMove(window(), inWindow(p)); }
    void release(QPoint p) { QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow(p)); }
    void click(QPoint p) { QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(p)); }
    void drag(int i, QPoint to)
    {
        press(money(i)->geometry().center());
        moveTo((money(i)->geometry().center() + to) / 2);
        moveTo(to);
        release(to);
    }
    void trigger(const char* action) { win->findChild<QAction*>(action)->trigger(); }

    // Pounds off the mat, on it and in the hand.
    int moneyOnTable() const
    {
        int total = sv.wallet.WalletValue[3];
        for (float b : table()->state().BetAmount)
            total += int(b);
        if (table()->draggedPiece() >= 0)
            total += TableInvariants::Pounds[TableInvariants::denomination(table()->draggedPiece())];
        return total;
    }
    void checkTable() const
    {
        const QStringList v = TableInvariants::violations(TableProbe::snapshot(*table()));
        QVERIFY2(v.isEmpty(), qPrintable(v.join("; ")));
    }

    // The table as the player sees it, one entry per thing, so two tables
    // compare entry by entry.
    QStringList asSeen() const
    {
        const frmGame* t = table();
        const TableState& st = t->state();
        QStringList out;
        for (int d = 0; d < 3; ++d)
            out << QStringLiteral("Wallet(%1)=%2").arg(d).arg(sv.wallet.Wallet[d]);
        for (int s = 0; s < 6; ++s) {
            QStringList stack;
            for (int k = 0; k <= 5; ++k)
                stack << QString::number(st.BetStack[s][k]);
            out << QStringLiteral("square %1: £%2 [%3] '%4'")
                       .arg(s).arg(st.BetAmount[s]).arg(stack.join(','), text(QStringLiteral("Label1(%1)").arg(s)));
        }
        for (int j = 0; j < 4; ++j)
            out << QStringLiteral("Label3(%1)=%2").arg(j).arg(text(QStringLiteral("Label3(%1)").arg(j)));
        for (const char* name : {"CupStanding", "CupCentre", "CupLeft", "CupRight", "CupThrow", "Command1",
                                 "Instruction(0)", "Instruction(1)"}) {
            const QWidget* w = control(QString::fromLatin1(name));
            out << QStringLiteral("%1 %2 %3").arg(name, w->isHidden() ? "hidden" : "shown",
                                                   w->isEnabled() ? "enabled" : "disabled");
        }
        // A hidden piece takes no input: whether it is enabled shows nowhere.
        for (int i = 0; i < 60; ++i) {
            const QWidget* m = money(i);
            out << QStringLiteral("Money(%1) %2 at %3,%4")
                       .arg(i).arg(m->isHidden() ? "hidden" : m->isEnabled() ? "shown, enabled" : "shown, disabled")
                       .arg(m->x()).arg(m->y());
        }
        int payouts = 0;
        for (int j = 0; j < 90; ++j)
            payouts += TableProbe::payoutDenomination(*t, j) >= 0 ? 1 : 0;
        out << QStringLiteral("payouts laid out %1").arg(payouts);
        out << QStringLiteral("dice %1 %2 %3").arg(st.DiceFrame[0]).arg(st.DiceFrame[1]).arg(st.DiceFrame[2]);
        out << QStringLiteral("in the hand %1, pointer %2").arg(t->draggedPiece()).arg(int(t->cursor().shape()));
        out << QStringLiteral("sequence running %1").arg(TableProbe::sequenceRunning(*t));
        return out;
    }
    QString text(const QString& label) const { return static_cast<QLabel*>(control(label))->text(); }
};
