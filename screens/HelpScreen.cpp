#include "screens/HelpScreen.h"

#include "BuildInfo.h"
#include "assets/Graphics.h"
#include "assets/doc/InstructionsDocument.h"
#include "screens/ScreenKit.h"
#include "screens/WoodButton.h"
#include "shell/ScreenHost.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>

using namespace ScreenKit;

namespace {

// The document's view, which shows that it holds the focus: a ring just
// inside its visible edges while the keyboard has put the focus there.
class InstructionsView final : public QTextBrowser {
public:
    explicit InstructionsView(QWidget* parent) : QTextBrowser(parent)
    {
        // The ring stands still while the page scrolls under it: a scroll
        // repaints the page instead of moving the old pixels, ring and all.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (ringShown())
                viewport()->update();
        });
    }

    bool ringShown() const { return m_keyboardFocus && hasFocus(); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // A click shows where the pointer is; Tab and the like need a mark.
        if (event->reason() != Qt::ActiveWindowFocusReason)
            m_keyboardFocus = event->reason() != Qt::MouseFocusReason;
        QTextBrowser::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QTextBrowser::focusOutEvent(event);
        viewport()->update();
    }
    void paintEvent(QPaintEvent* event) override
    {
        QTextBrowser::paintEvent(event);
        if (!ringShown())
            return;
        QPainter p(viewport());
        // Inside the part of the view the screen shows: the view reaches a
        // pixel beyond the screen's right edge.
        const QRect r = viewport()->visibleRegion().boundingRect();
        p.setPen(QPen(palette().color(QPalette::Highlight), RingWidth, Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r).adjusted(RingWidth / 2.0, RingWidth / 2.0, -RingWidth / 2.0,
                                      -RingWidth / 2.0));
    }

private:
    static constexpr int RingWidth = 2;
    bool m_keyboardFocus = false;
};

} // namespace

HelpScreen::HelpScreen(ScreenHost& host, QWidget* parent)
    : Screen(host, QStringLiteral("frmHelp"), parent)
{
    setFixedSize(632, 406);
    fillBackground(this, ScreenBackground);
    setFont(serif(12, Bold));
    nameForReaders(this, QStringLiteral("Instructions screen"));

    m_view = new InstructionsView(this);
    m_view->setObjectName(QStringLiteral("RichTextBox1"));
    // One pixel wider than the screen: its right edge is cut off, which
    // hides the view's right border against the frame.
    m_view->setGeometry(0, 0, 633, 374);
    m_view->setOpenLinks(false);
    m_view->setOpenExternalLinks(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setLineWrapMode(QTextEdit::WidgetWidth);
    nameForReaders(m_view, QStringLiteral("Instructions"),
                   QStringLiteral("The rules of the game and how to play it"));
    followDesktopTooltip();
    watchWindow();
    // The document comes with the screen: a fresh copy at every creation.
    buildInstructionsDocument(*m_view->document());

    m_return = new WoodButton(QStringLiteral("Command1"), {266, 376, 100, 26}, this);
    m_return->setText(QStringLiteral("Return"));
    nameForReaders(m_return, QStringLiteral("Return"),
                   QStringLiteral("Closes the instructions"));
    m_emblems[0] = addPicture(this, QStringLiteral("Image1(0)"), {0, 374});
    m_emblems[1] = addPicture(this, QStringLiteral("Image1(1)"), {600, 374});
    for (QLabel* emblem : m_emblems)
        nameForReaders(emblem, QString::fromUtf8(BuildInfo::Title) + QStringLiteral(" emblem"));

    setTabOrder(m_return, m_view);
    // The page keys scroll the document from "Return" too.
    m_return->installEventFilter(this);
    connect(m_return, &QPushButton::clicked, this, [this] { this->host().closeScreen(this); });
}

void HelpScreen::followDesktopTooltip()
{
    // The page is the desktop's tooltip colour; the document's colours are
    // fixed dark ones, so a dark tooltip colour gives way to a pale one.
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Base,
                 pageBehindDarkText(QApplication::palette().color(QPalette::ToolTipBase)));
    m_view->setPalette(pal);
}

// A change of the desktop's colours is told to windows only, and the
// screen's own fixed colours do not change with it: the window it stands in
// is watched instead. That window changes when the screen or any of its
// holders moves to a new parent (a sub-window going into the frame).
void HelpScreen::watchWindow()
{
    if (m_window == window())
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    if (m_window != this)
        m_window->installEventFilter(this);
}

bool HelpScreen::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return Screen::event(event);
}

bool HelpScreen::scrollByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & ~Qt::KeypadModifier)
        return false;
    QScrollBar* bar = m_view->verticalScrollBar();
    switch (key) {
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: return false;
    }
}

bool HelpScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_return && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (scrollByKey(key->key(), key->modifiers()))
            return true;
    }
    if (watched == m_window) {
        if (event->type() == QEvent::ApplicationPaletteChange)
            followDesktopTooltip();
        else if (event->type() == QEvent::ParentChange)
            watchWindow();
    }
    return Screen::eventFilter(watched, event);
}

void HelpScreen::open()
{
    m_view->moveCursor(QTextCursor::Start);
    m_view->verticalScrollBar()->setValue(0);
    placeByOpeningRule();
    m_return->setFace(Graphics::instance().picture(QStringLiteral("Wood")));
    for (QLabel* emblem : m_emblems)
        setPicture(emblem, Graphics::instance().picture(QStringLiteral("Tavelin32")));
    host().showInFront(this);
    m_return->setFocus(Qt::OtherFocusReason);
}
