#include "game/TableControls.h"

#include "assets/Graphics.h"
#include "shell/Screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PictureBox::PictureBox(const QString& objectName, QWidget* parent) : QLabel(parent)
{
    setObjectName(objectName);
}

void PictureBox::setPicture(const QString& name)
{
    const QPixmap& p = Graphics::instance().picture(name);
    m_pictureName = name;
    setPixmap(p);
    if (!p.isNull())
        resize(p.deviceIndependentSize().toSize());
}

void PictureBox::clearPicture()
{
    m_pictureName.clear();
    setPixmap(QPixmap());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const QPixmap p = pixmap();
    if (p.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), p);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    m_pressed = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    if (click)
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

MoneyPiece::MoneyPiece(int index, QWidget* parent)
    : PictureBox(QStringLiteral("Money(%1)").arg(index), parent), m_index(index)
{
}

void MoneyPiece::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    emit pressed(m_index, e->button(), e->position() * TwipsPerPixel);
}

void MoneyPiece::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    emit moved(m_index, e->buttons(), e->position() * TwipsPerPixel);
}

void MoneyPiece::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    emit released(m_index, e->button(), e->position() * TwipsPerPixel);
}

ChangeButton::ChangeButton(const QString& objectName, const QString& caption, const QColor& back,
                       QWidget* parent)
    : QPushButton(caption, parent), m_back(back)
{
    setObjectName(objectName);
}

void ChangeButton::setFacePicture(const QString& name)
{
    m_face = name;
    update();
}

void ChangeButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_back);
    if (!m_face.isEmpty()) {
        const QPixmap& wood = Graphics::instance().picture(m_face);
        const QSizeF size = wood.deviceIndependentSize();
        const QPointF corner((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
        p.save();
        p.setClipRect(r);
        p.drawPixmap(corner, wood);
        p.restore();
    }
    // A raised bevel, sunk while pressed; the caption follows the face down.
    const bool down = isDown();
    const QColor light(255, 255, 255, 150), dark(0, 0, 0, 170);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

FilledShape::FilledShape(const QString& objectName, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_colour(colour)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FilledShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_colour);
}
