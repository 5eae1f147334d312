#include "game/GameTable.h"

namespace {
class PlaceholderTable final : public GameTable {
public:
    PlaceholderTable(ScreenHost& host, QWidget* parent) : GameTable(host, "frmGame", parent)
    {
        setFixedSize(632, 406);
    }
    void open() override { placeByOpeningRule(); }
    void NewGame() override {}
};
} // namespace

GameTable* createGameTable(ScreenHost& host, QWidget* parent)
{
    return new PlaceholderTable(host, parent);
}
