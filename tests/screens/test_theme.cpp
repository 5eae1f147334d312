// Under a dark desktop theme every screen looks exactly as under a light
// one: dark words on the screens' own light grounds. The windows a screen
// opens (menus, message boxes) take the desktop's colours.
#include "AnyScreen.h"

#include "ScreenKit.h"
#include "WoodButton.h"
#include "FocusVisible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QTextBrowser>
#include <QTextLayout>

#include <cmath>

using namespace checks;

namespace {

const QColor DarkWindow(45, 45, 45), DarkWords(230, 230, 230);

// A dark theme as a desktop hands it over: light words on dark grounds in
// every role, the tooltip included unless told otherwise.
QPalette darkDesktop(const QColor& tooltipBase = QColor(48, 48, 48))
{
    QPalette pal;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor words = group == QPalette::Disabled ? QColor(110, 110, 110) : DarkWords;
        pal.setColor(group, QPalette::WindowText, words);
        pal.setColor(group, QPalette::Button, QColor(53, 53, 53));
        pal.setColor(group, QPalette::Light, QColor(90, 90, 90));
        pal.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        pal.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        pal.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        pal.setColor(group, QPalette::Text, words);
        pal.setColor(group, QPalette::BrightText, QColor(255, 255, 255));
        pal.setColor(group, QPalette::ButtonText, words);
        pal.setColor(group, QPalette::Base, QColor(30, 30, 30));
        pal.setColor(group, QPalette::Window, DarkWindow);
        pal.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
        pal.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        pal.setColor(group, QPalette::HighlightedText, QColor(0, 0, 0));
        pal.setColor(group, QPalette::Link, QColor(100, 160, 255));
        pal.setColor(group, QPalette::LinkVisited, QColor(180, 120, 255));
        pal.setColor(group, QPalette::AlternateBase, QColor(60, 60, 60));
        pal.setColor(group, QPalette::NoRole, QColor(45, 45, 45));
        pal.setColor(group, QPalette::ToolTipBase, tooltipBase);
        pal.setColor(group, QPalette::ToolTipText, words);
        pal.setColor(group, QPalette::PlaceholderText, QColor(140, 140, 140));
    }
    return pal;
}

// The light reference: the style's own colours, with the classic tooltip
// page that a dark tooltip colour gives way to.
QPalette lightDesktop()
{
    QPalette pal = QApplication::style()->standardPalette();
    pal.setColor(QPalette::ToolTipBase, ScreenKit::ClassicTooltip);
    return pal;
}

// A dark style as a desktop may set one: Fusion's drawing, dark colours.
class DarkStyle final : public QProxyStyle {
public:
    DarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QPalette standardPalette() const override { return darkDesktop(); }
};

// A style as some desktops bring: option marks bigger than the options
// screen's boxes, and the empty mark a dark disc, the chosen one a ring.
class BulkyMarks final : public QProxyStyle {
public:
    BulkyMarks() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return 20;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorRadioButton)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool on = option->state & State_On;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(on ? QColor(30, 90, 200) : QColor(50, 50, 50));
        painter->drawEllipse(option->rect);
        if (on) {
            painter->setBrush(QColor(255, 255, 255));
            painter->drawEllipse(QRectF(option->rect).center(), 4, 4);
        }
        painter->restore();
    }
};

// The windows hear of a new application palette from the event loop.
void setDesktopPalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

void useLightDesktop(const QString& styleKey)
{
    QApplication::setStyle(QStyleFactory::create(styleKey));
    setDesktopPalette(lightDesktop());
}

// "palette": the desktop sets a dark palette over the style; "style": the
// desktop sets a dark style and, as a style's colours are applied, its
// standard palette.
void useDarkDesktop(const QString& how)
{
    if (how == QLatin1String("style")) {
        QApplication::setStyle(new DarkStyle);
        setDesktopPalette(QApplication::style()->standardPalette());
    } else {
        setDesktopPalette(darkDesktop());
    }
}

