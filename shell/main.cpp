#include "Program.h"
#include "Translations.h"

#include <QApplication>

// Main: opens the main window; from then on the program is driven by window
// events until the exit sequence ends the process.
int main(int argc, char** argv)
{
    Program::prepare();
    QApplication app(argc, argv);
    // The player's language, before anything shows a text.
    Translations::installForPlayer();
    Program program;
    program.start();
    return program.run();
}
