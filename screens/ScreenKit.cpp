#include "screens/ScreenKit.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <cmath>

namespace ScreenKit {

int pixelsForPoints(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont serif(double points, int form)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(form & Bold);
    font.setItalic(form & Italic);
    font.setUnderline(form & Underline);
    return font;
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    // Buttons fill with their Button role, everything else with Window.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(widget->backgroundRole(), colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void styleLabel(QLabel* label, const QString& name, const QRect& geometry, const QString& text,
                const QFont& font, Qt::Alignment horizontal, const QColor& colour)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setText(text);
    label->setFont(font);
    // Words stand at the top of their box and wrap inside it, like every
    // caption of these screens; a label is never a place for the focus.
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    if (colour.isValid()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }
}

QLabel* addLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
                 const QFont& font, Qt::Alignment horizontal, const QColor& colour)
{
    auto* label = new QLabel(parent);
    styleLabel(label, name, geometry, text, font, horizontal, colour);
    return label;
}

QLabel* addPicture(QWidget* parent, const QString& name, const QPoint& topLeft)
{
    auto* control = new QLabel(parent);
    control->setObjectName(name);
    control->move(topLeft);
    control->setFocusPolicy(Qt::NoFocus);
    return control;
}

void setPicture(QLabel* control, const QPixmap& picture)
{
    control->setPixmap(picture);
    control->resize(picture.deviceIndependentSize().toSize());
}

void makeDefaultAndCancel(QWidget* screen, QPushButton* button)
{
    button->setDefault(true);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        auto* shortcut = new QShortcut(QKeySequence(key), screen);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

} // namespace ScreenKit

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
