#include "WoodButton.h"

#include "ScreenKit.h"
#include "FocusVisible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace {
// The raised edge around the face, two pixels deep, lit like everything
// else from the upper right: light above and right, dark below and left;
// the other way round while pressed.
void drawEdge(QPainter& p, const QRect& r, bool sunken)
{
    const QColor outerLight(255, 255, 255), innerLight(255, 244, 210);
    const QColor outerDark(48, 36, 12), innerDark(140, 110, 60);
    const QColor lit1 = sunken ? outerDark : outerLight;
    const QColor lit2 = sunken ? innerDark : innerLight;
    const QColor shade1 = sunken ? outerLight : outerDark;
    const QColor shade2 = sunken ? innerLight : innerDark;
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.fillRect(QRect(QPoint(l, t), QPoint(rt, t)), lit1);
    p.fillRect(QRect(QPoint(rt, t), QPoint(rt, b)), lit1);
    p.fillRect(QRect(QPoint(l, t), QPoint(l, b)), shade1);
    p.fillRect(QRect(QPoint(l, b), QPoint(rt, b)), shade1);
    p.fillRect(QRect(QPoint(l + 1, t + 1), QPoint(rt - 1, t + 1)), lit2);
    p.fillRect(QRect(QPoint(rt - 1, t + 1), QPoint(rt - 1, b - 1)), lit2);
    p.fillRect(QRect(QPoint(l + 1, t + 1), QPoint(l + 1, b - 1)), shade2);
    p.fillRect(QRect(QPoint(l + 1, b - 1), QPoint(rt - 1, b - 1)), shade2);
}
} // namespace

WoodButton::WoodButton(QWidget* parent) : QPushButton(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Button, ScreenKit::ButtonBack);
    setPalette(pal);
    // Not auto-default: Qt would make the focused button the default and so
    // give it the default's outline. Enter on the focus is handled below.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

WoodButton::WoodButton(const QString& name, const QRect& geometry, QWidget* parent)
    : WoodButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
}

void WoodButton::setFace(const QPixmap& face)
{
    m_face = face;
    update();
}

void WoodButton::keyPressEvent(QKeyEvent* event)
{
    // A focused button answers Enter as well as Space, in any kind of window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QStringList WoodButton::captionLines() const
{
    QString caption = text();
    caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return caption.split(QLatin1Char('\n'));
}

void WoodButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const bool sunken = isDown() || isChecked();
    // Pressed, the face and its caption sink by one pixel.
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);

    p.fillRect(r, palette().color(QPalette::Button));
    if (!m_face.isNull()) {
        const QSizeF size = m_face.deviceIndependentSize();
        const QPointF at(std::floor((r.width() - size.width()) / 2.0),
                         std::floor((r.height() - size.height()) / 2.0));
        p.drawPixmap(at + shift, m_face);
    }
    // The default button wears a dark outline around its edge.
    // Filled rather than stroked, so that it covers whole pixels at any
    // density.
    if (isDefault()) {
        const QColor black(0, 0, 0);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), black);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), black);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), black);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), black);
        drawEdge(p, r.adjusted(1, 1, -1, -1), sunken);
    } else {
        drawEdge(p, r, sunken);
    }

    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText);
    const QStringList lines = captionLines();
    const QFontMetrics fm(font());
    const int lineHeight = fm.height();
    const int blockTop = (r.height() - lineHeight * int(lines.size())) / 2;
    p.setFont(font());
    if (!isEnabled()) {
        // Etched: a light copy one pixel down and right under the grey.
        p.setPen(QColor(255, 255, 255));
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRect(1, blockTop + i * lineHeight + 1, r.width(), lineHeight),
                       Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    }
    p.setPen(ink);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(0, blockTop + i * lineHeight, r.width(), lineHeight).translated(shift),
                   Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);

    if (hasFocus() && FocusVisible::shown()) {
        // The focus mark: a dotted rectangle just inside the raised edge.
        QPen dots(ink, 1, Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(4, 4, -5, -5).translated(shift));
    }
}
