#pragma once
#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

// SIGTERM (the session ending), SIGHUP (the terminal going) and SIGINT
// (Ctrl+C) close the program the way its close box does, instead of killing
// it with the wallet unsaved. The handler itself only writes the signal's
// number to a pipe; the event loop, from whatever depth it runs at, reports
// it as `received`, where the exit sequence may run.
//
// From the first of these signals on, all three take their default action
// again, so a second one ends the program at once: the store is replaced
// atomically or not at all, never left half written. A signal that was
// ignored when the program started (nohup) stays ignored.
class ExitSignals final : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> Handled = {SIGTERM, SIGHUP, SIGINT};

    // Installs the handlers; one instance per process, once the application
    // object exists.
    explicit ExitSignals(QObject* parent = nullptr);
    // Gives the signals their default action back.
    ~ExitSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
