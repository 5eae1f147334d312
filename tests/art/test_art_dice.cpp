// The die frames and the cup poses as a player sees them on the table: whole
// inside their pictures, and lit by the one sun at the upper right, so every
// shadow falls to the lower left and every highlight sits upper right.
#include "Graphics.h"
#include "PictureFiles.h"
#include "RawPicture.h"

#include <QFile>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <string_view>

namespace {

const QRgb Table = qRgb(255, 255, 128);
const QRgb ShadowInk = qRgb(88, 88, 44);

QImage embedded(const QString& name, int scale)
{
    QFile file(art::pictureResource(name, scale));
    return file.open(QIODevice::ReadOnly) ? art::decodePicture(file.readAll()).convertToFormat(QImage::Format_RGB32)
                                          : QImage();
}

// A picture split into its table, the checker of its shadow and the body
// standing on it (everything else, its soft edge included), with centroids
// in logical pixels.
struct Parts {
    int shadowCount = 0, bodyCount = 0;
    QPointF shadow, body, highlight;
};

double luminance(QRgb c)
{
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

Parts split(const QImage& img, int scale)
{
    Parts p;
    QList<std::pair<double, QPointF>> body;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) | 0xff000000;
            const QPointF at((x + 0.5) / scale, (y + 0.5) / scale);
            if (c == ShadowInk) {
                p.shadow += at;
                ++p.shadowCount;
            } else if (c != Table) {
                p.body += at;
                body.append({luminance(c), at});
            }
        }
    p.bodyCount = int(body.size());
    if (p.shadowCount)
        p.shadow /= p.shadowCount;
    if (!body.isEmpty())
        p.body /= body.size();
    // The highlight: the brightest fiftieth of the body.
    std::sort(body.begin(), body.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const qsizetype n = std::max<qsizetype>(1, body.size() / 50);
    for (qsizetype i = 0; i < n && i < body.size(); ++i)
        p.highlight += body[i].second;
    p.highlight /= double(n);
    return p;
}

QString where(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1);
}

} // namespace

class TestArtDice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingIsCutAtTheEdge_data() { pictures(); }
    void nothingIsCutAtTheEdge();
    void shadowFallsLowerLeft_data() { pictures(); }
    void shadowFallsLowerLeft();
    void highlightSitsUpperRight_data() { pictures(); }
    void highlightSitsUpperRight();
    void dieNeverBrighterThanAtRest_data();
    void dieNeverBrighterThanAtRest();
    void cupKeepsItsMaterialAndLabel_data();
    void cupKeepsItsMaterialAndLabel();
    void cupShadowIsClean_data();
    void cupShadowIsClean();

private:
    void pictures();
};

void TestArtDice::initTestCase()
{
    Graphics::instance();  // registers the resources
}

// Every die frame and cup pose at both densities.
void TestArtDice::pictures()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QStringList names;
    for (int f = 0; f < 24; ++f)
        names << QStringLiteral("Anidice(%1)").arg(f);
    names << "CupStanding" << "CupCentre" << "CupLeft" << "CupRight" << "CupThrow";
    for (const QString& n : names)
        for (int scale : {1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x").arg(n).arg(scale))) << n << scale;
}

// Shown side by side on the table, anything touching a picture's edge is cut
// off there in a straight line: the outermost ring is table colour only.
void TestArtDice::nothingIsCutAtTheEdge()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage img = embedded(name, scale);
    QVERIFY(!img.isNull());
    const int r = img.width() - 1, b = img.height() - 1;
    QList<QPoint> cut;
    for (int x = 0; x <= r; ++x)
        for (int y : {0, b})
            if ((img.pixel(x, y) | 0xff000000) != Table)
                cut.append({x, y});
    for (int y = 0; y <= b; ++y)
        for (int x : {0, r})
            if ((img.pixel(x, y) | 0xff000000) != Table)
                cut.append({x, y});
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 edge pixels not table colour, first at %2,%3")
                                           .arg(cut.size()).arg(cut.value(0).x()).arg(cut.value(0).y())));
}

void TestArtDice::shadowFallsLowerLeft()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const Parts p = split(embedded(name, scale), scale);
    // A die leaves at least a sliver of shadow beside it, a cup a good deal.
    QVERIFY2(p.shadowCount >= 40 * scale * scale, qPrintable(QString::number(p.shadowCount)));
    QVERIFY(p.bodyCount >= 400 * scale * scale);
    const QString at = "shadow " + where(p.shadow) + ", body " + where(p.body);
    QVERIFY2(p.shadow.x() < p.body.x() - 1, qPrintable(at));
    QVERIFY2(p.shadow.y() > p.body.y() + 1, qPrintable(at));
}

// The brightest part of the body lies on the side turned to the sun: above
// and right of the diagonal through the body's middle.
void TestArtDice::highlightSitsUpperRight()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const Parts p = split(embedded(name, scale), scale);
    const QPointF d = p.highlight - p.body;
    QVERIFY2(d.x() - d.y() > 1, qPrintable("highlight " + where(p.highlight) + ", body " + where(p.body)));
}

namespace {

// Pixels all but white: every channel 250 or more.
int nearWhite(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            n += std::min({qRed(c), qGreen(c), qBlue(c)}) >= 250;
        }
    return n;
}

} // namespace

