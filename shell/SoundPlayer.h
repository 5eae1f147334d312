#pragma once
#include "SoundDrain.h"
#include "SoundEffects.h"

// The product's PlaySoundEffect: fetches the named WAVE image from the
// resources at every call and plays it on one channel.
//
// The sound server is spoken to only from the player's own audio thread, so
// no call here waits on it: with no server, a hung one or one that goes
// away, sounds are simply not heard.
class SoundPlayer final : public SoundEffectPlayer, public SoundDrain {
public:
    // soundOn is the shell's switch, read at every call; it outlives the player.
    explicit SoundPlayer(const bool& soundOn);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void PlaySoundEffect(const QString& name) override;
    // At exit: lets the sound that is playing finish (at most maxMs) without
    // dispatching window events.
    //
    // Blocks until the sound started last has been heard out, or maxMs have
    // passed, whichever comes first. Returns at once when sounds are off,
    // nothing is playing, or there is no server to play on.
    void finishPlaying(int maxMs) override;

private:
    struct Impl;
    Impl* d;
};
