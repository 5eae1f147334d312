#pragma once
// What the tests look at inside a table beyond its public face: the
// invariant check's picture of it, whether a sequence runs, what the payout
// slots hold.

#include "TableInvariants.h"
#include "frmGame.h"
#include "SavedState.h"
#include "TableControls.h"

class TableProbe {
public:
    static TableSnapshot snapshot(const frmGame& table)
    {
        TableSnapshot t;
        t.Wallet = table.wallet().Wallet;
        t.WalletValue = table.wallet().WalletValue;
        t.state = table.state();
        for (int i = 0; i < TableLayout::PieceCount; ++i) {
            const MoneyPiece* m = table.money(i);
            t.pieces[i] = {!m->isHidden(), float(m->x()), float(m->y())};
        }
        t.dragged = table.draggedPiece();
        return t;
    }
    static bool sequenceRunning(const frmGame& table) { return table.m_guard.running(); }
    // The denomination a payout slot shows, or -1 when it is empty.
    static int payoutDenomination(const frmGame& table, int slot) { return table.m_payoutDenomination[slot]; }
};
