#include "frmGame.h"

#include "Graphics.h"
#include "ScreenKit.h"
#include "WoodButton.h"

#include "Pacer.h"
#include "ReducedMotion.h"
#include "Questions.h"
#include "Random.h"
#include "SavedState.h"
#include "ScreenHost.h"
#include "ScreenNames.h"
#include "Services.h"
#include "SettingsReaders.h"
#include "SettingsStore.h"
#include "SoundEffects.h"
#include "Speeds.h"
#include "TableControls.h"

#include <QLabel>

#include <algorithm>

using namespace TableLayout;
using TableRules::moneyText;
using TableRules::px;

namespace {

QFont tableFont()
{
    return ScreenKit::serif(11.25, ScreenKit::Bold);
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

// What the keys do, told on hover and to assistive technology.
// Functions, not constants: the translation is chosen after static start.
QString squareHelp()
{
    return frmGame::tr("0, 5 or 1 bets a £10 note, a £5 note or a £1 coin here; Backspace takes the top piece back.");
}
QString cupHelp() { return frmGame::tr("Space or Enter rolls the dice."); }
QString changeHelp()
{
    return frmGame::tr(
        "Breaks a £10 note into two £5 notes, then a £5 note into five £1 coins. Space or Enter presses it.");
}

} // namespace

frmGame::frmGame(ScreenHost& host, QWidget* parent)
    : GameTable(host, ScreenNames::Game, parent), m_wallet(host.services().wallet)
{
    setFixedSize(Width, Height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TableYellow);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(tableFont());
    m_payoutDenomination.fill(-1);
    createControls();
    setAccessibleName(tr("Game table"));
}

// The keyboard and the readers' news watch the controls' focus: they go
// first, before the controls they look at, the last one taken first.
frmGame::~frmGame()
{
    while (!m_additions.isEmpty())
        delete m_additions.takeLast();
}

void frmGame::adopt(QObject* addition)
{
    addition->setParent(this);
    m_additions.append(addition);
}

// Created back to front, so that a control made later is drawn over the
// ones made before it; within each family the higher index is in front.
void frmGame::createControls()
{
    Shape1 = new FilledShape("Shape1", MatGreen, this);
    Shape1->setGeometry(2, 152, 628, 116);
    m_cupButton = new CupButton("DiceCup", this);
    m_cupButton->setAccessibleDescription(cupHelp());

    const QRect dieRects[3] = {{312, 40, 92, 105}, {416, 8, 92, 105}, {520, 24, 92, 105}};
    for (int die : {0, 2, 1}) {
        Dice[die] = new DieBox(QStringLiteral("Dice(%1)").arg(die), this);
        Dice[die]->setGeometry(dieRects[die]);
        Dice[die]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Dice[die]->setEnabled(false);
    }
    CupThrow = makePicture("CupThrow", {168, 0, 118, 150}, "CupThrow", this);
    CupStanding = makePicture("CupStanding", {0, 24, 91, 117}, "CupStanding", this);
    CupStanding->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    CupStanding->setToolTip(cupHelp());
    connect(CupStanding, &PictureBox::clicked, this, &frmGame::CupStandingClick);
    m_cupButton->setGeometry(CupStanding->geometry());
    connect(m_cupButton, &QAbstractButton::clicked, this, &frmGame::CupStandingClick);
    CupLeft = makePicture("CupLeft", {24, 8, 111, 140}, "CupLeft", this);
    CupRight = makePicture("CupRight", {80, 8, 111, 142}, "CupRight", this);
    CupCentre = makePicture("CupCentre", {64, 8, 89, 137}, "CupCentre", this);

    for (int s = 0; s < SquareCount; ++s) {
        const QString name = QStringLiteral("Image1(%1)").arg(s);
        Image1[s] = new MatSquare(name, this);
        Image1[s]->setGeometry(squareRect(s));
        Image1[s]->setPicture(name);
        Image1[s]->setFocusPolicy(Qt::TabFocus);
        Image1[s]->setAccessibleDescription(squareHelp());
        Image1[s]->setToolTip(squareHelp());
    }
    for (int s = 0; s < SquareCount; ++s)
        Label1[s] = makeLabel(QStringLiteral("Label1(%1)").arg(s), {6 + 104 * s, 248, 100, 16}, {},
                              Qt::AlignHCenter | Qt::AlignTop, this, LabelGreen);

    const struct {
        QRect geometry;
        const char* caption;
        Qt::Alignment alignment;
    } captions[5] = {
        {{8, 272, 169, 25}, QT_TR_NOOP("Your Money"), Qt::AlignHCenter | Qt::AlignTop},
        {{8, 296, 121, 25}, QT_TR_NOOP("Ten Pound Notes"), Qt::AlignLeft | Qt::AlignTop},
        {{8, 324, 121, 25}, QT_TR_NOOP("Five Pound Notes"), Qt::AlignLeft | Qt::AlignTop},
        {{8, 352, 121, 25}, QT_TR_NOOP("One Pound Coins"), Qt::AlignLeft | Qt::AlignTop},
        {{8, 380, 121, 25}, QT_TR_NOOP("Total"), Qt::AlignLeft | Qt::AlignTop},
    };
    for (int j = 0; j < 5; ++j)
        Label2[j] = makeLabel(QStringLiteral("Label2(%1)").arg(j), captions[j].geometry,
                              tr(captions[j].caption), captions[j].alignment, this);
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
        // The pointer cannot take over a piece pressed through pressPiece.
        connect(m, &MoneyPiece::moved, this, [this](int i, Qt::MouseButtons held, QPointF twips) {
            if (!m_driven)
                MoneyMouseMove(i, held, twips);
        });
        connect(m, &MoneyPiece::released, this, [this](int i, Qt::MouseButton button, QPointF twips) {
            if (!m_driven)
                MoneyMouseUp(i, button, twips);
        });
        Money[i] = m;
    }

