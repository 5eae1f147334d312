#include "IniSettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString OrganisationAndApplication = QStringLiteral("Tavelin");

// Undoes QSettings' quoting of a string value: "text with \" and \\".
QString unquoted(const QString& v)
{
    if (v.size() < 2 || !v.startsWith(u'"') || !v.endsWith(u'"'))
        return v;
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 1; i < v.size() - 1; ++i) {
        QChar c = v.at(i);
        if (c == u'\\' && i + 1 < v.size() - 1) {
            const QChar n = v.at(++i);
            c = n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n == u'r' ? QChar(u'\r') : n;
        }
        out += c;
    }
    return out;
}

// A value as QSettings would write it, so that both read it back alike.
QString quotedIfNeeded(const QString& v)
{
    const bool plain = v == v.trimmed() && !v.startsWith(u'@')
        && std::none_of(v.begin(), v.end(), [](QChar c) {
               return c == u'"' || c == u'\\' || c == u',' || c == u';' || c == u'=' || c.unicode() < 0x20;
           });
    if (plain)
        return v;
    QString out = QStringLiteral("\"");
    for (const QChar c : v) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out + u'"';
}

QByteArray withoutByteOrderMark(const QByteArray& text)
{
    return text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
}

// Whether old text is worth keeping: valid UTF-8 without control bytes.
bool looksLikeText(const QByteArray& text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text);
    Q_UNUSED(decoded);
    return !utf8.hasError();
}

// The section a header line opens, if it is one.
std::optional<QString> sectionOf(const QString& trimmedLine)
{
    if (!trimmedLine.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmedLine.indexOf(u']');
    return close > 0 ? trimmedLine.mid(1, close - 1).trimmed() : QString();
}

// The key of an entry line, if it is one.
std::optional<QString> keyOf(const QString& trimmedLine)
{
    if (trimmedLine.startsWith(u';') || trimmedLine.startsWith(u'#'))
        return std::nullopt;
    const qsizetype eq = trimmedLine.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    return trimmedLine.left(eq).trimmed();
}

// The home folder the password database gives this account, if any.
QByteArray accountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? size : 16384, Qt::Uninitialized);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), std::size_t(buffer.size()), &found) != 0
        || !found || !found->pw_dir)
        return {};
    return QByteArray(found->pw_dir);
}

// The file QSaveFile really replaces: it follows links, as the store may be
// a link to a file kept elsewhere, and puts its temporaries beside that.
QString finalTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Whether `name` is what QSaveFile calls its temporary for `base`: the
// base name, a dot and six random ASCII letters of either case. A word
// such as "backup", "Backup" or "BACKUP" fits that too and may be the
// user's own copy: at least two letters of each case are asked for, which
// nearly four in five random names have.
bool isTemporaryName(const QString& name, const QString& base)
{
    if (name.size() != base.size() + 7 || !name.startsWith(base) || name.at(base.size()) != u'.')
        return false;
    int upper = 0, lower = 0;
    for (auto it = name.cend() - 6; it != name.cend(); ++it) {
        const char16_t c = it->unicode();
        if (c >= u'A' && c <= u'Z')
            ++upper;
        else if (c >= u'a' && c <= u'z')
            ++lower;
        else
            return false;
    }
    return upper >= 2 && lower >= 2;
}

// Removes what killed writes of this file left beside it: regular files
// of this user, named as its temporaries, holding settings text and old
// enough not to be a write under way. Anything else in the folder stays.
void removeLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QString base = info.fileName();
    const qint64 before = QDateTime::currentSecsSinceEpoch() - IniSettingsStore::LeftoverAgeSeconds;
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isTemporaryName(it.fileName(), base))
            continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid() || st.st_mtime > before
            || st.st_size > IniSettingsStore::MaxFileSize)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)
            || !looksLikeText(withoutByteOrderMark(file.read(st.st_size))))
            continue;
        file.close();
        ::unlink(QFile::encodeName(path).constData());
    }
}

} // namespace

