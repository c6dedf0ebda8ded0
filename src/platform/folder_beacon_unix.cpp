// The folder's socket on Unix: a socket file in the user's runtime folder,
// which the user alone may enter, and which is trusted only when it and the
// program answering on it are the user's own.
#include "platform/folder_beacon.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int WaitSeconds = 1;
constexpr std::string_view ComeForward = "come forward\n";
// What a caller may send before its line ends; more is not a window of ours.
constexpr qsizetype LongestLine = 256;

#ifdef MSG_NOSIGNAL
constexpr int SendFlags = MSG_NOSIGNAL; // a window gone meanwhile is no signal to die of
#else
constexpr int SendFlags = 0;
#endif

// A real folder (no link) of this user that nobody else may enter.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The folder the sockets live in: the user's runtime folder ($XDG_RUNTIME_DIR),
// else a folder of the user's own in the temporary folder, made with mode
// 0700. Empty when neither is the user's alone: another user could have put
// anything there, so no socket is listened to or called.
QByteArray SocketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return runtime;
    const QByteArray own =
        QFile::encodeName(QDir::tempPath()) + "/vantorix-" + QByteArray::number(::geteuid());
    if (::mkdir(own.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(own) ? own : QByteArray();
}

QByteArray SocketPath(const QString& folder)
{
    const QByteArray socketFolder = SocketFolder();
    if (socketFolder.isEmpty())
        return {};
    return socketFolder + '/' + QFile::encodeName(FolderBeacon::NameFor(folder));
}

// The user at the other end of a connected socket, as the system knows it.
bool PeerIsThisUser(int socket)
{
#if defined(SO_PEERCRED)
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    return ::getpeereid(socket, &user, &group) == 0 && user == ::geteuid();
#endif
}

// False when the path is longer than a socket's address can hold.
bool AddressOf(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Not handed to a program this one starts (the editor, the help).
void CloseOnExec(int descriptor)
{
    (void)::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

int NewSocket()
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket >= 0)
        CloseOnExec(socket);
    return socket;
}

void MakeNonBlocking(int socket)
{
    (void)::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
}

// The socket's file, as it was when this window put it there.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
};

} // namespace

struct FolderBeacon::Listener
{
    int socket = -1;
    QByteArray path;
    FileIdentity file;
    // Parent of the callers' notifiers, which are let go with it.
    std::unique_ptr<QSocketNotifier> notifier;

    ~Listener() { Close(); }

    void Close()
    {
        if (notifier) {
            for (QSocketNotifier* caller : notifier->findChildren<QSocketNotifier*>())
                (void)::close(static_cast<int>(caller->socket()));
            notifier.reset();
        }
        if (socket < 0)
            return;
        (void)::close(socket);
        socket = -1;
        // The file goes unless another window has put its own in its place.
        struct stat now = {};
        if (::stat(path.constData(), &now) == 0 && now.st_dev == file.device &&
            now.st_ino == file.inode)
            (void)::unlink(path.constData());
    }
};

FolderBeacon::FolderBeacon() : m_listener(std::make_unique<Listener>()) {}

FolderBeacon::~FolderBeacon() = default;

QString FolderBeacon::PathFor(const QString& folder)
{
    return QFile::decodeName(SocketPath(folder));
}

bool FolderBeacon::CallWindowOf(const QString& folder)
{
    const QByteArray path = SocketPath(folder);
    sockaddr_un address;
    if (path.isEmpty() || !AddressOf(path, address))
        return false;
    // Only a socket of this user's, answered by a program of this user's, is
    // a window: anything else at its place is no window, and this start opens one.
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    const int socket = NewSocket();
    if (socket < 0)
        return false;
    // A window that does not take the call within the wait is not answering.
    const timeval wait = {WaitSeconds, 0};
    (void)::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    bool sent =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        PeerIsThisUser(socket);
    for (size_t done = 0; sent && done < ComeForward.size();) {
        const ssize_t written =
            ::send(socket, ComeForward.data() + done, ComeForward.size() - done, SendFlags);
        if (written < 0 && errno == EINTR)
            continue;
        sent = written > 0;
        if (sent)
            done += static_cast<size_t>(written);
    }
    (void)::close(socket);
    return sent;
}

bool FolderBeacon::Listen(const QString& folder)
{
    m_listener->Close();
    const QByteArray path = SocketPath(folder);
    sockaddr_un address;
    if (path.isEmpty() || !AddressOf(path, address))
        return false;
    // Made in a folder of its own, then moved into place readable by its
    // owner alone: no other user ever reaches it. The move takes the place of
    // a socket left by a crash.
    QByteArray draftFolder = path.left(path.lastIndexOf('/')) + "/vantorix-XXXXXX";
    if (!::mkdtemp(draftFolder.data()))
        return false;
    const QByteArray draft = draftFolder + "/socket";
    sockaddr_un draftAddress;
    const int socket = AddressOf(draft, draftAddress) ? NewSocket() : -1;
    bool listening = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&draftAddress),
                                           sizeof draftAddress) == 0;
    listening = listening && ::chmod(draft.constData(), S_IRUSR | S_IWUSR) == 0 &&
                ::listen(socket, SOMAXCONN) == 0 &&
                ::rename(draft.constData(), path.constData()) == 0;
    struct stat placed = {};
    listening = listening && ::stat(path.constData(), &placed) == 0;
    if (!listening)
        (void)::unlink(draft.constData());
    (void)::rmdir(draftFolder.constData());
    if (!listening) {
        if (socket >= 0)
            (void)::close(socket);
        return false;
    }
    MakeNonBlocking(socket);
    Listener& listener = *m_listener;
    listener.socket = socket;
    listener.path = path;
    listener.file = {placed.st_dev, placed.st_ino};
    listener.notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(listener.notifier.get(), &QSocketNotifier::activated, this, [this, socket] {
        for (int caller; (caller = ::accept(socket, nullptr, nullptr)) >= 0;) {
            CloseOnExec(caller);
            if (!PeerIsThisUser(caller)) {
                (void)::close(caller);
                continue;
            }
            MakeNonBlocking(caller);
            auto* const notifier =
                new QSocketNotifier(caller, QSocketNotifier::Read, m_listener->notifier.get());
            connect(notifier, &QSocketNotifier::activated, this,
                    [this, notifier, caller, line = QByteArray()]() mutable {
                        char bytes[64];
                        ssize_t read;
                        while ((read = ::read(caller, bytes, sizeof bytes)) < 0 && errno == EINTR) {
                        }
                        if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                            return;
                        if (read > 0)
                            line.append(bytes, read);
                        const qsizetype end = line.indexOf('\n');
                        if (read > 0 && end < 0 && line.size() <= LongestLine)
                            return;
                        // A whole line, the end of the call or too much: the
                        // call is over.
                        if (end >= 0 &&
                            std::string_view(line.constData(), static_cast<size_t>(end) + 1) ==
                                ComeForward)
                            emit comeForward();
                        notifier->setEnabled(false);
                        notifier->setParent(nullptr);
                        notifier->deleteLater();
                        (void)::close(caller);
                    });
        }
    });
    return true;
}

} // namespace platform
