#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class frmGame;

// What assistive technology finds on the table and hears from it.
//
// The tree: the table lists, in reading order, the cup, the three dice, the
// six squares, the money captions and amounts, the two hints, "Get Change"
// and the news. The sixty pieces, the payout pictures, the bet labels (their
// text is in the squares' names), the cup's poses and the mat carry nothing
// of their own and are left out. Squares are buttons whose actions bet as
// the keys do; the dice read as enabled.
//
// The news: Qt 6.4 has no announcement event, and its AT-SPI bridge sends a
// name or description change with the object where the new text belongs, so
// Orca 43 speaks neither. What it does speak is a notification that comes
// into view, read from the object itself. So each piece of news (a bet
// placed or taken back, the dice once they rest, each square's result, the
// new total) becomes the text of one of the table's notifications, which is
// hidden and shown again. The reader reads the text when it gets round to
// the event, not with it, so news that comes together (the dice and the
// first result) is told a short gap apart, and goes to the notifications in
// turn: a reader that lags behind by a few gaps still finds each piece in
// the object it was shown with. A newer bet on a square replaces one not
// yet told, and no bet is told while a piece is in the hand.
class TableNews final : public QObject {
    Q_OBJECT
public:
    TableNews(QWidget* table, const QString& name) : QObject(table), m_table(table) { setObjectName(name); }
    QWidget* table() const { return m_table; }
    QString text() const { return m_text; }
    bool shown() const { return m_shown; }
    // Hides the notification, gives it the news and shows it again.
    void tell(const QString& text);
    // Takes it out of view: its news no longer holds.
    void hide();
    // Counts the news it was given, so a late hide can tell it is stale.
    int generation() const { return m_generation; }

private:
    QWidget* m_table;
    QString m_text;
    bool m_shown = false;
    int m_generation = 0;
};

class TableAccessibility final : public QObject {
    Q_OBJECT
public:
    explicit TableAccessibility(frmGame& table);

    // Before the first control is made, so each one gets its own interface.
    static void installFactory();
    static TableAccessibility* of(const QWidget* table);

    // The controls the tree lists, in reading order; the notifications
    // come last.
    QList<QWidget*> readingOrder() const;
    const std::array<TableNews*, 3>& notifications() const { return m_news; }
    // The square whose description holds the key help: the first the focus
    // comes to on each visit to the table, until it moves on.
    const QWidget* keyHelpOn() const { return m_keyHelpOn; }
    // The notification the latest news was shown with.
    TableNews* news() const { return m_news[(m_nextNews + m_news.size() - 1) % m_news.size()]; }

signals:
    // A piece of news has just been shown.
    void told(const QString& news);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the table announces.
    void captionWritten(int s);
    void totalsWritten();
    void diceAtRest();
    void rollEnded();
    void roundSettled();
    void changeMade();
    void focusChanged(QWidget* old, QWidget* now);

    void tell(const QString& topic, const std::function<QString()>& news);
    QString betNews(int s) const;
    void tellNext();
    void updateCupName();
    static void setNameIfChanged(QWidget* w, const QString& name);

    frmGame& m_table;
    std::array<QString, 6> m_caption;
    std::array<TableNews*, 3> m_news;
    std::size_t m_nextNews = 0;
    // Written when told, so that it says how things stand then.
    struct News {
        QString topic;
        std::function<QString()> text;
    };
    QList<News> m_waiting;
    QElapsedTimer m_lastTold;
    QTimer m_pace;
    // Told with the totals that follow: the new game's money, the further
    // £200 after a round that left nothing.
    bool m_newGame = false;
    // Between the roll's end and the round's: captions written are results.
    bool m_settling = false;
    std::array<bool, 6> m_result{};
    bool m_broke = false;
    std::array<int, 3> m_beforeChange{};
    QPointer<QWidget> m_keyHelpOn;
    bool m_keyHelpPending = false;
};
