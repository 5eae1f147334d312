// The money as the program carries it: the notes and the coin must stand
// off the pale table at their edges, and their hardest ink must be the
// outermost pixels, or a pile melts into the table.
#include "Graphics.h"
#include "PictureFiles.h"
#include "RawPicture.h"

#include <QFile>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

const QColor Table(255, 255, 128);

QImage embedded(const QString& name, int scale)
{
    QFile file(art::pictureResource(name, scale));
    return file.open(QIODevice::ReadOnly) ? art::decodePicture(file.readAll()).convertToFormat(QImage::Format_ARGB32)
                                          : QImage();
}

// Relative luminance and contrast ratio as the web's accessibility rules
// define them.
double channel(int c)
{
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c)
{
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The opaque pixels peeled in rings from the outside in: ring 0 shares a
// side with a see-through pixel or lies on the picture's edge, ring 1 shares
// one with ring 0, and so on. For a note these are its rectangular frames;
// for the coin, rings that never lie deeper than their number of pixels.
const QPoint Steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

std::vector<std::vector<QPoint>> rings(const QImage& img)
{
    const int w = img.width(), h = img.height();
    std::vector<int> depth(static_cast<size_t>(w * h), -1);
    std::deque<QPoint> queue;
    auto at = [&](int x, int y) -> int& { return depth[static_cast<size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (qAlpha(img.pixel(x, y)) != 255)
                continue;
            bool outer = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            for (QPoint n : Steps)
                outer = outer || qAlpha(img.pixel(x + n.x(), y + n.y())) != 255;
            if (outer) {
                at(x, y) = 0;
                queue.push_back({x, y});
            }
        }
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (QPoint n : Steps) {
            const int x = p.x() + n.x(), y = p.y() + n.y();
            if (x < 0 || y < 0 || x >= w || y >= h || at(x, y) >= 0 || qAlpha(img.pixel(x, y)) != 255)
                continue;
            at(x, y) = at(p.x(), p.y()) + 1;
            queue.push_back({x, y});
        }
    }
    std::vector<std::vector<QPoint>> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const int d = at(x, y); d >= 0) {
                if (static_cast<int>(out.size()) <= d)
                    out.resize(static_cast<size_t>(d + 1));
                out[static_cast<size_t>(d)].push_back({x, y});
            }
    return out;
}

double meanLuminance(const QImage& img, const std::vector<QPoint>& ring)
{
    double sum = 0;
    for (QPoint p : ring)
        sum += luminance(img.pixel(p));
    return sum / static_cast<double>(ring.size());
}

void addMoneyRows(bool withCoins, bool withNotes)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("edgeDepth");  // logical pixels that count as the edge
    struct Piece {
        const char* name;
        bool coin;
        int depth;
    };
    // A note's edge: its frame and border and the paper just inside, about
    // a sixth of its height. The coin's: its outermost whole pixels.
    const Piece pieces[] = {{"TenPound", false, 6},    {"FivePound", false, 5},  {"DocTenPound", false, 8},
                            {"DocFivePound", false, 7}, {"OnePound", true, 1},    {"DocOnePound", true, 1}};
    for (const Piece& p : pieces)
        if (p.coin ? withCoins : withNotes)
            for (int scale : {1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1@%2x").arg(p.name).arg(scale)))
                    << QString::fromLatin1(p.name) << scale << p.depth;
}

} // namespace

class TestArtMoney : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void edgeStandsOffTheTable_data();
    void edgeStandsOffTheTable();
    void outermostRingIsTheDarkest_data();
    void outermostRingIsTheDarkest();
    void coinRimIsLitFromTheUpperRight_data();
    void coinRimIsLitFromTheUpperRight();
    void valueIsTheMostLegible_data();
    void valueIsTheMostLegible();
    void coinValueStandsInRelief_data();
    void coinValueStandsInRelief();
};

void TestArtMoney::initTestCase()
{
    Graphics::instance();  // registers the resources
}

void TestArtMoney::edgeStandsOffTheTable_data()
{
    addMoneyRows(true, true);
}

// Every pixel of the edge, paper included, stands at least 1.6 : 1 against
// the table yellow it lies on.
void TestArtMoney::edgeStandsOffTheTable()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    QFETCH(int, edgeDepth);
    const QImage img = embedded(name, scale);
    QVERIFY(!img.isNull());
    const auto r = rings(img);
    const int depth = edgeDepth * scale;
    QVERIFY(static_cast<int>(r.size()) > depth);
    double worst = 1e9;
    QPoint worstAt;
    for (int k = 0; k < depth; ++k)
        for (QPoint p : r[static_cast<size_t>(k)])
            if (const double c = contrast(img.pixel(p), Table.rgb()); c < worst) {
                worst = c;
                worstAt = p;
            }
    // The paper itself, just inside the border: its mean, for the record.
    const double paper =
        (luminance(Table.rgb()) + 0.05) / (meanLuminance(img, r[static_cast<size_t>(depth - 1)]) + 0.05);
    qInfo("%s@%dx: edge contrast at least %.2f : 1, innermost edge ring on average %.2f : 1", qPrintable(name),
          scale, worst, paper);
    QVERIFY2(worst >= 1.6, qPrintable(QStringLiteral("%1 : 1 at %2,%3, colour %4")
                                          .arg(worst, 0, 'f', 2)
                                          .arg(worstAt.x())
                                          .arg(worstAt.y())
                                          .arg(QColor(img.pixel(worstAt)).name())));
}

