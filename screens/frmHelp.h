#pragma once
#include "Screen.h"

#include <QPointer>

class QLabel;
class QTextBrowser;
class WoodButton;

// The instructions screen `frmHelp`: the instructions document in a
// read-only view, a "Return" button and the small emblem in both corners.
class frmHelp final : public Screen {
    Q_OBJECT
public:
    frmHelp(ScreenHost& host, QWidget* parent);
    void open() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followDesktopTooltip();
    void watchWindow();
    // Scrolls the document as the view's own keys do; false for other keys.
    bool scrollByKey(int key, Qt::KeyboardModifiers modifiers);

    QTextBrowser* m_view = nullptr;
    WoodButton* m_return = nullptr;
    QLabel* m_emblems[2] = {};
    QPointer<QWidget> m_window;
};
