#include "Graphics.h"
#include "Artwork.h"
#include "PictureFiles.h"
#include "RawPicture.h"
#include "support/ResidentMemory.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace {

const QColor Table(255, 255, 128);
const QColor Square(192, 255, 192);

// What a picture's edges must show.
enum class Ground {
    TableColour,   // opaque, table colour at corners and edge middles
    SquareColour,  // opaque, square colour at corners and edge middles
    Opaque,        // every pixel opaque
    SeeThrough,    // corners fully transparent, middle opaque
};

// The density this run was started for: the 2x run scales the screen.
int scale()
{
    return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") >= 2 ? 2 : 1;
}

// A picture as the program carries it, read straight from the resources.
QImage embedded(const QString& name, int scale)
{
    QFile file(art::pictureResource(name, scale));
    return file.open(QIODevice::ReadOnly) ? art::decodePicture(file.readAll()) : QImage();
}

QImage imageOf(const QString& name)
{
    return Graphics::instance().picture(name).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Points on the rim of the picture: the four corners and the middles of the
// four edges, in device pixels.
QList<QPoint> rim(const QImage& img)
{
    const int r = img.width() - 1, b = img.height() - 1;
    return {{0, 0}, {r, 0}, {0, b}, {r, b}, {r / 2, 0}, {r / 2, b}, {0, b / 2}, {r, b / 2}};
}

enum class Ink { Red, Black, Gold };

bool looksLike(QRgb c, Ink ink)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    switch (ink) {
    case Ink::Red: return r > 170 && g < 90 && b < 90;
    case Ink::Black: return r < 90 && g < 90 && b < 90;
    case Ink::Gold: return r > 170 && g > 100 && b < 120 && r - b > 90;
    }
    return false;
}

double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                   + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (a.width() * a.height());
}

} // namespace

Q_DECLARE_METATYPE(Ground)
Q_DECLARE_METATYPE(Ink)

class TestGraphics : public QObject {
    Q_OBJECT
private slots:
    // First: the other tests read the resources straight from the file.
    void picturesAreDrawnFromTheProgramsOwnBytes();
    void contract_data();
    void contract();
    void unknownNamesGiveNullPictures_data();
    void unknownNamesGiveNullPictures();
    void handedOutPicturesStayValidAsTheStoreGrows();
    void restFrameShowsItsSymbolOnTop_data();
    void restFrameShowsItsSymbolOnTop();
    void tumbleStepsAreSmoothAllRoundTheLoop();
    void windowIconCarriesTheWindowSizes();
    void doubleDensityCopyIsTheSamePicture_data();
    void doubleDensityCopyIsTheSamePicture();
};

// The store draws each picture from the program's own bytes: no copy of
// the pixels on the heap, and a picture never asked for never read (so
// never resident). Before the first request, none of the set is.
void TestGraphics::picturesAreDrawnFromTheProgramsOwnBytes()
{
    const QResource wood(art::pictureResource(QStringLiteral("Wood"), scale()));
    QVERIFY(wood.data());
    QCOMPARE(wood.compressionAlgorithm(), QResource::NoCompression);
    // Found first: a lookup maps pages of the resource tables itself. What
    // else of the file is resident by then (code, tables) is the baseline.
    const qint64 before = residentKiBOfMappingAt(wood.data());
    QVERIFY(before >= 0);
    const QImage shown = Graphics::instance().picture(QStringLiteral("Wood")).toImage();
    QCOMPARE(shown.constBits(), wood.data() + art::RawPictureHeader);
    // The wood and what the kernel maps around it; not the rest of the set.
    const qint64 kib = residentKiBOfMappingAt(wood.data()) - before;
    const qint64 woodKiB = wood.size() / 1024;
    QVERIFY2(kib <= woodKiB + 256, qPrintable(QStringLiteral("%1 KiB resident for %2 KiB of wood").arg(kib).arg(woodKiB)));

    for (const art::PictureEntry& pic : art::catalogue()) {
        const QResource embedded(art::pictureResource(pic.name, scale()));
        const QImage image = Graphics::instance().picture(pic.name).toImage();
        QVERIFY2(image.constBits() == embedded.data() + art::RawPictureHeader, qPrintable(pic.name));
        // The painter's own formats: nothing converts on the way to the screen.
        QVERIFY(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied);
    }
}

