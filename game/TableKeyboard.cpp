#include "TableKeyboard.h"

#include "FrmGame.h"
#include "Speeds.h"
#include "TableControls.h"
#include "WoodButton.h"

#include <QKeyEvent>

#include <algorithm>

using namespace TableLayout;

namespace {

// The keys that bet a piece on a focused square: 0 a £10 note, 5 a £5 note,
// 1 a £1 coin; -1 for any other key.
int denominationForKey(int key)
{
    return key == Qt::Key_0 ? 0 : key == Qt::Key_5 ? 1 : key == Qt::Key_1 ? 2 : -1;
}

bool isPress(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TableKeyboard::TableKeyboard(frmGame& table) : QObject(&table), m_table(table)
{
    setObjectName("TableKeyboard");
    m_table.m_cupButton->setGeometry(m_table.CupStanding->geometry());
    connect(m_table.m_cupButton, &QAbstractButton::clicked, &m_table, &frmGame::CupStandingClick);
    for (PictureBox* square : m_table.Image1)
        square->setFocusPolicy(Qt::TabFocus);
    // Mouse clicks leave the keyboard's place alone.
    m_table.Command1->setFocusPolicy(Qt::TabFocus);
    m_table.m_cupButton->installEventFilter(this);
    for (PictureBox* square : m_table.Image1)
        square->installEventFilter(this);
    m_table.Command1->installEventFilter(this);
}

int TableKeyboard::keyFor(SquareAction action)
{
    switch (action) {
    case SquareAction::Ten:
        return Qt::Key_0;
    case SquareAction::Five:
        return Qt::Key_5;
    case SquareAction::One:
        return Qt::Key_1;
    case SquareAction::TakeBack:
        return Qt::Key_Backspace;
    }
    return 0;
}

QList<QWidget*> TableKeyboard::focusStops() const
{
    QList<QWidget*> stops{m_table.m_cupButton};
    for (PictureBox* square : m_table.Image1)
        stops << square;
    if (!m_table.Command1->isHidden())
        stops << m_table.Command1;
    return stops;
}

// The ring shows from the start, so the first Tab visibly moves on from
// the first square.
void TableKeyboard::focusFirstStop()
{
    m_table.Image1[0]->setFocus(Qt::TabFocusReason);
    updateFocusMark();
}

// Tab and the arrows go round the stops; the ring follows.
void TableKeyboard::moveFocus(int step)
{
    const QList<QWidget*> stops = focusStops();
    const int at = int(stops.indexOf(m_table.focusWidget()));
    const int n = int(stops.size());
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    stops[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

int TableKeyboard::squareOf(const QWidget* stop) const
{
    return int(std::find(m_table.Image1.begin(), m_table.Image1.end(), stop) - m_table.Image1.begin());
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
        moveFocus(+1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocus(-1);
        return true;
    default:
        break;
    }
    // A held key places or rolls once, not at the keyboard's repeat rate.
    if (e->isAutoRepeat()) {
        const bool onSquare = squareOf(stop) < SquareCount;
        const int key = e->key();
        return onSquare ? (denominationForKey(key) >= 0 || key == Qt::Key_Backspace) : isPress(key);
    }
    return act(stop, e->key());
}

bool TableKeyboard::act(QWidget* stop, int key)
{
    const int s = squareOf(stop);
    const bool onSquare = s < SquareCount;
    if (onSquare ? (denominationForKey(key) < 0 && key != Qt::Key_Backspace) : !isPress(key))
        return false;
    // A quick player types ahead of a gliding piece; any other sequence
    // holds the keys back, and so does a piece in the pointer's hand.
    if (onSquare && m_gliding) {
        if (m_typedAhead.size() < 2 * MaxStack)
            m_typedAhead.append({s, key});
        return true;
    }
    if (m_table.inputHeldBack() || m_table.m_dragged != -1)
        return true;
    if (onSquare)
        squareKey(s, key);
    else if (stop == m_table.m_cupButton)
        m_table.CupStandingClick();
    else if (stop == m_table.Command1 && !m_table.Command1->isHidden())
        m_table.Command1Click();
    return true;
}

void TableKeyboard::runTypedAhead()
{
    while (!m_typedAhead.isEmpty() && !m_table.inputHeldBack() && m_table.m_dragged == -1) {
        const SquareKey next = m_typedAhead.takeFirst();
        squareKey(next.square, next.key);
    }
    m_typedAhead.clear();
}

void TableKeyboard::squareKey(int s, int key)
{
    if (key == Qt::Key_Backspace)
        takeBackByKey(s);
    else
        placeByKey(s, denominationForKey(key));
}

// The rightmost piece of row d that lies at home, as a hand would take it.
int TableKeyboard::pieceToPlace(int d) const
{
    for (int p = PileLength - 1; p >= 0; --p) {
        const int i = PileLength * d + p;
        const MoneyPiece* m = m_table.Money[i];
        if (!m->isHidden() && m->isEnabled() && isAtHome(m_table.m_st, i, {true, float(m->x()), float(m->y())}))
            return i;
    }
    return -1;
}

void TableKeyboard::placeByKey(int s, int d)
{
    const int i = pieceToPlace(d);
    if (i < 0)
        return;
    const QSize size = m_table.Money[i]->size();
    // Held by its middle, the way the pointer picks up a piece.
    m_table.MoneyMouseDown(i, Qt::LeftButton, QPointF(size.width() / 2, size.height() / 2) * TwipsPerPixel);
    if (m_table.m_dragged != i)
        return;
    // Fanned down and to the right, so every piece of a stack shows.
    const int k = std::min(m_table.m_st.stackCount(s), MaxStack - 1);
    const QRect square = squareRect(s);
    const QPoint centre(square.left() + 34 + 8 * k, square.top() + 24 + 10 * k);
    glideHeldPiece(i, centre - QPoint(size.width() / 2, size.height() / 2));
}

void TableKeyboard::takeBackByKey(int s)
{
    const int k = m_table.m_st.stackCount(s);
    if (k == 0)
        return;
    const int i = m_table.m_st.stackPiece(s, k);
    const MoneyPiece* piece = m_table.Money[i];
    if (!piece->isEnabled())
        return;
    m_table.MoneyMouseDown(i, Qt::LeftButton, QPointF(piece->width() / 2, piece->height() / 2) * TwipsPerPixel);
    if (m_table.m_dragged != i)
        return;
    glideHeldPiece(i, QPoint(int(m_table.m_st.HomeLeft[i]), int(m_table.m_st.HomeTop[i])));
}

// Carries the piece in the hand to `corner` in even steps and lets go of it
// there. The steps move it as the pointer would, leaving the pointer's shape
// alone, and the drop is the pointer's own, under the same rules.
void TableKeyboard::glideHeldPiece(int i, QPoint corner)
{
    m_table.runSequence([this, i, corner] {
        // The keyboard's hand holds no pointer grab that could be lost.
        m_table.m_grabWatch->stop();
        m_gliding = true;
        const QPointF grab(m_table.m_st.GrabX, m_table.m_st.GrabY);
        const QPoint from = m_table.Money[i]->pos();
        // The table may let go of the piece on the way (it was hidden).
        for (int n = 1; n <= Speeds::GlideSteps && m_table.m_dragged == i; ++n) {
            const QPoint step = from + (corner - from) * n / Speeds::GlideSteps - m_table.Money[i]->pos();
            m_table.followPointer(i, grab + QPointF(step) * TwipsPerPixel);
            m_table.FixedDelay(Speeds::GlideStepPause);
        }
        m_table.MoneyMouseUp(i, Qt::LeftButton, grab);
        m_gliding = false;
    });
}

// The keyboard's hand lets go, too, when the table goes (the exit hides it
// before the wallet is stored): the piece goes home as from a drop off the
// mat. A pointer's hand is let go by the grab watch.
void TableKeyboard::tableHidden()
{
    if (!m_gliding || m_table.m_dragged == -1)
        return;
    const int i = m_table.m_dragged;
    m_table.emptyHand();
    m_table.dropOffTheMat(i);
    m_table.RaiseRestingPieces();
}

void TableKeyboard::updateFocusMark()
{
    FocusMark* mark = m_table.m_focusMark;
    QWidget* stop = m_table.focusWidget();
    if (!stop || !stop->hasFocus() || !focusStops().contains(stop)) {
        mark->hide();
        return;
    }
    const int s = squareOf(stop);
    // A square's ring takes in the bet label under it.
    mark->surround(s < SquareCount ? squareRect(s).united(m_table.Label1[s]->geometry()) : stop->geometry());
    mark->show();
}
