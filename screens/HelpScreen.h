#pragma once
#include "shell/Screen.h"

class QLabel;
class QTextBrowser;
class WoodButton;

// The instructions screen `frmHelp`: the instructions document in a
// read-only view, a "Return" button and the small emblem in both corners.
class HelpScreen final : public Screen {
    Q_OBJECT
public:
    HelpScreen(ScreenHost& host, QWidget* parent);
    void open() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void followDesktopTooltip();

    QTextBrowser* m_view = nullptr;
    WoodButton* m_return = nullptr;
    QLabel* m_emblems[2] = {};
};
