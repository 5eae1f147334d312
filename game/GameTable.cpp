#include "game/GameTable.h"

#include "game/FrmGame.h"

GameTable* createGameTable(ScreenHost& host, QWidget* parent)
{
    return new frmGame(host, parent);
}
