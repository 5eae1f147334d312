#pragma once
#include <QList>
#include <QObject>
#include <QPoint>

class QKeyEvent;
class QWidget;
class frmGame;

// Keyboard play on the table. The focus stops are the cup, the six squares
// and "Get Change" while it is shown, in that order; Tab and the arrows go
// round them, a ring shows the one that has the focus. On a square 0, 5 and
// 1 bet a £10 note, a £5 note or a £1 coin and Backspace takes the top piece
// back; Space or Enter press the cup or "Get Change". Every key works the
// table through the pointer's own procedures: a piece is pressed, glides as
// a drag would carry it and is released, a roll or a change is a click.
class TableKeyboard final : public QObject {
    Q_OBJECT
public:
    explicit TableKeyboard(frmGame& table);

    // The key bets of a square, for assistive technology's actions too.
    enum class SquareAction { Ten, Five, One, TakeBack };
    static int keyFor(SquareAction action);

    // The keys of a stop, as a player would press them there. False when
    // the key is not one the stop answers.
    bool act(QWidget* stop, int key);

    // The first stop takes the focus with its ring showing.
    void focusFirstStop();
    QList<QWidget*> focusStops() const;
    void moveFocus(int step);

    // A piece in the hand of the keyboard: the pointer cannot take it over.
    bool gliding() const { return m_gliding; }
    // Once a sequence is over: the square keys typed meanwhile, in order.
    void runTypedAhead();
    void forgetTypedAhead() { m_typedAhead.clear(); }
    // The table goes out of sight: a gliding piece goes home.
    void tableHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stopKeyPressed(QWidget* stop, const QKeyEvent* e);
    int squareOf(const QWidget* stop) const;
    void squareKey(int s, int key);
    int pieceToPlace(int d) const;
    void placeByKey(int s, int d);
    void takeBackByKey(int s);
    void glideHeldPiece(int i, QPoint corner);
    void updateFocusMark();

    frmGame& m_table;
    bool m_gliding = false;
    // Square keys typed while a piece glides, run in order once it lands.
    struct SquareKey {
        int square;
        int key;
    };
    QList<SquareKey> m_typedAhead;
};
