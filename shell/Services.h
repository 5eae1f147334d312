#pragma once

struct AppState;
class Pacer;
class SoundEffectPlayer;
class RandomSource;
class Questions;
class SettingsStore;

// What the outside world provides to the screens. The product wires the real
// implementations in main.cpp; tests wire doubles.
struct Services {
    AppState& state;
    Pacer& pacer;
    SoundEffectPlayer& sound;
    RandomSource& random;
    Questions& questions;
    SettingsStore& settings;
};
