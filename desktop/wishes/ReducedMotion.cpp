#include "ReducedMotion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

void ReducedMotion::report(Source source, std::optional<bool> reduced)
{
    m_said[int(source)] = reduced;
    bool now = false;
    for (const std::optional<bool>& said : m_said)
        now = now || said.value_or(false);
    if (now == m_reduced)
        return;
    m_reduced = now;
    emit changed(now);
}

namespace KdeMotion {

namespace {
// "KDE][$i" -> "KDE", "AnimationDurationFactor[$i]" -> "AnimationDurationFactor".
QByteArray withoutFlags(QByteArray name)
{
    const qsizetype flag = name.indexOf("[$");
    if (flag >= 0)
        name.truncate(flag);
    if (name.endsWith(']'))
        name.chop(1);
    return name.trimmed();
}
} // namespace

std::optional<double> durationFactor(const QByteArray& kdeglobals)
{
    std::optional<double> factor;
    bool inKde = false;
    for (const QByteArray& raw : kdeglobals.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inKde = withoutFlags(line.mid(1)) == "KDE";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inKde || eq < 0 || withoutFlags(line.left(eq)) != "AnimationDurationFactor")
            continue;
        bool ok = false;
        const double value = line.mid(eq + 1).trimmed().toDouble(&ok);
        // The last assignment wins, as in KDE's own reader.
        if (ok)
            factor = value;
    }
    return factor;
}

QStringList configFiles()
{
    QStringList dirs;
    // A relative XDG path is invalid and ignored.
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    dirs << (QDir::isAbsolutePath(home) ? home : QDir::homePath() + QStringLiteral("/.config"));
    QStringList system;
    for (const QString& d : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            system << d;
    dirs << (system.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : system);
    QStringList files;
    for (const QString& d : std::as_const(dirs))
        files << QDir(d).filePath(QStringLiteral("kdeglobals"));
    return files;
}

std::optional<bool> reducedFrom(const QStringList& files)
{
    for (const QString& path : files) {
        QFile file(path);
        // A settings file is small; a huge one is not KDE's and is not read whole.
        if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
            continue;
        if (const std::optional<double> factor = durationFactor(file.readAll()))
            return *factor <= 0;
    }
    return std::nullopt;
}

} // namespace KdeMotion

KdeGlobalsWatch::KdeGlobalsWatch(ReducedMotion& motion, QStringList files, QObject* parent)
    : QObject(parent), m_motion(motion), m_files(std::move(files)), m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &KdeGlobalsWatch::reread);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &KdeGlobalsWatch::reread);
    reread();
}

void KdeGlobalsWatch::reread()
{
    m_motion.report(ReducedMotion::Source::KdeGlobals, KdeMotion::reducedFrom(m_files));
    watch();
}

// A file replaced by a rename is no longer the one watched, and one made
// later was not there to be watched: watch the folders, and each file anew.
void KdeGlobalsWatch::watch()
{
    QStringList wanted;
    for (const QString& f : std::as_const(m_files)) {
        const QFileInfo info(f);
        if (info.exists())
            wanted << f;
        if (info.dir().exists())
            wanted << info.absolutePath();
    }
    wanted.removeDuplicates();
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    for (const QString& w : wanted)
        if (!watched.contains(w))
            m_watcher->addPath(w);
    // A file that was replaced is watched by its new inode only once re-added.
    for (const QString& f : m_watcher->files())
        if (QFileInfo::exists(f)) {
            m_watcher->removePath(f);
            m_watcher->addPath(f);
        }
}
