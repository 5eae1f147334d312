#include "MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

MenuBarKeys::MenuBarKeys(QMenuBar* bar) : QObject(bar), m_bar(bar)
{
    bar->installEventFilter(this);
    for (QAction* entry : bar->actions()) {
        if (QMenu* menu = entry->menu()) {
            menu->installEventFilter(this);
            // Closed by a chosen command or a click elsewhere: the
            // keyboard's turn on the bar is over too.
            connect(menu, &QMenu::aboutToHide, this, [this] {
                if (m_active && !m_switching)
                    leave();
            });
        }
    }
}

void MenuBarKeys::toggle()
{
    if (m_active)
        leave();
    else
        enter();
}

void MenuBarKeys::enter()
{
    if (m_active || m_bar->actions().isEmpty() || QApplication::activePopupWidget())
        return;
    QWidget* focus = QApplication::focusWidget();
    m_returnFocus = focus && focus != m_bar && focus->window() == m_bar->window() ? focus : nullptr;
    m_active = true;
    m_bar->setFocus(Qt::MenuBarFocusReason);
    select(0);
}

void MenuBarKeys::leave()
{
    if (!m_active)
        return;
    m_active = false;
    QAction* current = m_bar->activeAction();
    m_switching = true;
    if (current && current->menu() && current->menu()->isVisible()) {
        current->menu()->hide();
    } else if (current) {
        // The bar forgets an entry without a drop-down when the pointer
        // leaves it; otherwise it would go on opening drop-downs under
        // a hovering pointer.
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(m_bar, &left);
    }
    m_switching = false;
    m_bar->update();
    restoreFocus();
    // A drop-down hands the focus back to the bar as it closes, after
    // this; the restore runs again once it has.
    QTimer::singleShot(0, this, [this] {
        if (!m_active)
            restoreFocus();
    });
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_active)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool onBar = watched == m_bar;
        if (type == QEvent::ShortcutOverride) {
            // F10 stays the window's key; the others are the bar's
            // while it has them.
            if (key->key() != Qt::Key_F10 && onBar) {
                event->accept();
                return true;
            }
            return false;
        }
        return onBar ? barKey(key) : menuKey(key);
    }
    if (watched == m_bar && type == QEvent::FocusOut && !m_switching) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A drop-down opening takes the keys, not the turn.
        if (reason != Qt::PopupFocusReason && !QApplication::activePopupWidget()) {
            m_returnFocus = nullptr;
            leave();
        }
    }
    if (watched == m_bar && type == QEvent::MouseButtonPress) {
        // The pointer takes over: the bar as the mouse uses it.
        leave();
    }
    return false;
}

int MenuBarKeys::currentIndex() const
{
    return int(m_bar->actions().indexOf(m_bar->activeAction()));
}

void MenuBarKeys::select(int index)
{
    const QList<QAction*> entries = m_bar->actions();
    if (index < 0 || index >= entries.size())
        return;
    m_switching = true;
    m_bar->setActiveAction(entries.at(index));
    m_switching = false;
    // An entry without a drop-down leaves the keys with the bar.
    if (!entries.at(index)->menu() && !m_bar->hasFocus())
        m_bar->setFocus(Qt::MenuBarFocusReason);
    m_bar->update();
}

void MenuBarKeys::step(int delta)
{
    const int count = int(m_bar->actions().size());
    const int from = std::max(currentIndex(), 0);
    select((from + delta + count) % count);
}

// Keys for the bar wherever they arrive: along it and out of it.
bool MenuBarKeys::commonKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Left:
        step(-1);
        return true;
    case Qt::Key_Right:
        step(1);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F10:
        leave();
        return true;
    default:
        return false;
    }
}

// Keys while the active entry is the bare command: the bar holds the
// focus, and nothing but the bar may act on them.
bool MenuBarKeys::barKey(QKeyEvent* key)
{
    if (commonKey(key))
        return true;
    QAction* current = m_bar->activeAction();
    const int k = key->key();
    if (current && !current->menu()
        && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
        leave();
        current->trigger();
    }
    return true;
}

void MenuBarKeys::restoreFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != m_bar)
        return;
    if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::MenuBarFocusReason);
    else if (focus == m_bar)
        m_bar->clearFocus();
}
