#pragma once
#include <array>

// The values the whole program shares, from start-up to exit. The main
// window owns the one instance and hands a reference to every screen.
struct AppState {
    // Sound effects on or off; read at start-up, changed by the options
    // screen, written at exit.
    bool SoundOn = true;
    // Where screens stand while the frame is maximised (twips), fixed once
    // at start-up from the frame's position as read back.
    float ChildLeft = 0;
    float ChildTop = 0;

    // The player's money off the mat. Empty (WalletLoaded false) until the
    // game table first opens; an empty wallet is written as empty texts.
    bool WalletLoaded = false;
    std::array<int, 3> Wallet{};       // pieces by denomination: £10, £5, £1
    std::array<int, 4> WalletValue{};  // pounds by denomination, then the total
};
