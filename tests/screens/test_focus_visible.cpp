// Focus marks only for the keyboard: hidden until a key moves or uses the
// focus, gone again at the next press of a mouse button. A mouse player
// never sees the dotted frame on "Play Game" nor the frame round an option
// clicked; a keyboard player sees them from the first key.
#include "ScreenChecks.h"

#include <QMouseEvent>

using namespace checks;

namespace {
// Whether `widget` (inside `s`) shows anything of the highlight colour or
// of a dotted frame: the screen shot against one with the marks hidden.
bool marked(OpenScreen& s)
{
    auto& fv = FocusVisible::instance();
    const bool was = fv.shown();
    const QImage now = s.shot();
    fv.setShown(false);
    const QImage bare = s.shot();
    fv.setShown(was);
    return now != bare;
}
} // namespace

class TestFocusVisible : public QObject {
    Q_OBJECT
private slots:
    void init() { FocusVisible::instance().setShown(false); }

    // Which keys show the marks: those that move or use the focus.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("shows");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << true;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("0") << int(Qt::Key_0) << 0 << true;
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << true;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << false;
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << false;
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, shows);
        OpenScreen s("frmSplash");
        QVERIFY(s.activate());
        QVERIFY(!FocusVisible::shown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(FocusVisible::shown(), shows);
    }

    // The title screen opens with "Play Game" focused and unmarked; Tab
    // marks the button it moves to; a click takes the marks away again,
    // but a press the program makes itself does not.
    void titleScreen()
    {
        OpenScreen s("frmSplash");
        QVERIFY(s.activate());
        QCOMPARE(QApplication::focusWidget(), s.child("PlayGame"));
        QVERIFY(!marked(s));
        s.press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.child("Instructions"));
        QVERIFY(FocusVisible::shown());
        QVERIFY(marked(s));

        QMouseEvent made(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.child("Image1"), &made);
        QVERIFY(FocusVisible::shown());

        QTest::mouseClick(s.child("Image1"), Qt::LeftButton);
        QVERIFY(!FocusVisible::shown());
        QCOMPARE(QApplication::focusWidget(), s.child("Instructions"));
        QVERIFY(!marked(s));
    }

    // A click on an option's mark selects it and shows no frame round it
    // and its words; an arrow key then shows the frame.
    void optionClicked()
    {
        OpenScreen s("frmOptions");
        QVERIFY(s.activate());
        FocusVisible::instance().setShown(true); // a key opened the screen
        QVERIFY(marked(s)); // "OK" shows its focus at once
        QWidget* off = s.child("Option1(0)");
        QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(8, 12));
        QCOMPARE(QApplication::focusWidget(), off);
        QVERIFY(s.child<QAbstractButton>("Option1(0)")->isChecked());
        QVERIFY(!FocusVisible::shown());
        QVERIFY(!marked(s));
        s.press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), s.child("Option1(1)"));
        QVERIFY(marked(s));
    }
};

QTEST_MAIN(TestFocusVisible)
#include "test_focus_visible.moc"
