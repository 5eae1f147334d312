#include "SoundPlayer.h"

#include "PcmConvert.h"
#include "WaveReader.h"
#include "SoundResources.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QWindow>

#include <pulse/pulseaudio.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <utility>

// The player speaks to the sound server itself, through libpulse's
// asynchronous API on a main loop of its own thread. Qt's audio backend
// keeps one connection per process that it never makes again when the
// server was missing at its first use, and makes again only once, three
// seconds after it broke; a server started late or restarted would stay
// unheard for the rest of the run. Here a broken or missing connection is
// made anew at the next sound.
//
// Nothing here waits on the server: PlaySoundEffect hands the image over
// and returns, and every call into libpulse on the sound thread is
// non-blocking, so a missing, hung or vanishing server only means silence.
namespace {

// libpulse, opened on the sound thread once the first frame is on the
// screen: neither it nor its chain of libraries (the sound-file codecs, the
// system journal's compressors) is loaded or relocated on the way to the
// title screen. The functions the player calls, looked up by name:
#define TAVELIN_PULSE_FUNCTIONS(F) \
    F(context_connect) F(context_disconnect) F(context_get_state) F(context_new_with_proplist) \
    F(context_rttime_new) F(context_set_state_callback) F(context_unref) F(mainloop_free) \
    F(mainloop_get_api) F(mainloop_new) F(mainloop_run) F(operation_unref) \
    F(proplist_free) F(proplist_new) F(proplist_sets) F(rtclock_now) \
    F(sample_spec_valid) F(stream_connect_playback) F(stream_disconnect) F(stream_drain) \
    F(stream_get_latency) F(stream_get_state) F(stream_new) F(stream_set_state_callback) \
    F(stream_set_write_callback) F(stream_unref) F(stream_update_timing_info) F(stream_write) \
    F(usec_to_bytes)

struct PulseLibrary {
#define TAVELIN_PULSE_POINTER(name) decltype(&::pa_##name) name = nullptr;
    TAVELIN_PULSE_FUNCTIONS(TAVELIN_PULSE_POINTER)
#undef TAVELIN_PULSE_POINTER
    bool loaded = false;
};

PulseLibrary openPulse()
{
    PulseLibrary lib;
    // Never closed: the library keeps process-wide state of its own.
    void* handle = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return lib;
    bool all = true;
#define TAVELIN_PULSE_RESOLVE(name)                                                  \
    lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, "pa_" #name)); \
    all = all && lib.name;
    TAVELIN_PULSE_FUNCTIONS(TAVELIN_PULSE_RESOLVE)
#undef TAVELIN_PULSE_RESOLVE
    lib.loaded = all;
    return lib;
}

// Loaded once per process, by the first sound thread that asks; only used
// once loaded.
const PulseLibrary& pa()
{
    static const PulseLibrary lib = openPulse();
    return lib;
}

// After a failed connection, sounds asked for within this time are not
// heard and cause no new attempt; the first one after it connects again.
constexpr pa_usec_t RetryBackoffUs = 500'000;
// A sound whose connection took longer than this is no longer wanted.
constexpr pa_usec_t StaleUs = 1'000'000;
// The server's buffer for a sound: short, so a sound starts promptly and a
// new one cuts the old one off at once.
constexpr pa_usec_t TargetLatencyUs = 100'000;
// Added to the device's latency before a drained stream is closed, so its
// last samples are heard; the wait as a whole is bounded.
constexpr pa_usec_t TailMarginUs = 50'000;
constexpr pa_usec_t MaxTailUs = 2'000'000;

// Shared between the UI thread and the sound thread.
struct Channel {
    QMutex lock;
    QWaitCondition changed;
    QByteArray request;    // the newest image not yet taken by the sound thread
    bool requested = false;
    bool playing = false;  // a sound may still be heard
    bool quit = false;
    bool silent = false;   // no sound library or no main loop: nothing will be heard
    quint64 generation = 0;
};

// An image as the server is to receive it.
struct Pcm {
    pa_sample_spec sampleSpec{};
    QByteArray bytes;
};

bool toPcm(const QByteArray& image, Pcm& out)
{
    const WaveReadResult wave = readWaveImage(image);
    if (!wave.ok() || wave.image.frames() == 0)
        return false;
    PcmLayout layout;
    if (nativeLayout(wave.image.format, layout)) {
        out.sampleSpec.format = layout.sample == PcmSample::UInt8   ? PA_SAMPLE_U8
                          : layout.sample == PcmSample::Int16 ? PA_SAMPLE_S16LE
                                                              : PA_SAMPLE_S32LE;
        out.sampleSpec.rate = uint32_t(layout.sampleRate);
        out.sampleSpec.channels = uint8_t(std::min(layout.channels, 255));
        if (pa().sample_spec_valid(&out.sampleSpec)) {
            out.bytes = wave.image.samples.toByteArray();
            return true;
        }
    }
    // 24-bit samples, or a rate or channel count the server cannot take.
    layout = {PcmSample::Float, std::clamp(wave.image.format.sampleRate, 8000, 192000),
              std::min(wave.image.format.channels, 2)};
    out.sampleSpec = {PA_SAMPLE_FLOAT32NE, uint32_t(layout.sampleRate), uint8_t(layout.channels)};
    out.bytes = convertPcm(wave.image, layout);
    return !out.bytes.isEmpty();
}

// Lives on the sound thread and runs only inside its main loop's callbacks.
class Output {
public:
    Output(Channel& channel, pa_mainloop_api* api, QByteArray appName, QByteArray appId)
        : m_channel(channel), m_api(api), m_appName(std::move(appName)), m_appId(std::move(appId))
    {
    }
    ~Output()
    {
        dropStream();
        dropContext();
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Takes the newest request; older ones that queued up meanwhile are
    // dropped, as the newest would have cut them off anyway.
    void takeRequest()
    {
        QByteArray image;
        {
            QMutexLocker l(&m_channel.lock);
            if (!m_channel.requested)
                return;
            image = std::exchange(m_channel.request, {});
            m_channel.requested = false;
            m_pendingGeneration = m_channel.generation;
        }
        // A new sound cuts off the playing one even before it starts itself.
        dropStream();
        m_pending = {};
        if (!toPcm(image, m_pending)) {
            notHeard();
            return;
        }
        m_pendingSince = pa().rtclock_now();
        m_hasPending = true;

        if (m_context && pa().context_get_state(m_context) == PA_CONTEXT_READY)
            startPending();
        else if (!m_context)
            connect(); // plays the pending sound once connected
        // Still connecting: the newest sound is started once connected.
    }

private:
    void connect()
    {
        const pa_usec_t now = pa().rtclock_now();
        if (m_lastFailure && now - m_lastFailure < RetryBackoffUs) {
            notHeard();
            return;
        }
        pa_proplist* props = pa().proplist_new();
        pa().proplist_sets(props, PA_PROP_APPLICATION_NAME, m_appName.constData());
        if (!m_appId.isEmpty())
            pa().proplist_sets(props, PA_PROP_APPLICATION_ID, m_appId.constData());
        pa().proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        m_context = pa().context_new_with_proplist(m_api, nullptr, props);
        pa().proplist_free(props);
        if (!m_context) {
            connectionFailed();
            return;
        }
        pa().context_set_state_callback(m_context, &Output::onContextState, this);
        // A missing server fails here at once (the state callback may have
        // dropped the context already); anything else is reported later.
        if (pa().context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            connectionFailed();
    }

    static void onContextState(pa_context* c, void* self)
    {
        auto* o = static_cast<Output*>(self);
        if (c != o->m_context)
            return;
        switch (pa().context_get_state(c)) {
        case PA_CONTEXT_READY:
            o->m_lastFailure = 0;
            o->startPending();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // Refused, or gone: a crash, a restart, a hung server timing out.
            o->connectionFailed();
            break;
        default:
            break;
        }
    }

    void connectionFailed()
    {
        const bool wasPlaying = m_stream != nullptr;
        dropStream();
        dropContext();
        m_lastFailure = pa().rtclock_now();
        if (wasPlaying)
            finished();
        if (m_hasPending)
            notHeard();
    }

    void startPending()
    {
        if (!m_hasPending)
            return;
        m_hasPending = false;
        if (pa().rtclock_now() - m_pendingSince > StaleUs) {
            notHeard();
            return;
        }
        m_pcm = std::exchange(m_pending, {});
        m_written = 0;
        m_draining = false;
        m_generation = m_pendingGeneration;
        m_stream = pa().stream_new(m_context, "sound effect", &m_pcm.sampleSpec, nullptr);
        if (!m_stream) {
            notHeard();
            return;
        }
        pa().stream_set_state_callback(m_stream, &Output::onStreamState, this);
        pa().stream_set_write_callback(m_stream, &Output::onWritable, this);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa().usec_to_bytes(TargetLatencyUs, &m_pcm.sampleSpec));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa().stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0) {
            dropStream();
            notHeard();
        }
    }

