#include "TableAccessibility.h"

#include "frmGame.h"
#include "SavedState.h"
#include "Speeds.h"
#include "TableControls.h"
#include "TableKeyboard.h"
#include "WoodButton.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <string_view>

using namespace TableLayout;
using TableRules::moneyText;

namespace {

// A reader text marked for translation where it is listed, not where it is said.
QString say(const char* text)
{
    return QCoreApplication::translate("TableAccessibility", text);
}

// The symbols in the table's order, marked for translation here since the
// rules name them in English only.
constexpr const char* SymbolWords[6] = {
    QT_TRANSLATE_NOOP("TableAccessibility", "Heart"),   QT_TRANSLATE_NOOP("TableAccessibility", "Spade"),
    QT_TRANSLATE_NOOP("TableAccessibility", "Diamond"), QT_TRANSLATE_NOOP("TableAccessibility", "Club"),
    QT_TRANSLATE_NOOP("TableAccessibility", "Crown"),   QT_TRANSLATE_NOOP("TableAccessibility", "Anchor"),
};
constexpr bool sameSymbols()
{
    if (SymbolNames.size() != std::size(SymbolWords))
        return false;
    for (std::size_t s = 0; s < SymbolNames.size(); ++s)
        if (std::string_view(SymbolWords[s]) != std::string_view(SymbolNames[s]))
            return false;
    return true;
}
static_assert(sameSymbols(), "the readers' symbol words follow the rules' names");

QString symbolOf(int s)
{
    return say(SymbolWords[s]);
}

// A symbol with what its square shows.
QString labelled(const QString& what, const QString& value)
{
    return TableAccessibility::tr("%1: %2").arg(what, value);
}

// Replaced news stays in view a few gaps longer: a reader lags behind by
// about one.
constexpr int RetireMs = int(4 * Speeds::NewsGap * 1000);

// Everything the table tells a reader in words of its own, in one place.
namespace ReaderTexts {
// Whole phrases per piece and number, so that a language declines them
// its own way.
QString pieceCount(int d, int n)
{
    const char* const one[3] = {QT_TRANSLATE_NOOP("TableAccessibility", "%1 £10 note"),
                                QT_TRANSLATE_NOOP("TableAccessibility", "%1 £5 note"),
                                QT_TRANSLATE_NOOP("TableAccessibility", "%1 £1 coin")};
    const char* const many[3] = {QT_TRANSLATE_NOOP("TableAccessibility", "%1 £10 notes"),
                                 QT_TRANSLATE_NOOP("TableAccessibility", "%1 £5 notes"),
                                 QT_TRANSLATE_NOOP("TableAccessibility", "%1 £1 coins")};
    return say(n == 1 ? one[d] : many[d]).arg(n);
}
QString pile(const PlayerWallet& w)
{
    return TableAccessibility::tr("%1, %2, %3")
        .arg(pieceCount(0, w.Wallet[0]), pieceCount(1, w.Wallet[1]), pieceCount(2, w.Wallet[2]));
}
QString changed(bool ten, bool five)
{
    if (ten && five)
        return TableAccessibility::tr("Changed a £10 note into two £5 notes and a £5 note into five £1 coins");
    return ten ? TableAccessibility::tr("Changed a £10 note into two £5 notes")
               : TableAccessibility::tr("Changed a £5 note into five £1 coins");
}
QString newGame(const PlayerWallet& w)
{
    return TableAccessibility::tr("New game: %1. %2").arg(moneyText(w.WalletValue[3]), pile(w));
}
QString another200(const PlayerWallet& w)
{
    return TableAccessibility::tr("Another %1. %2").arg(moneyText(w.WalletValue[3]), pile(w));
}
QString refusal(TableKeyboard::Refusal r, int which)
{
    switch (r) {
    case TableKeyboard::Refusal::SquareFull:
        return TableAccessibility::tr("%1 is full: 5 pieces at most").arg(symbolOf(which));
    case TableKeyboard::Refusal::NoneLeft: {
        const char* const none[3] = {QT_TRANSLATE_NOOP("TableAccessibility", "No £10 notes left"),
                                     QT_TRANSLATE_NOOP("TableAccessibility", "No £5 notes left"),
                                     QT_TRANSLATE_NOOP("TableAccessibility", "No £1 coins left")};
        return say(none[which]);
    }
    case TableKeyboard::Refusal::NothingToTakeBack:
        return TableAccessibility::tr("No bet on %1 to take back").arg(symbolOf(which));
    case TableKeyboard::Refusal::NoBet:
        return TableAccessibility::tr("Bet first, then roll");
    }
    return QString();
}
} // namespace ReaderTexts


// The table lists only what carries something, in the order it reads.
class TableInterface final : public QAccessibleWidget {
public:
    explicit TableInterface(QWidget* table) : QAccessibleWidget(table, QAccessible::Client) {}

