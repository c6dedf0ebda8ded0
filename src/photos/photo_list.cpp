// Splitting and extending photo lists.
#include "photos/photo_list.h"

namespace photos {

QStringList PhotoNames(const QString& list)
{
    // Splitting an empty text would give one empty name instead of none.
    if (list.isEmpty())
        return {};
    return list.split(QLatin1Char(','));
}

bool HasFolderPart(const QString& name)
{
    // The colon test catches "C:x.jpg", which has no slash; "." and ".." have none either, so they
    // are compared whole.
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           (name.size() >= 2 && name.at(1) == QLatin1Char(':')) || name == QLatin1String("..") ||
           name == QLatin1String(".");
}

QString AppendPhotoName(const QString& list, const QString& name)
{
    return list.isEmpty() ? name : list + QLatin1Char(',') + name;
}

} // namespace photos
