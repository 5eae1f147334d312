#include "screens/Screens.h"

#include "shell/Screen.h"

namespace {
class PlaceholderScreen final : public Screen {
public:
    PlaceholderScreen(ScreenHost& host, const QString& name, QWidget* parent)
        : Screen(host, name, parent)
    {
        setFixedSize(632, 406);
    }
    void open() override { placeByOpeningRule(); }
};
} // namespace

Screen* createInformationScreen(const QString& name, ScreenHost& host, QWidget* parent)
{
    static const QStringList known{"frmSplash", "frmHelp", "frmOptions", "frmAbout", "frmSupport"};
    if (!known.contains(name))
        return nullptr;
    return new PlaceholderScreen(host, name, parent);
}
