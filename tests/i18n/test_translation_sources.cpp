// The shipped translations are whole and true to their sources: every text
// the code marks for translation has a finished entry in every language,
// with the same placeholders and the same money, and the program picks the
// player's language from the languages it speaks.
#include "TranslationSources.h"
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Full paths of the translation sources in the directory set by the build, sorted by name. A wrong
// directory gives an empty list, which theThreeLanguagesShip reports as missing languages.
QStringList shippedFiles()
{
    QStringList out;
    const QDir dir(QStringLiteral(TAVELIN_TRANSLATIONS_DIR));
    for (const QString& f : dir.entryList({QStringLiteral("tavelin_*.ts")}, QDir::Files, QDir::Name))
        out << dir.filePath(f);
    return out;
}

// %1 to %99 (also %L1) and %n, sorted: each as often as it is used.
QStringList placeholders(const QString& text)
{
    // The capture leaves out the L, so %L1 and %1 count as the same placeholder. Sorting lets a
    // translation put %2 before %1, while a dropped or doubled one still makes the lists differ.
    static const QRegularExpression re(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    out.sort();
    return out;
}

// Pounds as the game writes them: "£" and digits, sorted.
QStringList money(const QString& text)
{
    // Only the sign followed directly by digits counts, so an amount rewritten as "200 £" is not
    // found and shows up as missing.
    static const QRegularExpression re(QStringLiteral("£\\d+"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    out.sort();
    return out;
}

// Names an entry in a failure message by language, context and the first 60 characters of its
// source.
QString where(const TsFile& f, const TsMessage& m)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(f.language, m.context, m.source.left(60));
}

} // namespace

class TestTranslationSources : public QObject {
    Q_OBJECT
private slots:
    void theThreeLanguagesShip();
    void everyEntryFinished_data();
    void everyEntryFinished();
    void everyMarkedTextHasAnEntry();
    void choose_data();
    void choose();
    void installAndBack();
};

void TestTranslationSources::theThreeLanguagesShip()
{
    QStringList languages;
    for (const QString& path : shippedFiles())
        languages << readTs(path).language;
    // The language comes from the file's own language attribute, not its name, and must be exactly
    // the short code. Further languages may ship without breaking this test.
    for (const char* l : {"de", "es", "fr"})
        QVERIFY2(languages.contains(QLatin1String(l)), l);
    // And each is built into the program.
    for (const char* l : {"de", "es", "fr"})
        QVERIFY2(Translations::available().contains(QLatin1String(l)), l);
}

void TestTranslationSources::everyEntryFinished_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : shippedFiles())
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// Faults are gathered over the whole file and reported together, so one run shows a translator
// everything to mend. Each plural form is checked as a translation of its own.
void TestTranslationSources::everyEntryFinished()
{
    QFETCH(QString, path);
    const TsFile ts = readTs(path);
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QVERIFY(!ts.messages.isEmpty());
    QStringList faults;
    QSet<QString> seen;
    for (const TsMessage& m : ts.messages) {
        const QString at = where(ts, m);
        // Only an empty type means finished; unfinished, vanished and obsolete entries are all
        // faults here.
        if (!m.type.isEmpty())
            faults << at + QStringLiteral(": ") + m.type;
        if (m.translations.isEmpty())
            faults << at + QStringLiteral(": no translation");
        // The separator character keeps context and source apart, so "ab" with "c" cannot be taken
        // for "a" with "bc". Entries that differ only in a disambiguation comment count as the
        // same, because readTs does not keep that comment.
        if (seen.contains(m.context + u'\x1f' + m.source))
            faults << at + QStringLiteral(": twice");
        seen << m.context + u'\x1f' + m.source;
        for (const QString& t : m.translations) {
            if (t.trimmed().isEmpty())
                faults << at + QStringLiteral(": empty");
            if (placeholders(t) != placeholders(m.source))
                faults << at + QStringLiteral(": placeholders %1, source has %2")
                                   .arg(placeholders(t).join(','), placeholders(m.source).join(','));
            // Every amount of the source, written as the game writes it; a
            // translation may name a note by its value ("Billets de £10").
            QStringList amounts = money(t);
            // Each match is used up, so a source that names £10 twice needs it twice in the
            // translation. Amounts left over at the end are allowed.
            for (const QString& a : money(m.source))
                if (!amounts.removeOne(a))
                    faults << at + QStringLiteral(": %1 missing or rewritten").arg(a);
            // A question's lines stay lines.
            if (t.count(QLatin1String("\r\n")) != m.source.count(QLatin1String("\r\n")))
                faults << at + QStringLiteral(": line breaks differ");
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// What lupdate finds in the code today must be in every shipped file: a
// text wrapped and not yet translated fails here, not in front of a player.
void TestTranslationSources::everyMarkedTextHasAnEntry()
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QStringList args{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")};
    // Both build settings are semicolon-separated lists. The include options are passed on as they
    // stand, while the directories below are taken relative to the source root.
    args << QStringLiteral(TAVELIN_LUPDATE_INCLUDES).split(u';');
    for (const QString& d : QStringLiteral(TAVELIN_TRANSLATED_DIRS).split(u';'))
        args << QStringLiteral(TAVELIN_SOURCE_DIR "/") + d;
    args << QStringLiteral("-ts") << fresh;
    QProcess lupdate;
    lupdate.start(QStringLiteral(TAVELIN_LUPDATE), args);
    // Waits up to a minute; it is also false if lupdate could not be started.
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);
    const TsFile marked = readTs(fresh);
    QVERIFY2(marked.error.isEmpty(), qPrintable(marked.error));
    // Without this floor, a run of lupdate that found almost nothing would pass, since no text
    // would then be missing.
    QVERIFY(marked.messages.size() > 50);

    for (const QString& path : shippedFiles()) {
        const TsFile ts = readTs(path);
        // Only finished entries count as present. The comparison goes one way: entries in a
        // shipped file that the code no longer uses are not reported here.
        QSet<QString> present;
        for (const TsMessage& m : ts.messages)
            if (m.type.isEmpty())
                present << m.context + u'\x1f' + m.source;
        QStringList missing;
        for (const TsMessage& m : marked.messages)
            if (!present.contains(m.context + u'\x1f' + m.source))
                missing << where(ts, m);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing (run the update_translations target): ") +
                                               missing.join('\n')));
    }
}

