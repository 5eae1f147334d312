#include "Graphics.h"
#include "Artwork.h"
#include "PictureFiles.h"
#include "RawPicture.h"

#include "BuildInfo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QProcessEnvironment generatorEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    return env;
}

int runGenerator(const QStringList& args, QByteArray* errors = nullptr)
{
    QProcess gen;
    gen.setProcessEnvironment(generatorEnvironment());
    gen.start(QStringLiteral(TAVELIN_ARTGEN), args);
    if (!gen.waitForFinished(120000))
        return -1;
    if (errors)
        *errors = gen.readAllStandardError();
    return gen.exitStatus() == QProcess::NormalExit ? gen.exitCode() : -1;
}

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestArtGen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void regeneratingReproducesTheEmbeddedPictures();
    void desktopIconsAreTheEmblemAtEachSize();
    void refusesToDrawWithoutItsFonts_data();
    void refusesToDrawWithoutItsFonts();

private:
    QTemporaryDir m_dir;
};

void TestArtGen::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QStringList args{"--serif", TAVELIN_SERIF_FONT, "--sans", TAVELIN_SANS_FONT,
                           "--company", BuildInfo::Company,
                           "--out",   m_dir.filePath("pictures"), "--icons", m_dir.filePath("icons")};
    QByteArray errors;
    QCOMPARE(runGenerator(args, &errors), 0);
    QVERIFY2(errors.isEmpty() || !errors.contains("tavelin-artgen"), errors.constData());
}

// The pictures are drawn, not stored: a fresh run must give the very bytes
// that the program carries, and nothing more or less.
void TestArtGen::regeneratingReproducesTheEmbeddedPictures()
{
    Graphics::instance();  // registers the resources
    QDir fresh(m_dir.filePath("pictures"));
    struct Pair {
        QString file, resource;
    };
    QList<Pair> pairs;
    for (const art::PictureEntry& pic : art::catalogue())
        for (int scale : {1, 2})
            pairs.append({art::pictureFile(pic.name, scale), art::pictureResource(pic.name, scale)});
    for (int px : art::iconSizes())
        pairs.append({art::emblemFile(px), art::emblemResource(px)});

    QStringList expected;
    for (const Pair& p : pairs)
        expected << p.file;
    expected.sort();
    QCOMPARE(fresh.entryList({"*.argb", "*.png"}, QDir::Files, QDir::Name), expected);
    QCOMPARE(QDir(":/pictures/1x").entryList().size(), art::catalogue().size());
    QCOMPARE(QDir(":/pictures/2x").entryList().size(), art::catalogue().size());

    for (const Pair& p : pairs) {
        const QByteArray a = contents(fresh.filePath(p.file)), b = contents(p.resource);
        QVERIFY2(!a.isEmpty(), qPrintable(p.file));
        QVERIFY2(a == b, qPrintable(p.file + " differs from " + p.resource));
    }
}

void TestArtGen::desktopIconsAreTheEmblemAtEachSize()
{
    for (int px : art::iconSizes()) {
        const QString file = m_dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/example.velmora.Tavelin.png").arg(px));
        const QImage icon(file);
        QCOMPARE(icon.size(), QSize(px, px));
        QFile embedded(art::emblemResource(px));
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), art::decodePicture(embedded.readAll()));
    }
}

void TestArtGen::refusesToDrawWithoutItsFonts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no fonts named") << QStringList{"--out", "x"};
    QTest::newRow("serif missing") << QStringList{"--serif", "/nonexistent/Serif.ttf", "--sans", TAVELIN_SANS_FONT};
    QTest::newRow("not a font") << QStringList{"--serif", TAVELIN_ARTGEN, "--sans", TAVELIN_SANS_FONT};
}

// A machine without the fonts must fail the build loudly, not draw notes
// with some other face.
void TestArtGen::refusesToDrawWithoutItsFonts()
{
    QFETCH(QStringList, args);
    QTemporaryDir out;
    QByteArray errors;
    QVERIFY(runGenerator(args + QStringList{"--out", out.filePath("p")}, &errors) != 0);
    QVERIFY(errors.contains("tavelin-artgen"));
    QVERIFY(!QFile::exists(out.filePath("p/pictures.qrc")));
}

QTEST_MAIN(TestArtGen)
#include "test_artgen.moc"
