// A drag whose release never reaches the piece, in the real main window:
// each way the pointer's hold can be lost in the middle of a drag is one
// row. The drag must end as a drop off the mat does: the piece home, its
// money back in the wallet and the £200 whole, the invariants holding, and
// the table taking a drag and a key bet again at once.
#include "MainWindowTable.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

using TableInvariants::home;
using TableLayout::squareRect;

namespace {

enum class Loss {
    AltThenDown,   // the Game menu opened from the keyboard
    Popup,         // a popup menu opens
    MessageBox,    // a modal message box opens
    OtherGrab,     // another window takes the activation and the grab
    Deactivated,   // another window takes the activation
    FrameHidden,   // the main window is hidden
    ScreenOver,    // a screen opened over the table
    NextPress,     // no word at all: the next press shows the release went elsewhere
    NewGame,       // Game -> New Game, Yes
    Exit,          // Game -> Exit, Yes
    DisplayGone,   // the display went: the store written with no window touched
};

} // namespace

Q_DECLARE_METATYPE(Loss)

class TestTableGrab : public QObject {
    Q_OBJECT
private slots:
    void lostGrabEndsTheDrag_data();
    void lostGrabEndsTheDrag();
};

void TestTableGrab::lostGrabEndsTheDrag_data()
{
    QTest::addColumn<Loss>("loss");
    QTest::addColumn<bool>("fromSquare"); // the note was on the club square, else in the pile
    const std::pair<const char*, Loss> losses[] = {
        {"Alt then Down", Loss::AltThenDown},
        {"a popup menu", Loss::Popup},
        {"a message box", Loss::MessageBox},
        {"another window takes the grab", Loss::OtherGrab},
        {"the window deactivated", Loss::Deactivated},
        {"the window hidden", Loss::FrameHidden},
        {"a screen over the table", Loss::ScreenOver},
        {"the next press", Loss::NextPress},
        {"New Game", Loss::NewGame},
        {"Exit", Loss::Exit},
        {"the display gone", Loss::DisplayGone},
    };
    for (const auto& [name, loss] : losses) {
        QTest::newRow(qPrintable(QStringLiteral("%1, from the pile").arg(name))) << loss << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, from a square").arg(name))) << loss << true;
    }
}

