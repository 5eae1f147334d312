#pragma once
#include <QLatin1String>
#include <QString>

#include <array>

// The eight sound effects.
enum class SoundEffect { ShakeDice, RollDice, RollDiceEnd, Applause, Elevator, PeopleLaugh, RuleBritannia, DoorShut };

// The name of its "SOUNDS" resource, which the player matches without
// regard to case; written as the program has always asked for it.
inline QString soundEffectName(SoundEffect effect)
{
    constexpr std::array<const char*, 8> names{"shakedice", "RollDice", "RollDiceEnd", "applause",
                                               "elevator", "peoplelaugh", "rulebritannia", "doorshut"};
    return QLatin1String(names[static_cast<std::size_t>(effect)]);
}

// PlaySoundEffect(name): plays one of the eight sounds when sound effects
// are on. Returns at once; one channel, a new sound replaces the playing
// one. Callers depend on this interface so tests can record names, and name
// the sound by SoundEffect, so that a mistyped one does not build.
class SoundEffectPlayer {
public:
    virtual ~SoundEffectPlayer() = default;
    void PlaySoundEffect(SoundEffect effect) { PlaySoundEffect(soundEffectName(effect)); }

protected:
    // By the resource's name: what a player looks up.
    virtual void PlaySoundEffect(const QString& name) = 0;
};
