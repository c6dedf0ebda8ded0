// Splitting and extending photo lists.
#include "photos/photo_list.h"

namespace photos {

QStringList PhotoNames(const QString& list)
{
    if (list.isEmpty())
        return {};
    return list.split(QLatin1Char(','));
}

QString AppendPhotoName(const QString& list, const QString& name)
{
    return list.isEmpty() ? name : list + QLatin1Char(',') + name;
}

} // namespace photos
