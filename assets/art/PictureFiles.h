#pragma once
#include <QString>

// How a picture's name becomes a file name in the resources: "Anidice(3)"
// is stored as "Anidice-3.png", its double-density copy as "Anidice-3@2x.png".
namespace art {

inline QString pictureFile(const QString& name, int scale)
{
    QString stem = name;
    stem.replace(QLatin1Char('('), QLatin1Char('-')).remove(QLatin1Char(')'));
    return scale > 1 ? QStringLiteral("%1@%2x.png").arg(stem).arg(scale) : stem + QStringLiteral(".png");
}

inline QString emblemFile(int pixels) { return QStringLiteral("Emblem-%1.png").arg(pixels); }

} // namespace art