    static void onStreamState(pa_stream* s, void* self)
    {
        auto* o = static_cast<Output*>(self);
        if (s != o->m_stream)
            return;
        // Refused, or ended by the server (its device went away).
        const pa_stream_state_t state = pa().stream_get_state(s);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            o->dropStream();
            o->finished();
        }
    }

    static void onWritable(pa_stream* s, size_t bytes, void* self)
    {
        auto* o = static_cast<Output*>(self);
        if (s != o->m_stream || o->m_draining)
            return;
        const size_t left = size_t(o->m_pcm.bytes.size()) - o->m_written;
        const size_t n = std::min(bytes, left);
        if (n > 0 &&
            pa().stream_write(s, o->m_pcm.bytes.constData() + o->m_written, n, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            o->dropStream();
            o->finished();
            return;
        }
        o->m_written += n;
        if (o->m_written == size_t(o->m_pcm.bytes.size())) {
            // Everything is with the server: drain also starts a sound
            // shorter than the server's start threshold.
            o->m_draining = true;
            if (pa_operation* op = pa().stream_drain(s, &Output::onDrained, o))
                pa().operation_unref(op);
        }
    }

    // The server has taken the last samples out of the stream's buffer; the
    // device still holds up to its latency. Ask what that is, then close.
    static void onDrained(pa_stream* s, int, void* self)
    {
        auto* o = static_cast<Output*>(self);
        if (s != o->m_stream)
            return;
        if (pa_operation* op = pa().stream_update_timing_info(s, &Output::onTiming, o))
            pa().operation_unref(op);
        else
            o->closeAfter(TailMarginUs);
    }

    static void onTiming(pa_stream* s, int, void* self)
    {
        auto* o = static_cast<Output*>(self);
        if (s != o->m_stream)
            return;
        pa_usec_t latency = 0;
        int negative = 0;
        if (pa().stream_get_latency(s, &latency, &negative) < 0 || negative)
            latency = 0;
        o->closeAfter(std::min(latency + TailMarginUs, MaxTailUs));
    }

    void closeAfter(pa_usec_t us)
    {
        if (m_tail)
            m_api->time_free(m_tail);
        m_tail = pa().context_rttime_new(m_context, pa().rtclock_now() + us, &Output::onTail, this);
        if (!m_tail) {
            dropStream();
            finished();
        }
    }

    static void onTail(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto* o = static_cast<Output*>(self);
        // Closed once heard: an open stream would keep the server and this
        // thread waking for as long as the program runs.
        o->dropStream();
        o->finished();
    }

    void dropStream()
    {
        if (m_tail) {
            m_api->time_free(m_tail);
            m_tail = nullptr;
        }
        if (!m_stream)
            return;
        pa_stream* s = std::exchange(m_stream, nullptr);
        pa().stream_set_write_callback(s, nullptr, nullptr);
        m_pcm = {};
        if (pa().stream_get_state(s) == PA_STREAM_CREATING) {
            // Cut before the server has answered: libpulse refuses to
            // disconnect a stream it has no channel for yet, and unref alone
            // forgets it here while the server goes on to create it, a stream
            // left open and playing silence until the program ends. Keep it
            // until the answer comes, then close it.
            pa().stream_set_state_callback(s, &Output::onCutStreamState, nullptr);
            return;
        }
        pa().stream_set_state_callback(s, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa().stream_get_state(s)))
            pa().stream_disconnect(s);
        pa().stream_unref(s);
    }

