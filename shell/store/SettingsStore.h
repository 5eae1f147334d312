#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The per-user settings store, section "Settings" of application "Tavelin".
// Values are texts; callers parse them with the readers of
// SettingsReaders.h so no value is misread by a generic converter.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text of `key`; nullopt when the store has no entry for it
    // (an entry holding the empty text is an entry).
    virtual std::optional<QString> find(const QString& key) = 0;
    // The stored text of `key`, or `defaultText` when there is none.
    QString read(const QString& key, const QString& defaultText)
    {
        return find(key).value_or(defaultText);
    }
    // Writes all entries, in order, as one update; keys not listed keep what
    // the store had. False when the store could not be written; the previous
    // contents are then left intact.
    virtual bool write(const QList<QPair<QString, QString>>& entries) = 0;
};
