// The logbook's numbers: how many entries and how much time, by year, by month
// or by the value of a field, for one logbook or several together.
#pragma once

#include "files/status.h"
#include "labels/label_files.h"
#include "totals/totals.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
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

struct By
{
    Grouping grouping = Grouping::Year;
    int field = 1; // with Grouping::Field: 1 to 15, in the entry's field order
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
    int m_entries = 0;
};

// The entry files of a folder's logbooks ("*.DON" in any case), by name.
QStringList LogbookFiles(const QString& folder);

// Reads each entry file for reading only (nothing is created or changed) and
// counts its entries; fails on the first file that cannot be read.
// Field values are put in the order of texts of the language of languageCode.
files::Status Tabulate(const QStringList& entryFiles, By by, Table& table,
                       const QString& languageCode);

// The table as cells: a header (the group's caption, entries, duration), a
// row per group and the total row, in the language of languageCode; the
// captions come from the label file.
QList<QStringList> Cells(const Table& table, const labels::LabelSet& labels,
                         const QString& languageCode);

// The cells as text: tab-separated lines for the command line and the
// clipboard, or a CSV file's text (UTF-8 with a byte-order mark, CR LF).
QString TabSeparated(const QList<QStringList>& cells);
QByteArray CsvText(const QList<QStringList>& cells);

} // namespace stats