void TestArtDice::dieNeverBrighterThanAtRest_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2})
        for (int f = 0; f < 24; ++f)
            QTest::newRow(qPrintable(QStringLiteral("Anidice(%1) %2x").arg(f).arg(scale))) << f << scale;
}

// A face tipped towards the sun must not flash white: no frame shows much
// more near-white stone than the brightest rest frame, so the lit face
// keeps its marble and the symbols on it their ink.
void TestArtDice::dieNeverBrighterThanAtRest()
{
    QFETCH(int, frame);
    QFETCH(int, scale);
    int rest = 0;
    for (int g = 0; g < 6; ++g)
        rest = std::max(rest, nearWhite(embedded(QStringLiteral("Anidice(%1)").arg(4 * g), scale)));
    const int here = nearWhite(embedded(QStringLiteral("Anidice(%1)").arg(frame), scale));
    QVERIFY2(here <= rest * 5 / 4 + 30 * scale * scale,
             qPrintable(QStringLiteral("%1 near-white pixels, at rest at most %2").arg(here).arg(rest)));
}

namespace {

const char* const CupPoses[] = {"CupStanding", "CupCentre", "CupLeft", "CupRight", "CupThrow"};

struct CupLook {
    double red = 0;  // mean red of the lacquer
    int label = 0;   // white paper pixels
};

CupLook look(const QImage& img)
{
    CupLook l;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (r > 60 && r > 2 * g && r > 2 * b) {
                sum += r;
                ++n;
            }
            if (std::min({r, g, b}) >= 225 && std::max({r, g, b}) - std::min({r, g, b}) <= 16)
                ++l.label;
        }
    l.red = n ? sum / n : 0;
    return l;
}

} // namespace

void TestArtDice::cupKeepsItsMaterialAndLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (const char* pose : CupPoses)
        for (int scale : {1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x").arg(pose).arg(scale))) << QString::fromLatin1(pose) << scale;
}

// One cup in every pose: the same deep red lacquer (its mean red within 15 %
// of the standing cup's, what leaning to or from the window makes of it)
// and the white label turned to the player.
void TestArtDice::cupKeepsItsMaterialAndLabel()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const CupLook standing = look(embedded("CupStanding", scale)), here = look(embedded(name, scale));
    const QString at = QStringLiteral("mean red %1 (standing %2), %3 white label pixels")
                           .arg(here.red, 0, 'f', 1).arg(standing.red, 0, 'f', 1).arg(here.label);
    QVERIFY2(std::abs(here.red - standing.red) <= 0.15 * standing.red, qPrintable(at));
    QVERIFY2(here.label >= 60 * scale * scale, qPrintable(at));
}

void TestArtDice::cupShadowIsClean_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("least");
    // The poses whose shadow lies apart from the cup, seen whole. The thrown
    // cup's is a thin patch, which loses more at its rim.
    for (const char* pose : {"CupCentre", "CupLeft", "CupRight", "CupThrow"})
        for (int scale : {1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x").arg(pose).arg(scale)))
                << QString::fromLatin1(pose) << scale << (std::string_view(pose) == "CupThrow" ? 0.94 : 0.95);
}

// A cup's shadow is the shadow of a beaker: a smooth convex patch. Filled
// in from its checker, it covers nearly all of its own convex hull; dents
// and lumps leave gaps.
void TestArtDice::cupShadowIsClean()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    QFETCH(double, least);
    const QImage img = embedded(name, scale);
    // Logical cells of the shadow: checker ink, or a gap with ink on three
    // sides of it.
    const int w = img.width() / scale, h = img.height() / scale;
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (img.pixel(x * scale, y * scale) | 0xff000000) == ShadowInk;
    };
    QList<QPointF> cells;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int around = ink(x - 1, y) + ink(x + 1, y) + ink(x, y - 1) + ink(x, y + 1);
            if (ink(x, y) || around >= 3)
                cells.append(QPointF(x + 0.5, y + 0.5));
        }
    QVERIFY(cells.size() > 100);
    // Convex hull (monotone chain) of the cells' corners, and its area.
    QList<QPointF> pts;
    for (QPointF c : cells)
        for (QPointF d : {QPointF(-0.5, -0.5), QPointF(0.5, -0.5), QPointF(0.5, 0.5), QPointF(-0.5, 0.5)})
            pts.append(c + d);
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](QPointF o, QPointF a, QPointF b) { return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x()); };
    QList<QPointF> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const qsizetype start = hull.size();
        for (qsizetype i = 0; i < pts.size(); ++i) {
            const QPointF p = pass == 0 ? pts[i] : pts[pts.size() - 1 - i];
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.removeLast();
            hull.append(p);
        }
        hull.removeLast();
    }
    double area = 0;
    for (qsizetype i = 0; i < hull.size(); ++i)
        area += hull[i].x() * hull[(i + 1) % hull.size()].y() - hull[(i + 1) % hull.size()].x() * hull[i].y();
    area = std::abs(area) / 2;
    const double fill = cells.size() / area;
    QVERIFY2(fill >= least, qPrintable(QStringLiteral("the shadow fills %1 of its hull").arg(fill, 0, 'f', 3)));
}

QTEST_MAIN(TestArtDice)
#include "test_art_dice.moc"
