/*
 * Finds the .qm files built into the program's resources, matches them against the player's
 * preferred languages and installs the best match as application translators. Start-up goes
 * through installForPlayer, which passes the result of choose to install. The installed
 * translators stay owned here, so that the next install can take them out again.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

// Outside any namespace, as the resource's own initialiser is.
static void initTranslationsResource() { Q_INIT_RESOURCE(translations); }

namespace {

const QString Folder = QStringLiteral(":/i18n");
const QString Prefix = QStringLiteral("tavelin_");

void initResource()
{
    // The static's initialiser runs once, on the first call; later calls cost nothing.
    static const bool done = (initTranslationsResource(), true);
    Q_UNUSED(done);
}

struct Installed {
    std::unique_ptr<QTranslator> own, qt;
};
Installed& installed()
{
    static Installed i;
    return i;
}

void removeInstalled()
{
    Installed& i = installed();
    for (std::unique_ptr<QTranslator>* t : {&i.own, &i.qt})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
}

} // namespace

namespace Translations {

QStringList available()
{
    initResource();
    // The file name gives the code: "tavelin_de.qm" loses its prefix, then ".qm", leaving "de".
    QStringList out;
    for (const QString& file : QDir(Folder).entryList({Prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        out << file.mid(Prefix.size()).chopped(3);
    return out;
}

QString choose(const QStringList& uiLanguages)
{
    const QStringList spoken = available();
    for (const QString& tag : uiLanguages) {
        const QLocale locale(tag);
        // "C" and "POSIX" say: the program's own texts.
        if (locale.language() == QLocale::C || locale.language() == QLocale::English)
            return {};
        // Reduces a regional tag to its bare language, so "de-AT" matches "de".
        const QString code = QLocale::languageToCode(locale.language());
        if (spoken.contains(code))
            return code;
    }
    return {};
}

bool install(const QString& language)
{
    // Comes before any load, so a failed install leaves English, not the previous language.
    removeInstalled();
    if (language.isEmpty())
        return true;
    initResource();
    auto own = std::make_unique<QTranslator>();
    if (!own->load(Prefix + language, Folder))
        return false;
    QCoreApplication::installTranslator(own.get());
    // The move keeps the translator's address, which the application already holds.
    installed().own = std::move(own);
    // Qt's own words (the question boxes' Yes and No) where Qt's
    // translations are installed; without them those stay English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed().qt = std::move(qt);
    }
    return true;
}

QString installForPlayer()
{
    const QString language = choose(QLocale::system().uiLanguages());
    return install(language) ? language : QString();
}

} // namespace Translations
