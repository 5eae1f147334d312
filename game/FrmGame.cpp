#include "game/FrmGame.h"

#include "assets/Graphics.h"
#include "screens/WoodButton.h"

#include "game/Speeds.h"
#include "game/TableControls.h"
#include "shell/AppState.h"
#include "shell/Pacer.h"
#include "shell/Questions.h"
#include "shell/Random.h"
#include "shell/ScreenHost.h"
#include "shell/Services.h"
#include "shell/SettingsReaders.h"
#include "shell/SettingsStore.h"
#include "shell/SoundEffects.h"

#include <QLabel>

#include <algorithm>

using namespace TableLayout;
using TableRules::moneyText;
using TableRules::px;

namespace {

QFont tableFont()
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(15);   // 11.25 pt at 96 DPI, so the pixel layout holds at any DPI
    f.setBold(true);
    return f;
}

QLabel* makeLabel(const QString& name, const QRect& geometry, const QString& text,
                  Qt::Alignment alignment, QWidget* parent, const QColor& back = QColor())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(alignment);
    l->setFont(tableFont());
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (back.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, back);
        l->setPalette(pal);
        l->setAutoFillBackground(true);
    }
    return l;
}

PictureBox* makePicture(const QString& name, const QRect& geometry, const QString& picture,
                        QWidget* parent)
{
    auto* p = new PictureBox(name, parent);
    p->setGeometry(geometry);
    if (!picture.isEmpty())
        p->setPicture(picture);
    p->setAttribute(Qt::WA_TransparentForMouseEvents);
    return p;
}

const QColor MatGreen(0, 192, 0);
const QColor LabelGreen(192, 255, 192);
const QColor HintPeach(255, 224, 192);
const QColor TableYellow(255, 255, 128);
const QColor ButtonBack(192, 64, 0);

const char* const PiecePictures[3] = {"TenPound", "FivePound", "OnePound"};

} // namespace

frmGame::frmGame(ScreenHost& host, QWidget* parent) : GameTable(host, "frmGame", parent)
{
    setFixedSize(Width, Height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TableYellow);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(tableFont());
    m_payoutDenomination.fill(-1);
    createControls();
}

