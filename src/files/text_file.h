// Text files of the working folder: Windows-1252, lines ended by CR LF.
#pragma once

#include "files/status.h"

#include <QFileDevice>
#include <QStringList>

namespace files {

// Text files read whole are regular files of at most this many bytes.
inline constexpr qint64 MaxTextFileSize = 1024 * 1024;

// How the bytes of a text file are read.
enum class TextReading
{
    Windows1252, // the program's own 8-bit files
    // Files a person edits (the language and label files): by their
    // byte-order mark when they have one (UTF-8, or UTF-16 as Notepad's
    // "Unicode" writes), else as UTF-8 when they are valid UTF-8 holding
    // bytes above 127, else as Windows-1252.
    ByContent,
};

// The text of a file a person edits or another program wrote, as
// TextReading::ByContent reads it (a byte-order mark left out). utf8ByContent,
// when given, tells whether it was taken for UTF-8 by its content alone.
QString DecodeByContent(const QByteArray& bytes, bool* utf8ByContent = nullptr);

// Reads every line of a text file. Lines may end with CR LF or LF alone; the
// line ends are not part of the lines, and a last line without an end counts.
// When the file was taken for UTF-8 by its content alone (no mark) and
// asWindows1252 is given, it receives the lines as Windows-1252 reads them,
// the way older versions of the program read every file.
Status ReadTextLines(const QString& path, QStringList& lines,
                     TextReading reading = TextReading::Windows1252,
                     QStringList* asWindows1252 = nullptr);

// Whether a whole file is on the disk before it takes its place.
enum class Flush
{
    Yes, // synced to the disk first: a power cut leaves the old file or the new one
    No,  // left to the system: for a copy that another, flushed copy already covers
};

// The bytes of a file, whole: never a FIFO or a device (a missing file
// cannot be read).
Status ReadWholeFile(const QString& path, QByteArray& bytes);

// Replaces the file by bytes, written under a temporary name beside it and
// renamed into place once complete: the file is whole or as it was before.
Status WriteWholeFile(const QString& path, const QByteArray& bytes, Flush flush = Flush::Yes);

// Why a write to file failed, in the system's words. A write cut short
// without an error of its own (the disk filled up as it went) is said to be
// a full disk, not an "Unknown error".
QString WriteFailureReason(const QFileDevice& file);

// Replaces the file by the lines, each ended by CR LF. The old file stays as it
// was unless the new one was written completely.
Status WriteTextLines(const QString& path, const QStringList& lines);

} // namespace files
