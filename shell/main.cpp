#include "BuildInfo.h"
#include "ExitSignals.h"
#include "ProductWiring.h"
#include "SessionBus.h"
#include "Translations.h"
#include "frmMain.h"

#include <QApplication>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

// Without a display the toolkit aborts the start with a page of advice and
// a core dump. Its messages are held back while the application object is
// made; when that fails, one line says why and the program ends with status
// 1, before anything was read or written.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> g_held;
QtMessageHandler g_previousHandler = nullptr;

void exitWithoutDisplay(const QString& why)
{
    std::fprintf(stderr, "cannot open a display: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    ::_exit(1);
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held.append({type, QByteArray(context.category), text});
        return;
    }
    // The platform's own words say best what went wrong ("could not connect
    // to display :1"), then the plugin loader's; the fatal message itself
    // only gives generic advice.
    QStringList platform, loader;
    for (const HeldMessage& m : std::as_const(g_held)) {
        if (m.type < QtWarningMsg || !m.category.startsWith("qt.qpa."))
            continue;
        (m.category == "qt.qpa.plugin" ? loader : platform) << m.text.trimmed();
    }
    const QStringList& why = !platform.isEmpty() ? platform : loader;
    exitWithoutDisplay(!why.isEmpty() ? why.join(QStringLiteral("; "))
                                      : text.section(u'\n', 0, 0).trimmed());
}

void releaseHeldMessages()
{
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& m : std::as_const(g_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    g_held.clear();
}

} // namespace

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
    // A platform chosen by the user (offscreen, for one) may need no display.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        exitWithoutDisplay(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    // The frame opens where it stood last time; Wayland lets no program
    // place its own window, so prefer X11 (XWayland) when it is there and
    // the user has not chosen otherwise.
    if (!platformChosen && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The menu bar is always the window's own; not even asking the desktop
    // for a global one spares a session-bus round trip at start-up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    SessionBus::disableIfSilent(1500);
    g_previousHandler = qInstallMessageHandler(holdWhileStarting);
    QApplication app(argc, argv);
    releaseHeldMessages();
    Translations::installForPlayer();
    // Only the exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    ProductWiring product;
    frmMain window(product.services, product.saved, product.end);
    // A signal that closes the program runs the exit sequence, as the close
    // box does: no question, the store written, then the end.
    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::received, &window, [&](int signalNumber) {
        product.end.setEndingSignal(signalNumber);
        window.exitProgram();
    });
    window.load();
    app.exec();
    // The event loop was told to quit from outside (a session manager's
    // request, say) and the window did not close on it: close it now.
    window.exitProgram();
    return 0;
}
