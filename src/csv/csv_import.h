// Reading a CSV file into the blank entries of a logbook: the file is read
// and checked whole, and what would go where is planned, before anything is written.
#pragma once

#include "csv/import_values.h"
#include "files/status.h"
#include "labels/label_files.h"
#include "store/entry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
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

// Where a column of the file goes: the entry number, one of the 15 fields
// (1 to 15, in the order of the entry's fields), the print flag, or nowhere.
inline constexpr int LeftOut = -1;
inline constexpr int NumberRole = 0;
inline constexpr int FlagRole = store::FieldsPerEntry + 1;
// A column that holds a date and a time ("2025-01-03 08:00:00", "1/3/2025
// 8:00"): the date goes into the first field, the time into the start.
inline constexpr int DateAndStartRole = FlagRole + 1;
// Whether two columns' roles fill a field in common (a role is never two columns').
inline constexpr bool RolesOverlap(int a, int b)
{
    if (a == LeftOut || b == LeftOut)
        return false;
    const auto fills = [](int role, int field) {
        return role == field || (role == DateAndStartRole && (field == 1 || field == 2));
    };
    return a == b || (a == DateAndStartRole && fills(a, b)) ||
           (b == DateAndStartRole && fills(b, a));
}

// The roles the header proposes for its columns: a caption of a known header
// (the label file's, our export's in either language) or a usual name of
// other programs' columns ("Dive time", "Off block", "Buddy"); each role
// goes to the first column that names it, the others are left out (and
// marked in repeated, when given, sized as the header).
std::vector<int> ProposeRoles(const QStringList& fileHeader, const QList<QStringList>& headers,
                              std::vector<bool>* repeated = nullptr);
// The header of a file without one: "#1", "#2" … for its widest row.
QStringList NumberedHeader(const CsvRows& rows);
// The column of the header a name gives: its caption (without regard to
// case and spaces), or "#K" for the K-th column; -1 when none.
int FindColumn(const QStringList& fileHeader, const QString& name);
// The name under which a choice of columns is remembered for files with this header.
QString HeaderKey(const QStringList& fileHeader);
// Roles written for the settings file ("1,2,3,-1,13") and read back: nothing
// when the text does not hold one role for each of columns columns.
QString WriteRoles(const std::vector<int>& roles);
std::optional<std::vector<int>> ReadRoles(const QString& text, int columns);

// What the user chose in the import dialog or on the command line; each
// choice left empty is made from the file.
struct ImportChoices
{
    std::optional<std::vector<int>> roles; // one per column of the file's header
    std::optional<DateOrder> dateOrder;
    std::optional<DurationUnit> durationUnit;
    bool durationFromFile = false;     // where a row's times and duration disagree
    bool keepDuplicates = false;       // rows that repeat an entry of the folder
    bool unreadTimesIntoNotes = false; // a time that does not read: kept as a note line
    // The rows are a dive log's dives (dive_log.h): a dive without a date, or
    // with a text longer than its box, cannot go in; the report names dives.
    bool fromDiveLog = false;
    // The file has no header row: the rows planned begin with one added
    // (NumberedHeader), and the file's rows are counted from 1.
    bool headerAdded = false;
    // More rows than blank entries: the first that fit go in, the others are
    // counted (leftForLater) instead of refusing the file.
    bool onlyWhatFits = false;
};

// An entry already in the folder, for the duplicates.
struct KnownEntry
{
    QString logbook;
    int position = 0;
    store::Entry entry;
};

// Where the rows go: the logbook's blank entries and what it holds.
struct ImportTarget
{
    QList<QStringList> headers; // the known headers, the label file's first
    std::vector<bool> blank;    // positions 0 to 399: blank or not
    QString dateForm;           // LogbookDateForm of the logbook
    DateOrder localeOrder = DateOrder::DayFirst;
    std::vector<KnownEntry> existing; // the entries of the folder's logbooks
};

