#include "BuildInfo.h"
#include "shell/ProductWiring.h"
#include "shell/SessionBus.h"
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
    // The frame opens where it stood last time; Wayland lets no program
    // place its own window, so prefer X11 (XWayland) when it is there and
    // the user has not chosen otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The menu bar is always the window's own; not even asking the desktop
    // for a global one spares a session-bus round trip at start-up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    SessionBus::disableIfSilent(1500);
    QApplication app(argc, argv);
    // Only the exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    ProductWiring product;
    frmMain window(product.services, product.saved, product.end);
    window.load();
    return app.exec();
}
