// The entries of a logbook as a table: rows read from the store, sorting by value, the filter.
#include "logbook/entry_table.h"

#include "files/windows1252.h"
#include "labels/messages.h"
#include "store/entry_store.h"
#include "totals/date_text.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace logbook {

namespace {

// The label-file line whose caption heads each column; the logbook's column has its own.
// -1: the program's own caption of the numbers in the history.
constexpr int CaptionLines[EntryTableModel::ColumnCount] = {0, 16, 4,  5,  6,  8,
                                                            7, 9,  10, 12, 24, -1};
// Both ends are included: Notes gathers fields 5 to 11, with fields numbered from 1.
constexpr int NotesFirst = 5, NotesLast = 11;

// Minutes since midnight of an H:MM or HH:MM text; -1 when it is not a time.
int MinutesOf(const QString& text)
{
    const QString time = text.trimmed();
    const qsizetype colon = time.indexOf(QLatin1Char(':'));
    // A missing colon gives -1 and fails the first test. The last test asks for exactly two
    // characters after the colon, so "9:05" passes (colon at 1, size 4) and "9:5" does not.
    if (colon < 1 || colon > 2 || time.size() != colon + 3)
        return -1;
    int minutes = 0;
    for (qsizetype i = 0; i < time.size(); ++i) {
        if (i == colon)
            continue;
        const char16_t c = time.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        // The digits run together as one number: "1:45" becomes 145, which the return splits into
        // 1 * 60 + 45 = 105. Neither part has an upper limit here, so a duration of "30:00" reads
        // as 1800.
        minutes = minutes * 10 + (c - u'0');
    }
    // H:MM and HH:MM read as hours and two-digit minutes.
    return (minutes / 100) * 60 + minutes % 100;
}

// Joins the note fields that hold text and have no column of their own. A counted field is left
// out because SetKinds gives it a separate column, and an empty one leaves no stray separator. The
// kinds are indexed from 0, hence k - 1.
QString JoinedNotes(const store::Entry& entry, const labels::FieldKinds& kinds)
{
    QStringList notes;
    for (int k = NotesFirst; k <= NotesLast; ++k) {
        if (!entry.Field(k).isEmpty() && !kinds[static_cast<std::size_t>(k - 1)].IsCounted())
            notes.append(entry.Field(k));
    }
    return notes.join(QStringLiteral(" / "));
}

} // namespace

// The store is held by reference and must outlive the model. Nothing is read here: the table stays
// empty until Reload, SetChain or Update is called.
EntryTableModel::EntryTableModel(store::EntryStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store)
{
}

