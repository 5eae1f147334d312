#include "TableKeyboard.h"

#include "FocusVisible.h"
#include "frmGame.h"
#include "Speeds.h"
#include "TableControls.h"
#include "WoodButton.h"

#include <QKeyEvent>
#include <QToolTip>

#include <algorithm>
#include <optional>

using namespace TableLayout;

namespace {

using SquareAction = TableKeyboard::SquareAction;

// The keys of a focused square: 0 bets a £10 note, 5 a £5 note, 1 a £1
// coin, Backspace takes the top piece back.
std::optional<SquareAction> actionForKey(int key)
{
    switch (key) {
    case Qt::Key_0:
        return SquareAction::Ten;
    case Qt::Key_5:
        return SquareAction::Five;
    case Qt::Key_1:
        return SquareAction::One;
    case Qt::Key_Backspace:
        return SquareAction::TakeBack;
    default:
        return std::nullopt;
    }
}

bool isPress(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TableKeyboard::TableKeyboard(frmGame& table) : QObject(&table), m_table(table)
{
    setObjectName("TableKeyboard");
    // Over the mat, behind everything else: the ring shows in the margins
    // around a control, where no piece can lie.
    m_mark = new FocusMark(&table);
    m_mark->stackUnder(table.cupButton());
    QList<QWidget*> stops{table.cupButton()};
    for (int s = 0; s < SquareCount; ++s)
        stops << table.square(s);
    stops << table.changeButton();
    for (QWidget* stop : stops)
        stop->installEventFilter(this);
    // The cup's tool tip belongs to its standing picture, under the pointer.
    table.cupStanding()->installEventFilter(this);
    // The ring and the keys' tool tips are for the keyboard: they come with
    // its first key and go at the next press of the mouse.
    connect(&FocusVisible::instance(), &FocusVisible::shownChanged, this, [this](bool shown) {
        if (!shown)
            QToolTip::hideText();
        updateFocusMark();
    });
    connect(&table, &frmGame::sequenceEnded, this, &TableKeyboard::runTypedAhead);
    connect(&table, &frmGame::newGameStarted, this, [this] { m_typedAhead.clear(); });
}

TableKeyboard* TableKeyboard::of(const QWidget* table)
{
    return table ? table->findChild<TableKeyboard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int TableKeyboard::squareOf(const QWidget* stop) const
{
    for (int s = 0; s < SquareCount; ++s)
        if (m_table.square(s) == stop)
            return s;
    return SquareCount;
}

bool TableKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return stopKeyPressed(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Hide:
        updateFocusMark();
        break;
    case QEvent::ToolTip:
        // The tips name keys: a mouse player is not shown them.
        return !FocusVisible::shown();
    default:
        break;
    }
    return false;
}

bool TableKeyboard::stopKeyPressed(QWidget* stop, const QKeyEvent* e)
{
    // Shortcuts with Ctrl, Alt or Meta belong to the main window.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_table.moveFocus(+1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_table.moveFocus(-1);
        return true;
    default:
        break;
    }
    // A held key places or rolls once, not at the keyboard's repeat rate.
    if (e->isAutoRepeat()) {
        const bool onSquare = squareOf(stop) < SquareCount;
        return onSquare ? actionForKey(e->key()).has_value() : isPress(e->key());
    }
    return act(stop, e->key());
}

// The keys of a stop, as a player presses them there. False when the key is
// not one the stop answers.
bool TableKeyboard::act(QWidget* stop, int key)
{
    const int s = squareOf(stop);
    if (s < SquareCount) {
        const std::optional<SquareAction> action = actionForKey(key);
        if (!action)
            return false;
        squareAction(s, *action);
        return true;
    }
    if (!isPress(key))
        return false;
    if (!takesInput())
        return true;
    if (stop == m_table.cupButton()) {
        if (!m_table.cupStanding()->isEnabled())
            emit refused(Refusal::NoBet, 0);
        else
            m_table.clickCup();
    } else if (stop == m_table.changeButton() && !stop->isHidden()) {
        // A click, as the pointer and a reader's press give it.
        m_table.changeButton()->click();
    }
    return true;
}

// Held back while a sequence runs and while a piece is in the pointer's hand.
bool TableKeyboard::takesInput() const
{
    return !m_table.inputHeldBack() && m_table.draggedPiece() == -1;
}

// A quick player types ahead of a gliding piece; any other sequence holds
// the keys back, and so does a piece in the pointer's hand.
void TableKeyboard::squareAction(int s, SquareAction action)
{
    if (m_gliding) {
        if (m_typedAhead.size() < 2 * MaxStack)
            m_typedAhead.append({s, action});
        return;
    }
    if (takesInput())
        runSquareAction(s, action);
}

void TableKeyboard::runTypedAhead()
{
    while (!m_typedAhead.isEmpty() && takesInput()) {
        const Typed next = m_typedAhead.takeFirst();
        runSquareAction(next.square, next.action);
    }
    m_typedAhead.clear();
}

void TableKeyboard::runSquareAction(int s, SquareAction action)
{
    switch (action) {
    case SquareAction::Ten:
        placeByKey(s, 0);
        break;
    case SquareAction::Five:
        placeByKey(s, 1);
        break;
    case SquareAction::One:
        placeByKey(s, 2);
        break;
    case SquareAction::TakeBack:
        takeBackByKey(s);
        break;
    }
}

// The rightmost piece of row d that lies at home, as a hand would take it.
int TableKeyboard::pieceToPlace(int d) const
{
    for (int p = PileLength - 1; p >= 0; --p) {
        const int i = PileLength * d + p;
        const MoneyPiece* m = m_table.money(i);
        if (!m->isHidden() && m->isEnabled() && m_table.atHome(i))
            return i;
    }
    return -1;
}

void TableKeyboard::placeByKey(int s, int d)
{
    if (m_table.state().stackCount(s) >= MaxStack) {
        emit refused(Refusal::SquareFull, s);
        return;
    }
    const int i = pieceToPlace(d);
    if (i < 0) {
        emit refused(Refusal::NoneLeft, d);
        return;
    }
    const QSize size = m_table.money(i)->size();
    // Held by its middle, the way the pointer picks up a piece.
    if (!m_table.pressPiece(i, QPointF(size.width() / 2, size.height() / 2) * TwipsPerPixel))
        return;
    // Fanned down and to the right, so every piece of a stack shows.
    const int k = std::min(m_table.state().stackCount(s), MaxStack - 1);
    const QRect square = squareRect(s);
    const QPoint centre(square.left() + 34 + 8 * k, square.top() + 24 + 10 * k);
    glideHeldPiece(i, centre - QPoint(size.width() / 2, size.height() / 2));
}

void TableKeyboard::takeBackByKey(int s)
{
    const TableState& st = m_table.state();
    const int k = st.stackCount(s);
    if (k == 0) {
        emit refused(Refusal::NothingToTakeBack, s);
        return;
    }
    const int i = st.stackPiece(s, k);
    const MoneyPiece* piece = m_table.money(i);
    if (!piece->isEnabled())
        return;
    if (!m_table.pressPiece(i, QPointF(piece->width() / 2, piece->height() / 2) * TwipsPerPixel))
        return;
    glideHeldPiece(i, QPoint(int(st.HomeLeft[i]), int(st.HomeTop[i])));
}

// Carries the piece in the hand to `corner` in even steps and lets go of it
// there. The steps move it as the pointer would, and the drop is the
// pointer's own, under the same rules.
void TableKeyboard::glideHeldPiece(int i, QPoint corner)
{
    m_table.runSequence([this, i, corner] {
        m_gliding = true;
        const QPointF grab(m_table.state().GrabX, m_table.state().GrabY);
        const QPoint from = m_table.money(i)->pos();
        // The table may let go of the piece on the way (it was hidden).
        for (int n = 1; n <= Speeds::GlideSteps && m_table.draggedPiece() == i; ++n) {
            const QPoint step = from + (corner - from) * n / Speeds::GlideSteps - m_table.money(i)->pos();
            m_table.movePiece(i, grab + QPointF(step) * TwipsPerPixel);
            m_table.FixedDelay(Speeds::GlideStepPause);
        }
        m_table.releasePiece(i, grab);
        m_gliding = false;
    });
}

void TableKeyboard::updateFocusMark()
{
    QWidget* stop = m_table.focusWidget();
    if (!stop || !stop->hasFocus() || !m_table.focusStops().contains(stop) || !FocusVisible::shown()) {
        m_mark->hide();
        return;
    }
    const int s = squareOf(stop);
    // A square's ring takes in the bet label under it.
    m_mark->surround(s < SquareCount ? squareRect(s).united(m_table.squareLabel(s)->geometry()) : stop->geometry());
    m_mark->show();
}
