#include "screens/Screens.h"

#include "screens/AboutScreen.h"
#include "screens/HelpScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/SplashScreen.h"
#include "screens/SupportScreen.h"

Screen* createInformationScreen(const QString& name, ScreenHost& host, QWidget* parent)
{
    if (name == QLatin1String("frmSplash"))
        return new SplashScreen(host, parent);
    if (name == QLatin1String("frmHelp"))
        return new HelpScreen(host, parent);
    if (name == QLatin1String("frmOptions"))
        return new OptionsScreen(host, parent);
    if (name == QLatin1String("frmAbout"))
        return new AboutScreen(host, parent);
    if (name == QLatin1String("frmSupport"))
        return new SupportScreen(host, parent);
    return nullptr;
}
