#include "game/TableState.h"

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

bool isAtHome(const TableState& st, int piece, const PieceView& view)
{
    return view.top == st.HomeTop[piece] && view.left == st.HomeLeft[piece];
}

QStringList tableViolations(const TableSnapshot& t)
{
    using namespace TableRules;
    QStringList out;
    const TableState& st = t.state;

    if (t.WalletValue != walletValues(t.Wallet, st.Denominations))
        out << QStringLiteral("WalletValue does not match Wallet");
    for (int d = 0; d < 3; ++d)
        if (t.Wallet[d] < 0)
            out << QStringLiteral("Wallet(%1) is negative").arg(d);

    std::array<int, PieceCount> listed;
    listed.fill(-1);
    for (int s = 0; s < SquareCount; ++s) {
        const int count = st.stackCount(s);
        if (count < 0 || count > MaxStack || float(count) != st.BetStack[s][0]) {
            out << QStringLiteral("BetStack(%1, 0) is %2").arg(s).arg(st.BetStack[s][0]);
            continue;
        }
        float sum = 0;
        for (int k = 1; k <= count; ++k) {
            const int i = st.stackPiece(s, k);
            if (i < 0 || i >= PieceCount || float(i) != st.BetStack[s][k]) {
                out << QStringLiteral("BetStack(%1, %2) holds no piece").arg(s).arg(k);
                continue;
            }
            if (listed[i] != -1)
                out << QStringLiteral("Money(%1) is listed twice").arg(i);
            listed[i] = s;
            sum += static_cast<float>(st.Denominations[denominationOf(i)]);
        }
        for (int k = count + 1; k <= MaxStack; ++k)
            if (st.BetStack[s][k] != 0)
                out << QStringLiteral("BetStack(%1, %2) above the count is not 0").arg(s).arg(k);
        if (sum != st.BetAmount[s])
            out << QStringLiteral("BetAmount(%1) is %2, its stack holds %3").arg(s).arg(st.BetAmount[s]).arg(sum);
    }

    for (int i = 0; i < PieceCount; ++i) {
        if (i == t.dragged) {
            if (listed[i] != -1)
                out << QStringLiteral("Money(%1) is in the hand and on a square").arg(i);
            continue;
        }
        const PieceView& v = t.pieces[i];
        const bool home = isAtHome(st, i, v);
        if (!v.visible) {
            if (!home)
                out << QStringLiteral("hidden Money(%1) is not at home").arg(i);
            if (listed[i] != -1)
                out << QStringLiteral("hidden Money(%1) is listed on square %2").arg(i).arg(listed[i]);
            continue;
        }
        if (listed[i] == -1) {
            if (!home)
                out << QStringLiteral("Money(%1) is neither at home nor listed on a square").arg(i);
            continue;
        }
        const QRectF square = squareRect(listed[i]);
        const QSizeF size = pieceSize(denominationOf(i));
        const QRectF room(square.left(), square.top(), square.width(), SquareRoom);
        if (!room.contains(QRectF(QPointF(v.left, v.top), size)))
            out << QStringLiteral("Money(%1) is listed on square %2 but lies elsewhere").arg(i).arg(listed[i]);
    }

    // The pile may show fewer pieces than a count (at most 20 are drawn, and
    // a lifted piece leaves a gap) but never more: that would be money that
    // is not counted anywhere.
    std::array<int, 3> atHome{};
    for (int i = 0; i < PieceCount; ++i)
        if (i != t.dragged && t.pieces[i].visible && listed[i] == -1 && isAtHome(st, i, t.pieces[i]))
            ++atHome[denominationOf(i)];
    for (int d = 0; d < 3; ++d)
        if (atHome[d] > t.Wallet[d])
            out << QStringLiteral("the pile shows %1 pieces of denomination %2, Wallet holds %3")
                       .arg(atHome[d]).arg(d).arg(t.Wallet[d]);

    for (int die = 0; die < DiceCount; ++die) {
        const int f = st.DiceFrame[die];
        if (f < 0 || f > 23 || f % 4 != 0)
            out << QStringLiteral("DiceFrame(%1) is %2, not a rest frame").arg(die).arg(f);
        else if (st.DiceSymbol[die] != st.FaceMap[f / 4])
            out << QStringLiteral("DiceSymbol(%1) does not match its frame").arg(die);
    }
    return out;
}
