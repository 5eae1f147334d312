#pragma once
#include "Screen.h"

class QLabel;
class WoodButton;

// The title screen `frmSplash`: the emblem, the maker and the title, a short
// tune, and the four ways on: instructions, options, the game, or out.
class frmSplash final : public Screen {
    Q_OBJECT
public:
    frmSplash(ScreenHost& host, QWidget* parent);
    void open() override;

private:
    void playGame();

    QLabel* m_image = nullptr;
    QLabel* m_companyProduct = nullptr;
    QLabel* m_productName = nullptr;
    WoodButton* m_instructions = nullptr;
    WoodButton* m_options = nullptr;
    WoodButton* m_playGame = nullptr;
    WoodButton* m_exit = nullptr;
};
