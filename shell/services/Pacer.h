#pragma once

// The one pause through which every animation of the table is paced
// (FixedDelay). The product waits in a nested event loop so the window keeps
// painting and handling input; tests substitute a pacer that returns at once
// and records the length asked for.
class Pacer {
public:
    virtual ~Pacer() = default;
    virtual void pause(double seconds) = 0;
};

// Waits `seconds` on a monotonic clock while dispatching events. Sleeps in
// the event loop (no busy wait) and is never early.
class EventLoopPacer final : public Pacer {
public:
    void pause(double seconds) override;
};
