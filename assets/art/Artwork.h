#pragma once
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

// The drawing side of the picture set: every picture by name, at 1x (the
// contract size) or at a higher scale for high-density screens.
namespace art {

struct PictureEntry {
    QString name;
    QSize size;        // in logical pixels, at 1x
    bool transparent;  // has see-through parts (coin corners, emblem surroundings)
};

// Every picture of the store, in a stable order.
const QList<PictureEntry>& catalogue();

// Loads the two text faces by path; false if either file cannot be used.
bool loadFonts(const QString& serifBoldFile, const QString& sansBoldFile);

// The maker's name that the dice cup's label bears.
void setCompanyName(const QString& name);

// The picture at `scale` times its logical size. Opaque pictures come back
// as RGB32, the others as ARGB32 (not premultiplied, as PNG stores them).
QImage render(const QString& name, int scale);

// The emblem at a square size in pixels, for icons.
QImage renderEmblem(int pixels);

// Where the middle of the top face lies in a rest frame of the die, in
// logical pixels.
QPointF dieRestTopCentre();

// Desktop icon sizes, in pixels.
inline const QList<int>& iconSizes()
{
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

} // namespace art
