#include "session/folder_lock.h"

#include "files/file_names.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <algorithm>
#include <cstdlib>

namespace session {
namespace {

// Whether the program of this machine with that process id is a command-line
// import (the only task that takes the lock), by its arguments.
bool IsImportTask(qint64 pid)
{
    QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !arguments.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 MostBytes = 64 * 1024;
    const QList<QByteArray> words = arguments.read(MostBytes).split('\0');
    return std::any_of(words.begin(), words.end(),
                       [](const QByteArray& word) { return word.startsWith("--import"); });
}

} // namespace

FolderLock::FolderLock(const files::FolderFiles& folder) : m_path(folder.LockFile()) {}

FolderLock::~FolderLock() = default;

FolderLock::Outcome FolderLock::Take()
{
    Outcome outcome;
    outcome.path = m_path;
    // Only a regular file is ever opened as the lock: a FIFO would hang the
    // start. Something else in its place is the user's to remove.
    const files::FileKind kind = files::KindOf(m_path);
    const bool link = QFileInfo(m_path).isSymLink();
    if (link || (kind != files::FileKind::Missing && kind != files::FileKind::RegularFile)) {
        outcome.result = Result::NotAFile;
        outcome.kind = link ? QStringLiteral("link") : files::KindWord(kind);
        return outcome;
    }
    m_lock = std::make_unique<QLockFile>(m_path);
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return outcome;
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_lock.reset();
        outcome.result = Result::CannotLock;
        return outcome;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_lock->getLockInfo(&pid, &host, &application)) {
        const QDateTime written = QFileInfo(m_path).lastModified();
        if (std::abs(written.msecsTo(QDateTime::currentDateTime())) > StartingMilliseconds &&
            m_lock->removeStaleLockFile() && m_lock->tryLock(0)) {
            outcome.result = Result::TakenOver;
            return outcome;
        }
    } else if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        outcome.result = Result::OpenElsewhere;
        outcome.host = host;
        return outcome;
    }
    outcome.result = Result::OpenHere;
    outcome.task = IsImportTask(pid);
    return outcome;
}

bool FolderLock::TakeOverFromElsewhere()
{
    // False without an earlier Take, or when that Take ended in NotAFile or CannotLock, as there
    // is then no lock object.
    return m_lock && m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}

bool FolderLock::IsHeld() const
{
    return m_lock && m_lock->isLocked();
}

void FolderLock::Release()
{
    // Destroying the QLockFile unlocks it if it was held.
    m_lock.reset();
}

} // namespace session
