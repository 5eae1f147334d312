#include "shell/ProgramEnd.h"

#include "shell/SoundPlayer.h"

#include <cstdio>
#include <cstdlib>

void ImmediateEnd::endProgram()
{
    m_sound.finishPlaying(DoorSoundMs);
    std::fflush(nullptr);
    // _Exit, not exit: no static destructors, no atexit handlers, no Qt
    // shutdown that might dispatch one more event.
    std::_Exit(EXIT_SUCCESS);
}
