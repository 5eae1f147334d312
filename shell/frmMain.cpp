#include "frmMain.h"

#include "BuildInfo.h"
#include "Graphics.h"
#include "GameTable.h"
#include "Screens.h"
#include "ProgramEnd.h"
#include "Questions.h"
#include "SavedState.h"
#include "Screen.h"
#include "Services.h"
#include "SoundEffects.h"
#include "MenuBarKeys.h"
#include "ScreenNames.h"
#include "ScreenWindowAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

using Placement::FrameState;

namespace {
const QString TableName = ScreenNames::Game;
const QString TitleName = ScreenNames::Splash;
} // namespace

ScreenFactories ScreenFactories::product()
{
    return {createInformationScreen, createGameTable};
}

frmMain::frmMain(Services& services, SavedState& saved, ProgramEnd& end, ScreenFactories factories,
                 QWidget* parent)
    : QMainWindow(parent), m_services(services), m_saved(saved), m_end(end),
      m_factories(std::move(factories))
{
    setObjectName(QStringLiteral("frmMain"));
    m_positionKnown = Placement::platformReportsFramePosition(QGuiApplication::platformName());

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setFrameShape(QFrame::NoFrame);
    m_mdi->setBackground(QColor(255, 255, 128));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(m_mdi);

    createMenus();
    createWindowKeys();
    setMinimumSize(normalSize());
    resize(normalSize());

    m_snapBack.setSingleShot(true);
    m_snapBack.setInterval(SnapBackDelayMs);
    connect(&m_snapBack, &QTimer::timeout, this, &frmMain::snapBack);

    // A press anywhere on a screen that another covers in part (the about
    // box leaves the one beneath visible) brings that screen to the front.
    qApp->installEventFilter(this);

    ScreenWindowAccessible::install();
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    // The screens go while this window is still whole: their destructors
    // may still ask their host for something.
    m_ending = true;
    m_windows.clear();
    qDeleteAll(m_mdi->subWindowList()); // also those the exit sequence hid
}

void frmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    // The fixed layout counts the menu bar inside the frame, so a desktop's
    // global menu must not take it away.
    bar->setNativeMenuBar(false);

    const auto command = [this](QWidget* owner, const char* name, const QString& caption,
                                auto slot) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setMenuRole(QAction::NoRole);
        connect(action, &QAction::triggered, this, slot);
        owner->addAction(action);
        return action;
    };
    const auto open = [this](const QString& screen) { return [this, screen] { showScreen(screen); }; };

    QMenu* game = bar->addMenu(tr("Game"));
    game->setObjectName(QStringLiteral("mnuGame"));
    command(game, "mnuNewGame", tr("New Game"), [this] { mnuNewGame_Click(); });
    command(game, "mnuExit", tr("Exit"), [this] { mnuExit_Click(); });

    command(bar, "mnuOptions", tr("Options"), open(ScreenNames::Options));

    QMenu* help = bar->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    command(help, "mnuInstr", tr("Instructions"), open(ScreenNames::Help));
    command(help, "Support", tr("Support"), open(ScreenNames::Support));
    command(help, "mnuAbout", tr("About"), open(ScreenNames::About));
}

void frmMain::createWindowKeys()
{
    m_menuKeys = new MenuBarKeys(menuBar());
    // Keys of the whole window, wherever the focus is in it; not shortcuts
    // of the menu commands, whose captions show none. New Game and Exit ask
    // their questions as the commands do.
    const auto windowKey = [this](const QKeySequence& keys, const char* name, auto slot) {
        auto* key = new QShortcut(keys, this);
        key->setObjectName(QString::fromLatin1(name));
        key->setContext(Qt::WindowShortcut);
        key->setAutoRepeat(false);
        connect(key, &QShortcut::activated, this, slot);
    };
    windowKey(QKeySequence(Qt::Key_F10), "menuBarKey", [this] { openMenuBarFromKeyboard(); });
    windowKey(QKeySequence(Qt::Key_F1), "instructionsKey", [this] { showScreen(ScreenNames::Help); });
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_N), "newGameKey", [this] { mnuNewGame_Click(); });
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_Q), "exitKey", [this] { mnuExit_Click(); });
}

