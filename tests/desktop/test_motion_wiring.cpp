// The program as main() wires it hands the table the desktop's wish for less
// motion, as KDE's configuration says it at start and after it changes.
#include "ReducedMotion.h"
#include "ProductWiring.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMotionWiring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void servicesFollowTheDesktop();

private:
    QTemporaryDir m_config;
};

namespace {
void writeFactor(const QString& path, const char* factor)
{
    QSaveFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[KDE]\nAnimationDurationFactor=") + factor + "\n");
    QVERIFY(f.commit());
}
} // namespace

void TestMotionWiring::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", m_config.filePath("none").toLocal8Bit());
    // No portal: the file alone speaks.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavelin-test-bus");
}

void TestMotionWiring::servicesFollowTheDesktop()
{
    const QString kdeglobals = m_config.filePath("kdeglobals");
    writeFactor(kdeglobals, "0");
    ProductWiring product;
    QVERIFY(product.services.motion);
    QVERIFY(product.services.motion->reduced());
    writeFactor(kdeglobals, "1");
    QTRY_VERIFY(!product.services.motion->reduced());
    writeFactor(kdeglobals, "0");
    QTRY_VERIFY(product.services.motion->reduced());
}

QTEST_MAIN(TestMotionWiring)
#include "test_motion_wiring.moc"
