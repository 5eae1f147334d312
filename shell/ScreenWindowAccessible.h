#pragma once
#include <QAccessibleWidget>
#include <QPointer>

class QMdiSubWindow;
class frmMain;

// A screen's window as a screen reader sees it: a form inside the program's
// window, named after its screen, and, while other screens cover it whole,
// neither showing nor holding anything to read.
class ScreenWindowAccessible final : public QAccessibleWidget {
public:
    ScreenWindowAccessible(QMdiSubWindow* window, const frmMain& frame);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Makes every screen's window of a main window read as above, and the
    // client area that holds them a plain container; once per program,
    // however many main windows it makes.
    static void install();

private:
    QMdiSubWindow* subWindow() const;
    bool covered() const;
    QPointer<const frmMain> m_frame;
};
