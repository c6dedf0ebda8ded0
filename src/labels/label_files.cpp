// Reading and writing the language file and the label files.
#include "labels/label_files.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/folder_labels.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <optional>

namespace labels {
namespace {

// A label file's text and the way back to its bytes.
struct EditableText
{
    std::optional<QStringConverter::Encoding> encoding; // none: Windows-1252
    QString text;                                       // a mark, when the file has one, included

    // Gives nothing when a character has no form in the encoding. A mark is part of the text, so
    // it comes back in its place and none is added.
    std::optional<QByteArray> Encode(const QString& t) const
    {
        if (!encoding)
            return files::EncodeWindows1252(t);
        QStringEncoder encoder(*encoding, QStringConverter::Flag::ConvertInitialBom);
        QByteArray bytes = encoder(t);
        // The error state means something only once the conversion to bytes above has run.
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
};

// The encoding as the label files are read (text_file.h, ByContent).
EditableText Decode(const QByteArray& bytes)
{
    EditableText editable;
    // A byte order mark decides first. Without one, bytes above 0x7F that form valid UTF-8 make it
    // UTF-8: C3 A9 reads as "é", while a lone E9 falls back to Windows-1252. Pure ASCII also stays
    // Windows-1252, so an "é" added later is written as one byte.
    if (const auto marked = QStringConverter::encodingForData(bytes))
        editable.encoding = *marked;
    else if (!std::all_of(bytes.begin(), bytes.end(),
                          [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString decoded = utf8(bytes); // decoding happens on conversion to a text
        if (!utf8.hasError())
            editable.encoding = QStringConverter::Utf8;
    }
    if (editable.encoding) {
        QStringDecoder decoder(*editable.encoding, QStringConverter::Flag::ConvertInitialBom);
        editable.text = decoder(bytes);
    } else {
        editable.text = files::DecodeWindows1252(bytes);
    }
    return editable;
}

// A missing file succeeds with no bytes, which lets WriteLabelValues start a new file from an
// empty text.
files::Status ReadLabelBytes(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (!QFileInfo::exists(path))
        return files::Status::Success();
    if (files::Status kind = files::RegularFileOrMissing(path); !kind.Succeeded())
        return kind;
    QFile file(path);
    // The size is tested before reading, so an oversized file is never loaded; one exactly at the
    // limit passes.
    if (file.size() > files::MaxTextFileSize)
        return files::Status::Failure(files::Problem::NotATextFile, path);
    if (!file.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotRead, path, file.errorString());
    bytes = file.readAll();
    return files::Status::Success();
}

// A label file the program may edit: its own, and reading back to its very
// bytes, so that nothing but the values changed can change.
files::Status ReadEditable(const QString& path, EditableText& editable)
{
    if (files::Status own = CheckOwnFile(path); !own.Succeeded())
        return own;
    QByteArray bytes;
    if (files::Status read = ReadLabelBytes(path, bytes); !read.Succeeded())
        return read;
    editable = Decode(bytes);
    // After a UTF-8 mark, an invalid byte decodes to U+FFFD, which encodes to three other bytes:
    // the comparison fails and the file is refused rather than altered.
    if (editable.Encode(editable.text) != std::optional<QByteArray>(bytes))
        return files::Status::Failure(files::Problem::Unencodable, path);
    return files::Status::Success();
}

} // namespace

// Runs the same checks WriteLabelValues starts with and discards the text. Whether a given value
// can be encoded is a separate question, answered by LabelFileCanStore.
files::Status CheckLabelFileEditable(const QString& path)
{
    EditableText editable;
    return ReadEditable(path, editable);
}

files::Status ReadLanguageFile(const QString& path, LanguageSettings& settings)
{
    QStringList lines;
    const files::Status status = files::ReadTextLines(path, lines, files::TextReading::ByContent);
    if (!status.Succeeded())
        return status;
    settings.languageCode = lines.value(0).left(1);
    settings.logoFile = lines.value(1);
    return status;
}

files::Status WriteLanguageFile(const QString& path, const LanguageSettings& settings)
{
    if (files::Status own = CheckOwnFile(path); !own.Succeeded())
        return own;
    return files::WriteTextLines(path, {settings.languageCode, settings.logoFile});
}

bool IsUsableLogbookName(const QString& logbookName)
{
    return !logbookName.isEmpty() && files::IsPlainFileName(files::names::EntryFile(logbookName));
}

// The value stops at the first ";" and loses its trailing spaces, but keeps leading ones: "Depth
// ; note" gives "Depth". It is always the start of the line, which WriteLabelValues relies on to
// replace it by length.
QString LabelValue(const QString& line)
{
    QString value = line.section(QLatin1Char(';'), 0, 0);
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    value.truncate(end);
    return value;
}

// The answer depends on the file's encoding: "Ω" fits a UTF-8 file but not a Windows-1252 one. A
// file that is missing or cannot be read is judged as Windows-1252.
bool LabelFileCanStore(const QString& path, const QString& text)
{
    QByteArray bytes;
    if (!ReadLabelBytes(path, bytes).Succeeded())
        return files::EncodeWindows1252(text).has_value();
    return Decode(bytes).Encode(text).has_value();
}

// Line numbers start at 1. The values are applied one after another to the text in memory, and the
// file is written once at the end.
files::Status WriteLabelValues(const QString& path, const QList<std::pair<int, QString>>& values)
{
    EditableText editable;
    if (files::Status status = ReadEditable(path, editable); !status.Succeeded())
        return status;
    QString& text = editable.text;
    // A file without line ends gets those of Windows.
    const QString lineEnd =
        text.contains(QLatin1Char('\n')) && !text.contains(QLatin1String("\r\n"))
            ? QStringLiteral("\n")
            : QStringLiteral("\r\n");
    for (const auto& [line, value] : values) {
        const qsizetype origin = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
        // Lines the file lacks are added, each ended as the file ends its lines.
        const bool openLast = text.size() > origin && !text.endsWith(QLatin1Char('\n'));
        if (qsizetype lines = text.mid(origin).count(QLatin1Char('\n')) + (openLast ? 1 : 0);
            lines < line) {
            if (openLast)
                text += lineEnd;
            for (; lines < line; ++lines)
                text += lineEnd;
        }
        qsizetype start = origin;
        // The lines added above guarantee that each search finds a line end; a miss would return
        // -1 and send start back to 0.
        for (int n = 1; n < line; ++n)
            start = text.indexOf(QLatin1Char('\n'), start) + 1;
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // The carriage return belongs to the line end and must stay out of the value.
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        const QString old = text.mid(start, end - start);
        // Only the value is replaced, so spacing and notes survive: "Depth  ; note" given "Max"
        // becomes "Max  ; note".
        const qsizetype length = LabelValue(old).size();
        text.replace(start, length, value);
    }
    // If one character cannot be encoded, nothing is written and none of the values is kept.
    const std::optional<QByteArray> written = editable.Encode(text);
    if (!written)
        return files::Status::Failure(files::Problem::Unencodable, path);
    return files::WriteWholeFile(path, *written);
}

QString LabelReader::ReadLabelValue()
{
    // Past the last line it keeps returning empty values without moving on.
    if (m_next >= m_lines.size())
        return {};
    return LabelValue(m_lines.at(m_next++));
}

files::Status ReadLabelFile(const QString& path, const LabelSet& fallback, LabelSet& labels)
{
    // The fallback goes in first, so a failed read or a short file leaves its captions in place. A
    // line that is present but empty does replace its caption with an empty one.
    labels = fallback;
    labels.linesFound = 0;
    labels.valuesCut = 0;
    labels.olderLogbookName.clear();
    QStringList lines;
    QStringList asWindows1252;
    const files::Status status =
        files::ReadTextLines(path, lines, files::TextReading::ByContent, &asWindows1252);
    if (!status.Succeeded())
        return status;
    // Cut to the same length as the other values, so that ReadFolderLabels compares the two
    // logbook names on equal terms.
    if (!asWindows1252.isEmpty())
        labels.olderLogbookName = LabelValue(asWindows1252.first()).left(MaxLabelValue);
    // Lines beyond LabelLineCount are ignored, which also keeps the index into values within
    // bounds.
    labels.linesFound = static_cast<int>(std::min<qsizetype>(lines.size(), LabelLineCount));
    LabelReader reader(lines);
    for (int n = 1; n <= labels.linesFound; ++n) {
        QString value = reader.ReadLabelValue();
        if (value.size() > MaxLabelValue) {
            value.truncate(MaxLabelValue);
            ++labels.valuesCut;
        }
        labels.values[static_cast<std::size_t>(n - 1)] = value;
    }
    return status;
}

} // namespace labels