// Created back to front, so that a control made later is drawn over the
// ones made before it; within each family the higher index is in front.
void frmGame::createControls()
{
    Shape1 = new FilledShape("Shape1", MatGreen, this);
    Shape1->setGeometry(2, 152, 628, 116);

    const QRect dieRects[3] = {{312, 40, 92, 105}, {416, 8, 92, 105}, {520, 24, 92, 105}};
    for (int die : {0, 2, 1}) {
        Dice[die] = makePicture(QStringLiteral("Dice(%1)").arg(die), dieRects[die], {}, this);
        Dice[die]->setEnabled(false);
    }
    CupThrow = makePicture("CupThrow", {168, 0, 118, 150}, "CupThrow", this);
    CupStanding = makePicture("CupStanding", {0, 24, 91, 117}, "CupStanding", this);
    CupStanding->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    connect(CupStanding, &PictureBox::clicked, this, &frmGame::CupStandingClick);
    CupLeft = makePicture("CupLeft", {24, 8, 111, 140}, "CupLeft", this);
    CupRight = makePicture("CupRight", {80, 8, 111, 142}, "CupRight", this);
    CupCentre = makePicture("CupCentre", {64, 8, 89, 137}, "CupCentre", this);

    for (int s = 0; s < SquareCount; ++s) {
        const QString name = QStringLiteral("Image1(%1)").arg(s);
        Image1[s] = makePicture(name, squareRect(s), name, this);
    }
    for (int s = 0; s < SquareCount; ++s)
        Label1[s] = makeLabel(QStringLiteral("Label1(%1)").arg(s), {6 + 104 * s, 248, 100, 16}, {},
                              Qt::AlignCenter, this, LabelGreen);

    const struct {
        QRect geometry;
        const char* caption;
        Qt::Alignment alignment;
    } captions[5] = {
        {{8, 272, 169, 25}, "Your Money", Qt::AlignHCenter | Qt::AlignTop},
        {{8, 296, 121, 25}, "Ten Pound Notes", Qt::AlignLeft | Qt::AlignTop},
        {{8, 324, 121, 25}, "Five Pound Notes", Qt::AlignLeft | Qt::AlignTop},
        {{8, 352, 121, 25}, "One Pound Coins", Qt::AlignLeft | Qt::AlignTop},
        {{8, 380, 121, 25}, "Total", Qt::AlignLeft | Qt::AlignTop},
    };
    for (int j = 0; j < 5; ++j)
        Label2[j] = makeLabel(QStringLiteral("Label2(%1)").arg(j), captions[j].geometry,
                              QString::fromUtf8(captions[j].caption), captions[j].alignment, this);
    QFont underlined = tableFont();
    underlined.setUnderline(true);
    Label2[0]->setFont(underlined);

    for (int j = 0; j < 4; ++j)
        Label3[j] = makeLabel(QStringLiteral("Label3(%1)").arg(j), {128, 296 + 28 * j, 41, 17}, {},
                              Qt::AlignRight | Qt::AlignTop, this);

    for (int i = 0; i < PieceCount; ++i) {
        auto* m = new MoneyPiece(i, this);
        m->setGeometry(QRect(homePlace(i), pieceSize(denominationOf(i))));
        m->hide();
        m->setEnabled(false);
        connect(m, &MoneyPiece::pressed, this, &frmGame::MoneyMouseDown);
        connect(m, &MoneyPiece::moved, this, &frmGame::MoneyMouseMove);
        connect(m, &MoneyPiece::released, this, &frmGame::MoneyMouseUp);
        Money[i] = m;
    }

    Instruction[0] = makeLabel("Instruction(0)", {420, 280, 208, 34},
                               "Drag and Drop Notes or Coins Onto the Mat Above to Bet",
                               Qt::AlignHCenter | Qt::AlignTop, this, HintPeach);
    Instruction[1] = makeLabel("Instruction(1)", {420, 314, 208, 38},
                               "When Finished, Click on the Dice Cup to Roll the Dice",
                               Qt::AlignHCenter | Qt::AlignTop, this, HintPeach);
    for (QLabel* l : Instruction)
        l->setWordWrap(true);

    for (int j = 0; j < PayoutCount; ++j) {
        Payout[j] = makePicture(QStringLiteral("Payout(%1)").arg(j),
                                QRect(payoutPlace(j), QSize(59, 31)), {}, this);
        Payout[j]->hide();
        Payout[j]->setEnabled(false);
    }

    Command1 = new WoodButton("Command1", QRect(480, 376, 89, 25), this);
    Command1->setText("Get Change");
    QPalette back = Command1->palette();
    back.setColor(QPalette::Button, ButtonBack);
    Command1->setPalette(back);
    Command1->setFont(tableFont());
    connect(Command1, &QPushButton::clicked, this, &frmGame::Command1Click);
}

AppState& frmGame::app() const
{
    return host().services().state;
}

Services& frmGame::services() const
{
    return host().services();
}

void frmGame::FixedDelay(double seconds)
{
    services().pacer.pause(seconds);
}

// The table's own input waits while a sequence runs and after the exit.
bool frmGame::inputHeldBack() const
{
    return m_guard.running() || m_exited;
}

void frmGame::finishSequence()
{
    if (m_exited)
        return;
    if (m_guard.takeQueuedNewGame())
        startNewGame();
}

TableSnapshot frmGame::snapshot() const
{
    TableSnapshot t;
    t.Wallet = app().Wallet;
    t.WalletValue = app().WalletValue;
    t.state = m_st;
    for (int i = 0; i < PieceCount; ++i)
        t.pieces[i] = {!Money[i]->isHidden(), float(Money[i]->x()), float(Money[i]->y())};
    t.dragged = m_dragged;
    return t;
}

