#include "frmHelp.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "InstructionsDocument.h"
#include "ScreenKit.h"
#include "WoodButton.h"
#include "ScreenHost.h"
#include "FocusVisible.h"
#include "ScreenNames.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>

#include <algorithm>

using namespace ScreenKit;

namespace {

// What a screen reader is told of this screen, all in one place.
namespace ReaderTexts {
QString screenName() { return frmHelp::tr("Instructions screen"); }
QString documentName() { return frmHelp::tr("Instructions"); }
// The keys that work on every screen are told here, where a player who
// cannot see the menus looks for help.
QString documentDescription()
{
    return frmHelp::tr("The rules of the game and how to play it. On every screen, F1 opens "
                       "these instructions, F10 the menu bar, Control N starts a new game and "
                       "Control Q ends the program.");
}
QString returnName() { return frmHelp::tr("Return"); }
QString returnDescription() { return frmHelp::tr("Closes the instructions"); }
} // namespace ReaderTexts

QAccessibleInterface* instructionsAccessibleFactory(const QString& key, QObject* object);

// The document's view, which shows that it holds the focus: a ring just
// inside its visible edges while focus marks are shown.
class InstructionsView final : public QTextBrowser {
public:
    explicit InstructionsView(QWidget* parent) : QTextBrowser(parent)
    {
        static const bool readersInstalled = [] {
            QAccessible::installFactory(instructionsAccessibleFactory);
            return true;
        }();
        Q_UNUSED(readersInstalled);
        // The ring stands still while the page scrolls under it: should a
        // scroll move the old pixels, ring and all, the page is repainted.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (ringShown())
                viewport()->update();
        });
        connect(&FocusVisible::instance(), &FocusVisible::shownChanged, this,
                [this] { viewport()->update(); });
    }

    bool ringShown() const { return hasFocus() && FocusVisible::shown(); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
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
};

// The document as a screen reader gets it: each picture's alternative
// text in its place instead of the object mark the document holds there,
// paragraphs ended by line feeds, and where each of the document's
// positions begins in it.
struct ReadersText {
    QString text;
    QList<int> offsetOf; // by document position, one past the end included

    explicit ReadersText(const QTextDocument& doc)
    {
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            if (block != doc.begin()) {
                offsetOf << int(text.size()); // the previous block's separator
                text += u'\n';
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString chars = fragment.text();
                const QTextCharFormat format = fragment.charFormat();
                for (const QChar c : chars) {
                    offsetOf << int(text.size());
                    if (c == QChar::ObjectReplacementCharacter && format.isImageFormat()) {
                        const QString alt = format.stringProperty(QTextFormat::ImageAltText);
                        text += alt.isEmpty() ? format.toImageFormat().name() : alt;
                    } else {
                        text += c == QChar::LineSeparator ? QChar(u'\n') : c;
                    }
                }
            }
        }
        offsetOf << int(text.size());
    }
    // The document position whose text holds reader's offset `offset`.
    int positionAt(int offset) const
    {
        const auto it = std::upper_bound(offsetOf.cbegin(), offsetOf.cend(), offset);
        return std::max(0, int(it - offsetOf.cbegin()) - 1);
    }
    int offsetAt(int position) const
    {
        return offsetOf.value(std::clamp(position, 0, int(offsetOf.size()) - 1));
    }
};

// The document to a reader: a read-only text with a caret, as a help
// viewer's page is, so that the reader's own keys move through it by line
// and word and Say All reads on from the caret; pictures told in words.
class InstructionsAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit InstructionsAccessible(QTextBrowser* view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // The text interface, in the reader's offsets.
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    QString text(int startOffset, int endOffset) const override
    {
        const ReadersText r = words();
        const int from = std::clamp(startOffset, 0, int(r.text.size()));
        const int to = std::clamp(endOffset < 0 ? int(r.text.size()) : endOffset, from, int(r.text.size()));
        return r.text.mid(from, to - from);
    }
    int characterCount() const override { return int(words().text.size()); }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = view()->textCursor();
        if (selectionIndex != 0 || !c.hasSelection())
            return;
        const ReadersText r = words();
        *startOffset = r.offsetAt(c.selectionStart());
        *endOffset = r.offsetAt(c.selectionEnd());
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = view()->textCursor();
        c.clearSelection();
        view()->setTextCursor(c);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const ReadersText r = words();
        QTextCursor c = view()->textCursor();
        c.setPosition(r.positionAt(startOffset));
        c.setPosition(r.positionAt(endOffset), QTextCursor::KeepAnchor);
        view()->setTextCursor(c);
    }
    int cursorPosition() const override { return words().offsetAt(view()->textCursor().position()); }
    void setCursorPosition(int position) override
    {
        QTextCursor c = view()->textCursor();
        c.setPosition(words().positionAt(position));
        view()->setTextCursor(c);
    }
    QRect characterRect(int offset) const override
    {
        QTextCursor c(view()->document());
        c.setPosition(words().positionAt(offset));
        const QRect at = view()->cursorRect(c);
        c.movePosition(QTextCursor::NextCharacter);
        const QRect next = view()->cursorRect(c);
        QRect r = at;
        if (next.top() == at.top() && next.left() > at.left())
            r.setRight(next.left() - 1);
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(local))
            return -1;
        return words().offsetAt(view()->cursorForPosition(local).position());
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const ReadersText r = words();
        QTextCursor c(view()->document());
        c.setPosition(r.positionAt(endIndex));
        view()->setTextCursor(c);
        view()->ensureCursorVisible();
        c.setPosition(r.positionAt(startIndex));
        view()->setTextCursor(c);
        view()->ensureCursorVisible();
    }
    // Lines as the view shows them, wrapped at its width: a reader's Up and
    // Down speak the line the caret went to, not its whole paragraph.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        const ReadersText r = words();
        lineAround(r, offset, startOffset, endOffset);
        return r.text.mid(*startOffset, *endOffset - *startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset,
                                                              endOffset);
        const ReadersText r = words();
        int start = 0, end = 0;
        lineAround(r, offset, &start, &end);
        if (start == 0) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        lineAround(r, start - 1, startOffset, endOffset);
        return r.text.mid(*startOffset, *endOffset - *startOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset,
                                                             endOffset);
        const ReadersText r = words();
        int start = 0, end = 0;
        lineAround(r, offset, &start, &end);
        if (end >= int(r.text.size())) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        lineAround(r, end, startOffset, endOffset);
        return r.text.mid(*startOffset, *endOffset - *startOffset);
    }
    // No attributes are told, as one run over the whole text: a reader
    // walking the runs from an offset must always get past it.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = count;
        return QString();
    }

