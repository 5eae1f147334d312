#pragma once
#include "SettingsStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The product's settings store: section "Settings" of the per-user file
// Tavelin/Tavelin.conf in the user's configuration folder, in the layout
// QSettings gives organisation and application "Tavelin".
//
// The file is in QSettings' INI layout, but it is read and written here:
// QSettings' value conversion turns "1,5" into a list and gives a leading
// "@" a meaning of its own, and its writer, when the disk fills up part way,
// reports success after renaming a truncated file over the old one. Reading
// returns every value exactly as written, for the program's own readers to
// judge; writing edits the old text and replaces the file atomically, or
// leaves it untouched.
class IniSettingsStore final : public SettingsStore {
public:
    // The per-user file (see perUserFile). Where there is no place for it,
    // says once on standard error that settings will not be kept; reads
    // then give the defaults and writes fail.
    IniSettingsStore();
    // A store kept in the INI file at `filePath`; none when it is empty.
    explicit IniSettingsStore(const QString& filePath);

    std::optional<QString> find(const QString& key) override;
    bool write(const QList<QPair<QString, QString>>& entries) override;

    QString fileName() const { return m_fileName; }

    // Where the per-user file lives: under $XDG_CONFIG_HOME when that is an
    // absolute path (a relative one is invalid and ignored), else under
    // .config in the home folder, which is $HOME or else the account's home
    // from the password database, whichever is first an absolute path to an
    // existing folder. Empty when there is no such place.
    static QString perUserFile(const QByteArray& xdgConfigHome, const QByteArray& home,
                               const QByteArray& accountHome);

    // A temporary that a write leaves beside the file when it is killed
    // between writing and renaming is removed by a later successful write,
    // once it is this old: a younger one may be another copy's write.
    static constexpr int LeftoverAgeSeconds = 60;

    static inline const QString Section = QStringLiteral("Settings");
    // Larger files are not settings files; reading them is not attempted.
    static constexpr qint64 MaxFileSize = 1 << 20;

    // The raw value text of `key` in `section` of INI text, as QSettings
    // lays it out: the last entry wins, one pair of enclosing double quotes
    // and their escapes are undone, anything else is returned verbatim.
    static std::optional<QString> iniValue(const QByteArray& iniText, const QString& section,
                                           const QString& key);
    // INI text with `entries` set in `section`: their old lines are dropped,
    // the new ones open the first such section (or a new one at the end),
    // and every other line is kept as it was. Text that is not a settings
    // file (binary garbage) is not kept.
    static QByteArray withEntries(const QByteArray& iniText, const QString& section,
                                  const QList<QPair<QString, QString>>& entries);

private:
    QString m_fileName;
};