void TestTableGrab::lostGrabEndsTheDrag()
{
    QFETCH(Loss, loss);
    QFETCH(bool, fromSquare);
    MainWindowTable p;
    p.open();
    frmGame* table = p.table();
    const int note = 31; // the top £5 note of twelve
    const int club = 3, anchor = 5;
    if (fromSquare) {
        p.drag(note, squareRect(club).center());
        QCOMPARE(table->state().stackCount(club), 1);
    }
    QCOMPARE(p.moneyOnTable(), 200);

    // Pressed on the note and carried over the anchor square, held there.
    const QPoint over = squareRect(anchor).center();
    p.press(p.money(note)->geometry().center());
    p.moveTo(over + QPoint(-20, 10));
    p.moveTo(over);
    QCOMPARE(table->draggedPiece(), note);
    QCOMPARE(table->cursor().shape(), Qt::ArrowCursor);

    std::unique_ptr<QWidget> other;
    std::unique_ptr<QMessageBox> box;
    switch (loss) {
    case Loss::AltThenDown:
        QTest::keyClick(p.win.get(), Qt::Key_Alt);
        QTest::keyClick(p.win->menuBar(), Qt::Key_Down);
        QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        break;
    case Loss::Popup:
        p.win->findChild<QMenu*>("mnuHelp")->popup(p.win->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QApplication::activePopupWidget());
        break;
    case Loss::MessageBox:
        box = std::make_unique<QMessageBox>(QMessageBox::Question, "Tavelin", "?",
                                            QMessageBox::Yes | QMessageBox::No, p.win.get());
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        break;
    case Loss::OtherGrab:
    case Loss::Deactivated:
        other = std::make_unique<QWidget>();
        other->setGeometry(700, 500, 100, 100);
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        if (loss == Loss::OtherGrab)
            other->grabMouse();
        break;
    case Loss::FrameHidden:
        p.win->hide();
        break;
    case Loss::ScreenOver:
        p.win->showScreen("frmHelp");
        QCOMPARE(p.win->frontScreen()->objectName(), QString("frmHelp"));
        break;
    case Loss::NextPress: {
        QWidget* coin = p.money(49);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, 4), coin->mapToGlobal(QPointF(4, 4)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(coin, &e);
        // That press starts a drag of its own, which its release ends.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(4, 4), coin->mapToGlobal(QPointF(4, 4)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(coin, &up);
        break;
    }
    case Loss::NewGame:
        p.sv.questions.answers.push_back(true);
        p.trigger("mnuNewGame");
        break;
    case Loss::Exit:
        p.sv.questions.answers.push_back(true);
        p.trigger("mnuExit");
        break;
    case Loss::DisplayGone:
        QVERIFY(p.win->storeWithoutDisplay());
        // The note stays where the hand left it; only the count matters now.
        QCOMPARE(table->draggedPiece(), -1);
        QCOMPARE(p.wallet(), StartingWallet);
        for (int d = 0; d < 3; ++d)
            QCOMPARE(p.sv.settings.values.value(QStringLiteral("Stash%1").arg(d)),
                     QString::number(StartingWallet[d]));
        return;
    }

    // Ended where the hold was lost, before any release.
    QCOMPARE(table->draggedPiece(), -1);
    QCOMPARE(p.money(note)->pos(), home(note));
    QCOMPARE(p.wallet(), StartingWallet);
    QCOMPARE(p.sv.wallet.WalletValue, (WalletValues{130, 60, 10, 200}));
    QCOMPARE(table->state().stackCount(anchor), 0);
    QCOMPARE(table->state().stackCount(club), 0);
    QCOMPARE(p.moneyOnTable(), 200);
    p.checkTable();
    if (loss == Loss::Exit) {
        // The store holds the note: nothing was in the hand when it was written.
        QCOMPARE(p.end.count, 1);
        for (int d = 0; d < 3; ++d)
            QCOMPARE(p.sv.settings.values.value(QStringLiteral("Stash%1").arg(d)),
                     QString::number(StartingWallet[d]));
        return;
    }
    QCOMPARE(table->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!p.control("Command1")->isHidden());
    QVERIFY(p.control("Label1(5)")->property("text").toString().isEmpty());
    QVERIFY(p.control("Instruction(1)")->isHidden());

    // Whatever took the pointer goes away, and the release, if it still
    // comes, finds nothing in the hand.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (box)
        box->close();
    if (other) {
        other->releaseMouse();
        other->close();
    }
    if (loss == Loss::FrameHidden) {
        p.win->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.win.get()));
    }
    if (loss == Loss::ScreenOver)
        p.win->showInFront(table);
    p.win->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.win.get()));
    if (QTestPrivate::qtestMouseButtons.testFlag(Qt::LeftButton))
        p.release(over);
    QCOMPARE(table->state().stackCount(anchor), 0);
    QCOMPARE(p.money(note)->pos(), home(note));
    QCOMPARE(p.wallet(), StartingWallet);
    p.checkTable();

    // The table takes a drag and a key bet again at once.
    p.drag(note, squareRect(1).center());
    QCOMPARE(table->state().BetStack[1], (std::array<float, 6>{1, float(note), 0, 0, 0, 0}));
    QWidget* square = p.control("Image1(2)");
    square->setFocus(Qt::TabFocusReason);
    QTest::keyClick(square, Qt::Key_1);
    QCOMPARE(table->state().stackCount(2), 1);
    QCOMPARE(p.wallet(), (WalletCounts{13, 11, 9}));
    QCOMPARE(p.moneyOnTable(), 200);
    p.checkTable();
}

QTEST_MAIN(TestTableGrab)
#include "test_table_grab.moc"
