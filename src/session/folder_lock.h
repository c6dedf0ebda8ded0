// The folder's lock: one writer a folder, a window or a command-line task.
// A second one would save its stale copy of an entry over what the first
// saved. The lock of a running copy never goes stale; that of a copy that
// died on this machine is taken over, and so is one that cannot be read
// (empty or garbled by a power cut) once it is a few seconds old.
#pragma once

#include "files/folder_files.h"

#include <QString>

#include <memory>

class QLockFile;

namespace session {

class FolderLock
{
public:
    enum class Result
    {
        Held,          // this program holds the lock
        TakenOver,     // held, after a lock nobody could have written was taken over: said
        NotAFile,      // something else than a file has the lock's name: open for reading only
        CannotLock,    // the folder cannot hold a lock (read-only media): open for reading only
        OpenHere,      // a running copy on this machine holds it
        OpenElsewhere, // another machine's copy holds it (a synced or copied folder): host
    };
    struct Outcome
    {
        Result result = Result::Held;
        QString path; // the lock's
        QString host; // OpenElsewhere: the other machine
        QString kind; // NotAFile: what it is ("folder", "link", "fifo"...)
        // OpenHere: held by a command-line import, not a window (known where
        // the system tells a program's arguments: /proc on Linux).
        bool task = false;
        bool Holds() const { return result == Result::Held || result == Result::TakenOver; }
        // Whether the logbook can be opened, for reading only when the lock is not held.
        bool MayOpen() const
        {
            return Holds() || result == Result::NotAFile || result == Result::CannotLock;
        }
    };

    explicit FolderLock(const files::FolderFiles& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome Take();
    // After OpenElsewhere, when the user knows the logbook is no longer open
    // there: the other machine's lock is removed and this one taken.
    bool TakeOverFromElsewhere();
    bool IsHeld() const;
    void Release();

    // How old a lock that cannot be read must be before it is taken over: a
    // copy that is starting writes its lock within milliseconds.
    static constexpr qint64 StartingMilliseconds = 5000;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace session
