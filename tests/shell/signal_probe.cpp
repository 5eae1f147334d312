// A product-wired main window closed by a signal or by the event loop being
// told to quit, the way main() wires them. Started by test_exit_signals: it
// prints what it reached; nothing printed after the close may appear.
//   signal_probe MOMENT [slow]
// MOMENT: title (the table never opened), table (a wallet off the mat),
// pause (inside a pause of the table, as in a roll), quit-pause (the event
// loop told to quit inside a pause), exit-title (the event loop ended from
// outside). "slow": the exit sequence starts ten seconds after the signal,
// the moment for a second one.
#include "ExitSignals.h"
#include "ProductWiring.h"
#include "frmMain.h"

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
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QByteArray moment = argc > 1 ? argv[1] : "";
    const bool slow = argc > 2 && QByteArray(argv[2]) == "slow";

    ProductWiring product;
    frmMain window(product.services, product.saved, product.end);
    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::received, &window, [&](int signalNumber) {
        if (slow) {
            say("closing");
            std::this_thread::sleep_for(std::chrono::seconds(10));
        }
        product.end.setEndingSignal(signalNumber);
        window.exitProgram();
    });
    window.load();
    if (moment != "title" && moment != "exit-title") {
        // A wallet with all its money off the mat, unlike the starting one.
        product.saved.wallet.walletLoaded = true;
        product.saved.wallet.Wallet = {9, 4, 6};
        product.saved.wallet.WalletValue = {90, 20, 6, 116};
    }

    QTimer::singleShot(0, &window, [&] {
        if (moment == "pause" || moment == "quit-pause") {
            say("pausing");
            if (moment == "quit-pause")
                QTimer::singleShot(20, &window, [] { QCoreApplication::quit(); });
            product.pacer.pause(5.0);
            say("after pause");
        } else if (moment == "exit-title") {
            QCoreApplication::exit(0);
        } else {
            say("waiting");
        }
    });
    app.exec();
    say("event loop returned");
    // As main() does when the event loop is ended from outside.
    window.exitProgram();
    say("after the exit sequence");
    return 3;
}
