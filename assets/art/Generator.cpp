// Renders the picture set into a folder for the resources, the desktop icons
// into an icon theme tree, or everything onto one contact sheet for review.
#include "ArtCommon.h"
#include "Artwork.h"
#include "PictureFiles.h"
#include "RawPicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "tavelin-artgen: %s\n", qPrintable(message));
    return 1;
}

// Pictures for the resources are written without deflate: the resource
// compiler compresses them anyway, and they then decode twice as fast.
// Icons installed on the desktop are written small.
enum class Packing { ForResources, Small };

bool writePng(const QImage& image, const QString& file, Packing packing = Packing::ForResources)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, "png");
    writer.setQuality(packing == Packing::Small ? 0 : 100);
    if (!writer.write(image))
        return false;
    return out.commit();
}

bool writeText(const QString& file, const QByteArray& text)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text);
    return out.commit();
}

int writePictures(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return fail("cannot create " + dir);
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    auto entry = [&qrc](const QString& alias, const QString& file) {
        // A bare alias: the resource path reads like the picture's name.
        qrc += "    <file alias=\"" + alias.toUtf8() + "\">" + file.toUtf8() + "</file>\n";
    };
    for (const art::PictureEntry& pic : art::catalogue()) {
        for (int scale : {1, 2}) {
            const QImage image = art::render(pic.name, scale);
            if (image.size() != pic.size * scale)
                return fail("wrong size for " + pic.name);
            const QString file = art::pictureFile(pic.name, scale);
            if (!writeText(dir + '/' + file, art::encodePicture(image)))
                return fail("cannot write " + file);
            entry(art::pictureAlias(pic.name, scale), file);
        }
    }
    for (int px : art::iconSizes()) {
        const QString file = art::emblemFile(px);
        if (!writeText(dir + '/' + file, art::encodePicture(art::renderEmblem(px))))
            return fail("cannot write " + file);
        entry(art::emblemAlias(px), file);
    }
    qrc += "</qresource>\n</RCC>\n";
    if (!writeText(dir + "/pictures.qrc", qrc))
        return fail("cannot write pictures.qrc");
    return 0;
}

int writeIcons(const QString& root)
{
    for (int px : art::iconSizes()) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(px);
        if (!QDir().mkpath(dir))
            return fail("cannot create " + dir);
        if (!writePng(art::renderEmblem(px), dir + "/example.velmora.Tavelin.png", Packing::Small))
            return fail("cannot write the icon in " + dir);
    }
    return 0;
}

// Every picture at 1x and 2x, over grey and over a checker to show its
// transparent parts; then the die frames in order, to judge the tumble.
int writeSheet(const QString& file)
{
    const int margin = 12, labelHeight = 14, rowWidth = 2300;
    struct Item {
        QString label;
        QImage image;
    };
    QList<Item> items;
    for (const art::PictureEntry& pic : art::catalogue())
        for (int scale : {1, 2})
            items.append({pic.name + (scale > 1 ? " @2x" : ""), art::render(pic.name, scale)});
    for (int px : art::iconSizes())
        items.append({QStringLiteral("icon %1").arg(px), art::renderEmblem(px)});

    // Lay out in rows.
    QList<QRect> places;
    int x = margin, y = margin, rowHeight = 0;
    for (const Item& it : items) {
        const int w = it.image.width() * 2 + 6, h = it.image.height() + labelHeight;
        if (x + w > rowWidth - margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        places.append(QRect(x, y, w, h));
        x += w + margin;
        rowHeight = std::max(rowHeight, h);
    }
    y += rowHeight + margin;
    const int stripTop = y;
    const int frameW = 92 * 2, frameH = 105 * 2;
    const int stripHeight = 2 * (frameH + labelHeight + margin);
    QImage sheet(rowWidth, stripTop + stripHeight + margin, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QRect r = places[i];
        const QImage& img = items[i].image;
        p.setPen(Qt::white);
        p.drawText(r.left(), r.top() + 10, items[i].label);
        const QPoint a(r.left(), r.top() + labelHeight), b(r.left() + img.width() + 6, r.top() + labelHeight);
        p.drawImage(a, img);
        for (int cy = 0; cy < img.height(); cy += 6)
            for (int cx = 0; cx < img.width(); cx += 6)
                p.fillRect(QRect(b + QPoint(cx, cy), QSize(std::min(6, img.width() - cx), std::min(6, img.height() - cy))),
                           ((cx + cy) / 6) % 2 ? QColor(60, 60, 60) : QColor(230, 230, 230));
        p.drawImage(b, img);
    }
    for (int f = 0; f < 24; ++f) {
        const int col = f % 12, row = f / 12;
        const QPoint at(margin + col * (frameW + 4), stripTop + row * (frameH + labelHeight + margin));
        p.setPen(Qt::white);
        p.drawText(at + QPoint(0, 10), QString::number(f));
        p.drawImage(at + QPoint(0, labelHeight), art::render(QStringLiteral("Anidice(%1)").arg(f), 2));
    }
    p.end();
    return sheet.save(file) ? 0 : fail("cannot write " + file);
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no display; the pictures must come out the same anywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto value = [&](const QString& key) {
        const qsizetype i = args.indexOf(key);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString serif = value("--serif"), sans = value("--sans");
    if (serif.isEmpty() || sans.isEmpty())
        return fail("usage: tavelin-artgen --serif FILE --sans FILE [--company NAME] [--out DIR] [--icons DIR] [--sheet FILE]");
    if (!QFile::exists(serif) || !QFile::exists(sans) || !art::loadFonts(serif, sans))
        return fail("cannot load the fonts " + serif + " and " + sans + " (Debian package fonts-liberation2)");
    if (const QString company = value("--company"); !company.isEmpty())
        art::setCompanyName(company);
    if (const QString out = value("--out"); !out.isEmpty())
        if (int rc = writePictures(out))
            return rc;
    if (const QString icons = value("--icons"); !icons.isEmpty())
        if (int rc = writeIcons(icons))
            return rc;
    if (const QString sheet = value("--sheet"); !sheet.isEmpty())
        if (int rc = writeSheet(sheet))
            return rc;
    return 0;
}
