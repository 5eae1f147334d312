#pragma once

// The one place that decides re-entry. The roll, the settlement and the
// change run inside one handler each and pause with events flowing, so any
// handler can arrive in the middle of them. While a sequence runs, the
// table's own input is held back and a New Game is queued; it runs once the
// outermost sequence has returned, so the table is never reset under one.
class SequenceGuard {
public:
    bool running() const { return m_depth > 0; }
    bool newGameQueued() const { return m_newGameQueued; }
    void queueNewGame() { m_newGameQueued = true; }

    // Enters a sequence; the returned scope leaves it.
    class Scope {
    public:
        explicit Scope(SequenceGuard& g) : m_g(g) { ++m_g.m_depth; }
        ~Scope() { --m_g.m_depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SequenceGuard& m_g;
    };

    // After the outermost sequence has left: true once for a queued New Game.
    bool takeQueuedNewGame()
    {
        if (m_depth > 0 || !m_newGameQueued)
            return false;
        m_newGameQueued = false;
        return true;
    }

private:
    int m_depth = 0;
    bool m_newGameQueued = false;
};
