#pragma once
// A stand-in for the main window: screens live as children of one plain
// 632 x 406 widget, and every request a screen makes is recorded in the
// Timeline ("host showScreen frmHelp", "host closeScreen frmSplash",
// "host exitProgram"). Screens asked for by name are not created here;
// tests that need real stacking use the real main window.

#include "Screen.h"
#include "ScreenHost.h"
#include "support/Doubles.h"

#include <QWidget>

class TestHost final : public ScreenHost {
public:
    explicit TestHost(TestServices& s) : m_s(s)
    {
        frame.setObjectName("testFrame");
        frame.resize(632, 406);
    }

    Services& services() override { return m_s.services; }
    void showScreen(const QString& name) override
    {
        m_s.timeline.note("host showScreen " + name);
        shown << name;
    }
    void closeScreen(Screen* screen) override
    {
        m_s.timeline.note("host closeScreen " + screen->objectName());
        closed << screen->objectName();
        screen->hide();
        screen->deleteLater();
    }
    void placeScreen(Screen* screen, int left, int top) override
    {
        if (screen->parentWidget() != &frame)
            screen->setParent(&frame);
        screen->move(left, top);
        placed = {left, top};
    }
    void showInFront(Screen* screen) override
    {
        if (screen->parentWidget() != &frame)
            screen->setParent(&frame);
        screen->show();
        screen->raise();
        frame.show();
        m_s.timeline.note("host showInFront " + screen->objectName());
    }
    bool isFrameMaximized() const override { return maximized; }
    QPointF childOffset() const override { return childOffsetTwips; }
    QSize clientSize() const override { return maximized ? maximisedClient : frame.size(); }
    void exitProgram() override
    {
        m_s.timeline.note("host exitProgram");
        ++exitRequests;
    }
    QWidget* frameWidget() override { return &frame; }

    QWidget frame;
    bool maximized = false;
    QPointF childOffsetTwips; // ChildLeft, ChildTop
    // A maximised frame's client area on a 1024 x 768 desktop.
    QSize maximisedClient{1024, 709};
    int exitRequests = 0;
    QPoint placed{-1, -1};
    QStringList shown, closed;

private:
    TestServices& m_s;
};
