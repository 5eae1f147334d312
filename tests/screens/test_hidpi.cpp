// At twice the density (this test runs with QT_SCALE_FACTOR=2) every screen
// keeps its layout in device-independent pixels and shows the pictures the
// generator drew at 2x, device pixel for device pixel; words and wood are
// drawn at the full density too, not enlarged from a 1x drawing.
#include "AnyScreen.h"

#include "Graphics.h"
#include "PictureFiles.h"
#include "RawPicture.h"
#include "WoodButton.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

using namespace checks;

namespace {

QStringList storeNames()
{
    QStringList names{"TenPound",    "FivePound",   "OnePound",     "Tavelin128", "Tavelin32",
                      "Wood",        "CupStanding", "CupCentre",    "CupLeft",    "CupRight",
                      "CupThrow",    "DocMat",      "DocTenPound",  "DocFivePound",
                      "DocOnePound", "NoDrop"};
    for (int i = 0; i < 24; ++i)
        names << QStringLiteral("Anidice(%1)").arg(i);
    for (int i = 0; i < 6; ++i)
        names << QStringLiteral("Image1(%1)").arg(i) << QStringLiteral("DocFace(%1)").arg(i);
    return names;
}

// The store's name of a picture it handed out, by identity.
QString storeNameOf(const QPixmap& p)
{
    for (const QString& name : storeNames())
        if (Graphics::instance().picture(name).cacheKey() == p.cacheKey())
            return name;
    return QString();
}

QImage argb(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32); }

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
           + std::abs(qBlue(a) - qBlue(b));
}

// Hard colour edges that fall inside a device-independent pixel: between
// device columns 2k and 2k+1. A 1x drawing enlarged has none, sharp or
// smooth; a drawing made at 2x has them wherever an edge lies there.
int edgesInsidePixels(const QImage& image, int minDistance = 300)
{
    const QImage img = argb(image);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb a = img.pixel(x, y), b = img.pixel(x + 1, y);
            if (qAlpha(a) == 255 && qAlpha(b) == 255 && distance(a, b) >= minDistance)
                ++n;
        }
    return n;
}

