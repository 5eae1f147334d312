#pragma once
// The product's services, wired in one place for main() and for the test
// probes that must behave exactly like the product.
#include "IniSettingsStore.h"
#include "PortalMotion.h"
#include "ReducedMotion.h"
#include "Pacer.h"
#include "ProgramEnd.h"
#include "Questions.h"
#include "Random.h"
#include "SavedState.h"
#include "Services.h"
#include "SoundPlayer.h"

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