void TestGraphics::contract_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Ground>("ground");
    auto row = [](const QString& name, QSize size, Ground g) { QTest::newRow(qPrintable(name)) << name << size << g; };
    row("TenPound", {59, 31}, Ground::Opaque);
    row("FivePound", {56, 28}, Ground::Opaque);
    row("OnePound", {20, 20}, Ground::SeeThrough);
    for (int i = 0; i < 24; ++i)
        row(QStringLiteral("Anidice(%1)").arg(i), {92, 105}, Ground::TableColour);
    row("Tavelin128", {128, 128}, Ground::SeeThrough);
    row("Tavelin32", {32, 32}, Ground::SeeThrough);
    row("Wood", {400, 400}, Ground::Opaque);
    for (int i = 0; i < 6; ++i)
        row(QStringLiteral("Image1(%1)").arg(i), {100, 100}, Ground::SquareColour);
    row("CupStanding", {91, 117}, Ground::TableColour);
    row("CupCentre", {89, 137}, Ground::TableColour);
    row("CupLeft", {111, 140}, Ground::TableColour);
    row("CupRight", {111, 142}, Ground::TableColour);
    row("CupThrow", {118, 150}, Ground::TableColour);
    for (int i = 0; i < 6; ++i)
        row(QStringLiteral("DocFace(%1)").arg(i), {32, 32}, Ground::Opaque);
    row("DocMat", {200, 37}, Ground::Opaque);
    row("DocTenPound", {84, 44}, Ground::Opaque);
    row("DocFivePound", {79, 40}, Ground::Opaque);
    row("DocOnePound", {27, 27}, Ground::SeeThrough);
    row("NoDrop", {15, 15}, Ground::SeeThrough);
}

// Size, painted ground, transparency and identity of every picture.
void TestGraphics::contract()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(Ground, ground);

    const QPixmap& pic = Graphics::instance().picture(name);
    QVERIFY(!pic.isNull());
    QCOMPARE(pic.deviceIndependentSize().toSize(), size);
    QCOMPARE(pic.size(), size * scale());
    QCOMPARE(pic.devicePixelRatio(), double(scale()));
    // The settlement tells money apart by the picture it shows.
    QCOMPARE(Graphics::instance().picture(name).cacheKey(), pic.cacheKey());
    QCOMPARE(&Graphics::instance().picture(name), &pic);

    const QImage img = imageOf(name);
    if (ground == Ground::SeeThrough) {
        for (QPoint corner : rim(img).mid(0, 4))
            QCOMPARE(qAlpha(img.pixel(corner)), 0);
        QCOMPARE(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
        return;
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 255)
                QFAIL(qPrintable(QStringLiteral("see-through pixel at %1,%2").arg(x).arg(y)));
    if (ground == Ground::Opaque)
        return;
    const QRgb expected = (ground == Ground::TableColour ? Table : Square).rgb();
    for (QPoint p : rim(img))
        QCOMPARE(QColor(img.pixel(p)), QColor(expected));
}

void TestGraphics::unknownNamesGiveNullPictures_data()
{
    QTest::addColumn<QString>("name");
    for (const char* n : {"", "tenpound", "Anidice(24)", "Anidice(-1)", "Anidice", "Image1(6)", "DocFace(6)",
                          "Cup", "pictures.qrc", "Emblem-32"})
        QTest::newRow(*n ? n : "empty") << QString::fromLatin1(n);
}

void TestGraphics::unknownNamesGiveNullPictures()
{
    QFETCH(QString, name);
    QVERIFY(Graphics::instance().picture(name).isNull());
}

// Screens keep the references they are handed; filling the store must not
// move a picture that was already given out.
void TestGraphics::handedOutPicturesStayValidAsTheStoreGrows()
{
    const QPixmap& first = Graphics::instance().picture("OnePound");
    const qint64 key = first.cacheKey();
    for (const art::PictureEntry& pic : art::catalogue())
        QVERIFY(!Graphics::instance().picture(pic.name).isNull());
    QCOMPARE(first.cacheKey(), key);
    QCOMPARE(first.deviceIndependentSize().toSize(), QSize(20, 20));
    for (int f = 0; f < 24; ++f)
        QCOMPARE(Graphics::instance().Anidice(f).cacheKey(),
                 Graphics::instance().picture(QStringLiteral("Anidice(%1)").arg(f)).cacheKey());
}

