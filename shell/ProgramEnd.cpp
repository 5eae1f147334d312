#include "ProgramEnd.h"

#include "SoundDrain.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

void ImmediateEnd::endProgram()
{
    if (m_signal == 0)
        m_sound.finishPlaying(DoorSoundMs);
    std::fflush(nullptr);
    if (m_signal != 0) {
        std::signal(m_signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, m_signal);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        std::raise(m_signal);
        std::_Exit(128 + m_signal); // only if the signal could not end it
    }
    // _Exit, not exit: no static destructors, no atexit handlers, no Qt
    // shutdown that might dispatch one more event.
    std::_Exit(EXIT_SUCCESS);
}
