// Reading a CSV file into the blank entries of a logbook: the file is read
// and checked whole, and what would go where is planned, before anything is written.
#pragma once

#include "files/status.h"
#include "labels/label_files.h"
#include "store/entry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace store {
class EntrySpan;
}

namespace csv {

// A logbook's CSV is well under a megabyte; a file past this is not one.
inline constexpr qint64 MaxImportBytes = 16 * 1024 * 1024;
// Columns a row may have: a logbook has 17, spreadsheets add a few empty ones.
inline constexpr int MaxImportColumns = 256;

// The rows of a CSV text, each a list of cells.
struct CsvRows
{
    enum class Failure
    {
        None,
        NotText,        // NUL bytes or other control characters: a binary file
        UnclosedQuote,  // row: where the quote opened
        TooManyColumns, // row: the first row past MaxImportColumns
    };
    Failure failure = Failure::None;
    int row = 0; // counted from 1, the header being row 1
    QList<QStringList> rows;
};

// Reads the text as the label files are read (files::DecodeByContent): UTF-8
// with or without a byte-order mark, else Windows-1252; cells separated by commas or by semicolons,
// whichever the first line holds more of outside quotes; RFC 4180 quotes; lines ended by CR LF, LF
// or CR.
CsvRows ReadCsv(const QByteArray& bytes);

// A remark about one cell or row of the file.
struct ImportIssue
{
    enum class Kind
    {
        // The row cannot go in.
        TooLong,         // detail: the length
        Unencodable,     // detail: the character
                         // The row goes in as the files allow.
        LongerThanBox,   // detail: the length; limit: the box's
        NotATime,        // detail: the text
        NotAFlag,        // detail: the text; the entry is not selected
        ExtraCells,      // cells past the header's columns are left out
                         // The header.
        UnknownColumn,   // detail: the caption; the column is left out
        DuplicateColumn, // detail: the caption; the later column is left out
    };
    Kind kind = Kind::TooLong;
    int row = 0;    // in the file, counted from 1 (the header is row 1)
    QString column; // the caption of the column in the file
    QString detail;
    int limit = 0;
};

struct ImportPlan
{
    enum class Refusal
    {
        None,
        TooLarge,
        NotText,
        UnclosedQuote,  // refusalRow
        TooManyColumns, // refusalRow
        NoHeader,       // no column of the first row names a field
        NoRows,         // no row below the header holds anything
        DoesNotFit,     // more rows going in than blank entries
    };
    Refusal refusal = Refusal::None;
    int refusalRow = 0;
    int rowsRead = 0;    // rows below the header that hold something
    int rowsGoingIn = 0; // those without a problem
    int blankCount = 0;  // blank entries of the logbook
    bool hasDuration = false;
    // Position (0 to 399) and entry of each row that goes in, in file order.
    std::vector<std::pair<int, store::Entry>> placed;
    std::vector<ImportIssue> problems; // rows that cannot go in: left out
    std::vector<ImportIssue> warnings; // what goes in as the files allow
    bool IsRefused() const { return refusal != Refusal::None; }
};

// The headers a file may carry, each a list of captions in the order of the
// CSV export's columns (entry number, 15 fields, print flag): the current
// label file's first, then the shipped ones of both languages.
// blankPositions: the blank entries of the logbook, in order.
ImportPlan PlanImport(const QByteArray& bytes, const QList<QStringList>& headers,
                      const std::vector<int>& blankPositions);

// The plan for a logbook: its blank entries among positions 0 to 399 of
// logbook, the headers of its label file and of both shipped ones; a file
// read as too large is refused as such.
ImportPlan PlanLogbookImport(const QByteArray& bytes, bool tooLarge,
                             const store::EntrySpan& logbook, const labels::LabelSet& labels);

// Reads a file for import, refusing one past MaxImportBytes without reading it.
files::Status ReadImportFile(const QString& path, QByteArray& bytes, bool* tooLarge);

// What the user is told of a plan, in the language of languageCode: why it
// is refused (refused: a refusal, or no row can go in), or how many rows go
// where, then the rows left out and the values that go in as the files allow,
// at most listed lines of each (-1: all).
struct ImportReport
{
    bool refused = false;
    QString text;
};
ImportReport DescribePlan(const ImportPlan& plan, const QString& fileName,
                          const QStringList& expectedHeader, const QString& languageCode,
                          int listed = -1);

// The entries' numbers of positions, as ranges: "1–12, 15, 20–22".
QString EntryRanges(const std::vector<std::pair<int, store::Entry>>& placed);

} // namespace csv