// Where `shot` shows `picture` with its top-left device pixel at `at`, the
// opaque pixels of the picture and of the shot are the same; how many differ.
int mismatches(const QImage& shot, const QImage& picture, const QPoint& at)
{
    const QImage s = argb(shot), p = argb(picture);
    int bad = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb want = p.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            const QPoint d = at + QPoint(x, y);
            if (!s.rect().contains(d) || s.pixel(d) != want)
                ++bad;
        }
    return bad;
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    // Every picture control of every screen shows the store's 2x picture,
    // at its 1x size in device-independent pixels, drawn unscaled.
    void pictures_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("atLeast"); // picture controls showing a picture
        QTest::newRow("frmSplash") << "frmSplash" << 1;
        QTest::newRow("frmHelp") << "frmHelp" << 2;
        QTest::newRow("frmOptions") << "frmOptions" << 2;
        QTest::newRow("frmAbout") << "frmAbout" << 1;
        QTest::newRow("frmSupport") << "frmSupport" << 2;
        // Six squares, the standing cup, three dice and the pile.
        QTest::newRow("frmGame") << "frmGame" << 11;
    }
    void pictures()
    {
        QFETCH(QString, screen);
        QFETCH(int, atLeast);
        AnyScreen s(screen);
        QCOMPARE(s.screen->grab().devicePixelRatio(), 2.0);
        int seen = 0;
        for (QLabel* control : s.screen->findChildren<QLabel*>()) {
            const QPixmap shown = control->pixmap();
            if (shown.isNull() || !control->isVisibleTo(s.screen))
                continue;
            ++seen;
            const QString name = storeNameOf(shown);
            const QString what = control->objectName() + " " + name;
            QVERIFY2(!name.isEmpty(), qPrintable(what + ": a picture from the store"));
            QCOMPARE(shown.devicePixelRatio(), 2.0);
            QFile embedded(art::pictureResource(name, 1));
            QVERIFY(embedded.open(QIODevice::ReadOnly));
            const QImage one = art::decodePicture(embedded.readAll());
            QVERIFY(!one.isNull());
            QCOMPARE(shown.size(), one.size() * 2);
            QCOMPARE(control->size(), one.size());
            const QPixmap grabbed = control->grab();
            QCOMPARE(grabbed.devicePixelRatio(), 2.0);
            const int bad = mismatches(grabbed.toImage(), shown.toImage(), {0, 0});
            QVERIFY2(bad == 0, qPrintable(what + QStringLiteral(": %1 pixels differ").arg(bad)));
            QVERIFY2(edgesInsidePixels(grabbed.toImage()) > 0, qPrintable(what));
        }
        QVERIFY2(seen >= atLeast, qPrintable(QString::number(seen)));
    }

    // The wood shows unscaled on every button face: inside the raised edge
    // and above the caption, the button's device pixels are the 2x wood's.
    void woodFaces_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString& screen : allScreens())
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void woodFaces()
    {
        QFETCH(QString, screen);
        AnyScreen s(screen);
        const QList<WoodButton*> buttons = s.screen->findChildren<WoodButton*>();
        QVERIFY(!buttons.isEmpty());
        const QPixmap& wood = Graphics::instance().picture("Wood");
        const QImage face = argb(wood.toImage());
        for (WoodButton* b : buttons) {
            QCOMPARE(b->face().cacheKey(), wood.cacheKey());
            const QImage shot = argb(b->grab().toImage());
            QCOMPARE(shot.size(), b->size() * 2);
            // The face's top-left corner, in device pixels of the button.
            const QSizeF size = wood.deviceIndependentSize();
            const QPoint at(2 * int(std::floor((b->width() - size.width()) / 2.0)),
                            2 * int(std::floor((b->height() - size.height()) / 2.0)));
            // A strip clear of the edge, the focus mark and the caption.
            int bad = 0;
            for (int y = 2 * 3; y < 2 * 4; ++y)
                for (int x = 2 * 6; x < shot.width() - 2 * 6; ++x)
                    if (shot.pixel(x, y) != face.pixel(QPoint(x, y) - at))
                        ++bad;
            QVERIFY2(bad == 0, qPrintable(b->objectName() + QStringLiteral(": %1").arg(bad)));
        }
    }

    // Words are drawn at the full density in their pixel sizes: the layout
    // holds and the glyphs' edges fall between device pixels too.
    void sharpWords_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("title maker") << "frmSplash" << "lblCompanyProduct" << 32;
        QTest::newRow("title button") << "frmSplash" << "PlayGame" << 21;
        QTest::newRow("options words") << "frmOptions" << "Label1(0)" << 24;
        QTest::newRow("about version") << "frmAbout" << "lblVersion" << 19;
        QTest::newRow("support line") << "frmSupport" << "Label2" << 24;
        QTest::newRow("table caption") << "frmGame" << "Label2(1)" << 15;
        QTest::newRow("table amount") << "frmGame" << "Label3(3)" << 15;
        QTest::newRow("Get Change") << "frmGame" << "Command1" << 15;
    }
    void sharpWords()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, pixelSize);
        AnyScreen s(screen);
        QWidget* w = s.child(control);
        QVERIFY(w);
        QCOMPARE(w->font().pixelSize(), pixelSize);
        QCOMPARE(QFontInfo(w->font()).pixelSize(), pixelSize);
        const QImage shot = w->grab().toImage();
        QCOMPARE(shot.size(), w->size() * 2);
        QVERIFY(edgesInsidePixels(shot) > 0);
    }

    // The pictures in the instructions are the 2x ones, shown in the page
    // at their own size, device pixel for device pixel.
    void documentPictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("paragraph"); // 0-based block number
        QTest::newRow("DocFace(0)") << "DocFace(0)" << 8;
        QTest::newRow("DocMat") << "DocMat" << 10;
        QTest::newRow("DocTenPound") << "DocTenPound" << 17;
    }
    void documentPictures()
    {
        QFETCH(QString, picture);
        QFETCH(int, paragraph);
        AnyScreen s("frmHelp");
        auto* view = s.child<QTextBrowser>("RichTextBox1");
        QTextDocument* doc = view->document();
        const QPixmap stored =
            doc->resource(QTextDocument::ImageResource, QUrl(picture)).value<QPixmap>();
        QCOMPARE(stored.cacheKey(), Graphics::instance().picture(picture).cacheKey());
        QCOMPARE(stored.devicePixelRatio(), 2.0);

        const QTextBlock block = doc->findBlockByNumber(paragraph);
        int pos = -1;
        for (auto it = block.begin(); !it.atEnd() && pos < 0; ++it)
            if (it.fragment().charFormat().toImageFormat().name() == picture)
                pos = it.fragment().position() - block.position();
        QVERIFY(pos >= 0);
        // The picture stands on the base line of its line.
        const QTextLine line = block.layout()->lineForTextPosition(pos);
        const QPointF blockTop = doc->documentLayout()->blockBoundingRect(block).topLeft();
        const QSizeF size = stored.deviceIndependentSize();
        const QPointF topLeft = blockTop + QPointF(line.cursorToX(pos), line.y() + line.ascent()
                                                                          - size.height());
        // Scrolled so that the line stands at the top of the page.
        QScrollBar* scroll = view->verticalScrollBar();
        scroll->setValue(int(blockTop.y() + line.y()));
        const QPointF inView = topLeft - QPointF(0, scroll->value());
        QVERIFY(inView.y() >= 0 && inView.y() + size.height() <= view->viewport()->height());
        const QImage shot = view->viewport()->grab().toImage();
        const QImage image = stored.toImage();
        // Allow the base line a device pixel's rounding either way.
        int best = INT_MAX;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                best = std::min(best, mismatches(shot, image,
                                                 (inView * 2).toPoint() + QPoint(dx, dy)));
        QCOMPARE(best, 0);
    }

    // Every screen keeps its size in device-independent pixels.
    void layoutHolds_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        for (const QString& screen : allScreens())
            QTest::newRow(qPrintable(screen))
                << screen << (screen == "frmAbout" ? QSize(330, 182) : QSize(632, 406));
    }
    void layoutHolds()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        AnyScreen s(screen);
        QCOMPARE(s.screen->size(), size);
        QCOMPARE(s.screen->grab().toImage().size(), size * 2);
    }
};

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
