#pragma once
#include <QString>

class QWidget;
class Screen;
class ScreenHost;

// Creates one of the information screens by object name ("frmSplash",
// "frmHelp", "frmOptions", "frmAbout", "frmSupport"); nullptr for any other
// name. The caller then runs open().
Screen* createInformationScreen(const QString& name, ScreenHost& host, QWidget* parent);
