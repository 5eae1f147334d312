#pragma once
#include <QLatin1String>

// The screens' object names: the main window opens a screen by its name, and
// the placement rules place it by that name.
namespace ScreenNames {

inline constexpr QLatin1String Splash("frmSplash");
inline constexpr QLatin1String Game("frmGame");
inline constexpr QLatin1String Help("frmHelp");
inline constexpr QLatin1String Options("frmOptions");
inline constexpr QLatin1String About("frmAbout");
inline constexpr QLatin1String Support("frmSupport");

} // namespace ScreenNames
