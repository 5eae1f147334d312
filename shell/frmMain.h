#pragma once
#include "Placement.h"
#include "ScreenHost.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

class GameTable;
class MenuBarKeys;
class ProgramEnd;
class QMdiArea;
class QMdiSubWindow;
class Screen;
struct SavedState;

// How the main window makes its screens: the screens' and the table's own
// factories, unless a test puts stand-ins in their place.
struct ScreenFactories {
    std::function<Screen*(const QString& name, ScreenHost& host, QWidget* parent)> information;
    std::function<GameTable*(ScreenHost& host, QWidget* parent)> table;
    static ScreenFactories product();
};

// The main window: a frame with the menu bar whose client area holds every
// screen of the program as a borderless child window.
class frmMain final : public QMainWindow, public ScreenHost {
    Q_OBJECT
public:
    // `saved` is what the program remembers between runs; `services` must
    // refer to its wallet and sound switch.
    frmMain(Services& services, SavedState& saved, ProgramEnd& end,
            ScreenFactories factories = ScreenFactories::product(), QWidget* parent = nullptr);
    ~frmMain() override;

    // The main window's load: reads the saved state, places the frame
    // (stored or centred), fixes the child offset (ChildLeft/ChildTop) from
    // where it stands, sets the caption, shows the frame and opens the
    // title screen.
    void load();

    Services& services() override;
    void showScreen(const QString& name) override;
    void closeScreen(Screen* screen) override;
    void placeScreen(Screen* screen, int left, int top) override;
    void showInFront(Screen* screen) override;
    bool isFrameMaximized() const override;
    QPointF childOffset() const override;
    QSize clientSize() const override;
    void exitProgram() override;
    QWidget* frameWidget() override;
    // What the exit sequence writes to the store, from what the window
    // already knows: no window is asked anything, so this also serves when
    // the display has gone. False when the store could not be written.
    bool writeStore() const;
    // The same once the display has gone, when no window can be hidden to
    // end a drag: the piece in the hand is counted in the wallet first.
    bool storeWithoutDisplay();

    // F10: opens the menu bar from the keyboard, whatever the style, with
    // the first entry highlighted; again (or Escape) leaves it. F1 opens
    // the instructions, as the menu command does.
    void openMenuBarFromKeyboard();

    // The menu commands that do more than open a screen.
    void mnuNewGame_Click();
    void mnuExit_Click();

    static QString newGameQuestion();
    static QString exitQuestion();

    // The frame's size without the window manager's decorations in the
    // normal state: the client area holds exactly one full screen.
    QSize normalSize() const;
    QMdiArea* clientArea() const { return m_mdi; }
    // The open screens in stacking order, the front one last.
    QList<Screen*> openScreens() const;
    Screen* frontScreen() const;
    // Whether a screen's window lies wholly under other screens, so that
    // none of it is seen: a screen reader is told it is not showing.
    bool isCovered(const QMdiSubWindow* window) const;
    Placement::FrameState frameState() const;
    // Whether the exit sequence takes x() and y() for the frame's place on
    // the desktop: from the platform, unless a test says otherwise.
    bool framePositionKnown() const { return m_positionKnown; }
    void setFramePositionKnown(bool known) { m_positionKnown = known; }

    // How long after a resize in the normal state the frame snaps back. A
    // moment's delay lets a window manager finish a maximise it announced
    // as a resize first.
    static constexpr int SnapBackDelayMs = 50;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createWindowKeys();
    void applyResizeRule();
    void refreshNormalSize();
    void snapBack();
    void runExitSequence();
    bool walletHoldsMoney() const;
    QMdiSubWindow* windowOf(const QWidget* widget) const;
    Screen* findScreen(const QString& name) const;
    void activateFrontmost();
    // Tells screen readers which screens' windows have come into or gone
    // out of view since the last time.
    void updateReaderStates();

    Services& m_services;
    SavedState& m_saved;
    ProgramEnd& m_end;
    ScreenFactories m_factories;
    QMdiArea* m_mdi = nullptr;
    QList<QPointer<QMdiSubWindow>> m_windows; // open screens' windows
    QList<QPointer<QMdiSubWindow>> m_coveredWindows; // as last told to readers
    QPointer<GameTable> m_table;
    MenuBarKeys* m_menuKeys = nullptr;
    QTimer m_snapBack;
    QSize m_refusedSize; // the size the last snap-back started from
    bool m_ending = false;
    bool m_positionKnown = true;
    // ChildLeft, ChildTop: fixed once, at the load.
    QPointF m_childOffset;
};
