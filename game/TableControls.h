#pragma once
#include <QAbstractButton>
#include <QFocusFrame>
#include <QLabel>
#include <QPointF>
#include <QPushButton>
#include <QWidget>

// The few kinds of control the table is built from.

// A picture control: takes the size of the picture it is given (in device-
// independent pixels, so a 2x picture keeps the layout), keeping its place.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QString& objectName, QWidget* parent);
    // Shows the store's picture of that name.
    void setPicture(const QString& name);
    QString pictureName() const { return m_pictureName; }

signals:
    // A left-button press and release over the control.
    void clicked();

protected:
    // Drawn as given whether enabled or not: a disabled piece or die must not
    // look greyed.
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_pictureName;
    bool m_pressed = false;
};

// A mat square: a picture the keyboard bets on, a button to assistive
// technology. Unlike the other pictures it takes the pointer's hover, for
// its tool tip; presses on it do nothing.
class MatSquare final : public PictureBox {
    Q_OBJECT
public:
    using PictureBox::PictureBox;
};

// One of the three dice.
class DieBox final : public PictureBox {
    Q_OBJECT
public:
    using PictureBox::PictureBox;
};

// A note or coin of the pile. Forwards its pointer events with the offset in
// twips from its corner, as the table's drag rules work in twips.
class MoneyPiece final : public PictureBox {
    Q_OBJECT
public:
    MoneyPiece(int index, QWidget* parent);
    int index() const { return m_index; }

signals:
    void pressed(int index, Qt::MouseButton button, QPointF twips);
    void moved(int index, Qt::MouseButtons held, QPointF twips);
    void released(int index, Qt::MouseButton button, QPointF twips);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_index;
};

// Tells when a drag's release will never reach the piece: a menu, a popup
// or a message box takes the pointer, another window takes the activation,
// the table goes out of sight, or the focus leaves the table (the menu bar
// from the keyboard, a screen opened over the table). Qt tells none of
// these to the pressed piece itself, so the watch looks at the whole
// application, and only while a drag lasts.
class GrabWatch final : public QObject {
    Q_OBJECT
public:
    explicit GrabWatch(QWidget* table);
    ~GrabWatch() override;
    void start();
    void stop();

signals:
    void lost();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool endsTheHold(QObject* watched, const QEvent* event) const;

    QWidget* m_table;
    bool m_watching = false;
};

// A filled rectangle whose border is its fill colour.
class FilledShape final : public QWidget {
    Q_OBJECT
public:
    FilledShape(const QString& objectName, const QColor& colour, QWidget* parent);
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_colour;
};

// The dice cup as the keyboard and assistive technology see it. The cup is
// drawn by five pose pictures that come and go during a roll and whose
// standing pose is disabled between bets; this stand-in lies under them,
// never hidden or disabled, so the focus stays on the cup through a roll.
// It draws nothing and lets every pointer event through.
class CupButton final : public QAbstractButton {
    Q_OBJECT
public:
    CupButton(const QString& objectName, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The keyboard focus ring: a dark band with a light inner edge around a
// control, clear on the yellow table and on the green mat alike. It stands
// behind the controls and draws only outside the rectangle it surrounds.
// A focus frame, so assistive technology passes over it.
class FocusMark final : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* parent);
    // Surrounds `target` (parent coordinates), kept inside the parent.
    void surround(const QRect& target);
    QRect target() const { return m_target; }

    static constexpr int Band = 3;   // fits the 4-pixel mat between squares
    static inline const QColor Dark{16, 16, 16};
    static inline const QColor Light{255, 255, 255};

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect m_target;
};
