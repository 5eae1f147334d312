#pragma once
// The product's services, wired in one place for main() and for the test
// probes that must behave exactly like the product.
#include "desktop/PortalMotion.h"
#include "desktop/ReducedMotion.h"
#include "shell/IniSettingsStore.h"
#include "shell/Pacer.h"
#include "shell/ProgramEnd.h"
#include "shell/Questions.h"
#include "shell/Random.h"
#include "shell/SavedState.h"
#include "shell/Services.h"
#include "shell/SoundPlayer.h"

struct ProductWiring {
    SavedState saved;
    EventLoopPacer pacer;
    ClockSeededRandom random;
    MessageBoxQuestions questions;
    IniSettingsStore settings;
    SoundPlayer sound{saved.SoundOn};
    ReducedMotion motion;
    KdeGlobalsWatch kdeMotion{motion};
    PortalMotionWatch portalMotion{motion};
    Services services{saved.wallet, saved.SoundOn, pacer, sound, random, questions, settings, &motion};
    ImmediateEnd end{sound};
};
