#include "InstructionsDocument.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "ScreenKit.h"

#include <QCoreApplication>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

namespace {

enum class Style { Title, Heading, Body };

// One run of a paragraph: words in the paragraph's style, a picture from the
// store, or an address (styled words that lead nowhere).
struct Piece {
    enum Kind { Words, Picture, Address } kind;
    QString value;
    QString altText; // a picture's words for those who cannot see it
};

struct Paragraph {
    Style style;
    QList<Piece> pieces;
};

// The document's words in the player's language: marked where they stand
// (QT_TR_NOOP) so the translation tools find them, looked up as the
// document is built.
QString tx(const char* source) { return QCoreApplication::translate("InstructionsDocument", source); }

Piece words(const char* s) { return {Piece::Words, tx(s), {}}; }
Piece words(const QString& s) { return {Piece::Words, s, {}}; }
Piece picture(const QString& name, const char* altText) { return {Piece::Picture, name, tx(altText)}; }
Piece address(const QString& s) { return {Piece::Address, s, {}}; }

Paragraph title(QList<Piece> p) { return {Style::Title, std::move(p)}; }
Paragraph heading(const char* s) { return {Style::Heading, {words(s)}}; }
Paragraph body(QList<Piece> p) { return {Style::Body, std::move(p)}; }
Paragraph empty(Style style = Style::Body) { return {style, {}}; }

} // namespace

class InstructionsDocument {
    Q_DECLARE_TR_FUNCTIONS(InstructionsDocument)
public:
    static QList<Paragraph> paragraphs();
};

QList<Paragraph> InstructionsDocument::paragraphs()
{
    const QString game = QString::fromUtf8(BuildInfo::Title);
    const QString tab = QStringLiteral("\t");

    const char* const symbols[6] = {QT_TR_NOOP("heart,"), QT_TR_NOOP("spade,"), QT_TR_NOOP("diamond,"),
                                    QT_TR_NOOP("club,"),  QT_TR_NOOP("crown,"), QT_TR_NOOP("anchor")};
    QList<Piece> faces{words(QT_TR_NOOP("The Dice Faces:\t"))};
    for (int i = 0; i < 6; ++i)
        faces << words(tab) << picture(QStringLiteral("DocFace(%1)").arg(i), symbols[i]);

    return {
        title({words(tx(QT_TR_NOOP("Instructions for %1")).arg(game))}),
        empty(Style::Title),
        heading(QT_TR_NOOP("Object of the Game")),
        body({words(tx(QT_TR_NOOP("%1 is a simple betting game.   "
                           "The object of the game is win money.")).arg(game))}),
        empty(),
        heading(QT_TR_NOOP("Game Summary")),
        body({words(tx(QT_TR_NOOP("%1 is a game that was popular in 18th Century England, especially with British sailors.    "
                           "The game is played using three special dice with the faces marked with a heart, a club, a spade, a diamond, a crown, and an anchor, and a betting mat with six places, each having one of the six dice symbols.   ")).arg(game))}),
        empty(),
        body(faces),
        empty(),
        body({words(QT_TR_NOOP("The Betting Mat:\t         ")), picture(QStringLiteral("DocMat"),
                         QT_TR_NOOP("six squares: heart, spade, diamond, club, crown, anchor"))}),
        empty(),
        body({words(QT_TR_NOOP("Each player puts a wager on one or more of the spaces on the betting mat. The banker then rolls all three dice and pays out winnings based on that throw.   "
                        "If any of the dice shows a symbol you placed a bet on, you get your bet back   "
                        "If one of the dice shows your symbol, the banker also pays you the amount of your bet.   "
                        "If two of the dice show your symbol, the banker pays you double your bet.   "
                        "If all three dice show your symbol, the banker pays you three times your bet."))}),
        empty(),
        heading(QT_TR_NOOP("Game Play")),
        body({words(QT_TR_NOOP("You start with a total £200, £130 in £10 notes, £60 in £5 notes, and £10 in £1 coins."))}),
        empty(),
        body({words(QT_TR_NOOP("£10 Note:    ")), picture(QStringLiteral("DocTenPound"), QT_TR_NOOP("picture of a £10 note")), words(tab),
              words(QT_TR_NOOP("£5 Note:    ")), picture(QStringLiteral("DocFivePound"), QT_TR_NOOP("picture of a £5 note")), words(tab),
              words(QT_TR_NOOP("£1 Coin:    ")), picture(QStringLiteral("DocOnePound"), QT_TR_NOOP("picture of a £1 coin"))}),
        empty(),
        body({words(QT_TR_NOOP("Drag and drop notes or coins onto the betting mat in the center of the screen.   "
                        "You may bet on more than one symbol if you wish.   "
                        "Bets are limited to 5 notes or coins on any symbol.   "
                        "You can move or retrieve bets already placed if you wish, as long as the dice roll has not begun.   "
                        "When you are ready, click on the dice cup, and the dice will roll.   "
                        "Winnings are paid out automatically.   "
                        "The display of notes and coins on the table is limited to 20 of each type, so do not worry if you have more and they are not shown, they will reappear when there is space for them."))}),
        empty(),
        heading(QT_TR_NOOP("Dragging and Dropping")),
        // The no-drop sign is drawn as a picture of the pointer shape itself,
        // so it reads the same whatever symbol fonts the desktop has.
        body({words(QT_TR_NOOP("Position the mouse over the note or coin to be dragged.   "
                        "Press and hold down the left mouse button.   "
                        "While still holding down the left mouse button, move the mouse to drag the note or coin to the betting mat square on which you wish to bet.   "
                        "The tip of the cursor arrow shows the exact location.   "
                        "When you have positioned the note or coin over the betting mat, drop it on the mat by releasing the left mouse button.   "
                        "Whenever you are not positioned correctly over a betting square, the cursor will show the no-drop symbol (")),
              picture(QStringLiteral("NoDrop"), QT_TR_NOOP("a circle crossed by a bar")),
              words(QT_TR_NOOP(").   "
                        "If you drop while the no-drop symbol is displayed, the note or coin will return to your pile."))}),
        empty(),
        heading(QT_TR_NOOP("Getting Change")),
        body({words(QT_TR_NOOP("If you run short of the lower denominations, use the \"Get Change\" button to break down the higher denomination notes.   "
                        "The \"Get Change\" button is only available when there is no money on the betting mat, and you have less than 20 £5 notes or less than 20 £1 coins."))}),
        empty(),
        heading(QT_TR_NOOP("Running Out of Money")),
        body({words(QT_TR_NOOP("When you have no money left, a dialogue box will appear, inviting you to accept a further £200.   "
                        "If you refuse, the game will end."))}),
        empty(),
        heading(QT_TR_NOOP("Money From Previous Games")),
        body({words(QT_TR_NOOP("If there is any money left from your last game, it will be remembered, and at the start of a new game, a dialogue box will appear asking if you wish to play with this amount.   "
                        "If you refuse, you will start with the normal £200."))}),
        empty(),
        heading(QT_TR_NOOP("Options")),
        body({words(QT_TR_NOOP("Sounds may be turned on and off in the Options menu."))}),
        empty(),
        heading(QT_TR_NOOP("Support")),
        body({words(QT_TR_NOOP("Email us at ")),
              address(QStringLiteral("mailto:") + QString::fromUtf8(BuildInfo::SupportEmail))}),
        empty(),
        heading(QT_TR_NOOP("WebSite")),
        body({words(QT_TR_NOOP("Visit us at ")), address(QString::fromUtf8(BuildInfo::WebAddress))}),
        empty(),
    };
}

