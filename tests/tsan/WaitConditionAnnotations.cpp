// ThreadSanitizer builds only: linked into every test there.
//
// Qt annotates QMutex for the sanitizer in its headers (qtsan_impl.h), so
// every lock and unlock made by the project's own code is seen. But
// QWaitCondition::wait releases the mutex and takes it back inside QtCore,
// which is not built with the sanitizer: the sanitizer then believes the
// waiting thread holds the mutex all through its wait, reports a double lock
// when the other thread takes it to wake the waiter, and races on everything
// the mutex guards. These definitions take the place of QtCore's for every
// call from the project's code, tell the sanitizer that the mutex was
// released and taken back, and leave the waiting itself to QtCore.
#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <sanitizer/tsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

template <typename Function>
Function qtCoreFunction(const char* symbol)
{
    void* f = dlsym(RTLD_NEXT, symbol);
    if (!f) {
        std::fprintf(stderr, "WaitConditionAnnotations: %s not found in QtCore\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(f);
}

// The same annotations, on the same address, as QBasicMutex's own.
void released(QMutex* mutex)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
}

void retaken(QMutex* mutex)
{
    __tsan_mutex_pre_lock(mutex, 0);
    __tsan_mutex_post_lock(mutex, 0, 0);
}

} // namespace

bool QWaitCondition::wait(QMutex* mutex, QDeadlineTimer deadline)
{
    using Wait = bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer);
    static const Wait qtWait =
        qtCoreFunction<Wait>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    released(mutex);
    const bool woken = qtWait(this, mutex, deadline);
    retaken(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* mutex, unsigned long time)
{
    using Wait = bool (*)(QWaitCondition*, QMutex*, unsigned long);
    static const Wait qtWait = qtCoreFunction<Wait>("_ZN14QWaitCondition4waitEP6QMutexm");
    released(mutex);
    const bool woken = qtWait(this, mutex, time);
    retaken(mutex);
    return woken;
}
