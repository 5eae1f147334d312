#pragma once
#include <QString>
#include <QStringList>

// The program's texts in the player's language. English is the source: with
// no translation installed every text is the one written in the code.
namespace Translations {

// The languages the program speaks besides English ("de", "es", "fr", ...).
QStringList available();

// The first of `uiLanguages` (most preferred first, as QLocale gives them)
// that the program speaks; empty for English. A player who puts English
// before a language the program speaks gets English.
QString choose(const QStringList& uiLanguages);

// Installs the program's own translation and Qt's for `language`, in place
// of any installed before; empty: none, English. False when the program
// does not speak it. Needs the application object.
bool install(const QString& language);

// At start-up: the player's languages from the system locale (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG). Returns the language installed.
QString installForPlayer();

} // namespace Translations