// ---------------------------------------------------------------- load

void frmGame::open()
{
    if (m_loaded) {
        host().showInFront(this);
        return;
    }
    m_loaded = true;
    {
        SequenceGuard::Scope running(m_guard);
        m_st.Denominations = DenominationValues;

        m_st.Stash[3] = 0;
        for (int d = 0; d < 3; ++d) {
            const QString key = QStringLiteral("Stash%1").arg(d);
            m_st.Stash[d] = SettingsReaders::stashCount(services().settings.read(key, "0"));
            m_st.Stash[3] += m_st.Stash[d] * m_st.Denominations[d];
        }

        Command1->setFace(Graphics::instance().picture("Wood"));
        m_st.FaceMap = FaceMapValues;
        for (int i = 0; i < PieceCount; ++i) {
            m_st.HomeTop[i] = float(Money[i]->y());
            m_st.HomeLeft[i] = float(Money[i]->x());
        }
        RandomDice();
        placeByOpeningRule();
        for (int p = 0; p < PileLength; ++p)
            for (int d = 0; d < 3; ++d)
                Money[p + PileLength * d]->setPicture(PiecePictures[d]);
        host().showInFront(this);

        bool accepted = false;
        if (m_st.Stash[3] != 0)
            accepted = services().questions.askYesNo(
                host().frameWidget(), QStringLiteral("You Have ") + moneyText(m_st.Stash[3])
                    + QStringLiteral(" Left From a Previous Game\r\nWould You Like To Start With This Amount ?"));
        if (accepted) {
            for (int d = 0; d < 3; ++d)
                app().Wallet[d] = static_cast<int>(m_st.Stash[d]);
            app().WalletLoaded = true;
            ShowMoneyPile();
            ResetTable();
        } else {
            ResetWallet();
            if (!m_exited)
                ResetTable();
        }
    }
    finishSequence();
}

// ---------------------------------------------------------------- pile

void frmGame::ShowMoneyPile()
{
    for (int i = 0; i < PieceCount; ++i)
        Money[i]->setVisible(app().Wallet[denominationOf(i)] >= pilePositionOf(i) + 1);
    RaiseRestingPieces();
    UpdateMoneyTotals();
}

void frmGame::RaiseRestingPieces()
{
    for (int i = 0; i < PieceCount; ++i)
        if (!Money[i]->isHidden() && float(Money[i]->y()) == m_st.HomeTop[i])
            Money[i]->raise();
}

void frmGame::UpdateMoneyTotals()
{
    app().WalletValue = TableRules::walletValues(app().Wallet, m_st.Denominations);
    for (int j = 0; j < 4; ++j)
        Label3[j]->setText(moneyText(app().WalletValue[j]));
}

void frmGame::EnableMoneyPieces()
{
    for (MoneyPiece* m : Money)
        if (!m->isHidden())
            m->setEnabled(true);
}

void frmGame::DisableMoneyPieces()
{
    for (MoneyPiece* m : Money)
        m->setEnabled(false);
}

// ---------------------------------------------------------------- betting

bool frmGame::everyPieceAtHome() const
{
    for (int i = 0; i < PieceCount; ++i)
        if (float(Money[i]->y()) != m_st.HomeTop[i] || float(Money[i]->x()) != m_st.HomeLeft[i])
            return false;
    return true;
}

void frmGame::sendPieceHome(int i)
{
    Money[i]->move(int(m_st.HomeLeft[i]), int(m_st.HomeTop[i]));
}

