#include "Placement.h"

#include <QtTest>

using Placement::FrameState;

namespace {
const QSize FullScreen(632, 406);
const QSize AboutBox(330, 182); // 4860 x 2640 twips inside a 3-pixel border
const QSize Roomy(1024, 709);   // a maximised frame's client area on a 1024 x 768 desktop
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void centring_data();
    void centring();
    void screenPlace_data();
    void screenPlace();
    void maximisedScreensShareOneShift_data();
    void maximisedScreensShareOneShift();
    void normalPlacesIgnoreTheClientArea();
    void framePositionReported_data();
    void framePositionReported();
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
    const QSize size = name == "frmAbout" ? AboutBox : FullScreen;
    const auto place = Placement::screenPlace(name, state, 2880, 2145, size, Roomy);
    QCOMPARE(place.has_value(), placed);
    if (placed)
        QCOMPARE(*place, at);
}

void TestPlacement::maximisedScreensShareOneShift_data()
{
    QTest::addColumn<QPointF>("offset"); // ChildLeft, ChildTop in twips
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("full");    // every full screen
    QTest::addColumn<QPoint>("about");
    const QSize desk(1024, 709);
    // A frame that started at 600, 300 on a 1024 x 768 desktop.
    const QPointF far(9000, 4500);
    QTest::newRow("fits: the start-up offset")
        << QPointF(2880, 2145) << desk << QPoint(192, 143) << QPoint(343, 255);
    QTest::newRow("fits exactly at the far corner")
        << QPointF(392 * 15, 303 * 15) << desk << QPoint(392, 303) << QPoint(543, 415);
    // Started at MainLeft 9000, MainTop 6000 (600, 400), maximised on a
    // 1024 x 768 desktop: the about box stays on the table's centre.
    QTest::newRow("frame at 600, 400 on 1024 x 768")
        << QPointF(9000, 6000) << QSize(1024, 730) << QPoint(392, 324) << QPoint(543, 436);
    QTest::newRow("overflows right: moved left just enough")
        << far << QSize(1024, 900) << QPoint(392, 300) << QPoint(543, 412);
    QTest::newRow("overflows the bottom: moved up just enough")
        << QPointF(1500, 6000) << desk << QPoint(100, 303) << QPoint(251, 415);
    QTest::newRow("overflows both") << QPointF(9000, 6000) << desk << QPoint(392, 303) << QPoint(543, 415);
    QTest::newRow("a far stored position: wholly inside")
        << QPointF(450000, 450000) << desk << QPoint(392, 303) << QPoint(543, 415);
    QTest::newRow("left of and above the client area: the corner")
        << QPointF(-4515, -450) << desk << QPoint(0, 0) << QPoint(151, 112);
    QTest::newRow("about box alone would fit further out: it moves with the screens")
        << far << QSize(800, 500) << QPoint(168, 94) << QPoint(319, 206);
    // No room for a full screen: the screens at the corner; the about box
    // keeps its place on them while it fits, else is kept inside itself.
    QTest::newRow("client area smaller than a screen: the corner")
        << QPointF(1500, 900) << QSize(600, 380) << QPoint(0, 0) << QPoint(151, 112);
    QTest::newRow("narrower only: left edge, offset top kept")
        << QPointF(1500, 900) << QSize(600, 709) << QPoint(0, 60) << QPoint(151, 172);
    QTest::newRow("client smaller than the about box's place: kept inside")
        << far << QSize(400, 250) << QPoint(0, 0) << QPoint(70, 68);
    QTest::newRow("client smaller than the about box: the corner")
        << far << QSize(300, 150) << QPoint(0, 0) << QPoint(0, 0);
}

// While maximised the screens keep the start-up offset where a full screen
// fits, and are otherwise all shifted by the one least amount that makes a
// full screen wholly reachable.
void TestPlacement::maximisedScreensShareOneShift()
{
    QFETCH(QPointF, offset);
    QFETCH(QSize, client);
    QFETCH(QPoint, full);
    QFETCH(QPoint, about);
    const auto at = [&](const QString& name, QSize size) {
        return Placement::screenPlace(name, FrameState::Maximized, float(offset.x()),
                                      float(offset.y()), size, client);
    };
    for (const char* name : {"frmSplash", "frmGame", "frmHelp", "frmOptions", "frmSupport"}) {
        const auto place = at(QString::fromLatin1(name), FullScreen);
        QVERIFY(place);
        QCOMPARE(*place, full);
    }
    const auto aboutPlace = at(QStringLiteral("frmAbout"), AboutBox);
    QVERIFY(aboutPlace);
    QCOMPARE(*aboutPlace, about);
}

void TestPlacement::normalPlacesIgnoreTheClientArea()
{
    // The normal state's places stand whatever the client area and offset.
    const QPointF far(9000, 4500);
    for (const QSize client : {QSize(600, 380), QSize(300, 150)}) {
        QCOMPARE(Placement::screenPlace("frmGame", FrameState::Normal, float(far.x()), float(far.y()),
                                        FullScreen, client),
                 QPoint(0, 0));
        QCOMPARE(Placement::screenPlace("frmAbout", FrameState::Normal, float(far.x()), float(far.y()),
                                        AboutBox, client),
                 QPoint(151, 112));
    }
}

void TestPlacement::framePositionReported_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("reported");
    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("headless") << "offscreen" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland with EGL") << "wayland-egl" << false;
}

void TestPlacement::framePositionReported()
{
    QFETCH(QString, platform);
    QFETCH(bool, reported);
    QCOMPARE(Placement::platformReportsFramePosition(platform), reported);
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
