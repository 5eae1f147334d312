#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class QWidget;
class frmGame;

// What assistive technology finds on the table and hears from it.
//
// The tree: the table lists, in reading order, the cup, the three dice, the
// six squares, the money captions and amounts, the two hints and "Get
// Change". The sixty pieces, the payout pictures, the bet labels (their text
// is in the squares' names), the cup's pose pictures and the mat carry
// nothing of their own and are left out. Squares are buttons whose actions
// bet as the keys do; the dice read as enabled.
//
// The news: Qt 6.4 has no announcement event, and what its AT-SPI bridge
// carries that a screen reader speaks at once is a change of the focused
// object's name or description. So each piece of news (a bet placed or
// taken back, the dice once they rest, each square's result, the new total)
// becomes the description of the focused stop for as long as the focus
// stays there; the stop gets its key help back when the focus leaves.
// The reader reads the description when it gets round to the event, not
// with it, so news that comes together (the dice and the first result) is
// told a short gap apart, a newer bet on a square replaces one not yet
// told, and no bet is told while a piece is in the hand.
class TableAccessibility final : public QObject {
    Q_OBJECT
public:
    explicit TableAccessibility(frmGame& table);

    // Before the first control is made, so each one gets its own interface.
    static void installFactory();
    static TableAccessibility* of(const QWidget* table);

    // The controls the tree lists, in reading order.
    QList<QWidget*> readingOrder() const;
    // The key help a stop describes itself with.
    QString keyHelp(const QWidget* stop) const;
    // Bets and take-backs from assistive technology's actions.
    bool squareAction(int s, int key);

    // Told by the table.
    void captionWritten(int s);
    void totalsWritten();
    void diceAtRest();
    void rollEnded();
    void roundSettled();

signals:
    // A piece of news has just become the description of `on`.
    void told(QWidget* on, const QString& news);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tell(const QString& topic, const std::function<QString()>& news);
    QString betNews(int s) const;
    void tellNext();
    void giveBackKeyHelp();
    void updateCupName();
    static void setNameIfChanged(QWidget* w, const QString& name);

    frmGame& m_table;
    std::array<QString, 6> m_caption;
    // The stop whose description holds news instead of its key help.
    QPointer<QWidget> m_toldOn;
    // Written when told, so that it says how things stand then.
    struct News {
        QString topic;
        std::function<QString()> text;
    };
    QList<News> m_waiting;
    QElapsedTimer m_lastTold;
    QTimer m_pace;
};
