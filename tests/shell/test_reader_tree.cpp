// What a screen reader finds of the screens' windows: each is named after
// its screen, and one that other screens cover whole is not showing and
// holds nothing to read, while a screen the about box leaves in part in
// view still shows.
#include "ShellDoubles.h"

#include "Screen.h"
#include "frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

namespace {

struct Fixture {
    Shell shell;
    std::unique_ptr<frmMain> window;

    Fixture() : window(std::make_unique<frmMain>(shell.services, shell.s.saved, shell.end,
                                                 shell.factories(false, false)))
    {
        window->load();
    }
    Screen* screen(const QString& name) const
    {
        for (Screen* s : window->openScreens())
            if (s->objectName() == name)
                return s;
        return nullptr;
    }
    void step(const QString& step)
    {
        if (step.startsWith("close ")) {
            window->closeScreen(screen(step.mid(6)));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            window->findChild<QAction*>(step)->trigger();
        }
    }
};

} // namespace

class TestReaderTree : public QObject {
    Q_OBJECT
private slots:
    void coveredWindows_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("showing"); // the others open are covered
        QTest::newRow("the title alone") << QStringList{} << QStringList{"frmSplash"};
        QTest::newRow("instructions over the title")
            << QStringList{"mnuInstr"} << QStringList{"frmHelp"};
        QTest::newRow("the about box leaves the instructions in part in view")
            << QStringList{"mnuInstr", "mnuAbout"} << QStringList{"frmHelp", "frmAbout"};
        QTest::newRow("options over them all")
            << QStringList{"mnuInstr", "mnuAbout", "mnuOptions"} << QStringList{"frmOptions"};
        QTest::newRow("options closed again")
            << QStringList{"mnuInstr", "mnuOptions", "close frmOptions"} << QStringList{"frmHelp"};
        QTest::newRow("a covered screen brought to the front")
            << QStringList{"mnuInstr", "mnuOptions", "mnuInstr"} << QStringList{"frmHelp"};
        QTest::newRow("the table under the about box")
            << QStringList{"mnuNewGame", "mnuAbout"} << QStringList{"frmGame", "frmAbout"};
    }
    void coveredWindows()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, showing);
        Fixture f;
        for (const QString& step : steps)
            f.step(step);
        for (Screen* screen : f.window->openScreens()) {
            const QString name = screen->objectName();
            auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
            QVERIFY(sub);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sub);
            QVERIFY(iface);
            QVERIFY2(!screen->accessibleName().isEmpty(), qPrintable(name));
            QCOMPARE(iface->text(QAccessible::Name), screen->accessibleName());
            const QAccessible::State state = iface->state();
            if (showing.contains(name)) {
                QVERIFY2(!state.invisible && !state.offscreen, qPrintable(name + " not showing"));
                QVERIFY2(iface->childCount() >= 1, qPrintable(name));
                bool holdsScreen = false;
                for (int i = 0; i < iface->childCount(); ++i)
                    holdsScreen |= iface->child(i)->object() == screen;
                QVERIFY2(holdsScreen, qPrintable(name));
            } else {
                QVERIFY2(state.invisible && state.offscreen, qPrintable(name + " showing"));
                QCOMPARE(iface->childCount(), 0);
                QCOMPARE(iface->child(0), nullptr);
            }
        }
    }
};

QTEST_MAIN(TestReaderTree)
#include "test_reader_tree.moc"