    int childCount() const override { return int(order().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> o = order();
        return index >= 0 && index < o.size() ? QAccessible::queryAccessibleInterface(o[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(order().indexOf(child->object())) : -1;
    }

private:
    QList<QObject*> order() const
    {
        const TableAccessibility* a = TableAccessibility::of(widget());
        if (!a)
            return {};
        QList<QObject*> o;
        for (QWidget* w : a->readingOrder())
            o << w;
        for (TableNews* n : a->notifications())
            o << n;
        return o;
    }
};

// The news as a notification: shown while it holds news, read by its name.
class NewsInterface final : public QAccessibleObject {
public:
    explicit NewsInterface(TableNews* news) : QAccessibleObject(news) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(news()->table()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? news()->text() : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.invisible = !news()->shown() || !news()->table()->isVisible();
        st.readOnly = true;
        return st;
    }
    // Where the hints stand, so a reader's review finds it on the table.
    QRect rect() const override
    {
        const QWidget* table = news()->table();
        return QRect(table->mapToGlobal(QPoint(420, 280)), QSize(208, 72));
    }
    QWindow* window() const override { return news()->table()->window()->windowHandle(); }

private:
    TableNews* news() const { return static_cast<TableNews*>(object()); }
};

// A square: a button the keys (and these actions) bet on.
class SquareInterface final : public QAccessibleWidget {
public:
    explicit SquareInterface(QWidget* square) : QAccessibleWidget(square, QAccessible::Button) {}

    // The key help (the table's description of a square) once per visit
    // to the table, on the square the focus comes to first; read after
    // every square it is only noise.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Description)
            return QAccessibleWidget::text(t);
        const TableAccessibility* a = TableAccessibility::of(widget()->parentWidget());
        return a && a->keyHelpOn() == widget() ? QAccessibleWidget::text(t) : QString();
    }
    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        for (const Action& a : Actions)
            names << QString::fromUtf8(a.name);
        return names;
    }
    QString localizedActionDescription(const QString& name) const override
    {
        if (name == pressAction())
            return TableAccessibility::tr("Takes the focus, so that the keys bet here");
        return localizedActionName(name);
    }
    // The names stay the actions' keys; a reader shows these.
    QString localizedActionName(const QString& name) const override
    {
        for (const Action& a : Actions)
            if (name == QString::fromUtf8(a.name))
                return say(a.name);
        return QAccessibleWidget::localizedActionName(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        for (const Action& a : Actions)
            if (name == QString::fromUtf8(a.name))
                return {QString::fromUtf8(a.key)};
        return {};
    }
    void doAction(const QString& name) override
    {
        QWidget* square = widget();
        if (name == pressAction() || name == setFocusAction()) {
            square->setFocus(Qt::TabFocusReason);
            return;
        }
        TableKeyboard* keys = TableKeyboard::of(square->parentWidget());
        const int s = square->objectName().mid(7, 1).toInt();   // "Image1(s)"
        for (const Action& a : Actions)
            if (keys && name == QString::fromUtf8(a.name))
                keys->squareAction(s, a.action);
    }

private:
    struct Action {
        const char* name;
        const char* key;
        TableKeyboard::SquareAction action;
    };
    static constexpr Action Actions[4] = {
        {QT_TRANSLATE_NOOP("TableAccessibility", "bet a £10 note"), "0", TableKeyboard::SquareAction::Ten},
        {QT_TRANSLATE_NOOP("TableAccessibility", "bet a £5 note"), "5", TableKeyboard::SquareAction::Five},
        {QT_TRANSLATE_NOOP("TableAccessibility", "bet a £1 coin"), "1", TableKeyboard::SquareAction::One},
        {QT_TRANSLATE_NOOP("TableAccessibility", "take back the top piece"), "Backspace",
         TableKeyboard::SquareAction::TakeBack},
    };
};

// A die is never used, but it is not unusable either: the table keeps it
// disabled so that it takes no pointer events, and a reader must not call
// it greyed out.
class DieInterface final : public QAccessibleWidget {
public:
    explicit DieInterface(QWidget* die) : QAccessibleWidget(die, QAccessible::Graphic) {}
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.disabled = false;
        return st;
    }
};

// The cup's stand-in never disables, so that the focus stays on it; to a
// reader it is unavailable while the cup cannot roll.
class CupInterface final : public QAccessibleWidget {
public:
    explicit CupInterface(QWidget* cup) : QAccessibleWidget(cup, QAccessible::Button) {}
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        const auto* table = qobject_cast<const frmGame*>(widget()->parentWidget());
        st.disabled = table && !table->cupStanding()->isEnabled();
        return st;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<QAbstractButton*>(widget())->click();
    }
};

QAccessibleInterface* newsFactory(const QString& className, QObject* object)
{
    if (object && className == QLatin1String("TableNews"))
        return new NewsInterface(static_cast<TableNews*>(object));
    return nullptr;
}

QAccessibleInterface* tableFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return newsFactory(className, object);
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("frmGame"))
        return new TableInterface(w);
    if (className == QLatin1String("MatSquare"))
        return new SquareInterface(w);
    if (className == QLatin1String("DieBox"))
        return new DieInterface(w);
    if (className == QLatin1String("CupButton"))
        return new CupInterface(w);
    return nullptr;
}


} // namespace

