// The symbols, the emblem and the icons as a player sees them: the six mat
// symbols of one weight, lit by the table's one light, and small emblems
// drawn to fit their square.
#include "Artwork.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace {

const QColor Square(192, 255, 192);

double distance(QRgb a, QColor b)
{
    const double dr = qRed(a) - b.red(), dg = qGreen(a) - b.green(), db = qBlue(a) - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// What a mat square shows: the symbol's ink, its print shadow, or the bare
// square. The shadow is a faint darkening of the square's green; ink, red,
// black or gold, lies far from it.
enum class Mark { Bare, Shadow, Ink };

Mark markAt(QRgb c)
{
    const double d = distance(c, Square);
    if (d < 12)
        return Mark::Bare;
    // Shadow keeps the square's hue: green above red and blue, red and blue
    // alike, only darker.
    const bool greenish = qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 30
                          && std::abs(qRed(c) - qBlue(c)) < 24;
    if (greenish && d < 90)
        return Mark::Shadow;
    return Mark::Ink;
}

QImage matSquare(int symbol, int scale)
{
    return art::render(QStringLiteral("Image1(%1)").arg(symbol), scale);
}

// Share of the square covered by the symbol's ink.
double inkCoverage(const QImage& img)
{
    qint64 ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += markAt(img.pixel(x, y)) == Mark::Ink;
    return double(ink) / (qint64(img.width()) * img.height());
}

const char* const SymbolNames[] = {"heart", "spade", "diamond", "club", "crown", "anchor"};

// A picture's outermost ring of pixels.
int edgeAlpha(const QImage& img, QPoint* where)
{
    int most = -1;
    const int r = img.width() - 1, b = img.height() - 1;
    auto look = [&](int x, int y) {
        const int a = qAlpha(img.pixel(x, y));
        if (a > most) {
            most = a;
            *where = QPoint(x, y);
        }
    };
    for (int x = 0; x <= r; ++x) {
        look(x, 0);
        look(x, b);
    }
    for (int y = 0; y <= b; ++y) {
        look(0, y);
        look(r, y);
    }
    return most;
}

} // namespace

class TestArtSymbols : public QObject {
    Q_OBJECT
private slots:
    void matSymbolsWeighAlike_data();
    void matSymbolsWeighAlike();
    void printShadowFallsLowerLeft_data();
    void printShadowFallsLowerLeft();
    void crownIsLitFromTheUpperRight_data();
    void crownIsLitFromTheUpperRight();
    void crownSitsWithTheOthers_data();
    void crownSitsWithTheOthers();
    void emblemKeepsOffItsEdges_data();
    void emblemKeepsOffItsEdges();
    void emblemDrawnForItsDevicePixels_data();
    void emblemDrawnForItsDevicePixels();
    void emblemRimShowsNoWhiteHaloOnYellow_data();
    void emblemRimShowsNoWhiteHaloOnYellow();
    void emblemRimIsCleanOnDark_data();
    void emblemRimIsCleanOnDark();
    void doubleDensityWoodHoldsFinerGrain();
};

void TestArtSymbols::matSymbolsWeighAlike_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

// The anchor is line work among solid shapes; drawn thin it reads lighter
// than the rest of the mat. Every symbol's ink must lie within a band around
// the six's median: the diamond, the slimmest of the suit shapes, sets the
// low end (0.67 of the median), the heart the high end (1.22).
void TestArtSymbols::matSymbolsWeighAlike()
{
    QFETCH(int, scale);
    QList<double> weights;
    for (int i = 0; i < 6; ++i)
        weights.append(inkCoverage(matSquare(i, scale)));
    QList<double> sorted = weights;
    std::sort(sorted.begin(), sorted.end());
    const double median = (sorted[2] + sorted[3]) / 2;
    QString all;
    for (int i = 0; i < 6; ++i)
        all += QStringLiteral("%1 %2%  ").arg(SymbolNames[i]).arg(100 * weights[i], 0, 'f', 1);
    for (int i = 0; i < 6; ++i) {
        const double ratio = weights[i] / median;
        QVERIFY2(ratio >= 0.6 && ratio <= 1.35,
                 qPrintable(QStringLiteral("%1 weighs %2 of the median; %3").arg(SymbolNames[i]).arg(ratio, 0, 'f', 2).arg(all)));
    }
}

void TestArtSymbols::printShadowFallsLowerLeft_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2})
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x").arg(SymbolNames[i]).arg(scale))) << i << scale;
}

