#pragma once
#include "TableLayout.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the game table keeps between events, and the rules that read and
// write it. GUI-free: the widgets of frmGame show this state and forward
// their events; everything decided here is testable without a window.

using WalletCounts = std::array<int, 3>;   // pieces: £10, £5, £1
using WalletValues = std::array<int, 4>;   // pounds by denomination, then total

inline constexpr std::array<int, 3> StartingWallet{13, 12, 10};
inline constexpr std::array<int, 3> DenominationValues{10, 5, 1};
// Rest frame div 4 -> square: heart, club, crown, anchor, diamond, spade.
inline constexpr std::array<int, 6> FaceMapValues{0, 3, 4, 5, 2, 1};
// The symbols of the squares, by square index, as the table names them.
inline constexpr std::array<const char*, 6> SymbolNames{"Heart", "Spade", "Diamond", "Club", "Crown", "Anchor"};

struct TableState {
    std::array<int, 3> Denominations{};
    std::array<int, 6> FaceMap{};
    // Counts remembered from the previous run, then their value in pounds.
    std::array<qint64, 4> Stash{};

    std::array<float, TableLayout::PieceCount> HomeLeft{};
    std::array<float, TableLayout::PieceCount> HomeTop{};

    // Pounds bet per square.
    std::array<float, TableLayout::SquareCount> BetAmount{};
    // BetStack[s][0]: pieces on square s; [1..count]: their Money indices,
    // lowest (placed first) to top; slots above the count hold 0.
    std::array<std::array<float, 6>, TableLayout::SquareCount> BetStack{};

    std::array<int, TableLayout::DiceCount> DiceFrame{};
    std::array<int, TableLayout::DiceCount> DiceSymbol{};
    std::array<int, TableLayout::DiceCount> RollLength{};

    // Pointer offset inside the grabbed piece, in twips as the event gave it.
    float GrabX = 0;
    float GrabY = 0;
    // Last hit test found a square with room for one more piece.
    bool DropAllowed = false;

    int stackCount(int s) const { return static_cast<int>(BetStack[s][0]); }
    int stackPiece(int s, int k) const { return static_cast<int>(BetStack[s][k]); }
};

namespace TableRules {

// Twips to pixels: round to the nearest whole twip (a half to the even
// neighbour), then divide by 15 dropping the remainder toward zero.
int px(double twips);

// "£" and the digits of a whole amount.
QString moneyText(qint64 pounds);

// WalletValue recomputed from Wallet.
WalletValues walletValues(const WalletCounts& wallet, const std::array<int, 3>& denominations);

// The square under a point in table pixels (left and top edges inside, right
// and bottom outside); sets DropAllowed when that square has room.
std::optional<int> FindMatSquare(TableState& st, double x, double y);

// Slot 1..count of square s that holds piece i, or 0 when it is not listed.
int slotOf(const TableState& st, int s, int piece);
// The square whose stack lists piece i.
std::optional<int> squareListing(const TableState& st, int piece);
// Takes the piece in slot p off square s: the pieces above move down one
// slot, the bet falls by the piece's value.
void takeFromStack(TableState& st, int s, int p);
// Puts piece i on top of square s and adds its value to the bet.
void pushOnStack(TableState& st, int s, int piece);
void clearBets(TableState& st);

// Where a piece dropped with its corner at `topLeft` comes to lie on a
// square: fully inside horizontally, within the square's top 92 rows.
QPointF pullInside(QPointF topLeft, QSizeF piece, const QRectF& square);

// A die's frame after one step of the tumble: up (+1) or down (-1), 0..23.
int stepFrame(int frame, int direction);
int restFrameFor(double r);     // floor(r * 6) * 4
int rollLengthFor(double r);    // 4 or 8

// Number of dice that show square s.
int matches(const TableState& st, int s);

// A win of W pounds laid out as pieces: £10 notes, then a £5 note, then £1s.
struct WinPieces {
    int tens = 0;
    int fives = 0;
    int ones = 0;
    int total() const { return tens + fives + ones; }
    bool operator==(const WinPieces&) const = default;
};
WinPieces winPieces(int pounds);

// The two blocks of "Get Change", each with the limit tested before it runs.
bool breaksTen(const WalletCounts& w);    // a £10 note into two £5 notes
bool breaksFive(const WalletCounts& w);   // a £5 note into five £1 coins
// The button is offered when every piece is at home and a click would run at
// least one block.
bool changeOffered(const WalletCounts& w, bool everyPieceAtHome);

} // namespace TableRules

// Whether piece i with its corner at (left, top) lies where it rests in the pile.
bool isAtHome(const TableState& st, int piece, float left, float top);