void EntryTableModel::SetCaptions(const labels::LabelSet& labels, const QString& unreadText,
                                  const QString& unreadLogbookText, const QString& logbookCaption,
                                  const QString& historyCaption)
{
    m_captions.clear();
    for (const int line : CaptionLines)
        m_captions.append(line == 0    ? logbookCaption
                          : line == -1 ? historyCaption
                                       : labels.Line(line));
    m_unreadText = unreadText;
    m_unreadLogbookText = unreadLogbookText;
    // The last section is taken from columnCount(), so the columns of the counted fields are
    // announced along with the fixed ones.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // The texts for unread rows are cell contents that Text() takes from the members just set, so
    // cells on show have to be drawn again. Without rows there is no valid index to announce.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Reads the date and the three times once, so that sorting compares ready values instead of
// parsing text at each comparison. The history number stays 0 until Renumber, and the folded text
// stays unset until FoldedText is asked for it.
EntryTableModel::Row EntryTableModel::MakeRow(int position, const store::Entry& entry, int part)
{
    Row row;
    row.position = position;
    row.part = part;
    row.entry = entry;
    row.date = totals::ReadDate(entry.Field(1));
    row.minutes = {MinutesOf(entry.Field(2)), MinutesOf(entry.Field(3)),
                   MinutesOf(entry.Field(store::DurationField))};
    return row;
}

// Built at the first request and kept in the row. Nothing clears it explicitly: Update and Reload
// replace the whole row, and the new one starts without it. The returned reference lasts only as
// long as that row stays in place.
const QString& EntryTableModel::FoldedText(int row) const
{
    const Row& r = RowAt(row);
    if (!r.folded) {
        // Every field but the photo list, apart.
        qsizetype size = store::FieldsPerEntry - 2;
        for (int k = 1; k < store::FieldsPerEntry; ++k)
            size += r.entry.Field(k).size();
        QString shown;
        // The loop appends FieldsPerEntry - 1 fields with FieldsPerEntry - 2 separators between
        // them, which is the size counted above, so the string is allocated once.
        shown.reserve(size);
        for (int k = 1; k < store::FieldsPerEntry; ++k) {
            // The separator keeps neighbouring fields from running together: "Al" followed by
            // "pine" is not handed on as "Alpine".
            if (k > 1)
                shown += QChar(0x1F);
            shown += r.entry.Field(k);
        }
        r.folded = files::Folded(shown);
    }
    return *r.folded;
}

// The function is kept, not just its answer: Renumber calls it again after each Reload and Update.
void EntryTableModel::SetHistoryStart(HistoryStart start)
{
    m_historyStart = std::move(start);
    Renumber();
}

void EntryTableModel::Renumber()
{
    // Every row is an entry that is not blank, in the history's order; a
    // logbook that cannot be read leaves the numbers after it unknown.
    const std::optional<int> start = m_historyStart ? m_historyStart(IsOverChain()) : std::nullopt;
    bool known = start.has_value();
    int next = start.value_or(0);
    // Once known turns false it stays false for the remaining rows. With a start of 100, rows at
    // positions 0 and 1 get 101 and 102; a row at -1 then gets 0, and so do those after it. A
    // single unread entry has a real position, so it is counted.
    for (Row& row : m_rows) {
        known = known && row.position >= 0;
        row.history = known ? ++next : 0;
    }
    if (!m_rows.empty())
        emit dataChanged(index(0, History), index(rowCount() - 1, History));
}

// An empty function goes back to the open logbook alone, because Reload then leaves the chain
// empty.
void EntryTableModel::SetChain(ChainSource source)
{
    m_chainSource = std::move(source);
    Reload();
}

int EntryTableModel::OpenPart() const
{
    const auto open = std::find_if(m_chain.begin(), m_chain.end(),
                                   [](const ChainPart& part) { return part.open; });
    return open == m_chain.end() ? -1 : static_cast<int>(open - m_chain.begin());
}

// A binary search, which holds only while the rows stay sorted by part and then position, as
// Reload and Update keep them.
int EntryTableModel::RowOfOpen(int position) const
{
    const int part = m_chain.empty() ? 0 : OpenPart();
    if (part < 0 || position < 0) // -1 is the row of a logbook that cannot be read
        return -1;
    // The rows are in order of part, then of position.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), std::pair{part, position},
                                     [](const Row& r, const std::pair<int, int>& key) {
                                         return std::pair{r.part, r.position} < key;
                                     });
    // The search stops at the first row not before the key, which may be another entry. With rows
    // at 0, 2 and 3, asking for 1 stops at 2, so both parts of the key are checked again.
    if (at == m_rows.end() || at->part != part || at->position != position)
        return -1;
    return static_cast<int>(at - m_rows.begin());
}

QString EntryTableModel::LogbookOfRow(int row) const
{
    const Row& r = RowAt(row);
    if (m_chain.empty() || m_chain.at(static_cast<std::size_t>(r.part)).open)
        return {};
    return m_chain.at(static_cast<std::size_t>(r.part)).name;
}

// Tries one read of the whole file first and goes entry by entry only if that fails, so one bad
// entry does not hide the others. Rows are added in rising position, the order the binary searches
// rely on.
void EntryTableModel::AppendOpen(int part)
{
    std::vector<store::Entry> entries;
    if (m_store.ReadEntries(0, store::EntryCapacity, entries).Succeeded()) {
        const store::Entry blank;
        m_rows.reserve(m_rows.size() +
                       static_cast<std::size_t>(std::count_if(
                           entries.begin(), entries.end(),
                           [&blank](const store::Entry& e) { return e.fields != blank.fields; })));
        // The position is the entry's place in the file, not its row: skipped blank entries leave
        // gaps in the positions.
        for (int p = 0; p < static_cast<int>(entries.size()); ++p) {
            const store::Entry& entry = entries[static_cast<std::size_t>(p)];
            if (entry.fields != blank.fields)
                m_rows.push_back(MakeRow(p, entry, part));
        }
        return;
    }
    // Read one by one: an entry that cannot be read shows as a row saying so.
    for (int p = 0; p < store::EntryCapacity; ++p) {
        store::Entry entry;
        if (!m_store.ReadEntry(p, entry).Succeeded()) {
            // The row keeps its real position, so it still shows its number, counts in the
            // history, and can be found by Update when the entry is read again.
            Row row;
            row.position = p;
            row.unread = true;
            row.part = part;
            m_rows.push_back(row);
        } else if (entry.fields != store::Entry().fields) {
            m_rows.push_back(MakeRow(p, entry, part));
        }
    }
}

