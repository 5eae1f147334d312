#include "SoundResources.h"

#include "ResourcePages.h"

#include <QDir>
#include <QFile>
#include <QResource>

// Outside any namespace, as Q_INIT_RESOURCE requires: the images sit in a
// static library, so nothing would pull them in otherwise.
static void initSoundImages()
{
    Q_INIT_RESOURCE(sounds);
}

namespace {


// The entry of `dir` equal to `name` when case is ignored.
QString findIgnoringCase(const QDir& dir, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace

QByteArray fetchSoundEffect(const QString& name)
{
    static const bool registered = (initSoundImages(), true);
    Q_UNUSED(registered);
    const QString type = findIgnoringCase(QDir(QStringLiteral(":/")), QStringLiteral("SOUNDS"));
    if (type.isEmpty())
        return {};
    const QString path = findIgnoringCase(QDir(type), name);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray image = file.readAll();
    releaseResourcePages(path);
    return image;
}
