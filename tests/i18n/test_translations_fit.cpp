// Every translated text fits its control: each screen is built once in
// English and once in each language, and every label, button and menu
// caption is measured at its own font and size. A text fails when it is
// wider than its box, or needs more lines (or a taller box) than the English
// one. The same test runs again at twice the density, where the fonts are
// laid out afresh and round differently.
#include "screens/ScreenChecks.h"
#include "ScreenHost.h"
#include "Translations.h"
#include "frmMain.h"
#include "shell/ShellDoubles.h"

#include <QMenuBar>
#include <QLabel>
#include <QtTest>

#include <map>

using checks::OpenScreen;

namespace {

// What a text needs of its control, in device-independent pixels.
struct Need {
    QString text;
    QSize box;
    int width = 0;  // widest line
    int height = 0; // all lines
    int lines = 0;
};

Need measureLabel(QLabel* l)
{
    Need n{l->text(), l->size()};
    const QFontMetrics fm(l->font(), l);
    if (l->wordWrap()) {
        n.height = l->heightForWidth(l->width());
        n.width = l->width();
        n.lines = qRound(double(n.height) / fm.lineSpacing());
        // The longest word must fit on a line of its own.
        for (const QString& word : l->text().split(u' ', Qt::SkipEmptyParts))
            n.width = std::max(n.width, fm.horizontalAdvance(word));
    } else {
        // The label's own size hint grows to its fixed size: measure the
        // words, with what an italic's last letter hangs over its advance.
        const QStringList lines = l->text().split(u'\n');
        for (const QString& line : lines)
            n.width = std::max({n.width, fm.horizontalAdvance(line), fm.boundingRect(line).right() + 1});
        n.width += 2 * l->margin() + 2 * l->frameWidth();
        n.height = fm.height() * int(lines.size()) + 2 * l->margin() + 2 * l->frameWidth();
        n.lines = int(lines.size());
    }
    return n;
}

Need measureButton(WoodButton* b)
{
    Need n{b->text(), b->size()};
    const QFontMetrics fm(b->font(), b);
    // One line per line break, as the button paints its caption.
    QString caption = b->text();
    caption.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = caption.split(u'\n');
    for (const QString& line : lines)
        // The raised edge takes two pixels on each side.
        n.width = std::max(n.width, fm.horizontalAdvance(line) + 4);
    n.height = fm.height() * int(lines.size());
    n.lines = int(lines.size());
    return n;
}

// Every text control of `root` by its object name (and its index among
// controls of that name, for the menu bar's actions).
std::map<QString, Need> measureAll(QWidget* root)
{
    std::map<QString, Need> out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (!l->text().isEmpty() && !l->objectName().isEmpty() && l->textFormat() != Qt::RichText)
            out[l->objectName()] = measureLabel(l);
    for (WoodButton* b : root->findChildren<WoodButton*>())
        if (!b->text().isEmpty())
            out[b->objectName()] = measureButton(b);
    return out;
}

QStringList compare(const QString& where, const std::map<QString, Need>& english,
                    const std::map<QString, Need>& translated)
{
    QStringList faults;
    for (const auto& [name, t] : translated) {
        const auto e = english.find(name);
        if (e == english.end())
            continue;
        const Need& en = e->second;
        const QString at = QStringLiteral("%1 %2 \"%3\"").arg(where, name, QString(t.text).replace(QLatin1String("\r\n"), QLatin1String("|")).replace(u'\n', u'|'));
        if (qEnvironmentVariableIsSet("TAVELIN_FIT_DUMP"))
            qInfo("%s: %dx%d (%d lines) in %dx%d; English %dx%d (%d lines)", qPrintable(at), t.width, t.height, t.lines,
                  t.box.width(), t.box.height(), en.width, en.height, en.lines);
        // A box the English already overflows is held to the English.
        if (t.width > std::max(t.box.width(), en.width))
            faults << at + QStringLiteral(": %1 px wide, the box %2").arg(t.width).arg(t.box.width());
        if (t.height > std::max(t.box.height(), en.height))
            faults << at + QStringLiteral(": %1 px high, the box %2").arg(t.height).arg(t.box.height());
        if (t.lines > en.lines)
            faults << at + QStringLiteral(": %1 lines, the English %2").arg(t.lines).arg(en.lines);
    }
    return faults;
}

const QStringList Screens{"frmSplash", "frmHelp", "frmOptions", "frmAbout", "frmSupport", "frmGame"};

std::map<QString, Need> measureScreen(const QString& name)
{
    OpenScreen s(name);
    return measureAll(s.screen);
}

// The table's captions at their widest: five £10 notes bet, three times
// that won.
std::map<QString, Need> measureCaptions()
{
    OpenScreen s(QStringLiteral("frmGame"));
    auto* label = s.child<QLabel>(QStringLiteral("Label1(0)"));
    const auto tr = [](const char* text) { return QCoreApplication::translate("frmGame", text); };
    std::map<QString, Need> out;
    for (const auto& [key, text] : {std::pair{"bet", tr("%1 Bet").arg(QStringLiteral("£50"))},
                                    std::pair{"win", tr("WIN %1").arg(QStringLiteral("£150"))},
                                    std::pair{"lose", tr("YOU LOSE")}}) {
        label->setText(text);
        out[QString::fromLatin1(key)] = measureLabel(label);
    }
    return out;
}

// The menu bar keeps one row across the frame's width.
std::map<QString, Need> measureMenuBar()
{
    Shell shell;
    frmMain window(shell.services, shell.s.saved, shell.end);
    QMenuBar* bar = window.menuBar();
    std::map<QString, Need> out;
    const QList<QAction*> actions = bar->actions();
    int right = 0;
    QStringList captions;
    for (QAction* a : actions) {
        right = std::max(right, bar->actionGeometry(a).right() + 1);
        captions << a->text();
    }
    const QSize box(632, bar->heightForWidth(632));
    Need n{captions.join(u' '), box, right, box.height(), 1};
    // The bar's own layout: one row holds every caption.
    n.lines = right <= 632 ? 1 : 2;
    out[QStringLiteral("menu bar")] = n;
    return out;
}

} // namespace

class TestTranslationsFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fits_data();
    void fits();
    void cleanupTestCase() { Translations::install(QString()); }

private:
    std::map<QString, std::map<QString, Need>> m_english;
};

void TestTranslationsFit::initTestCase()
{
    QVERIFY(Translations::install(QString()));
    for (const QString& s : Screens)
        m_english[s] = measureScreen(s);
    m_english["captions"] = measureCaptions();
    m_english["menus"] = measureMenuBar();
    // The English itself fits where it is measured.
    QVERIFY(m_english["frmGame"].count("Label2(1)"));
    QVERIFY(m_english["frmSplash"].count("PlayGame"));
    QVERIFY(m_english["menus"]["menu bar"].width <= 632);
}

void TestTranslationsFit::fits_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& l : Translations::available())
        QTest::newRow(qPrintable(l)) << l;
}

void TestTranslationsFit::fits()
{
    QFETCH(QString, language);
    QVERIFY(Translations::install(language));
    QStringList faults;
    int measured = 0;
    for (const QString& s : Screens) {
        const auto t = measureScreen(s);
        measured += int(t.size());
        faults << compare(s, m_english[s], t);
    }
    faults << compare("frmGame", m_english["captions"], measureCaptions());
    faults << compare("frmMain", m_english["menus"], measureMenuBar());
    // The translation really is in place.
    QVERIFY(QCoreApplication::translate("frmGame", "Get Change") != QLatin1String("Get Change"));
    QVERIFY(measured > 30);
    Translations::install(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QTEST_MAIN(TestTranslationsFit)
#include "test_translations_fit.moc"
