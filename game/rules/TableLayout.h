#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// The fixed places of the table, in pixels of its 632 x 406 client area.
// GUI-free so the rules (hit test, clamp, "at home") share them with the
// widgets.
namespace TableLayout {

inline constexpr int Width = 632;
inline constexpr int Height = 406;

inline constexpr int PieceCount = 60;   // Money(0..59): 20 per denomination
inline constexpr int PileLength = 20;
inline constexpr int SquareCount = 6;
inline constexpr int SlotsPerSquare = 15;
inline constexpr int PayoutCount = SquareCount * SlotsPerSquare;
inline constexpr int MaxStack = 5;      // pieces a square can hold
inline constexpr int DiceCount = 3;

// Below a square's top the label of the square starts, covering its lowest
// rows: a piece on the square must stay within this height.
inline constexpr int SquareRoom = 92;

constexpr int denominationOf(int piece) { return piece / PileLength; }
constexpr int pilePositionOf(int piece) { return piece % PileLength; }

constexpr QRect squareRect(int s) { return QRect(6 + 104 * s, 156, 100, 100); }

constexpr QSize pieceSize(int d)
{
    return d == 0 ? QSize(59, 31) : d == 1 ? QSize(56, 28) : QSize(20, 20);
}

// Design place of Money(i) in the pile: rows fanned 8 pixels apart.
constexpr QPoint homePlace(int piece)
{
    constexpr int rowTop[3] = {288, 322, 352};
    return QPoint(184 + 8 * pilePositionOf(piece), rowTop[denominationOf(piece)]);
}

// Payout(j): slot k = j mod 15 of square j div 15, five to a row.
constexpr QPoint payoutPlace(int j)
{
    const int s = j / SlotsPerSquare, k = j % SlotsPerSquare;
    return QPoint(8 + 104 * s + 8 * (k % 5), 160 + 8 * (k / 5));
}

} // namespace TableLayout
