#pragma once
// Pieces shared by the information screens: the serif they all use, their
// colours, picture controls and the default/cancel keys.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRadioButton>

class QPushButton;
class QPixmap;

namespace ScreenKit {

inline const QColor ScreenBackground{255, 255, 128};
inline const QColor AboutBackground{255, 255, 192};
inline const QColor TitleText{224, 136, 0};
inline const QColor ButtonBack{192, 192, 0};

enum FontForm { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// The pixel size a font of `points` points has at 96 pixels to the inch.
// Fonts are sized in pixels so the fixed pixel layout holds at any DPI.
int pixelsForPoints(double points);

// "Times New Roman" (fontconfig finds a metric twin) at `points` points.
QFont serif(double points, int form);

// Paints `colour` behind the widget and everything it holds.
void fillBackground(QWidget* widget, const QColor& colour);

// A transparent, top-aligned text label, as the screens lay their words out.
// An invalid colour keeps the screen's text colour.
void styleLabel(QLabel* label, const QString& name, const QRect& geometry, const QString& text,
                const QFont& font, Qt::Alignment horizontal, const QColor& colour = QColor());
QLabel* addLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
                 const QFont& font, Qt::Alignment horizontal, const QColor& colour = QColor());

// A picture control: shows the picture unscaled and takes its size (in
// device-independent pixels), keeping its own left and top.
QLabel* addPicture(QWidget* parent, const QString& name, const QPoint& topLeft);
void setPicture(QLabel* control, const QPixmap& picture);

// The page colour for text in fixed dark colours on the desktop's tooltip
// colour: that colour while black words on it read clearly (a contrast of
// at least 7 : 1), otherwise the pale yellow of a classic tooltip.
QColor pageBehindDarkText(const QColor& desktopTooltip);
// The contrast ratio of two colours, 1 (none) to 21 (black on white), from
// their relative luminance as the WCAG define it.
double contrastRatio(const QColor& a, const QColor& b);
inline const QColor ClassicTooltip{255, 255, 225};

// What a screen reader says for a control: its name and, where the name
// alone leaves it unclear what the control does, a description.
void nameForReaders(QWidget* widget, const QString& name, const QString& description = QString());

// Makes `button` the screen's default and cancel button: Return, Enter and
// Escape press it wherever the focus is inside `screen`.
void makeDefaultAndCancel(QWidget* screen, QPushButton* button);

} // namespace ScreenKit

// A label that reports a click (press and release over it) and nothing else.
// Screen readers see it as a link whose press action is that click, since
// it never takes the keyboard focus.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// An option button that draws its own mark, the same under every style and
// palette: a white circle in a dark ring, filled with a black dot while
// selected, and a ring in the highlight colour around it while it has the
// focus. The mark stands in the middle of the box, clear of its edges; the
// whole box takes the click. For boxes without text, as the options screen has.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
