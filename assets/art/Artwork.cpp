#include "Artwork.h"

#include "ArtCommon.h"
#include "Noise.h"
#include "Symbols.h"

#include <QFont>
#include <QRawFont>
#include <cmath>

namespace art {
namespace {

// The two faces, read straight from their files: no font matching, so a
// machine's own configuration cannot slip another face in.
QRawFont g_faces[2];
constexpr int DesignEm = 200;
QString g_company = QStringLiteral("Velmora Software");

const char* const CupNames[] = {"CupStanding", "CupCentre", "CupLeft", "CupRight", "CupThrow"};

int indexIn(const QString& name, const QString& prefix)
{
    if (!name.startsWith(prefix + '(') || !name.endsWith(')'))
        return -1;
    bool ok = false;
    const int i = name.mid(prefix.size() + 1, name.size() - prefix.size() - 2).toInt(&ok);
    return ok ? i : -1;
}

QImage finish(QImage image, bool transparent)
{
    return transparent ? image.convertToFormat(QImage::Format_ARGB32)
                       : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

const QList<PictureEntry>& catalogue()
{
    static const QList<PictureEntry> list = [] {
        QList<PictureEntry> l{
            {"TenPound", {59, 31}, false},     {"FivePound", {56, 28}, false},
            {"OnePound", {20, 20}, true},
        };
        for (int i = 0; i < 24; ++i)
            l.append({QStringLiteral("Anidice(%1)").arg(i), {92, 105}, false});
        l.append({"Tavelin128", {128, 128}, true});
        l.append({"Tavelin32", {32, 32}, true});
        l.append({"Wood", {400, 400}, false});
        for (int i = 0; i < 6; ++i)
            l.append({QStringLiteral("Image1(%1)").arg(i), {100, 100}, false});
        const QSize cupSizes[] = {{91, 117}, {89, 137}, {111, 140}, {111, 142}, {118, 150}};
        for (int i = 0; i < 5; ++i)
            l.append({CupNames[i], cupSizes[i], false});
        for (int i = 0; i < 6; ++i)
            l.append({QStringLiteral("DocFace(%1)").arg(i), {32, 32}, false});
        l.append({"DocMat", {200, 37}, false});
        l.append({"DocTenPound", {84, 44}, false});
        l.append({"DocFivePound", {79, 40}, false});
        l.append({"DocOnePound", {27, 27}, true});
        l.append({"NoDrop", {15, 15}, true});
        return l;
    }();
    return list;
}

bool loadFonts(const QString& serifBoldFile, const QString& sansBoldFile)
{
    const QString files[2] = {serifBoldFile, sansBoldFile};
    for (int i = 0; i < 2; ++i) {
        // Outlines are taken unhinted at a large size and scaled down, so the
        // shapes do not depend on the rasteriser's hinting settings.
        g_faces[i] = QRawFont(files[i], DesignEm, QFont::PreferNoHinting);
        if (!g_faces[i].isValid())
            return false;
    }
    return true;
}

void setCompanyName(const QString& name)
{
    g_company = name;
}

QString companyName()
{
    return g_company;
}

QPainterPath textPathAt(const QString& text, Face face, QPointF origin, double em)
{
    const QRawFont& font = g_faces[static_cast<int>(face)];
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QPainterPath path;
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
        x += advances.value(i).x();
    }
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(em / DesignEm, em / DesignEm);
    return t.map(path);
}

QPainterPath textPath(const QString& text, Face face, QPointF centre, double em)
{
    QPainterPath path = textPathAt(text, face, {}, em);
    const QPointF c = path.boundingRect().center();
    return path.translated(centre - c);
}

void ditherShadow(QImage& image, const QPainterPath& shape, int scale, const QColor& dark)
{
    QImage mask(image.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.fillPath(shape, Qt::white);
    }
    const QRgb ink = dark.rgb();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (m[x] >= 128 && ((x / scale + y / scale) % 2 == 0))
                out[x] = ink;
        }
    }
}

