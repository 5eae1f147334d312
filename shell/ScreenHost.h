#pragma once
#include <QPointF>
#include <QSize>
#include <QString>

class QWidget;
class Screen;
struct Services;

// What a screen may ask of the main window that holds it.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual Services& services() = 0;

    // Opens a screen by object name ("frmHelp", "frmOptions", "frmAbout",
    // "frmSupport", "frmGame"): creates it and runs its opening, or only
    // brings it to the front when it is already open.
    virtual void showScreen(const QString& name) = 0;
    // Destroys an open screen; the one beneath comes into view.
    virtual void closeScreen(Screen* screen) = 0;
    // Places a screen's window inside the frame's client area, in pixels.
    virtual void placeScreen(Screen* screen, int left, int top) = 0;
    // Shows a screen's window in front of every other screen.
    virtual void showInFront(Screen* screen) = 0;
    virtual bool isFrameMaximized() const = 0;
    // Where screens stand while the frame is maximised (ChildLeft,
    // ChildTop, twips): the frame's place at start-up.
    virtual QPointF childOffset() const = 0;
    // The size of the frame's client area in pixels, where screens are seen.
    virtual QSize clientSize() const = 0;
    // Closes the main window: the exit sequence, which ends the program.
    virtual void exitProgram() = 0;
    // The main window, as parent for questions.
    virtual QWidget* frameWidget() = 0;
};
