// The instructions screen: its controls, and the document paragraph by
// paragraph against the table below (texts, styles, pictures, tab stops).
#include "ScreenChecks.h"

#include "BuildInfo.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

using namespace checks;

namespace {

struct StyleLook {
    int pixelSize;
    int form;
    QColor colour;
    Qt::Alignment alignment;
};

const QHash<QString, StyleLook>& styles()
{
    static const QHash<QString, StyleLook> all{
        {"title", {21, Bold | Italic | Underline, QColor(204, 153, 0), Qt::AlignHCenter}},
        {"heading", {19, Bold | Italic | Underline, QColor(0, 128, 0), Qt::AlignLeft}},
        {"body", {16, Regular, QColor(0, 0, 0), Qt::AlignLeft}},
        {"address", {16, Underline, QColor(0, 0, 255), Qt::AlignLeft}},
    };
    return all;
}

bool hasStyle(const QTextCharFormat& f, const StyleLook& s)
{
    const QFont font = f.font();
    return font.pixelSize() == s.pixelSize && font.bold() == bool(s.form & Bold)
           && font.italic() == bool(s.form & Italic)
           && font.underline() == bool(s.form & Underline)
           && f.foreground().color() == s.colour && isTimesMetricSerif(QFontInfo(font).family());
}

QString styleOf(const QTextCharFormat& f)
{
    for (const char* name : {"title", "heading", "body", "address"})
        if (hasStyle(f, styles().value(name)))
            return name;
    return "unstyled";
}

// A paragraph as the table writes it: pictures as {Name}, a run in another
// style than the paragraph's as [style:words].
QString transcribe(const QTextBlock& block, const QString& style)
{
    QString out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        if (f.isImageFormat()) {
            for (int i = 0; i < frag.length(); ++i)
                out += "{" + f.toImageFormat().name() + "}";
        } else if (const QString s = styleOf(f); s != style) {
            out += "[" + s + ":" + frag.text() + "]";
        } else {
            out += frag.text();
        }
    }
    return out;
}

struct Opened {
    OpenScreen s{"frmHelp"};
    QTextBrowser* view = s.child<QTextBrowser>("RichTextBox1");
    QTextDocument* doc = view->document();
};

// The x of the text position `pos` of `block`, from the block's left edge.
qreal xAt(const QTextBlock& block, int pos)
{
    const QTextLayout* layout = block.layout();
    const int rel = pos - block.position();
    return layout->lineForTextPosition(rel).cursorToX(rel);
}

QList<int> picturePositions(const QTextBlock& block)
{
    QList<int> out;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            out << it.fragment().position();
    return out;
}

} // namespace

class TestInstructions : public QObject {
    Q_OBJECT
private slots:
    void controls_data()
    {
        controlColumns();
        QTest::newRow("RichTextBox1") << "RichTextBox1" << QRect(0, 0, 633, 374) << QString() << 0
                                      << 0 << QColor() << QString();
        buttonRow("Command1", "Command1", {266, 376, 100, 26}, "Return", 16);
        pictureRow("Image1(0)", "Image1(0)", {0, 374, 32, 32}, "Tavelin32");
        pictureRow("Image1(1)", "Image1(1)", {600, 374, 32, 32}, "Tavelin32");
    }
    void controls()
    {
        OpenScreen s("frmHelp");
        checkControl(s.screen);
    }

    void window()
    {
        OpenScreen s("frmHelp");
        QCOMPARE(s.screen->size(), QSize(632, 406));
        QCOMPARE(s.screen->palette().color(QPalette::Window), QColor(255, 255, 128));
        QCOMPARE(s.services.timeline.events, QStringList{"host showInFront frmHelp"});
    }

