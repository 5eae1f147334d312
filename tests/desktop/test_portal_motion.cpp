// The wish for less motion read from the desktop's settings portal: a fake
// portal on a private session bus, started and ended by the test.
#include "PortalMotion.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<bool>)

namespace {
// The portal's Settings interface, answering from a table. Old portals wrap
// Read's value in a second variant; `wrapTwice` says whether this one does.
class FakeSettings final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QHash<QString, QVariant> values; // "namespace key" -> value
    bool wrapTwice = true;
    int reads = 0;

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key)
    {
        ++reads;
        const auto it = values.constFind(nameSpace + ' ' + key);
        if (it == values.constEnd()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        return wrapTwice ? QDBusVariant(QVariant::fromValue(QDBusVariant(*it))) : QDBusVariant(*it);
    }

signals:
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};
} // namespace

class TestPortalMotion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void reducedFrom_data();
    void reducedFrom();
    void readAtStart_data();
    void readAtStart();
    void followsChanges();
    void noPortalSaysNothing();

private:
    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(m_address, name); }
    QProcess m_daemon;
    QString m_address;
};

void TestPortalMotion::initTestCase()
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {"--session", "--nofork", "--nopidfile", "--print-address=1", "--address=unix:tmpdir=/tmp"});
    if (!m_daemon.waitForStarted(5000))
        QSKIP("dbus-daemon is not installed");
    QVERIFY(m_daemon.waitForReadyRead(5000));
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void TestPortalMotion::cleanupTestCase()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000))
        m_daemon.kill();
    m_daemon.waitForFinished(3000);
}

void TestPortalMotion::reducedFrom_data()
{
    QTest::addColumn<QString>("nameSpace");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<std::optional<bool>>("reduced");
    const QString gnome = "org.gnome.desktop.interface", kde = "org.kde.kdeglobals.KDE";
    QTest::newRow("gnome off") << gnome << "enable-animations" << QVariant(false) << std::optional<bool>(true);
    QTest::newRow("gnome on") << gnome << "enable-animations" << QVariant(true) << std::optional<bool>(false);
    QTest::newRow("gnome wrapped") << gnome << "enable-animations"
                                   << QVariant::fromValue(QDBusVariant(QVariant(false))) << std::optional<bool>(true);
    QTest::newRow("gnome not a boolean") << gnome << "enable-animations" << QVariant(QString("false"))
                                         << std::optional<bool>();
    QTest::newRow("kde factor 0") << kde << "AnimationDurationFactor" << QVariant(0.0) << std::optional<bool>(true);
    QTest::newRow("kde factor 1") << kde << "AnimationDurationFactor" << QVariant(1.0) << std::optional<bool>(false);
    QTest::newRow("kde factor as text") << kde << "AnimationDurationFactor" << QVariant(QString("0"))
                                        << std::optional<bool>(true);
    const QString appearance = "org.freedesktop.appearance";
    QTest::newRow("appearance reduced") << appearance << "reduced-motion" << QVariant(1u) << std::optional<bool>(true);
    QTest::newRow("appearance no preference") << appearance << "reduced-motion" << QVariant(0u)
                                              << std::optional<bool>(false);
    QTest::newRow("appearance not a number") << appearance << "reduced-motion" << QVariant(true)
                                             << std::optional<bool>();
    QTest::newRow("another key") << gnome << "gtk-theme" << QVariant(false) << std::optional<bool>();
    QTest::newRow("another namespace") << kde << "enable-animations" << QVariant(false) << std::optional<bool>();
}

void TestPortalMotion::reducedFrom()
{
    QFETCH(QString, nameSpace);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(std::optional<bool>, reduced);
    QCOMPARE(PortalMotion::reducedFrom(nameSpace, key, value), reduced);
}

