#include "GameTable.h"

#include "frmGame.h"
#include "TableAccessibility.h"
#include "TableKeyboard.h"

// The table and its additions, which follow what it announces and work it
// through its public procedures. The readers' interfaces are installed
// before the first control is made, so that each control gets its own.
GameTable* createGameTable(ScreenHost& host, QWidget* parent)
{
    TableAccessibility::installFactory();
    auto* table = new frmGame(host, parent);
    table->adopt(new TableKeyboard(*table));
    table->adopt(new TableAccessibility(*table));
    return table;
}
