// Input that arrives while a sequence runs, as one table: each sequence
// (the roll, the settlement, the change, a keyboard glide, the table's
// opening) meets each intrusion (a drag, the cup, "Get Change", a key, New
// Game, Exit, a lost pointer grab) in the middle of its pauses. Nothing may
// happen at that moment; afterwards the table must be exactly as if the
// intrusion had been refused, or had come once the sequence was over where
// it waits its turn (New Game, a key typed ahead of a glide). An Exit ends
// the program there and then, with the wallet of that moment in the store.
#include "MainWindowTable.h"

#include "Speeds.h"

#include <QMenu>

using TableLayout::squareRect;

namespace {

enum class Sequence { Roll, Settlement, Change, Glide, Opening };
enum class Intrusion { Drag, Cup, GetChange, Key, NewGame, Exit, LostGrab };

// The rest frame that shows square s.
int restFrameOf(int square)
{
    for (int g = 0; g < 6; ++g)
        if (FaceMapValues[g] == square)
            return 4 * g;
    return -1;
}

// Everything up to the moment the sequence starts.
void prepare(MainWindowTable& p, Sequence seq)
{
    p.sv.questions.byDefault = true;
    if (seq == Sequence::Opening) {
        // Remembered money, so that the opening puts its question.
        for (int d = 0; d < 3; ++d)
            p.sv.settings.values.insert(QStringLiteral("Stash%1").arg(d), QString::number(std::array{5, 0, 3}[d]));
        return;
    }
    p.open();
    if (seq == Sequence::Roll || seq == Sequence::Settlement) {
        // £10 on the diamond, £1 on the anchor; the dice show a diamond,
        // a heart and a spade: the diamond wins, the anchor loses.
        p.drag(12, squareRect(2).center());
        p.drag(49, squareRect(5).center());
        const int ends[3] = {restFrameOf(2), restFrameOf(0), restFrameOf(1)};
        const int starts[3] = {(ends[0] + 20) % 24, (ends[1] + 4) % 24, (ends[2] + 20) % 24};
        for (int f : starts)
            p.sv.random.draws.push_back(ScriptedRandom::pick(f / 4, 6));
        for (int die = 0; die < 3; ++die)
            p.sv.random.draws.push_back(ScriptedRandom::pick(0, 2));
    }
}

void start(MainWindowTable& p, Sequence seq)
{
    switch (seq) {
    case Sequence::Roll:
    case Sequence::Settlement:
        p.click(p.control("CupStanding")->geometry().center());
        break;
    case Sequence::Change:
        p.click(p.control("Command1")->geometry().center());
        break;
    case Sequence::Glide: {
        QWidget* square = p.control("Image1(1)");
        square->setFocus(Qt::TabFocusReason);
        QTest::keyClick(square, Qt::Key_0);
        break;
    }
    case Sequence::Opening:
        p.open();
        break;
    }
}

// Calls `fire` once, at a pause in the middle of the sequence (for the
// opening, inside its question).
void fireInside(MainWindowTable& p, Sequence seq, std::function<void()> fire)
{
    auto pauses = std::make_shared<int>(0);
    auto fired = std::make_shared<bool>(false);
    auto once = [fire, fired] {
        if (*fired)
            return;
        *fired = true;
        fire();
    };
    if (seq == Sequence::Opening) {
        p.sv.questions.onAsk = [once](const QString& text) {
            if (text.startsWith("You Have £"))
                once();
        };
        return;
    }
    p.sv.pacer.onPause = [seq, pauses, once](double seconds) {
        ++*pauses;
        const bool now = seq == Sequence::Roll ? *pauses == 3    // the cup rocking
            : seq == Sequence::Settlement ? seconds == Speeds::WinCaptionPause
                                          : *pauses == 2;          // a step of the change or glide
        if (now)
            once();
    };
}

// The key an intrusion presses: a £1 coin on the club.
void pressKey(MainWindowTable& p)
{
    QWidget* club = p.control("Image1(3)");
    club->setFocus(Qt::TabFocusReason);
    QTest::keyClick(club, Qt::Key_1);
}

void intrude(MainWindowTable& p, Intrusion what)
{
    switch (what) {
    case Intrusion::Drag: {
        const QPoint from = TableInvariants::home(5) + QPoint(6, 10);
        p.press(from);
        p.moveTo((from + squareRect(4).center()) / 2);
        p.moveTo(squareRect(4).center());
        p.release(squareRect(4).center());
        break;
    }
    case Intrusion::Cup:
        p.click(p.control("CupStanding")->geometry().center());
        break;
    case Intrusion::GetChange:
        p.click(p.control("Command1")->geometry().center());
        break;
    case Intrusion::Key:
        pressKey(p);
        break;
    case Intrusion::NewGame:
        p.trigger("mnuNewGame");
        break;
    case Intrusion::Exit:
        p.trigger("mnuExit");
        break;
    case Intrusion::LostGrab: {
        auto* menu = p.win->findChild<QMenu*>("mnuHelp");
        menu->popup(p.win->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QApplication::activePopupWidget());
        menu->close();
        break;
    }
    }
}

QStringList pausesAndSounds(const MainWindowTable& p)
{
    QStringList out;
    for (const QString& e : p.sv.timeline.events)
        if (e.startsWith("pause ") || e.startsWith("sound "))
            out << e;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Sequence)
Q_DECLARE_METATYPE(Intrusion)

class TestTableSequences : public QObject {
    Q_OBJECT
private slots:
    void inputDuringASequence_data();
    void inputDuringASequence();
};

void TestTableSequences::inputDuringASequence_data()
{
    QTest::addColumn<Sequence>("sequence");
    QTest::addColumn<Intrusion>("intrusion");
    const std::pair<const char*, Sequence> sequences[] = {
        {"roll", Sequence::Roll},     {"settlement", Sequence::Settlement}, {"change", Sequence::Change},
        {"glide", Sequence::Glide},   {"opening", Sequence::Opening},
    };
    const std::pair<const char*, Intrusion> intrusions[] = {
        {"a drag", Intrusion::Drag},       {"the cup", Intrusion::Cup},
        {"Get Change", Intrusion::GetChange}, {"a key", Intrusion::Key},
        {"New Game", Intrusion::NewGame},  {"Exit", Intrusion::Exit},
        {"a lost grab", Intrusion::LostGrab},
    };
    for (const auto& [s, seq] : sequences)
        for (const auto& [i, intrusion] : intrusions)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(s, i))) << seq << intrusion;
}

