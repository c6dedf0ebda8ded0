// Conversion between QString and the 8-bit Windows-1252 text of the program's files.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace files {

// Every byte decodes to one character. The five bytes that Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control characters of
// the same code, as Windows does, so any file content survives a read and a write.
QString DecodeWindows1252(const QByteArray& bytes);

// The bytes of text, or nothing when a character has no Windows-1252 byte.
std::optional<QByteArray> EncodeWindows1252(const QString& text);
// Writes the bytes of text, one per character, to out (room for text.size()
// bytes); false when a character has no Windows-1252 byte. For writers that
// put many texts into one block.
bool EncodeWindows1252(QStringView text, char* out);

// Appends the text of Windows-1252 bytes turned to capitals, as QString::toUpper
// turns it ("ß" becomes "SS"), without making a QString of each text first:
// for scans that compare many stored texts.
void AppendCapitals(QByteArrayView bytes, QString& out);

// The form in which searches compare texts: capitals without accents, with
// ligatures spelt out ("é" and "É" give "E", "œ" gives "OE", "ß" gives "SS").
// Every text equal in capitals is equal in this form, so a search in this
// form finds all that a search in capitals finds, and more.
QString Folded(const QString& text);
// The same for Windows-1252 bytes, appended as the UTF-8 of that form through
// a table of each byte's form (most one byte; "Œ" two, "OE"): for scans that
// compare many stored texts with FoldedUtf8 of the text sought, byte by byte.
void AppendFolded(QByteArrayView bytes, QByteArray& out);
QByteArray FoldedUtf8(const QString& text);
// The most bytes one byte's folded form takes ("¼" gives "1⁄4", five).
inline constexpr qsizetype MostFoldedBytes = 8;
// The same written at out, which holds MostFoldedBytes for each byte; the
// number of bytes written. No allocation: a scan folds each field into one buffer.
qsizetype FoldInto(QByteArrayView bytes, char* out);

// Appends the text of Windows-1252 bytes as UTF-8, byte by byte through a
// table: for writing many stored texts into a UTF-8 file.
void AppendUtf8(QByteArrayView bytes, QByteArray& out);
// The same written at out, which holds three bytes for each byte (the most
// one takes, "€"); the end of what was written.
char* WriteUtf8(QByteArrayView bytes, char* out);

// Whether one character has a Windows-1252 byte.
bool IsWindows1252(QChar c);

} // namespace files
