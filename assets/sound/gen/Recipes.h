#pragma once
// The eight recordings. Each recipe fills exactly `frames` samples at `rate`
// and is mastered to its loudness target; the seed makes every run identical.

#include "Dsp.h"

namespace soundgen {

Signal makeApplause(double rate, std::size_t frames);
Signal makeDoorShut(double rate, std::size_t frames);
Signal makeElevator(double rate, std::size_t frames);
Signal makePeopleLaugh(double rate, std::size_t frames);
Signal makeRollDice(double rate, std::size_t frames);
Signal makeRollDiceEnd(double rate, std::size_t frames);
Signal makeRuleBritannia(double rate, std::size_t frames);
Signal makeShakeDice(double rate, std::size_t frames);

} // namespace soundgen
