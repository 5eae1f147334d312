#include "frmOptions.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "ScreenKit.h"
#include "WoodButton.h"
#include "ScreenHost.h"
#include "Services.h"
#include "FocusVisible.h"
#include "ScreenNames.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

using namespace ScreenKit;

namespace {
// What a screen reader is told of this screen beyond the words it shows.
namespace ReaderTexts {
QString optionEffect(int index)
{
    return index == 0 ? QCoreApplication::translate("frmOptions", "Switches the sound effects off")
                      : QCoreApplication::translate("frmOptions", "Switches the sound effects on");
}
QString okDescription(const QString& selected)
{
    return QCoreApplication::translate("frmOptions", "%1 is selected. Closes the options").arg(selected);
}
} // namespace ReaderTexts
} // namespace

frmOptions::frmOptions(ScreenHost& host, QWidget* parent)
    : Screen(host, ScreenNames::Options, parent)
{
    setFixedSize(632, 406);
    fillBackground(this, ScreenBackground);
    setFont(serif(12, Bold));
    nameForReaders(this, tr("Options screen"));

    m_emblems[0] = addPicture(this, QStringLiteral("Image1(0)"), {8, 16});
    m_emblems[1] = addPicture(this, QStringLiteral("Image1(1)"), {496, 16});
    for (QLabel* emblem : m_emblems)
        nameForReaders(emblem, tr("%1 emblem").arg(QString::fromUtf8(BuildInfo::Title)));
    addLabel(this, QStringLiteral("lblTitle"), {168, 32, 296, 56}, tr("Options"),
             serif(36, Bold | Italic), Qt::AlignHCenter, TitleText);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const int tops[2] = {152, 208};
    for (int i = 0; i < 2; ++i) {
        auto* option = new OptionButton(this);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option->setGeometry(232, tops[i], 17, 25);
        fillBackground(option, ScreenBackground);
        group->addButton(option, i);
        m_options[i] = option;
    }
    // The words beside the buttons are only words: clicking them does nothing.
    QLabel* words[2] = {
        addLabel(this, QStringLiteral("Label1(0)"), {280, 152, 129, 33},
                 tr("Sounds Off"), serif(18, Bold | Italic), Qt::AlignLeft,
                 QColor(0, 0, 0)),
        addLabel(this, QStringLiteral("Label1(1)"), {280, 208, 129, 25},
                 tr("Sounds On"), serif(18, Bold | Italic), Qt::AlignLeft,
                 QColor(255, 0, 0)),
    };
    // The option buttons carry no text of their own: they take the words
    // beside them as their names. The words are not made their labels as
    // well: a reader then says them twice.
    for (int i = 0; i < 2; ++i) {
        nameForReaders(m_options[i], words[i]->text(), ReaderTexts::optionEffect(i));
        m_words[i] = words[i];
        // The mark is small: the focus is framed with its words, in plain view.
        m_options[i]->installEventFilter(this);
    }

    m_ok = new WoodButton(QStringLiteral("cmdOK"), {266, 312, 100, 26}, this);
    m_ok->setText(tr("OK"));
    nameForReaders(m_ok, tr("OK"));
    makeDefaultAndCancel(this, m_ok);

    // A selection made by the program counts as a click too, so opening runs
    // the rule once and sets the switch to the state it already has.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optionClicked(id);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { this->host().closeScreen(this); });
}

QRect frmOptions::focusFrame(int index) const
{
    constexpr int margin = 3;
    return m_options[index]->geometry().united(m_words[index]->geometry()).adjusted(-margin, -margin,
                                                                                   margin, margin);
}

void frmOptions::paintEvent(QPaintEvent*)
{
    for (int i = 0; i < 2; ++i) {
        if (!m_options[i]->hasFocus() || !FocusVisible::shown())
            continue;
        QPainter p(this);
        constexpr int width = 2;
        p.setPen(QPen(palette().color(QPalette::Highlight), width, Qt::SolidLine, Qt::SquareCap,
                      Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(focusFrame(i)).adjusted(width / 2.0, width / 2.0, -width / 2.0,
                                                  -width / 2.0));
    }
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (int i = 0; i < 2; ++i)
            if (watched == m_options[i])
                update(focusFrame(i));
    return Screen::eventFilter(watched, event);
}

void frmOptions::optionClicked(int index)
{
    host().services().soundOn = index == 1;
    // "OK" has the focus when the screen opens: it tells the choice, so a
    // reader hears which is selected without going to look.
    m_ok->setAccessibleDescription(ReaderTexts::okDescription(m_words[index]->text()));
}

void frmOptions::open()
{
    placeByOpeningRule();
    m_options[host().services().soundOn ? 1 : 0]->setChecked(true);
    m_ok->setFace(Graphics::instance().picture(QStringLiteral("Wood")));
    for (QLabel* emblem : m_emblems)
        setPicture(emblem, Graphics::instance().picture(QStringLiteral("Tavelin128")));
    host().showInFront(this);
    m_ok->setFocus(Qt::OtherFocusReason);
}