void TestGraphics::restFrameShowsItsSymbolOnTop_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<Ink>("ink");
    QTest::newRow("0 heart") << 0 << Ink::Red;
    QTest::newRow("4 club") << 4 << Ink::Black;
    QTest::newRow("8 crown") << 8 << Ink::Gold;
    QTest::newRow("12 anchor") << 12 << Ink::Black;
    QTest::newRow("16 diamond") << 16 << Ink::Red;
    QTest::newRow("20 spade") << 20 << Ink::Black;
}

void TestGraphics::restFrameShowsItsSymbolOnTop()
{
    QFETCH(int, frame);
    QFETCH(Ink, ink);
    const QImage img = imageOf(QStringLiteral("Anidice(%1)").arg(frame));
    const QPointF top = art::dieRestTopCentre() * scale();
    const QPoint c(qFloor(top.x()), qFloor(top.y()));
    int hits = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            hits += looksLike(img.pixel(c + QPoint(dx, dy)), ink);
    QVERIFY2(hits >= 6, qPrintable(QStringLiteral("%1 of 9 pixels in the symbol's ink, centre %2")
                                       .arg(hits)
                                       .arg(QColor(img.pixel(c)).name())));
}

// Every step of the tumble, 23 -> 0 included, changes the picture by a
// similar small amount: a duplicated, missing or jumpy frame stands out.
void TestGraphics::tumbleStepsAreSmoothAllRoundTheLoop()
{
    QList<double> steps;
    for (int f = 0; f < 24; ++f)
        steps.append(meanDifference(imageOf(QStringLiteral("Anidice(%1)").arg(f)),
                                    imageOf(QStringLiteral("Anidice(%1)").arg((f + 1) % 24))));
    QList<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[12];
    for (int f = 0; f < 24; ++f) {
        const QString at = QStringLiteral("step %1 -> %2: %3 (median %4)").arg(f).arg((f + 1) % 24).arg(steps[f]).arg(median);
        QVERIFY2(steps[f] > median * 0.5, qPrintable(at));
        QVERIFY2(steps[f] < median * 1.6, qPrintable(at));
    }
}

void TestGraphics::windowIconCarriesTheWindowSizes()
{
    const QIcon icon = Graphics::instance().windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int px : {16, 24, 32, 48, 64}) {
        QVERIFY2(sizes.contains(QSize(px, px)), qPrintable(QString::number(px)));
        const QImage img = icon.pixmap(QSize(px, px), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(px, px));
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(img.pixel(px / 2, px / 2)), 255);
    }
}

void TestGraphics::doubleDensityCopyIsTheSamePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("coarse");
    QTest::addColumn<double>("tolerance");
    // The money is drawn anew for each density (bold shapes at 1x, the
    // engraving at 2x): it is compared where that detail has gone, at a
    // quarter of its size, and the portrait, a dark cameo at 1x and a lit
    // engraving at 2x, still differs there.
    const QStringList notes{"TenPound", "FivePound", "DocTenPound", "DocFivePound"};
    const QStringList coins{"OnePound", "DocOnePound"};
    for (const art::PictureEntry& pic : art::catalogue()) {
        // The small emblem at 2x is the 64-pixel drawing, not this one made
        // finer; the emblem tests compare it with that icon.
        if (pic.name == "Tavelin32")
            continue;
        const bool money = notes.contains(pic.name) || coins.contains(pic.name);
        QTest::newRow(qPrintable(pic.name)) << pic.name << pic.size << (money ? 4 : 1)
                                            << (notes.contains(pic.name) ? 40.0 : 16.0);
    }
}

// A high-DPI desktop gets the 2x copies: twice the pixels, the same picture.
// Shrunk back, a copy drawn off place or at the wrong scale stands out.
void TestGraphics::doubleDensityCopyIsTheSamePicture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, coarse);
    QFETCH(double, tolerance);
    const QImage one = embedded(name, 1).convertToFormat(QImage::Format_ARGB32);
    const QImage two = embedded(name, 2).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(one.size(), size);
    QCOMPARE(two.size(), size * 2);
    const QSize seen = size / coarse;
    const QImage shrunk = two.scaled(seen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double d = meanDifference(one.scaled(seen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), shrunk);
    QVERIFY2(d < tolerance, qPrintable(QString::number(d)));
}

QTEST_MAIN(TestGraphics)
#include "test_graphics.moc"
