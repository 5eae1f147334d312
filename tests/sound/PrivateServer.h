#pragma once
// A PulseAudio daemon of the test's own, with one null sink "nullsink" and
// nothing else, reached through PULSE_SERVER. Private, so no other test
// that plays a sound at the same time can be heard in a recording, and so
// a test may kill it.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace soundtest {

class PrivateServer {
public:
    ~PrivateServer()
    {
        for (QProcess* p : {&m_keepAlive, &m_daemon})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    static bool available()
    {
        for (const char* tool : {"pulseaudio", "pacat", "parec"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return false;
        return true;
    }

    // Where the daemon listens once started.
    QString socketPath() const { return m_dir.filePath(QStringLiteral("native")); }

    // Points this process (and every child started from now on) at the
    // daemon before it runs: a client started now finds no server there.
    void pointAt() const
    {
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socketPath()));
    }

    // Starts the daemon (again, after kill) and points this process (and
    // every child started from now on) at it.
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        const QString socket = socketPath();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        prepare(m_daemon);
        m_daemon.setProcessEnvironment(env);
        QStringList args{QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                         QStringLiteral("--log-level=error"),
                         QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 "
                                        "socket=") + socket,
                         QStringLiteral("--load=module-null-sink sink_name=nullsink")};
        if (::geteuid() == 0)
            args.prepend(QStringLiteral("--system=false"));
        m_daemon.start(QStringLiteral("pulseaudio"), args);
        if (!m_daemon.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(socket) && t.elapsed() < 10000 &&
               m_daemon.state() == QProcess::Running)
            QTest::qWait(50);
        if (!QFileInfo::exists(socket))
            return false;
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));

        // An idle null sink stalls new streams for a second or two; one
        // stream of silence keeps it running.
        prepare(m_keepAlive);
        m_keepAlive.start(QStringLiteral("pacat"),
                          {QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                           QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                           QStringLiteral("/dev/zero")});
        return m_keepAlive.waitForStarted(5000);
    }

    // Holds the daemon still (SIGSTOP) or lets it go on (SIGCONT): a server
    // on a loaded machine that answers late.
    void hold(bool held)
    {
        if (m_daemon.state() == QProcess::Running)
            ::kill(pid_t(m_daemon.processId()), held ? SIGSTOP : SIGCONT);
    }

    // As a crash would: at once, leaving its socket behind (removed here
    // only so that start() can tell when the next daemon listens).
    void kill()
    {
        for (QProcess* p : {&m_daemon, &m_keepAlive}) {
            p->kill();
            p->waitForFinished(5000);
        }
        QFile::remove(socketPath());
    }

private:
    // Children die with the test, even if it crashes.
    static void prepare(QProcess& p)
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_keepAlive;
};

} // namespace soundtest
