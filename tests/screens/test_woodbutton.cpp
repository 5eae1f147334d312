// The wood-faced button: the face unscaled, centred and cut at the button's
// edges; the caption's lines centred over it; Enter presses it when focused.
#include "WoodButton.h"
#include "FocusVisible.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {
// A face whose every pixel tells where it came from.
QPixmap coordinateFace(QSize size, qreal dpr = 1)
{
    QImage img(size * dpr, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor(x % 256, y % 256, 128 + (x / 256) * 64 + (y / 256) * 32));
    QPixmap p = QPixmap::fromImage(img);
    p.setDevicePixelRatio(dpr);
    return p;
}

QImage shoot(WoodButton& b)
{
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box around the dark (caption) pixels inside the raised edge.
QRect inkBox(const QImage& img)
{
    QRect box;
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (QColor c = img.pixelColor(x, y); c.red() + c.green() + c.blue() < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

class TestWoodButton : public QObject {
    Q_OBJECT
private slots:
    // Pixels of the face inside the edge come from the face picture, placed
    // with its centre on the button's centre (halves go left and up).
    void faceUnscaledAndCentred_data()
    {
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QSize>("face");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("title button, near corner") << QSize(150, 81) << QSize(400, 400)
                                                   << QPoint(6, 6);
        QTest::newRow("title button, middle") << QSize(150, 81) << QSize(400, 400)
                                              << QPoint(75, 10);
        QTest::newRow("title button, far corner") << QSize(150, 81) << QSize(400, 400)
                                                  << QPoint(143, 74);
        QTest::newRow("OK button") << QSize(100, 26) << QSize(400, 400) << QPoint(4, 22);
        QTest::newRow("about OK button") << QSize(98, 26) << QSize(400, 400) << QPoint(93, 4);
        QTest::newRow("odd face") << QSize(100, 26) << QSize(301, 33) << QPoint(50, 20);
    }
    void faceUnscaledAndCentred()
    {
        QFETCH(QSize, button);
        QFETCH(QSize, face);
        QFETCH(QPoint, pixel);
        WoodButton b;
        b.resize(button);
        const QPixmap pic = coordinateFace(face);
        b.setFace(pic);
        const auto floorHalf = [](int v) { return int(std::floor(v / 2.0)); };
        const QPoint origin(floorHalf(button.width() - face.width()),
                            floorHalf(button.height() - face.height()));
        QCOMPARE(shoot(b).pixelColor(pixel), pic.toImage().pixelColor(pixel - origin));
    }

    // A face smaller than the button leaves the back colour around it; its
    // size is taken in device-independent pixels, so a 2x face covers the
    // same place as a 1x one.
    void smallFace_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }
    void smallFace()
    {
        QFETCH(qreal, dpr);
        WoodButton b;
        b.resize(100, 26);
        b.setFace(coordinateFace({50, 20}, dpr));
        const QImage shot = shoot(b);
        QCOMPARE(shot.pixelColor(10, 12), QColor(192, 192, 0)); // left of the face
        QCOMPARE(shot.pixelColor(90, 12), QColor(192, 192, 0)); // right of the face
        QVERIFY(shot.pixelColor(30, 12) != QColor(192, 192, 0)); // on the face
        QVERIFY(shot.pixelColor(70, 12) != QColor(192, 192, 0));
    }

    // The caption block stands in the middle: three lines with the words on
    // the middle one put the words at the centre of the face.
    void captionCentred_data()
    {
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("three lines, CR LF") << QSize(150, 81) << "\r\nPlay Game\r\n" << 21;
        QTest::newRow("three lines, LF") << QSize(150, 81) << "\nExit\n" << 21;
        QTest::newRow("one line") << QSize(100, 26) << "Return" << 16;
    }
    void captionCentred()
    {
        QFETCH(QSize, button);
        QFETCH(QString, caption);
        QFETCH(int, pixelSize);
        WoodButton b;
        b.resize(button);
        QFont f("Times New Roman");
        f.setPixelSize(pixelSize);
        f.setBold(true);
        b.setFont(f);
        QPixmap plain(400, 400);
        plain.fill(QColor(230, 200, 140));
        b.setFace(plain);
        b.setText(caption);
        const QRect ink = inkBox(shoot(b));
        QVERIFY(!ink.isEmpty());
        QVERIFY2(qAbs(ink.center().x() - button.width() / 2) <= 2,
                 qPrintable(QString::number(ink.center().x())));
        // Within the few pixels a descender adds below the letters.
        QVERIFY2(qAbs(ink.center().y() - button.height() / 2) <= 3,
                 qPrintable(QString::number(ink.center().y())));
        QVERIFY(ink.height() < pixelSize + 2); // one line of ink, not three
    }

    // The focus shows on the face, while focus marks are shown at all.
    void focusMark()
    {
        FocusVisible::instance().setShown(true);
        QWidget window;
        auto* b = new WoodButton(&window);
        auto* other = new WoodButton(&window);
        b->setGeometry(0, 0, 100, 26);
        other->setGeometry(0, 40, 100, 26);
        QPixmap plain(400, 400);
        plain.fill(QColor(230, 200, 140));
        b->setFace(plain);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        const QImage unfocused = shoot(*b);
        b->setFocus();
        QVERIFY(b->hasFocus());
        QVERIFY(inkBox(shoot(*b)).isValid());
        QVERIFY(inkBox(unfocused).isNull());
        FocusVisible::instance().setShown(false);
        QVERIFY(inkBox(shoot(*b)).isNull());
    }

    // Only a button made the default wears the dark outline, focused or
    // not; the focus shows as the dotted frame alone, inside the edge. So
    // a focused plain button's edge is the edge it has unfocused.
    void defaultOutline_data()
    {
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("focused");
        QTest::newRow("plain, unfocused") << false << false;
        QTest::newRow("plain, focused") << false << true;
        QTest::newRow("default, unfocused") << true << false;
        QTest::newRow("default, focused") << true << true;
    }
    void defaultOutline()
    {
        QFETCH(bool, isDefault);
        QFETCH(bool, focused);
        QPixmap plain(400, 400);
        plain.fill(QColor(230, 200, 140));
        const QSize size(150, 81);
        WoodButton never; // never shown, so never focused
        never.resize(size);
        never.setFace(plain);
        const QImage reference = shoot(never);

        QWidget window;
        auto* b = new WoodButton(&window);
        auto* other = new WoodButton(&window);
        b->setGeometry(QRect(QPoint(0, 0), size));
        other->setGeometry(0, 100, 100, 26);
        b->setFace(plain);
        b->setDefault(isDefault);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? b : other)->setFocus();
        QCOMPARE(b->hasFocus(), focused);
        const QImage shot = shoot(*b);

        const QColor black(0, 0, 0);
        for (const QPoint corner : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 80), QPoint(149, 80)})
            QCOMPARE(shot.pixelColor(corner) == black, isDefault);
        if (!isDefault) {
            // The edge, three pixels deep: clear of the focus frame.
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (x < 3 || y < 3 || x >= size.width() - 3 || y >= size.height() - 3)
                        QVERIFY2(shot.pixel(x, y) == reference.pixel(x, y),
                                 qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
        QCOMPARE(b->isDefault(), isDefault);
    }

    // One light for the whole program, from the upper right as on the
    // table: the raised edge is light along the top and right, dark along
    // the bottom and left; pressed, the other way round.
    void edgeLitFromTheUpperRight_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("raised") << false;
        QTest::newRow("pressed") << true;
    }
    void edgeLitFromTheUpperRight()
    {
        QFETCH(bool, pressed);
        WoodButton b;
        b.resize(100, 26);
        b.setFace(coordinateFace(QSize(400, 400)));
        b.setDown(pressed);
        const QImage img = shoot(b);
        // The middle of each side, two pixels deep, clear of the corners.
        const auto side = [&img](QPoint from, QPoint step, QPoint across) {
            double sum = 0;
            int n = 0;
            for (int i = 0; i < 10; ++i)
                for (int d = 0; d < 2; ++d, ++n)
                    sum += qGray(img.pixel(from + step * i + across * d));
            return sum / n;
        };
        const double top = side({45, 0}, {1, 0}, {0, 1}), right = side({99, 8}, {0, 1}, {-1, 0});
        const double bottom = side({45, 25}, {1, 0}, {0, -1}), left = side({0, 8}, {0, 1}, {1, 0});
        const QString at = QStringLiteral("top %1, right %2, bottom %3, left %4").arg(top).arg(right).arg(bottom).arg(left);
        QVERIFY2(pressed ? right < left : right > left, qPrintable(at));
        QVERIFY2(pressed ? top < bottom : top > bottom, qPrintable(at));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, clicks);
        QWidget window; // a plain widget, not a dialog
        auto* b = new WoodButton(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        b->setFocus();
        QSignalSpy spy(b, &QPushButton::clicked);
        QTest::keyClick(b, Qt::Key(key));
        QCOMPARE(spy.count(), clicks);
    }
};

QTEST_MAIN(TestWoodButton)
#include "test_woodbutton.moc"
