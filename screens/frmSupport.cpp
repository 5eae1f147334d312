#include "frmSupport.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "ScreenKit.h"
#include "WoodButton.h"
#include "ScreenHost.h"
#include "ScreenNames.h"

#include <QDesktopServices>
#include <QUrl>

using namespace ScreenKit;

namespace {
// Hands the request to the desktop, which starts the user's program for it
// and does not wait. Whether a program was found is not the player's
// concern here: the screen carries on either way.
void openWithDesktop(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
} // namespace

frmSupport::frmSupport(ScreenHost& host, QWidget* parent)
    : Screen(host, ScreenNames::Support, parent)
{
    setFixedSize(632, 406);
    fillBackground(this, ScreenBackground);
    setFont(serif(12, Bold));
    nameForReaders(this, tr("Support screen"));

    m_emblems[1] = addPicture(this, QStringLiteral("Image1(1)"), {8, 16});
    m_emblems[0] = addPicture(this, QStringLiteral("Image1(0)"), {496, 16});
    for (QLabel* emblem : m_emblems)
        nameForReaders(emblem, tr("%1 emblem").arg(QString::fromUtf8(BuildInfo::Title)));

    const QColor red(255, 0, 0), blue(0, 0, 255);
    addLabel(this, QStringLiteral("Label1"), {91, 8, 450, 49}, tr("Support"),
             serif(27.75, Bold), Qt::AlignHCenter, TitleText);
    addLabel(this, QStringLiteral("Label2"), {91, 80, 450, 33},
             tr("For All Support Questions"), serif(18, Bold), Qt::AlignHCenter, red);
    addLabel(this, QStringLiteral("Label3"), {91, 120, 450, 33}, tr("Email Us at"),
             serif(18, Bold), Qt::AlignHCenter, red);
    auto* email = new ClickableLabel(this);
    styleLabel(email, QStringLiteral("Label4"), {91, 160, 450, 33},
               QString::fromUtf8(BuildInfo::SupportEmail), serif(18, Bold | Underline),
               Qt::AlignHCenter, blue);
    addLabel(this, QStringLiteral("Label5"), {91, 208, 450, 33},
             tr("Or Visit Our Web Site at"), serif(18, Bold), Qt::AlignHCenter, red);
    auto* web = new ClickableLabel(this);
    styleLabel(web, QStringLiteral("Label6"), {91, 248, 450, 33},
               QString::fromUtf8(BuildInfo::WebHost), serif(18, Bold | Underline),
               Qt::AlignHCenter, blue);
    // Only the colour and the underline mark the addresses: the pointer
    // keeps its arrow over them.
    for (QLabel* link : {static_cast<QLabel*>(email), static_cast<QLabel*>(web)})
        link->setCursor(Qt::ArrowCursor);
    nameForReaders(email, tr("Email %1").arg(QString::fromUtf8(BuildInfo::SupportEmail)),
                   tr("Opens a new message to support in your mail program"));
    nameForReaders(web, tr("Visit %1").arg(QString::fromUtf8(BuildInfo::WebHost)),
                   tr("Opens the web site in your browser"));

    connect(email, &ClickableLabel::clicked, this, [] {
        openWithDesktop(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(BuildInfo::SupportEmail)));
    });
    connect(web, &ClickableLabel::clicked, this,
            [] { openWithDesktop(QUrl(QString::fromUtf8(BuildInfo::WebAddress))); });

    m_ok = new WoodButton(QStringLiteral("cmdOK"), {266, 312, 100, 26}, this);
    m_ok->setText(tr("Return"));
    nameForReaders(m_ok, tr("Return"), tr("Closes the support screen"));
    makeDefaultAndCancel(this, m_ok);
    connect(m_ok, &QPushButton::clicked, this, [this] { this->host().closeScreen(this); });
}

void frmSupport::open()
{
    placeByOpeningRule();
    m_ok->setFace(Graphics::instance().picture(QStringLiteral("Wood")));
    for (QLabel* emblem : m_emblems)
        setPicture(emblem, Graphics::instance().picture(QStringLiteral("Tavelin128")));
    host().showInFront(this);
    // The only control that takes the focus has it from the start.
    m_ok->setFocus(Qt::OtherFocusReason);
}
