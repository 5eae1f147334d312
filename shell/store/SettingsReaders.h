#pragma once
#include <QString>

#include <optional>

namespace SettingsReaders {

// Stored stash counts are clamped to this, so totals of counts times
// denominations can never overflow.
inline constexpr int MaxStashCount = 1'000'000;

// A stash count: blanks, tabs and line feeds anywhere are skipped, then the
// leading decimal digits are the count; no leading digits reads as 0. A
// leading sign is not a digit, so "-5" reads as 0. Clamped to MaxStashCount.
int stashCount(const QString& text);

// Window coordinates Qt can hold (QWIDGETSIZE_MAX pixels), in twips.
inline constexpr float MaxPositionTwips = 16777215.0f * 15.0f;

// A window position in twips; nullopt when the text is not a finite number
// within +-MaxPositionTwips (the caller then uses its default).
std::optional<float> position(const QString& text);

// "True" is on, "False" is off; anything else is nullopt.
std::optional<bool> onOff(const QString& text);

// The written forms.
QString positionText(float twips);   // digits, leading '-' when negative
QString onOffText(bool on);          // "True" / "False"

} // namespace SettingsReaders
