// The real table inside the real main window under faults: the program
// ended in every pause of a roll, a settlement and a change; stores that
// are garbage, in the way, or deleted while the program runs; and the look
// of the table's pictures while they take no input.

#include "Graphics.h"
#include "frmGame.h"
#include "TableState.h"
#include "ProgramEnd.h"
#include "IniSettingsStore.h"
#include "Screen.h"
#include "frmMain.h"
#include "support/Doubles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace TableLayout;

namespace {

class CountingEnd final : public ProgramEnd {
public:
    std::function<void()> onEnd;
    void endProgram() override
    {
        ++count;
        if (onEnd)
            onEnd();
    }
    int count = 0;
};

int restFrameOf(int square)
{
    for (int g = 0; g < 6; ++g)
        if (FaceMapValues[g] == square)
            return 4 * g;
    return -1;
}

// The real main window with the real screens and table, on doubles (or on
// a given store), driven through its window's pointer events.
struct Program {
    TestServices sv;
    std::unique_ptr<IniSettingsStore> fileStore;
    std::unique_ptr<Services> services;
    CountingEnd end;
    std::unique_ptr<frmMain> win;

    explicit Program(const QString& storeFile = {})
    {
        if (!storeFile.isEmpty())
            fileStore = std::make_unique<IniSettingsStore>(storeFile);
        services = std::make_unique<Services>(Services{sv.wallet, sv.soundOn, sv.pacer, sv.sound, sv.random,
                                                       sv.questions,
                                                       fileStore ? static_cast<SettingsStore&>(*fileStore)
                                                                 : sv.settings});
        sv.random.fallback = 0.5;
        win = std::make_unique<frmMain>(*services, sv.saved, end);
    }
    ~Program()
    {
        if (QTestPrivate::qtestMouseButtons.testFlag(Qt::LeftButton) && win->windowHandle())
            QTest::mouseRelease(win->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmGame* table() const { return win->findChild<frmGame*>(QStringLiteral("frmGame")); }
    QWidget* on(QWidget* screen, const QString& name) const { return screen->findChild<QWidget*>(name); }
    QWindow* window() const { return win->windowHandle(); }
    QPoint at(QWidget* w, QPoint p) const { return w->mapTo(win.get(), p); }
    void click(QWidget* w) { QTest::mouseClick(window(), Qt::LeftButton, {}, at(w, w->rect().center())); }

    // Start-up, the title screen's Play Game, the table's load.
    bool start(std::optional<bool> carryOver = std::nullopt)
    {
        if (carryOver)
            sv.questions.answers.push_back(*carryOver);
        for (int die = 0; die < 3; ++die)
            sv.random.draws.push_back(ScriptedRandom::pick(0, 6));
        win->load();
        if (!QTest::qWaitForWindowExposed(win.get()))
            return false;
        Screen* title = win->frontScreen();
        if (!title || title->objectName() != "frmSplash")
            return false;
        click(on(title, "PlayGame"));
        return table() != nullptr;
    }

    QWidget* money(int i) const { return on(table(), QStringLiteral("Money(%1)").arg(i)); }
    // The top piece of a denomination's pile row onto square s.
    void bet(int d, int s)
    {
        const int i = PileLength * d + sv.wallet.Wallet[d] - 1;
        QWidget* piece = money(i);
        const QPoint from = at(piece, piece->rect().center());
        const QPoint to = at(table(), squareRect(s).center());
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), (from + to) / 2);
        QTest::mouseMove(window(), to);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    }
    // The next roll ends with the dice on these squares.
    void scriptRollTo(int s0, int s1, int s2)
    {
        const int f[3] = {restFrameOf(s0), restFrameOf(s1), restFrameOf(s2)};
        const int start[3] = {(f[0] + 20) % 24, (f[1] + 4) % 24, (f[2] + 20) % 24};
        for (int die = 0; die < 3; ++die)
            sv.random.draws.push_back(ScriptedRandom::pick(start[die] / 4, 6));
        for (int die = 0; die < 3; ++die)
            sv.random.draws.push_back(ScriptedRandom::pick(0, 2));
    }