    void paragraphs_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        const QString game = BuildInfo::Title;
        const auto row = [](int n, const char* style, const QString& text) {
            QTest::addRow("%d %s", n, style) << QString(style) << text;
        };
        row(1, "title", "Instructions for " + game);
        row(2, "title", "");
        row(3, "heading", "Object of the Game");
        row(4, "body", game + " is a simple betting game.   The object of the game is win money.");
        row(5, "body", "");
        row(6, "heading", "Game Summary");
        row(7, "body",
            game + " is a game that was popular in 18th Century England, especially with British "
                   "sailors.    The game is played using three special dice with the faces marked "
                   "with a heart, a club, a spade, a diamond, a crown, and an anchor, and a betting "
                   "mat with six places, each having one of the six dice symbols.   ");
        row(8, "body", "");
        row(9, "body",
            "The Dice Faces:\t\t{DocFace(0)}\t{DocFace(1)}\t{DocFace(2)}\t{DocFace(3)}\t{DocFace(4)}"
            "\t{DocFace(5)}");
        row(10, "body", "");
        row(11, "body", "The Betting Mat:\t         {DocMat}");
        row(12, "body", "");
        row(13, "body",
            "Each player puts a wager on one or more of the spaces on the betting mat. The banker "
            "then rolls all three dice and pays out winnings based on that throw.   If any of the "
            "dice shows a symbol you placed a bet on, you get your bet back   If one of the dice "
            "shows your symbol, the banker also pays you the amount of your bet.   If two of the "
            "dice show your symbol, the banker pays you double your bet.   If all three dice show "
            "your symbol, the banker pays you three times your bet.");
        row(14, "body", "");
        row(15, "heading", "Game Play");
        row(16, "body",
            "You start with a total £200, £130 in £10 notes, £60 in £5 notes, and £10 in £1 coins.");
        row(17, "body", "");
        row(18, "body",
            "£10 Note:    {DocTenPound}\t£5 Note:    {DocFivePound}\t£1 Coin:    {DocOnePound}");
        row(19, "body", "");
        row(20, "body",
            "Drag and drop notes or coins onto the betting mat in the center of the screen.   You "
            "may bet on more than one symbol if you wish.   Bets are limited to 5 notes or coins on "
            "any symbol.   You can move or retrieve bets already placed if you wish, as long as the "
            "dice roll has not begun.   When you are ready, click on the dice cup, and the dice "
            "will roll.   Winnings are paid out automatically.   The display of notes and coins on "
            "the table is limited to 20 of each type, so do not worry if you have more and they are "
            "not shown, they will reappear when there is space for them.");
        row(21, "body", "");
        row(22, "heading", "Dragging and Dropping");
        row(23, "body",
            "Position the mouse over the note or coin to be dragged.   Press and hold down the left "
            "mouse button.   While still holding down the left mouse button, move the mouse to drag "
            "the note or coin to the betting mat square on which you wish to bet.   The tip of the "
            "cursor arrow shows the exact location.   When you have positioned the note or coin "
            "over the betting mat, drop it on the mat by releasing the left mouse button.   "
            "Whenever you are not positioned correctly over a betting square, the cursor will show "
            "the no-drop symbol ({NoDrop}).   If you drop while the no-drop symbol is displayed, "
            "the note or coin will return to your pile.");
        row(24, "body", "");
        row(25, "heading", "Getting Change");
        row(26, "body",
            "If you run short of the lower denominations, use the \"Get Change\" button to break "
            "down the higher denomination notes.   The \"Get Change\" button is only available "
            "when there is no money on the betting mat, and you have less than 20 £5 notes or less "
            "than 20 £1 coins.");
        row(27, "body", "");
        row(28, "heading", "Running Out of Money");
        row(29, "body",
            "When you have no money left, a dialogue box will appear, inviting you to accept a "
            "further £200.   If you refuse, the game will end.");
        row(30, "body", "");
        row(31, "heading", "Money From Previous Games");
        row(32, "body",
            "If there is any money left from your last game, it will be remembered, and at the "
            "start of a new game, a dialogue box will appear asking if you wish to play with this "
            "amount.   If you refuse, you will start with the normal £200.");
        row(33, "body", "");
        row(34, "heading", "Options");
        row(35, "body", "Sounds may be turned on and off in the Options menu.");
        row(36, "body", "");
        row(37, "heading", "Support");
        row(38, "body", QString("Email us at [address:mailto:") + BuildInfo::SupportEmail + "]");
        row(39, "body", "");
        row(40, "heading", "WebSite");
        row(41, "body", QString("Visit us at [address:") + BuildInfo::WebAddress + "]");
        row(42, "body", "");
    }
    void paragraphs()
    {
        QFETCH(QString, style);
        QFETCH(QString, text);
        Opened o;
        QCOMPARE(o.doc->blockCount(), 42);
        const int n = QString(QTest::currentDataTag()).section(' ', 0, 0).toInt();
        const QTextBlock block = o.doc->findBlockByNumber(n - 1);
        QCOMPARE(transcribe(block, style), text);
        const StyleLook look = styles().value(style);
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, look.alignment);
        // An empty paragraph keeps its style's height.
        if (text.isEmpty())
            QCOMPARE(styleOf(block.charFormat()), style);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QVERIFY2(!it.fragment().charFormat().isAnchor(), "the addresses lead nowhere");
    }

    // Every picture is the store's own, shown at its own size.
    void pictures()
    {
        Opened o;
        QStringList seen;
        for (QTextBlock b = o.doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (!f.isImageFormat())
                    continue;
                const QTextImageFormat image = f.toImageFormat();
                const QPixmap& stored = Graphics::instance().picture(image.name());
                QVERIFY2(!stored.isNull(), qPrintable(image.name()));
                QCOMPARE(QSizeF(image.width(), image.height()), stored.deviceIndependentSize());
                const QVariant res = o.doc->resource(QTextDocument::ImageResource, QUrl(image.name()));
                QCOMPARE(res.value<QPixmap>().cacheKey(), stored.cacheKey());
                seen << image.name();
            }
        }
        QCOMPARE(seen, QStringList({"DocFace(0)", "DocFace(1)", "DocFace(2)", "DocFace(3)",
                                    "DocFace(4)", "DocFace(5)", "DocMat", "DocTenPound",
                                    "DocFivePound", "DocOnePound", "NoDrop"}));
    }

    // What follows a tab starts on a multiple of 48 pixels.
    void tabStops_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("tabs");
        QTest::newRow("the dice faces") << 9 << 7;
        QTest::newRow("the betting mat") << 11 << 1;
        QTest::newRow("the money") << 18 << 2;
    }
    void tabStops()
    {
        QFETCH(int, paragraph);
        QFETCH(int, tabs);
        Opened o;
        const QTextBlock block = o.doc->findBlockByNumber(paragraph - 1);
        const QString text = block.text();
        QList<qreal> stops;
        for (int i = 0; i < text.size(); ++i)
            if (text.at(i) == '\t')
                stops << xAt(block, block.position() + i + 1);
        QCOMPARE(stops.size(), tabs);
        qreal last = 0;
        for (qreal x : stops) {
            QVERIFY2(x > last, qPrintable(QString::number(x)));
            QCOMPARE(x, 48.0 * std::round(x / 48.0));
            last = x;
        }
    }

    // The six faces stand one tab stop apart.
    void facesInARow()
    {
        Opened o;
        const QTextBlock block = o.doc->findBlockByNumber(8);
        const QList<int> at = picturePositions(block);
        QCOMPARE(at.size(), 6);
        for (int i = 1; i < 6; ++i)
            QCOMPARE(xAt(block, at[i]) - xAt(block, at[i - 1]), 48.0);
    }

    void view()
    {
        Opened o;
        QVERIFY(o.view->isReadOnly());
        QCOMPARE(o.view->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::ToolTipBase));
        // The empty second paragraph shows nothing but the background.
        const QRectF second = o.doc->documentLayout()->blockBoundingRect(o.doc->findBlockByNumber(1));
        const QImage shot = o.view->viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(o.view->viewport()->width() - 20, int(second.center().y())),
                 QApplication::palette().color(QPalette::ToolTipBase));
        // Paragraphs wrap at the view's width: nothing to scroll sideways.
        QVERIFY(o.doc->findBlockByNumber(12).layout()->lineCount() > 1);
        QCOMPARE(o.view->horizontalScrollBar()->maximum(), 0);
    }

    // It opens at its start, and scrolls down to the last heading.
    void scrolling()
    {
        Opened o;
        QScrollBar* bar = o.view->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(o.view->cursorForPosition(QPoint(20, 10)).block().blockNumber(), 0);
        bar->setValue(bar->maximum());
        const QRectF webSite =
            o.doc->documentLayout()->blockBoundingRect(o.doc->findBlockByNumber(39));
        QVERIFY(webSite.top() - bar->value() >= 0);
        QVERIFY(webSite.bottom() - bar->value() <= o.view->viewport()->height());
    }


    // "Return" has the focus, so Enter presses it; it is no cancel button,
    // and Enter inside the view does nothing.
    void keys_data()
    {
        QTest::addColumn<bool>("inView");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << false << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape") << false << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter in the view") << true << int(Qt::Key_Return) << false;
    }
    void keys()
    {
        QFETCH(bool, inView);
        QFETCH(int, key);
        QFETCH(bool, closes);
        OpenScreen s("frmHelp");
        QVERIFY(s.activate());
        QCOMPARE(QApplication::focusWidget(), s.child("Command1"));
        if (inView)
            s.child("RichTextBox1")->setFocus();
        s.press(Qt::Key(key));
        QCOMPARE(s.host.closed, closes ? QStringList{"frmHelp"} : QStringList{});
    }

    // The page keys and arrows scroll the document from "Return", and the
    // focus stays there.
    void pageKeys_data()
    {
        QTest::addColumn<bool>("inView");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fromEnd"); // starts at the bottom, else the top
        QTest::addColumn<QString>("to");   // "page", "line", "end", "start", and "-" forms
        const auto rows = [](const char* focus, bool inView) {
            const auto row = [&](const char* name, Qt::Key key, bool fromEnd, const char* to) {
                QTest::addRow("%s: %s", focus, name) << inView << int(key) << fromEnd << QString(to);
            };
            row("Page Down", Qt::Key_PageDown, false, "page");
            row("Down", Qt::Key_Down, false, "line");
            row("End", Qt::Key_End, false, "end");
            row("Page Up", Qt::Key_PageUp, true, "-page");
            row("Up", Qt::Key_Up, true, "-line");
            row("Home", Qt::Key_Home, true, "start");
        };
        rows("Return", false);
    }
    void pageKeys()
    {
        QFETCH(bool, inView);
        QFETCH(int, key);
        QFETCH(bool, fromEnd);
        QFETCH(QString, to);
        OpenScreen s("frmHelp");
        QVERIFY(s.activate());
        auto* view = s.child<QTextBrowser>("RichTextBox1");
        QWidget* holder = inView ? static_cast<QWidget*>(view) : s.child("Command1");
        holder->setFocus(Qt::TabFocusReason);
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 2 * bar->pageStep());
        bar->setValue(fromEnd ? bar->maximum() : 0);
        const int line = bar->singleStep(), page = bar->pageStep(), end = bar->maximum();
        const QHash<QString, int> expected{{"page", page},        {"line", line},
                                           {"end", end},          {"-page", end - page},
                                           {"-line", end - line}, {"start", 0}};
        s.press(Qt::Key(key));
        QCOMPARE(bar->value(), expected.value(to));
        QCOMPARE(QApplication::focusWidget(), holder);
        QVERIFY(s.host.closed.isEmpty());
    }

    // The view draws its focus when the keyboard puts it there: a ring in
    // the highlight colour along its visible edges; a click shows none.
    void viewShowsItsFocus_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Tab") << false;
        QTest::newRow("click") << true;
    }
    void viewShowsItsFocus()
    {
        QFETCH(bool, byMouse);
        OpenScreen s("frmHelp");
        QVERIFY(s.activate());
        auto* view = s.child<QTextBrowser>("RichTextBox1");
        QWidget* page = view->viewport();
        const QColor ring = view->palette().color(QPalette::Highlight);
        const auto edges = [&] {
            const QImage shot = s.shot();
            const QPoint o = page->mapTo(s.screen, QPoint(0, 0));
            const int right = std::min(o.x() + page->width(), s.screen->width()) - 1;
            const int bottom = o.y() + page->height() - 1;
            const int midY = o.y() + page->height() / 2, midX = o.x() + page->width() / 2;
            return QList<QColor>{shot.pixelColor(o.x(), midY), shot.pixelColor(right, midY),
                                 shot.pixelColor(midX, o.y()), shot.pixelColor(midX, bottom)};
        };
        const QList<QColor> none(4, ring);
        QVERIFY(!edges().contains(ring));
        if (byMouse)
            QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(300, 20));
        else
            s.press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        if (byMouse)
            QVERIFY(!edges().contains(ring));
        else
            QCOMPARE(edges(), none);
        // Scrolled, the ring stays at the edges.
        s.press(Qt::Key_PageDown);
        if (!byMouse)
            QCOMPARE(edges(), none);
        s.press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.child("Command1"));
        QVERIFY(!edges().contains(ring));
    }

    // A screen reader reads each picture of the document in words, in its
    // place, and its offsets in that text lead to the right places of the
    // view and back.
    void picturesForReaders()
    {
        Opened o;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o.view);
        QVERIFY(iface);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        const QString all = text->text(0, text->characterCount());
        QVERIFY2(!all.contains(QChar::ObjectReplacementCharacter), "a picture without words");
        for (const QString& part :
             {QStringLiteral("The Dice Faces:\t\theart,\tspade,\tdiamond,\tclub,\tcrown,\tanchor\n"),
              QStringLiteral("The Betting Mat:\t         six squares: heart, spade, diamond, club, "
                             "crown, anchor\n"),
              QStringLiteral("£10 Note:    picture of a £10 note\t£5 Note:    picture of a £5 "
                             "note\t£1 Coin:    picture of a £1 coin\n"),
              QStringLiteral("the cursor will show the no-drop symbol (a circle crossed by a bar).   "),
              QStringLiteral("\nGame Play\n")})
            QVERIFY2(all.contains(part), qPrintable(part));
        QCOMPARE(text->text(0, 24), QStringLiteral("Instructions for ") + BuildInfo::Title);

        // Past the pictures, an offset still finds its paragraph.
        const int gamePlay = int(all.indexOf(QStringLiteral("\nGame Play\n"))) + 1;
        text->setCursorPosition(gamePlay);
        QCOMPARE(o.view->textCursor().block().text(), QStringLiteral("Game Play"));
        QCOMPARE(o.view->textCursor().positionInBlock(), 0);
        QCOMPARE(text->cursorPosition(), gamePlay);
        // The point over the mat's picture is in the mat's words.
        const QTextBlock matBlock = o.doc->findBlockByNumber(10);
        const QList<int> mat = picturePositions(matBlock);
        QCOMPARE(mat.size(), 1);
        QTextCursor atMat(o.doc);
        atMat.setPosition(mat.first());
        const QRect r = o.view->cursorRect(atMat);
        const QPoint over = o.view->viewport()->mapToGlobal(r.topLeft() + QPoint(20, 5));
        const int matWords = int(all.indexOf(QStringLiteral("six squares")));
        const int at = text->offsetAtPoint(over);
        QVERIFY2(at >= matWords && at < matWords + 56, qPrintable(QString::number(at)));
    }

    // In the view the keys move a caret, as in a help viewer, and the page
    // follows it: the reader's keys read from where it stands.
    void caretKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromEnd");
        QTest::addColumn<QString>("to"); // "next line", "next word", "page", "end", "start"
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << false << "next line";
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << false
                                    << "next word";
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << false << "page";
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << false << "end";
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << true
                                   << "start";
    }
    void caretKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromEnd);
        QFETCH(QString, to);
        OpenScreen s("frmHelp");
        QVERIFY(s.activate());
        auto* view = s.child<QTextBrowser>("RichTextBox1");
        view->setFocus(Qt::TabFocusReason);
        QCOMPARE(view->textCursor().position(), 0);
        if (fromEnd)
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QScrollBar* bar = view->verticalScrollBar();
        const int endPosition = view->document()->characterCount() - 1;
        // The page's own margin may stay out of sight at either end.
        const int margin = int(view->document()->documentMargin());
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QTextCursor c = view->textCursor();
        if (to == "next line") {
            QCOMPARE(c.blockNumber(), 1);
            QCOMPARE(bar->value(), 0);
        } else if (to == "next word") {
            QCOMPARE(c.position(), int(QStringLiteral("Instructions ").size()));
        } else if (to == "page") {
            QVERIFY(bar->value() > 0);
        } else if (to == "end") {
            QCOMPARE(c.position(), endPosition);
            QVERIFY(bar->value() >= bar->maximum() - margin);
        } else {
            QCOMPARE(c.position(), 0);
            QVERIFY(bar->value() <= margin);
        }
        // The page shows the caret.
        QVERIFY(view->cursorRect().top() >= 0);
        QVERIFY(view->cursorRect().bottom() <= view->viewport()->height());
        QVERIFY(!c.hasSelection());
        // Nothing can be typed.
        const QString before = view->toPlainText();
        QTest::keyClicks(view, QStringLiteral("x"));
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(view->toPlainText(), before);
        QCOMPARE(QApplication::focusWidget(), view);
    }

    // A reader reads the document line by line as the view shows it: the
    // lines follow one another without a gap, each as wide as the view
    // wraps it, a paragraph's last one with its line feed; the caret's
    // line is the one the view shows the caret on.
    void linesForReaders()
    {
        Opened o;
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(o.view)->textInterface();
        QVERIFY(text);
        const QString all = text->text(0, text->characterCount());
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("Instructions for ") + BuildInfo::Title + u'\n');
        QString walked;
        int lines = 0, offset = 0;
        while (offset < all.size()) {
            const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY(end > start);
            walked += line;
            offset = end;
            ++lines;
            QVERIFY(lines < 1000);
        }
        QCOMPARE(walked, all);
        const int paragraphs = o.doc->blockCount();
        QVERIFY2(lines > paragraphs + 10, qPrintable(QString::number(lines)));

        // Before and after walk the same lines.
        const int rules = int(all.indexOf(QStringLiteral("Each player puts a wager")));
        const QString first = text->textAtOffset(rules, QAccessible::LineBoundary, &start, &end);
        QVERIFY(!first.contains(u'\n'));
        int s2 = -1, e2 = -1;
        const QString second = text->textAfterOffset(rules, QAccessible::LineBoundary, &s2, &e2);
        QCOMPARE(s2, end);
        int s3 = -1, e3 = -1;
        QCOMPARE(text->textBeforeOffset(s2, QAccessible::LineBoundary, &s3, &e3), first);
        QCOMPARE(s3, start);
        QCOMPARE(all.mid(start, e2 - start), first + second);
        QCOMPARE(text->textBeforeOffset(0, QAccessible::LineBoundary, &s3, &e3), QString());

        // The view's Down moves the reader's caret to the next of those lines.
        o.view->setFocus();
        text->setCursorPosition(rules);
        QTest::keyClick(o.view, Qt::Key_Down);
        const int caret = text->cursorPosition();
        QVERIFY(caret >= s2 && caret < e2);
        QCOMPARE(text->textAtOffset(caret, QAccessible::LineBoundary, &s3, &e3), second);
    }

    void tabOrder()
    {
        OpenScreen s("frmHelp");
        QVERIFY(s.activate());
        QCOMPARE(tabWalk(s, 2), QStringList({"RichTextBox1", "Command1"}));
    }
};

QTEST_MAIN(TestInstructions)
#include "test_instructions.moc"
