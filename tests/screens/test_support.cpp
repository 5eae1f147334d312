// The support screen: its controls and the two requests it hands the desktop.
#include "ScreenChecks.h"

#include "BuildInfo.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

using namespace checks;

// Stands in for the desktop's openers while it is registered.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList& schemes) : m_schemes(schemes)
    {
        for (const QString& s : m_schemes)
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~UrlCatcher() override
    {
        for (const QString& s : m_schemes)
            QDesktopServices::unsetUrlHandler(s);
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    QStringList m_schemes;
};

class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void controls_data()
    {
        controlColumns();
        const QColor red(255, 0, 0), blue(0, 0, 255);
        pictureRow("Image1(1)", "Image1(1)", {8, 16, 128, 128}, "Tavelin128");
        pictureRow("Image1(0)", "Image1(0)", {496, 16, 128, 128}, "Tavelin128");
        textRow("Label1", "Label1", {91, 8, 450, 49}, "Support", 37, Bold, QColor(224, 136, 0));
        textRow("Label2", "Label2", {91, 80, 450, 33}, "For All Support Questions", 24, Bold, red);
        textRow("Label3", "Label3", {91, 120, 450, 33}, "Email Us at", 24, Bold, red);
        textRow("Label4", "Label4", {91, 160, 450, 33}, BuildInfo::SupportEmail, 24,
                Bold | Underline, blue);
        textRow("Label5", "Label5", {91, 208, 450, 33}, "Or Visit Our Web Site at", 24, Bold, red);
        textRow("Label6", "Label6", {91, 248, 450, 33}, BuildInfo::WebHost, 24, Bold | Underline,
                blue);
        buttonRow("cmdOK", "cmdOK", {266, 312, 100, 26}, "Return", 16);
    }
    void controls()
    {
        OpenScreen s("frmSupport");
        checkControl(s.screen);
        QFETCH(QString, control);
        if (auto* label = s.child<QLabel>(control); label && !label->text().isEmpty())
            QVERIFY(label->alignment() & Qt::AlignHCenter);
    }

    void window()
    {
        OpenScreen s("frmSupport");
        QCOMPARE(s.screen->size(), QSize(632, 406));
        QCOMPARE(s.screen->palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(s.services.timeline.events, QStringList{"host showInFront frmSupport"});
    }

    // Only colour and underline mark the addresses: the arrow stays.
    void arrowPointerOverAddresses()
    {
        OpenScreen s("frmSupport");
        for (const char* name : {"Label4", "Label6"})
            QCOMPARE(s.child(name)->cursor().shape(), Qt::ArrowCursor);
    }

    void onlyReturnTakesTheFocus()
    {
        OpenScreen s("frmSupport");
        QVERIFY(s.activate());
        QCOMPARE(focusable(s.screen), QStringList{"cmdOK"});
        QCOMPARE(QApplication::focusWidget(), s.child("cmdOK"));
        QCOMPARE(tabWalk(s, 2), QStringList({"cmdOK", "cmdOK"}));
    }

    // Each click hands the desktop one request; the screen keeps no state.
    void requests_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("opened");
        const QString mail = QStringLiteral("mailto:") + BuildInfo::SupportEmail;
        const QString web = BuildInfo::WebAddress;
        QTest::newRow("e-mail address") << QStringList{"Label4"} << QStringList{mail};
        QTest::newRow("web address") << QStringList{"Label6"} << QStringList{web};
        QTest::newRow("e-mail twice") << QStringList{"Label4", "Label4"}
                                      << QStringList{mail, mail};
        QTest::newRow("both") << QStringList{"Label6", "Label4"} << QStringList{web, mail};
        QTest::newRow("other labels do nothing")
            << QStringList{"Label1", "Label2", "Label3", "Label5", "Image1(0)", "Image1(1)"}
            << QStringList{};
    }
    void requests()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, opened);
        UrlCatcher catcher({"mailto", "https", "http", "file"});
        OpenScreen s("frmSupport");
        for (const QString& name : clicks)
            QTest::mouseClick(s.child(name), Qt::LeftButton);
        QCOMPARE(catcher.opened, opened);
        QVERIFY(s.host.closed.isEmpty());
    }

    // A press that ends outside the address is no click.
    void releaseElsewhereIsNoClick()
    {
        UrlCatcher catcher({"mailto"});
        OpenScreen s("frmSupport");
        QWidget* email = s.child("Label4");
        QTest::mousePress(email, Qt::LeftButton);
        QTest::mouseRelease(email, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(catcher.opened.isEmpty());
    }

    // With no program for the requests the screen carries on: no question,
    // and "Return" still works.
    void noHandler()
    {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("needs the offscreen platform, which has no desktop opener");
        OpenScreen s("frmSupport");
        QVERIFY(s.activate());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("openUrl.*'https://"));
        QVERIFY(!QDesktopServices::openUrl(QUrl(BuildInfo::WebAddress)));
        // Both clicks still reach the desktop's opener, which declines.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("openUrl.*'mailto:"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("openUrl.*'https://"));
        QTest::mouseClick(s.child("Label4"), Qt::LeftButton);
        QTest::mouseClick(s.child("Label6"), Qt::LeftButton);
        QVERIFY(s.services.questions.asked.isEmpty());
        QVERIFY(s.host.closed.isEmpty());
        s.press(Qt::Key_Return);
        QCOMPARE(s.host.closed, QStringList{"frmSupport"});
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keys()
    {
        QFETCH(int, key);
        OpenScreen s("frmSupport");
        QVERIFY(s.activate());
        s.press(Qt::Key(key));
        QCOMPARE(s.host.closed, QStringList{"frmSupport"});
    }

};

QTEST_MAIN(TestSupport)
#include "test_support.moc"