    Instruction[0] = makeLabel("Instruction(0)", {420, 280, 208, 34},
                               tr("Drag and Drop Notes or Coins Onto the Mat Above to Bet"),
                               Qt::AlignHCenter | Qt::AlignTop, this, HintPeach);
    Instruction[1] = makeLabel("Instruction(1)", {420, 314, 208, 38},
                               tr("When Finished, Click on the Dice Cup to Roll the Dice"),
                               Qt::AlignHCenter | Qt::AlignTop, this, HintPeach);
    for (QLabel* l : Instruction)
        l->setWordWrap(true);
    Instruction[0]->setAccessibleDescription(
        tr("From the keyboard: Tab or the arrow keys move between the cup, the squares and Get Change; "
           "on a square, 0, 5 or 1 bets a £10 note, a £5 note or a £1 coin, and Backspace takes the top piece back."));
    Instruction[1]->setAccessibleDescription(tr("From the keyboard: Space or Enter on the dice cup rolls."));

    for (int j = 0; j < PayoutCount; ++j) {
        Payout[j] = makePicture(QStringLiteral("Payout(%1)").arg(j),
                                QRect(payoutPlace(j), QSize(59, 31)), {}, this);
        Payout[j]->hide();
        Payout[j]->setEnabled(false);
    }

    Command1 = new WoodButton("Command1", QRect(480, 376, 89, 25), this);
    Command1->setText(tr("Get Change"));
    QPalette back = Command1->palette();
    back.setColor(QPalette::Button, ButtonBack);
    Command1->setPalette(back);
    Command1->setFont(tableFont());
    // Mouse clicks leave the keyboard's place alone.
    Command1->setFocusPolicy(Qt::TabFocus);
    Command1->setAccessibleName(tr("Get Change"));
    Command1->setAccessibleDescription(changeHelp());
    Command1->setToolTip(changeHelp());
    connect(Command1, &QPushButton::clicked, this, &frmGame::Command1Click);

