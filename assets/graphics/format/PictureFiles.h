#pragma once
#include <QString>

// Where the pictures live. On disk a picture is "Anidice-3.argb" (and
// "Anidice-3@2x.argb" at double density; the form is in RawPicture.h); in the resources it is filed under
// its own name, ":/pictures/1x/Anidice(3)", so only real names resolve.
namespace art {

inline QString pictureFile(const QString& name, int scale)
{
    QString stem = name;
    stem.replace(QLatin1Char('('), QLatin1Char('-')).remove(QLatin1Char(')'));
    return scale > 1 ? QStringLiteral("%1@%2x.argb").arg(stem).arg(scale) : stem + QStringLiteral(".argb");
}

// Paths inside the resource prefix "/pictures".
inline QString pictureAlias(const QString& name, int scale) { return QStringLiteral("%1x/%2").arg(scale).arg(name); }
inline QString emblemAlias(int pixels) { return QStringLiteral("icons/%1").arg(pixels); }

inline QString pictureResource(const QString& name, int scale)
{
    return QStringLiteral(":/pictures/") + pictureAlias(name, scale);
}

inline QString emblemFile(int pixels) { return QStringLiteral("Emblem-%1.argb").arg(pixels); }
inline QString emblemResource(int pixels) { return QStringLiteral(":/pictures/") + emblemAlias(pixels); }

} // namespace art
