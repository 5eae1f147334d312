// The program as main() wires it (Program), told to close while a pause of
// the table is waiting in its nested event loop. Started by
// test_exit_process: it prints what it reached, and nothing printed after
// the close may appear.
//   exit_probe menu|closebox|table
// "table": no close of its own; it waits at the table for a signal.
#include "Program.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {
void say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    Program::prepare();
    QApplication app(argc, argv);
    const QByteArray how = argc > 1 ? argv[1] : "";
    const bool viaMenu = how == "menu";

    Program program;
    program.start();
    // A wallet whose money all lies on the mat: Exit asks nothing.
    PlayerWallet& wallet = program.product.saved.wallet;
    wallet.walletLoaded = true;
    // Not the starting wallet: the store must get this one.
    wallet.Wallet = {7, 3, 9};
    wallet.WalletValue = {70, 15, 9, viaMenu ? 0 : 94};

    frmMain& window = program.window;
    QTimer::singleShot(0, &window, [&] {
        if (how == "table") {
            say("waiting");
            return;
        }
        say("pausing");
        QTimer::singleShot(20, &window, [&] {
            if (viaMenu)
                window.findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
            else
                window.close();
        });
        program.product.pacer.pause(2.0);
        say("after pause");
    });
    program.run();
    say("event loop returned");
    return 3;
}
