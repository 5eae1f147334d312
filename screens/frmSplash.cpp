#include "frmSplash.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "ScreenKit.h"
#include "WoodButton.h"
#include "ScreenHost.h"
#include "Services.h"
#include "SoundEffects.h"
#include "ScreenNames.h"

#include <QGroupBox>
#include <QPainter>

using namespace ScreenKit;

namespace {
// A group box with a thin etched border, grey over white, that stays
// visible on the light yellow of the screen.
class EtchedFrame final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.setPen(QColor(128, 128, 128));
        p.drawRect(r.adjusted(0, 0, -2, -2));
        p.setPen(QColor(255, 255, 255));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
};

// The words stand on the middle of three lines, in the middle of the face.
QString threeLineCaption(const QString& words)
{
    return QStringLiteral("\r\n") + words + QStringLiteral("\r\n");
}
} // namespace

frmSplash::frmSplash(ScreenHost& host, QWidget* parent)
    : Screen(host, ScreenNames::Splash, parent)
{
    setFixedSize(632, 406);
    fillBackground(this, ScreenBackground);
    setFont(serif(12, Bold));
    nameForReaders(this, tr("Title screen"));

    auto* frame = new EtchedFrame(this);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setGeometry(8, 0, 615, 297);
    fillBackground(frame, ScreenBackground);

    m_image = addPicture(frame, QStringLiteral("Image1"), {8, 24});
    nameForReaders(m_image, tr("%1 emblem").arg(QString::fromUtf8(BuildInfo::Title)));
    m_companyProduct = addLabel(frame, QStringLiteral("lblCompanyProduct"), {136, 24, 468, 36},
                                QString(), serif(24, Bold), Qt::AlignHCenter);
    addLabel(frame, QStringLiteral("lblWarning"), {136, 80, 468, 45}, tr("presents"),
             serif(24, Bold | Italic), Qt::AlignHCenter);
    m_productName = addLabel(frame, QStringLiteral("lblProductName"), {136, 128, 468, 63},
                             QString(), serif(42, Bold | Italic), Qt::AlignHCenter, TitleText);

    const QFont captionFont = serif(15.75, Bold);
    m_instructions = new WoodButton(QStringLiteral("Instructions"), {8, 312, 150, 81}, this);
    m_options = new WoodButton(QStringLiteral("cmdOptions"), {163, 312, 150, 81}, this);
    m_playGame = new WoodButton(QStringLiteral("PlayGame"), {318, 312, 150, 81}, this);
    m_exit = new WoodButton(QStringLiteral("ExitButton"), {473, 312, 150, 81}, this);
    for (WoodButton* b : {m_instructions, m_options, m_playGame, m_exit})
        b->setFont(captionFont);
    // The captions carry blank lines for their place on the face; a screen
    // reader gets the words alone.
    nameForReaders(m_instructions, tr("Instructions"), tr("Opens the rules of the game and how to play it"));
    nameForReaders(m_options, tr("Options"), tr("Opens the options: sound effects off or on"));
    nameForReaders(m_playGame, tr("Play Game"), tr("Closes the title screen and opens the game table"));
    nameForReaders(m_exit, tr("Exit"), tr("Ends the program"));

    setTabOrder(m_exit, m_options);
    setTabOrder(m_options, m_playGame);
    setTabOrder(m_playGame, m_instructions);

    connect(m_instructions, &QPushButton::clicked, this,
            [this] { this->host().showScreen(ScreenNames::Help); });
    connect(m_options, &QPushButton::clicked, this,
            [this] { this->host().showScreen(ScreenNames::Options); });
    connect(m_playGame, &QPushButton::clicked, this, &frmSplash::playGame);
    connect(m_exit, &QPushButton::clicked, this, [this] { this->host().exitProgram(); });
}

void frmSplash::open()
{
    m_productName->setText(QString::fromUtf8(BuildInfo::Title));
    m_companyProduct->setText(QString::fromUtf8(BuildInfo::Company));
    setPicture(m_image, Graphics::instance().picture(QStringLiteral("Tavelin128")));
    // Only ever opened at start-up, with the frame in its normal state.
    host().placeScreen(this, 0, 0);
    m_instructions->setText(threeLineCaption(tr("Instructions")));
    m_playGame->setText(threeLineCaption(tr("Play Game")));
    m_options->setText(threeLineCaption(tr("Options")));
    m_exit->setText(threeLineCaption(tr("Exit")));
    const QPixmap& wood = Graphics::instance().picture(QStringLiteral("Wood"));
    for (WoodButton* b : {m_instructions, m_playGame, m_options, m_exit})
        b->setFace(wood);
    host().showInFront(this);
    host().services().sound.PlaySoundEffect(SoundEffect::RuleBritannia);
    m_playGame->setFocus(Qt::OtherFocusReason);
}

void frmSplash::playGame()
{
    // Closing may destroy this screen once control returns to the event
    // loop; take the host first and touch nothing of ours afterwards.
    ScreenHost& frame = host();
    frame.closeScreen(this);
    frame.showScreen(ScreenNames::Game);
}
