#include "SessionBus.h"

#include <QByteArray>
#include <QList>
#include <QElapsedTimer>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket named by the first "unix:" address of a bus address list, with
// the address syntax's %XX escapes undone; empty when there is none.
struct UnixAddress {
    QByteArray path;
    bool abstract = false;
};

UnixAddress firstUnixAddress(const QByteArray& list)
{
    for (const QByteArray& address : list.split(';')) {
        if (!address.startsWith("unix:"))
            continue;
        for (const QByteArray& pair : address.mid(5).split(',')) {
            const bool isPath = pair.startsWith("path="), isAbstract = pair.startsWith("abstract=");
            if (!isPath && !isAbstract)
                continue;
            return {QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1)), isAbstract};
        }
    }
    return {};
}

// Waits until the socket is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, const QElapsedTimer& clock, int timeoutMs)
{
    for (;;) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, left);
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// True unless the bus accepted the connection and then stayed silent.
bool answers(const UnixAddress& a, int timeoutMs)
{
    sockaddr_un sun{};
    sun.sun_family = AF_UNIX;
    const qsizetype offset = a.abstract ? 1 : 0;
    if (a.path.isEmpty() || a.path.size() + offset >= qsizetype(sizeof sun.sun_path))
        return true;
    std::memcpy(sun.sun_path + offset, a.path.constData(), size_t(a.path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + a.path.size() + (a.abstract ? 0 : 1));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    bool silent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sun), length) == 0 || errno == EINPROGRESS ||
        errno == EAGAIN) {
        // The client's first words: a NUL, then an authentication request a
        // bus answers at once with OK, REJECTED or an error.
        const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                                 QByteArray::number(::getuid()).toHex() + "\r\n";
        if (waitFor(fd, POLLOUT, clock, timeoutMs) &&
            ::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) == hello.size()) {
            silent = !waitFor(fd, POLLIN, clock, timeoutMs);
        }
    }
    ::close(fd);
    return !silent;
}

} // namespace

namespace SessionBus {

bool disableIfSilent(int timeoutMs)
{
    const QByteArray list = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const UnixAddress address = firstUnixAddress(list);
    if (address.path.isEmpty() || answers(address, timeoutMs))
        return false;
    // An address that refuses at once: the toolkit then gives up on the bus
    // straight away, and nothing would start one in its place.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/tavelin-no-session-bus");
    return true;
}

} // namespace SessionBus