void frmGame::MoneyMouseDown(int i, Qt::MouseButton button, QPointF twips)
{
    if (button != Qt::LeftButton || inputHeldBack() || m_dragged != -1)
        return;
    MoneyPiece* piece = Money[i];
    piece->raise();
    m_st.GrabX = float(twips.x());
    m_st.GrabY = float(twips.y());
    const auto s = TableRules::FindMatSquare(m_st, piece->x() + px(twips.x()), piece->y() + px(twips.y()));

    // Where the piece is counted decides where it comes from. Normally that
    // is the square under the pointer; should the stacks list it under
    // another square, that listing wins, so no piece is ever counted twice.
    std::optional<int> from;
    if (s && TableRules::slotOf(m_st, *s, i) != 0)
        from = s;
    else
        from = TableRules::squareListing(m_st, i);

    if (from) {
        m_dragged = i;
        TableRules::takeFromStack(m_st, *from, TableRules::slotOf(m_st, *from, i));
        UpdateBetLabels();
    } else if (isAtHome(m_st, i, {true, float(piece->x()), float(piece->y())})) {
        m_dragged = i;
        --app().Wallet[denominationOf(i)];
        UpdateMoneyTotals();
        Command1->hide();
    } else {
        // Counted nowhere and away from home: it belongs in the pile.
        sendPieceHome(i);
        RaiseRestingPieces();
    }
}

// Moves the piece by the pointer's travel since the grab and tests the mat
// under the pointer. The hit point is measured from the new corner, so it
// runs ahead of the pointer by the distance just moved.
std::optional<int> frmGame::followPointer(int i, QPointF twips)
{
    MoneyPiece* piece = Money[i];
    piece->move(piece->x() + px(twips.x() - m_st.GrabX), piece->y() + px(twips.y() - m_st.GrabY));
    return TableRules::FindMatSquare(m_st, piece->x() + px(twips.x()), piece->y() + px(twips.y()));
}

void frmGame::MoneyMouseMove(int i, Qt::MouseButtons held, QPointF twips)
{
    if (held != Qt::LeftButton || m_dragged != i)
        return;
    followPointer(i, twips);
    setCursor(m_st.DropAllowed ? Qt::ArrowCursor : Qt::ForbiddenCursor);
}

void frmGame::MoneyMouseUp(int i, Qt::MouseButton button, QPointF twips)
{
    if (button != Qt::LeftButton || m_dragged != i)
        return;
    const auto s = followPointer(i, twips);
    m_dragged = -1;
    MoneyPiece* piece = Money[i];
    if (m_st.DropAllowed) {
        const QPointF place = TableRules::pullInside(piece->pos(), piece->size(), squareRect(*s));
        piece->move(place.toPoint());
        TableRules::pushOnStack(m_st, *s, i);
        UpdateBetLabels();
    } else {
        sendPieceHome(i);
        ++app().Wallet[denominationOf(i)];
        UpdateMoneyTotals();
        UpdateChangeButton();
    }
    RaiseRestingPieces();
    setCursor(Qt::ArrowCursor);
}

void frmGame::UpdateBetLabels()
{
    CupStanding->setEnabled(false);
    Instruction[1]->hide();
    for (int s = 0; s < SquareCount; ++s) {
        Label1[s]->clear();
        if (m_st.BetAmount[s] != 0) {
            Label1[s]->setText(moneyText(qint64(m_st.BetAmount[s])) + QStringLiteral(" Bet"));
            CupStanding->setEnabled(true);
            Instruction[1]->show();
        }
    }
}

// ---------------------------------------------------------------- dice

void frmGame::showDieFrame(int die)
{
    m_st.DiceSymbol[die] = m_st.FaceMap[m_st.DiceFrame[die] / 4];
    Dice[die]->setPicture(QStringLiteral("Anidice(%1)").arg(m_st.DiceFrame[die]));
}

void frmGame::RandomDice()
{
    for (int die = 0; die < DiceCount; ++die) {
        m_st.DiceFrame[die] = TableRules::restFrameFor(services().random.next());
        showDieFrame(die);
    }
}

