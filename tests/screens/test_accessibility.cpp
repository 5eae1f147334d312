// What a screen reader finds on the information screens: every control a
// player reads or acts on has a name (and a description where the name
// alone leaves its effect unclear), and its actions work without a mouse.
#include "ScreenChecks.h"

#include "BuildInfo.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDesktopServices>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>

using namespace checks;

namespace {

struct Node {
    QString object;
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessibleInterface* iface;
};

// The accessible tree under `root`, depth first, by object name.
void walk(QAccessibleInterface* iface, QList<Node>& out)
{
    if (!iface || !iface->isValid())
        return;
    const QObject* o = iface->object();
    out << Node{o ? o->objectName() : QString(), iface->role(), iface->text(QAccessible::Name),
                iface->text(QAccessible::Description), iface};
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out);
}

QList<Node> tree(QWidget* screen)
{
    QList<Node> out;
    walk(QAccessible::queryAccessibleInterface(screen), out);
    return out;
}

const Node* find(const QList<Node>& nodes, const QString& object)
{
    for (const Node& n : nodes)
        if (n.object == object)
            return &n;
    return nullptr;
}

// Stands in for the desktop's openers while it is registered.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        for (const char* s : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* s : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(s);
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

QString emblem() { return QString(BuildInfo::Title) + " emblem"; }

} // namespace