// Unlike the open logbook, a failure here is not retried entry by entry: the whole logbook becomes
// one row at position -1. Renumber takes that row as the point where the numbers are lost.
void EntryTableModel::AppendOther(int part)
{
    // Read only: another logbook is never locked nor written.
    store::EntryStore other;
    std::vector<store::Entry> entries;
    const ChainPart& logbook = m_chain.at(static_cast<std::size_t>(part));
    if (!other.OpenForReading(logbook.entryFile, QString()).Succeeded() ||
        !other.ReadEntries(0, store::EntryCapacity, entries).Succeeded()) {
        Row row;
        row.position = -1;
        row.unread = true;
        row.part = part;
        m_rows.push_back(row);
        return;
    }
    for (int p = 0; p < static_cast<int>(entries.size()); ++p) {
        store::Entry& entry = entries[static_cast<std::size_t>(p)];
        entry.printFlag = 0; // the print flags are the open logbook's
        if (entry.fields != store::Entry().fields)
            m_rows.push_back(MakeRow(p, entry, part));
    }
}

void EntryTableModel::Reload()
{
    beginResetModel();
    m_rows.clear();
    // Must come before rows are appended: their part is an index into this chain, used later by
    // Text and LogbookOfRow.
    m_chain = m_chainSource ? m_chainSource() : std::vector<ChainPart>{};
    if (m_chain.empty()) {
        AppendOpen(0);
    } else {
        for (int part = 0; part < static_cast<int>(m_chain.size()); ++part) {
            if (m_chain[static_cast<std::size_t>(part)].open)
                AppendOpen(part);
            else
                AppendOther(part);
        }
    }
    endResetModel();
    // Comes after the reset has ended, since it emits dataChanged for rows the views must already
    // know.
    Renumber();
}

// Changes a single row in place, which spares the views a reset. A range of entries, or an open
// logbook that is not in the chain, goes through a full Reload.
void EntryTableModel::Update(int first, int last)
{
    const int part = m_chain.empty() ? 0 : OpenPart();
    if (first != last || part < 0) {
        Reload();
        return;
    }
    // One entry: read again alone, its row changed, added or removed.
    store::Entry entry;
    const bool read = m_store.ReadEntry(first, entry).Succeeded();
    // A failed read does not count as blank, so the entry gets a row marked unread instead of
    // disappearing.
    const bool blank = read && entry.fields == store::Entry().fields;
    // Finds the entry's row or, if it has none, the place where inserting it keeps the rows
    // sorted.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), std::pair{part, first},
                                     [](const Row& row, std::pair<int, int> key) {
                                         return std::pair{row.part, row.position} < key;
                                     });
    const int row = static_cast<int>(at - m_rows.begin());
    const bool present = at != m_rows.end() && at->part == part && at->position == first;
    // The braces fill Row by the order of its members: position, unread, entry, folded, date,
    // minutes, part. A member added or moved in the struct changes what these values mean.
    Row made =
        read ? MakeRow(first, entry, part) : Row{first, true, {}, {}, {}, {-1, -1, -1}, part};
    // Four cases: a row whose entry is now blank is removed, another existing row is replaced, a
    // missing row is inserted, and a blank entry without a row needs nothing. The begin and end
    // calls must enclose the change to m_rows, as Qt requires.
    if (present && blank) {
        beginRemoveRows({}, row, row);
        m_rows.erase(at);
        endRemoveRows();
    } else if (present) {
        *at = std::move(made);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    } else if (!blank) {
        beginInsertRows({}, row, row);
        m_rows.insert(at, std::move(made));
        endInsertRows();
    }
    Renumber(); // the rows after it may have moved up or down
}

int EntryTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EntryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount + static_cast<int>(m_kindFields.size());
}

// The order of the tests matters. A row standing for a whole logbook shows its name and the
// message in Notes. An unread entry still shows its number and history number, so those columns
// are answered before the unread test, and its message goes in Date.
QString EntryTableModel::Text(const Row& row, int column) const
{
    if (column == Logbook)
        return m_chain.empty() ? QString() : m_chain.at(static_cast<std::size_t>(row.part)).name;
    if (const int k = FieldOfColumn(column); k > 0)
        return row.position < 0 || row.unread ? QString() : row.entry.Field(k);
    if (row.position < 0) // in the widest column
        return column == Notes ? m_unreadLogbookText : QString();
    if (column == Number)
        return QString::number(row.position + 1);
    if (column == History)
        return row.history > 0 ? QString::number(row.history) : QString();
    if (row.unread)
        return column == Date ? m_unreadText : QString();
    const store::Entry& entry = row.entry;
    switch (column) {
    case Date:
        return entry.Field(1);
    case Start:
        return entry.Field(2);
    case End:
        return entry.Field(3);
    case Duration:
        return entry.Field(store::DurationField);
    case Place:
        return entry.Field(4);
    case Notes:
        return JoinedNotes(entry, m_kinds);
    case Remarks:
        return entry.Field(12);
    case Others:
        return entry.Field(14);
    case Printed:
        return entry.printFlag != 0 ? QStringLiteral("✓") : QString();
    default:
        return {};
    }
}

