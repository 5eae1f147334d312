#include "SavedState.h"

#include "SettingsReaders.h"
#include "SettingsStore.h"

namespace {

const QString MainLeftKey = QStringLiteral("MainLeft");
const QString MainTopKey = QStringLiteral("MainTop");
const QString SoundOnKey = QStringLiteral("SoundOn");

QString stashKey(std::size_t d)
{
    return QStringLiteral("Stash%1").arg(d);
}

std::optional<float> positionIn(SettingsStore& store, const QString& key)
{
    const std::optional<QString> text = store.find(key);
    return text ? SettingsReaders::position(*text) : std::nullopt;
}

} // namespace

void SavedState::load(SettingsStore& store)
{
    MainLeft = positionIn(store, MainLeftKey);
    MainTop = positionIn(store, MainTopKey);
    SoundOn = SettingsReaders::onOff(store.find(SoundOnKey).value_or(QString())).value_or(true);
    // Kept to be written back unchanged by a run that never opens the table.
    for (std::size_t d = 0; d < stashAtStart.size(); ++d)
        stashAtStart[d] = store.find(stashKey(d));
}

std::array<int, 3> SavedState::readStash(SettingsStore& store)
{
    std::array<int, 3> counts{};
    for (std::size_t d = 0; d < counts.size(); ++d)
        counts[d] = SettingsReaders::stashCount(store.read(stashKey(d), QStringLiteral("0")));
    return counts;
}

bool SavedState::save(SettingsStore& store, std::optional<QPointF> framePosition) const
{
    using namespace SettingsReaders;
    QList<QPair<QString, QString>> entries;
    entries.append({SoundOnKey, onOffText(SoundOn)});
    for (std::size_t d = 0; d < stashAtStart.size(); ++d) {
        // A run that never opened the table has no wallet of its own: the
        // money of an earlier game stays remembered as it was found.
        if (wallet.walletLoaded)
            entries.append({stashKey(d), QString::number(wallet.Wallet[d])});
        else if (stashAtStart[d])
            entries.append({stashKey(d), *stashAtStart[d]});
    }
    if (framePosition) {
        entries.append({MainLeftKey, positionText(float(framePosition->x()))});
        entries.append({MainTopKey, positionText(float(framePosition->y()))});
    }
    return store.write(entries);
}
