#include "shell/QSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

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

} // namespace

QSettingsStore::QSettingsStore()
    : m_fileName(QSettings(QSettings::IniFormat, QSettings::UserScope, OrganisationAndApplication,
                           OrganisationAndApplication)
                     .fileName())
{
}

QSettingsStore::QSettingsStore(const QString& filePath) : m_fileName(filePath) {}

std::optional<QString> QSettingsStore::iniValue(const QByteArray& iniText, const QString& section,
                                                const QString& key)
{
    std::optional<QString> found;
    bool inSection = false;
    QByteArray text = iniText;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            inSection = close > 0 && line.mid(1, close - 1).trimmed() == section;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.left(eq).trimmed() != key)
            continue;
        found = unquoted(line.mid(eq + 1).trimmed());
    }
    return found;
}

QString QSettingsStore::read(const QString& key, const QString& defaultText)
{
    // Only a plain file is read: a directory, a pipe or a device in its place
    // (or an unreadable file) gives the defaults, never a hang.
    const QFileInfo info(m_fileName);
    if (!info.isFile() || info.size() > MaxFileSize)
        return defaultText;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return defaultText;
    return iniValue(file.read(MaxFileSize), Section, key).value_or(defaultText);
}

bool QSettingsStore::write(const QList<QPair<QString, QString>>& entries)
{
    // QSettings writes a temporary file beside the old one and renames it
    // into place, so a failure (read-only directory, full disk) leaves the
    // old file as it was.
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    for (const auto& [key, text] : entries)
        settings.setValue(key, text);
    settings.endGroup();
    settings.sync();
    // A FormatError only says the old file held lines QSettings could not
    // parse; the new file was still written.
    return settings.status() != QSettings::AccessError;
}