void TestTableSequences::inputDuringASequence()
{
    QFETCH(Sequence, sequence);
    QFETCH(Intrusion, intrusion);

    // What the table must come to: the sequence left alone, then, for what
    // waits its turn, that input once the sequence is over.
    MainWindowTable expected;
    prepare(expected, sequence);
    start(expected, sequence);
    QVERIFY(!TableProbe::sequenceRunning(*expected.table()));
    if (intrusion == Intrusion::NewGame)
        expected.trigger("mnuNewGame");
    if (intrusion == Intrusion::Key && sequence == Sequence::Glide)
        pressKey(expected);

    MainWindowTable p;
    prepare(p, sequence);
    // A run whose table never took the wallet keeps the money it found.
    QStringList stashFound;
    for (int d = 0; d < 3; ++d)
        stashFound << p.sv.settings.values.value(QStringLiteral("Stash%1").arg(d));
    bool fired = false;
    QStringList before, after;
    WalletCounts walletAtExit{};
    bool walletLoadedAtExit = false;
    fireInside(p, sequence, [&] {
        fired = true;
        QVERIFY(TableProbe::sequenceRunning(*p.table()));
        before = p.asSeen();
        walletAtExit = p.wallet();
        // A piece in the hand, the keyboard's too, goes home as the program ends.
        if (const int held = p.table()->draggedPiece(); held >= 0)
            ++walletAtExit[std::size_t(held / 20)];
        walletLoadedAtExit = p.sv.wallet.walletLoaded;
        intrude(p, intrusion);
        if (intrusion != Intrusion::Exit)
            after = p.asSeen();
    });
    start(p, sequence);
    QVERIFY(fired);

    if (intrusion == Intrusion::Exit) {
        // The program ended inside the sequence, storing that moment's wallet.
        QCOMPARE(p.end.count, 1);
        for (int d = 0; d < 3; ++d)
            QCOMPARE(p.sv.settings.values.value(QStringLiteral("Stash%1").arg(d)),
                     walletLoadedAtExit ? QString::number(walletAtExit[d]) : stashFound[d]);
        return;
    }
    // Nothing happened at the moment of the intrusion...
    QCOMPARE(after, before);
    // ...and the sequence ran its full course, the input waiting its turn.
    QVERIFY(!TableProbe::sequenceRunning(*p.table()));
    QCOMPARE(pausesAndSounds(p), pausesAndSounds(expected));
    QCOMPARE(p.asSeen(), expected.asSeen());
    QCOMPARE(p.moneyOnTable(), expected.moneyOnTable());
    QCOMPARE(p.end.count, 0);
    p.checkTable();
}

QTEST_MAIN(TestTableSequences)
#include "test_table_sequences.moc"
