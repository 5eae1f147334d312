#include "ScreenKit.h"

#include "FocusVisible.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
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

namespace {
double relativeLuminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
           + 0.0722 * channel(rgb.blueF());
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor pageBehindDarkText(const QColor& desktopTooltip)
{
    if (desktopTooltip.isValid() && desktopTooltip.alpha() == 255
        && contrastRatio(desktopTooltip, QColor(0, 0, 0)) >= 7.0)
        return desktopTooltip.toRgb();
    return ClassicTooltip;
}

void nameForReaders(QWidget* widget, const QString& name, const QString& description)
{
    widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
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

namespace {
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(ClickableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<QLabel*>(widget())->text();
        return s;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<ClickableLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* linkAccessibleFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("ClickableLabel"))
        if (auto* label = qobject_cast<ClickableLabel*>(object))
            return new LinkAccessible(label);
    return nullptr;
}
} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(linkAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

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

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}

bool OptionButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void OptionButton::paintEvent(QPaintEvent*)
{
    // A circle 11 pixels across, a free pixel, then the focus ring: 15
    // pixels in all, which leaves a free pixel at the sides of a 17-pixel box.
    constexpr qreal across = 11, dot = 5;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre - QPointF(across, across) / 2, QSizeF(across, across));
    const QPalette& pal = palette();
    const QColor ink = pal.color(QPalette::Text);
    const QColor paper = pal.color(isDown() ? QPalette::Button : QPalette::Base);
    const QColor base = pal.color(QPalette::Base);
    // The ring a little softer than the dot, so the dot stands out as the mark.
    const QColor ring = QColor::fromRgbF(0.65f * ink.redF() + 0.35f * base.redF(),
                                         0.65f * ink.greenF() + 0.35f * base.greenF(),
                                         0.65f * ink.blueF() + 0.35f * base.blueF());

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ring, 1.0));
    p.setBrush(paper);
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(centre, dot / 2, dot / 2);
    }
    if (hasFocus() && FocusVisible::shown()) {
        // A solid ring in the highlight colour round the circle, clear of
        // the box's edge; the screen frames the mark and its words as well.
        p.setPen(QPen(pal.color(QPalette::Highlight), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, across / 2 + 1.25, across / 2 + 1.25);
    }
}
