#pragma once
// Opens any screen by name, the game table included, in the test host with
// scripted services, as the main window would: create, then open().

#include "game/GameTable.h"
#include "screens/Screens.h"
#include "shell/Screen.h"
#include "support/Doubles.h"
#include "support/TestHost.h"

#include <QImage>
#include <QTest>
#include <QStringList>

namespace checks {

inline const QStringList& allScreens()
{
    static const QStringList names{"frmSplash", "frmHelp", "frmOptions",
                                   "frmAbout",  "frmSupport", "frmGame"};
    return names;
}

struct AnyScreen {
    TestServices services;
    TestHost host{services};
    Screen* screen = nullptr;

    explicit AnyScreen(const QString& name)
    {
        // The table rolls its resting dice at load: any draw will do.
        services.random.fallback = 0.5;
        if (name == QLatin1String("frmGame"))
            screen = createGameTable(host, &host.frame);
        else
            screen = createInformationScreen(name, host, &host.frame);
        if (screen)
            screen->open();
    }
    ~AnyScreen() { delete screen; }

    // Shows the frame as the active window, so the focus and its marks are
    // as the player sees them.
    bool activate()
    {
        host.frame.show();
        host.frame.activateWindow();
        return QTest::qWaitForWindowActive(&host.frame);
    }
    template <typename T = QWidget> T* child(const QString& name) const
    {
        return screen->findChild<T*>(name);
    }
    QImage shot() const { return screen->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace checks
