#pragma once
#include "Screen.h"

class QLabel;
class WoodButton;

// The support screen `frmSupport`: the support address and the maker's web
// site, each a blue underlined line that hands the desktop a request.
class frmSupport final : public Screen {
    Q_OBJECT
public:
    frmSupport(ScreenHost& host, QWidget* parent);
    void open() override;

private:
    QLabel* m_emblems[2] = {};
    WoodButton* m_ok = nullptr;
};
