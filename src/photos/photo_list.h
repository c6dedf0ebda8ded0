// The photo list of an entry: file names separated by ",".
#pragma once

#include <QString>
#include <QStringList>

namespace photos {

// The names of a photo list; empty parts stay elements ("a.jpg," gives two),
// and an empty text gives an empty list.
QStringList PhotoNames(const QString& list);

// Whether a photo name has a folder part, which names a file outside the
// photo folder: "../x.jpg", "C:\\x.jpg", "/x.jpg", "sub\\x.jpg".
bool HasFolderPart(const QString& name);

// The list with name added at its end.
QString AppendPhotoName(const QString& list, const QString& name);

} // namespace photos
