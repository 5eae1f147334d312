#pragma once

// What the end of the program waits on: the sound that is playing, heard
// out. The product's is the sound player; a test's records the wait.
class SoundDrain {
public:
    virtual ~SoundDrain() = default;
    // Blocks until the sound started last has been heard out, or maxMs have
    // passed, whichever comes first, without dispatching window events.
    virtual void finishPlaying(int maxMs) = 0;
};
