// What both kinds of the folder's socket share: its name.
#include "platform/folder_beacon.h"

#include <QCryptographicHash>
#include <QDir>

namespace platform {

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

} // namespace platform