IniSettingsStore::IniSettingsStore()
    // Not asked of QSettings or QStandardPaths: the one would open and parse
    // the file on the spot (a pipe in its place would hang the start), the
    // other takes a relative XDG_CONFIG_HOME and a missing HOME as they come.
    : m_fileName(perUserFile(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"), accountHome()))
{
    if (m_fileName.isEmpty())
        qWarning("%s", qUtf8Printable(QCoreApplication::translate(
                           "IniSettingsStore", "settings will not be kept: there is no home folder to keep them in")));
}

IniSettingsStore::IniSettingsStore(const QString& filePath) : m_fileName(filePath) {}

QString IniSettingsStore::perUserFile(const QByteArray& xdgConfigHome, const QByteArray& home,
                                      const QByteArray& accountHome)
{
    const QString file = u'/' + OrganisationAndApplication + u'/' + OrganisationAndApplication
        + QStringLiteral(".conf");
    const QString configHome = QFile::decodeName(xdgConfigHome);
    if (configHome.startsWith(u'/'))
        return QDir::cleanPath(configHome + file);
    for (const QByteArray& candidate : {home, accountHome}) {
        const QString folder = QFile::decodeName(candidate);
        if (folder.startsWith(u'/') && QFileInfo(folder).isDir())
            return QDir::cleanPath(folder + QStringLiteral("/.config") + file);
    }
    return {};
}

std::optional<QString> IniSettingsStore::iniValue(const QByteArray& iniText, const QString& section,
                                                const QString& key)
{
    std::optional<QString> found;
    bool inSection = false;
    for (const QByteArray& rawLine : withoutByteOrderMark(iniText).split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (const auto opened = sectionOf(line)) {
            inSection = *opened == section;
            continue;
        }
        if (!inSection || keyOf(line) != key)
            continue;
        found = unquoted(line.mid(line.indexOf(u'=') + 1).trimmed());
    }
    return found;
}

QByteArray IniSettingsStore::withEntries(const QByteArray& iniText, const QString& section,
                                       const QList<QPair<QString, QString>>& entries)
{
    QStringList keys;
    QByteArray block;
    for (const auto& [key, text] : entries) {
        keys << key;
        block += (key + u'=' + quotedIfNeeded(text)).toUtf8() + '\n';
    }

    const QByteArray old = withoutByteOrderMark(iniText);
    QList<QByteArray> lines;
    if (looksLikeText(old) && !old.isEmpty()) {
        lines = old.split('\n');
        if (lines.last().isEmpty())
            lines.removeLast(); // the final line feed
    }

    QByteArray out;
    bool inSection = false;
    bool placed = false;
    for (const QByteArray& rawLine : lines) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (const auto opened = sectionOf(line)) {
            inSection = *opened == section;
            out += rawLine + '\n';
            if (inSection && !placed) {
                out += block;
                placed = true;
            }
            continue;
        }
        if (inSection) {
            if (const auto key = keyOf(line); key && keys.contains(*key))
                continue;
        }
        out += rawLine + '\n';
    }
    if (!placed) {
        if (!out.isEmpty() && !out.endsWith("\n\n"))
            out += '\n';
        out += '[' + section.toUtf8() + "]\n" + block;
    }
    return out;
}

std::optional<QString> IniSettingsStore::find(const QString& key)
{
    // Only a plain file is read: a directory, a pipe or a device in its place
    // (or an unreadable file) holds no entries, and never hangs the reader.
    const QFileInfo info(m_fileName);
    if (!info.isFile() || info.size() > MaxFileSize)
        return std::nullopt;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return iniValue(file.read(MaxFileSize), Section, key);
}

bool IniSettingsStore::write(const QList<QPair<QString, QString>>& entries)
{
    if (m_fileName.isEmpty())
        return false;
    QByteArray old;
    const QFileInfo info(m_fileName);
    bool oldRead = false;
    if (info.isFile() && info.size() <= MaxFileSize) {
        QFile file(m_fileName);
        if (file.open(QIODevice::ReadOnly)) {
            old = file.read(MaxFileSize);
            oldRead = true;
        }
    }
    // The store may be a link to a file kept elsewhere, which is then
    // rewritten. A link to anything else (a pipe, a device, or a file that
    // is no settings text) is the user's own, not ours to replace.
    if (info.isSymLink() && info.exists()) {
        const char* what = nullptr;
        if (!info.isFile())
            what = QT_TRANSLATE_NOOP("IniSettingsStore", "something that is not a file");
        else if (!oldRead || !looksLikeText(withoutByteOrderMark(old)))
            what = QT_TRANSLATE_NOOP("IniSettingsStore", "a file that is not a settings file");
        if (what) {
            qWarning("%s", qUtf8Printable(QCoreApplication::translate(
                               "IniSettingsStore", "settings not written: %1 links to %2, which is left as it is")
                               .arg(QDir::toNativeSeparators(m_fileName),
                                    QCoreApplication::translate("IniSettingsStore", what))));
            return false;
        }
    }
    const QByteArray text = withEntries(old, Section, entries);

    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // A temporary file beside the old one, renamed over it only once all of
    // it is on the disk. Unbuffered, so a short write (a full disk) is seen
    // here and not lost in a flush.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit())
        return false;
    removeLeftovers(finalTarget(m_fileName));
    return true;
}
