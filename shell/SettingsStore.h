#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The per-user settings store, section "Settings" of application "Tavelin".
// Values are texts; callers parse them with the readers of
// shell/SettingsReaders.h so no value is misread by a generic converter.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text of `key`, or `defaultText` when there is none.
    virtual QString read(const QString& key, const QString& defaultText) = 0;
    // Writes all entries, in order, as one update. False when the store could
    // not be written; the previous contents are then left intact.
    virtual bool write(const QList<QPair<QString, QString>>& entries) = 0;
};