void TestArtMoney::outermostRingIsTheDarkest_data()
{
    addMoneyRows(true, true);
}

// A lighter outer ring than the frame inside it makes the edge look soft.
void TestArtMoney::outermostRingIsTheDarkest()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage img = embedded(name, scale);
    const auto r = rings(img);
    QVERIFY(r.size() > 3);
    const double outer = meanLuminance(img, r[0]);
    for (size_t k = 1; k < r.size(); ++k) {
        const double inner = meanLuminance(img, r[k]);
        // Rings of one ink are equal; their means may differ in the last bit.
        QVERIFY2(outer <= inner + 1e-9, qPrintable(QStringLiteral("ring %1 is darker than the outer ring: %2 against %3")
                                                .arg(k)
                                                .arg(inner, 0, 'f', 4)
                                                .arg(outer, 0, 'f', 4)));
    }
}

void TestArtMoney::coinRimIsLitFromTheUpperRight_data()
{
    addMoneyRows(true, false);
}

// One light for the table: the rim's upper-right quarter is brighter than
// its lower-left one, as the shadows of dice and cup fall to the lower left.
void TestArtMoney::coinRimIsLitFromTheUpperRight()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage img = embedded(name, scale);
    const auto r = rings(img);
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    // The rim, inside the outline: the second and third logical pixels in.
    double lit = 0, shaded = 0;
    int nLit = 0, nShaded = 0;
    for (int k = scale; k < 3 * scale; ++k)
        for (QPoint p : r[static_cast<size_t>(k)]) {
            const double dx = p.x() + 0.5 - cx, dy = p.y() + 0.5 - cy;
            if (dx > 0 && dy < 0) {
                lit += luminance(img.pixel(p));
                ++nLit;
            } else if (dx < 0 && dy > 0) {
                shaded += luminance(img.pixel(p));
                ++nShaded;
            }
        }
    QVERIFY(nLit > 0 && nShaded > 0);
    lit /= nLit;
    shaded /= nShaded;
    QVERIFY2(lit > shaded * 1.3, qPrintable(QStringLiteral("upper right %1, lower left %2").arg(lit).arg(shaded)));
}

void TestArtMoney::valueIsTheMostLegible_data()
{
    addMoneyRows(false, true);
}

// The value at the top left is what a player reads a note by: its ink and
// the paper round it stand at least 7 : 1 apart (the darkest and lightest
// twentieth of the box it sits in), on the £5's teal as on the £10's brown
// and at 1x as at 2x.
void TestArtMoney::valueIsTheMostLegible()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage img = embedded(name, scale);
    std::vector<double> l;
    for (int y = 2 * scale; y < int(0.55 * img.height()); ++y)
        for (int x = 3 * scale; x < int(0.42 * img.width()); ++x)
            l.push_back(luminance(img.pixel(x, y)));
    std::sort(l.begin(), l.end());
    const double ink = l[l.size() / 20], paper = l[l.size() * 19 / 20];
    const double ratio = (paper + 0.05) / (ink + 0.05);
    QVERIFY2(ratio >= 7.0, qPrintable(QStringLiteral("value against its paper %1 : 1").arg(ratio, 0, 'f', 2)));
}

void TestArtMoney::coinValueStandsInRelief_data()
{
    addMoneyRows(true, false);
}

// "£1" is struck in the coin's own gold: it reads only by its relief, a dark
// edge on its shadowed side. The darkest tenth of the coin's middle stands
// at least 2.2 : 1 under its median.
void TestArtMoney::coinValueStandsInRelief()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage img = embedded(name, scale);
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    std::vector<double> l;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 0.3 * img.width())
                l.push_back(luminance(img.pixel(x, y)));
    std::sort(l.begin(), l.end());
    const double ratio = (l[l.size() / 2] + 0.05) / (l[l.size() / 10] + 0.05);
    QVERIFY2(ratio >= 2.2, qPrintable(QStringLiteral("relief %1 : 1").arg(ratio, 0, 'f', 2)));
}

QTEST_MAIN(TestArtMoney)
#include "test_art_money.moc"
