#pragma once
// Opens any screen by name, the game table included, in the test host with
// scripted services, as the main window would: create, then open().

#include "ScreenChecks.h"

#include <QStringList>

namespace checks {

inline const QStringList& allScreens()
{
    static const QStringList names{"frmSplash", "frmHelp", "frmOptions",
                                   "frmAbout",  "frmSupport", "frmGame"};
    return names;
}

// Every screen opens the same way; the name says what the theme and density
// tests open.
using AnyScreen = OpenScreen;

} // namespace checks
