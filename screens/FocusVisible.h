#pragma once
#include <QObject>

class QWidget;

// Whether the focus is drawn: focus rings, focus frames and the keyboard's
// tool tips appear from the first key that moves or uses the focus, and go
// again at the next press of a mouse button, as today's toolkits do it
// ("focus visible"). A mouse-only player never sees them; a keyboard player
// sees them from the first Tab or arrow, and at once when the last input
// was a key. Screen readers are told about the focus whatever is drawn.
//
// One state for the whole program: the keys that open a screen are often
// pressed in a menu or a question box, and the screen opened must show
// its focus all the same. Only a press from the window system hides the
// marks, so presses the program makes itself change nothing.
class FocusVisible final : public QObject {
    Q_OBJECT
public:
    // The one instance; it starts watching the application's input when
    // first asked for.
    static FocusVisible& instance();
    // Whether focus marks are drawn now.
    static bool shown();

    // As a key or a press would; for a test that needs one state or the other.
    void setShown(bool shown);

signals:
    // After a change; the focused widget and those holding it have been
    // asked to repaint already.
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusVisible();
    static bool keyShowsFocus(const QEvent* event);

    bool m_shown = false;
};