// The languages are listed from most to least preferred, and an empty result stands for the
// English source texts. Unknown languages are passed over, so Portuguese falls through to French,
// but English ends the search even when German follows.
void TestTranslationSources::choose_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    QTest::newRow("Swiss German") << QStringList{"de-CH", "de-Latn-CH", "de"} << "de";
    QTest::newRow("Canadian French") << QStringList{"fr-CA", "fr-Latn-CA", "fr"} << "fr";
    QTest::newRow("Mexican Spanish") << QStringList{"es-MX", "es-Latn-MX", "es"} << "es";
    QTest::newRow("not spoken, then French") << QStringList{"pt-BR", "pt", "fr-FR", "fr"} << "fr";
    QTest::newRow("English before German") << QStringList{"en-GB", "en", "de-DE", "de"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("none spoken") << QStringList{"ja-JP", "ja", "pt-PT"} << "";
    QTest::newRow("nothing") << QStringList{} << "";
}

void TestTranslationSources::choose()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    QCOMPARE(Translations::choose(uiLanguages), chosen);
}

void TestTranslationSources::installAndBack()
{
    // Looks the text up afresh on each call, so it reflects the translators installed at that
    // moment. Context and source together are the key and must match the translation entry
    // exactly.
    const auto exitQuestion = [] {
        return QCoreApplication::translate("frmMain", "Are you sure you want to start again ?");
    };
    QVERIFY(Translations::install(QStringLiteral("de")));
    QCOMPARE(exitQuestion(), QStringLiteral("Wollen Sie wirklich von vorn beginnen?"));
    // Qt's own words for the question boxes' buttons come along.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QVERIFY(Translations::install(QStringLiteral("fr")));
    QCOMPARE(exitQuestion(), QStringLiteral("Voulez-vous vraiment recommencer ?"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Non"));
    // An unknown language is refused, and the French installed before it must go too: the next
    // line expects the source text.
    QVERIFY(!Translations::install(QStringLiteral("ja")));
    QCOMPARE(exitQuestion(), QStringLiteral("Are you sure you want to start again ?"));
    // An empty language is a valid choice and succeeds, unlike an unknown one. With no translator
    // left, Qt returns the source text itself, so the button reads "&Yes" again.
    QVERIFY(Translations::install(QString()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

// Creates a core application without a GUI, which is enough for installing translators and looking
// texts up.
QTEST_GUILESS_MAIN(TestTranslationSources)
#include "test_translation_sources.moc"
