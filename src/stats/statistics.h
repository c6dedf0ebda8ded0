// The logbook's numbers: how many entries and how much time, by year, by month
// or by the value of a field, for one logbook or several together.
#pragma once

#include "files/status.h"
#include "labels/field_kinds.h"
#include "labels/label_files.h"
#include "totals/totals.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace store {
class EntrySpan;
}

namespace stats {

enum class Grouping
{
    Year,  // the year of the first field read as a date
    Month, // its year and month, "2024-03"
    Field, // the value of one field, blanks around it left out
};

// A field that counts, summed up in each group.
struct ValueField
{
    int field = 0; // 1 to 15
    labels::FieldKind kind;
};

struct By
{
    By() = default;
    By(Grouping grouping_, int field_ = 1, std::vector<ValueField> values_ = {})
        : grouping(grouping_), field(field_), values(std::move(values_))
    {
    }
    Grouping grouping = Grouping::Year;
    int field = 1;                  // with Grouping::Field: 1 to 15, in the entry's field order
    std::vector<ValueField> values; // the fields that count, each summed up
};

// The values of a field that counts in a group: those that read as its kind
// (a number, or the minutes of a time); the others count as none.
struct ValueSummary
{
    int count = 0;
    int notRead = 0; // texts that are not a value of the kind: counted as none, and said
    double sum = 0;
    double largest = 0;
    double smallest = 0;
    void Add(double value);
    double Average() const { return count > 0 ? sum / count : 0; }
};

struct Group
{
    enum class Kind
    {
        Value,  // key holds the year, the month or the field's value
        NoDate, // the entries whose first field is not a date
        Empty,  // the entries whose field is empty
    };
    Kind kind = Kind::Value;
    QString key;
    int entries = 0;
    totals::DurationSum duration;
    std::vector<ValueSummary> values; // one per By::values
};

struct Table
{
    By by;
    // Dated groups in time order, values in alphabetical order; the group
    // without a date or without a value last. No entry is left out.
    std::vector<Group> groups;
    int entries = 0;
    // The sum of every duration counted, as the window's total reads it: the
    // groups' durations add up to it.
    totals::DurationSum duration;
    std::vector<ValueSummary> values; // of every entry, one per By::values
};

// Counts the entries that are not blank among positions 0 to 399.
class Tally
{
public:
    explicit Tally(By by) : m_by(by) {}
    void Add(const store::EntrySpan& span);
    Table Result() const;

private:
    struct Key
    {
        Group::Kind kind = Group::Kind::Value;
        QString text;
        bool operator<(const Key& other) const;
    };
    By m_by;
    std::map<Key, Group> m_groups;
    totals::DurationSum m_duration;
    std::vector<ValueSummary> m_values;
    int m_entries = 0;
};

// What a tally left out: a logbook that could not be read (status), or the
// entry of one that its file's end cuts short (cutEntry, a position).
struct LeftOut
{
    QString entryFile;
    files::Status status = files::Status::Success();
    int cutEntry = -1;
};

// Reads each entry file for reading only (nothing is created or changed) and
// counts its entries; an entry cut short by its file's end is no entry. With
// leftOut, a file that cannot be read is left out and listed there with each
// cut entry; without it, the first such file fails the whole. Field values
// are put in the order of texts of the language of languageCode.
files::Status Tabulate(const QStringList& entryFiles, By by, Table& table,
                       const QString& languageCode, std::vector<LeftOut>* leftOut = nullptr);

// The table as cells: a header (the group's caption, entries, duration, then
// for each field that counts its sum where its total means something, its
// largest, smallest and average values), a row per group and the total row,
// in the language of languageCode; the captions come from the label file.
QList<QStringList> Cells(const Table& table, const labels::LabelSet& labels,
                         const QString& languageCode);

// The cells as text: tab-separated lines for the command line and the
// clipboard, or a CSV file's text (UTF-8 with a byte-order mark, CR LF).
QString TabSeparated(const QList<QStringList>& cells);
QByteArray CsvText(const QList<QStringList>& cells);

} // namespace stats