void frmGame::ShakeAndRoll()
{
    SoundEffectPlayer& sound = services().sound;

    // The outcome is fixed before anything moves.
    int steps = 0;
    RandomDice();
    for (int die = 0; die < DiceCount; ++die) {
        Dice[die]->hide();
        m_st.RollLength[die] = TableRules::rollLengthFor(services().random.next());
        steps = std::max(steps, m_st.RollLength[die] + die);
    }

    CupStanding->hide();
    CupCentre->show();
    sound.PlaySoundEffect("shakedice");
    FixedDelay(Speeds::ShakePause);
    CupCentre->hide();

    for (int rock = 0; rock < Speeds::RockCount; ++rock) {
        CupRight->show();
        FixedDelay(Speeds::RockPause);
        CupRight->hide();
        CupLeft->show();
        FixedDelay(Speeds::RockPause);
        CupLeft->hide();
    }

    CupThrow->show();
    FixedDelay(Speeds::ThrowPause);
    CupThrow->hide();
    CupStanding->show();
    sound.PlaySoundEffect("RollDice");

    // The dice set off one step apart; die 1 tumbles the other way.
    for (int t = 1; t <= steps; ++t) {
        for (int die = 0; die < DiceCount; ++die) {
            if (die + 1 <= t && t <= m_st.RollLength[die] + die) {
                Dice[die]->show();
                m_st.DiceFrame[die] = TableRules::stepFrame(m_st.DiceFrame[die], die == 1 ? -1 : 1);
                showDieFrame(die);
            }
        }
        if (t == steps)
            sound.PlaySoundEffect("RollDiceEnd");
        FixedDelay(Speeds::RollStepPause);
    }
}

// ---------------------------------------------------------------- roll and settle

void frmGame::CupStandingClick()
{
    if (inputHeldBack() || !CupStanding->isEnabled())
        return;
    {
        SequenceGuard::Scope running(m_guard);
        DisableMoneyPieces();
        Command1->hide();
        CupStanding->setEnabled(false);
        Instruction[0]->hide();
        Instruction[1]->hide();
        ShakeAndRoll();
        SettleBets();
        // A New Game asked for meanwhile opens the next round itself.
        if (!m_guard.newGameQueued())
            OpenBetting();
    }
    finishSequence();
}

void frmGame::SettleBets()
{
    SoundEffectPlayer& sound = services().sound;
    std::array<bool, SquareCount> won{};

    for (int s = 0; s < SquareCount; ++s) {
        if (m_st.stackCount(s) == 0)
            continue;
        const int m = TableRules::matches(m_st, s);
        if (m == 3) {
            sound.PlaySoundEffect("applause");
            FixedDelay(Speeds::TriplePause);
        }
        if (m == 0) {
            Label1[s]->setText("YOU LOSE");
            FixedDelay(Speeds::LoseCaptionPause);
            for (int k = m_st.stackCount(s); k >= 1; --k) {
                FixedDelay(Speeds::LosePiecePause);
                const int i = m_st.stackPiece(s, k);
                Money[i]->hide();
                sendPieceHome(i);
            }
            RaiseRestingPieces();
        } else {
            won[s] = true;
            const int w = m * int(m_st.BetAmount[s]);
            Label1[s]->setText(QStringLiteral("WIN ") + moneyText(w));
            FixedDelay(Speeds::WinCaptionPause);
            const TableRules::WinPieces pieces = TableRules::winPieces(w);
            int k = 0;
            auto lay = [&](int d, int count) {
                for (int n = 0; n < count; ++n, ++k) {
                    const int j = SlotsPerSquare * s + k;
                    Payout[j]->setPicture(PiecePictures[d]);
                    m_payoutDenomination[j] = d;
                    Payout[j]->show();
                    Payout[j]->raise();
                    sound.PlaySoundEffect("elevator");
                    FixedDelay(Speeds::PayoutPiecePause);
                }
            };
            lay(0, pieces.tens);
            lay(1, pieces.fives);
            lay(2, pieces.ones);
        }
    }

    for (int s = 0; s < SquareCount; ++s) {
        if (!won[s])
            continue;
        for (int k = m_st.stackCount(s); k >= 1; --k) {
            FixedDelay(Speeds::StakeHomePause);
            const int i = m_st.stackPiece(s, k);
            sendPieceHome(i);
            Money[i]->raise();
            ++app().Wallet[denominationOf(i)];
            UpdateMoneyTotals();
        }
    }
    ShowMoneyPile();

    for (int j = PayoutCount - 1; j >= 0; --j) {
        if (Payout[j]->isHidden())
            continue;
        FixedDelay(Speeds::CollectPause);
        ++app().Wallet[m_payoutDenomination[j]];
        Payout[j]->hide();
        m_payoutDenomination[j] = -1;
        ShowMoneyPile();
    }
}

