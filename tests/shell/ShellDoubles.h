#pragma once
// Doubles for the main window's own seams: the end of the program, a store
// that notes its writes in the timeline, and screens that act the way the
// real ones do at the moments the main window cares about.

#include "GameTable.h"
#include "ProgramEnd.h"
#include "ScreenHost.h"
#include "frmMain.h"
#include "support/Doubles.h"

#include <QPushButton>

// Records the end instead of ending the process.
class RecordingEnd final : public ProgramEnd {
public:
    explicit RecordingEnd(Timeline& t) : m_t(t) {}
    void endProgram() override
    {
        m_t.note(QStringLiteral("end"));
        ++count;
    }
    int count = 0;

private:
    Timeline& m_t;
};

// An in-memory store that notes every entry written ("write Stash0=13").
class TimelineSettings final : public SettingsStore {
public:
    explicit TimelineSettings(Timeline& t) : m_t(t) {}
    QHash<QString, QString> values;
    bool failWrites = false;
    std::optional<QString> find(const QString& key) override
    {
        const auto it = values.constFind(key);
        return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QList<QPair<QString, QString>>& entries) override
    {
        for (const auto& [k, v] : entries)
            m_t.note(QStringLiteral("write ") + k + u'=' + v);
        if (failWrites)
            return false;
        for (const auto& [k, v] : entries)
            values.insert(k, v);
        return true;
    }

private:
    Timeline& m_t;
};

// A table that counts its NewGame calls.
class CountingTable final : public GameTable {
public:
    CountingTable(ScreenHost& host, int& newGames) : GameTable(host, "frmGame", nullptr), m_newGames(newGames)
    {
        setFixedSize(632, 406);
    }
    void open() override
    {
        placeByOpeningRule();
        host().showInFront(this);
    }
    void NewGame() override { ++m_newGames; }
    void returnHandToWallet() override {}

private:
    int& m_newGames;
};

// A title screen whose "Play Game" closes it and opens the table from
// inside its own click handler, as the real one does.
class PlayGameScreen final : public Screen {
public:
    PlayGameScreen(ScreenHost& host) : Screen(host, "frmSplash", nullptr)
    {
        setFixedSize(632, 406);
        button = new QPushButton(QStringLiteral("Play Game"), this);
        button->setObjectName(QStringLiteral("cmdPlay"));
        button->setGeometry(100, 100, 120, 40);
        connect(button, &QPushButton::clicked, this, [this] {
            this->host().closeScreen(this);
            this->host().showScreen(QStringLiteral("frmGame"));
            // Still alive here: the main window destroys it later.
            button->setText(QStringLiteral("Played"));
        });
    }
    void open() override
    {
        placeByOpeningRule();
        host().showInFront(this);
        button->setFocus();
    }
    QPushButton* button = nullptr;
};

// Everything a main-window test needs: doubles, stand-in factories where a
// test asks for them, and the window.
struct Shell {
    TestServices s;
    TimelineSettings settings{s.timeline};
    Services services{s.wallet, s.soundOn, s.pacer, s.sound, s.random, s.questions, settings};
    RecordingEnd end{s.timeline};
    int newGames = 0;

    // The real table draws dice at its load; these tests do not script them.
    Shell() { s.random.fallback = 0.25; }

    // The real factories, with the table (and the title) optionally replaced.
    ScreenFactories factories(bool countingTable, bool playGameTitle)
    {
        ScreenFactories f = ScreenFactories::product();
        if (countingTable)
            f.table = [this](ScreenHost& host, QWidget*) { return new CountingTable(host, newGames); };
        if (playGameTitle) {
            auto real = f.information;
            f.information = [real](const QString& name, ScreenHost& host, QWidget* parent) -> Screen* {
                if (name == QLatin1String("frmSplash"))
                    return new PlayGameScreen(host);
                return real(name, host, parent);
            };
        }
        return f;
    }
};
