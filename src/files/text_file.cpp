// Reading and writing the program's small text files.
#include "files/text_file.h"

#include "files/file_names.h"
#include "files/test_seams.h"
#include "files/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

#include <filesystem>

namespace files {

namespace {

QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

} // namespace

Status ReadTextLines(const QString& path, QStringList& lines, TextReading reading,
                     QStringList* asWindows1252)
{
    lines.clear();
    if (asWindows1252)
        asWindows1252->clear();
    QFile file(path);
    if (!file.exists())
        return Status::Failure(Problem::Missing, path);
    // Only a regular file of bounded size: a FIFO would hang the program, a
    // link to a device or a huge file would exhaust it.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxTextFileSize)
        return Status::Failure(Problem::NotATextFile, path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::Failure(Problem::CannotOpen, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::Failure(Problem::CannotRead, path, file.errorString());
    if (bytes.isEmpty())
        return Status::Success();
    if (reading == TextReading::ByContent) {
        bool utf8ByContent = false;
        lines = SplitLines(DecodeByContent(bytes, &utf8ByContent));
        if (utf8ByContent && asWindows1252)
            *asWindows1252 = SplitLines(DecodeWindows1252(bytes));
        return Status::Success();
    }
    lines = SplitLines(DecodeWindows1252(bytes));
    return Status::Success();
}

QString DecodeByContent(const QByteArray& bytes, bool* utf8ByContent)
{
    if (utf8ByContent)
        *utf8ByContent = false;
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        QString text = decoder(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8(bytes);
        if (!utf8.hasError()) {
            if (utf8ByContent)
                *utf8ByContent = true;
            return text;
        }
    }
    return DecodeWindows1252(bytes);
}

Status WriteTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        const auto encoded = EncodeWindows1252(line);
        if (!encoded)
            return Status::Failure(Problem::Unencodable, path);
        bytes += *encoded;
        bytes += "\r\n";
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return Status::Failure(Problem::ReadOnly, path);
    return WriteWholeFile(path, bytes);
}

namespace {

// Opens file, which is to take path's place, and writes bytes into it; a
// failure is told of path. The caller removes what a failed write left.
Status OpenAndWrite(QFileDevice& file, QIODevice::OpenMode mode, const QString& path,
                    const QByteArray& bytes)
{
    // Unbuffered, so that a write cut short (a full disk) shows in its count:
    // a buffered one reports every byte written and the commit does not see the loss.
    if (!file.open(mode | QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const bool exists = QFileInfo::exists(path);
        return Status::Failure(exists ? Problem::ReadOnly : Problem::CannotOpen, path,
                               file.errorString());
    }
    const bool written = file.write(bytes) == bytes.size();
    AfterWrite();
    if (!written)
        return Status::Failure(Problem::CannotWrite, path, WriteFailureReason(file));
    return Status::Success();
}

// The same as WriteWholeFile without the sync: a file beside it, new, then
// renamed over the old one (std::filesystem::rename replaces it, on Windows too).
Status WriteWholeFileUnflushed(const QString& path, const QByteArray& bytes)
{
    const QString temporary =
        path + QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                             QLatin1Char('0'));
    QFile file(temporary);
    if (Status written = OpenAndWrite(file, QIODevice::NewOnly, path, bytes);
        !written.Succeeded()) {
        if (file.isOpen())
            file.remove();
        return written;
    }
    file.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    AfterWrite();
    if (error) {
        QFile::remove(temporary);
        return Status::Failure(Problem::CannotWrite, path, QString::fromStdString(error.message()));
    }
    return Status::Success();
}

} // namespace

Status ReadWholeFile(const QString& path, QByteArray& bytes)
{
    if (Status kind = RegularFileOrMissing(path); !kind.Succeeded())
        return kind;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::Failure(Problem::CannotRead, path, file.errorString());
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::Failure(Problem::CannotRead, path, file.errorString());
    return Status::Success();
}

Status WriteWholeFile(const QString& path, const QByteArray& bytes, Flush flush)
{
    if (flush == Flush::No)
        return WriteWholeFileUnflushed(path, bytes);
    QSaveFile file(path);
    if (Status written = OpenAndWrite(file, {}, path, bytes); !written.Succeeded()) {
        file.cancelWriting();
        return written;
    }
    const bool committed = file.commit();
    AfterWrite();
    if (!committed)
        return Status::Failure(Problem::CannotWrite, path, WriteFailureReason(file));
    return Status::Success();
}

QString WriteFailureReason(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError &&
        file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    return qt_error_string(ENOSPC);
}

} // namespace files