QVariant EntryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = RowAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Text(row, index.column());
    if (role == FoldedRole)
        return FoldedText(index.row());
    // A value of a field that counts that does not read as its kind: marked.
    if (const int k = FieldOfColumn(index.column());
        k > 0 && (role == Qt::ForegroundRole || role == Qt::FontRole) &&
        !row.entry.Field(k).trimmed().isEmpty() && !ValueOf(index.row(), k)) {
        if (role == Qt::ForegroundRole)
            return QColor(Qt::darkRed);
        // Only the italic property is set, so a standard delegate takes family and size from the
        // view's own font.
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    if (role == Qt::TextAlignmentRole && FieldOfColumn(index.column()) > 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && index.column() == Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// A full reset, because the number of columns may change and the joined notes with it. The two
// lists are filled together, so one index gives both the field and the heading of a column.
void EntryTableModel::SetKinds(const labels::FieldKinds& kinds, const QString& languageCode)
{
    beginResetModel();
    m_kinds = kinds;
    m_kindFields.clear();
    m_kindNames.clear();
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const labels::FieldKind& kind = kinds[static_cast<std::size_t>(k - 1)];
        if (kind.IsCounted()) {
            m_kindFields.push_back(k);
            m_kindNames.append(kind.Placeholder(languageCode));
        }
    }
    endResetModel();
}

// Fixed columns take 0 to 11, so if fields 6 and 9 are counted, column 12 gives 6 and column 13
// gives 9. Fields are numbered from 1, which leaves 0 free to mean none.
int EntryTableModel::FieldOfColumn(int column) const
{
    const int i = column - ColumnCount;
    return i >= 0 && i < static_cast<int>(m_kindFields.size())
               ? m_kindFields[static_cast<std::size_t>(i)]
               : 0;
}

// Parses the text at each call; nothing is cached. k must be a field number from 1 up, since k - 1
// indexes the kinds.
std::optional<double> EntryTableModel::ValueOf(int row, int k) const
{
    const Row& r = RowAt(row);
    if (r.position < 0 || r.unread)
        return std::nullopt;
    return labels::ReadKindValue(r.entry.Field(k), m_kinds[static_cast<std::size_t>(k - 1)].kind);
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= ColumnCount &&
        section - ColumnCount < m_kindNames.size())
        return m_kindNames.at(section - ColumnCount);
    // Until SetCaptions has run the list is empty, and the fixed columns fall back to Qt's default
    // headings.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions.at(section);
}

EntryListProxy::EntryListProxy(QObject* parent)
    : QSortFilterProxyModel(parent), m_collator(labels::TextOrder(QStringLiteral("E")))
{
}

void EntryListProxy::SetFilterText(const QString& text)
{
    // A comparison on a field that counts, named in either language.
    m_compareField = 0;
    // The name is matched lazily, so it ends at the first sign. Two-character signs come first
    // among the alternatives; otherwise "Night <= 1:00" would split at "<" and leave "= 1:00" as
    // the value.
    static const QRegularExpression comparison(
        QStringLiteral("^\\s*(.+?)\\s*(<=|>=|<>|!=|=|<|>)\\s*(\\S.*?)\\s*$"));
    // The cast is unchecked, so the source model has to be an EntryTableModel. With none set yet,
    // the text is treated as a plain search.
    const auto* model = static_cast<const EntryTableModel*>(sourceModel());
    // A text without a comparison's sign is searched for as it is: the
    // expression is not even compiled for it (the list opens with an empty filter).
    const bool mayCompare = text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>')) ||
                            text.contains(QLatin1Char('='));
    if (const QRegularExpressionMatch match =
            mayCompare ? comparison.match(text) : QRegularExpressionMatch();
        match.hasMatch() && model) {
        const QString name = files::Folded(match.captured(1));
        for (int k = 1; k <= store::FieldsPerEntry; ++k) {
            const labels::FieldKind& kind = model->Kinds()[static_cast<std::size_t>(k - 1)];
            if (!kind.IsCounted() ||
                (files::Folded(kind.nameF) != name && files::Folded(kind.nameE) != name))
                continue;
            const std::optional<double> value = labels::ReadKindValue(match.captured(3), kind.kind);
            // A value that does not read as the field's kind ends the lookup, and the whole text
            // is then searched for as typed, just as when no counted field has that name.
            if (!value)
                break;
            m_compareField = k;
            m_operator = match.captured(2);
            m_compareValue = *value;
            m_nothing = false;
            m_folded.clear();
            invalidateRowsFilter();
            return;
        }
    }
    // A text the files cannot hold is in no entry.
    m_nothing = !files::EncodeWindows1252(text).has_value();
    m_folded = files::Folded(text);
    invalidateRowsFilter();
}

