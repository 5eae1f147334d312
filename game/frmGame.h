#pragma once
#include "GameTable.h"
#include "SequenceGuard.h"
#include "TableLayout.h"
#include "TableState.h"

#include <QList>
#include <QPointF>

#include <array>
#include <functional>

class QLabel;
class PictureBox;
class CupButton;
class GrabWatch;
class MoneyPiece;
class WoodButton;
class FilledShape;
struct PlayerWallet;
struct Services;

// The game table: the money pile, the mat, the dice and the cup. Its
// controls show the table state; their events call the table's procedures,
// whose rules live in TableState. What it adds of its own (keyboard play,
// the screen reader's view) follows its signals and works it through the
// public procedures below, as the pointer does.
class frmGame final : public GameTable {
    Q_OBJECT
public:
    frmGame(ScreenHost& host, QWidget* parent);
    ~frmGame() override;

    // The load sequence; later calls only bring the table to the front.
    void open() override;
    void NewGame() override;
    void returnHandToWallet() override;
    void RandomDice();
    void FixedDelay(double seconds);

    // What the table holds right now.
    const TableState& state() const { return m_st; }
    // The piece in the hand, or -1.
    int draggedPiece() const { return m_dragged; }
    // The player's money off the mat.
    const PlayerWallet& wallet() const { return m_wallet; }
    // Money(i) lies where it rests in the pile.
    bool atHome(int i) const;
    // A sequence runs, or the program is ending: the table's own input waits.
    bool inputHeldBack() const;

    // Driving the table through the pointer's own procedures. A piece is
    // pressed (true when it is then in the hand), moved and released with
    // the left button, offsets in twips from its corner as the pointer's
    // are. A piece in the hand this way holds no pointer grab that could be
    // lost, the pointer cannot take it over, and its moves leave the
    // pointer's shape alone.
    bool pressPiece(int i, QPointF twips);
    void movePiece(int i, QPointF twips);
    void releasePiece(int i, QPointF twips);
    void clickCup();
    // Get Change, while the button is shown.
    void getChange();
    // Runs `steps` as one of the table's sequences: its input waits and a
    // New Game is queued until they are over.
    void runSequence(const std::function<void()>& steps);

    // The keyboard's focus goes round these: the cup, the six squares and
    // "Get Change" while it is shown, in that order.
    QList<QWidget*> focusStops() const;
    void moveFocus(int step);

    // The controls the table's additions look at and name, by their names
    // on the table.
    CupButton* cupButton() const { return m_cupButton; }
    PictureBox* cupStanding() const { return CupStanding; }
    PictureBox* die(int d) const { return Dice[d]; }
    PictureBox* square(int s) const { return Image1[s]; }
    QLabel* squareLabel(int s) const { return Label1[s]; }
    QLabel* moneyCaption(int j) const { return Label2[j]; }
    QLabel* moneyAmount(int j) const { return Label3[j]; }
    QLabel* instruction(int j) const { return Instruction[j]; }
    MoneyPiece* money(int i) const { return Money[i]; }
    WoodButton* changeButton() const { return Command1; }

    // The table owns its additions; they watch its controls, so they go
    // before the controls do.
    void adopt(QObject* addition);

signals:
    // What happens on the table, as it happens.
    void totalsWritten();
    void captionWritten(int square);
    // The dice show their faces at rest as the table loads.
    void diceAtRest();
    // A roll is over, the dice at rest.
    void rollEnded();
    // Every bet of the round is settled.
    void roundSettled();
    // A New Game clears the table.
    void newGameStarted();
    // A sequence (and a New Game queued meanwhile) is over: the table takes
    // input again. Not after the exit.
    void sequenceEnded();

protected:
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The tests' look inside, beyond what the table's additions see.
    friend class TableProbe;

    void createControls();
    Services& services() const;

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
    // The hand lets go of its piece without a release (the pointer's grab
    // taken, the table hidden).
    void loseHold();

    // Roll and settlement.
    void CupStandingClick();
    void ShakeAndRoll();
    void SettleBets();
    void showDieFrame(int die);

    // Change.
    void Command1Click();
    void UpdateChangeButton();
    void changeStep(int d, int delta);

    // The bet or result label of square s.
    void setSquareCaption(int s, const QString& caption);

    // Round cycle.
    void startNewGame();
    void clearTableForNewGame();
    void ResetWallet();
    void ResetTable();
    void OpenBetting();

    PlayerWallet& m_wallet;
    TableState m_st;
    SequenceGuard m_guard;
    bool m_loaded = false;
    bool m_exited = false;
    int m_dragged = -1;
    // The piece in the hand was pressed through pressPiece, not by the pointer.
    bool m_driven = false;
    std::array<int, TableLayout::PayoutCount> m_payoutDenomination{};
    QList<QObject*> m_additions;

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
    CupButton* m_cupButton = nullptr;
    GrabWatch* m_grabWatch = nullptr;
};
