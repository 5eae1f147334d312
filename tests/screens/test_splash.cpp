// The title screen: its controls, its opening order and its four buttons.
#include "ScreenChecks.h"

#include "BuildInfo.h"

#include <QGroupBox>
#include <QPushButton>

using namespace checks;

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void controls_data()
    {
        controlColumns();
        QTest::newRow("fraMainFrame") << "fraMainFrame" << QRect(8, 0, 615, 297) << QString() << 0
                                      << 0 << QColor() << QString();
        pictureRow("Image1", "Image1", {8, 24, 128, 128}, "Tavelin128");
        textRow("lblCompanyProduct", "lblCompanyProduct", {136, 24, 468, 36}, BuildInfo::Company,
                32, Bold);
        textRow("lblWarning", "lblWarning", {136, 80, 468, 45}, "presents", 32, Bold | Italic);
        textRow("lblProductName", "lblProductName", {136, 128, 468, 63}, BuildInfo::Title, 56,
                Bold | Italic, QColor(224, 136, 0));
        buttonRow("Instructions", "Instructions", {8, 312, 150, 81}, "\r\nInstructions\r\n", 21);
        buttonRow("cmdOptions", "cmdOptions", {163, 312, 150, 81}, "\r\nOptions\r\n", 21);
        buttonRow("PlayGame", "PlayGame", {318, 312, 150, 81}, "\r\nPlay Game\r\n", 21);
        buttonRow("ExitButton", "ExitButton", {473, 312, 150, 81}, "\r\nExit\r\n", 21);
    }
    void controls()
    {
        OpenScreen s("frmSplash");
        checkControl(s.screen);
    }

    void window()
    {
        OpenScreen s("frmSplash");
        QCOMPARE(s.screen->objectName(), QString("frmSplash"));
        QCOMPARE(s.screen->size(), QSize(632, 406));
        QCOMPARE(s.screen->palette().color(QPalette::Window), QColor(255, 255, 128));
        QVERIFY(s.screen->autoFillBackground());
        QCOMPARE(s.screen->font().pixelSize(), 16);
        QVERIFY(s.screen->font().bold());
        auto* frame = s.child<QGroupBox>("fraMainFrame");
        QVERIFY(frame);
        QVERIFY(frame->title().isEmpty());
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(255, 255, 128));
        // The frame holds the emblem and the three labels; the buttons stand outside it.
        for (const char* inside : {"Image1", "lblCompanyProduct", "lblWarning", "lblProductName"})
            QCOMPARE(s.child(inside)->parentWidget(), frame);
        QCOMPARE(s.child("PlayGame")->parentWidget(), s.screen);
    }

    // The placement, the front and the tune come in this order, and the
    // title screen stands at (0, 0) whatever the frame's state.
    void openingOrder_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal frame") << false;
        QTest::newRow("maximised frame") << true;
    }
    void openingOrder()
    {
        QFETCH(bool, maximized);
        OpenScreen s("frmSplash", maximized, 1500, 900);
        QCOMPARE(s.host.placed, QPoint(0, 0));
        QCOMPARE(s.screen->pos(), QPoint(0, 0));
        QCOMPARE(s.services.timeline.events,
                 QStringList({"host showInFront frmSplash", "sound rulebritannia"}));
        QCOMPARE(s.screen->focusWidget(), s.child("PlayGame"));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("Instructions") << "Instructions" << QStringList{"host showScreen frmHelp"};
        QTest::newRow("Options") << "cmdOptions" << QStringList{"host showScreen frmOptions"};
        // The title screen goes before the table comes.
        QTest::newRow("Play Game") << "PlayGame"
                                   << QStringList{"host closeScreen frmSplash",
                                                  "host showScreen frmGame"};
        QTest::newRow("Exit") << "ExitButton" << QStringList{"host exitProgram"};
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, requests);
        OpenScreen s("frmSplash");
        s.services.timeline.events.clear();
        QTest::mouseClick(s.child(button), Qt::LeftButton);
        QCOMPARE(s.services.timeline.events, requests);
        QVERIFY(s.services.questions.asked.isEmpty());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("Enter presses Play Game")
            << int(Qt::Key_Return)
            << QStringList{"host closeScreen frmSplash", "host showScreen frmGame"};
        QTest::newRow("keypad Enter too")
            << int(Qt::Key_Enter)
            << QStringList{"host closeScreen frmSplash", "host showScreen frmGame"};
        QTest::newRow("Space on the focus") << int(Qt::Key_Space)
                                            << QStringList{"host closeScreen frmSplash",
                                                           "host showScreen frmGame"};
        QTest::newRow("no cancel button") << int(Qt::Key_Escape) << QStringList{};
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QStringList, requests);
        OpenScreen s("frmSplash");
        QVERIFY(s.activate());
        QCOMPARE(QApplication::focusWidget(), s.child("PlayGame"));
        s.services.timeline.events.clear();
        s.press(Qt::Key(key));
        QCOMPARE(s.services.timeline.events, requests);
    }

    // Enter presses whichever button has the focus: none is the default.
    void enterFollowsFocus()
    {
        OpenScreen s("frmSplash");
        QVERIFY(s.activate());
        s.press(Qt::Key_Tab); // to Instructions
        s.services.timeline.events.clear();
        s.press(Qt::Key_Return);
        QCOMPARE(s.services.timeline.events, QStringList{"host showScreen frmHelp"});
    }

    void tabOrder()
    {
        OpenScreen s("frmSplash");
        QVERIFY(s.activate());
        QCOMPARE(focusable(s.screen),
                 QStringList({"ExitButton", "Instructions", "PlayGame", "cmdOptions"}));
        QCOMPARE(tabWalk(s, 4),
                 QStringList({"Instructions", "ExitButton", "cmdOptions", "PlayGame"}));
    }

    // None of the buttons is the default, wherever the focus stands.
    void noDefault()
    {
        OpenScreen s("frmSplash");
        QVERIFY(s.activate());
        for (int step = 0; step < 4; ++step) {
            for (auto* b : s.screen->findChildren<QPushButton*>())
                QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
            s.press(Qt::Key_Tab);
        }
    }
};

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