// A remark about one cell or row of the file.
struct ImportIssue
{
    enum class Kind
    {
        // The row cannot go in.
        TooLong,           // detail: the length; limit: the field's
        Unencodable,       // detail: the character; extra: its code point
        ControlCharacter,  // extra: the code point
        NotATime,          // detail: the text
        NotADuration,      // detail: the text
        NotesOverflow,     // detail: what does not fit
        Duplicate,         // detail: the logbook; limit: the entry's number
        NoDate,            // a dive log's dive without a date
                           // The row goes in as the files allow.
        LongerThanBox,     // detail: the length; limit: the box's
        NotADate,          // detail: the text, kept as written
        NotAFlag,          // detail: the text; the entry is not selected
        LineBreakJoined,   // line breaks in a one-line field: joined with spaces
        TimeIntoNotes,     // detail: the text, kept in a note line
        DurationDisagrees, // detail: the file's duration; extra: the times'
        DuplicateKept,     // detail: the logbook; limit: the entry's number
        SameStart,         // a dive log's dive at the date and time of dive limit
        ExtraCells,        // cells past the header's columns are left out
        NothingToImport,   // the row holds nothing for an entry: not counted
                           // The header.
        UnknownColumn,     // detail: the caption; the column is left out
        ColumnLeftOut,     // detail: the caption; a choice left the column out
        DuplicateColumn,   // detail: the caption; the later column is left out
    };
    Kind kind = Kind::TooLong;
    int row = 0;    // in the file, counted from 1 (the header is row 1)
    QString column; // the caption of the column in the file
    QString detail;
    int limit = 0;
    QString extra;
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
        NoHeader,       // no column goes into a field
        NoRows,         // no row below the header holds anything
        DoesNotFit,     // more rows going in than blank entries
    };
    Refusal refusal = Refusal::None;
    int refusalRow = 0;
    int rowsRead = 0;    // rows below the header that put something into an entry
    int rowsGoingIn = 0; // those without a problem
    int blankCount = 0;  // blank entries of the logbook
    bool hasDuration = false;
    bool diveRows = false; // the rows are a dive log's dives
    int leftForLater = 0;  // rows that would go in, past the blank entries (onlyWhatFits)

    QStringList fileHeader;
    std::vector<int> roles;      // what each column of the file goes into
    std::vector<bool> hasValues; // whether a column holds anything below its header

    // The dates' order: chosen, shown by the values, or (uncertain) the locale's.
    DateOrder dateOrder = DateOrder::DayFirst;
    bool dateOrderCertain = true;   // chosen, or the values show it
    bool dateOrderConflict = false; // some values show each order
    int twoDigitYears = 0;          // dates read with a two-digit year (totals::FullYear)
    QString dateExample;            // a value of the date column, and how it reads
    QDate dateExampleRead;
    // The durations' unit: chosen, or as the values show it.
    DurationUnit durationUnit = DurationUnit::HoursMinutes;
    bool durationUnitChosen = false;
    // How the unit was known: chosen, named by the header, or shown by values
    // that read in one unit only; otherwise a guess, never used unseen (a
    // task refuses it, the dialog shows it in bold beside an example).
    bool durationUnitCertain = true;
    // The header names one unit, the values show another: refused.
    bool durationUnitConflict = false;
    QString durationExample; // the first duration of the file
    int disagreements = 0;   // rows whose duration disagrees with their times
    int duplicates = 0;      // rows that repeat an entry of the folder

    // Where the rows go: into the blank entries in order, or to their own
    // numbers (the file's entry number column, every one blank).
    bool ownNumbers = false;
    // The file is our own export (its header, in either language, perhaps
    // with columns added after): each field is taken as stored, no date,
    // time, duration or line break read or rewritten.
    bool ownExport = false;
    enum class NumbersUnused
    {
        NoColumn,
        Unreadable, // numbersRow: a number that is not 1 to 400
        Repeated,   // numbersRow
        NotBlank,   // numbersEntry: the entry holds something
    };
    NumbersUnused numbersUnused = NumbersUnused::NoColumn;
    int numbersRow = 0;
    int numbersEntry = 0;

    // Position (0 to 399) and entry of each row that goes in, in file order.
    std::vector<std::pair<int, store::Entry>> placed;
    std::vector<ImportIssue> problems; // rows that cannot go in: left out
    std::vector<ImportIssue> warnings; // what goes in as the files allow
    bool IsRefused() const { return refusal != Refusal::None; }
};

// The plan for the rows of a file read by ReadCsv (a failure to read is a refusal).
ImportPlan PlanImport(const CsvRows& csv, const ImportTarget& target,
                      const ImportChoices& choices = {});
// The same from the file's bytes, into the blank entries blankPositions of a
// logbook without dates, nothing else in the folder.
ImportPlan PlanImport(const QByteArray& bytes, const QList<QStringList>& headers,
                      const std::vector<int>& blankPositions);

// The headers a logbook's import knows: its label file's, then the shipped
// ones of both languages.
QList<QStringList> KnownHeaders(const labels::LabelSet& labels);

// Reads a file for import, refusing one past MaxImportBytes without reading it.
files::Status ReadImportFile(const QString& path, QByteArray& bytes, bool* tooLarge);

// What the user is told of a plan, in the language of languageCode: why it
// is refused (refused: a refusal, or no row can go in), or how many rows go
// where and how the values were read, then the rows left out and the values
// that go in as the files allow, at most listed lines of each (-1: all).
struct ImportReport
{
    bool refused = false;
    QString text;
};
ImportReport DescribePlan(const ImportPlan& plan, const QString& fileName,
                          const QStringList& expectedHeader, const QString& languageCode,
                          int listed = -1);

// The line that says how dates and durations are read ("Dates: day first,
// 1/27/2025 is 27 January 2025"), in the language of languageCode.
QString DescribeReading(const ImportPlan& plan, const QString& languageCode);

// The entries' numbers of positions, as ranges: "1–12, 15, 20–22".
QString EntryRanges(const std::vector<std::pair<int, store::Entry>>& placed);

} // namespace csv
