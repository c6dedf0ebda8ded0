// One window per folder and user: the window on a folder listens on a local
// socket named after the folder's real path and the user; a second start on
// that folder asks it to come forward and ends. Between users and machines
// the folder's lock stays the rule.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// On Unix the socket is the system's own (a file in the user's runtime
// folder, $XDG_RUNTIME_DIR, or else in a folder of the user's own made with
// mode 0700; readable by its owner alone), so that a start does not load Qt
// Network with the libraries it brings; elsewhere it is Qt's QLocalServer.
// Both speak the same line, "come forward". A socket that is not the user's,
// or answered by another user's program, is never called: the start opens
// its window as if none were there.
class FolderBeacon : public QObject
{
    Q_OBJECT
public:
    FolderBeacon();
    ~FolderBeacon() override;
    FolderBeacon(const FolderBeacon&) = delete;
    FolderBeacon& operator=(const FolderBeacon&) = delete;

    // The socket's name: a hash of the user's home and the folder's real path
    // (a socket name holds at most 107 bytes).
    static QString NameFor(const QString& folder);
    // Where the socket of folder is: a path on Unix (empty when the user has
    // no folder of their own for it), the name itself elsewhere.
    static QString PathFor(const QString& folder);
    // Whether a window of this user shows folder: it was asked to come forward.
    static bool CallWindowOf(const QString& folder);

    // Listens for later starts on folder (one left by a crash is removed
    // first); the one listened to before is let go.
    bool Listen(const QString& folder);

signals:
    void comeForward();

private:
    struct Listener;
    std::unique_ptr<Listener> m_listener;
};

} // namespace platform
