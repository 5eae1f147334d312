#pragma once

struct PlayerWallet;
class Pacer;
class SoundEffectPlayer;
class RandomSource;
class Questions;
class SettingsStore;
class ReducedMotion;

// What the outside world provides to the screens. The product wires the real
// implementations in ProductWiring; tests wire doubles.
struct Services {
    // The player's money, kept by the table; the shell reads it for its
    // questions and stores it at exit.
    PlayerWallet& wallet;
    // The sound switch: set by the options screen, obeyed by the player.
    bool& soundOn;
    Pacer& pacer;
    SoundEffectPlayer& sound;
    RandomSource& random;
    Questions& questions;
    SettingsStore& settings;
    // The desktop's wish for less motion; none: full motion.
    const ReducedMotion* motion = nullptr;
};