void TableNews::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
}

void TableNews::tell(const QString& text)
{
    ++m_generation;
    if (m_shown) {
        m_shown = false;
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
    }
    m_text = text;
    // Readers keep names: the change tells them to read it again.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    m_shown = true;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void TableAccessibility::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    (void)installed;
}

TableAccessibility* TableAccessibility::of(const QWidget* table)
{
    return table ? table->findChild<TableAccessibility*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TableAccessibility::TableAccessibility(frmGame& table)
    : QObject(&table), m_table(table)
{
    for (std::size_t k = 0; k < m_news.size(); ++k)
        m_news[k] = new TableNews(&table, k == 0 ? QStringLiteral("TableNews")
                                                 : QStringLiteral("TableNews(%1)").arg(k));
    setObjectName("TableAccessibility");
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &TableAccessibility::tellNext);
    m_table.cupStanding()->installEventFilter(this);   // its enabled state names the cup
    updateCupName();
    for (int s = 0; s < SquareCount; ++s)
        m_table.square(s)->setAccessibleName(symbolOf(s));
    for (int j = 0; j < 4; ++j)
        m_table.moneyAmount(j)->setAccessibleName(m_table.moneyCaption(j + 1)->text());

    connect(&table, &frmGame::captionWritten, this, &TableAccessibility::captionWritten);
    connect(&table, &frmGame::totalsWritten, this, &TableAccessibility::totalsWritten);
    connect(&table, &frmGame::diceAtRest, this, &TableAccessibility::diceAtRest);
    connect(&table, &frmGame::rollEnded, this, &TableAccessibility::rollEnded);
    connect(&table, &frmGame::roundSettled, this, &TableAccessibility::roundSettled);
    connect(&table, &frmGame::newGameStarted, this, [this] {
        // What was told of the game before is stale now.
        for (TableNews* n : m_news)
            n->hide();
        m_waiting.clear();
        m_newGame = true;
        m_broke = false;
    });
    // Get Change, however it is pressed: the pile before, and what it
    // changed once the change is over (the table's own handler runs first).
    QAbstractButton* change = m_table.changeButton();
    connect(change, &QAbstractButton::pressed, this, [this] { m_beforeChange = m_table.wallet().Wallet; });
    connect(change, &QAbstractButton::clicked, this, &TableAccessibility::changeMade);
    if (TableKeyboard* keys = TableKeyboard::of(&table))
        connect(keys, &TableKeyboard::refused, this, [this](TableKeyboard::Refusal r, int which) {
            const QString news = ReaderTexts::refusal(r, which);
            tell(QStringLiteral("refusal"), [news] { return news; });
        });
    // The key help goes with the first square of each visit.
    connect(qApp, &QApplication::focusChanged, this, &TableAccessibility::focusChanged);
}

