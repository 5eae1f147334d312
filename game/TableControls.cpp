#include "TableControls.h"

#include "Graphics.h"
#include "Screen.h"

#include <QApplication>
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

GrabWatch::GrabWatch(QWidget* table) : QObject(table), m_table(table) {}

GrabWatch::~GrabWatch()
{
    stop();
}

void GrabWatch::start()
{
    if (m_watching)
        return;
    m_watching = true;
    qApp->installEventFilter(this);
}

void GrabWatch::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    qApp->removeEventFilter(this);
}

bool GrabWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (m_watching && endsTheHold(watched, event)) {
        stop();
        emit lost();
    }
    return false;
}

// Measured with Qt 6.4 under X11: in none of these cases is the pressed
// widget told anything itself, not even by an UngrabMouse.
bool GrabWatch::endsTheHold(QObject* watched, const QEvent* event) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(watched);
    switch (event->type()) {
    // A popup or a modal box takes the pointer as it opens; a tooltip does not.
    case QEvent::Show:
        return w->isWindow() && (w->windowType() == Qt::Popup || w->isModal());
    // Sent on to every widget of the window; the table's copy is enough.
    case QEvent::WindowDeactivate:
        return w == m_table;
    // The table's own hiding, or that of the subwindow or frame around it.
    case QEvent::Hide:
        return w == m_table || w->isAncestorOf(m_table);
    // The menu bar taking the keys, a screen or a box in front of the table.
    case QEvent::FocusIn:
        return w != m_table && !m_table->isAncestorOf(w);
    default:
        return false;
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


CupButton::CupButton(const QString& objectName, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
}

void CupButton::paintEvent(QPaintEvent*) {}

FocusMark::FocusMark(QWidget* parent) : QFocusFrame(parent)
{
    setObjectName("FocusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FocusMark::surround(const QRect& target)
{
    m_target = target;
    setGeometry(target.adjusted(-Band, -Band, Band, Band).intersected(parentWidget()->rect()));
    update();
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect outer = rect();
    const QRect light = outer.adjusted(Band - 1, Band - 1, -(Band - 1), -(Band - 1));
    p.setClipRegion(QRegion(outer).subtracted(QRegion(light.adjusted(1, 1, -1, -1))));
    p.fillRect(outer, Dark);
    p.fillRect(light, Light);
}
