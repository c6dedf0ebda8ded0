// The local socket a folder's window listens on.
#include "platform/folder_beacon.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace platform {
namespace {

constexpr int WaitMilliseconds = 1000;
const QByteArray ComeForward = QByteArrayLiteral("come forward\n");

} // namespace

QString FolderBeacon::NameFor(const QString& folder)
{
    const QString real = QDir(folder).canonicalPath();
    const QByteArray key = (QDir::homePath() + QLatin1Char('\n') +
                            (real.isEmpty() ? QDir(folder).absolutePath() : real))
                               .toUtf8();
    return QStringLiteral("vantorix-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(40));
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
    m_server.close();
    m_server.disconnect(this);
    const QString name = NameFor(folder);
    // Only this user's windows may call.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(name)) {
        // A socket left by a crash: nobody answers there any more.
        QLocalServer::removeServer(name);
        if (!m_server.listen(name))
            return false;
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = m_server.nextPendingConnection()) {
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
