#pragma once
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// The player's money off the mat. Empty (walletLoaded false) until the game
// table first opens; lives from start-up to exit.
struct PlayerWallet {
    bool walletLoaded = false;
    std::array<int, 3> Wallet{};       // pieces by denomination: £10, £5, £1
    std::array<int, 4> WalletValue{};  // pounds by denomination, then the total
};

// What the program remembers from one run to the next, and the one place
// that knows its keys, their texts and what each run writes back.
struct SavedState {
    // Sound effects on or off; read at start-up, switched by the options
    // screen, written at exit.
    bool SoundOn = true;
    // The frame's stored place in twips; nullopt when missing or unreadable.
    std::optional<float> MainLeft;
    std::optional<float> MainTop;
    // The stash texts as found at start-up; nullopt for a missing key.
    std::array<std::optional<QString>, 3> stashAtStart;
    PlayerWallet wallet;

    // Start-up: MainLeft, MainTop, SoundOn (default on), then the stash.
    void load(SettingsStore& store);

    // The remembered money as piece counts by denomination, read when the
    // table opens; missing or unreadable counts are 0.
    static std::array<int, 3> readStash(SettingsStore& store);

    // Exit: SoundOn; the wallet's counts, or, in a run that never opened
    // the table, the stash texts as found at start-up (a missing key stays
    // missing); then the frame's place in twips when given (nullopt: the
    // store keeps the place of an earlier exit). False when the store could
    // not be written.
    bool save(SettingsStore& store, std::optional<QPointF> framePosition) const;
};
