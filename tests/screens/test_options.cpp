// The options screen: its controls and its effect on the sound switch.
#include "ScreenChecks.h"

#include <QPushButton>
#include <QRadioButton>

using namespace checks;

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void controls_data()
    {
        controlColumns();
        pictureRow("Image1(0)", "Image1(0)", {8, 16, 128, 128}, "Tavelin128");
        pictureRow("Image1(1)", "Image1(1)", {496, 16, 128, 128}, "Tavelin128");
        textRow("lblTitle", "lblTitle", {168, 32, 296, 56}, "Options", 48, Bold | Italic,
                QColor(224, 136, 0));
        textRow("Option1(0)", "Option1(0)", {232, 152, 17, 25}, QString(), 16, Bold);
        textRow("Label1(0)", "Label1(0)", {280, 152, 129, 33}, "Sounds Off", 24, Bold | Italic,
                QColor(0, 0, 0));
        textRow("Option1(1)", "Option1(1)", {232, 208, 17, 25}, QString(), 16, Bold);
        textRow("Label1(1)", "Label1(1)", {280, 208, 129, 25}, "Sounds On", 24, Bold | Italic,
                QColor(255, 0, 0));
        buttonRow("cmdOK", "cmdOK", {266, 312, 100, 26}, "OK", 16);
    }
    void controls()
    {
        OpenScreen s("frmOptions");
        checkControl(s.screen);
    }

    void window()
    {
        OpenScreen s("frmOptions");
        QCOMPARE(s.screen->size(), QSize(632, 406));
        QCOMPARE(s.screen->palette().color(QPalette::Window), QColor(255, 255, 128));
        for (const char* name : {"Option1(0)", "Option1(1)"}) {
            auto* option = s.child<QRadioButton>(name);
            QVERIFY(option->autoFillBackground());
            QCOMPARE(option->palette().color(option->backgroundRole()), QColor(255, 255, 128));
        }
        // What the screen shows where the option buttons stand is the yellow, not grey.
        const QImage shot = s.screen->grab().toImage();
        QCOMPARE(shot.pixelColor(232, 152), QColor(255, 255, 128));
        QCOMPARE(shot.pixelColor(248, 232), QColor(255, 255, 128));
    }


    // Each step: "Option1(i)" or "Label1(i)" is a click on that control,
    // "Return", "Enter" or "Escape" a key. The switch changes at the click;
    // the keys only close.
    void choice_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("soundOnAfter");
        QTest::addColumn<bool>("closed");

        QTest::newRow("opens on, left alone") << true << QStringList{} << true << false;
        QTest::newRow("opens off, left alone") << false << QStringList{} << false << false;
        QTest::newRow("off at the click") << true << QStringList{"Option1(0)"} << false << false;
        QTest::newRow("on at the click") << false << QStringList{"Option1(1)"} << true << false;
        QTest::newRow("off, on, Escape")
            << true << QStringList{"Option1(0)", "Option1(1)", "Escape"} << true << true;
        QTest::newRow("off, Return") << true << QStringList{"Option1(0)", "Return"} << false
                                     << true;
        QTest::newRow("on, keypad Enter") << false << QStringList{"Option1(1)", "Enter"} << true
                                          << true;
        QTest::newRow("the selected one again") << true << QStringList{"Option1(1)"} << true
                                                << false;
        QTest::newRow("words Sounds Off do nothing") << true << QStringList{"Label1(0)"} << true
                                                     << false;
        QTest::newRow("words Sounds On do nothing") << false << QStringList{"Label1(1)"}
                                                    << false << false;
        QTest::newRow("OK changes nothing") << false << QStringList{"cmdOK"} << false << true;
    }
    void choice()
    {
        QFETCH(bool, soundOn);
        QFETCH(QStringList, steps);
        QFETCH(bool, soundOnAfter);
        QFETCH(bool, closed);

        TestServices services;
        services.soundOn = soundOn;
        TestHost host(services);
        std::unique_ptr<Screen> screen(createInformationScreen("frmOptions", host, &host.frame));
        screen->open();
        host.frame.show();
        host.frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.frame));

        auto* off = screen->findChild<QRadioButton*>("Option1(0)");
        auto* on = screen->findChild<QRadioButton*>("Option1(1)");
        QCOMPARE(on->isChecked(), soundOn);
        QCOMPARE(off->isChecked(), !soundOn);
        QCOMPARE(QApplication::focusWidget(), screen->findChild<QWidget*>("cmdOK"));

        const QHash<QString, Qt::Key> keys{
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
        for (const QString& step : steps) {
            if (keys.contains(step)) {
                QTest::keyClick(QApplication::focusWidget(), keys.value(step));
            } else {
                QWidget* w = screen->findChild<QWidget*>(step);
                QVERIFY2(w, qPrintable(step));
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            }
        }
        QCOMPARE(services.soundOn, soundOnAfter);
        QCOMPARE(on->isChecked(), soundOnAfter);
        QCOMPARE(off->isChecked(), !soundOnAfter);
        QCOMPARE(host.closed, closed ? QStringList{"frmOptions"} : QStringList{});
        QVERIFY(services.timeline.sounds().isEmpty());
        QVERIFY(services.settings.writes.isEmpty());
    }

    // The whole box of an option button takes the click, not only the mark
    // in its middle, so the place to click is the same under every style.
    void clickAnywhereInTheBox_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("top right") << QPoint(16, 0);
        QTest::newRow("middle") << QPoint(8, 12);
        QTest::newRow("bottom left") << QPoint(0, 24);
        QTest::newRow("bottom right") << QPoint(16, 24);
    }
    void clickAnywhereInTheBox()
    {
        QFETCH(QPoint, at);
        OpenScreen s("frmOptions");
        QVERIFY(s.activate());
        QVERIFY(s.services.soundOn);
        QTest::mouseClick(s.child("Option1(0)"), Qt::LeftButton, {}, at);
        QVERIFY(!s.services.soundOn);
        QTest::mouseClick(s.child("Option1(1)"), Qt::LeftButton, {}, at);
        QVERIFY(s.services.soundOn);
        // Just outside the box is the screen: nothing changes.
        const QPoint outside = s.child("Option1(0)")->geometry().topLeft() - QPoint(1, 1);
        QTest::mouseClick(s.screen, Qt::LeftButton, {}, outside);
        QVERIFY(s.services.soundOn);
    }

    // "OK" is the default wherever the focus is, and wears the default's
    // dark outline all the while.
    void okStaysDefault()
    {
        OpenScreen s("frmOptions");
        QVERIFY(s.activate());
        auto* ok = s.child<QPushButton>("cmdOK");
        for (int step = 0; step < 3; ++step) {
            const QString holder = QApplication::focusWidget()->objectName();
            const QImage shot = ok->grab().toImage();
            const int right = shot.width() - 1, bottom = shot.height() - 1;
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
                QVERIFY2(shot.pixelColor(corner) == QColor(0, 0, 0), qPrintable(holder));
            QVERIFY2(ok->isDefault(), qPrintable(holder));
            s.press(Qt::Key_Tab);
        }
    }

    // The focus on an option shows plainly: a frame in the highlight colour
    // around its mark and its words, and a ring round the mark itself; the
    // other option and "OK" show none.
    void optionFocusIsPlain_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("Sounds Off") << "Option1(0)";
        QTest::newRow("Sounds On") << "Option1(1)";
        QTest::newRow("OK") << "cmdOK";
    }
    void optionFocusIsPlain()
    {
        QFETCH(QString, focus);
        OpenScreen s("frmOptions");
        QVERIFY(s.activate());
        FocusVisible::instance().setShown(true);
        s.child(focus)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), s.child(focus));
        const QImage shot = s.shot();
        const QColor ring = s.screen->palette().color(QPalette::Highlight);
        for (int i = 0; i < 2; ++i) {
            const QString option = QStringLiteral("Option1(%1)").arg(i);
            const bool focused = option == focus;
            // Mark and words together, three pixels out.
            const QRect both = s.child(option)->geometry()
                                   .united(s.child(QStringLiteral("Label1(%1)").arg(i))->geometry())
                                   .adjusted(-3, -3, 2, 2);
            const QPoint mid = both.center();
            for (const QPoint edge : {QPoint(both.left(), mid.y()), QPoint(both.right(), mid.y()),
                                      QPoint(mid.x(), both.top()), QPoint(mid.x(), both.bottom())})
                QVERIFY2((shot.pixelColor(edge * shot.devicePixelRatio()) == ring) == focused,
                         qPrintable(option + QStringLiteral(" at %1, %2").arg(edge.x()).arg(edge.y())));
            const QImage mark = s.child(option)->grab().toImage();
            int lit = 0;
            for (int y = 0; y < mark.height(); ++y)
                for (int x = 0; x < mark.width(); ++x)
                    lit += QColor(mark.pixel(x, y)).blue() > 150 && QColor(mark.pixel(x, y)).red() < 120;
            QVERIFY2(focused ? lit >= 20 : lit == 0, qPrintable(option + QStringLiteral(": %1").arg(lit)));
        }
    }

    void tabOrder()
    {
        OpenScreen s("frmOptions");
        QVERIFY(s.activate());
        QCOMPARE(focusable(s.screen), QStringList({"Option1(0)", "Option1(1)", "cmdOK"}));
    }
};

QTEST_MAIN(TestOptions)
#include "test_options.moc"
