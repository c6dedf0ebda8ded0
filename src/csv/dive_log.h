// Dive logs in the formats dive programs save and exchange: UDDF (the
// Universal Dive Data Format, versions 2.x and 3.x, in SI units) and the
// Subsurface XML (root "divelog"). A file is read as a table of one row per
// dive, which the import then plans as it plans a CSV file's rows.
#pragma once

#include "csv/csv_import.h"
#include "labels/field_kinds.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QMap>
#include <QString>

#include <vector>

namespace csv {

// A dive log is streamed, never held whole; its samples are skipped.
inline constexpr qint64 MaxDiveLogBytes = qint64(256) * 1024 * 1024;
// Deeper than either format nests its elements: refused.
inline constexpr int MaxDiveLogDepth = 32;

// Whether the start of a file is XML (after a byte-order mark and blanks, "<"):
// then it is read as a dive log, never as CSV.
bool LooksLikeXml(QByteArrayView start);

// The columns of a dive log's table, in this order.
enum DiveColumn
{
    DiveDate,
    DiveStart,
    DiveEnd,
    DiveDuration,
    DiveSite,
    DiveBuddies,
    DiveNotes,
    DiveMaxDepth,
    DiveWaterTemperature,
    DiveNumber,
    DiveRating,
    DiveColumnCount,
};

struct DiveLog
{
    enum class Format
    {
        Uddf,
        Subsurface,
    };
    enum class Failure
    {
        None,
        TooLarge,    // past MaxDiveLogBytes
        Malformed,   // detail: the XML reader's error
        Declaration, // a DTD or an entity: never loaded or expanded
        TooDeep,     // nesting past MaxDiveLogDepth
        NotADiveLog, // XML of another kind; detail: its root element
        MissingLink, // detail: the id a UDDF link names that no element has
    };
    Failure failure = Failure::None;
    qint64 line = 0; // where the failure is, counted from 1
    qint64 column = 0;
    QString detail;

    Format format = Format::Uddf;
    // The header row (the columns above, in the language of the import) and a row per dive.
    CsvRows rows;
    // Where each column is proposed to go: the note lines the longest notes
    // leave free take the greatest depth, the water temperature, the dive
    // number and the rating, from the seventh note line upward; what finds
    // no free line is left out.
    std::vector<int> roles;
    // The kind each column is proposed to give its field (Text for none).
    std::vector<labels::FieldKind> kinds;
    // What the dives hold that goes into no field, with the number of dives
    // (or sites) that hold it: "cylinders" → 3.
    QMap<QString, int> leftOut;
    int offsetsLeftOut = 0; // start times written with a UTC offset or "Z"
    QString offsetExample;  // the first of them, as written

    bool Failed() const { return failure != Failure::None; }
};

// Reads a dive log from device (at most MaxDiveLogBytes). languageCode names
// the header's columns.
DiveLog ReadDiveLog(QIODevice& device, const QString& languageCode);

// What a failed read says, in the language of languageCode; what a read one
// adds to the import's report (what was left out), empty when nothing was.
QString DescribeDiveLogFailure(const DiveLog& log, const QString& fileName,
                               const QString& languageCode);
QString DescribeLeftOut(const DiveLog& log, const QString& languageCode);

} // namespace csv