// ---------------------------------------------------------------- change

void frmGame::UpdateChangeButton()
{
    Command1->setVisible(TableRules::changeOffered(app().Wallet, everyPieceAtHome()));
}

void frmGame::changeStep(int d, int delta)
{
    app().Wallet[d] += delta;
    ShowMoneyPile();
    FixedDelay(Speeds::ChangeStepPause);
}

void frmGame::Command1Click()
{
    if (inputHeldBack())
        return;
    {
        SequenceGuard::Scope running(m_guard);
        // Each limit is tested before its block runs, so a count may end
        // above 20: the pile draws 20 and the amounts count them all.
        if (TableRules::breaksTen(app().Wallet)) {
            changeStep(0, -1);
            for (int n = 0; n < 2; ++n)
                changeStep(1, +1);
        }
        if (TableRules::breaksFive(app().Wallet)) {
            changeStep(1, -1);
            for (int n = 0; n < 5; ++n)
                changeStep(2, +1);
        }
        EnableMoneyPieces();
        UpdateChangeButton();
    }
    finishSequence();
}

// ---------------------------------------------------------------- round cycle

void frmGame::NewGame()
{
    if (m_exited)
        return;
    if (!m_loaded) {
        // Never loaded: the load itself sets the wallet (remembered money
        // or the starting £200) and opens the round.
        open();
        return;
    }
    if (m_guard.running()) {
        m_guard.queueNewGame();
        return;
    }
    startNewGame();
}

// Every piece goes home, from the hand and from the mat, before the pile is
// redrawn and the bets are cleared.
void frmGame::clearTableForNewGame()
{
    if (m_dragged != -1) {
        m_dragged = -1;
        setCursor(Qt::ArrowCursor);
    }
    for (int i = 0; i < PieceCount; ++i)
        sendPieceHome(i);
    for (int j = 0; j < PayoutCount; ++j) {
        Payout[j]->hide();
        m_payoutDenomination[j] = -1;
    }
}

void frmGame::startNewGame()
{
    clearTableForNewGame();
    ResetWallet();
    ResetTable();
}

void frmGame::ResetWallet()
{
    app().Wallet = StartingWallet;
    app().WalletLoaded = true;
    ShowMoneyPile();
}

void frmGame::ResetTable()
{
    for (QWidget* cup : {CupLeft, CupRight, CupCentre, CupThrow})
        cup->hide();
    Instruction[0]->hide();
    Instruction[1]->hide();
    Command1->hide();
    OpenBetting();
}

void frmGame::OpenBetting()
{
    TableRules::clearBets(m_st);
    for (QLabel* l : Label1)
        l->clear();
    if (app().WalletValue[3] == 0) {
        services().sound.PlaySoundEffect("peoplelaugh");
        if (services().questions.askYesNo(host().frameWidget(),
                                          QStringLiteral("You Have No Money Left\r\nWould You Like Another £200 ?"))) {
            ResetWallet();
        } else {
            // The main window's exit stores the wallet and ends the program;
            // nothing of the table runs after it.
            m_exited = true;
            host().exitProgram();
            return;
        }
    }
    EnableMoneyPieces();
    Instruction[0]->show();
    UpdateChangeButton();
}
