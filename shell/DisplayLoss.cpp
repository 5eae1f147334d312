#include "DisplayLoss.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

bool g_watching = false;
// Read by whichever thread logs.
std::atomic<QtMessageHandler> g_next{nullptr};
std::function<void()> g_onLoss;
std::atomic<bool> g_lost{false};

void runOnLoss()
{
    // Once: the two Wayland threads may both see the loss.
    if (!g_lost.exchange(true))
        g_onLoss();
}

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The plugin's line is printed as ever, before anything else happens.
    const QtMessageHandler next = g_next;
    (next ? next : qt_message_output)(type, context, text);
    if (type != QtWarningMsg || !DisplayLoss::isLossMessage(text))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        runOnLoss();
        return;
    }
    // A plugin thread: the wallet is the GUI thread's to read, so the GUI
    // thread runs the end, the next time it handles an event (also inside
    // a pause or a question), and this thread waits for it instead of
    // ending the process under it.
    QMetaObject::invokeMethod(app, runOnLoss, Qt::QueuedConnection);
    std::this_thread::sleep_for(std::chrono::milliseconds(DisplayLoss::HandOverMs));
}

} // namespace

bool DisplayLoss::isLossMessage(const QString& message)
{
    // Qt 6.4's words: qxcbconnection.cpp ("The X11 connection broke (error
    // 1). Did the X11 server die?"), its Xlib I/O error handler ("The X11
    // connection broke: I/O error (code 1)") and qwaylanddisplay.cpp.
    static const char* const lastWords[] = {
        "The X11 connection broke",
        "The Wayland connection broke",
        "The Wayland connection experienced a fatal error",
    };
    for (const char* words : lastWords) {
        if (message.startsWith(QLatin1String(words)))
            return true;
    }
    return false;
}

void DisplayLoss::watch(std::function<void()> onLoss)
{
    unwatch();
    g_onLoss = std::move(onLoss);
    g_lost = false;
    g_watching = true;
    g_next = qInstallMessageHandler(watchMessages);
}

void DisplayLoss::unwatch()
{
    if (!g_watching)
        return;
    g_watching = false;
    qInstallMessageHandler(g_next);
    g_next = nullptr;
}
