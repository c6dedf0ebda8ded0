// The entries of a logbook as a table, read from its store: one row per
// entry that is not blank, and its sorting and filter. No widgets: the list
// window shows it, and other views may.
#pragma once

#include "labels/label_files.h"
#include "store/entry.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QDate>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

namespace store {
class EntryStore;
}

namespace logbook {

// One row per entry that is not blank, in entry order, read from the store:
// the whole file when the list opens or another logbook opens, one entry
// when one changed.
class EntryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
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
        ColumnCount
    };
    // The text a search compares, folded, of a row: every field shown.
    static constexpr int FoldedRole = Qt::UserRole + 1;

    EntryTableModel(store::EntryStore& store, QObject* parent = nullptr);

    void SetCaptions(const labels::LabelSet& labels, const QString& unreadText);
    // Entries first to last changed on disk.
    void Update(int first, int last);
    void Reload();
    int PositionOfRow(int row) const { return m_rows.at(static_cast<std::size_t>(row)).position; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    struct Row
    {
        int position = 0;
        bool unread = false; // shown as a row that says so, never as blank
        store::Entry entry;
        QString folded;
        std::optional<QDate> date;
        std::array<int, 3> minutes{-1, -1, -1}; // start, end, duration; -1: not a time
    };
    const Row& RowAt(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }

private:
    static Row MakeRow(int position, const store::Entry& entry);
    QString Text(const Row& row, int column) const;

    store::EntryStore& m_store;
    std::vector<Row> m_rows;
    QStringList m_captions;
    QString m_unreadText;
};

// Sorts by the values the columns hold (dates, times, numbers, text in the
// language's order) and keeps the rows that hold the filter's text,
// whatever the case and the accents.
class EntryListProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit EntryListProxy(QObject* parent = nullptr);
    void SetFilterText(const QString& text);
    void SetLanguage(const QString& languageCode);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_folded;
    bool m_nothing = false; // the filter holds what no file can hold: no row
    QCollator m_collator;
};

} // namespace logbook
