// The start-up floor: the least a Qt Widgets program of this shape can do.
// An empty 640 x 450 main window with a menu bar, built from the same Qt as
// the game; it quits shortly after its first paint (the pause leaves an
// outside observer time to see the painted window).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

namespace {
class Content final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    window.setCentralWidget(new Content);
    window.resize(640, 450);
    window.show();
    return app.exec();
}
