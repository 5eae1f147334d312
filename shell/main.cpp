#include "BuildInfo.h"
#include "shell/AppState.h"
#include "shell/Pacer.h"
#include "shell/ProgramEnd.h"
#include "shell/QSettingsStore.h"
#include "shell/Questions.h"
#include "shell/Random.h"
#include "shell/Services.h"
#include "shell/SoundPlayer.h"
#include "shell/frmMain.h"

#include <QApplication>

// Main: opens the main window; from then on the program is driven by window
// events until the exit sequence ends the process.
int main(int argc, char** argv)
{
    const QString title = QString::fromUtf8(BuildInfo::Title);
    QApplication::setOrganizationName(title);
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(BuildInfo::VersionMajor)
                                            .arg(BuildInfo::VersionMinor)
                                            .arg(BuildInfo::VersionRevision));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velmora.Tavelin"));
    QApplication app(argc, argv);
    // Only the exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    AppState state;
    EventLoopPacer pacer;
    ClockSeededRandom random;
    MessageBoxQuestions questions;
    QSettingsStore settings;
    SoundPlayer sound(state);
    Services services{state, pacer, sound, random, questions, settings};
    ImmediateEnd end(sound);

    frmMain window(services, end);
    window.load();
    return app.exec();
}
