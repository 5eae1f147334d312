#pragma once
#include <QString>

#include <functional>

// The display going away (the X server or the Wayland compositor gone: a
// crash, the end of a session) is a way of ending, like the signals, and
// the wallet of that moment is the player's.
//
// Qt's platform plugins end the process themselves when their connection
// breaks, from inside their own event handling: Qt 6.4's xcb plugin with
// exit(1) on the GUI thread, its Wayland plugin with _exit(1) on whichever
// of its two event threads sees the broken connection first (the GUI
// thread or its frame-callback thread). Each says so in one warning just
// before, and that warning is the last moment the program is asked
// anything: the watch sees it pass through the message handler, lets it be
// printed, and runs `onLoss` on the GUI thread before the plugin gets its
// end in.
class DisplayLoss {
public:
    // Whether a message is a platform plugin's word that it ends the process
    // because the display connection is gone.
    static bool isLossMessage(const QString& message);

    // Installs the watch in front of the message handler in place, once the
    // application object exists. `onLoss` runs at most once, on the GUI
    // thread, and ends the process; the product's does not return.
    static void watch(std::function<void()> onLoss);
    // Gives the message handler that was in place back.
    static void unwatch();

    // How long a plugin thread that saw the loss is held back while the GUI
    // thread ends the program; should that thread not get to it (blocked
    // somewhere), the plugin's own end follows.
    static constexpr int HandOverMs = 3000;
};