void frmMain::openMenuBarFromKeyboard()
{
    if (!m_ending)
        m_menuKeys->toggle();
}

QSize frmMain::normalSize() const
{
    int menu = menuBar()->heightForWidth(Placement::ClientWidth);
    if (menu < 0)
        menu = menuBar()->sizeHint().height();
    return {Placement::ClientWidth, Placement::ClientHeight + menu};
}

void frmMain::load()
{
    m_saved.load(m_services.settings);

    const QScreen* desktop = QGuiApplication::primaryScreen();
    const QRect area = desktop ? desktop->availableGeometry() : QRect();
    const QPointF centred = Placement::centredFramePosition(
        QRectF(Placement::twipsFromPixels(area.left()), Placement::twipsFromPixels(area.top()),
               Placement::twipsFromPixels(area.width()), Placement::twipsFromPixels(area.height())));

    move(Placement::pixelsFromTwips(m_saved.MainLeft.value_or(float(centred.x()))), y());
    move(x(), Placement::pixelsFromTwips(m_saved.MainTop.value_or(float(centred.y()))));
    // As the platform placed the frame, in whole pixels.
    m_childOffset = QPointF(Placement::twipsFromPixels(x()), Placement::twipsFromPixels(y()));

    setWindowTitle(QString::fromUtf8(BuildInfo::Title));
    setWindowIcon(Graphics::instance().windowIcon());

    show();
    showScreen(TitleName);
}

Services& frmMain::services()
{
    return m_services;
}

QWidget* frmMain::frameWidget()
{
    return this;
}

QMdiSubWindow* frmMain::windowOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(w)))
            return m_windows.contains(sub) ? sub : nullptr;
    }
    return nullptr;
}

QList<Screen*> frmMain::openScreens() const
{
    QList<Screen*> out;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (m_windows.contains(sub))
            if (auto* screen = qobject_cast<Screen*>(sub->widget()))
                out << screen;
    }
    return out;
}

Screen* frmMain::frontScreen() const
{
    const QList<Screen*> screens = openScreens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if ((*it)->isVisibleTo(m_mdi))
            return *it;
    return nullptr;
}

bool frmMain::isCovered(const QMdiSubWindow* window) const
{
    if (!window || !m_windows.contains(window) || !window->isVisible())
        return false;
    const QList<QMdiSubWindow*> stack = m_mdi->subWindowList(QMdiArea::StackingOrder);
    QRegion seen(window->geometry());
    for (qsizetype i = stack.indexOf(const_cast<QMdiSubWindow*>(window)) + 1; i < stack.size(); ++i)
        if (m_windows.contains(stack[i]) && stack[i]->isVisible())
            seen -= stack[i]->geometry();
    return seen.isEmpty();
}

void frmMain::updateReaderStates()
{
    if (!QAccessible::isActive())
        return;
    QList<QPointer<QMdiSubWindow>> covered;
    for (const QPointer<QMdiSubWindow>& sub : std::as_const(m_windows))
        if (sub && isCovered(sub))
            covered << sub;
    for (const QPointer<QMdiSubWindow>& sub : std::as_const(m_windows)) {
        if (!sub || covered.contains(sub) == m_coveredWindows.contains(sub))
            continue;
        QAccessible::State changed;
        changed.invisible = true;
        changed.offscreen = true;
        QAccessibleStateChangeEvent state(sub, changed);
        QAccessible::updateAccessibility(&state);
        QAccessibleEvent children(sub, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&children);
    }
    m_coveredWindows = covered;
}

Screen* frmMain::findScreen(const QString& name) const
{
    for (Screen* screen : openScreens())
        if (screen->objectName() == name)
            return screen;
    return nullptr;
}

