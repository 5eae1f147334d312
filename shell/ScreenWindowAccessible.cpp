#include "ScreenWindowAccessible.h"

#include "frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The client area that holds the screens, as a plain container: Qt calls
// it a layered pane, which a reader names at every change of screen.
class ClientAreaAccessible final : public QAccessibleWidget {
public:
    explicit ClientAreaAccessible(QMdiArea* area) : QAccessibleWidget(area, QAccessible::Client) {}
    // The screens' windows, as Qt's own interface for the area gives them.
    int childCount() const override { return int(area()->subWindowList().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QMdiSubWindow*> windows = area()->subWindowList();
        return index >= 0 && index < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        return int(area()->subWindowList().indexOf(qobject_cast<QMdiSubWindow*>(child->object())));
    }

private:
    QMdiArea* area() const { return static_cast<QMdiArea*>(widget()); }
};

QAccessibleInterface* screenWindowAccessibleFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("QMdiArea")) {
        auto* area = qobject_cast<QMdiArea*>(object);
        return area && qobject_cast<const frmMain*>(area->window()) ? new ClientAreaAccessible(area)
                                                                  : nullptr;
    }
    if (key != QLatin1String("QMdiSubWindow"))
        return nullptr;
    auto* window = qobject_cast<QMdiSubWindow*>(object);
    const frmMain* frame = window ? qobject_cast<const frmMain*>(window->window()) : nullptr;
    return frame ? new ScreenWindowAccessible(window, *frame) : nullptr;
}
} // namespace

// A form, not a window: a reader takes a window role for a top-level window
// of its own, and the screen's controls for a window apart from the
// program's. Each time the program's window was activated again (after
// every menu), it then named that window over the control with the focus.
// A form's name is still said on coming into the screen.
ScreenWindowAccessible::ScreenWindowAccessible(QMdiSubWindow* window, const frmMain& frame)
    : QAccessibleWidget(window, QAccessible::Form), m_frame(&frame)
{
}

void ScreenWindowAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(screenWindowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString ScreenWindowAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        if (QWidget* screen = subWindow()->widget())
            return screen->accessibleName();
    return QAccessibleWidget::text(t);
}

QAccessible::State ScreenWindowAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (covered()) {
        s.invisible = true;
        s.offscreen = true;
        s.focusable = false;
    }
    return s;
}

int ScreenWindowAccessible::childCount() const
{
    return covered() ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface* ScreenWindowAccessible::child(int index) const
{
    return covered() ? nullptr : QAccessibleWidget::child(index);
}

int ScreenWindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return covered() ? -1 : QAccessibleWidget::indexOfChild(child);
}

QMdiSubWindow* ScreenWindowAccessible::subWindow() const
{
    return static_cast<QMdiSubWindow*>(widget());
}

bool ScreenWindowAccessible::covered() const
{
    return m_frame && m_frame->isCovered(subWindow());
}