void TestPortalMotion::readAtStart_data()
{
    QTest::addColumn<bool>("wrapTwice");
    QTest::addColumn<QString>("key"); // the one setting the portal holds
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("gnome off, old portal") << true << "org.gnome.desktop.interface enable-animations"
                                           << QVariant(false) << true;
    QTest::newRow("gnome off, new portal") << false << "org.gnome.desktop.interface enable-animations"
                                           << QVariant(false) << true;
    QTest::newRow("gnome on") << true << "org.gnome.desktop.interface enable-animations" << QVariant(true)
                              << false;
    QTest::newRow("kde factor 0") << true << "org.kde.kdeglobals.KDE AnimationDurationFactor" << QVariant(0.0)
                                  << true;
    QTest::newRow("appearance reduced") << false << "org.freedesktop.appearance reduced-motion" << QVariant(1u)
                                        << true;
}

void TestPortalMotion::readAtStart()
{
    QFETCH(bool, wrapTwice);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, reduced);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QDBusConnection service = connect("service " + name);
    FakeSettings portal;
    portal.wrapTwice = wrapTwice;
    portal.values.insert(key, value);
    QVERIFY(service.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllContents));
    QVERIFY(service.registerService("org.freedesktop.portal.Desktop"));

    ReducedMotion motion;
    PortalMotionWatch watch(motion, connect("client " + name));
    // Every setting asked for, whichever the portal holds.
    QTRY_COMPARE(portal.reads, 3);
    QTRY_COMPARE(motion.reduced(), reduced);
    QTest::qWait(50);
    QCOMPARE(motion.reduced(), reduced);

    service.unregisterService("org.freedesktop.portal.Desktop");
    service.unregisterObject("/org/freedesktop/portal/desktop");
    QDBusConnection::disconnectFromBus("client " + name);
    QDBusConnection::disconnectFromBus("service " + name);
}

void TestPortalMotion::followsChanges()
{
    QDBusConnection service = connect("service changes");
    FakeSettings portal;
    portal.values.insert("org.gnome.desktop.interface enable-animations", true);
    QVERIFY(service.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllContents));
    QVERIFY(service.registerService("org.freedesktop.portal.Desktop"));
    ReducedMotion motion;
    QSignalSpy spy(&motion, &ReducedMotion::changed);
    PortalMotionWatch watch(motion, connect("client changes"));
    QTRY_COMPARE(portal.reads, 3);

    const auto change = [&](const QString& ns, const QString& key, const QVariant& v) {
        emit portal.SettingChanged(ns, key, QDBusVariant(v));
    };
    change("org.gnome.desktop.interface", "enable-animations", false);
    QTRY_VERIFY(motion.reduced());
    // Settings that say nothing about motion leave it as it is.
    change("org.gnome.desktop.interface", "gtk-theme", QString("Adwaita"));
    change("org.kde.kdeglobals.KDE", "AnimationDurationFactor", 1.0);
    QTest::qWait(50);
    QVERIFY(motion.reduced());
    change("org.gnome.desktop.interface", "enable-animations", true);
    QTRY_VERIFY(!motion.reduced());
    change("org.kde.kdeglobals.KDE", "AnimationDurationFactor", 0.0);
    QTRY_VERIFY(motion.reduced());
    QCOMPARE(spy.count(), 3);
    QDBusConnection::disconnectFromBus("client changes");
    QDBusConnection::disconnectFromBus("service changes");
}

void TestPortalMotion::noPortalSaysNothing()
{
    ReducedMotion motion;
    motion.report(ReducedMotion::Source::KdeGlobals, true);
    PortalMotionWatch onBus(motion, connect("client alone"));
    // No bus at all: the reader stays silent and harmless.
    PortalMotionWatch noBus(motion, QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), "none"));
    QTest::qWait(200);
    QVERIFY(motion.reduced());
    QDBusConnection::disconnectFromBus("client alone");
    QDBusConnection::disconnectFromBus("none");
}

QTEST_GUILESS_MAIN(TestPortalMotion)
#include "test_portal_motion.moc"
