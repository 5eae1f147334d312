#include "GameTable.h"

#include "FrmGame.h"

GameTable* createGameTable(ScreenHost& host, QWidget* parent)
{
    return new frmGame(host, parent);
}
