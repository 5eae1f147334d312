#pragma once
// Test doubles for the seams of shell/: a pacer that returns at once, a
// sound recorder, scripted random draws and scripted answers. All of them
// write into one Timeline so a test can assert the exact sequence of pauses,
// sounds and questions.

#include "Pacer.h"
#include "Questions.h"
#include "Random.h"
#include "SavedState.h"
#include "Services.h"
#include "SoundEffects.h"
#include "support/MemorySettings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

struct Timeline {
    // One entry per event: "pause 0.7", "sound shakedice", "ask <text>", or
    // whatever a test adds with note().
    QStringList events;
    void note(const QString& e) { events << e; }
    QStringList only(const QString& prefix) const
    {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(prefix))
                out << e;
        return out;
    }
    QList<double> pauses() const
    {
        QList<double> out;
        for (const QString& e : only("pause "))
            out << e.mid(6).toDouble();
        return out;
    }
    QStringList sounds() const
    {
        QStringList out;
        for (const QString& e : only("sound "))
            out << e.mid(6);
        return out;
    }
};

// Returns at once; records the length and then runs an optional hook, which
// is where a test fires events "inside" the pause.
class RecordingPacer final : public Pacer {
public:
    explicit RecordingPacer(Timeline& t) : m_t(t) {}
    void pause(double seconds) override
    {
        m_t.note(QStringLiteral("pause %1").arg(seconds));
        ++count;
        if (onPause)
            onPause(seconds);
    }
    int count = 0;
    std::function<void(double)> onPause;

private:
    Timeline& m_t;
};

// Records names, honouring SoundOn like the real player.
class RecordingSound final : public SoundEffectPlayer {
public:
    RecordingSound(Timeline& t, const bool& soundOn) : m_t(t), m_soundOn(soundOn) {}
    void PlaySoundEffect(const QString& name) override
    {
        if (m_soundOn)
            m_t.note(QStringLiteral("sound ") + name);
    }

private:
    Timeline& m_t;
    const bool& m_soundOn;
};

// Hands out the queued draws in order; throws when the script runs dry so a
// test never silently depends on an unscripted value.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<double> draws;
    double fallback = -1; // >= 0: used once the script is exhausted
    double next() override
    {
        if (draws.empty()) {
            if (fallback >= 0)
                return fallback;
            throw std::runtime_error("ScriptedRandom: no draw left");
        }
        const double d = draws.front();
        draws.pop_front();
        return d;
    }
    // The draw that makes floor(r * n) == k.
    static double pick(int k, int n) { return (k + 0.5) / n; }
};

// Answers questions from a queue (default: `byDefault`) and records them.
class ScriptedQuestions final : public Questions {
public:
    explicit ScriptedQuestions(Timeline& t) : m_t(t) {}
    std::deque<bool> answers;
    bool byDefault = false;
    std::function<void(const QString&)> onAsk;
    bool askYesNo(QWidget*, const QString& text) override
    {
        m_t.note(QStringLiteral("ask ") + text);
        asked << text;
        if (onAsk)
            onAsk(text);
        if (answers.empty())
            return byDefault;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList asked;

private:
    Timeline& m_t;
};

// An in-memory store; `failWrites` makes every write fail.
// Everything a test needs in one fixture-friendly bundle.
struct TestServices {
    Timeline timeline;
    SavedState saved;
    // The two values of it the screens share.
    PlayerWallet& wallet = saved.wallet;
    bool& soundOn = saved.SoundOn;
    RecordingPacer pacer{timeline};
    RecordingSound sound{timeline, saved.SoundOn};
    ScriptedRandom random;
    ScriptedQuestions questions{timeline};
    MemorySettings settings;
    Services services{saved.wallet, saved.SoundOn, pacer, sound, random, questions, settings};
};
