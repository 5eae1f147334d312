#include "Program.h"

#include "BuildInfo.h"
#include "DisplayLoss.h"
#include "SessionBus.h"

#include <QApplication>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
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
bool g_holding = false;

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
    if (!g_holding)
        return;
    g_holding = false;
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& m : std::as_const(g_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    g_held.clear();
}

} // namespace

void Program::prepare()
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
    // place its own window, so prefer X11 (Xwayland) when it is there and
    // the user has not chosen otherwise. Without an X display Qt takes its
    // Wayland plugin of itself.
    if (!platformChosen && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The menu bar is always the window's own; not even asking the desktop
    // for a global one spares a session-bus round trip at start-up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    SessionBus::disableIfSilent(1500);
    g_holding = true;
    g_previousHandler = qInstallMessageHandler(holdWhileStarting);
}

Program::AfterApplication::AfterApplication()
{
    releaseHeldMessages();
    // Only the exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

Program::Program()
{
    DisplayLoss::watch([this] { endWithoutDisplay(); });
}

void Program::start()
{
    // A signal that closes the program runs the exit sequence, as the close
    // box does: no question, the store written, then the end by that signal.
    QObject::connect(&exitSignals, &ExitSignals::received, &window, [this](int signalNumber) {
        product.end.setEndingSignal(signalNumber);
        window.exitProgram();
    });
    window.load();
}

int Program::run()
{
    QApplication::exec();
    // The event loop was told to quit from outside and the window did not
    // close on it: close it now.
    window.exitProgram();
    return 0; // not reached: the exit sequence ends the process
}

void Program::endWithoutDisplay()
{
    // As the exit sequence stores for a signal, but nothing of it that needs
    // the display: no window is hidden, no question asked, no sound played
    // (the session it would be heard in has gone). The store is replaced
    // atomically or not at all, so the plugin's own end, should it come
    // first, leaves the old one whole.
    window.storeWithoutDisplay();
    std::fflush(nullptr);
    // The status the plugin gives: the program did not end of its own will.
    std::_Exit(1);
}