void frmMain::showScreen(const QString& name)
{
    if (m_ending)
        return;
    if (Screen* open = findScreen(name)) {
        showInFront(open);
        return;
    }

    Screen* screen = nullptr;
    if (name == TableName) {
        GameTable* table = m_factories.table ? m_factories.table(*this, nullptr) : nullptr;
        m_table = table;
        screen = table;
    } else if (m_factories.information) {
        screen = m_factories.information(name, *this, nullptr);
    }
    if (!screen)
        return;

    QMdiSubWindow* sub = m_mdi->addSubWindow(screen, Qt::FramelessWindowHint);
    sub->setObjectName(name + QStringLiteral("Window"));
    // No title bar, so no system menu either: its Close shortcut would let a
    // screen be closed behind the program's back.
    sub->setSystemMenu(nullptr);
    sub->setOption(QMdiSubWindow::RubberBandMove, false);
    // Out of the focus chain: a window in it takes the focus on its turn and
    // passes it straight on to a control, and Qt then tells readers that the
    // window has the focus, after the control, so they name the screen and
    // not the control that really has it.
    sub->setFocusPolicy(Qt::NoFocus);
    sub->hide();
    sub->adjustSize();
    m_windows << sub;

    // The opening places the screen and, as its last step, shows it in
    // front. It may also end the program or close the screen again.
    const QPointer<Screen> opened(screen);
    screen->open();
    if (opened && !m_ending) {
        QMdiSubWindow* w = windowOf(opened);
        if (w && !w->isVisible())
            showInFront(opened);
    }
}

void frmMain::closeScreen(Screen* screen)
{
    QMdiSubWindow* sub = windowOf(screen);
    if (!sub)
        return;
    m_windows.removeAll(sub);
    if (screen == m_table)
        m_table = nullptr;
    // The screen beneath takes the focus first, straight from the closing
    // one's button: hidden first, the focus would fall to the frame for a
    // moment, and a reader would announce the whole window again.
    activateFrontmost();
    sub->hide();
    // Often called from the screen's own button handler: destroy it only
    // once that handler has returned.
    sub->deleteLater();
    updateReaderStates();
}

void frmMain::activateFrontmost()
{
    if (Screen* front = frontScreen())
        m_mdi->setActiveSubWindow(windowOf(front));
}

void frmMain::placeScreen(Screen* screen, int left, int top)
{
    if (QMdiSubWindow* sub = windowOf(screen))
        sub->move(left, top);
}

void frmMain::showInFront(Screen* screen)
{
    QMdiSubWindow* sub = windowOf(screen);
    if (!sub || m_ending)
        return;
    sub->show();
    sub->raise();
    m_mdi->setActiveSubWindow(sub);
    updateReaderStates();
}

FrameState frmMain::frameState() const
{
    if (isMinimized())
        return FrameState::Minimized;
    if (isMaximized() || isFullScreen())
        return FrameState::Maximized;
    return FrameState::Normal;
}

bool frmMain::isFrameMaximized() const
{
    return frameState() == FrameState::Maximized;
}

QPointF frmMain::childOffset() const
{
    return m_childOffset;
}

QSize frmMain::clientSize() const
{
    return m_mdi->viewport()->size();
}

bool frmMain::walletHoldsMoney() const
{
    const PlayerWallet& w = m_saved.wallet;
    return w.walletLoaded && w.WalletValue[3] != 0;
}

QString frmMain::newGameQuestion()
{
    return tr("Are you sure you want to start again ?");
}

QString frmMain::exitQuestion()
{
    return tr("Are you sure you want to leave %1  ?").arg(QString::fromUtf8(BuildInfo::Title));
}

void frmMain::mnuNewGame_Click()
{
    if (m_ending)
        return;
    if (walletHoldsMoney() && !m_services.questions.askYesNo(this, newGameQuestion()))
        return;
    // An open table starts again where it stands, even behind another
    // screen; a table never opened opens now and its load sets the wallet.
    if (m_table)
        m_table->NewGame();
    else
        showScreen(TableName);
}