Q_DECLARE_METATYPE(QAccessible::Role)

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control"); // empty: the screen itself
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("described");
        using R = QAccessible::Role;
        const QString title = BuildInfo::Title, company = BuildInfo::Company;
        const auto row = [](const char* screen, const char* control, R role, const QString& name,
                            bool described = false) {
            QTest::addRow("%s %s", screen, *control ? control : "screen")
                << QString(screen) << QString(control) << role << name << described;
        };
        row("frmSplash", "", R::Client, "Title screen");
        row("frmSplash", "Image1", R::Graphic, emblem());
        row("frmSplash", "lblCompanyProduct", R::StaticText, company);
        row("frmSplash", "lblWarning", R::StaticText, "presents");
        row("frmSplash", "lblProductName", R::StaticText, title);
        // The captions' blank lines are not read out.
        row("frmSplash", "Instructions", R::Button, "Instructions", true);
        row("frmSplash", "cmdOptions", R::Button, "Options", true);
        row("frmSplash", "PlayGame", R::Button, "Play Game", true);
        row("frmSplash", "ExitButton", R::Button, "Exit", true);

        row("frmHelp", "", R::Client, "Instructions screen");
        // Read-only, the view is static text to a reader, with the whole
        // document behind its text interface.
        row("frmHelp", "RichTextBox1", R::EditableText, "Instructions", true);
        row("frmHelp", "Command1", R::Button, "Return", true);
        row("frmHelp", "Image1(0)", R::Graphic, emblem());
        row("frmHelp", "Image1(1)", R::Graphic, emblem());

        row("frmOptions", "", R::Client, "Options screen");
        row("frmOptions", "lblTitle", R::StaticText, "Options");
        row("frmOptions", "Option1(0)", R::RadioButton, "Sounds Off", true);
        row("frmOptions", "Option1(1)", R::RadioButton, "Sounds On", true);
        row("frmOptions", "Label1(0)", R::StaticText, "Sounds Off");
        row("frmOptions", "Label1(1)", R::StaticText, "Sounds On");
        row("frmOptions", "cmdOK", R::Button, "OK", true);
        row("frmOptions", "Image1(0)", R::Graphic, emblem());
        row("frmOptions", "Image1(1)", R::Graphic, emblem());

        row("frmAbout", "", R::Client, "About " + title);
        row("frmAbout", "Image1", R::Graphic, emblem());
        row("frmAbout", "lblTitle", R::StaticText, title);
        row("frmAbout", "lblVersion", R::StaticText,
            QStringLiteral("Version %1.%2.%3")
                .arg(BuildInfo::VersionMajor)
                .arg(BuildInfo::VersionMinor)
                .arg(BuildInfo::VersionRevision));
        row("frmAbout", "lblDescription", R::StaticText, "from " + company);
        row("frmAbout", "cmdOK", R::Button, "OK", true);

        row("frmSupport", "", R::Client, "Support screen");
        row("frmSupport", "Label1", R::StaticText, "Support");
        row("frmSupport", "Label2", R::StaticText, "For All Support Questions");
        row("frmSupport", "Label3", R::StaticText, "Email Us at");
        row("frmSupport", "Label4", R::Link, "Email " + QString(BuildInfo::SupportEmail), true);
        row("frmSupport", "Label5", R::StaticText, "Or Visit Our Web Site at");
        row("frmSupport", "Label6", R::Link, "Visit " + QString(BuildInfo::WebHost), true);
        row("frmSupport", "cmdOK", R::Button, "Return", true);
        row("frmSupport", "Image1(0)", R::Graphic, emblem());
        row("frmSupport", "Image1(1)", R::Graphic, emblem());
    }
    void names()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(bool, described);
        OpenScreen s(screen);
        const QList<Node> nodes = tree(s.screen);
        const Node* n = control.isEmpty() ? &nodes.first() : find(nodes, control);
        QVERIFY2(n, "the control is in the accessible tree");
        QCOMPARE(n->role, role);
        QCOMPARE(n->name, name);
        QCOMPARE(!n->description.isEmpty(), described);
        if (role == QAccessible::Link)
            QVERIFY(n->iface->state().linked);
    }

    // Nothing a player can read or press goes unnamed, whatever is added
    // to a screen later.
    void nothingUnnamed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("controls");
        QTest::newRow("frmSplash") << "frmSplash" << 8;
        QTest::newRow("frmHelp") << "frmHelp" << 4;
        QTest::newRow("frmOptions") << "frmOptions" << 8;
        QTest::newRow("frmAbout") << "frmAbout" << 5;
        QTest::newRow("frmSupport") << "frmSupport" << 9;
    }
    void nothingUnnamed()
    {
        QFETCH(QString, screen);
        QFETCH(int, controls);
        OpenScreen s(screen);
        using R = QAccessible::Role;
        const QList<R> readable{R::Button,  R::RadioButton, R::CheckBox,    R::StaticText,
                                R::Graphic, R::Link,        R::EditableText};
        int seen = 0;
        for (const Node& n : tree(s.screen)) {
            if (!readable.contains(n.role) || n.object.startsWith("qt_"))
                continue;
            ++seen;
            QVERIFY2(!n.name.trimmed().isEmpty(), qPrintable(n.object + " has no name"));
            QVERIFY2(!n.name.contains('\n') && !n.name.contains('\r'), qPrintable(n.object));
        }
        QCOMPARE(seen, controls);
    }

    // The instructions view hands the whole document to a reader.
    void instructionsText()
    {
        OpenScreen s("frmHelp");
        QAccessibleInterface* view =
            QAccessible::queryAccessibleInterface(s.child("RichTextBox1"));
        QVERIFY(view);
        QVERIFY(view->state().readOnly);
        // Its description gives the keys of every screen, which no menu shows.
        const QString keys = view->text(QAccessible::Description);
        for (const char* key : {"F1", "F10", "Control N", "Control Q"})
            QVERIFY2(keys.contains(QLatin1String(key)), key);
        QAccessibleTextInterface* text = view->textInterface();
        QVERIFY(text);
        const QString all = text->text(0, text->characterCount());
        const QString title = BuildInfo::Title;
        for (const QString& part :
             {"Instructions for " + title, QStringLiteral("Object of the Game"),
              QStringLiteral("Sounds may be turned on and off in the Options menu."),
              QStringLiteral("Visit us at ") + BuildInfo::WebAddress})
            QVERIFY2(all.contains(part), qPrintable(part));
    }

    // The option buttons are named by the words beside them, once (the words
    // are not their labels too, or a reader says them twice), and say
    // whether they are on; "OK", which has the focus at opening, tells the
    // choice.
    void optionsForReaders_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("sounds on") << true;
        QTest::newRow("sounds off") << false;
    }
    void optionsForReaders()
    {
        QFETCH(bool, soundOn);
        TestServices services;
        services.soundOn = soundOn;
        TestHost host(services);
        std::unique_ptr<Screen> screen(createInformationScreen("frmOptions", host, &host.frame));
        screen->open();
        for (int i = 0; i < 2; ++i) {
            QWidget* option = screen->findChild<QWidget*>(QStringLiteral("Option1(%1)").arg(i));
            QWidget* words = screen->findChild<QWidget*>(QStringLiteral("Label1(%1)").arg(i));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(option);
            QCOMPARE(bool(iface->state().checked), soundOn == (i == 1));
            QCOMPARE(iface->text(QAccessible::Name), static_cast<QLabel*>(words)->text());
            QVERIFY(iface->relations(QAccessible::Label).isEmpty());
        }
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(screen->findChild<QWidget*>("cmdOK"));
        const QString selected = soundOn ? QStringLiteral("Sounds On") : QStringLiteral("Sounds Off");
        QCOMPARE(ok->text(QAccessible::Description), selected + " is selected. Closes the options");
        // A new choice is told there too.
        auto* other = screen->findChild<QAbstractButton*>(QStringLiteral("Option1(%1)").arg(soundOn ? 0 : 1));
        other->click();
        QVERIFY(ok->text(QAccessible::Description).startsWith(soundOn ? "Sounds Off is" : "Sounds On is"));
    }

    // The about box's words come with the focus on its "OK".
    void aboutForReaders()
    {
        OpenScreen s("frmAbout");
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(s.child("cmdOK"));
        QCOMPARE(ok->text(QAccessible::Description),
                 QStringLiteral("Version 1.0.0, from ") + BuildInfo::Company + ". Closes the about box");
    }

    // A reader's press does what a click does.
    void pressByReader_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("events"); // in the host's timeline
        QTest::addColumn<QString>("opened"); // handed to the desktop
        QTest::addColumn<bool>("soundOn");   // afterwards; opened with sounds on
        const QString mail = "mailto:" + QString(BuildInfo::SupportEmail);
        const QString web = BuildInfo::WebAddress;
        const auto row = [](const char* name, const char* screen, const char* control,
                            const QStringList& events, const QString& opened, bool soundOn) {
            QTest::newRow(name) << QString(screen) << QString(control) << events << opened
                                << soundOn;
        };
        row("Instructions", "frmSplash", "Instructions", {"host showScreen frmHelp"}, {}, true);
        row("Options", "frmSplash", "cmdOptions", {"host showScreen frmOptions"}, {}, true);
        row("Play Game", "frmSplash", "PlayGame",
            {"host closeScreen frmSplash", "host showScreen frmGame"}, {}, true);
        row("Exit", "frmSplash", "ExitButton", {"host exitProgram"}, {}, true);
        row("Return", "frmHelp", "Command1", {"host closeScreen frmHelp"}, {}, true);
        row("Sounds Off", "frmOptions", "Option1(0)", {}, {}, false);
        row("About OK", "frmAbout", "cmdOK", {"host closeScreen frmAbout"}, {}, true);
        row("email", "frmSupport", "Label4", {}, mail, true);
        row("web site", "frmSupport", "Label6", {}, web, true);
    }
    void pressByReader()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QStringList, events);
        QFETCH(QString, opened);
        QFETCH(bool, soundOn);
        UrlCatcher desktop;
        OpenScreen s(screen);
        s.services.soundOn = true;
        s.services.timeline.events.clear();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s.child(control));
        QVERIFY(iface);
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        const QString action = names.contains(QAccessibleActionInterface::pressAction())
                                   ? QAccessibleActionInterface::pressAction()
                                   : QAccessibleActionInterface::toggleAction();
        QVERIFY2(names.contains(action), qPrintable(names.join(", ")));
        // A button pressed this way shows itself down for a moment first.
        auto* button = qobject_cast<QAbstractButton*>(s.child(control));
        std::unique_ptr<QSignalSpy> clicked;
        if (button && action == QAccessibleActionInterface::pressAction())
            clicked = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        actions->doAction(action);
        if (clicked)
            QVERIFY(clicked->count() == 1 || clicked->wait());
        QCOMPARE(s.services.timeline.events, events);
        QCOMPARE(desktop.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(s.services.soundOn, soundOn);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