    // A stream cut while being created; it holds the reference dropStream kept.
    static void onCutStreamState(pa_stream* s, void*)
    {
        switch (pa().stream_get_state(s)) {
        case PA_STREAM_READY:
            pa().stream_disconnect(s); // comes back here as terminated
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // Also when the context goes, which ends every stream of it.
            pa().stream_set_state_callback(s, nullptr, nullptr);
            pa().stream_unref(s);
            break;
        default:
            break;
        }
    }

    void dropContext()
    {
        if (!m_context)
            return;
        pa_context* c = std::exchange(m_context, nullptr);
        pa().context_set_state_callback(c, nullptr, nullptr);
        pa().context_disconnect(c);
        pa().context_unref(c);
    }

    // The sound last taken will not be heard.
    void notHeard()
    {
        m_hasPending = false;
        report(m_pendingGeneration);
    }
    // The sound that played has been heard out, or cut off by the server.
    void finished() { report(m_generation); }

    void report(quint64 generation)
    {
        QMutexLocker l(&m_channel.lock);
        if (generation == m_channel.generation && !m_channel.requested) {
            m_channel.playing = false;
            m_channel.changed.wakeAll();
        }
    }

    Channel& m_channel;
    pa_mainloop_api* m_api;
    const QByteArray m_appName;
    const QByteArray m_appId;
    pa_context* m_context = nullptr;
    pa_usec_t m_lastFailure = 0;