void frmMain::mnuExit_Click()
{
    if (m_ending)
        return;
    if (walletHoldsMoney() && !m_services.questions.askYesNo(this, exitQuestion()))
        return;
    exitProgram();
}

void frmMain::exitProgram()
{
    runExitSequence();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The close box asks nothing and cannot be refused.
    runExitSequence();
    event->accept();
}

void frmMain::runExitSequence()
{
    if (m_ending)
        return;
    m_ending = true;
    m_snapBack.stop();

    // The screens go first. They are hidden now and destroyed later: the
    // sequence may have started inside one of their handlers.
    const QList<QPointer<QMdiSubWindow>> windows = m_windows;
    m_windows.clear();
    m_table = nullptr;
    for (const QPointer<QMdiSubWindow>& sub : windows) {
        if (sub) {
            sub->hide();
            sub->deleteLater();
        }
    }

    m_services.sound.PlaySoundEffect(SoundEffect::DoorShut);
    // A store that cannot be written keeps its old contents; there is no one
    // to tell and nothing else to do, so the program ends all the same.
    writeStore();

    hide();
    m_end.endProgram();
}

bool frmMain::storeWithoutDisplay()
{
    if (m_table)
        m_table->returnHandToWallet();
    return writeStore();
}

bool frmMain::writeStore() const
{
    // Only a place the platform really reports, and only from the normal
    // state; otherwise the store keeps the place of an earlier exit.
    std::optional<QPointF> place;
    if (frameState() == FrameState::Normal && m_positionKnown)
        place = QPointF(Placement::twipsFromPixels(x()), Placement::twipsFromPixels(y()));
    return m_saved.save(m_services.settings, place);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyResizeRule();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refreshNormalSize();
    else if (event->type() == QEvent::WindowStateChange)
        applyResizeRule();
}

void frmMain::refreshNormalSize()
{
    // The menu bar's height follows font and style; the client area's not.
    // Queued: the menu bar lays itself out anew only once it has handled the
    // change itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_ending)
                return;
            setMinimumSize(normalSize());
            applyResizeRule();
        },
        Qt::QueuedConnection);
}

void frmMain::applyResizeRule()
{
    if (m_ending)
        return;
    const FrameState state = frameState();
    if (state == FrameState::Minimized)
        return;
    if (state == FrameState::Normal) {
        if (size() != normalSize())
            m_snapBack.start();
        else
            m_refusedSize = QSize();
    }

    for (const QPointer<QMdiSubWindow>& sub : m_windows) {
        if (!sub || !sub->widget())
            continue;
        if (const auto place = Placement::screenPlace(sub->widget()->objectName(), state,
                                                      float(m_childOffset.x()),
                                                      float(m_childOffset.y()), sub->size(),
                                                      clientSize()))
            sub->move(*place);
    }
    updateReaderStates();
}

void frmMain::snapBack()
{
    if (m_ending || frameState() != FrameState::Normal)
        return;
    const QSize fixed = normalSize();
    if (size() == fixed) {
        m_refusedSize = QSize();
        return;
    }
    // A window manager that will not allow the fixed size (a desktop too
    // small for it) answers every snap with the same size again; asking
    // once per size it offers is enough.
    if (size() == m_refusedSize)
        return;
    m_refusedSize = size();
    resize(size().width(), fixed.height());
    resize(fixed);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menuBar()
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        refreshNormalSize();
    } else if (event->type() == QEvent::Close) {
        // Screens are closed only through closeScreen (or the exit sequence).
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && m_windows.contains(sub)) {
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (QMdiSubWindow* sub = windowOf(widget); sub && !m_ending) {
            if (auto* screen = qobject_cast<Screen*>(sub->widget()); screen && screen != frontScreen())
                showInFront(screen);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
