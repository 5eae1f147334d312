#pragma once
// A settings store in memory that records every write, for the tests of
// what is read and written when. QtCore only, so core tests can use it.

#include "SettingsStore.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class MemorySettings final : public SettingsStore {
public:
    QHash<QString, QString> values;
    QStringList writes; // "key=value" in the order written
    bool failWrites = false;
    std::optional<QString> find(const QString& key) override
    {
        const auto it = values.constFind(key);
        return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QList<QPair<QString, QString>>& entries) override
    {
        if (failWrites)
            return false;
        for (const auto& [k, v] : entries) {
            values.insert(k, v);
            writes << k + u'=' + v;
        }
        return true;
    }
};
