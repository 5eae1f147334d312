#include "shell/Pacer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

void EventLoopPacer::pause(double seconds)
{
    if (!(seconds > 0))
        return;
    // Nanosecond deadline on the monotonic clock: immune to midnight and to
    // wall-clock changes.
    const auto ns = static_cast<qint64>(std::llround(seconds * 1e9));
    QDeadlineTimer deadline(std::chrono::nanoseconds(ns), Qt::PreciseTimer);

    QEventLoop loop;
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // processEvents(flags, maxtime) would drop WaitForMoreEvents and spin, so
    // sleep in a real nested loop and re-arm until the clock says time is up.
    while (!deadline.hasExpired()) {
        const qint64 leftMs = (deadline.remainingTimeNSecs() + 999'999) / 1'000'000;
        wake.start(static_cast<int>(std::max<qint64>(leftMs, 1)));
        loop.exec(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
