#pragma once
#include <QPixmap>
#include <QPushButton>

// A push button whose face is a picture: the wood shown unscaled, centred and
// cut at the edges of the face, with the caption drawn over its middle. A
// caption may hold several lines ("\r\n" or "\n" between them); they stand
// centred as one block, so "\r\nExit\r\n" puts the word on the middle line.
// Enter or Space presses the button while it has the focus. Only a button
// made the default (setDefault) wears the default's dark outline; the focus
// shows as the dotted frame alone, while focus marks are shown at all
// (FocusVisible).
class WoodButton : public QPushButton {
    Q_OBJECT
public:
    explicit WoodButton(QWidget* parent = nullptr);
    WoodButton(const QString& name, const QRect& geometry, QWidget* parent);

    void setFace(const QPixmap& face);
    const QPixmap& face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList captionLines() const;

    QPixmap m_face;
};
