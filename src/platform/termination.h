// The end of the program asked for from outside: SIGTERM, SIGHUP and SIGINT, received in the event
// loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// A shutdown without a session manager sends SIGTERM; closing the terminal the
// program was started from sends SIGHUP; Ctrl+C there sends SIGINT. Each ends the program without
// closing its window, so the window would not save. The signal handler only writes a byte to a
// socket; the event loop reads it and emits terminationRequested, where the files can be written
// safely. On Windows the end of the session reaches the window's close instead, and this watches
// nothing.
class TerminationWatch : public QObject
{
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
