#pragma once
// The product's services, wired in one place for main() and for the test
// probes that must behave exactly like the product.
#include "shell/AppState.h"
#include "shell/IniSettingsStore.h"
#include "shell/Pacer.h"
#include "shell/ProgramEnd.h"
#include "shell/Questions.h"
#include "shell/Random.h"
#include "shell/Services.h"
#include "shell/SoundPlayer.h"

struct ProductWiring {
    AppState state;
    EventLoopPacer pacer;
    ClockSeededRandom random;
    MessageBoxQuestions questions;
    IniSettingsStore settings;
    SoundPlayer sound{state.SoundOn};
    Services services{state, pacer, sound, random, questions, settings};
    ImmediateEnd end{sound};
};
