// The program as main() wires it (Program), closed by a signal or by the
// event loop being told to quit. Started by test_exit_signals: it prints
// what it reached; nothing printed after the close may appear.
//   signal_probe MOMENT [slow]
// MOMENT: title (the table never opened), table (a wallet off the mat),
// pause (inside a pause of the table, as in a roll), quit-pause (the event
// loop told to quit inside a pause), exit-title (the event loop ended from
// outside). "slow": the exit sequence starts ten seconds after the signal,
// the moment for a second one.
#include "Program.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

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
    const QByteArray moment = argc > 1 ? argv[1] : "";
    const bool slow = argc > 2 && QByteArray(argv[2]) == "slow";

    Program program;
    if (slow) {
        // Connected first, so it runs before the product's own handler.
        QObject::connect(&program.exitSignals, &ExitSignals::received, [] {
            say("closing");
            std::this_thread::sleep_for(std::chrono::seconds(10));
        });
    }
    program.start();
    PlayerWallet& wallet = program.product.saved.wallet;
    if (moment != "title" && moment != "exit-title") {
        // A wallet with all its money off the mat, unlike the starting one.
        wallet.walletLoaded = true;
        wallet.Wallet = {9, 4, 6};
        wallet.WalletValue = {90, 20, 6, 116};
    }

    QTimer::singleShot(0, &program.window, [&] {
        if (moment == "pause" || moment == "quit-pause") {
            say("pausing");
            if (moment == "quit-pause")
                QTimer::singleShot(20, &program.window, [] { QCoreApplication::quit(); });
            program.product.pacer.pause(5.0);
            say("after pause");
        } else if (moment == "exit-title") {
            QCoreApplication::exit(0);
        } else {
            say("waiting");
        }
    });
    program.run();
    say("after the exit sequence");
    return 3;
}
