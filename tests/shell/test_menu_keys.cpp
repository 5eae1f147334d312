// The menus from the keyboard, the same under every style: F10 opens the
// bar with its first entry highlighted, Left and Right move along it, Down
// and Enter choose inside a drop-down, Enter runs the bare "Options", and
// Escape leaves with the focus back where it was. F1 opens the
// instructions, Ctrl+N and Ctrl+Q run New Game and Exit.
#include "ShellDoubles.h"

#include "Screen.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

namespace {

// The whole application in one style for as long as it lives.
class StyleScope {
public:
    explicit StyleScope(const QString& name) : m_before(QApplication::style()->name())
    {
        if (QStyle* style = QStyleFactory::create(name)) {
            QApplication::setStyle(style);
            m_ok = true;
        }
    }
    ~StyleScope() { QApplication::setStyle(m_before); }
    bool ok() const { return m_ok; }

private:
    QString m_before;
    bool m_ok = false;
};

struct Fixture {
    Shell shell;
    std::unique_ptr<frmMain> window;

    Fixture() : window(std::make_unique<frmMain>(shell.services, shell.s.saved, shell.end,
                                                 shell.factories(true, false)))
    {
    }
    bool start()
    {
        window->load();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    QMenuBar* bar() const { return window->menuBar(); }
    QString front() const
    {
        Screen* f = window->frontScreen();
        return f ? f->objectName() : QString();
    }
    QAction* entry(const QString& caption) const
    {
        for (QAction* a : bar()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    // A key as the keyboard sends it: to the open drop-down, else to the
    // focus, else to the window.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), key);
    }
    void press(const QList<Qt::Key>& keys)
    {
        for (Qt::Key k : keys)
            press(k);
    }
    QString popupTitle() const
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu ? menu->title() : QString();
    }
    QImage barShot() const { return bar()->grab().toImage(); }
};

const QStringList Styles{"Fusion", "Adwaita-Dark"};

} // namespace

using Keys = QList<Qt::Key>;
Q_DECLARE_METATYPE(Keys)

class TestMenuKeys : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A failed row must not leave a drop-down open for the next one.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Every command of the menus from the keyboard, in every style.
    void everyCommand_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("front"); // the screen in front afterwards
        QTest::addColumn<int>("ends");      // exit sequences run
        using K = Qt::Key;
        for (const QString& style : Styles) {
            const auto row = [&](const char* what, const Keys& keys, const char* front, int ends = 0) {
                QTest::addRow("%s: %s", qPrintable(style), what) << style << keys << QString(front) << ends;
            };
            row("New Game", {K::Key_F10, K::Key_Down, K::Key_Return}, "frmGame");
            row("Exit", {K::Key_F10, K::Key_Down, K::Key_Down, K::Key_Return}, "", 1);
            row("Options", {K::Key_F10, K::Key_Right, K::Key_Return}, "frmOptions");
            row("Options by Space", {K::Key_F10, K::Key_Right, K::Key_Space}, "frmOptions");
            row("Instructions", {K::Key_F10, K::Key_Right, K::Key_Right, K::Key_Down, K::Key_Return},
                "frmHelp");
            row("Support",
                {K::Key_F10, K::Key_Right, K::Key_Right, K::Key_Down, K::Key_Down, K::Key_Return},
                "frmSupport");
            row("About",
                {K::Key_F10, K::Key_Right, K::Key_Right, K::Key_Down, K::Key_Down, K::Key_Down,
                 K::Key_Return},
                "frmAbout");
            row("About, Left from the first entry round to Help",
                {K::Key_F10, K::Key_Left, K::Key_Up, K::Key_Return}, "frmAbout");
            row("back Left to Options", {K::Key_F10, K::Key_Right, K::Key_Right, K::Key_Left, K::Key_Enter},
                "frmOptions");
            row("F1: the instructions", {K::Key_F1}, "frmHelp");
            row("F10 twice leaves", {K::Key_F10, K::Key_F10, K::Key_Return}, "frmGame");
        }
    }
    void everyCommand()
    {
        QFETCH(QString, style);
        QFETCH(Keys, keys);
        QFETCH(QString, front);
        QFETCH(int, ends);
        StyleScope scope(style);
        if (!scope.ok())
            QSKIP("style not installed");
        Fixture f;
        QVERIFY(f.start());
        f.press(keys);
        QCOMPARE(f.shell.end.count, ends);
        if (!ends)
            QCOMPARE(f.front(), front);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.bar()->activeAction(), nullptr);
    }

    // The entry F10 opens and each step of Left and Right is seen on the
    // bar: the one the keys are on is drawn unlike the others, the bare
    // "Options" included, before Enter runs it.
    void highlightShown_data()
    {
        QTest::addColumn<QString>("style");
        for (const QString& style : Styles)
            QTest::newRow(qPrintable(style)) << style;
    }
    void highlightShown()
    {
        QFETCH(QString, style);
        StyleScope scope(style);
        if (!scope.ok())
            QSKIP("style not installed");
        Fixture f;
        QVERIFY(f.start());
        const QImage plain = f.barShot();
        const auto lit = [&](const QString& caption) {
            const QRect r = f.bar()->actionGeometry(f.entry(caption));
            return f.barShot().copy(r) != plain.copy(r);
        };

        f.press(Qt::Key_F10);
        QCOMPARE(f.bar()->activeAction(), f.entry("Game"));
        QCOMPARE(f.popupTitle(), QStringLiteral("Game"));
        QVERIFY(lit("Game"));
        QVERIFY(!lit("Options"));

        f.press(Qt::Key_Right);
        QCOMPARE(f.bar()->activeAction(), f.entry("Options"));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(lit("Options"));
        QVERIFY(!lit("Game"));
        QVERIFY(!lit("Help"));
        QCOMPARE(f.front(), QStringLiteral("frmSplash")); // not run yet

        f.press(Qt::Key_Right);
        QCOMPARE(f.popupTitle(), QStringLiteral("Help"));
        QVERIFY(lit("Help"));
        QVERIFY(!lit("Options"));
        f.press(Qt::Key_Escape);
        QCOMPARE(f.barShot(), plain);
    }

    // Escape leaves the bar from an open drop-down and from the bare entry,
    // the focus goes back to the control that had it, and the bar is left
    // as the mouse knows it: a pointer passing over it opens nothing, and
    // Tab walks the screen again.
    void escapeGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<Keys>("keys");
        using K = Qt::Key;
        for (const QString& style : Styles) {
            QTest::addRow("%s: in Game", qPrintable(style)) << style << Keys{K::Key_F10, K::Key_Escape};
            QTest::addRow("%s: in Game, a command chosen", qPrintable(style))
                << style << Keys{K::Key_F10, K::Key_Down, K::Key_Escape};
            QTest::addRow("%s: on Options", qPrintable(style))
                << style << Keys{K::Key_F10, K::Key_Right, K::Key_Escape};
            QTest::addRow("%s: on Options, F10 again", qPrintable(style))
                << style << Keys{K::Key_F10, K::Key_Right, K::Key_F10};
            QTest::addRow("%s: in Help", qPrintable(style))
                << style << Keys{K::Key_F10, K::Key_Left, K::Key_Escape};
        }
    }
    void escapeGivesTheFocusBack()
    {
        QFETCH(QString, style);
        QFETCH(Keys, keys);
        StyleScope scope(style);
        if (!scope.ok())
            QSKIP("style not installed");
        Fixture f;
        QVERIFY(f.start());
        QWidget* play = f.window->findChild<QWidget*>("PlayGame");
        QVERIFY(play);
        QTRY_COMPARE(QApplication::focusWidget(), play);

        f.press(keys);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.bar()->activeAction(), nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), play);
        QCOMPARE(f.front(), QStringLiteral("frmSplash"));

        // Sent to the bar itself: the test platform hands pointer events to
        // a drop-down's hidden window once it has been shown.
        const QPoint overGame = f.bar()->actionGeometry(f.entry("Game")).center();
        for (const QPoint& at : {overGame, overGame + QPoint(1, 0)}) {
            QMouseEvent move(QEvent::MouseMove, at, f.bar()->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(f.bar(), &move);
        }
        QVERIFY(!QApplication::activePopupWidget());

        // Enter still presses the button with the focus.
        f.press(Qt::Key_Return);
        QCOMPARE(f.front(), QStringLiteral("frmGame"));
    }

    // Ctrl+N and Ctrl+Q run New Game and Exit from every screen, questions
    // and all, as the commands do.
    void newGameAndExitKeys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        for (const char* screen : {"frmSplash", "frmGame", "frmHelp", "frmOptions", "frmAbout", "frmSupport"}) {
            QTest::addRow("%s: Ctrl+N, Yes", screen) << QString(screen) << int(Qt::Key_N) << true;
            QTest::addRow("%s: Ctrl+Q, Yes", screen) << QString(screen) << int(Qt::Key_Q) << true;
            QTest::addRow("%s: Ctrl+Q, No", screen) << QString(screen) << int(Qt::Key_Q) << false;
        }
    }
    void newGameAndExitKeys()
    {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(bool, answer);
        Fixture f;
        QVERIFY(f.start());
        f.window->showScreen(QStringLiteral("frmGame"));
        f.shell.s.saved.wallet.walletLoaded = true;
        f.shell.s.saved.wallet.WalletValue[3] = 200;
        f.window->showScreen(screen);
        QCOMPARE(f.front(), screen);
        f.shell.s.questions.answers = {answer};
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : f.window.get(), Qt::Key(key), Qt::ControlModifier);
        const QString question = key == Qt::Key_N ? frmMain::newGameQuestion() : frmMain::exitQuestion();
        QCOMPARE(f.shell.s.questions.asked, QStringList{question});
        if (key == Qt::Key_N) {
            QCOMPARE(f.shell.newGames, answer ? 1 : 0);
            QCOMPARE(f.front(), screen);
        } else {
            QCOMPARE(f.shell.end.count, answer ? 1 : 0);
        }
    }

    // Only the menu bar's own entries and commands take the keys; the menu
    // captions stay free of shortcuts.
    void keysAreNotMenuShortcuts()
    {
        Fixture f;
        for (QAction* a : f.window->findChildren<QAction*>()) {
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
            QVERIFY2(!a->text().contains(u'&') && !a->text().contains(u'\t'),
                     qPrintable(a->text()));
        }
    }
};

QTEST_MAIN(TestMenuKeys)
#include "test_menu_keys.moc"
