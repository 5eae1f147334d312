#pragma once
// Shared checks for the information screens' tests: one table row per
// control (object name, geometry, text, font, colour, picture) and a fixture
// that opens a screen in the test host with the window active, so focus and
// keys behave as they do in the product.

#include "Graphics.h"
#include "GameTable.h"
#include "Screens.h"
#include "WoodButton.h"
#include "Screen.h"
#include "FocusVisible.h"
#include "support/TestHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

namespace checks {

enum Form { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// Fonts that stand in for "Times New Roman" with its metrics.
inline bool isTimesMetricSerif(const QString& family)
{
    static const QStringList twins{"Liberation Serif", "Times New Roman", "Tinos", "Nimbus Roman",
                                   "Nimbus Roman No9 L", "TeX Gyre Termes"};
    return twins.contains(family);
}

struct OpenScreen {
    TestServices services;
    TestHost host{services};
    Screen* screen = nullptr;

    // Any screen by name, the game table included, created and opened as
    // the main window would.
    explicit OpenScreen(const QString& name, bool maximized = false, float childLeft = 0,
                        float childTop = 0)
    {
        host.maximized = maximized;
        host.childOffsetTwips = QPointF(childLeft, childTop);
        // The table rolls its resting dice at load: any draw will do.
        services.random.fallback = 0.5;
        if (name == QLatin1String("frmGame"))
            screen = createGameTable(host, &host.frame);
        else
            screen = createInformationScreen(name, host, &host.frame);
        if (screen)
            screen->open();
    }
    ~OpenScreen() { delete screen; }

    // Shows the frame as the active window, so the focus and its marks are
    // as the player sees them.
    bool activate()
    {
        host.frame.show();
        host.frame.activateWindow();
        return QTest::qWaitForWindowActive(&host.frame);
    }
    template <typename T = QWidget> T* child(const QString& name) const
    {
        return screen->findChild<T*>(name);
    }
    QImage shot() const { return screen->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Sends a key to whatever holds the focus, as the keyboard would.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : screen, key);
    }
};

inline void controlColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize"); // 0: the control shows no text
    QTest::addColumn<int>("form");
    QTest::addColumn<QColor>("colour"); // invalid: the default text colour
    QTest::addColumn<QString>("picture"); // the store picture shown, or none
}

inline void textRow(const char* row, const QString& control, const QRect& geometry,
                    const QString& text, int pixelSize, int form, const QColor& colour = QColor())
{
    QTest::newRow(row) << control << geometry << text << pixelSize << form << colour << QString();
}

inline void pictureRow(const char* row, const QString& control, const QRect& geometry,
                       const QString& picture)
{
    QTest::newRow(row) << control << geometry << QString() << 0 << 0 << QColor() << picture;
}

inline void buttonRow(const char* row, const QString& control, const QRect& geometry,
                      const QString& text, int pixelSize)
{
    QTest::newRow(row) << control << geometry << text << pixelSize << int(Bold) << QColor()
                       << QStringLiteral("Wood");
}

// Checks the control of the current row inside `screen`.
inline void checkControl(QWidget* screen)
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(int, form);
    QFETCH(QColor, colour);
    QFETCH(QString, picture);

    const QList<QWidget*> found = screen->findChildren<QWidget*>(control);
    QCOMPARE(found.size(), 1);
    QWidget* w = found.first();
    QCOMPARE(w->geometry(), geometry);
    QVERIFY(w->isVisibleTo(screen));

    auto* label = qobject_cast<QLabel*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (pixelSize > 0) {
        QVERIFY2(label || button, "a text control is a label or a button");
        QCOMPARE(label ? label->text() : button->text(), text);
        const QFont f = w->font();
        QCOMPARE(f.pixelSize(), pixelSize);
        QCOMPARE(f.bold(), bool(form & Bold));
        QCOMPARE(f.italic(), bool(form & Italic));
        QCOMPARE(f.underline(), bool(form & Underline));
        QVERIFY2(isTimesMetricSerif(QFontInfo(f).family()), qPrintable(QFontInfo(f).family()));
        const QPalette::ColorRole role = label ? QPalette::WindowText : QPalette::ButtonText;
        // The default text colour is black: the screens' grounds are light
        // whatever the desktop's theme.
        const QColor expected = colour.isValid() ? colour : QColor(0, 0, 0);
        QCOMPARE(w->palette().color(role), expected);
    }
    if (!picture.isEmpty()) {
        const QPixmap& stored = Graphics::instance().picture(picture);
        if (auto* wood = qobject_cast<WoodButton*>(w)) {
            QCOMPARE(wood->face().cacheKey(), stored.cacheKey());
            QCOMPARE(wood->palette().color(QPalette::Button), QColor(192, 192, 0));
        } else {
            QVERIFY(label);
            QCOMPARE(label->pixmap().cacheKey(), stored.cacheKey());
        }
    }
}

// The object names of the controls that can take the keyboard focus.
inline QStringList focusable(QWidget* screen)
{
    QStringList out;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().startsWith("qt_"))
            out << w->objectName();
    out.sort();
    return out;
}

// The focus as it walks on with Tab, starting from the current holder.
inline QStringList tabWalk(OpenScreen& s, int steps)
{
    QStringList out;
    for (int i = 0; i < steps; ++i) {
        s.press(Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        out << (f ? f->objectName() : QString());
    }
    return out;
}

} // namespace checks
