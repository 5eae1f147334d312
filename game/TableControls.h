#pragma once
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
    void clearPicture();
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
