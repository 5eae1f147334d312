#pragma once
// The invariants of the table, checked on a snapshot of it with arithmetic
// and geometry of the check's own: the pounds of a note or coin, the home
// places of the pile, the squares and the room on them are written out here
// from the layout's numbers, so a fault in the product's own rules (its
// wallet totals, its "at home" test, its squares) cannot hide from it.

#include "TableState.h"

#include <QRect>
#include <QStringList>

#include <array>
#include <cmath>

// The table as the check sees it: the state plus what the widgets show of
// the pieces.
struct PieceView {
    bool visible = false;
    float left = 0;
    float top = 0;
};

struct TableSnapshot {
    WalletCounts Wallet{};
    WalletValues WalletValue{};
    TableState state;
    std::array<PieceView, TableLayout::PieceCount> pieces{};
    int dragged = -1;   // the piece in the hand, or -1
};

namespace TableInvariants {

inline constexpr int Pieces = 60;
inline constexpr int PerRow = 20;   // Money(0..19) £10, (20..39) £5, (40..59) £1
inline constexpr int Squares = 6;
inline constexpr int MostOnASquare = 5;
inline constexpr std::array<int, 3> Pounds{10, 5, 1};
// Rest frame div 4 -> square: heart, club, crown, anchor, diamond, spade.
inline constexpr std::array<int, 6> SquareOfFace{0, 3, 4, 5, 2, 1};

inline int denomination(int piece) { return piece / PerRow; }
inline QPoint home(int piece)
{
    const int rowTop[3] = {288, 322, 352};
    return {184 + 8 * (piece % PerRow), rowTop[piece / PerRow]};
}
inline QSize size(int piece)
{
    const QSize sizes[3] = {{59, 31}, {56, 28}, {20, 20}};
    return sizes[piece / PerRow];
}
// Where a piece may lie on square s: the square's width, and the 92 rows
// above the bet label that covers the square's lowest 8.
inline QRect room(int s) { return {6 + 104 * s, 156, 100, 92}; }

// What a wallet is worth: pounds by denomination, then the total.
inline WalletValues worth(const WalletCounts& w)
{
    WalletValues v{};
    for (int d = 0; d < 3; ++d) {
        v[d] = Pounds[d] * w[d];
        v[3] += v[d];
    }
    return v;
}

inline bool atHome(int piece, const PieceView& v)
{
    return v.left == float(home(piece).x()) && v.top == float(home(piece).y());
}

// Every broken invariant of the table, in words; empty when all hold.
inline QStringList violations(const TableSnapshot& t)
{
    QStringList out;
    const TableState& st = t.state;

    if (t.WalletValue != worth(t.Wallet))
        out << QStringLiteral("WalletValue does not match Wallet");
    for (int d = 0; d < 3; ++d)
        if (t.Wallet[d] < 0)
            out << QStringLiteral("Wallet(%1) is negative").arg(d);

    for (int i = 0; i < Pieces; ++i)
        if (st.HomeLeft[i] != float(home(i).x()) || st.HomeTop[i] != float(home(i).y()))
            out << QStringLiteral("HomeLeft/HomeTop(%1) is not its place in the pile").arg(i);

    std::array<int, Pieces> listed;
    listed.fill(-1);
    for (int s = 0; s < Squares; ++s) {
        const float countSlot = st.BetStack[s][0];
        if (countSlot < 0 || countSlot > MostOnASquare || countSlot != std::floor(countSlot)) {
            out << QStringLiteral("BetStack(%1, 0) is %2").arg(s).arg(countSlot);
            continue;
        }
        const int count = int(countSlot);
        int sum = 0;
        for (int k = 1; k <= count; ++k) {
            const float slot = st.BetStack[s][k];
            if (slot < 0 || slot >= Pieces || slot != std::floor(slot)) {
                out << QStringLiteral("BetStack(%1, %2) holds no piece").arg(s).arg(k);
                continue;
            }
            const int i = int(slot);
            if (listed[i] != -1)
                out << QStringLiteral("Money(%1) is listed twice").arg(i);
            listed[i] = s;
            sum += Pounds[denomination(i)];
        }
        for (int k = count + 1; k <= MostOnASquare; ++k)
            if (st.BetStack[s][k] != 0)
                out << QStringLiteral("BetStack(%1, %2) above the count is not 0").arg(s).arg(k);
        if (float(sum) != st.BetAmount[s])
            out << QStringLiteral("BetAmount(%1) is %2, its stack holds %3").arg(s).arg(st.BetAmount[s]).arg(sum);
    }

    for (int i = 0; i < Pieces; ++i) {
        if (i == t.dragged) {
            if (listed[i] != -1)
                out << QStringLiteral("Money(%1) is in the hand and on a square").arg(i);
            continue;
        }
        const PieceView& v = t.pieces[i];
        const bool isHome = atHome(i, v);
        if (!v.visible) {
            if (!isHome)
                out << QStringLiteral("hidden Money(%1) is not at home").arg(i);
            if (listed[i] != -1)
                out << QStringLiteral("hidden Money(%1) is listed on square %2").arg(i).arg(listed[i]);
            continue;
        }
        if (listed[i] == -1) {
            if (!isHome)
                out << QStringLiteral("Money(%1) is neither at home nor listed on a square").arg(i);
            continue;
        }
        const QRect r = room(listed[i]);
        const QSize z = size(i);
        if (v.left < r.left() || v.top < r.top() || v.left + z.width() > r.left() + r.width()
            || v.top + z.height() > r.top() + r.height())
            out << QStringLiteral("Money(%1) is listed on square %2 but lies elsewhere").arg(i).arg(listed[i]);
    }

    // The pile may show fewer pieces than a count (at most 20 are drawn, and
    // a lifted piece leaves a gap) but never more: that would be money that
    // is not counted anywhere.
    std::array<int, 3> shownAtHome{};
    for (int i = 0; i < Pieces; ++i)
        if (i != t.dragged && t.pieces[i].visible && listed[i] == -1 && atHome(i, t.pieces[i]))
            ++shownAtHome[denomination(i)];
    for (int d = 0; d < 3; ++d)
        if (shownAtHome[d] > t.Wallet[d])
            out << QStringLiteral("the pile shows %1 pieces of denomination %2, Wallet holds %3")
                       .arg(shownAtHome[d]).arg(d).arg(t.Wallet[d]);

    for (int die = 0; die < 3; ++die) {
        const int f = st.DiceFrame[die];
        if (f < 0 || f > 23 || f % 4 != 0)
            out << QStringLiteral("DiceFrame(%1) is %2, not a rest frame").arg(die).arg(f);
        else if (st.DiceSymbol[die] != SquareOfFace[f / 4])
            out << QStringLiteral("DiceSymbol(%1) does not match its frame").arg(die);
    }
    return out;
}

} // namespace TableInvariants
