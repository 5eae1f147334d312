#pragma once
#include "shell/SoundEffects.h"

struct AppState;

// The product's PlaySoundEffect: fetches the named WAVE image from the
// resources at every call and plays it on one channel.
class SoundPlayer final : public SoundEffectPlayer {
public:
    explicit SoundPlayer(const AppState& state);
    ~SoundPlayer() override;
    void PlaySoundEffect(const QString& name) override;
    // At exit: lets the sound that is playing finish (at most maxMs) without
    // dispatching window events.
    void finishPlaying(int maxMs);

private:
    struct Impl;
    Impl* d;
};