    m_grabWatch = new GrabWatch(this);
    connect(m_grabWatch, &GrabWatch::lost, this, &frmGame::loseHold);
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

// Every sequence runs here: the table's opening, the roll and settlement,
// the change, a keyboard glide. Their steps pause with events flowing, so
// any handler can arrive in the middle of them; meanwhile the table's own
// input waits, a New Game is queued and keys typed on the squares wait
// their turn. Once the sequence is over, the New Game runs, then the keys
// in the order typed. A sequence never starts inside another one or after
// the exit.
void frmGame::runSequence(const std::function<void()>& steps)
{
    if (inputHeldBack())
        return;
    {
        SequenceGuard::Scope running(m_guard);
        steps();
    }
    if (m_exited)
        return;
    if (m_guard.takeQueuedNewGame())
        startNewGame();
    emit sequenceEnded();
}

// ---------------------------------------------------------------- load

void frmGame::open()
{
    if (m_loaded) {
        host().showInFront(this);
        return;
    }
    m_loaded = true;
    runSequence([this] {
        m_st.Denominations = DenominationValues;

        m_st.Stash[3] = 0;
        const std::array<int, 3> stash = SavedState::readStash(services().settings);
        for (int d = 0; d < 3; ++d) {
            m_st.Stash[d] = stash[d];
            m_st.Stash[3] += m_st.Stash[d] * m_st.Denominations[d];
        }

        Command1->setFace(Graphics::instance().picture("Wood"));
        m_st.FaceMap = FaceMapValues;
        for (int i = 0; i < PieceCount; ++i) {
            m_st.HomeTop[i] = float(Money[i]->y());
            m_st.HomeLeft[i] = float(Money[i]->x());
        }
        RandomDice();
        emit diceAtRest();
        placeByOpeningRule();
        for (int p = 0; p < PileLength; ++p)
            for (int d = 0; d < 3; ++d)
                Money[p + PileLength * d]->setPicture(PiecePictures[d]);
        host().showInFront(this);
        // The keyboard starts on the first square of the mat.
        Image1[0]->setFocus(Qt::TabFocusReason);

        bool accepted = false;
        if (m_st.Stash[3] != 0)
            accepted = services().questions.askYesNo(
                host().frameWidget(), tr("You Have %1 Left From a Previous Game\r\nWould You Like To Start With This Amount ?")
                                           .arg(moneyText(m_st.Stash[3])));
        if (accepted) {
            for (int d = 0; d < 3; ++d)
                m_wallet.Wallet[d] = static_cast<int>(m_st.Stash[d]);
            m_wallet.walletLoaded = true;
            ShowMoneyPile();
            ResetTable();
        } else {
            ResetWallet();
            if (!m_exited)
                ResetTable();
        }
    });
}

// ---------------------------------------------------------------- pile

void frmGame::ShowMoneyPile()
{
    for (int i = 0; i < PieceCount; ++i)
        Money[i]->setVisible(m_wallet.Wallet[denominationOf(i)] >= pilePositionOf(i) + 1);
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
    m_wallet.WalletValue = TableRules::walletValues(m_wallet.Wallet, m_st.Denominations);
    for (int j = 0; j < 4; ++j)
        Label3[j]->setText(moneyText(m_wallet.WalletValue[j]));
    emit totalsWritten();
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

bool frmGame::atHome(int i) const
{
    return isAtHome(m_st, i, float(Money[i]->x()), float(Money[i]->y()));
}

bool frmGame::everyPieceAtHome() const
{
    for (int i = 0; i < PieceCount; ++i)
        if (!atHome(i))
            return false;
    return true;
}

void frmGame::sendPieceHome(int i)
{
    Money[i]->move(int(m_st.HomeLeft[i]), int(m_st.HomeTop[i]));
}

void frmGame::takeInHand(int i)
{
    m_dragged = i;
    m_grabWatch->start();
}

void frmGame::emptyHand()
{
    m_dragged = -1;
    m_driven = false;
    m_grabWatch->stop();
}

// Ends the hold as a drop off the mat does: the piece home, its money back
// in the wallet, the table open to presses and keys again. The exit hides
// the table before the wallet is stored, so no piece is lost in the hand.
void frmGame::loseHold()
{
    if (m_dragged == -1)
        return;
    const int i = m_dragged;
    emptyHand();
    dropOffTheMat(i);
    RaiseRestingPieces();
    setCursor(Qt::ArrowCursor);
}

void frmGame::returnHandToWallet()
{
    if (m_dragged == -1)
        return;
    const int i = m_dragged;
    m_dragged = -1;
    m_driven = false;
    ++m_wallet.Wallet[denominationOf(i)];
}

void frmGame::hideEvent(QHideEvent* event)
{
    GameTable::hideEvent(event);
    loseHold();
}

void frmGame::MoneyMouseDown(int i, Qt::MouseButton button, QPointF twips)
{
    if (button != Qt::LeftButton || inputHeldBack())
        return;
    // A second press proves that the first one's release went elsewhere. A
    // press on the piece in the hand ends there: it has gone home from
    // under the pointer.
    if (m_dragged != -1) {
        const bool same = m_dragged == i;
        loseHold();
        if (same)
            return;
    }
    MoneyPiece* piece = Money[i];
    piece->raise();
    m_st.GrabX = float(twips.x());
    m_st.GrabY = float(twips.y());
    // The hit test runs as for every press (it sets DropAllowed), but where
    // the piece is counted decides where it comes from: normally the square
    // under the pointer, and should the stacks list it under another one,
    // that listing wins, so no piece is ever counted twice.
    TableRules::FindMatSquare(m_st, piece->x() + px(twips.x()), piece->y() + px(twips.y()));
    if (const std::optional<int> from = TableRules::squareListing(m_st, i)) {
        takeInHand(i);
        TableRules::takeFromStack(m_st, *from, TableRules::slotOf(m_st, *from, i));
        UpdateBetLabels();
    } else if (atHome(i)) {
        takeInHand(i);
        --m_wallet.Wallet[denominationOf(i)];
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
    emptyHand();
    MoneyPiece* piece = Money[i];
    if (m_st.DropAllowed) {
        const QPointF place = TableRules::pullInside(piece->pos(), piece->size(), squareRect(*s));
        piece->move(place.toPoint());
        TableRules::pushOnStack(m_st, *s, i);
        UpdateBetLabels();
    } else {
        dropOffTheMat(i);
    }
    RaiseRestingPieces();
    setCursor(Qt::ArrowCursor);
}

void frmGame::dropOffTheMat(int i)
{
    sendPieceHome(i);
    ++m_wallet.Wallet[denominationOf(i)];
    UpdateMoneyTotals();
    UpdateChangeButton();
}

void frmGame::UpdateBetLabels()
{
    CupStanding->setEnabled(false);
    Instruction[1]->hide();
    for (int s = 0; s < SquareCount; ++s) {
        QString caption;
        if (m_st.BetAmount[s] != 0) {
            caption = tr("%1 Bet").arg(moneyText(qint64(m_st.BetAmount[s])));
            CupStanding->setEnabled(true);
            Instruction[1]->show();
        }
        setSquareCaption(s, caption);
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
    // A desktop that asks for less motion: the cup stands centred while it
    // shakes and each die lands on its final face; the pauses and sounds stay.
    const bool still = services().motion && services().motion->reduced();
    std::array<int, DiceCount> landing = m_st.DiceFrame;
    for (int die = 0; die < DiceCount; ++die)
        for (int k = 0; k < m_st.RollLength[die]; ++k)
            landing[die] = TableRules::stepFrame(landing[die], die == 1 ? -1 : 1);
    PictureBox* const rockRight = still ? CupCentre : CupRight;
    PictureBox* const rockLeft = still ? CupCentre : CupLeft;

    CupStanding->hide();
    CupCentre->show();
    sound.PlaySoundEffect(SoundEffect::ShakeDice);
    FixedDelay(Speeds::ShakePause);
    CupCentre->hide();

    for (int rock = 0; rock < Speeds::RockCount; ++rock) {
        rockRight->show();
        FixedDelay(Speeds::RockPause);
        rockRight->hide();
        rockLeft->show();
        FixedDelay(Speeds::RockPause);
        rockLeft->hide();
    }

    CupThrow->show();
    FixedDelay(Speeds::ThrowPause);
    CupThrow->hide();
    CupStanding->show();
    sound.PlaySoundEffect(SoundEffect::RollDice);

    // The dice set off one step apart; die 1 tumbles the other way.
    for (int t = 1; t <= steps; ++t) {
        for (int die = 0; die < DiceCount; ++die) {
            if (die + 1 <= t && t <= m_st.RollLength[die] + die) {
                Dice[die]->show();
                m_st.DiceFrame[die] = TableRules::stepFrame(m_st.DiceFrame[die], die == 1 ? -1 : 1);
                showDieFrame(die);
                if (still)
                    Dice[die]->setPicture(QStringLiteral("Anidice(%1)").arg(landing[die]));
            }
        }
        if (t == steps)
            sound.PlaySoundEffect(SoundEffect::RollDiceEnd);
        FixedDelay(Speeds::RollStepPause);
    }
    emit rollEnded();
}

// ---------------------------------------------------------------- roll and settle

void frmGame::CupStandingClick()
{
    if (!CupStanding->isEnabled())
        return;
    runSequence([this] {
        DisableMoneyPieces();
        Command1->hide();
        CupStanding->setEnabled(false);
        Instruction[0]->hide();
        Instruction[1]->hide();
        ShakeAndRoll();
        SettleBets();
        emit roundSettled();
        // A New Game asked for meanwhile opens the next round itself.
        if (!m_guard.newGameQueued())
            OpenBetting();
    });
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
            sound.PlaySoundEffect(SoundEffect::Applause);
            FixedDelay(Speeds::TriplePause);
        }
        if (m == 0) {
            setSquareCaption(s, tr("YOU LOSE"));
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
            setSquareCaption(s, tr("WIN %1").arg(moneyText(w)));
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
                    sound.PlaySoundEffect(SoundEffect::Elevator);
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
            ++m_wallet.Wallet[denominationOf(i)];
            UpdateMoneyTotals();
        }
    }
    ShowMoneyPile();

    for (int j = PayoutCount - 1; j >= 0; --j) {
        if (Payout[j]->isHidden())
            continue;
        FixedDelay(Speeds::CollectPause);
        ++m_wallet.Wallet[m_payoutDenomination[j]];
        Payout[j]->hide();
        m_payoutDenomination[j] = -1;
        ShowMoneyPile();
    }
}

// ---------------------------------------------------------------- change

void frmGame::UpdateChangeButton()
{
    Command1->setVisible(TableRules::changeOffered(m_wallet.Wallet, everyPieceAtHome()));
}

void frmGame::changeStep(int d, int delta)
{
    m_wallet.Wallet[d] += delta;
    ShowMoneyPile();
    FixedDelay(Speeds::ChangeStepPause);
}

void frmGame::Command1Click()
{
    runSequence([this] {
        // Each limit is tested before its block runs, so a count may end
        // above 20: the pile draws 20 and the amounts count them all.
        if (TableRules::breaksTen(m_wallet.Wallet)) {
            changeStep(0, -1);
            for (int n = 0; n < 2; ++n)
                changeStep(1, +1);
        }
        if (TableRules::breaksFive(m_wallet.Wallet)) {
            changeStep(1, -1);
            for (int n = 0; n < 5; ++n)
                changeStep(2, +1);
        }
        EnableMoneyPieces();
        UpdateChangeButton();
    });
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
    emit newGameStarted();
    if (m_dragged != -1) {
        emptyHand();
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
    m_wallet.Wallet = StartingWallet;
    m_wallet.walletLoaded = true;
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
    for (int s = 0; s < SquareCount; ++s)
        setSquareCaption(s, {});
    if (m_wallet.WalletValue[3] == 0) {
        services().sound.PlaySoundEffect(SoundEffect::PeopleLaugh);
        if (services().questions.askYesNo(host().frameWidget(),
                                          tr("You Have No Money Left\r\nWould You Like Another £200 ?"))) {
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

// ---------------------------------------------------------------- driven

bool frmGame::pressPiece(int i, QPointF twips)
{
    MoneyMouseDown(i, Qt::LeftButton, twips);
    if (m_dragged != i)
        return false;
    m_grabWatch->stop();
    m_driven = true;
    return true;
}

void frmGame::movePiece(int i, QPointF twips)
{
    if (m_dragged == i)
        followPointer(i, twips);
}

void frmGame::releasePiece(int i, QPointF twips)
{
    MoneyMouseUp(i, Qt::LeftButton, twips);
}

void frmGame::clickCup()
{
    CupStandingClick();
}

void frmGame::getChange()
{
    if (!Command1->isHidden())
        Command1Click();
}

QList<QWidget*> frmGame::focusStops() const
{
    QList<QWidget*> stops{m_cupButton};
    for (PictureBox* square : Image1)
        stops << square;
    if (!Command1->isHidden())
        stops << Command1;
    return stops;
}

void frmGame::moveFocus(int step)
{
    const QList<QWidget*> stops = focusStops();
    const int at = int(stops.indexOf(focusWidget()));
    const int n = int(stops.size());
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    stops[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Whatever moves the focus on (a stop that hides as it loses it, too) keeps
// it among the stops.
bool frmGame::focusNextPrevChild(bool next)
{
    moveFocus(next ? +1 : -1);
    return true;
}

void frmGame::setSquareCaption(int s, const QString& caption)
{
    Label1[s]->setText(caption);
    emit captionWritten(s);
}
