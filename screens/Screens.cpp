#include "Screens.h"

#include "AboutScreen.h"
#include "HelpScreen.h"
#include "OptionsScreen.h"
#include "SplashScreen.h"
#include "SupportScreen.h"
#include "ScreenNames.h"

Screen* createInformationScreen(const QString& name, ScreenHost& host, QWidget* parent)
{
    if (name == ScreenNames::Splash)
        return new SplashScreen(host, parent);
    if (name == ScreenNames::Help)
        return new HelpScreen(host, parent);
    if (name == ScreenNames::Options)
        return new OptionsScreen(host, parent);
    if (name == ScreenNames::About)
        return new AboutScreen(host, parent);
    if (name == ScreenNames::Support)
        return new SupportScreen(host, parent);
    return nullptr;
}
