#include "Pacer.h"

#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A millisecond timer overshoots its deadline by half a millisecond on
// average; the last stretch of a pause is slept to the nanosecond instead.
// Up to this long (plus one timer millisecond) goes undispatched at the end
// of a pause, which no player can see.
constexpr qint64 SleptTailNs = 1'000'000;

} // namespace

void EventLoopPacer::pause(double seconds)
{
    if (!(seconds > 0))
        return;
    // Nanosecond deadline on the monotonic clock: immune to midnight and to
    // wall-clock changes.
    const qint64 end = monotonicNs() + static_cast<qint64>(std::llround(seconds * 1e9));

    QEventLoop loop;
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // processEvents(flags, maxtime) would drop WaitForMoreEvents and spin, so
    // sleep in a real nested loop and re-arm until only the tail is left.
    for (qint64 left = end - monotonicNs(); left > SleptTailNs + 1'000'000;
         left = end - monotonicNs()) {
        wake.start(static_cast<int>((left - SleptTailNs) / 1'000'000));
        loop.exec(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    const timespec until{time_t(end / 1'000'000'000), long(end % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}
