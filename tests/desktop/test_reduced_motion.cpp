// The wish for less motion as KDE keeps it in kdeglobals, and how the
// sources' reports combine.
#include "ReducedMotion.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<double>)

class TestReducedMotion : public QObject {
    Q_OBJECT
private slots:
    void durationFactor_data();
    void durationFactor();
    void firstFileThatSetsItWins();
    void configFilesFollowXdg();
    void anySourceAsking();
    void watchFollowsTheFile();
};

void TestReducedMotion::durationFactor_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<double>>("factor");
    QTest::newRow("off") << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << std::optional<double>(0);
    QTest::newRow("slower") << QByteArray("[General]\nx=1\n[KDE]\nAnimationDurationFactor=0.5\n")
                            << std::optional<double>(0.5);
    QTest::newRow("blanks and comments")
        << QByteArray("# a comment\n  [KDE]  \n\n AnimationDurationFactor = 0.0 \n") << std::optional<double>(0);
    QTest::newRow("immutable group and key")
        << QByteArray("[KDE][$i]\nAnimationDurationFactor[$i]=0\n") << std::optional<double>(0);
    QTest::newRow("last one wins")
        << QByteArray("[KDE]\nAnimationDurationFactor=0\nAnimationDurationFactor=1\n") << std::optional<double>(1);
    QTest::newRow("in another group") << QByteArray("[KDE Action Restrictions]\nAnimationDurationFactor=0\n")
                                      << std::optional<double>();
    QTest::newRow("before any group") << QByteArray("AnimationDurationFactor=0\n[KDE]\nSingleClick=false\n")
                                      << std::optional<double>();
    QTest::newRow("not a number") << QByteArray("[KDE]\nAnimationDurationFactor=none\n") << std::optional<double>();
    QTest::newRow("CRLF lines") << QByteArray("[KDE]\r\nAnimationDurationFactor=0\r\n") << std::optional<double>(0);
    QTest::newRow("empty") << QByteArray() << std::optional<double>();
}

void TestReducedMotion::durationFactor()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<double>, factor);
    QCOMPARE(KdeMotion::durationFactor(text), factor);
}

namespace {
void write(const QString& path, const QByteArray& text)
{
    // As KDE writes it: a new file renamed over the old one.
    QSaveFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    QVERIFY(f.commit());
}
} // namespace

void TestReducedMotion::firstFileThatSetsItWins()
{
    QTemporaryDir user, system;
    const QStringList files{user.filePath("kdeglobals"), system.filePath("kdeglobals")};
    QCOMPARE(KdeMotion::reducedFrom(files), std::nullopt);
    write(files[1], "[KDE]\nAnimationDurationFactor=0\n");
    QCOMPARE(KdeMotion::reducedFrom(files), std::optional<bool>(true));
    // The user's file without the key leaves the system's value in force.
    write(files[0], "[KDE]\nSingleClick=false\n");
    QCOMPARE(KdeMotion::reducedFrom(files), std::optional<bool>(true));
    write(files[0], "[KDE]\nAnimationDurationFactor=1\n");
    QCOMPARE(KdeMotion::reducedFrom(files), std::optional<bool>(false));
}

void TestReducedMotion::configFilesFollowXdg()
{
    qputenv("XDG_CONFIG_HOME", "/home/p/conf");
    qputenv("XDG_CONFIG_DIRS", "/etc/one:relative/dir::/etc/two");
    QCOMPARE(KdeMotion::configFiles(),
             (QStringList{"/home/p/conf/kdeglobals", "/etc/one/kdeglobals", "/etc/two/kdeglobals"}));
    // Relative or unset: the defaults.
    qputenv("XDG_CONFIG_HOME", "conf");
    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(KdeMotion::configFiles(),
             (QStringList{QDir::homePath() + "/.config/kdeglobals", "/etc/xdg/kdeglobals"}));
}

void TestReducedMotion::anySourceAsking()
{
    ReducedMotion motion;
    QSignalSpy spy(&motion, &ReducedMotion::changed);
    motion.report(ReducedMotion::Source::Portal, false);
    QVERIFY(!motion.reduced());
    motion.report(ReducedMotion::Source::KdeGlobals, true);
    QVERIFY(motion.reduced());
    // The portal's "animations on" does not outvote the file.
    motion.report(ReducedMotion::Source::Portal, false);
    QVERIFY(motion.reduced());
    motion.report(ReducedMotion::Source::KdeGlobals, std::nullopt);
    QVERIFY(!motion.reduced());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// Read at start, and again when the file is made, replaced or removed.
void TestReducedMotion::watchFollowsTheFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("kdeglobals");
    write(file, "[KDE]\nAnimationDurationFactor=0\n");
    ReducedMotion motion;
    KdeGlobalsWatch watch(motion, {file});
    QVERIFY(motion.reduced());

    write(file, "[KDE]\nAnimationDurationFactor=1\n");
    QTRY_VERIFY(!motion.reduced());
    write(file, "[KDE]\nAnimationDurationFactor=0\n");
    QTRY_VERIFY(motion.reduced());
    QVERIFY(QFile::remove(file));
    QTRY_VERIFY(!motion.reduced());
    // A file that appears later is read too.
    write(file, "[KDE]\nAnimationDurationFactor=0\n");
    QTRY_VERIFY(motion.reduced());
}

QTEST_GUILESS_MAIN(TestReducedMotion)
#include "test_reduced_motion.moc"