// Any installed style by its key, or one of the fixtures above; its own
// colours, or ("palette") a dark desktop palette set over it.
void useStyle(const QString& style, const QString& how)
{
    if (style == QLatin1String("bulky marks")) {
        QApplication::setStyle(new BulkyMarks);
        setDesktopPalette(lightDesktop());
    } else if (style == QLatin1String("dark style")) {
        useDarkDesktop(QStringLiteral("style"));
    } else {
        useLightDesktop(style);
    }
    if (how == QLatin1String("palette"))
        useDarkDesktop(how);
}

// Empty when the two pictures agree; else how many pixels differ and where
// the first one is.
QString difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QStringLiteral("(%1, %2) %3 vs %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name());
    return count ? QStringLiteral("%1 pixels differ, first at %2").arg(count).arg(first)
                 : QString();
}

int channelDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
           + std::abs(a.blue() - b.blue());
}

// Whether some pixel of `area` in `shot` carries the ink `colour`: the cores
// of the glyphs at these sizes are solid.
bool hasInk(const QImage& shot, const QRect& area, const QColor& colour)
{
    const QRect r = area & shot.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (channelDistance(QColor(shot.pixel(x, y)), colour) <= 24)
                return true;
    return false;
}

// The width and height the glyphs of `text` cover, laid out from the top
// of a box `wrapWidth` wide (no wrapping when negative).
QSize inkSize(const QFont& font, const QString& text, int wrapWidth)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrapWidth < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth < 0 ? 100000 : wrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    const QFontMetrics fm(font);
    int width = 0, bottom = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QString words = text.mid(line.textStart(), line.textLength()).trimmed();
        const QRect tight = fm.tightBoundingRect(words);
        width = std::max(width, int(std::ceil(line.naturalTextWidth())));
        bottom = std::max(bottom, int(std::ceil(line.y() + line.ascent())) + tight.bottom() + 1);
    }
    return {width, bottom};
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void init() { useLightDesktop(QStringLiteral("Fusion")); }
    void cleanupTestCase() { useLightDesktop(QStringLiteral("Fusion")); }

    // The same pixels before and after the desktop turns dark, on an open
    // screen and on one opened afterwards.
    void looksTheSame_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("styleKey");
        QTest::addColumn<QString>("how");
        for (const QString& screen : allScreens()) {
            QTest::addRow("%s, Fusion, dark palette", qPrintable(screen))
                << screen << "Fusion" << "palette";
            QTest::addRow("%s, dark style", qPrintable(screen)) << screen << "Fusion" << "style";
            QTest::addRow("%s, Windows, dark palette", qPrintable(screen))
                << screen << "Windows" << "palette";
        }
    }
    void looksTheSame()
    {
        QFETCH(QString, screen);
        QFETCH(QString, styleKey);
        QFETCH(QString, how);
        useLightDesktop(styleKey);
        QImage light;
        {
            AnyScreen s(screen);
            QVERIFY(s.screen);
            QVERIFY(s.activate());
            light = s.shot();
            useDarkDesktop(how);
            // The change has reached the window the screen stands in.
            QCOMPARE(s.host.frame.palette().color(QPalette::Window), DarkWindow);
            const QString live = difference(s.shot(), light);
            QVERIFY2(live.isEmpty(), qPrintable(live));
        }
        AnyScreen fresh(screen);
        QVERIFY(fresh.activate());
        const QString opened = difference(fresh.shot(), light);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
    }

    // Whatever the style: the option marks are the same picture as under
    // Fusion, whole inside their boxes (the box's edge is the screen's
    // yellow), a dot in the chosen one and an empty circle in the other, and
    // the focus shows. The title screen's focused button shows its focus
    // frame, not the default's outline.
    void everyStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("how");
        for (const QString& key : QStyleFactory::keys()) {
            QTest::addRow("%s, its colours", qPrintable(key)) << key << "own";
            QTest::addRow("%s, dark palette", qPrintable(key)) << key << "palette";
        }
        QTest::newRow("bulky marks") << "bulky marks" << "own";
        QTest::newRow("dark style") << "dark style" << "own";
    }
    void everyStyle()
    {
        QFETCH(QString, style);
        QFETCH(QString, how);
        const QStringList options{"Option1(0)", "Option1(1)"};
        const auto grabOf = [](QWidget* w) {
            return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QList<QImage> reference;
        {
            AnyScreen s("frmOptions");
            QVERIFY(s.activate());
            for (const QString& name : options)
                reference << grabOf(s.child(name));
        }
        useStyle(style, how);

        AnyScreen s("frmOptions");
        QVERIFY(s.activate());
        QVERIFY(s.child<QAbstractButton>("Option1(1)")->isChecked());
        FocusVisible::instance().setShown(true);
        for (const QString focus : {"cmdOK", "Option1(0)", "Option1(1)"}) {
            s.child(focus)->setFocus();
            QCOMPARE(QApplication::focusWidget(), s.child(focus));
            for (int i = 0; i < 2; ++i) {
                const QImage mark = grabOf(s.child(options[i]));
                const QString what = options[i] + QStringLiteral(", focus on ") + focus;
                QCOMPARE(mark.size(), QSize(17, 25));
                for (int y = 0; y < mark.height(); ++y)
                    for (int x = 0; x < mark.width(); ++x)
                        if (x == 0 || y == 0 || x == mark.width() - 1 || y == mark.height() - 1)
                            QVERIFY2(QColor(mark.pixel(x, y)) == ScreenKit::ScreenBackground,
                                     qPrintable(what + QStringLiteral(": (%1, %2)").arg(x).arg(y)));
                const int centre = QColor(mark.pixel(8, 12)).lightness();
                QVERIFY2(i == 1 ? centre < 80 : centre > 200,
                         qPrintable(what + QStringLiteral(": centre %1").arg(centre)));
                int ring = 0;
                for (int y = 0; y < mark.height(); ++y)
                    for (int x = 0; x < mark.width(); ++x)
                        ring += QColor(mark.pixel(x, y)).lightness() < 160;
                QVERIFY2(ring >= 20, qPrintable(what));
                const QString sameAsFusion = difference(mark, reference[i]);
                if (focus == options[i])
                    QVERIFY2(!sameAsFusion.isEmpty(), qPrintable(what + ": no focus shown"));
                else
                    QVERIFY2(sameAsFusion.isEmpty(), qPrintable(what + ": " + sameAsFusion));
            }
        }

        AnyScreen title("frmSplash");
        QVERIFY(title.activate());
        auto* focused = title.child<QPushButton>("PlayGame");
        auto* other = title.child<QPushButton>("Instructions");
        QCOMPARE(QApplication::focusWidget(), focused);
        const QImage a = grabOf(focused), b = grabOf(other);
        QCOMPARE(a.size(), b.size());
        // The edge, three pixels deep, is the unfocused button's: no outline.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (x < 3 || y < 3 || x >= a.width() - 3 || y >= a.height() - 3)
                    QVERIFY2(a.pixel(x, y) == b.pixel(x, y),
                             qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        // The focus frame four pixels inside the edge: dark dots on the wood.
        const auto darkOnFrame = [](const QImage& img) {
            const QRect frame = img.rect().adjusted(4, 4, -5, -5);
            int dark = 0;
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                for (int x = frame.left(); x <= frame.right(); ++x)
                    if (x == frame.left() || x == frame.right() || y == frame.top()
                        || y == frame.bottom())
                        dark += QColor(img.pixel(x, y)).lightness() < 60;
            return dark;
        };
        QVERIFY2(darkOnFrame(a) > darkOnFrame(b) + 60,
                 qPrintable(QStringLiteral("%1 vs %2").arg(darkOnFrame(a)).arg(darkOnFrame(b))));
        QVERIFY(!focused->isDefault());
    }

    // Every label that shows words has its colour, black where none is
    // given, and the words are drawn in it on a light ground.
    void labelInk_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("coloured"); // the others are black
        QTest::addColumn<int>("labels");           // how many show words
        const QColor title(224, 136, 0), red(255, 0, 0), blue(0, 0, 255);
        QTest::newRow("frmSplash") << "frmSplash" << QVariantMap{{"lblProductName", title}} << 3;
        QTest::newRow("frmOptions")
            << "frmOptions" << QVariantMap{{"lblTitle", title}, {"Label1(1)", red}} << 3;
        QTest::newRow("frmAbout") << "frmAbout" << QVariantMap{{"lblTitle", title}} << 3;
        QTest::newRow("frmSupport") << "frmSupport"
                                    << QVariantMap{{"Label1", title}, {"Label2", red},
                                                   {"Label3", red},  {"Label4", blue},
                                                   {"Label5", red},  {"Label6", blue}}
                                    << 6;
        // Five captions, four amounts and the betting hint; the bet labels
        // are empty at first.
        QTest::newRow("frmGame") << "frmGame" << QVariantMap{} << 10;
    }
    void labelInk()
    {
        QFETCH(QString, screen);
        QFETCH(QVariantMap, coloured);
        QFETCH(int, labels);
        setDesktopPalette(darkDesktop());
        AnyScreen s(screen);
        const QImage shot = s.shot();
        int checked = 0;
        for (QLabel* label : s.screen->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(s.screen))
                continue;
            ++checked;
            const QString name = label->objectName();
            const QColor ink = coloured.value(name, QColor(0, 0, 0)).value<QColor>();
            QCOMPARE(label->palette().color(QPalette::WindowText), ink);
            const QRect area(label->mapTo(s.screen, QPoint(0, 0)), label->size());
            QVERIFY2(hasInk(shot, area, ink), qPrintable(name));
            // Above the glyphs in the middle of the box, clear of the emblems.
            const QColor ground(shot.pixel(area.center().x(), area.top()));
            QVERIFY2(ground.lightness() > 180, qPrintable(name + " on " + ground.name()));
        }
        QCOMPARE(checked, labels);
    }

    // The buttons' and option buttons' words and marks keep the fixed colours.
    void buttons_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("buttons");
        QTest::newRow("frmSplash") << "frmSplash" << 4;
        QTest::newRow("frmHelp") << "frmHelp" << 1;
        QTest::newRow("frmOptions") << "frmOptions" << 3;
        QTest::newRow("frmAbout") << "frmAbout" << 1;
        QTest::newRow("frmSupport") << "frmSupport" << 1;
        QTest::newRow("frmGame") << "frmGame" << 2; // "Get Change" and the cup's keyboard stand-in
    }
    void buttons()
    {
        QFETCH(QString, screen);
        QFETCH(int, buttons);
        setDesktopPalette(darkDesktop());
        AnyScreen s(screen);
        const QList<QAbstractButton*> found = s.screen->findChildren<QAbstractButton*>();
        QCOMPARE(found.size(), buttons);
        for (QAbstractButton* b : found) {
            const QPalette& pal = b->palette();
            for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
                QCOMPARE(pal.color(QPalette::Active, role), QColor(0, 0, 0));
            // Option buttons draw their circle on Base.
            QCOMPARE(pal.color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
        }
    }

    // Roles that show only now and then (a selection in the instructions, a
    // disabled caption) are the fixed ones too; only the grounds differ.
    void everyRole()
    {
        setDesktopPalette(darkDesktop());
        const QPalette fixed = Screen::fixedPalette();
        for (const QString& name : allScreens()) {
            AnyScreen s(name);
            const QPalette& pal = s.screen->palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                for (int r = 0; r < QPalette::NColorRoles; ++r) {
                    const auto role = QPalette::ColorRole(r);
                    if (role == QPalette::Window)
                        QVERIFY(pal.color(group, role).lightness() > 180);
                    else
                        QVERIFY2(pal.color(group, role) == fixed.color(group, role),
                                 qPrintable(QStringLiteral("%1 group %2 role %3")
                                                .arg(name).arg(group).arg(r)));
                }
            QCOMPARE(fixed.color(QPalette::Disabled, QPalette::ButtonText), QColor(120, 120, 120));
        }
    }

    // The instructions page is the desktop's tooltip colour while the
    // document's dark words read clearly on it.
    void instructionsPage_data()
    {
        QTest::addColumn<QColor>("tooltip");
        QTest::addColumn<QColor>("page");
        const QColor classic = ScreenKit::ClassicTooltip;
        QTest::newRow("classic") << classic << classic;
        QTest::newRow("warm light") << QColor(255, 240, 200) << QColor(255, 240, 200);
        QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 255, 255);
        QTest::newRow("light grey, just legible") << QColor(150, 150, 150) << QColor(150, 150, 150);
        QTest::newRow("mid grey") << QColor(128, 128, 128) << classic;
        QTest::newRow("dark grey") << QColor(48, 48, 48) << classic;
        QTest::newRow("dark blue") << QColor(20, 20, 60) << classic;
        QTest::newRow("translucent light") << QColor(255, 255, 225, 128) << classic;
    }
    void instructionsPage()
    {
        QFETCH(QColor, tooltip);
        QFETCH(QColor, page);
        const auto pageOf = [](const AnyScreen& s) {
            auto* view = s.child<QTextBrowser>("RichTextBox1");
            const QImage shot = view->viewport()->grab().toImage();
            // The top right corner of the page: right of the centred title.
            return std::pair{view->palette().color(QPalette::Base),
                             QColor(shot.pixel(shot.width() - 30, 4))};
        };
        {
            // A desktop that changes its colours while the screen is open.
            AnyScreen s("frmHelp");
            setDesktopPalette(darkDesktop(tooltip));
            QCOMPARE(pageOf(s).first, page);
            QCOMPARE(pageOf(s).second, page);
        }
        AnyScreen s("frmHelp");
        QCOMPARE(pageOf(s).first, page);
        QCOMPARE(pageOf(s).second, page);
        QVERIFY(ScreenKit::contrastRatio(page, QColor(0, 0, 0)) >= 7.0);
    }

    // The page still hears of the desktop when the window around the screen
    // is itself put into another one, as a sub-window goes into the frame.
    void instructionsPageAfterRehoming()
    {
        // Made first, so that it outlives the frame put into it.
        QWidget outer;
        AnyScreen s("frmHelp");
        // Not shown again: the move alone must be noticed.
        s.host.frame.setParent(&outer);
        setDesktopPalette(darkDesktop(QColor(255, 240, 200)));
        QCOMPARE(s.child("RichTextBox1")->palette().color(QPalette::Base), QColor(255, 240, 200));
    }

    // The serif standing in for "Times New Roman" keeps its metrics: no
    // caption is clipped. The boxes were made for the glyphs, not for whole
    // line heights, so what must fit is the ink of the lines laid out.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString& screen : allScreens())
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void captionsFit()
    {
        QFETCH(QString, screen);
        AnyScreen s(screen);
        int checked = 0;
        for (QLabel* label : s.screen->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(s.screen))
                continue;
            ++checked;
            const QSize ink = inkSize(label->font(), label->text(),
                                      label->wordWrap() ? label->width() : -1);
            QVERIFY2(ink.width() <= label->width() && ink.height() <= label->height(),
                     qPrintable(QStringLiteral("%1 needs %2 x %3")
                                    .arg(label->objectName())
                                    .arg(ink.width())
                                    .arg(ink.height())));
        }
        for (WoodButton* b : s.screen->findChildren<WoodButton*>()) {
            ++checked;
            const QFontMetrics fm(b->font());
            const QStringList lines = b->text().split(QRegularExpression("\\r\\n|\\r|\\n"));
            QVERIFY2(fm.height() * lines.size() <= b->height(), qPrintable(b->objectName()));
            // Clear of the two-pixel raised edge on either side.
            for (const QString& line : lines)
                QVERIFY2(fm.horizontalAdvance(line) <= b->width() - 4, qPrintable(line));
        }
        QVERIFY(checked > 0);
    }

    // Menus and message boxes opened from a screen are windows of their
    // own: they keep the desktop's theme.
    void openedWindowsFollowTheDesktop()
    {
        setDesktopPalette(darkDesktop());
        AnyScreen s("frmHelp");
        auto* view = s.child<QTextBrowser>("RichTextBox1");
        std::unique_ptr<QMenu> contextMenu(view->createStandardContextMenu());
        QMenu menu(s.screen);
        QMessageBox box(QMessageBox::Question, "Tavelin", "?", QMessageBox::Yes | QMessageBox::No,
                        s.screen);
        for (QWidget* w : {static_cast<QWidget*>(contextMenu.get()), static_cast<QWidget*>(&menu),
                           static_cast<QWidget*>(&box)}) {
            QCOMPARE(w->palette().color(QPalette::Window), DarkWindow);
            QCOMPARE(w->palette().color(QPalette::WindowText), DarkWords);
        }
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
