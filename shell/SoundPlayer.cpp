#include "shell/SoundPlayer.h"

#include "assets/sound/PcmConvert.h"
#include "assets/sound/WaveReader.h"
#include "shell/SoundResources.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <memory>
#include <algorithm>
#include <list>

// The sound server is only ever spoken to from one audio thread. Opening a
// stream can take a second or two on an idle server, and a PulseAudio sink's
// destructor dispatches events, so neither may happen on the UI thread:
// PlaySoundEffect only hands the image over and returns.
namespace {

// A sink reports Idle once its last bytes are handed to the server, at most
// a buffer's length before they are heard. This margin covers the server's
// own latency on top.
constexpr qint64 TailMarginMs = 50;

// Shared between the UI thread and the audio thread.
struct Channel {
    QMutex lock;
    QWaitCondition changed;
    QByteArray request;    // the newest image not yet taken by the audio thread
    bool requested = false;
    bool playing = false;  // a sound may still be heard
    quint64 generation = 0;
};

QAudioFormat toAudioFormat(const PcmLayout& l)
{
    QAudioFormat f;
    f.setSampleRate(l.sampleRate);
    f.setChannelCount(l.channels);
    switch (l.sample) {
    case PcmSample::UInt8:
        f.setSampleFormat(QAudioFormat::UInt8);
        break;
    case PcmSample::Int16:
        f.setSampleFormat(QAudioFormat::Int16);
        break;
    case PcmSample::Int32:
        f.setSampleFormat(QAudioFormat::Int32);
        break;
    case PcmSample::Float:
        f.setSampleFormat(QAudioFormat::Float);
        break;
    }
    return f;
}

bool toLayout(const QAudioFormat& f, PcmLayout& l)
{
    switch (f.sampleFormat()) {
    case QAudioFormat::UInt8:
        l.sample = PcmSample::UInt8;
        break;
    case QAudioFormat::Int16:
        l.sample = PcmSample::Int16;
        break;
    case QAudioFormat::Int32:
        l.sample = PcmSample::Int32;
        break;
    case QAudioFormat::Float:
        l.sample = PcmSample::Float;
        break;
    default:
        return false;
    }
    l.sampleRate = f.sampleRate();
    l.channels = f.channelCount();
    return l.sampleRate > 0 && l.channels > 0;
}

// Lives on the audio thread. Keeps one sink per format and device and
// reuses it: sinks are never destroyed while the program runs.
class Output final : public QObject {
public:
    explicit Output(Channel& channel) : m_channel(channel) {}

    ~Output() override
    {
        // A PulseAudio sink's destructor dispatches events, which could
        // deliver a queued request to this half-gone object: refuse them
        // and let the sinks go while the object is still whole.
        m_closing = true;
        QCoreApplication::removePostedEvents(this);
        for (Route& r : m_routes)
            r.sink->stop();
        m_current = nullptr;
        m_routes.clear();
    }

    // Connects to the server early, so the first sound starts promptly.
    void warmUp() { QMediaDevices::defaultAudioOutput(); }

    // Takes the newest request; older ones that queued up meanwhile are
    // dropped, as the newest would have cut them off anyway.
    void takeRequest()
    {
        if (m_closing)
            return;
        QByteArray image;
        quint64 generation;
        {
            QMutexLocker l(&m_channel.lock);
            if (!m_channel.requested)
                return;
            image = std::exchange(m_channel.request, {});
            m_channel.requested = false;
            generation = m_channel.generation;
        }
        const bool started = play(image);
        QMutexLocker l(&m_channel.lock);
        if (generation == m_channel.generation && !m_channel.requested) {
            m_channel.playing = started;
            m_channel.changed.wakeAll();
        }
    }

private:
    struct Route {
        QByteArray deviceId;
        QAudioFormat format;
        std::unique_ptr<QAudioSink> sink;
        std::unique_ptr<QBuffer> buffer;
    };

    bool play(const QByteArray& image)
    {
        stopCurrent();
        const WaveReadResult wave = readWaveImage(image);
        if (!wave.ok() || wave.image.frames() == 0)
            return false;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false; // no server or no device: silence

        // The image's own format where the device takes it; otherwise the
        // device's preferred one.
        QByteArray pcm;
        PcmLayout layout;
        if (nativeLayout(wave.image.format, layout) &&
            device.isFormatSupported(toAudioFormat(layout))) {
            pcm = wave.image.samples.toByteArray();
        } else if (toLayout(device.preferredFormat(), layout)) {
            pcm = convertPcm(wave.image, layout);
        } else {
            return false;
        }

        Route& route = routeFor(device, toAudioFormat(layout));
        route.buffer->close(); // an open buffer would refuse the new data
        route.buffer->setData(pcm);
        route.buffer->open(QIODevice::ReadOnly);
        m_current = &route;
        route.sink->start(route.buffer.get());
        m_started.start();
        m_lengthMs = route.format.durationForBytes(qint32(pcm.size())) / 1000;
        return route.sink->error() == QAudio::NoError &&
               route.sink->state() != QAudio::StoppedState;
    }

