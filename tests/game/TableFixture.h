#pragma once
// A game table in a TestHost with scripted services, and the helpers the
// table tests share: loading with remembered money, scripting dice, real
// pointer drags through the window, and the invariant check.

#include "TableInvariants.h"
#include "TableProbe.h"
#include "frmGame.h"
#include "TableState.h"
#include "support/Doubles.h"
#include "support/TestHost.h"

#include <QLabel>
#include <QPushButton>
#include <QLineF>
#include <QWindow>

#include <climits>
#include <cmath>
#include <QtTest>

#include <memory>

// Fails the running test with every broken invariant of the table.
#define CHECK_TABLE(fixture)                                                        \
    do {                                                                            \
        const QStringList violations_ = TableInvariants::violations(TableProbe::snapshot(*(fixture).table)); \
        QVERIFY2(violations_.isEmpty(), qPrintable(violations_.join("; ")));         \
    } while (false)

struct TableFixture {
    TestServices sv;
    TestHost host{sv};
    frmGame* table = nullptr;

    TableFixture()
    {
        table = static_cast<frmGame*>(createGameTable(host, &host.frame));
    }
    ~TableFixture()
    {
        // Never leak a held button into the next test.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QTestPrivate::qtestMouseButtons.testFlag(b) && window())
                QTest::mouseRelease(window(), b, {}, QPoint(1, 1));
    }

    // The rest frame that shows square s (the inverse of FaceMap).
    static int restFrameOf(int square)
    {
        for (int g = 0; g < 6; ++g)
            if (FaceMapValues[g] == square)
                return 4 * g;
        return -1;
    }
    // Draws that give the three dice these rest frames.
    void scriptDiceFrames(int f0, int f1, int f2)
    {
        for (int f : {f0, f1, f2})
            sv.random.draws.push_back(ScriptedRandom::pick(f / 4, 6));
    }
    // Draws for a roll: starting frames, then lengths (4 or 8).
    void scriptRoll(std::array<int, 3> startFrames, std::array<int, 3> lengths)
    {
        scriptDiceFrames(startFrames[0], startFrames[1], startFrames[2]);
        for (int len : lengths)
            sv.random.draws.push_back(ScriptedRandom::pick(len / 4 - 1, 2));
    }
    // Draws for a roll whose dice end on these squares (each rolls 4 frames).
    void scriptRollTo(int s0, int s1, int s2)
    {
        const int f[3] = {restFrameOf(s0), restFrameOf(s1), restFrameOf(s2)};
        scriptRoll({(f[0] + 20) % 24, (f[1] + 4) % 24, (f[2] + 20) % 24}, {4, 4, 4});
    }

    // Loads the table; with counts, they are the remembered money and the
    // carry-over question is answered `accept`.
    void load(std::optional<std::array<QString, 3>> stash = std::nullopt, bool accept = true)
    {
        if (stash) {
            for (int d = 0; d < 3; ++d)
                sv.settings.values.insert(QStringLiteral("Stash%1").arg(d), (*stash)[d]);
            sv.questions.answers.push_back(accept);
        }
        scriptDiceFrames(0, 0, 0);
        table->open();
        QVERIFY(QTest::qWaitForWindowExposed(&host.frame));
    }
    void loadWallet(int tens, int fives, int ones)
    {
        load(std::array<QString, 3>{QString::number(tens), QString::number(fives), QString::number(ones)});
    }

    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return table->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
    QPoint pointer;

    QWidget* money(int i) const { return control(QStringLiteral("Money(%1)").arg(i)); }
    QString text(const QString& name) const { return control<QLabel>(name)->text(); }
    bool shown(const QString& name) const { return !control(name)->isHidden(); }
    WalletCounts wallet() const { return sv.wallet.Wallet; }

    QWindow* window() const { return host.frame.windowHandle(); }
    QPoint inWindow(QPoint tablePoint) const { return table->mapTo(&host.frame, tablePoint); }
    // Pointer events through the window, so the implicit grab routes moves
    // and the release to the pressed piece wherever the pointer is.
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        pointer = p;
        QTest::mousePress(window(), b, {}, inWindow(p));
    }
    // One move event, however far.
    void moveTo(QPoint p)
    {
        pointer = p;
        QTest::mouseMove(window(), inWindow(p));
    }
    // Moves in small steps, as a hand does: a move's hit point runs ahead of
    // the pointer by the step just made.
    void glideTo(QPoint p)
    {
        const QPoint from = pointer;
        const int steps = std::max(1, int(std::ceil(QLineF(from, p).length() / 4)));
        for (int n = 1; n <= steps; ++n)
            moveTo(from + (p - from) * n / steps);
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        pointer = p;
        QTest::mouseRelease(window(), b, {}, inWindow(p));
    }
    // The centre of a piece where it lies now.
    QPoint centreOf(int i) const { return money(i)->geometry().center(); }
    // The point of piece i nearest its centre that no other control covers.
    QPoint grabPoint(int i) const
    {
        const QRect r = money(i)->geometry();
        QPoint best(-1, -1);
        int bestDistance = INT_MAX;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int d = (QPoint(x, y) - r.center()).manhattanLength();
                if (d < bestDistance && table->childAt(x, y) == money(i)) {
                    best = {x, y};
                    bestDistance = d;
                }
            }
        return best;
    }
    // A drag of piece i whose grabbed point travels to `to`.
    void drag(int i, QPoint to)
    {
        const QPoint from = grabPoint(i);
        QVERIFY2(from.x() >= 0, "piece cannot be grabbed");
        press(from);
        glideTo(to);
        release(to);
    }
    void clickCup() { QTest::mouseClick(control("CupStanding"), Qt::LeftButton); }
    void clickChange() { QTest::mouseClick(control("Command1"), Qt::LeftButton); }

    // Pounds off the mat, lying on the mat and laid out as winnings not yet
    // taken. A listed piece counts while it still lies on its square, so the
    // sum also holds inside the pauses of a settlement.
    int moneyOnTable() const
    {
        int total = sv.wallet.WalletValue[3];
        const TableState& st = table->state();
        for (int s = 0; s < TableLayout::SquareCount; ++s)
            for (int k = 1; k <= st.stackCount(s); ++k) {
                const int i = st.stackPiece(s, k);
                if (!money(i)->isHidden() && money(i)->pos() != TableLayout::homePlace(i))
                    total += DenominationValues[TableLayout::denominationOf(i)];
            }
        for (int j = 0; j < TableLayout::PayoutCount; ++j)
            if (TableProbe::payoutDenomination(*table, j) >= 0)
                total += DenominationValues[TableProbe::payoutDenomination(*table, j)];
        return total;
    }
};