void TableAccessibility::focusChanged(QWidget* old, QWidget* now)
{
    const QList<QWidget*> stops = m_table.focusStops();
    if (!now || !stops.contains(now))
        return;
    // A visit starts when the focus comes from outside the table (the table
    // itself hands it to the cup on its way to the first square).
    if (!old || !stops.contains(old)) {
        m_keyHelpPending = true;
        m_keyHelpOn = nullptr;
    } else if (old == m_keyHelpOn) {
        m_keyHelpOn = nullptr;
    }
    bool square = false;
    for (int s = 0; s < SquareCount; ++s)
        square = square || now == m_table.square(s);
    if (square && m_keyHelpPending) {
        m_keyHelpOn = now;
        m_keyHelpPending = false;
    }
}

void TableAccessibility::changeMade()
{
    const auto after = m_table.wallet().Wallet;
    const bool ten = after[0] < m_beforeChange[0];
    const bool five = after[2] > m_beforeChange[2];
    if (!ten && !five)
        return;
    const QString what = ReaderTexts::changed(ten, five);
    tell(QStringLiteral("change"), [this, what] { return tr("%1. %2").arg(what, ReaderTexts::pile(m_table.wallet())); });
}

QList<QWidget*> TableAccessibility::readingOrder() const
{
    QList<QWidget*> order{m_table.cupButton()};
    for (int die = 0; die < DiceCount; ++die)
        order << m_table.die(die);
    for (int s = 0; s < SquareCount; ++s)
        order << m_table.square(s);
    order << m_table.moneyCaption(0);
    for (int j = 0; j < 4; ++j)
        order << m_table.moneyAmount(j);
    for (int j = 0; j < 2; ++j)
        order << m_table.instruction(j);
    order << m_table.changeButton();
    return order;
}

