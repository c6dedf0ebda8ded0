// The folder's socket where the system has no Unix socket of its own
// (Windows: a named pipe, through Qt's QLocalServer).
#include "platform/folder_beacon.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace platform {
namespace {

constexpr int WaitMilliseconds = 1000;
const QByteArray ComeForward = QByteArrayLiteral("come forward\n");

} // namespace

struct FolderBeacon::Listener
{
    QLocalServer server;
};

FolderBeacon::FolderBeacon() : m_listener(std::make_unique<Listener>()) {}

FolderBeacon::~FolderBeacon() = default;

QString FolderBeacon::PathFor(const QString& folder)
{
    return NameFor(folder);
}

bool FolderBeacon::CallWindowOf(const QString& folder)
{
    QLocalSocket socket;
    socket.connectToServer(NameFor(folder));
    if (!socket.waitForConnected(WaitMilliseconds))
        return false;
    socket.write(ComeForward);
    const bool sent = socket.waitForBytesWritten(WaitMilliseconds);
    socket.disconnectFromServer();
    return sent;
}

bool FolderBeacon::Listen(const QString& folder)
{
    QLocalServer& server = m_listener->server;
    server.close();
    server.disconnect(this);
    const QString name = NameFor(folder);
    // Only this user's windows may call.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(name)) {
        // A socket left by a crash: nobody answers there any more.
        QLocalServer::removeServer(name);
        if (!server.listen(name))
            return false;
    }
    connect(&server, &QLocalServer::newConnection, this, [this, &server] {
        while (QLocalSocket* caller = server.nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            const auto read = [this, caller] {
                if (!caller->canReadLine())
                    return;
                if (caller->readLine() == ComeForward)
                    emit comeForward();
                caller->disconnectFromServer();
            };
            connect(caller, &QLocalSocket::readyRead, this, read);
            read(); // what came with the connection
        }
    });
    return true;
}

} // namespace platform
