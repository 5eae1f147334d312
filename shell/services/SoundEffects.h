#pragma once
#include <QString>

// PlaySoundEffect(name): plays one of the eight named sounds when sound
// effects are on. Returns at once; one channel, a new sound replaces the
// playing one. Callers depend on this interface so tests can record names.
class SoundEffectPlayer {
public:
    virtual ~SoundEffectPlayer() = default;
    virtual void PlaySoundEffect(const QString& name) = 0;
};
