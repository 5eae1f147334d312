#pragma once
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenuBar;
class QWidget;

// The menu bar driven from the keyboard the same way under every style.
// Qt's own keyboard mode for the bar belongs to the style (Alt under some,
// nothing at all under others) and draws no highlight under some that do
// have it; so the bar is driven here through its public face instead: the
// active entry is the bar's active action, shown as the style shows an
// entry whose drop-down is open, and the keys are read before the bar or
// its drop-downs see them. A drop-down opens with nothing chosen in it:
// Down goes to its first command.
class MenuBarKeys final : public QObject {
public:
    // Watches `bar` and the drop-downs it holds now; owned by the bar.
    explicit MenuBarKeys(QMenuBar* bar);

    bool active() const { return m_active; }
    // F10: enters the bar with its first entry highlighted, or leaves it.
    void toggle();
    void enter();
    // Leaves the bar: closes an open drop-down, takes the highlight away
    // and gives the focus back to where it was, unless something (a command
    // that opened a screen, a click) has put it elsewhere since.
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentIndex() const;
    void select(int index);
    void step(int delta);
    bool commonKey(QKeyEvent* key);
    bool barKey(QKeyEvent* key);
    // Keys inside an open drop-down: Up, Down and Enter are the menu's own.
    bool menuKey(QKeyEvent* key) { return commonKey(key); }
    void restoreFocus();

    QMenuBar* m_bar;
    QPointer<QWidget> m_returnFocus;
    bool m_active = false;
    // Set while the bar changes entries on this object's behalf.
    bool m_switching = false;
};