namespace {

QTextCharFormat charFormat(Style style)
{
    using namespace ScreenKit;
    QTextCharFormat f;
    switch (style) {
    case Style::Title:
        f.setFont(serif(16, Bold | Italic | Underline));
        f.setForeground(QColor(204, 153, 0));
        break;
    case Style::Heading:
        f.setFont(serif(14, Bold | Italic | Underline));
        f.setForeground(QColor(0, 128, 0));
        break;
    case Style::Body:
        f.setFont(serif(12, Regular));
        f.setForeground(QColor(0, 0, 0));
        break;
    }
    return f;
}

QTextCharFormat addressFormat()
{
    QTextCharFormat f;
    f.setFont(ScreenKit::serif(12, ScreenKit::Underline));
    f.setForeground(QColor(0, 0, 255));
    return f;
}

QTextBlockFormat blockFormat(Style style)
{
    QTextBlockFormat f;
    f.setAlignment(style == Style::Title ? Qt::AlignHCenter : Qt::AlignLeft);
    return f;
}

} // namespace

void buildInstructionsDocument(QTextDocument& doc)
{
    doc.clear();
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(ScreenKit::serif(12, ScreenKit::Regular));
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(48);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);

    QTextCursor cursor(&doc);
    bool first = true;
    for (const Paragraph& para : InstructionsDocument::paragraphs()) {
        const QTextCharFormat style = charFormat(para.style);
        if (first) {
            cursor.setBlockFormat(blockFormat(para.style));
            cursor.setBlockCharFormat(style);
            first = false;
        } else {
            cursor.insertBlock(blockFormat(para.style), style);
        }
        for (const Piece& piece : para.pieces) {
            switch (piece.kind) {
            case Piece::Words:
                cursor.insertText(piece.value, style);
                break;
            case Piece::Address:
                cursor.insertText(piece.value, addressFormat());
                break;
            case Piece::Picture: {
                const QPixmap& pixmap = Graphics::instance().picture(piece.value);
                const QUrl url(piece.value);
                doc.addResource(QTextDocument::ImageResource, url, pixmap);
                QTextImageFormat image;
                image.merge(style);
                image.setName(piece.value);
                // Read out in the picture's place (the document's own text
                // has only an object mark there).
                image.setProperty(QTextFormat::ImageAltText, piece.altText);
                const QSizeF size = pixmap.deviceIndependentSize();
                image.setWidth(size.width());
                image.setHeight(size.height());
                cursor.insertImage(image);
                break;
            }
            }
        }
    }
    doc.setModified(false);
}
