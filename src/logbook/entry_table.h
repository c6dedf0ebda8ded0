// The entries of a logbook as a table, read from its store: one row per
// entry that is not blank, and its sorting and filter. No widgets: the list
// window shows it, and other views may.
#pragma once

#include "labels/field_kinds.h"
#include "labels/label_files.h"
#include "store/entry.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QDate>
#include <QSortFilterProxyModel>

#include <functional>
#include <optional>
#include <vector>

namespace store {
class EntryStore;
}

namespace logbook {

// One row per entry that is not blank, in entry order, read from the store:
// the whole file when the list opens or another logbook opens, one entry
// when one changed. Over the whole chain of the folder's logbooks, the rows
// of each logbook in the chain's order; the others are read from their files
// (read only, never locked), a logbook that cannot be read being one row
// that says so.
class EntryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Logbook, // shown over the whole chain only
        Number,
        Date,
        Start,
        End,
        Duration,
        Place,
        Notes,
        Remarks,
        Others,
        Printed,
        History, // the entry's number in the whole history
        ColumnCount
    };
    // The text a search compares, folded, of a row: every field shown.
    static constexpr int FoldedRole = Qt::UserRole + 1;

    // A logbook of the chain: its name, its entry file, and whether it is
    // the open one (whose entries the store reads).
    struct ChainPart
    {
        QString name;
        QString entryFile;
        bool open = false;
    };
    using ChainSource = std::function<std::vector<ChainPart>()>;

    EntryTableModel(store::EntryStore& store, QObject* parent = nullptr);

    // unreadText: the row of an entry that cannot be read; unreadLogbookText:
    // the row of a logbook that cannot be read; logbookCaption: the first column's.
    void SetCaptions(const labels::LabelSet& labels, const QString& unreadText,
                     const QString& unreadLogbookText = {}, const QString& logbookCaption = {},
                     const QString& historyCaption = {});
    // Where the numbers in the history start: before the first row over the
    // chain (overChain), before the open logbook's first row otherwise;
    // nothing when they cannot be known. Without it, the column is empty.
    using HistoryStart = std::function<std::optional<int>(bool overChain)>;
    void SetHistoryStart(HistoryStart start);
    // Over the chain that source gives, asked again at every reload; none:
    // the open logbook alone. Reloads.
    void SetChain(ChainSource source);
    bool IsOverChain() const { return static_cast<bool>(m_chainSource); }
    // The fields that count, each a column of its own after the others, in
    // field order, named in the language of languageCode (a note line of a
    // kind leaves the joined notes).
    void SetKinds(const labels::FieldKinds& kinds, const QString& languageCode);
    // The field of a column of a kind; 0 for the other columns.
    int FieldOfColumn(int column) const;
    const labels::FieldKinds& Kinds() const { return m_kinds; }
    // The value of field k of a row as its kind reads it (a number, or the
    // minutes of a time); none when the field is empty or does not read.
    std::optional<double> ValueOf(int row, int k) const;
    // Entries first to last of the open logbook changed on disk.
    void Update(int first, int last);
    void Reload();
    int PositionOfRow(int row) const { return m_rows.at(static_cast<std::size_t>(row)).position; }
    // The row of the open logbook's entry at position; -1 when it has none
    // (a blank entry, or the open logbook left out of the chain).
    int RowOfOpen(int position) const;
    // The logbook of a row, empty for the open one.
    QString LogbookOfRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    struct Row
    {
        int position = 0;    // -1: the row of a logbook that cannot be read
        bool unread = false; // shown as a row that says so, never as blank
        store::Entry entry;
        // Every field shown, folded, as the filter compares it: made when
        // first asked for (FoldedText), since most openings never filter.
        mutable std::optional<QString> folded;
        std::optional<QDate> date;
        std::array<int, 3> minutes{-1, -1, -1}; // start, end, duration; -1: not a time
        int part = 0;    // the logbook's place in the chain (0 for the open one alone)
        int history = 0; // its number in the whole history; 0: not known
    };
    const Row& RowAt(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    const QString& FoldedText(int row) const;

private:
    static Row MakeRow(int position, const store::Entry& entry, int part);
    QString Text(const Row& row, int column) const;
    void AppendOpen(int part);
    void AppendOther(int part);
    int OpenPart() const;
    // The rows' numbers in the history, after the rows changed.
    void Renumber();

    store::EntryStore& m_store;
    std::vector<Row> m_rows; // by part, then by position
    ChainSource m_chainSource;
    std::vector<ChainPart> m_chain;
    labels::FieldKinds m_kinds;
    std::vector<int> m_kindFields; // the field of each column of a kind, in order
    QStringList m_kindNames;
    QStringList m_captions;
    QString m_unreadText;
    QString m_unreadLogbookText;
    HistoryStart m_historyStart;
};

// Sorts by the values the columns hold (dates, times, numbers, text in the
// language's order) and keeps the rows that hold the filter's text,
// whatever the case and the accents.
class EntryListProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit EntryListProxy(QObject* parent = nullptr);
    // A text, or a comparison on a field that counts by its name in either
    // language ("Depth > 30", "Night <= 1:00"; = < > <= >= <>): then only
    // the rows whose value compares so (a value that does not read, none).
    void SetFilterText(const QString& text);
    void SetLanguage(const QString& languageCode);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_folded;
    bool m_nothing = false; // the filter holds what no file can hold: no row
    // A comparison: the field, the operator, the value.
    int m_compareField = 0;
    QString m_operator;
    double m_compareValue = 0;
    QCollator m_collator;
};

} // namespace logbook
