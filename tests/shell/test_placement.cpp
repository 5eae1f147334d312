#include "shell/Placement.h"

#include <QtTest>

using Placement::FrameState;

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void centring_data();
    void centring();
    void screenPlace_data();
    void screenPlace();
    void pixelsFromTwips_data();
    void pixelsFromTwips();
};

void TestPlacement::centring_data()
{
    QTest::addColumn<QRectF>("area"); // twips
    QTest::addColumn<QPointF>("topLeft");
    QTest::newRow("exactly the frame's width") << QRectF(300, 0, 9600, 6775) << QPointF(300, 0);
    QTest::newRow("odd height difference rounds down")
        << QRectF(0, 450, 15360, 11070) << QPointF(2880, 450 + 2147);
    QTest::newRow("narrower than the frame") << QRectF(1500, 0, 8999, 6775)
                                             << QPointF(1500 - 301, 0);
    QTest::newRow("lower than the frame") << QRectF(0, 0, 9600, 6000) << QPointF(0, -388);
    QTest::newRow("1024 x 738 work area") << QRectF(0, 0, 15360, 11070) << QPointF(2880, 2147);
}

void TestPlacement::centring()
{
    QFETCH(QRectF, area);
    QFETCH(QPointF, topLeft);
    QCOMPARE(Placement::centredFramePosition(area), topLeft);
}

void TestPlacement::screenPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FrameState>("state");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("at");
    const float cl = 2880, ct = 2145; // 192, 143 px
    const QStringList full{"frmSplash", "frmGame", "frmHelp", "frmOptions", "frmSupport"};
    for (const QString& n : full) {
        QTest::addRow("%s normal", qPrintable(n)) << n << FrameState::Normal << true << QPoint(0, 0);
        QTest::addRow("%s maximised", qPrintable(n))
            << n << FrameState::Maximized << true << QPoint(int(cl / 15), int(ct / 15));
        QTest::addRow("%s minimised", qPrintable(n)) << n << FrameState::Minimized << false << QPoint();
    }
    QTest::newRow("about normal") << "frmAbout" << FrameState::Normal << true << QPoint(151, 112);
    QTest::newRow("about maximised")
        << "frmAbout" << FrameState::Maximized << true << QPoint(151 + 192, 112 + 143);
    QTest::newRow("about minimised") << "frmAbout" << FrameState::Minimized << false << QPoint();
    QTest::newRow("frame itself") << "frmMain" << FrameState::Normal << false << QPoint();
    QTest::newRow("picture store") << "Graphics" << FrameState::Maximized << false << QPoint();
}

void TestPlacement::screenPlace()
{
    QFETCH(QString, name);
    QFETCH(FrameState, state);
    QFETCH(bool, placed);
    QFETCH(QPoint, at);
    const auto place = Placement::screenPlace(name, state, 2880, 2145);
    QCOMPARE(place.has_value(), placed);
    if (placed)
        QCOMPARE(*place, at);
}

void TestPlacement::pixelsFromTwips_data()
{
    QTest::addColumn<float>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("whole pixel") << 2880.0f << 192;
    QTest::newRow("rounds to nearest") << 2147.0f << 143;
    QTest::newRow("negative") << -4515.0f << -301;
    QTest::newRow("far off the desktop stays far off") << 450000.0f << 30000;
    QTest::newRow("absurd value cannot wrap") << 1e30f << 32767;
    QTest::newRow("absurd negative") << -1e30f << -32767;
}

void TestPlacement::pixelsFromTwips()
{
    QFETCH(float, twips);
    QFETCH(int, pixels);
    QCOMPARE(Placement::pixelsFromTwips(twips), pixels);
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "test_placement.moc"
