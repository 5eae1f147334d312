#pragma once

class SoundDrain;

// The last step of the exit sequence: the process ends on the spot, from
// whatever depth of nested event loops the sequence was started in, so no
// handler that was interrupted by it ever runs again. A seam so tests can
// run the sequence in process and see that it got this far.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
};

// The product's end: lets the door sound finish (bounded, no events are
// dispatched), flushes the standard streams and terminates at once without
// unwinding the stack or running destructors.
//
// A program closed by a signal does not wait for the door: the session that
// sent it is ending. It then ends by that same signal, once the store is
// written, so that whoever started it sees why it ended (a shell stops the
// script around it on an interrupt only so) and the status a shell shows
// stays the conventional 128 + the signal's number.
class ImmediateEnd final : public ProgramEnd {
public:
    explicit ImmediateEnd(SoundDrain& sound) : m_sound(sound) {}
    [[noreturn]] void endProgram() override;

    // The program is being closed by `signalNumber` (see ExitSignals).
    void setEndingSignal(int signalNumber) { m_signal = signalNumber; }

    // How long the closing sound may hold up the end, in milliseconds: its
    // 424 ms plus the stream's start-up and the server's latency, measured at
    // about 50 ms. The player returns sooner when the sound is over.
    static constexpr int DoorSoundMs = 550;

private:
    SoundDrain& m_sound;
    int m_signal = 0;
};