// Takes the full invalidate() because the new collation changes the order of the rows, not just
// which are kept.
void EntryListProxy::SetLanguage(const QString& languageCode)
{
    m_collator = labels::TextOrder(languageCode);
    invalidate();
}

// A comparison takes precedence over the text. For "Night <= 1:00" on a field of times, both sides
// are minutes: 0:45 gives 45 <= 60 and the row stays.
bool EntryListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (m_compareField > 0) {
        const auto* model = static_cast<const EntryTableModel*>(sourceModel());
        const std::optional<double> value = model->ValueOf(sourceRow, m_compareField);
        if (!value)
            return false;
        const double v = *value;
        const double w = m_compareValue;
        if (m_operator == QLatin1String("<"))
            return v < w;
        if (m_operator == QLatin1String(">"))
            return v > w;
        if (m_operator == QLatin1String("<="))
            return v <= w;
        if (m_operator == QLatin1String(">="))
            return v >= w;
        if (m_operator == QLatin1String("="))
            return v == w;
        // The signs left at this point are "<>" and "!=", which mean the same.
        return v != w;
    }
    if (m_nothing)
        return false;
    // Accepting here avoids building the folded text of each row while there is no filter.
    if (m_folded.isEmpty())
        return true;
    const auto* model = static_cast<const EntryTableModel*>(sourceModel());
    return model->FoldedText(sourceRow).contains(m_folded);
}

// Both indexes belong to the source model, so their rows can be passed straight to RowAt and
// ValueOf. Each comparison ends in before(), so rows with equal values still have a definite
// order.
bool EntryListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = static_cast<const EntryTableModel*>(sourceModel());
    const EntryTableModel::Row& a = model->RowAt(left.row());
    const EntryTableModel::Row& b = model->RowAt(right.row());
    const int column = left.column();
    // The chain's order, then the entries' order: ties keep it.
    const auto before = [&] {
        return std::pair{a.part, a.position} < std::pair{b.part, b.position};
    };
    const auto byText = [&] {
        const int order = m_collator.compare(model->data(left, Qt::DisplayRole).toString(),
                                             model->data(right, Qt::DisplayRole).toString());
        return order != 0 ? order < 0 : before();
    };
    // Values first, in their order; what reads as none comes after, in text order.
    const auto byValue = [&](auto valueA, auto valueB, bool hasA, bool hasB) {
        // Durations 1:30, empty and 0:45 sort as 0:45, 1:30, empty. For a descending sort Qt swaps
        // the two arguments, so rows without a value then come first and ties run backwards.
        if (hasA != hasB)
            return hasA;
        if (!hasA)
            return byText();
        return valueA != valueB ? valueA < valueB : before();
    };
    switch (column) {
    case EntryTableModel::Logbook:
    case EntryTableModel::Number:
    case EntryTableModel::History: // the history's order is the chain's, then the entries'
        return before();
    case EntryTableModel::Date:
        // The empty dates are mere fillers: byValue looks at the two flags first and compares
        // values only when both rows have one.
        return byValue(a.date.value_or(QDate()), b.date.value_or(QDate()), a.date.has_value(),
                       b.date.has_value());
    case EntryTableModel::Start:
    case EntryTableModel::End:
    case EntryTableModel::Duration: {
        const std::size_t i = column == EntryTableModel::Start ? 0
                              : column == EntryTableModel::End ? 1
                                                               : 2;
        return byValue(a.minutes[i], b.minutes[i], a.minutes[i] >= 0, b.minutes[i] >= 0);
    }
    case EntryTableModel::Printed:
        // Each row has a print flag, so both count as having a value and the text order is not
        // used.
        return byValue(a.entry.printFlag, b.entry.printFlag, true, true);
    default:
        if (const int k = model->FieldOfColumn(column); k > 0) {
            const std::optional<double> va = model->ValueOf(left.row(), k);
            const std::optional<double> vb = model->ValueOf(right.row(), k);
            return byValue(va.value_or(0), vb.value_or(0), va.has_value(), vb.has_value());
        }
        return byText();
    }
}

} // namespace logbook
