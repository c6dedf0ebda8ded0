// Writing the logbook as CSV.
#include "csv/csv_export.h"

#include "files/text_file.h"
#include "files/windows1252.h"
#include "store/entry_store.h"

#include <algorithm>
#include <string_view>

namespace csv {
namespace {

constexpr int EntryNumberLine = 16;
constexpr int PrintBoxLine = 24;
constexpr int NoteLines = 7;

// The label line that captions each field's frame, in field order; 0 for the
// note lines, which share the notes caption.
constexpr int NotesLine = 9;
constexpr int FieldCaptionLines[store::FieldsPerEntry] = {4, 5, 6, 7,  0, 0,  0, 0,
                                                          0, 0, 0, 10, 8, 12, 11};

QByteArray Row(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(Quoted(field));
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

QString Quoted(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QStringList Header(const labels::LabelSet& labels)
{
    QStringList header{labels.Line(EntryNumberLine)};
    int note = 0;
    for (const int line : FieldCaptionLines) {
        if (line != 0)
            header.append(labels.Line(line));
        else
            header.append(labels.Line(NotesLine) + QLatin1Char(' ') + QString::number(++note));
    }
    header.append(labels.Line(PrintBoxLine));
    Q_ASSERT(note == NoteLines);
    return header;
}

files::Status LogbookCsv(store::EntryStore& entries, const QStringList& header, QByteArray& csv)
{
    // The stored bytes go straight into the UTF-8 text, without a QString of each field.
    store::EntrySpan span;
    const files::Status read = entries.ReadSpan(0, store::EntryCapacity, span);
    if (!read.Succeeded())
        return read;
    csv = QByteArray("\xEF\xBB\xBF") + Row(header);
    // Room for the longest rows: every byte three in UTF-8, or two quoted, and
    // the quotes, commas, number and flag; written through a cursor, cut to
    // size at the end.
    constexpr qsizetype LongestRow = store::FieldsPerEntry * (store::FieldWidth * 3 + 3) + 16 + 4;
    const qsizetype start = csv.size();
    csv.resize(start + store::EntryCapacity * LongestRow);
    char* at = csv.data() + start;
    for (int p = 0; p < store::EntryCapacity; ++p) {
        if (span.IsBlank(p))
            continue;
        const QByteArray number = QByteArray::number(p + 1);
        at = std::copy(number.begin(), number.end(), at);
        for (int k = 1; k <= store::FieldsPerEntry; ++k) {
            *at++ = ',';
            const QByteArrayView field = span.FieldBytes(p, k);
            // The characters that need quotes are ASCII, the same bytes in Windows-1252.
            const bool quote = std::any_of(field.begin(), field.end(), [](char c) {
                return c == ',' || c == '"' || c == '\r' || c == '\n';
            });
            if (!quote) {
                at = files::WriteUtf8(field, at);
                continue;
            }
            *at++ = '"';
            for (const char c : field) {
                if (c == '"')
                    *at++ = '"';
                at = files::WriteUtf8(QByteArrayView(&c, 1), at);
            }
            *at++ = '"';
        }
        const std::string_view flag = span.PrintFlag(p) != 0 ? ",1\r\n" : ",0\r\n";
        at = std::copy(flag.begin(), flag.end(), at);
    }
    csv.resize(at - csv.constData());
    return read;
}

files::Status ExportLogbook(store::EntryStore& entries, const QStringList& header,
                            const QString& target)
{
    QByteArray csv;
    const files::Status made = LogbookCsv(entries, header, csv);
    if (!made.Succeeded())
        return made;
    return files::WriteWholeFile(target, csv);
}

} // namespace csv
