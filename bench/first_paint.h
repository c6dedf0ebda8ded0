// Ends a start-up child right after the first paint of its window.
#pragma once

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace bench {

// Installed on the application: once the first paint event has been handled,
// prints "painted" and ends the process at once, so that what follows the
// first paint is not timed. A lock file, if named, goes as a closed window
// removes it, so that the next start is an ordinary one, not a start after a crash.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QString lockFile = {}) : m_lockFile(std::move(lockFile)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && (m_seen = true))
            QTimer::singleShot(0, [this] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                if (!m_lockFile.isEmpty())
                    QFile::remove(m_lockFile);
                _exit(0);
            });
        return false;
    }

private:
    QString m_lockFile;
    bool m_seen = false;
};

} // namespace bench
