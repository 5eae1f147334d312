#include "FocusVisible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

FocusVisible::FocusVisible() : QObject(qApp)
{
    qApp->installEventFilter(this);
}

FocusVisible& FocusVisible::instance()
{
    // Owned by the application, which outlives every widget that asks.
    static FocusVisible* const only = new FocusVisible;
    return *only;
}

bool FocusVisible::shown()
{
    return instance().m_shown;
}

void FocusVisible::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        w->update();
    emit shownChanged(shown);
}

bool FocusVisible::keyShowsFocus(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int k = key->key();
    // Modifiers alone, function keys (F1, F10) and command chords (Ctrl+N)
    // neither move nor use the focus; arrows, Tab, Space, Enter, digits and
    // the like do, Ctrl+arrow (a word) included.
    if (k == Qt::Key_unknown || (k >= Qt::Key_Shift && k <= Qt::Key_ScrollLock)
        || k == Qt::Key_Super_L || k == Qt::Key_Super_R || k == Qt::Key_AltGr
        || (k >= Qt::Key_F1 && k <= Qt::Key_F35))
        return false;
    const Qt::KeyboardModifiers chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord && !(k >= Qt::Key_Home && k <= Qt::Key_PageDown))
        return false;
    return true;
}

bool FocusVisible::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: // a key a shortcut takes never arrives as a press
    case QEvent::KeyPress:
        if (keyShowsFocus(event))
            setShown(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // The table drives its pieces from the keyboard with presses of its
        // own making; only a real hand on the mouse counts.
        if (event->spontaneous())
            setShown(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
