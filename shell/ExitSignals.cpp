#include "ExitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's ends; the handler sees only the write end.
int g_readEnd = -1;
volatile int g_writeEnd = -1;
// Which of ExitSignals::Handled have the handler; set before it is installed.
volatile bool g_installed[ExitSignals::Handled.size()] = {};

void resetToDefault()
{
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (std::size_t i = 0; i < ExitSignals::Handled.size(); ++i) {
        if (g_installed[i])
            ::sigaction(ExitSignals::Handled[i], &dfl, nullptr);
    }
}

// Async-signal-safe only: sigaction, write, errno.
void onExitSignal(int signalNumber)
{
    const int savedErrno = errno;
    resetToDefault();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The pipe cannot be full: it is read at the first byte, and no second
    // one comes through this handler.
    [[maybe_unused]] const ssize_t n = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default action
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : Handled)
        sigaddset(&action.sa_mask, s); // one handler at a time
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        struct sigaction old {};
        if (::sigaction(Handled[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        g_installed[i] = true;
        ::sigaction(Handled[i], &action, nullptr);
    }
}

ExitSignals::~ExitSignals()
{
    if (g_writeEnd < 0)
        return;
    resetToDefault();
    for (volatile bool& installed : g_installed)
        installed = false;
    delete m_notifier;
    ::close(g_readEnd);
    ::close(g_writeEnd);
    g_readEnd = -1;
    g_writeEnd = -1;
}

void ExitSignals::readPipe()
{
    unsigned char byte = 0;
    if (::read(g_readEnd, &byte, 1) != 1)
        return;
    m_notifier->setEnabled(false);
    emit received(byte);
}