    // Taken from the channel, waiting for the connection.
    Pcm m_pending;
    bool m_hasPending = false;
    pa_usec_t m_pendingSince = 0;
    quint64 m_pendingGeneration = 0;

    // Playing.
    pa_stream* m_stream = nullptr;
    Pcm m_pcm; // what m_stream plays; kept until it is closed
    size_t m_written = 0;
    bool m_draining = false;
    pa_time_event* m_tail = nullptr;
    quint64 m_generation = 0;
};

class SoundThread final : public QThread {
public:
    explicit SoundThread(Channel& channel) : m_channel(channel)
    {
        setObjectName(QStringLiteral("sound"));
        // The UI thread's only way to wake the loop: a byte down a pipe.
        if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            m_wake[0] = m_wake[1] = -1;
        const QString id = QGuiApplication::desktopFileName();
        m_appName = QCoreApplication::applicationName().toUtf8();
        m_appId = id.toUtf8();
    }
    ~SoundThread() override
    {
        for (int fd : m_wake)
            if (fd >= 0)
                ::close(fd);
    }

    // Safe from any thread; never blocks.
    void wake()
    {
        const char c = 0;
        if (m_wake[1] >= 0)
            (void)!::write(m_wake[1], &c, 1);
    }

protected:
    void run() override
    {
        pa_mainloop* loop = m_wake[0] >= 0 && pa().loaded ? pa().mainloop_new() : nullptr;
        if (!loop) {
            QMutexLocker l(&m_channel.lock);
            m_channel.silent = true;
            m_channel.playing = false;
            m_channel.changed.wakeAll();
            return;
        }
        pa_mainloop_api* api = pa().mainloop_get_api(loop);
        {
            Output output(m_channel, api, m_appName, m_appId);
            m_output = &output;
            pa_io_event* woken = api->io_new(api, m_wake[0], PA_IO_EVENT_INPUT, &SoundThread::onWake, this);
            // A request made before the loop ran.
            onWake(api, woken, m_wake[0], PA_IO_EVENT_INPUT, this);
            pa().mainloop_run(loop, nullptr);
            api->io_free(woken);
            m_output = nullptr;
        }
        pa().mainloop_free(loop);
    }

private:
    static void onWake(pa_mainloop_api* api, pa_io_event*, int fd, pa_io_event_flags_t, void* self)
    {
        auto* t = static_cast<SoundThread*>(self);
        char buf[64];
        while (::read(fd, buf, sizeof buf) > 0) {
        }
        bool quit;
        {
            QMutexLocker l(&t->m_channel.lock);
            quit = t->m_channel.quit;
        }
        if (quit)
            api->quit(api, 0);
        else
            t->m_output->takeRequest();
    }

