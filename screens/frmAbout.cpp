#include "frmAbout.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "ScreenKit.h"
#include "WoodButton.h"
#include "ScreenHost.h"
#include "Services.h"
#include "ScreenNames.h"

#include <QPainter>

#include <algorithm>

using namespace ScreenKit;

namespace {

// The client area: its background and its lines, under the controls.
class AboutClient final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (const frmAbout::Line& l : frmAbout::lines())
            p.fillRect(frmAbout::band(l.line, l.width) & rect(), l.colour);
    }
};

} // namespace

const QList<frmAbout::Line>& frmAbout::lines()
{
    const QColor olive = ButtonBack;
    static const QList<Line> all{
        // An etched rule, grey over white, above the button.
        {QStringLiteral("Line1(1)"), {8, 129, 316, 129}, 2, QColor(128, 128, 128)},
        {QStringLiteral("Line1(0)"), {8, 131, 316, 131}, 2, QColor(255, 255, 255)},
        // The olive frame along the four edges.
        {QStringLiteral("Line5"), {0, 1, 320, 1}, 3, olive},
        {QStringLiteral("Line4"), {322, 0, 322, 176}, 3, olive},
        {QStringLiteral("Line3"), {0, 174, 320, 174}, 3, olive},
        {QStringLiteral("Line2"), {1, 0, 1, 174}, 3, olive},
    };
    return all;
}

QRect frmAbout::band(const QLine& line, int width)
{
    const int before = width / 2;   // pixels on the upper or left side, centre included
    const int cap = (width + 1) / 2; // square ends, half the width, rounded up
    if (line.dy() == 0) {
        const int x1 = std::min(line.x1(), line.x2()), x2 = std::max(line.x1(), line.x2());
        return QRect(QPoint(x1 - cap + 1, line.y1() - before),
                     QPoint(x2 + cap - 1, line.y1() - before + width - 1));
    }
    const int y1 = std::min(line.y1(), line.y2()), y2 = std::max(line.y1(), line.y2());
    return QRect(QPoint(line.x1() - before, y1 - cap + 1),
                 QPoint(line.x1() - before + width - 1, y2 + cap - 1));
}

frmAbout::frmAbout(ScreenHost& host, QWidget* parent)
    : Screen(host, ScreenNames::About, parent)
{
    setFixedSize(ClientWidth + 2 * Border, ClientHeight + 2 * Border);
    setFont(serif(12, Bold));
    nameForReaders(this, tr("About %1").arg(QString::fromUtf8(BuildInfo::Title)));

    m_client = new AboutClient(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setGeometry(Border, Border, ClientWidth, ClientHeight);
    fillBackground(m_client, AboutBackground);

    m_image = addPicture(m_client, QStringLiteral("Image1"), {16, 16});
    nameForReaders(m_image, tr("%1 emblem").arg(QString::fromUtf8(BuildInfo::Title)));
    m_title = addLabel(m_client, QStringLiteral("lblTitle"), {64, 16, 240, 32}, QString(),
                       serif(21.75, Bold | Italic), Qt::AlignLeft, TitleText);
    m_version = addLabel(m_client, QStringLiteral("lblVersion"), {120, 64, 112, 23}, QString(),
                         serif(14.25, Regular), Qt::AlignLeft);
    m_description = addLabel(m_client, QStringLiteral("lblDescription"), {72, 96, 224, 30},
                             QString(), serif(15.75, Bold), Qt::AlignLeft, QColor(0, 0, 0));

    m_ok = new WoodButton(QStringLiteral("cmdOK"), {218, 140, 98, 26}, m_client);
    m_ok->setText(tr("OK"));
    nameForReaders(m_ok, tr("OK"));
    makeDefaultAndCancel(this, m_ok);
    connect(m_ok, &QPushButton::clicked, this, [this] { this->host().closeScreen(this); });
}

void frmAbout::open()
{
    m_version->setText(tr("Version %1.%2.%3")
                           .arg(BuildInfo::VersionMajor)
                           .arg(BuildInfo::VersionMinor)
                           .arg(BuildInfo::VersionRevision));
    m_title->setText(QString::fromUtf8(BuildInfo::Title));
    m_description->setText(tr("from %1").arg(QString::fromUtf8(BuildInfo::Company)));
    // The focus goes straight to "OK", and a reader reads what is focused:
    // the box's words come with it, before what it does.
    m_ok->setAccessibleDescription(tr("%1, %2. Closes the about box").arg(m_version->text(), m_description->text()));

    placeByOpeningRule();

    m_ok->setFace(Graphics::instance().picture(QStringLiteral("Wood")));
    setPicture(m_image, Graphics::instance().picture(QStringLiteral("Tavelin32")));
    host().showInFront(this);
    m_ok->setFocus(Qt::OtherFocusReason);
}

void frmAbout::paintEvent(QPaintEvent*)
{
    // The fixed dialog border, three pixels of raised edge: light outside
    // above and left, dark outside below and right, then the face colour.
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.color(QPalette::Button));
    auto ring = [&p](const QRect& q, const QColor& topLeft, const QColor& bottomRight) {
        p.fillRect(QRect(q.topLeft(), QPoint(q.right() - 1, q.top())), topLeft);
        p.fillRect(QRect(q.topLeft(), QPoint(q.left(), q.bottom() - 1)), topLeft);
        p.fillRect(QRect(QPoint(q.left(), q.bottom()), q.bottomRight()), bottomRight);
        p.fillRect(QRect(QPoint(q.right(), q.top()), q.bottomRight()), bottomRight);
    };
    ring(r, pal.color(QPalette::Midlight), pal.color(QPalette::Shadow));
    ring(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}
