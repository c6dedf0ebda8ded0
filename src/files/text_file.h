// Text files of the working folder: Windows-1252, lines ended by CR LF.
#pragma once

#include "files/status.h"

#include <QStringList>

namespace files {

// Text files read whole are regular files of at most this many bytes.
inline constexpr qint64 MaxTextFileSize = 1024 * 1024;

// Reads every line of a text file. Lines may end with CR LF or LF alone; the
// line ends are not part of the lines, and a last line without an end counts.
Status ReadTextLines(const QString& path, QStringList& lines);

// Replaces the file by bytes, written under a temporary name beside it and
// renamed into place once complete: the file is whole or as it was before.
Status WriteWholeFile(const QString& path, const QByteArray& bytes);

// Replaces the file by the lines, each ended by CR LF. The old file stays as it
// was unless the new one was written completely.
Status WriteTextLines(const QString& path, const QStringList& lines);

} // namespace files
