// What the program remembers between runs: what the start-up reads, what
// the table's opening reads, and what the exit writes, key by key.
#include "IniSettingsStore.h"
#include "SavedState.h"
#include "support/MemorySettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Texts = QHash<QString, QString>;
using Found = std::array<std::optional<QString>, 3>;
Q_DECLARE_METATYPE(Found)
Q_DECLARE_METATYPE(std::optional<float>)
Q_DECLARE_METATYPE(std::optional<QPointF>)

class TestSavedState : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void readStashAtTheTablesOpening();
    void save_data();
    void save();
    void failedWriteIsReported();
    void runWithoutTheTableKeepsTheFileAsFound();
};

void TestSavedState::load_data()
{
    QTest::addColumn<Texts>("stored");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<std::optional<float>>("left");
    QTest::addColumn<std::optional<float>>("top");
    QTest::addColumn<Found>("stash");
    QTest::newRow("first run") << Texts{} << true << std::optional<float>() << std::optional<float>()
                               << Found{};
    QTest::newRow("everything stored")
        << Texts{{"MainLeft", "-4515"}, {"MainTop", "450"}, {"SoundOn", "False"},
                 {"Stash0", "48"}, {"Stash1", "0"}, {"Stash2", "7"}}
        << false << std::optional<float>(-4515) << std::optional<float>(450)
        << Found{QString("48"), QString("0"), QString("7")};
    QTest::newRow("unreadable: the defaults")
        << Texts{{"MainLeft", "left"}, {"MainTop", "1,5"}, {"SoundOn", "maybe"}}
        << true << std::optional<float>() << std::optional<float>() << Found{};
    // Kept exactly, for a run that never opens the table to write back.
    QTest::newRow("stash texts as found")
        << Texts{{"Stash0", " 4 8"}, {"Stash1", ""}} << true << std::optional<float>()
        << std::optional<float>() << Found{QString(" 4 8"), QString(""), std::nullopt};
}

void TestSavedState::load()
{
    QFETCH(Texts, stored);
    QFETCH(bool, soundOn);
    QFETCH(std::optional<float>, left);
    QFETCH(std::optional<float>, top);
    QFETCH(Found, stash);
    MemorySettings store;
    store.values = stored;
    SavedState saved;
    saved.SoundOn = !soundOn;
    saved.load(store);
    QCOMPARE(saved.SoundOn, soundOn);
    QCOMPARE(saved.MainLeft, left);
    QCOMPARE(saved.MainTop, top);
    for (std::size_t d = 0; d < 3; ++d) {
        QCOMPARE(saved.stashAtStart[d].has_value(), stash[d].has_value());
        if (stash[d])
            QCOMPARE(*saved.stashAtStart[d], *stash[d]);
    }
    QVERIFY(!saved.wallet.walletLoaded);
    QVERIFY(store.writes.isEmpty());
}

// The table reads the store as it is when the table opens, not as it was
// at start-up.
void TestSavedState::readStashAtTheTablesOpening()
{
    MemorySettings store;
    store.values = {{"Stash0", "48"}};
    SavedState saved;
    saved.load(store);
    store.values = {{"Stash0", " 5"}, {"Stash1", ""}, {"Stash2", "3 coins"}};
    QCOMPARE(SavedState::readStash(store), (std::array<int, 3>{5, 0, 3}));
    store.values.clear();
    QCOMPARE(SavedState::readStash(store), (std::array<int, 3>{0, 0, 0}));
}

void TestSavedState::save_data()
{
    QTest::addColumn<bool>("tableOpened");
    QTest::addColumn<Found>("found");
    QTest::addColumn<std::optional<QPointF>>("position");
    QTest::addColumn<QStringList>("writes");
    const Found earlier{QString("48"), QString("0"), QString("0")};
    const std::optional<QPointF> at(QPointF(-4515, 450));
    QTest::newRow("table opened, position known")
        << true << earlier << at
        << QStringList{"SoundOn=False", "Stash0=7", "Stash1=3", "Stash2=9", "MainLeft=-4515",
                       "MainTop=450"};
    QTest::newRow("table opened, no position: the stored one kept")
        << true << earlier << std::optional<QPointF>()
        << QStringList{"SoundOn=False", "Stash0=7", "Stash1=3", "Stash2=9"};
    QTest::newRow("table opened on an empty store")
        << true << Found{} << at
        << QStringList{"SoundOn=False", "Stash0=7", "Stash1=3", "Stash2=9", "MainLeft=-4515",
                       "MainTop=450"};
    QTest::newRow("never opened: the earlier money as found")
        << false << earlier << at
        << QStringList{"SoundOn=False", "Stash0=48", "Stash1=0", "Stash2=0", "MainLeft=-4515",
                       "MainTop=450"};
    QTest::newRow("never opened: odd texts verbatim, a missing key left out")
        << false << Found{QString(" 4 8"), QString(""), std::nullopt} << at
        << QStringList{"SoundOn=False", "Stash0= 4 8", "Stash1=", "MainLeft=-4515", "MainTop=450"};
    QTest::newRow("never opened, nothing stored, no position: only the sound switch")
        << false << Found{} << std::optional<QPointF>() << QStringList{"SoundOn=False"};
}

void TestSavedState::save()
{
    QFETCH(bool, tableOpened);
    QFETCH(Found, found);
    QFETCH(std::optional<QPointF>, position);
    QFETCH(QStringList, writes);
    MemorySettings store;
    SavedState saved;
    saved.SoundOn = false;
    saved.stashAtStart = found;
    if (tableOpened)
        saved.wallet = {true, {7, 3, 9}, {70, 15, 9, 94}};
    QVERIFY(saved.save(store, position));
    QCOMPARE(store.writes, writes);
}

void TestSavedState::failedWriteIsReported()
{
    MemorySettings store;
    store.failWrites = true;
    SavedState saved;
    QVERIFY(!saved.save(store, QPointF(0, 0)));
}

// The product's store, from the file up: an empty text and a missing key
// are told apart, and both come back as they were.
void TestSavedState::runWithoutTheTableKeepsTheFileAsFound()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Tavelin.conf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nMainLeft=300\nMainTop=450\nSoundOn=True\nStash0=\nStash2=48\n");
    file.close();

    IniSettingsStore store(path);
    SavedState saved;
    saved.load(store);
    QCOMPARE(saved.stashAtStart[0], std::optional<QString>(QString()));
    QCOMPARE(saved.stashAtStart[1], std::optional<QString>());
    QVERIFY(saved.save(store, std::nullopt));

    QCOMPARE(store.find("Stash0"), std::optional<QString>(QString()));
    QCOMPARE(store.find("Stash1"), std::optional<QString>());
    QCOMPARE(store.find("Stash2"), std::optional<QString>("48"));
    QCOMPARE(store.find("MainLeft"), std::optional<QString>("300"));
    QCOMPARE(store.find("MainTop"), std::optional<QString>("450"));
}

QTEST_GUILESS_MAIN(TestSavedState)
#include "test_saved_state.moc"
