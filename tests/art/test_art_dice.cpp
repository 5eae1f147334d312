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

QTEST_MAIN(TestArtDice)
#include "test_art_dice.moc"
