// Counting entries and durations by group.
#include "stats/statistics.h"

#include "csv/csv_export.h"
#include "files/folder_files.h"
#include "files/windows1252.h"
#include "labels/messages.h"
#include "store/entry_store.h"
#include "totals/date_text.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace stats {

// Strict order for the keys of m_groups: two entries share a group only when both kind and text
// are identical. The kinds rank as the enum declares them, Value before NoDate before Empty, so
// reordering that enum would move rows.
bool Tally::Key::operator<(const Key& other) const
{
    // Values first, then the group without a date or a value.
    if (kind != other.kind)
        return kind < other.kind;
    // "2024-03" sorts as a text in time order; field values alphabetically,
    // whatever their case, then by case so that two spellings stay apart.
    const int folded = QString::compare(text, other.text, Qt::CaseInsensitive);
    // Without the second comparison "Paris" and "paris" would count as one key in the map, and
    // their entries would merge under whichever spelling came first.
    return folded != 0 ? folded < 0 : text < other.text;
}

// The first value sets both extremes instead of being compared with the initial 0: -3 then -5
// gives largest -3, not 0. The count must rise last, because both tests read it.
void ValueSummary::Add(double value)
{
    largest = count == 0 ? value : std::max(largest, value);
    smallest = count == 0 ? value : std::min(smallest, value);
    sum += value;
    ++count;
}

namespace {

// A value as the table writes it: a number with the decimals it needs, a
// time as H:MM (rounded to the minute).
QString Written(double value, labels::ValueKind kind, const QString& languageCode)
{
    // The value is in minutes: 125.4 rounds to 125, then 125 / 60 gives 2 and the remainder 5 is
    // padded to two digits, "2:05".
    if (kind == labels::ValueKind::Time) {
        const long long minutes = std::llround(value);
        return QStringLiteral("%1:%2")
            .arg(minutes / 60)
            .arg(std::llabs(minutes % 60), 2, 10, QLatin1Char('0'));
    }
    // Two decimals are always written first, so the zeros removed are decimals only: "12.50"
    // becomes "12.5", while "100.00" stops at "100." and then loses its point.
    QString written = QString::number(value, 'f', 2);
    while (written.endsWith(u'0'))
        written.chop(1);
    if (written.endsWith(u'.'))
        written.chop(1);
    // The decimal comma comes last, since the trimming above looks for a point.
    if (languageCode == QLatin1String("F"))
        written.replace(u'.', u',');
    return written;
}

} // namespace

// Adds one span to the running counts and may be called once per logbook. Each entry counted goes
// into exactly one group and into the overall figures, which is what makes the groups add up to
// the total.
void Tally::Add(const store::EntrySpan& span)
{
    // Sized before the loop indexes it; on later calls the size is unchanged and the earlier sums
    // stay.
    m_values.resize(m_by.values.size());
    const int end = std::min(span.First() + span.Count(), store::EntryCapacity);
    const int cut = span.CutEntry();
    for (int p = span.First(); p < end; ++p) {
        // CutEntry is compared with p itself, so it is a position in the logbook, not an offset
        // into the span.
        if (p == cut || span.IsBlank(p))
            continue;
        Key key;
        if (m_by.grouping == Grouping::Field) {
            key.text = span.Field(p, m_by.field).trimmed();
            if (key.text.isEmpty())
                key.kind = Group::Kind::Empty;
        } else {
            // Dates come from field 1, whatever m_by.field says. An unreadable date leaves the
            // text empty, so all such entries fall under the single NoDate key.
            const std::optional<QDate> date = totals::ReadDate(span.Field(p, 1));
            if (!date)
                key.kind = Group::Kind::NoDate;
            else if (m_by.grouping == Grouping::Year)
                key.text = QString::number(date->year());
            else
                key.text = date->toString(QStringLiteral("yyyy-MM"));
        }
        const QString duration = span.Field(p, store::DurationField);
        // The lookup creates the group at its first entry; kind and key are then rewritten with
        // the same values each time.
        Group& group = m_groups[key];
        group.kind = key.kind;
        group.key = key.text;
        ++group.entries;
        group.duration.Add(duration);
        ++m_entries;
        m_duration.Add(duration);
        group.values.resize(m_by.values.size());
        for (std::size_t v = 0; v < m_by.values.size(); ++v) {
            const ValueField& field = m_by.values[v];
            const QString text = span.Field(p, field.field);
            const std::optional<double> value = labels::ReadKindValue(text, field.kind.kind);
            // Texts "12", "" and "abc" in a number field give count 1 and notRead 1: the blank
            // counts nowhere, and the average divides by the values read only.
            if (value) {
                group.values[v].Add(*value);
                m_values[v].Add(*value);
            } else if (!text.trimmed().isEmpty()) {
                ++group.values[v].notRead;
                ++m_values[v].notRead;
            }
        }
    }
}

Table Tally::Result() const
{
    Table table;
    table.by = m_by;
    table.entries = m_entries;
    table.duration = m_duration;
    table.values = m_values;
    // Needed when Add was never called, for example with no readable file: the table still has one
    // summary per field.
    table.values.resize(m_by.values.size());
    table.groups.reserve(m_groups.size());
    for (const auto& [key, group] : m_groups) {
        table.groups.push_back(group);
        table.groups.back().values.resize(m_by.values.size());
    }
    return table;
}

