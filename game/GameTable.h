#pragma once
#include "Screen.h"

// The game table screen as the main window sees it.
class GameTable : public Screen {
    Q_OBJECT
public:
    using Screen::Screen;
    // Starts again with the starting money (the main window's New Game).
    virtual void NewGame() = 0;
    // The piece in the hand counted in the wallet again, with no window
    // touched: for an end that comes after the display has gone.
    virtual void returnHandToWallet() = 0;
};

// Creates the table screen ("frmGame") with its keyboard play and its
// readers' view (TableAssembly.cpp); the caller then runs open().
GameTable* createGameTable(ScreenHost& host, QWidget* parent);
