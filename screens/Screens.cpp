#include "Screens.h"

#include "AboutScreen.h"
#include "HelpScreen.h"
#include "OptionsScreen.h"
#include "SplashScreen.h"
#include "SupportScreen.h"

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