// One tally runs over all the files, so equal keys from different logbooks share a group. The
// table is assigned only at the end and stays untouched on an early failure. With leftOut, records
// are appended to the list and the result is Success even if every file was left out.
files::Status Tabulate(const QStringList& entryFiles, By by, Table& table,
                       const QString& languageCode, std::vector<LeftOut>* leftOut)
{
    Tally tally(by);
    for (const QString& path : entryFiles) {
        store::EntryStore entries;
        // The flags are not counted: no print-flag file is opened.
        files::Status status = entries.OpenForReading(path, QString());
        store::EntrySpan span;
        if (status.Succeeded())
            status = entries.ReadSpan(0, store::EntryCapacity, span);
        if (!status.Succeeded()) {
            if (!leftOut)
                return status;
            leftOut->push_back({path, status, -1});
            continue;
        }
        // Only the cut entry is listed, with a Success status and its position; the file's other
        // entries are still tallied.
        if (const int cut = span.CutEntry(); leftOut && cut >= 0 && cut < store::EntryCapacity)
            leftOut->push_back({path, files::Status::Success(), cut});
        tally.Add(span);
    }
    table = tally.Result();
    // Values in the language's order ("Épave" among the "E"), each spelling
    // apart in the order the tally gave them; dates are in time order already.
    if (by.grouping == Grouping::Field) {
        const QCollator order = labels::TextOrder(languageCode);
        // Kind is compared first because the Empty group's key is an empty text, which would not
        // otherwise stay last. The sort is stable so that spellings the collator finds equal keep
        // the tally's order.
        std::stable_sort(table.groups.begin(), table.groups.end(),
                         [&order](const Group& a, const Group& b) {
                             if (a.kind != b.kind)
                                 return a.kind < b.kind;
                             return order.compare(a.key, b.key) < 0;
                         });
    }
    return files::Status::Success();
}

// The header and valueCells must append the same columns in the same order: five for a summed
// field, four for another. One of each gives 3 + 5 + 4 = 12 cells in every row.
QList<QStringList> Cells(const Table& table, const labels::LabelSet& labels,
                         const QString& languageCode)
{
    using M = labels::Message;
    const auto text = [&](M message) { return labels::MessageText(message, languageCode); };
    QString caption;
    switch (table.by.grouping) {
    case Grouping::Year:
        caption = text(M::StatsYear);
        break;
    case Grouping::Month:
        caption = text(M::StatsMonth);
        break;
    case Grouping::Field:
        caption = csv::Header(labels).value(table.by.field);
        break;
    }
    QList<QStringList> cells{{caption, text(M::StatsEntries), text(M::StatsDuration)}};
    // Each field that counts: its sum where its total means something, then
    // its largest, smallest and average values; empty where none reads.
    for (const ValueField& field : table.by.values) {
        const QString name = field.kind.Name(languageCode).isEmpty()
                                 ? csv::Header(labels).value(field.field)
                                 : field.kind.Name(languageCode);
        if (field.kind.summed)
            cells.first().append(labels::MessageText(M::StatsValueSum, languageCode, {name}));
        for (const M column : {M::StatsValueLargest, M::StatsValueSmallest, M::StatsValueAverage,
                               M::StatsValueNotRead})
            cells.first().append(labels::MessageText(column, languageCode, {name}));
    }
    const auto valueCells = [&](const std::vector<ValueSummary>& values) {
        QStringList row;
        for (std::size_t v = 0; v < table.by.values.size(); ++v) {
            const ValueField& field = table.by.values[v];
            const ValueSummary summary = v < values.size() ? values[v] : ValueSummary{};
            // With no value read the cell stays empty, so that it can't be taken for a real 0.
            const auto write = [&](double value) {
                return summary.count > 0 ? Written(value, field.kind.kind, languageCode)
                                         : QString();
            };
            if (field.kind.summed)
                row.append(write(summary.sum));
            row.append({write(summary.largest), write(summary.smallest), write(summary.Average()),
                        QString::number(summary.notRead)});
        }
        return row;
    };
    for (const Group& group : table.groups) {
        QString key = group.key;
        if (group.kind == Group::Kind::NoDate)
            key = text(M::StatsNoDate);
        else if (group.kind == Group::Kind::Empty)
            key = text(M::StatsEmpty);
        cells.append(
            QStringList{key, QString::number(group.entries), group.duration.Text().trimmed()} +
            valueCells(group.values));
    }
    // The total row uses the table's own summaries, since averages can't be combined from the
    // rows: one value of 2 and two averaging 5 give 12 / 3 = 4, not 3.5.
    cells.append(QStringList{labels.Line(labels::TotalCaptionLine), QString::number(table.entries),
                             table.duration.Text().trimmed()} +
                 valueCells(table.values));
    return cells;
}

// Every row ends with a line feed, the last included. Cells are copied before cleaning, so the
// caller's table keeps its tabs and breaks.
QString TabSeparated(const QList<QStringList>& cells)
{
    QString text;
    for (const QStringList& row : cells) {
        QStringList clean;
        // A tab or a line break inside a value would move the columns.
        for (QString cell : row)
            clean.append(cell.replace(QLatin1Char('\t'), QLatin1Char(' '))
                             .replace(QLatin1Char('\n'), QLatin1Char(' '))
                             .replace(QLatin1Char('\r'), QLatin1Char(' ')));
        text += clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QByteArray CsvText(const QList<QStringList>& cells)
{
    // The byte-order mark goes in once as raw bytes; with no rows it is the whole text.
    QByteArray text("\xEF\xBB\xBF");
    for (const QStringList& row : cells) {
        QStringList quoted;
        for (const QString& cell : row)
            quoted.append(csv::Quoted(cell));
        text += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return text;
}

} // namespace stats
