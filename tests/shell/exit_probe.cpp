// A product-wired main window that is told to close while a pause of the
// table is waiting in its nested event loop. Started by test_exit_process:
// it prints what it reached, and nothing printed after the close may appear.
//   exit_probe menu|closebox
#include "ProductWiring.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool viaMenu = argc > 1 && QByteArray(argv[1]) == "menu";

    ProductWiring product;
    frmMain window(product.services, product.saved, product.end);
    window.load();
    // A wallet whose money all lies on the mat: Exit asks nothing.
    PlayerWallet& wallet = product.saved.wallet;
    EventLoopPacer& pacer = product.pacer;
    wallet.walletLoaded = true;
    // Not the starting wallet: the store must get this one.
    wallet.Wallet = {7, 3, 9};
    wallet.WalletValue = {70, 15, 9, viaMenu ? 0 : 94};

    QTimer::singleShot(0, &window, [&] {
        std::printf("pausing\n");
        std::fflush(stdout);
        QTimer::singleShot(20, &window, [&] {
            if (viaMenu)
                window.findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
            else
                window.close();
        });
        pacer.pause(2.0);
        std::printf("after pause\n");
        std::fflush(stdout);
    });
    app.exec();
    std::printf("event loop returned\n");
    return 3;
}
