#pragma once
#include "GameTable.h"
#include "SequenceGuard.h"
#include "TableLayout.h"
#include "TableState.h"

#include <QPointF>

#include <array>
#include <functional>

class QLabel;
class PictureBox;
class CupButton;
class FocusMark;
class GrabWatch;
class MoneyPiece;
class WoodButton;
class FilledShape;
class TableAccessibility;
class TableKeyboard;
struct PlayerWallet;
struct Services;

// The game table: the money pile, the mat, the dice and the cup. Its
// controls show the table state; their events call the table's procedures,
// whose rules live in TableState.
class frmGame final : public GameTable {
    Q_OBJECT
public:
    frmGame(ScreenHost& host, QWidget* parent);
    ~frmGame() override;

    // The load sequence; later calls only bring the table to the front.
    void open() override;
    void NewGame() override;
    void RandomDice();
    void FixedDelay(double seconds);

    // What the table holds right now, for the invariant check.
    const TableState& state() const { return m_st; }
    TableSnapshot snapshot() const;
    int draggedPiece() const { return m_dragged; }
    bool sequenceRunning() const { return m_guard.running(); }
    // The denomination a payout slot shows, or -1 when it is empty.
    int payoutDenomination(int slot) const { return m_payoutDenomination[slot]; }

protected:
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Keyboard play and what assistive technology reads are the table's
    // own additions; they work the table through the pointer's procedures.
    friend class TableKeyboard;
    friend class TableAccessibility;

    void createControls();
    PlayerWallet& app() const;
    Services& services() const;
    bool inputHeldBack() const;
    void runSequence(const std::function<void()>& steps);

    // Money pile.
    void ShowMoneyPile();
    void RaiseRestingPieces();
    void UpdateMoneyTotals();
    void EnableMoneyPieces();
    void DisableMoneyPieces();

    // Betting.
    void MoneyMouseDown(int i, Qt::MouseButton button, QPointF twips);
    void MoneyMouseMove(int i, Qt::MouseButtons held, QPointF twips);
    void MoneyMouseUp(int i, Qt::MouseButton button, QPointF twips);
    std::optional<int> followPointer(int i, QPointF twips);
    void dropOffTheMat(int i);
    void UpdateBetLabels();
    bool everyPieceAtHome() const;
    void sendPieceHome(int i);
    // The hand: a piece between its press and its drop.
    void takeInHand(int i);
    void emptyHand();
    // The pointer let go of the piece in the hand without a release.
    void pointerGrabLost();

    // Roll and settlement.
    void CupStandingClick();
    void ShakeAndRoll();
    void SettleBets();
    void showDieFrame(int die);

    // Change.
    void Command1Click();
    void UpdateChangeButton();
    void changeStep(int d, int delta);

    // The bet or result label of square s; the square's accessible name
    // follows it.
    void setSquareCaption(int s, const QString& caption);

    // Round cycle.
    void startNewGame();
    void clearTableForNewGame();
    void ResetWallet();
    void ResetTable();
    void OpenBetting();

    TableState m_st;
    SequenceGuard m_guard;
    bool m_loaded = false;
    bool m_exited = false;
    int m_dragged = -1;
    std::array<int, TableLayout::PayoutCount> m_payoutDenomination{};

    // The controls, by their names on the table.
    std::array<MoneyPiece*, TableLayout::PieceCount> Money{};
    std::array<PictureBox*, TableLayout::PayoutCount> Payout{};
    std::array<PictureBox*, TableLayout::SquareCount> Image1{};
    std::array<QLabel*, TableLayout::SquareCount> Label1{};
    std::array<QLabel*, 5> Label2{};
    std::array<QLabel*, 4> Label3{};
    std::array<QLabel*, 2> Instruction{};
    std::array<PictureBox*, TableLayout::DiceCount> Dice{};
    PictureBox* CupStanding = nullptr;
    PictureBox* CupCentre = nullptr;
    PictureBox* CupLeft = nullptr;
    PictureBox* CupRight = nullptr;
    PictureBox* CupThrow = nullptr;
    WoodButton* Command1 = nullptr;
    FilledShape* Shape1 = nullptr;
    FocusMark* m_focusMark = nullptr;
    CupButton* m_cupButton = nullptr;
    GrabWatch* m_grabWatch = nullptr;
    TableKeyboard* m_keyboard = nullptr;
    TableAccessibility* m_access = nullptr;
};
