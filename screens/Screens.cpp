#include "Screens.h"

#include "frmAbout.h"
#include "frmHelp.h"
#include "frmOptions.h"
#include "frmSplash.h"
#include "frmSupport.h"
#include "ScreenNames.h"

Screen* createInformationScreen(const QString& name, ScreenHost& host, QWidget* parent)
{
    if (name == ScreenNames::Splash)
        return new frmSplash(host, parent);
    if (name == ScreenNames::Help)
        return new frmHelp(host, parent);
    if (name == ScreenNames::Options)
        return new frmOptions(host, parent);
    if (name == ScreenNames::About)
        return new frmAbout(host, parent);
    if (name == ScreenNames::Support)
        return new frmSupport(host, parent);
    return nullptr;
}
