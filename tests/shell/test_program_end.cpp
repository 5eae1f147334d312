#include "ProgramEnd.h"
#include "SoundDrain.h"

#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

// The end of the program, in a child of its own, with the door's wait seen
// through the seam: Exit waits for the door (bounded), an ending signal
// does not, and each ends with its own status.
class TestProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void waitsForTheDoorOnlyOnExit_data();
    void waitsForTheDoorOnlyOnExit();
};

namespace {
// Tells the parent through a pipe how long it was asked to wait.
class ReportingDrain final : public SoundDrain {
public:
    explicit ReportingDrain(int fd) : m_fd(fd) {}
    void finishPlaying(int maxMs) override
    {
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%d", maxMs);
        [[maybe_unused]] const ssize_t w = ::write(m_fd, text, std::size_t(n));
    }

private:
    int m_fd;
};
} // namespace

void TestProgramEnd::waitsForTheDoorOnlyOnExit_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: Exit
    QTest::addColumn<QByteArray>("waited");
    QTest::newRow("Exit") << 0 << QByteArray::number(ImmediateEnd::DoorSoundMs);
    QTest::newRow("SIGTERM") << SIGTERM << QByteArray();
    QTest::newRow("SIGHUP") << SIGHUP << QByteArray();
    QTest::newRow("SIGINT") << SIGINT << QByteArray();
}

void TestProgramEnd::waitsForTheDoorOnlyOnExit()
{
    QFETCH(int, signalNumber);
    QFETCH(QByteArray, waited);
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    std::fflush(nullptr); // the child's end flushes what it inherits
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ends[0]);
        if (signalNumber != 0) {
            // As the handler leaves it: blocked while the sequence ran.
            std::signal(signalNumber, SIG_DFL);
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, signalNumber);
            pthread_sigmask(SIG_BLOCK, &set, nullptr);
        }
        ReportingDrain drain(ends[1]);
        ImmediateEnd end(drain);
        if (signalNumber != 0)
            end.setEndingSignal(signalNumber);
        end.endProgram();
    }
    ::close(ends[1]);
    QByteArray got;
    char buffer[64];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);

    QCOMPARE(got, waited);
    if (signalNumber == 0) {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    } else {
        QVERIFY2(WIFSIGNALED(status), "not ended by the signal");
        QCOMPARE(WTERMSIG(status), signalNumber);
    }
}

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "test_program_end.moc"