    Channel& m_channel;
    int m_wake[2] = {-1, -1};
    QByteArray m_appName;
    QByteArray m_appId;
    Output* m_output = nullptr; // only on the sound thread
};

// Holds the sound thread back until the program's first frame has been
// painted, so that loading the sound library is not on the way to it. The
// sound asked for meanwhile (the title's tune) starts just after. Without
// a window to paint, the thread starts at the first sound; a window that
// is never painted (minimised from the start, say) delays it by a second.
class AfterFirstPaint final : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> start) : m_start(std::move(start))
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            qApp->installEventFilter(this);
        m_fallback.setSingleShot(true);
        m_fallback.setInterval(1000);
        QObject::connect(&m_fallback, &QTimer::timeout, this, [this] { m_start(); });
    }

    // A sound is wanted: start now if nothing is waiting to be painted.
    void soundWanted()
    {
        if (m_painted || !windowShown())
            m_start();
        else if (!m_fallback.isActive())
            m_fallback.start();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            qApp->removeEventFilter(this);
            // Queued: runs once the whole frame has been painted and sent.
            QMetaObject::invokeMethod(this, [this] { m_start(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static bool windowShown()
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.begin(), windows.end(), [](const QWindow* w) { return w->isVisible(); });
    }

    std::function<void()> m_start;
    QTimer m_fallback;
    bool m_painted = false;
};

} // namespace

struct SoundPlayer::Impl {
    explicit Impl(const bool& on) : soundOn(on), thread(channel), due([this] { start(); }) {}
    void start()
    {
        if (started)
            return;
        started = true;
        thread.start();
    }
    const bool& soundOn;
    Channel channel;
    SoundThread thread;
    AfterFirstPaint due;
    bool started = false; // only on the UI thread
};

SoundPlayer::SoundPlayer(const bool& soundOn) : d(new Impl(soundOn)) {}

SoundPlayer::~SoundPlayer()
{
    if (!d->started) {
        delete d;
        return;
    }
    {
        QMutexLocker l(&d->channel.lock);
        d->channel.quit = true;
    }
    d->thread.wake();
    // Nothing on the sound thread blocks, but should it ever be stuck, the
    // exit must not wait: after a second it is left to the end of the process.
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
        if (d->channel.silent)
            return;
        d->channel.request = std::move(image);
        d->channel.requested = true;
        d->channel.playing = true;
        ++d->channel.generation;
    }
    // The byte waits in the pipe until the loop runs.
    d->thread.wake();
    d->due.soundWanted();
}

void SoundPlayer::finishPlaying(int maxMs)
{
    if (!d->soundOn || maxMs <= 0)
        return;
    {
        QMutexLocker l(&d->channel.lock);
        if (!d->channel.playing)
            return;
    }
    // The exit came before the first frame was painted: the door is heard
    // all the same.
    d->start();
    QDeadlineTimer deadline(maxMs);
    QMutexLocker l(&d->channel.lock);
    while (d->channel.playing && !deadline.hasExpired())
        d->channel.changed.wait(&d->channel.lock, deadline);
}