// One light for the whole table, from the upper right: the dice and the cup
// cast their shadows to the lower left, and so must the print on the mat.
// The shadow shows only where the symbol does not cover it, so the marks on
// the square reach past the ink on the side it is cast to; the faint fringe
// of the ink's own edge reaches out alike on every side.
void TestArtSymbols::printShadowFallsLowerLeft()
{
    QFETCH(int, symbol);
    QFETCH(int, scale);
    const QImage img = matSquare(symbol, scale);
    QRect ink, marked;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Mark m = markAt(img.pixel(x, y));
            if (m != Mark::Bare)
                marked |= QRect(x, y, 1, 1);
            if (m == Mark::Ink)
                ink |= QRect(x, y, 1, 1);
        }
    QVERIFY(!ink.isEmpty());
    const int left = ink.left() - marked.left(), right = marked.right() - ink.right();
    const int top = ink.top() - marked.top(), bottom = marked.bottom() - ink.bottom();
    const QString at = QStringLiteral("beyond the ink: left %1, right %2, top %3, bottom %4 pixels")
                           .arg(left).arg(right).arg(top).arg(bottom);
    // Cast the right way, and far enough to be seen: a logical pixel at least.
    QVERIFY2(left > right && left >= scale, qPrintable(at));
    QVERIFY2(bottom > top && bottom >= scale, qPrintable(at));
}

void TestArtSymbols::crownIsLitFromTheUpperRight_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

// The crown's gold, balls and jewels catch the same light as the dice: its
// highlights gather to the upper right of the crown.
void TestArtSymbols::crownIsLitFromTheUpperRight()
{
    QFETCH(int, scale);
    const QImage img = matSquare(4, scale);
    double x0 = 0, y0 = 0, n = 0, xl = 0, yl = 0, l = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (markAt(c) != Mark::Ink)
                continue;
            // Weight the bright gold far above the mid and dark tones.
            const double light = std::pow(qGray(c) / 255.0, 4);
            x0 += x, y0 += y, n += 1;
            xl += x * light, yl += y * light, l += light;
        }
    QVERIFY(n > 0 && l > 0);
    const double dx = (xl / l - x0 / n) / scale, dy = (yl / l - y0 / n) / scale;
    const QString at = QStringLiteral("highlights centred %1, %2 from the crown's middle").arg(dx, 0, 'f', 2).arg(dy, 0, 'f', 2);
    QVERIFY2(dx > 0.5, qPrintable(at));
    QVERIFY2(dy < -0.5, qPrintable(at));
}

void TestArtSymbols::crownSitsWithTheOthers_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

// Side by side on the mat, the six symbols must stand at one height: the
// crown's height, from its top ball to its band's foot, is centred on the
// square as the suit shapes' are, within a pixel and a half of their median.
void TestArtSymbols::crownSitsWithTheOthers()
{
    QFETCH(int, scale);
    QList<double> centres;
    for (int i = 0; i < 6; ++i) {
        const QImage img = matSquare(i, scale);
        int top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (markAt(img.pixel(x, y)) == Mark::Ink) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        centres.append((top + bottom + 1) / 2.0 / scale);
    }
    QList<double> others = centres;
    others.removeAt(4);
    std::sort(others.begin(), others.end());
    const double median = others[2];
    QString all;
    for (int i = 0; i < 6; ++i)
        all += QStringLiteral("%1 %2  ").arg(SymbolNames[i]).arg(centres[i], 0, 'f', 1);
    QVERIFY2(std::abs(centres[4] - median) <= 1.5, qPrintable(all));
}

void TestArtSymbols::emblemKeepsOffItsEdges_data()
{
    QTest::addColumn<QImage>("image");
    for (int px : art::iconSizes())
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(px))) << art::renderEmblem(px);
    for (int scale : {1, 2}) {
        QTest::newRow(qPrintable(QStringLiteral("Tavelin32 %1x").arg(scale))) << art::render("Tavelin32", scale);
        QTest::newRow(qPrintable(QStringLiteral("Tavelin128 %1x").arg(scale))) << art::render("Tavelin128", scale);
    }
}

// A knob or fluke that runs into the outermost pixels is cut off by the
// picture's edge and looks clipped on the about box, the instructions and
// the panel. Ink on the rim is the fault; no more than the faint fringe of
// the emblem's halo (a quarter of full cover) may reach it.
void TestArtSymbols::emblemKeepsOffItsEdges()
{
    QFETCH(QImage, image);
    QVERIFY(!image.isNull());
    QPoint where;
    const int alpha = edgeAlpha(image, &where);
    QVERIFY2(alpha < 64, qPrintable(QStringLiteral("alpha %1 at %2,%3 of %4 x %5")
                                         .arg(alpha).arg(where.x()).arg(where.y())
                                         .arg(image.width()).arg(image.height())));
}

void TestArtSymbols::emblemDrawnForItsDevicePixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("pixels");
    QTest::newRow("Tavelin32 1x") << "Tavelin32" << 1 << 32;
    QTest::newRow("Tavelin32 2x") << "Tavelin32" << 2 << 64;
    QTest::newRow("Tavelin128 1x") << "Tavelin128" << 1 << 128;
    QTest::newRow("Tavelin128 2x") << "Tavelin128" << 2 << 256;
}

