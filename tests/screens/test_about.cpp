// The about box: its controls, its painted lines and border, its place.
#include "ScreenChecks.h"

#include "BuildInfo.h"

using namespace checks;

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void controls_data()
    {
        controlColumns();
        pictureRow("Image1", "Image1", {16, 16, 32, 32}, "Tavelin32");
        textRow("lblTitle", "lblTitle", {64, 16, 240, 32}, BuildInfo::Title, 29, Bold | Italic,
                QColor(224, 136, 0));
        textRow("lblVersion", "lblVersion", {120, 64, 112, 23},
                QStringLiteral("Version %1.%2.%3")
                    .arg(BuildInfo::VersionMajor)
                    .arg(BuildInfo::VersionMinor)
                    .arg(BuildInfo::VersionRevision),
                19, Regular);
        textRow("lblDescription", "lblDescription", {72, 96, 224, 30},
                QStringLiteral("from %1").arg(BuildInfo::Company), 21, Bold, QColor(0, 0, 0));
        buttonRow("cmdOK", "cmdOK", {218, 140, 98, 26}, "OK", 16);
    }
    // Places are measured inside the client area, within the border.
    void controls()
    {
        OpenScreen s("frmAbout");
        checkControl(s.child("client"));
    }

    void window()
    {
        OpenScreen s("frmAbout");
        QCOMPARE(s.screen->size(), QSize(330, 182));
        QWidget* client = s.child("client");
        QCOMPARE(client->geometry(), QRect(3, 3, 324, 176));
        QCOMPARE(client->palette().color(QPalette::Window), QColor(255, 255, 192));
        QCOMPARE(s.screen->font().pixelSize(), 16);
        QVERIFY(s.screen->font().bold());
        QCOMPARE(s.child("lblVersion")->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
    }

    // Pixels of the client area: each line covers its band in its colour,
    // and the pixels beside a line that belong to no other line show the
    // background.
    void lines_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");
        const QColor grey(128, 128, 128), white(255, 255, 255), olive(192, 192, 0),
            back(255, 255, 192);
        // Line1(1), 2 wide at y 129: rows 128 and 129; Line1(0) at 131: rows 130, 131.
        QTest::newRow("above the rule") << QPoint(100, 127) << back;
        QTest::newRow("Line1(1) upper") << QPoint(100, 128) << grey;
        QTest::newRow("Line1(1) lower") << QPoint(100, 129) << grey;
        QTest::newRow("Line1(0) upper") << QPoint(100, 130) << white;
        QTest::newRow("Line1(0) lower") << QPoint(100, 131) << white;
        QTest::newRow("below the rule") << QPoint(100, 132) << back;
        QTest::newRow("rule starts at 8") << QPoint(8, 129) << grey;
        QTest::newRow("before the rule") << QPoint(7, 129) << back;
        QTest::newRow("rule ends at 316") << QPoint(316, 131) << white;
        QTest::newRow("after the rule") << QPoint(317, 131) << back;
        // The olive frame, 3 wide, hugging the four edges.
        QTest::newRow("Line5 top row") << QPoint(160, 0) << olive;
        QTest::newRow("Line5 third row") << QPoint(160, 2) << olive;
        QTest::newRow("inside Line5") << QPoint(160, 3) << back;
        QTest::newRow("Line3 bottom row") << QPoint(160, 175) << olive;
        QTest::newRow("Line3 first row") << QPoint(160, 173) << olive;
        QTest::newRow("inside Line3") << QPoint(160, 172) << back;
        QTest::newRow("Line2 left column") << QPoint(0, 88) << olive;
        QTest::newRow("Line2 third column") << QPoint(2, 88) << olive;
        QTest::newRow("inside Line2") << QPoint(3, 88) << back;
        QTest::newRow("Line4 right column") << QPoint(323, 88) << olive;
        QTest::newRow("Line4 first column") << QPoint(321, 88) << olive;
        QTest::newRow("inside Line4") << QPoint(320, 88) << back;
        QTest::newRow("top right corner closed") << QPoint(320, 1) << olive;
        QTest::newRow("bottom right corner") << QPoint(323, 175) << olive;
        QTest::newRow("bottom left corner") << QPoint(0, 175) << olive;
    }
    void lines()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        OpenScreen s("frmAbout");
        const QImage shot = s.child("client")->grab().toImage();
        QCOMPARE(shot.pixelColor(pixel), colour);
    }

    // The border is drawn by the box itself, around the client area.
    void border()
    {
        OpenScreen s("frmAbout");
        const QImage shot = s.screen->grab().toImage();
        const QColor olive(192, 192, 0);
        for (const QPoint& p : {QPoint(0, 0), QPoint(1, 90), QPoint(2, 90), QPoint(165, 181),
                                QPoint(329, 90), QPoint(327, 90)})
            QVERIFY2(shot.pixelColor(p) != olive && shot.pixelColor(p) != QColor(255, 255, 192),
                     qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(shot.pixelColor(3, 3), olive);
        // Light outside above and left, dark below and right: a raised edge.
        QVERIFY(shot.pixelColor(0, 90).lightness() > shot.pixelColor(329, 90).lightness());
        QVERIFY(shot.pixelColor(90, 0).lightness() > shot.pixelColor(90, 181).lightness());
    }

    // 2265, 1680 twips in the normal state; the start-up offset added while
    // the frame is maximised (twips, 15 to the pixel).
    void placement_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<float>("childLeft");
        QTest::addColumn<float>("childTop");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("normal") << false << 0.f << 0.f << QPoint(151, 112);
        QTest::newRow("normal ignores the offset") << false << 1500.f << 900.f << QPoint(151, 112);
        QTest::newRow("maximised") << true << 1500.f << 900.f << QPoint(251, 172);
        QTest::newRow("maximised at the corner") << true << 0.f << 0.f << QPoint(151, 112);
        QTest::newRow("maximised, part pixels") << true << 1507.f << 898.f << QPoint(251, 172);
        // The screens beneath are shifted to the corner; the box keeps its
        // place on them.
        QTest::newRow("maximised, left of the desktop") << true << -300.f << -45.f
                                                        << QPoint(151, 112);
    }
    void placement()
    {
        QFETCH(bool, maximized);
        QFETCH(float, childLeft);
        QFETCH(float, childTop);
        QFETCH(QPoint, place);
        OpenScreen s("frmAbout", maximized, childLeft, childTop);
        QCOMPARE(s.host.placed, place);
        QCOMPARE(s.screen->pos(), place);
    }

    // Centred in a full screen: as much room on the left as on the right,
    // above as below.
    void centredInFullScreen()
    {
        OpenScreen s("frmAbout");
        const QRect box = s.screen->geometry();
        QCOMPARE(box.left(), 632 - 1 - box.right());
        QCOMPARE(box.top(), 406 - 1 - box.bottom());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        OpenScreen s("frmAbout");
        QVERIFY(s.activate());
        QCOMPARE(QApplication::focusWidget(), s.child("cmdOK"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(s.host.closed, QStringList{"frmAbout"});
    }

    void openingOrder()
    {
        OpenScreen s("frmAbout");
        QCOMPARE(s.services.timeline.events, QStringList{"host showInFront frmAbout"});
        QCOMPARE(focusable(s.screen), QStringList{"cmdOK"});
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
