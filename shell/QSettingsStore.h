#pragma once
#include "shell/SettingsStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The product's settings store: section "Settings" of the per-user file
// that QSettings keeps for organisation and application "Tavelin"
// ($XDG_CONFIG_HOME/Tavelin/Tavelin.conf on Linux).
//
// Reading goes straight to the file's text rather than through QSettings'
// value conversion, which turns "1,5" into a list, gives a leading "@" a
// meaning of its own and drops nothing it cannot parse visibly. Every value
// comes back exactly as written, for the program's own readers to judge.
// Writing goes through QSettings, which replaces the file atomically.
class QSettingsStore final : public SettingsStore {
public:
    // The per-user file of organisation and application "Tavelin".
    QSettingsStore();
    // A store kept in the INI file at `filePath`.
    explicit QSettingsStore(const QString& filePath);

    QString read(const QString& key, const QString& defaultText) override;
    bool write(const QList<QPair<QString, QString>>& entries) override;

    QString fileName() const { return m_fileName; }

    static inline const QString Section = QStringLiteral("Settings");
    // Larger files are not settings files; reading them is not attempted.
    static constexpr qint64 MaxFileSize = 1 << 20;

    // The raw value text of `key` in `section` of INI text, as QSettings
    // lays it out: the last entry wins, one pair of enclosing double quotes
    // and their escapes are undone, anything else is returned verbatim.
    static std::optional<QString> iniValue(const QByteArray& iniText, const QString& section,
                                           const QString& key);

private:
    QString m_fileName;
};