    void stopCurrent()
    {
        ++m_playSerial;
        if (!m_current)
            return;
        Route* r = std::exchange(m_current, nullptr);
        r->sink->stop();
        r->buffer->close();
    }

    Route& routeFor(const QAudioDevice& device, const QAudioFormat& format)
    {
        for (Route& r : m_routes)
            if (r.deviceId == device.id() && r.format == format)
                return r;
        Route r;
        r.deviceId = device.id();
        r.format = format;
        r.sink = std::make_unique<QAudioSink>(device, format);
        r.buffer = std::make_unique<QBuffer>();
        QAudioSink* sink = r.sink.get();
        connect(sink, &QAudioSink::stateChanged, this,
                [this, sink](QAudio::State s) { onState(sink, s); });
        m_routes.push_back(std::move(r));
        return m_routes.back();
    }

    void onState(QAudioSink* sink, QAudio::State state)
    {
        if (!m_current || m_current->sink.get() != sink)
            return;
        if (state == QAudio::IdleState && m_current->buffer->atEnd()) {
            // Everything is with the server; let it be heard out, then close
            // the stream. What is left is the sound's length less the time
            // it has played, but never more than the sink's buffer holds
            // (after a stall the clock overstates what has been heard).
            const qint64 buffered = m_current->format.durationForBytes(sink->bufferSize()) / 1000;
            const qint64 left = std::clamp(m_lengthMs - m_started.elapsed(), qint64(0), buffered);
            const int tail = int(left + TailMarginMs);
            const quint64 serial = m_playSerial;
            QTimer::singleShot(tail, this, [this, serial] {
                if (serial == m_playSerial && m_current) {
                    stopCurrent();
                    finished();
                }
            });
        } else if (state == QAudio::StoppedState) {
            // The server went away or refused the stream.
            std::exchange(m_current, nullptr)->buffer->close();
            finished();
        }
    }

    void finished()
    {
        QMutexLocker l(&m_channel.lock);
        if (!m_channel.requested) {
            m_channel.playing = false;
            m_channel.changed.wakeAll();
        }
    }

    Channel& m_channel;
    std::list<Route> m_routes; // stable addresses: m_current points into it
    Route* m_current = nullptr;
    quint64 m_playSerial = 0;
    bool m_closing = false;
    QElapsedTimer m_started; // since the current sound's stream opened
    qint64 m_lengthMs = 0;
};

class AudioThread final : public QThread {
public:
    explicit AudioThread(Channel& channel) : m_channel(channel)
    {
        setObjectName(QStringLiteral("sound"));
    }
    // Set before run() returns from its start-up; read only on the UI
    // thread through post().
    void post()
    {
        QMutexLocker l(&m_ready);
        if (m_output)
            QMetaObject::invokeMethod(m_output, [o = m_output] { o->takeRequest(); },
                                      Qt::QueuedConnection);
        else
            m_postEarly = true;
    }

protected:
    void run() override
    {
        Output output(m_channel);
        {
            QMutexLocker l(&m_ready);
            m_output = &output;
            if (std::exchange(m_postEarly, false))
                QMetaObject::invokeMethod(&output, [&output] { output.takeRequest(); },
                                          Qt::QueuedConnection);
        }
        output.warmUp();
        exec();
        QMutexLocker l(&m_ready);
        m_output = nullptr;
    }

private:
    Channel& m_channel;
    QMutex m_ready;
    Output* m_output = nullptr;
    bool m_postEarly = false;
};

} // namespace

struct SoundPlayer::Impl {
    explicit Impl(const bool& on) : soundOn(on), thread(channel) {}
    const bool& soundOn;
    Channel channel;
    AudioThread thread;
};

SoundPlayer::SoundPlayer(const bool& soundOn) : d(new Impl(soundOn))
{
    d->thread.start();
}

SoundPlayer::~SoundPlayer()
{
    d->thread.quit();
    // A thread stuck on an unresponsive server must not hold up the exit:
    // after a second it is left to the end of the process.
    if (!d->thread.wait(QDeadlineTimer(1000)))
        return; // leaks d on purpose; the thread still refers to it
    delete d;
}

void SoundPlayer::PlaySoundEffect(const QString& name)
{
    if (!d->soundOn)
        return;
    QByteArray image = fetchSoundEffect(name);
    if (image.isEmpty())
        return;
    {
        QMutexLocker l(&d->channel.lock);
        d->channel.request = std::move(image);
        d->channel.requested = true;
        d->channel.playing = true;
        ++d->channel.generation;
    }
    d->thread.post();
}

void SoundPlayer::finishPlaying(int maxMs)
{
    if (!d->soundOn || maxMs <= 0)
        return;
    QDeadlineTimer deadline(maxMs);
    QMutexLocker l(&d->channel.lock);
    while (d->channel.playing && !deadline.hasExpired())
        d->channel.changed.wait(&d->channel.lock, deadline);
}
