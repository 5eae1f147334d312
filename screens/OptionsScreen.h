#pragma once
#include "shell/Screen.h"

class QLabel;
class QRadioButton;
class WoodButton;

// The options screen `frmOptions`: one choice, sounds off or on, acting on
// `SoundOn` the moment it is made.
class OptionsScreen final : public Screen {
    Q_OBJECT
public:
    OptionsScreen(ScreenHost& host, QWidget* parent);
    void open() override;

private:
    void optionClicked(int index);

    QRadioButton* m_options[2] = {};
    QLabel* m_emblems[2] = {};
    WoodButton* m_ok = nullptr;
};
