#include "game/FrmGame.h"

#include "assets/Graphics.h"
#include "screens/ScreenKit.h"
#include "screens/WoodButton.h"

#include "game/Speeds.h"
#include "game/TableControls.h"
#include "shell/Pacer.h"
#include "shell/Questions.h"
#include "shell/Random.h"
#include "shell/SavedState.h"
#include "shell/ScreenHost.h"
#include "shell/Services.h"
#include "shell/SettingsReaders.h"
#include "shell/SettingsStore.h"
#include "shell/SoundEffects.h"

#include <QKeyEvent>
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

// The keys that bet a piece on a focused square: 0 a £10 note, 5 a £5 note,
// 1 a £1 coin; -1 for any other key.
int denominationForKey(int key)
{
    return key == Qt::Key_0 ? 0 : key == Qt::Key_5 ? 1 : key == Qt::Key_1 ? 2 : -1;
}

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
    // Over the mat, behind everything else: the ring shows in the margins
    // around a control, where no piece can lie.
    m_focusMark = new FocusMark(this);
    m_cupButton = new CupButton("DiceCup", this);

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
                              Qt::AlignHCenter | Qt::AlignTop, this, LabelGreen);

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
        // While the keyboard glides a piece the pointer cannot take it over.
        connect(m, &MoneyPiece::moved, this, [this](int i, Qt::MouseButtons held, QPointF twips) {
            if (!m_gliding)
                MoneyMouseMove(i, held, twips);
        });
        connect(m, &MoneyPiece::released, this, [this](int i, Qt::MouseButton button, QPointF twips) {
            if (!m_gliding)
                MoneyMouseUp(i, button, twips);
        });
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

    m_grabWatch = new GrabWatch(this);
    connect(m_grabWatch, &GrabWatch::lost, this, &frmGame::pointerGrabLost);

    createKeyboardAccess();
}

void frmGame::createKeyboardAccess()
{
    setAccessibleName("Game table");
    m_cupButton->setGeometry(CupStanding->geometry());
    m_cupButton->setAccessibleDescription("Space or Enter rolls the dice.");
    connect(m_cupButton, &QAbstractButton::clicked, this, &frmGame::CupStandingClick);
    CupStanding->installEventFilter(this);   // its enabled state names the cup
    updateCupName();

    for (int s = 0; s < SquareCount; ++s) {
        Image1[s]->setFocusPolicy(Qt::TabFocus);
        Image1[s]->setAccessibleDescription(QStringLiteral(
            "0, 5 or 1 bets a £10 note, a £5 note or a £1 coin here; Backspace takes the top piece back."));
        setSquareCaption(s, {});
    }
    // Mouse clicks leave the keyboard's place alone.
    Command1->setFocusPolicy(Qt::TabFocus);
    Command1->setAccessibleName("Get Change");
    Command1->setAccessibleDescription("Breaks a £10 note into two £5 notes, then a £5 note into five £1 coins.");
    m_cupButton->installEventFilter(this);
    for (PictureBox* square : Image1)
        square->installEventFilter(this);
    Command1->installEventFilter(this);

    Instruction[0]->setAccessibleDescription(
        "From the keyboard: Tab or the arrow keys move between the cup, the squares and Get Change; "
        "on a square, 0, 5 or 1 bets a £10 note, a £5 note or a £1 coin, and Backspace takes the top piece back.");
    Instruction[1]->setAccessibleDescription("From the keyboard: Space or Enter on the dice cup rolls.");
    for (int j = 0; j < 4; ++j)
        Label3[j]->setAccessibleName(Label2[j + 1]->text());
}

