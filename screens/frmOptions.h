#pragma once
#include "Screen.h"

class QLabel;
class QRadioButton;
class WoodButton;

// The options screen `frmOptions`: one choice, sounds off or on, acting on
// `SoundOn` the moment it is made.
class frmOptions final : public Screen {
    Q_OBJECT
public:
    frmOptions(ScreenHost& host, QWidget* parent);
    void open() override;

    // Where the focus frame of option `index` stands: around its mark and
    // the words beside it, on the screen's own ground.
    QRect focusFrame(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optionClicked(int index);

    QRadioButton* m_options[2] = {};
    QLabel* m_words[2] = {};
    QLabel* m_emblems[2] = {};
    WoodButton* m_ok = nullptr;
};
