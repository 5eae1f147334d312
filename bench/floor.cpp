// The floor: the least a Qt Widgets program of this shape can do. An empty
// 640 x 450 main window with a menu bar, built from the same Qt as the game;
// it quits shortly after its first paint (the pause leaves an outside
// observer time to see the painted window).
//
// Built a second time as tavelin_floor_sound, the second floor: what the
// title screen cannot do without. It links libpulse and plays one short
// stream on the sound server from a thread of its own, as the game does,
// and its first paint draws a line in each of the title's three faces (the
// serif bold, bold italic and the large bold italic). It stays up for
// --stay-ms; it is also the memory floor of a session with sound.
#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#ifdef TAVELIN_FLOOR_SOUND
#include <pulse/simple.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {
// Half a second of a quiet tone, 22050 Hz 16-bit mono, played to its end.
void playOneStream()
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, 22050, 1};
    pa_simple* s = pa_simple_new(nullptr, "Floor", PA_STREAM_PLAYBACK, nullptr, "floor", &format, nullptr,
                                 nullptr, nullptr);
    if (!s)
        return;
    std::vector<short> tone(11025);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<short>(2000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
    pa_simple_write(s, tone.data(), tone.size() * sizeof(short), nullptr);
    pa_simple_drain(s, nullptr);
    pa_simple_free(s);
}
} // namespace
#endif

namespace {
int stayMs = 1000;

class Content final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
#ifdef TAVELIN_FLOOR_SOUND
        // The title's company line, its "presents" and its name, at the
        // title's pixel sizes.
        QPainter p(this);
        struct Line {
            int pixels;
            bool italic;
            const char* text;
        };
        int y = 40;
        for (const Line& l : {Line{32, false, "Velmora Software"}, Line{32, true, "presents"},
                              Line{56, true, "Tavelin"}}) {
            QFont f(QStringLiteral("Times New Roman"));
            f.setPixelSize(l.pixels);
            f.setBold(true);
            f.setItalic(l.italic);
            p.setFont(f);
            p.drawText(140, y, QString::fromLatin1(l.text));
            y += l.pixels + 16;
        }
#endif
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(stayMs, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--stay-ms")); at > 0 && at + 1 < args.size())
        stayMs = args[at + 1].toInt();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    window.setCentralWidget(new Content);
    window.resize(640, 450);
    window.show();
#ifdef TAVELIN_FLOOR_SOUND
    std::thread sound(playOneStream);
    const int rc = app.exec();
    sound.join();
    return rc;
#else
    return app.exec();
#endif
}
