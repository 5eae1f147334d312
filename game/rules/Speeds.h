#pragma once

// Every pause of the table's animations, in seconds, in one place.
namespace Speeds {

// The roll (cup shake, rocking, throw, dice tumbling).
inline constexpr double ShakePause = 0.7;
inline constexpr double RockPause = 0.16;
inline constexpr int RockCount = 6;
inline constexpr double ThrowPause = 0.3;
inline constexpr double RollStepPause = 0.05;

// The settlement.
inline constexpr double TriplePause = 1.875;      // applause before a triple's caption
inline constexpr double LoseCaptionPause = 0.5;   // after "YOU LOSE"
inline constexpr double LosePiecePause = 0.5;     // before each lost piece vanishes
inline constexpr double WinCaptionPause = 1.0;    // after "WIN £W"
inline constexpr double PayoutPiecePause = 0.25;  // after each payout piece appears
inline constexpr double StakeHomePause = 0.5;     // before each won stake goes home
inline constexpr double CollectPause = 0.5;       // before each payout piece is collected

// Making change: one step per note taken or piece given.
inline constexpr double ChangeStepPause = 0.25;

// A piece placed or taken back from the keyboard glides in even steps.
inline constexpr int GlideSteps = 6;
inline constexpr double GlideStepPause = 0.025;

// Each piece of news stays this long for a screen reader to read before the
// next one takes its place.
inline constexpr double NewsGap = 0.5;

} // namespace Speeds