PlayerWallet& frmGame::app() const
{
    return host().services().wallet;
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
    while (!m_typedAhead.isEmpty() && !inputHeldBack() && m_dragged == -1) {
        const SquareKey next = m_typedAhead.takeFirst();
        squareKey(next.square, next.key);
    }
    m_typedAhead.clear();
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
        placeByOpeningRule();
        for (int p = 0; p < PileLength; ++p)
            for (int d = 0; d < 3; ++d)
                Money[p + PileLength * d]->setPicture(PiecePictures[d]);
        host().showInFront(this);
        // The keyboard starts on the first square of the mat.
        Image1[0]->setFocus(Qt::OtherFocusReason);

        bool accepted = false;
        if (m_st.Stash[3] != 0)
            accepted = services().questions.askYesNo(
                host().frameWidget(), QStringLiteral("You Have ") + moneyText(m_st.Stash[3])
                    + QStringLiteral(" Left From a Previous Game\r\nWould You Like To Start With This Amount ?"));
        if (accepted) {
            for (int d = 0; d < 3; ++d)
                app().Wallet[d] = static_cast<int>(m_st.Stash[d]);
            app().walletLoaded = true;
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
    for (int j = 0; j < 4; ++j) {
        Label3[j]->setText(moneyText(app().WalletValue[j]));
        Label3[j]->setAccessibleName(Label2[j + 1]->text() + QStringLiteral(": ") + Label3[j]->text());
    }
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
        if (!isAtHome(m_st, i, {true, float(Money[i]->x()), float(Money[i]->y())}))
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
    m_grabWatch->stop();
}

// Ends the drag as a drop off the mat does: the piece home, its money back
// in the wallet, the table open to presses and keys again.
void frmGame::pointerGrabLost()
{
    if (m_dragged == -1 || m_gliding)
        return;
    const int i = m_dragged;
    emptyHand();
    dropOffTheMat(i);
    RaiseRestingPieces();
    setCursor(Qt::ArrowCursor);
}

// The keyboard's hand lets go, too, when the table goes (the exit hides it
// before the wallet is stored): the piece goes home as from a drop off the
// mat. A pointer's hand is let go by the grab watch.
void frmGame::hideEvent(QHideEvent* event)
{
    GameTable::hideEvent(event);
    if (!m_gliding || m_dragged == -1)
        return;
    const int i = m_dragged;
    emptyHand();
    dropOffTheMat(i);
    RaiseRestingPieces();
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
        pointerGrabLost();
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
    } else if (isAtHome(m_st, i, {true, float(piece->x()), float(piece->y())})) {
        takeInHand(i);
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
    ++app().Wallet[denominationOf(i)];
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
            caption = moneyText(qint64(m_st.BetAmount[s])) + QStringLiteral(" Bet");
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
    Dice[die]->setAccessibleName(
        QStringLiteral("Die %1: %2").arg(die + 1).arg(QLatin1String(SymbolNames[m_st.DiceSymbol[die]])));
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
            sound.PlaySoundEffect("applause");
            FixedDelay(Speeds::TriplePause);
        }
        if (m == 0) {
            setSquareCaption(s, "YOU LOSE");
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
            setSquareCaption(s, QStringLiteral("WIN ") + moneyText(w));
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
    runSequence([this] {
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
    m_typedAhead.clear();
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
    app().Wallet = StartingWallet;
    app().walletLoaded = true;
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

// ---------------------------------------------------------------- keyboard

QList<QWidget*> frmGame::focusStops() const
{
    QList<QWidget*> stops{m_cupButton};
    for (PictureBox* square : Image1)
        stops << square;
    if (!Command1->isHidden())
        stops << Command1;
    return stops;
}

// Tab and the arrows go round the stops; the ring follows.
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

bool frmGame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched != CupStanding)
            return stopKeyPressed(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (const auto r = static_cast<QFocusEvent*>(event)->reason();
            r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
            m_keyboardInUse = true;
        updateFocusMark();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        updateFocusMark();
        break;
    case QEvent::EnabledChange:
        if (watched == CupStanding)
            updateCupName();
        break;
    default:
        break;
    }
    return GameTable::eventFilter(watched, event);
}

bool frmGame::stopKeyPressed(QWidget* stop, const QKeyEvent* e)
{
    // Shortcuts with Ctrl, Alt or Meta belong to the main window.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = e->key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_keyboardInUse = true;
        moveFocus(+1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_keyboardInUse = true;
        moveFocus(-1);
        return true;
    default:
        break;
    }

    const int s = int(std::find(Image1.begin(), Image1.end(), stop) - Image1.begin());
    const bool onSquare = s < SquareCount;
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool action = onSquare ? (denominationForKey(key) >= 0 || key == Qt::Key_Backspace) : press;
    if (!action)
        return false;
    m_keyboardInUse = true;
    updateFocusMark();
    // A held key places or rolls once, not at the keyboard's repeat rate.
    if (e->isAutoRepeat())
        return true;
    // A quick player types ahead of a gliding piece; any other sequence
    // holds the keys back, and so does a piece in the pointer's hand.
    if (onSquare && m_gliding) {
        if (m_typedAhead.size() < 2 * MaxStack)
            m_typedAhead.append({s, key});
        return true;
    }
    if (inputHeldBack() || m_dragged != -1)
        return true;
    if (onSquare) {
        squareKey(s, key);
    } else if (stop == m_cupButton) {
        CupStandingClick();
    } else if (stop == Command1 && !Command1->isHidden()) {
        Command1Click();
    }
    return true;
}

void frmGame::squareKey(int s, int key)
{
    if (key == Qt::Key_Backspace)
        takeBackByKey(s);
    else
        placeByKey(s, denominationForKey(key));
}

// The rightmost piece of row d that lies at home, as a hand would take it.
int frmGame::pieceToPlace(int d) const
{
    for (int p = PileLength - 1; p >= 0; --p) {
        const int i = PileLength * d + p;
        const MoneyPiece* m = Money[i];
        if (!m->isHidden() && m->isEnabled() && isAtHome(m_st, i, {true, float(m->x()), float(m->y())}))
            return i;
    }
    return -1;
}

void frmGame::placeByKey(int s, int d)
{
    const int i = pieceToPlace(d);
    if (i < 0)
        return;
    MoneyPiece* piece = Money[i];
    const QSize size = piece->size();
    // Held by its middle, the way the pointer picks up a piece.
    MoneyMouseDown(i, Qt::LeftButton, QPointF(size.width() / 2, size.height() / 2) * TwipsPerPixel);
    if (m_dragged != i)
        return;
    // Fanned down and to the right, so every piece of a stack shows.
    const int k = std::min(m_st.stackCount(s), MaxStack - 1);
    const QRect square = squareRect(s);
    const QPoint centre(square.left() + 34 + 8 * k, square.top() + 24 + 10 * k);
    glideHeldPiece(i, centre - QPoint(size.width() / 2, size.height() / 2));
}

void frmGame::takeBackByKey(int s)
{
    const int k = m_st.stackCount(s);
    if (k == 0)
        return;
    const int i = m_st.stackPiece(s, k);
    MoneyPiece* piece = Money[i];
    if (!piece->isEnabled())
        return;
    MoneyMouseDown(i, Qt::LeftButton, QPointF(piece->width() / 2, piece->height() / 2) * TwipsPerPixel);
    if (m_dragged != i)
        return;
    glideHeldPiece(i, QPoint(int(m_st.HomeLeft[i]), int(m_st.HomeTop[i])));
}

// Carries the piece in the hand to `corner` in even steps and lets go of it
// there. The steps move it as the pointer would, leaving the pointer's shape
// alone, and the drop is the pointer's own, under the same rules.
void frmGame::glideHeldPiece(int i, QPoint corner)
{
    runSequence([this, i, corner] {
        // The keyboard's hand holds no pointer grab that could be lost.
        m_grabWatch->stop();
        m_gliding = true;
        const QPointF grab(m_st.GrabX, m_st.GrabY);
        const QPoint from = Money[i]->pos();
        // The table may let go of the piece on the way (it was hidden).
        for (int n = 1; n <= Speeds::GlideSteps && m_dragged == i; ++n) {
            const QPoint step = from + (corner - from) * n / Speeds::GlideSteps - Money[i]->pos();
            followPointer(i, grab + QPointF(step) * TwipsPerPixel);
            FixedDelay(Speeds::GlideStepPause);
        }
        MoneyMouseUp(i, Qt::LeftButton, grab);
        m_gliding = false;
    });
}

void frmGame::updateFocusMark()
{
    QWidget* stop = focusWidget();
    const QList<QWidget*> stops = focusStops();
    if (!m_keyboardInUse || !stop || !stop->hasFocus() || !stops.contains(stop)) {
        m_focusMark->hide();
        return;
    }
    const int s = int(std::find(Image1.begin(), Image1.end(), stop) - Image1.begin());
    // A square's ring takes in the bet label under it.
    m_focusMark->surround(s < SquareCount ? squareRect(s).united(Label1[s]->geometry()) : stop->geometry());
    m_focusMark->show();
}

// ---------------------------------------------------------------- accessibility

void frmGame::setSquareCaption(int s, const QString& caption)
{
    Label1[s]->setText(caption);
    const QString symbol = QLatin1String(SymbolNames[s]);
    Image1[s]->setAccessibleName(caption.isEmpty() ? symbol : symbol + QStringLiteral(": ") + caption);
}

void frmGame::updateCupName()
{
    m_cupButton->setAccessibleName(CupStanding->isEnabled() ? "Dice cup, click to roll" : "Dice cup");
}
