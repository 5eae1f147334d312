#include "TableState.h"

#include <cmath>

using namespace TableLayout;

namespace TableRules {

int px(double twips)
{
    // nearbyint rounds a half to the even neighbour in the default rounding
    // mode; integer division then truncates toward zero, so px(-14) is 0.
    const auto whole = static_cast<long long>(std::nearbyint(twips));
    return static_cast<int>(whole / 15);
}

QString moneyText(qint64 pounds)
{
    return QStringLiteral("£") + QString::number(pounds);
}

WalletValues walletValues(const WalletCounts& wallet, const std::array<int, 3>& denominations)
{
    WalletValues v{};
    for (int j = 0; j < 3; ++j) {
        v[j] = denominations[j] * wallet[j];
        v[3] += v[j];
    }
    return v;
}

std::optional<int> FindMatSquare(TableState& st, double x, double y)
{
    st.DropAllowed = false;
    for (int s = 0; s < SquareCount; ++s) {
        const QRect r = squareRect(s);
        if (r.left() <= x && x < r.left() + r.width() && r.top() <= y && y < r.top() + r.height()) {
            st.DropAllowed = st.stackCount(s) != MaxStack;
            return s;
        }
    }
    return std::nullopt;
}

int slotOf(const TableState& st, int s, int piece)
{
    for (int p = 1; p <= st.stackCount(s); ++p)
        if (st.stackPiece(s, p) == piece)
            return p;
    return 0;
}

std::optional<int> squareListing(const TableState& st, int piece)
{
    for (int s = 0; s < SquareCount; ++s)
        if (slotOf(st, s, piece) != 0)
            return s;
    return std::nullopt;
}

void takeFromStack(TableState& st, int s, int p)
{
    auto& stack = st.BetStack[s];
    const int count = st.stackCount(s);
    st.BetAmount[s] -= static_cast<float>(st.Denominations[denominationOf(st.stackPiece(s, p))]);
    for (int j = p; j < count; ++j)
        stack[j] = stack[j + 1];
    stack[count] = 0;
    stack[0] = static_cast<float>(count - 1);
}

void pushOnStack(TableState& st, int s, int piece)
{
    auto& stack = st.BetStack[s];
    st.BetAmount[s] += static_cast<float>(st.Denominations[denominationOf(piece)]);
    const int count = st.stackCount(s) + 1;
    stack[0] = static_cast<float>(count);
    stack[count] = static_cast<float>(piece);
}

void clearBets(TableState& st)
{
    for (int s = 0; s < SquareCount; ++s) {
        st.BetAmount[s] = 0;
        st.BetStack[s].fill(0);
    }
}

QPointF pullInside(QPointF topLeft, QSizeF piece, const QRectF& square)
{
    // Vertically the room is fixed at 92 rows rather than the square's 100:
    // the bet label covers the square's lowest rows.
    qreal top = topLeft.y(), left = topLeft.x();
    if (top < square.top())
        top = square.top();
    if (top > square.top() + SquareRoom - piece.height())
        top = square.top() + SquareRoom - piece.height();
    if (left < square.left())
        left = square.left();
    if (left > square.left() + square.width() - piece.width())
        left = square.left() + square.width() - piece.width();
    return {left, top};
}

int stepFrame(int frame, int direction)
{
    return ((frame + direction) % 24 + 24) % 24;
}

int restFrameFor(double r)
{
    return static_cast<int>(std::floor(r * 6)) * 4;
}

int rollLengthFor(double r)
{
    return (static_cast<int>(std::floor(r * 2)) + 1) * 4;
}

int matches(const TableState& st, int s)
{
    int m = 0;
    for (int die = 0; die < DiceCount; ++die)
        m += st.DiceSymbol[die] == s ? 1 : 0;
    return m;
}

WinPieces winPieces(int pounds)
{
    return {pounds / 10, (pounds % 10) / 5, pounds % 5};
}

bool breaksTen(const WalletCounts& w)
{
    return w[0] != 0 && w[1] < PileLength;
}

bool breaksFive(const WalletCounts& w)
{
    return w[1] != 0 && w[2] < PileLength;
}

bool changeOffered(const WalletCounts& w, bool everyPieceAtHome)
{
    return everyPieceAtHome
        && (((w[0] != 0 || w[1] != 0) && w[2] < PileLength) || (w[0] != 0 && w[1] < PileLength));
}

} // namespace TableRules

bool isAtHome(const TableState& st, int piece, float left, float top)
{
    return top == st.HomeTop[piece] && left == st.HomeLeft[piece];
}