private:
    QTextBrowser* view() const { return static_cast<QTextBrowser*>(widget()); }
    // The shown line that holds reader's offset `offset`, with the line feed
    // that ends its paragraph when it is the paragraph's last.
    void lineAround(const ReadersText& r, int offset, int* startOffset, int* endOffset) const
    {
        const int count = int(r.text.size());
        const int position = r.positionAt(std::clamp(offset, 0, count));
        const QTextBlock block = view()->document()->findBlock(position);
        const QTextLayout* layout = block.layout();
        const QTextLine line =
            layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
        if (!line.isValid()) {
            *startOffset = r.offsetAt(block.position());
            *endOffset = std::min(count, r.offsetAt(block.position() + block.length() - 1) + 1);
            return;
        }
        const int from = block.position() + line.textStart();
        const int to = from + line.textLength();
        const bool last = line.lineNumber() == layout->lineCount() - 1;
        *startOffset = r.offsetAt(from);
        *endOffset = std::min(count, r.offsetAt(to) + (last ? 1 : 0));
    }
    // Built afresh at each request: a few pages of text, quick to go
    // through, and never out of step with the document.
    ReadersText words() const { return ReadersText(*view()->document()); }
};

QAccessibleInterface* instructionsAccessibleFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("QTextBrowser"))
        if (auto* view = dynamic_cast<InstructionsView*>(object))
            return new InstructionsAccessible(view);
    return nullptr;
}

} // namespace

frmHelp::frmHelp(ScreenHost& host, QWidget* parent)
    : Screen(host, ScreenNames::Help, parent)
{
    setFixedSize(632, 406);
    fillBackground(this, ScreenBackground);
    setFont(serif(12, Bold));
    nameForReaders(this, ReaderTexts::screenName());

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
    // A caret the keys move, by character, word, line and page; nothing
    // can be typed.
    m_view->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    nameForReaders(m_view, ReaderTexts::documentName(), ReaderTexts::documentDescription());
    followDesktopTooltip();
    watchWindow();
    // The document comes with the screen: a fresh copy at every creation.
    // Built apart and then handed over whole: built inside the view, every
    // piece would be told to readers as text typed in, thousands of events
    // that keep a reader busy for half a minute.
    auto* document = new QTextDocument(m_view);
    document->setDefaultFont(m_view->document()->defaultFont());
    buildInstructionsDocument(*document);
    m_view->setDocument(document);

    m_return = new WoodButton(QStringLiteral("Command1"), {266, 376, 100, 26}, this);
    m_return->setText(tr("Return"));
    nameForReaders(m_return, ReaderTexts::returnName(), ReaderTexts::returnDescription());
    m_emblems[0] = addPicture(this, QStringLiteral("Image1(0)"), {0, 374});
    m_emblems[1] = addPicture(this, QStringLiteral("Image1(1)"), {600, 374});
    for (QLabel* emblem : m_emblems)
        nameForReaders(emblem, tr("%1 emblem").arg(QString::fromUtf8(BuildInfo::Title)));

    setTabOrder(m_return, m_view);
    // The page keys scroll the document from "Return" too.
    m_return->installEventFilter(this);
    connect(m_return, &QPushButton::clicked, this, [this] { this->host().closeScreen(this); });
}

void frmHelp::followDesktopTooltip()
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
void frmHelp::watchWindow()
{
    if (m_window == window())
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    if (m_window != this)
        m_window->installEventFilter(this);
}

bool frmHelp::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return Screen::event(event);
}

bool frmHelp::scrollByKey(int key, Qt::KeyboardModifiers modifiers)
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

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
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

void frmHelp::open()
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