    int stored(int d) const
    {
        bool ok = false;
        const int n = storeValue(QStringLiteral("Stash%1").arg(d)).toInt(&ok);
        return ok ? n : -1;
    }
    QString storeValue(const QString& key) const
    {
        SettingsStore& s = fileStore ? static_cast<SettingsStore&>(*fileStore) : const_cast<MemorySettings&>(sv.settings);
        return s.read(key, QStringLiteral("<missing>"));
    }
};

// What a sequence does once the table stands ready.
enum class Sequence { RollWinAndLose, RollTriple, Change };

void runSequence(Program& p, Sequence kind)
{
    frmGame* table = p.table();
    switch (kind) {
    case Sequence::RollWinAndLose:
        // £15 on the heart, £1 on the anchor, £5 on the club; two hearts
        // and a spade: the heart is paid £30, the other two lose.
        p.bet(0, 0);
        p.bet(1, 0);
        p.bet(2, 5);
        p.bet(1, 3);
        p.scriptRollTo(0, 0, 1);
        p.click(p.on(table, "CupStanding"));
        break;
    case Sequence::RollTriple:
        p.bet(2, 4);
        p.scriptRollTo(4, 4, 4);
        p.click(p.on(table, "CupStanding"));
        break;
    case Sequence::Change:
        p.click(p.on(table, "Command1"));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Sequence)

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void exitInEveryPause_data();
    void exitInEveryPause();
    void unusableStore_data();
    void unusableStore();
    void storeDeletedWhileRunning();
    void disabledPicturesKeepTheirLook();
};

void FaultsTest::exitInEveryPause_data()
{
    QTest::addColumn<Sequence>("sequence");
    QTest::addColumn<bool>("closeBox");
    const std::pair<const char*, Sequence> sequences[] = {
        {"roll, a win and losses", Sequence::RollWinAndLose},
        {"roll and a triple", Sequence::RollTriple},
        {"change", Sequence::Change},
    };
    for (const auto& [name, seq] : sequences) {
        QTest::newRow(qPrintable(QStringLiteral("%1, close box").arg(name))) << seq << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, Game Exit").arg(name))) << seq << false;
    }
}

// The program is ended inside each pause in turn; the store must then hold
// the wallet of that very moment, and the end must come inside the pause.
void FaultsTest::exitInEveryPause()
{
    QFETCH(Sequence, sequence);
    QFETCH(bool, closeBox);

    int pauses = 0;
    {
        Program dry;
        QVERIFY(dry.start());
        const int before = dry.sv.pacer.count;
        runSequence(dry, sequence);
        pauses = dry.sv.pacer.count - before;
        QVERIFY(dry.end.count == 0);
        QVERIFY2(pauses > 3, "the sequence did not run");
    }

    for (int n = 1; n <= pauses; ++n) {
        Program p;
        QVERIFY(p.start());
        const int before = p.sv.pacer.count;
        WalletCounts atExit{-1, -1, -1};
        bool endedInside = false;
        p.sv.pacer.onPause = [&](double) {
            if (p.sv.pacer.count - before != n || p.end.count != 0)
                return;
            atExit = p.sv.wallet.Wallet;
            p.sv.questions.answers.push_back(true);
            if (closeBox)
                p.win->close();
            else
                p.win->findChild<QAction*>("mnuExit")->trigger();
            endedInside = p.end.count == 1;
        };
        runSequence(p, sequence);
        const QByteArray where = QStringLiteral("pause %1 of %2").arg(n).arg(pauses).toUtf8();
        QVERIFY2(endedInside, where.constData());
        QCOMPARE(p.end.count, 1);
        for (int d = 0; d < 3; ++d)
            QVERIFY2(p.stored(d) == atExit[d],
                     qPrintable(QStringLiteral("%1: Stash%2 stored %3, wallet held %4")
                                    .arg(where.constData()).arg(d).arg(p.stored(d)).arg(atExit[d])));
        QCOMPARE(p.storeValue("SoundOn"), QStringLiteral("True"));
        QVERIFY(p.storeValue("MainLeft") != "<missing>");
    }
}

void FaultsTest::unusableStore_data()
{
    QTest::addColumn<QByteArray>("content");
    // What stands where the file goes: a file of that content, or a
    // directory, a named pipe (a read would wait for ever), a link to a
    // named pipe elsewhere. (Never a link to a real device: a writer that
    // follows the link would replace the device itself.)
    QTest::addColumn<QString>("kind");

    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    const QString file = QStringLiteral("file");
    QTest::newRow("every byte value") << everyByte.repeated(8) << file;
    QTest::newRow("nul bytes") << QByteArray(4096, '\0') << file;
    QTest::newRow("invalid UTF-8 around a section")
        << QByteArray("\xff\xfe[Settings]\nStash0=\xc3\x28\nSoundOn=\xa0\xa1\n") << file;
    QTest::newRow("cut off mid-line") << QByteArray("[Settings]\nStash0") << file;
    QTest::newRow("keys outside any section") << QByteArray("Stash0=5\nStash1=5\nMainLeft=oops\n") << file;
    QTest::newRow("a directory in the way") << QByteArray() << QStringLiteral("directory");
    QTest::newRow("a named pipe in the way") << QByteArray() << QStringLiteral("fifo");
    QTest::newRow("a link to a named pipe elsewhere") << QByteArray() << QStringLiteral("link");
}

// Defaults come back from a store that cannot be read; the program starts
// centred, with sounds on and £200, asks nothing and ends normally.
void FaultsTest::unusableStore()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("Tavelin/Tavelin.conf");
    QVERIFY(QDir().mkpath(dir.filePath("Tavelin")));
    if (kind == "directory") {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == "link") {
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("elsewhere/pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.filePath("elsewhere/pipe"), file));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    Program p(file);
    QVERIFY(p.start());
    QVERIFY2(p.sv.questions.asked.isEmpty(), qPrintable(p.sv.questions.asked.join(" | ")));
    QCOMPARE(p.sv.soundOn, true);
    QCOMPARE(p.sv.wallet.Wallet, StartingWallet);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(p.win->x(), area.left() + (area.width() * 15 - 9600) / 2 / 15);

    p.bet(2, 1);
    p.win->close();
    QCOMPARE(p.end.count, 1);
    if (kind == "directory") {
        QVERIFY(QFileInfo(file).isDir());
        return;
    }
    if (kind == "link") {
        // What the link points at is not the store's to replace: it was
        // read as no store at all, and must be left as it was.
        const QFileInfo target(dir.filePath("elsewhere/pipe"));
        QVERIFY2(!target.isFile() && target.exists(), "the link's target was replaced by a file");
        return;
    }
    // Written whole over the old text.
    IniSettingsStore again(file);
    QCOMPARE(again.read("Stash0", {}), QStringLiteral("13"));
    QCOMPARE(again.read("Stash1", {}), QStringLiteral("12"));
    QCOMPARE(again.read("Stash2", {}), QStringLiteral("9"));
    QCOMPARE(again.read("SoundOn", {}), QStringLiteral("True"));
}

void FaultsTest::storeDeletedWhileRunning()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("Tavelin/Tavelin.conf");
    QVERIFY(IniSettingsStore(file).write({{"Stash0", "2"}, {"Stash1", "1"}, {"Stash2", "0"}}));

    Program p(file);
    QVERIFY(p.start(true));
    QCOMPARE(p.sv.wallet.Wallet, (WalletCounts{2, 1, 0}));
    QVERIFY(QDir(dir.filePath("Tavelin")).removeRecursively());
    p.bet(1, 2);
    p.win->close();
    QCOMPARE(p.end.count, 1);
    QVERIFY(QFileInfo::exists(file));
    IniSettingsStore again(file);
    QCOMPARE(again.read("Stash0", {}), QStringLiteral("2"));
    QCOMPARE(again.read("Stash1", {}), QStringLiteral("0"));
    QCOMPARE(again.read("Stash2", {}), QStringLiteral("0"));
}

// The dice are never enabled, the cup and the pieces only at times: none
// of them may look different for it: a picture greyed by the toolkit for
// being disabled showed the dice, and the cup between rounds, washed out.
void FaultsTest::disabledPicturesKeepTheirLook()
{
    Program p;
    QVERIFY(p.start());
    frmGame* table = p.table();
    QVERIFY(QTest::qWaitForWindowExposed(p.win.get()));
    for (const char* name : {"Dice(0)", "Dice(1)", "Dice(2)", "CupStanding", "Money(0)"}) {
        auto* w = p.on(table, QString::fromLatin1(name));
        QVERIFY(w);
        const bool wasEnabled = w->isEnabled();
        w->setEnabled(false);
        const QImage disabled = w->grab().toImage();
        w->setEnabled(true);
        const QImage enabled = w->grab().toImage();
        w->setEnabled(wasEnabled);
        QVERIFY(!enabled.isNull());
        QVERIFY2(disabled == enabled, name);
    }
}

QTEST_MAIN(FaultsTest)
#include "test_faults.moc"