// The about box and the instructions show the small emblem. On a 2x screen
// that is 64 device pixels, where the full drawing fits: the simplified
// 32-pixel design scaled up shows blocky jewels and a shrunken anchor. Each
// place gets the drawing made for the pixels it is shown with, the same as
// the desktop icon of that size.
void TestArtSymbols::emblemDrawnForItsDevicePixels()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    QFETCH(int, pixels);
    QCOMPARE(art::render(name, scale), art::renderEmblem(pixels));
}

void TestArtSymbols::emblemRimShowsNoWhiteHaloOnYellow_data()
{
    QTest::addColumn<int>("pixels");
    for (int px : art::iconSizes())
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(px))) << px;
}

// The emblem's outermost pixels: drawn, beside a clear one.
static QList<QRgb> rimPixels(const QImage& img)
{
    QList<QRgb> rim;
    for (int y = 1; y + 1 < img.height(); ++y)
        for (int x = 1; x + 1 < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) == 0)
                continue;
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                if (qAlpha(img.pixel(x + d.x(), y + d.y())) == 0) {
                    rim.append(c);
                    break;
                }
        }
    return rim;
}

// The anchor's light rim keeps it on dark panels; on the yellow screens it
// must not read as a white halo. Laid on the yellow, the emblem's outermost
// pixels (those beside the clear surroundings) are not paler than it, but
// for a glint or two on the crown.
void TestArtSymbols::emblemRimShowsNoWhiteHaloOnYellow()
{
    QFETCH(int, pixels);
    const QImage img = art::renderEmblem(pixels);
    const QColor yellow(255, 255, 128);
    int pale = 0, rim = 0;
    for (QRgb c : rimPixels(img)) {
        ++rim;
        const double a = qAlpha(c) / 255.0;
        const double b = qBlue(c) * a + yellow.blue() * (1 - a);
        // Paler than the ground: bluer, that is whiter, than its 128.
        pale += b > 160;
    }
    QVERIFY(rim > 0);
    QVERIFY2(pale <= rim / 25, qPrintable(QStringLiteral("%1 of %2 rim pixels read white on yellow").arg(pale).arg(rim)));
}

void TestArtSymbols::emblemRimIsCleanOnDark_data()
{
    QTest::addColumn<int>("pixels");
    QTest::newRow("24 px") << 24;
    QTest::newRow("32 px") << 32;
}

// On a dark panel the small emblems' rim is what parts the black anchor
// from the ground. A see-through light rim blends into a ragged grey there,
// and the anchor is lost: laid on the dark, most of the outermost pixels
// must be clearly light or clearly dark, not the grey between.
void TestArtSymbols::emblemRimIsCleanOnDark()
{
    QFETCH(int, pixels);
    const QImage img = art::renderEmblem(pixels);
    const QColor dark(40, 40, 48);
    int grey = 0, rim = 0;
    for (QRgb c : rimPixels(img)) {
        ++rim;
        const double a = qAlpha(c) / 255.0;
        auto over = [a](int ink, int ground) { return ink * a + ground * (1 - a); };
        const double l = 0.2126 * over(qRed(c), dark.red()) + 0.7152 * over(qGreen(c), dark.green())
                         + 0.0722 * over(qBlue(c), dark.blue());
        grey += l >= 60 && l <= 150;
    }
    QVERIFY(rim > 0);
    QVERIFY2(grey * 100 <= rim * 45, qPrintable(QStringLiteral("%1 of %2 rim pixels grey on a dark panel").arg(grey).arg(rim)));
}

namespace {

// Mean step in grey between pixels across the grain.
double roughness(const QImage& img)
{
    double sum = 0;
    qint64 n = 0;
    for (int y = 0; y + 1 < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x, ++n)
            sum += std::abs(qGray(img.pixel(x, y + 1)) - qGray(img.pixel(x, y)));
    return sum / n;
}

} // namespace

// The 2x board must show what a 1x pixel cannot: pores and hair lines. An
// enlarged 1x board has about half the step per pixel across the grain, and a
// board drawn twice as fine from the same smooth noise about two thirds.
void TestArtSymbols::doubleDensityWoodHoldsFinerGrain()
{
    const double one = roughness(art::render("Wood", 1)), two = roughness(art::render("Wood", 2));
    QVERIFY(one > 0);
    QVERIFY2(two / one > 0.8, qPrintable(QStringLiteral("1x %1, 2x %2 per pixel").arg(one).arg(two)));
}

QTEST_MAIN(TestArtSymbols)
#include "test_art_symbols.moc"