// Qt 6.4 sends a name change even when the name stays the same.
void TableAccessibility::setNameIfChanged(QWidget* w, const QString& name)
{
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

void TableAccessibility::captionWritten(int s)
{
    const QString caption = m_table.squareLabel(s)->text();
    const QString before = m_caption[s];
    m_caption[s] = caption;
    const QString symbol = symbolOf(s);
    setNameIfChanged(m_table.square(s), caption.isEmpty() ? symbol : labelled(symbol, caption));
    if (caption == before)
        return;
    const QString topic = QStringLiteral("square %1").arg(s);
    // What settlement writes between the roll's end and the round's is a
    // result, whatever its words.
    const bool result = m_settling && !caption.isEmpty();
    const bool wasResult = m_result[s];
    m_result[s] = result;
    if (result) {
        const QString news = labelled(symbol, caption);
        tell(topic, [news] { return news; });
    } else if (!caption.isEmpty() || (!wasResult && m_table.draggedPiece() != -1)) {
        // A bare square is news only when its last piece was just taken
        // back, that is with the piece in the hand; the mat cleared for a
        // new round or a new game is not.
        tell(topic, [this, s] { return betNews(s); });
    }
}

QString TableAccessibility::betNews(int s) const
{
    const QString caption = m_table.squareLabel(s)->text();
    const QString total = moneyText(m_table.wallet().WalletValue[3]);
    return caption.isEmpty() ? tr("%1: no bet. Total: %2").arg(symbolOf(s), total)
                             : tr("%1: %2. Total: %3").arg(symbolOf(s), caption, total);
}

void TableAccessibility::totalsWritten()
{
    const PlayerWallet& w = m_table.wallet();
    if (m_newGame) {
        m_newGame = false;
        tell(QStringLiteral("money"), [this] { return ReaderTexts::newGame(m_table.wallet()); });
    } else if (m_broke && w.WalletValue[3] > 0 && w.Wallet == StartingWallet) {
        // A round that left nothing, then the starting money at once: the
        // further £200 accepted.
        m_broke = false;
        tell(QStringLiteral("money"), [this] { return ReaderTexts::another200(m_table.wallet()); });
    }
    for (int j = 0; j < 4; ++j) {
        QLabel* amount = m_table.moneyAmount(j);
        setNameIfChanged(amount, labelled(m_table.moneyCaption(j + 1)->text(), amount->text()));
        // The pile draws at most twenty of a kind; the count is told in full.
        QString count;
        if (j < 3) {
            const int n = m_table.wallet().Wallet[j];
            count = j < 2 ? (n == 1 ? tr("%1 note") : tr("%1 notes")).arg(n)
                          : (n == 1 ? tr("%1 coin") : tr("%1 coins")).arg(n);
        }
        if (amount->accessibleDescription() != count)
            amount->setAccessibleDescription(count);
    }
}

// The dice are named once they rest; their frames while tumbling tell nothing.
void TableAccessibility::diceAtRest()
{
    for (int die = 0; die < DiceCount; ++die)
        setNameIfChanged(m_table.die(die),
                         tr("Die %1: %2").arg(die + 1).arg(symbolOf(m_table.state().DiceSymbol[die])));
}

void TableAccessibility::rollEnded()
{
    m_settling = true;
    diceAtRest();
    static_assert(DiceCount == 3, "the dice news names three dice");
    QStringList dice;
    for (int die = 0; die < DiceCount; ++die)
        dice << (die == 0 ? tr("Die %1: %2") : tr("die %1: %2"))
                    .arg(die + 1)
                    .arg(symbolOf(m_table.state().DiceSymbol[die]));
    const QString news = tr("%1, %2, %3").arg(dice[0], dice[1], dice[2]);
    tell(QStringLiteral("dice"), [news] { return news; });
}

void TableAccessibility::roundSettled()
{
    m_settling = false;
    m_broke = m_table.wallet().WalletValue[3] == 0;
    const QString news = tr("Total: %1").arg(moneyText(m_table.wallet().WalletValue[3]));
    tell(QStringLiteral("total"), [news] { return news; });
}

void TableAccessibility::tell(const QString& topic, const std::function<QString()>& news)
{
    auto same = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const News& n) { return n.topic == topic; });
    if (same != m_waiting.end())
        same->text = news;
    else
        m_waiting.append({topic, news});
    if (!m_pace.isActive())
        tellNext();
}

void TableAccessibility::tellNext()
{
    const qint64 gap = qint64(Speeds::NewsGap * 1000);
    if (m_lastTold.isValid() && m_lastTold.elapsed() < gap) {
        m_pace.start(int(gap - m_lastTold.elapsed()));
        return;
    }
    if (m_waiting.isEmpty())
        return;
    // The piece in the hand is counted nowhere: wait until it lands.
    if (m_table.draggedPiece() != -1) {
        m_pace.start(int(gap / 10));
        return;
    }
    const News next = m_waiting.takeFirst();
    const QString text = next.text();
    // The news shown before is replaced: hidden once a reader that lags
    // has had time to read it, so that a review finds only what holds.
    for (TableNews* older : m_news) {
        if (older == m_news[m_nextNews] || !older->shown())
            continue;
        const int generation = older->generation();
        QTimer::singleShot(RetireMs, older, [older, generation] {
            if (older->generation() == generation)
                older->hide();
        });
    }
    m_news[m_nextNews]->tell(text);
    m_nextNews = (m_nextNews + 1) % m_news.size();
    emit told(text);
    m_lastTold.start();
    m_pace.start(int(gap));
}

void TableAccessibility::updateCupName()
{
    setNameIfChanged(m_table.cupButton(),
                     m_table.cupStanding()->isEnabled() ? tr("Dice cup, click to roll") : tr("Dice cup"));
}

bool TableAccessibility::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table.cupStanding() && event->type() == QEvent::EnabledChange)
        updateCupName();
    return false;
}
