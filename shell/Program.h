#pragma once
#include "ExitSignals.h"
#include "ProductWiring.h"
#include "frmMain.h"

// The program as it ships, wired once: main() is these few calls, and the
// test probes that must behave exactly like the product make the same ones.
//
//     Program::prepare();            // before the application object
//     QApplication app(argc, argv);
//     Program program;
//     program.start();
//     return program.run();
class Program {
    // First of all: the held messages let through, now that the
    // application object exists.
    struct AfterApplication {
        AfterApplication();
    } m_afterApplication;

public:
    // Before the application object: the names the desktop and the store
    // know the program by, the platform (X11 wherever there is an X
    // display), the session bus checked. Without a display, says why in one
    // line and ends the process with status 1; the toolkit's messages are
    // held back meanwhile, for the constructor to let through.
    static void prepare();

    // The product's services and main window, and every way of ending
    // besides the exit sequence's own: the signals of ExitSignals and the
    // display going away (see DisplayLoss) both store what the exit
    // sequence stores. Once the application object exists.
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window's load: the frame shown, the title screen open. From
    // here on a signal closes the program; a handler a probe connects to
    // ExitSignals::received before this runs before the exit sequence.
    void start();

    // The event loop, until the exit sequence ends the process; when the
    // loop is ended from outside (a session manager's request, say) and the
    // window did not close on it, the exit sequence runs then.
    int run();

    ProductWiring product;
    frmMain window{product.services, product.saved, product.end};
    ExitSignals exitSignals;

private:
    [[noreturn]] void endWithoutDisplay();
};
