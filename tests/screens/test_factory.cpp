// The information screens by name: each name makes its own screen, any
// other name makes none.
#include "ScreenChecks.h"
#include "Screens.h"
#include "Screen.h"
#include "support/TestHost.h"

#include <QTest>

#include <memory>

class TestFactory : public QObject {
    Q_OBJECT
private slots:
    void byName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // empty: no screen
        QTest::newRow("title") << "frmSplash" << QSize(632, 406);
        QTest::newRow("instructions") << "frmHelp" << QSize(632, 406);
        QTest::newRow("options") << "frmOptions" << QSize(632, 406);
        QTest::newRow("about, with its border") << "frmAbout" << QSize(330, 182);
        QTest::newRow("support") << "frmSupport" << QSize(632, 406);
        QTest::newRow("the table is not ours") << "frmGame" << QSize();
        QTest::newRow("the frame") << "frmMain" << QSize();
        QTest::newRow("no name") << "" << QSize();
        QTest::newRow("case matters") << "frmhelp" << QSize();
    }
    void byName()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        TestServices services;
        TestHost host(services);
        std::unique_ptr<Screen> screen(createInformationScreen(name, host, &host.frame));
        if (size.isEmpty()) {
            QVERIFY(!screen);
            return;
        }
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(&screen->host(), static_cast<ScreenHost*>(&host));
        QCOMPARE(screen->size(), size);
        // Creating asks nothing of the host; the opening does.
        QVERIFY(services.timeline.events.isEmpty());
    }

    // The full screens opened from the menus stand at the client area's
    // corner, or at (ChildLeft, ChildTop) while the frame is maximised, and
    // show themselves in front once.
    void openingPlacement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QPoint>("place");
        for (const char* name : {"frmHelp", "frmOptions", "frmSupport"}) {
            QTest::addRow("%s normal", name) << name << false << QPoint(0, 0);
            QTest::addRow("%s maximised", name) << name << true << QPoint(100, 60);
        }
    }
    void openingPlacement()
    {
        QFETCH(QString, name);
        QFETCH(bool, maximized);
        QFETCH(QPoint, place);
        checks::OpenScreen s(name, maximized, 1500, 900);
        QCOMPARE(s.screen->pos(), place);
        QCOMPARE(s.services.timeline.only("host showInFront"), QStringList{"host showInFront " + name});
    }
};

QTEST_MAIN(TestFactory)
#include "test_factory.moc"