void beginPainter(QPainter& p, QImage& image, int scale)
{
    p.begin(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
}

QColor marbleAt(double x, double y, unsigned seed)
{
    // Turbulent bands give the veins; a slow cloud keeps the stone from
    // looking printed. Coordinates are in face units, 100 to a side.
    const double warp = fbm(x * 0.022, y * 0.022, seed, 5);
    const double t = x * 0.021 + y * 0.013 + 2.6 * warp;
    const double s = std::abs(std::sin(t * M_PI));
    const double vein = std::pow(1.0 - s, 9.0);
    const double haze = std::pow(1.0 - s, 2.5) * 0.22;
    const double cloud = fbm(x * 0.03 + 40, y * 0.03, seed ^ 0x5bd1e995U, 3) - 0.5;
    const double k = std::clamp(vein * 0.4 + haze * 0.7 + cloud * 0.14, 0.0, 1.0);
    const QColor white(252, 252, 249), veinInk(146, 176, 150);
    auto mix = [k](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * k)); };
    return QColor(mix(white.red(), veinInk.red()), mix(white.green(), veinInk.green()),
                  mix(white.blue(), veinInk.blue()));
}

QImage dieFace(int pixels, int symbol, unsigned seed, double symbolWeight, double symbolTurn)
{
    QImage face(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Marble in a fixed 100-unit design space, so every size shows one stone.
    const double unit = 100.0 / pixels;
    for (int y = 0; y < pixels; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < pixels; ++x)
            line[x] = marbleAt((x + 0.5) * unit, (y + 0.5) * unit, seed).rgb();
    }
    QPainter p(&face);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(pixels / 100.0, pixels / 100.0);
    // Rounded edges: a soft darkening towards the rim of the face.
    for (int i = 0; i < 6; ++i) {
        const double inset = i * 1.1;
        p.setPen(QPen(QColor(90, 110, 95, 26 - i * 4), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(inset + 0.6, inset + 0.6, 98.8 - 2 * inset, 98.8 - 2 * inset), 9, 9);
    }
    if (symbol >= 0) {
        p.translate(50, 50);
        p.rotate(symbolTurn);
        p.translate(-50, -50);
        paintSymbol(p, symbolAt(symbol), QRectF(19, 19, 62, 62), symbolWeight);
    }
    return face;
}

QImage render(const QString& name, int scale)
{
    const auto& list = catalogue();
    auto it = std::find_if(list.begin(), list.end(), [&](const PictureEntry& s) { return s.name == name; });
    if (it == list.end() || scale < 1)
        return {};
    const bool transparent = it->transparent;
    QImage image;
    if (name == "TenPound" || name == "DocTenPound")
        image = renderNote(true, it->size, scale);
    else if (name == "FivePound" || name == "DocFivePound")
        image = renderNote(false, it->size, scale);
    else if (name == "OnePound" || name == "DocOnePound")
        image = renderCoin(it->size, scale);
    else if (int f = indexIn(name, "Anidice"); f >= 0)
        image = renderDieFrame(f, scale);
    else if (name == "Tavelin128" || name == "Tavelin32")
        image = renderEmblemAt(it->size.width(), scale);
    else if (name == "Wood")
        image = renderWood(it->size, scale);
    else if (int m = indexIn(name, "Image1"); m >= 0)
        image = renderMatSquare(m, scale);
    else if (int d = indexIn(name, "DocFace"); d >= 0)
        image = renderDocFace(d, scale);
    else if (name == "DocMat")
        image = renderDocMat(scale);
    else if (name == "NoDrop")
        image = renderNoDrop(scale);
    else
        for (int pose = 0; pose < 5; ++pose)
            if (name == CupNames[pose])
                image = renderCup(pose, scale);
    return finish(image, transparent);
}

QImage renderEmblem(int pixels)
{
    return finish(renderEmblemAt(pixels, 1), true);
}

} // namespace art
