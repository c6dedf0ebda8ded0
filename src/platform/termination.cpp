// The self-pipe that turns SIGTERM, SIGHUP and SIGINT into an event.
#include "platform/termination.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX
namespace {

// SIGQUIT is left alone: it keeps its meaning, an immediate end with a core dump.
constexpr int WatchedSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_sockets[2] = {-1, -1}; // the handler writes to [0], the event loop reads [1]

void OnSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: one write, its result of no use.
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
}

} // namespace
#endif

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (g_sockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sockets) != 0)
        return;
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_sockets[1], &byte, 1);
        emit terminationRequested();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : WatchedSignals)
        ::sigaction(signal, &action, nullptr);
#endif
}

TerminationWatch::~TerminationWatch()
{
#ifdef Q_OS_UNIX
    for (const int signal : WatchedSignals)
        ::signal(signal, SIG_DFL);
#endif
}

} // namespace platform
