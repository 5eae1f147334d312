#include "shell/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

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

} // namespace

IniSettingsStore::IniSettingsStore()
    // Where QSettings keeps the user-scope file of organisation and
    // application "Tavelin" on Linux. Not asked of QSettings itself: it would
    // open and parse the file on the spot, and a pipe in its place would
    // hang the start.
    : m_fileName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
                 + OrganisationAndApplication + u'/' + OrganisationAndApplication
                 + QStringLiteral(".conf"))
{
}

IniSettingsStore::IniSettingsStore(const QString& filePath) : m_fileName(filePath) {}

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
    QByteArray old;
    const QFileInfo info(m_fileName);
    // The store may be a link to a file kept elsewhere, which is then
    // rewritten; a link to anything else (a pipe, a device) is not ours to
    // replace with a fresh file.
    if (info.isSymLink() && info.exists() && !info.isFile())
        return false;
    if (info.isFile() && info.size() <= MaxFileSize) {
        QFile file(m_fileName);
        if (file.open(QIODevice::ReadOnly))
            old = file.read(MaxFileSize);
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
    return file.commit();
}
