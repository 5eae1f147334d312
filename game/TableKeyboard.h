#pragma once
#include <QList>
#include <QObject>
#include <QPoint>

class FocusMark;
class QKeyEvent;
class QWidget;
class frmGame;

// Keyboard play on the table. The focus stops are the cup, the six squares
// and "Get Change" while it is shown, in that order; Tab and the arrows go
// round them, a ring shows the one that has the focus while focus marks are
// shown (FocusVisible), and so do the stops' tool tips, which name keys. On a square 0, 5 and
// 1 bet a £10 note, a £5 note or a £1 coin and Backspace takes the top piece
// back; Space or Enter press the cup or "Get Change". Every key works the
// table through the pointer's own procedures: a piece is pressed, glides as
// a drag would carry it and is released, a roll or a change is a click.
class TableKeyboard final : public QObject {
    Q_OBJECT
public:
    explicit TableKeyboard(frmGame& table);

    static TableKeyboard* of(const QWidget* table);

    // What a square's keys do, for assistive technology's actions too.
    enum class SquareAction { Ten, Five, One, TakeBack };
    // A bet or a take-back on square s. While a piece glides it waits its
    // turn; while any other sequence runs, or a piece is in the pointer's
    // hand, it is held back.
    void squareAction(int s, SquareAction action);

    // What a key asked for that the table cannot do.
    enum class Refusal {
        SquareFull,   // a sixth piece on a square: `which` is the square
        NoneLeft,     // no piece of that kind at home: `which` is the denomination
        NothingToTakeBack, // `which` is the square
        NoBet,        // the cup before anything is bet
    };

signals:
    void refused(TableKeyboard::Refusal refusal, int which);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stopKeyPressed(QWidget* stop, const QKeyEvent* e);
    bool act(QWidget* stop, int key);
    bool takesInput() const;
    int squareOf(const QWidget* stop) const;
    void runSquareAction(int s, SquareAction action);
    // Once a sequence is over: the square actions asked for meanwhile, in order.
    void runTypedAhead();
    int pieceToPlace(int d) const;
    void placeByKey(int s, int d);
    void takeBackByKey(int s);
    void glideHeldPiece(int i, QPoint corner);
    void updateFocusMark();

    frmGame& m_table;
    FocusMark* m_mark;
    bool m_gliding = false;
    // Square actions asked for while a piece glides, run in order once it lands.
    struct Typed {
        int square;
        SquareAction action;
    };
    QList<Typed> m_typedAhead;
};
