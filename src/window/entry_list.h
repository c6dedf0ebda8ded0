// The list of entries: a window beside the logbook window with a table of
// every entry that is not blank, sortable, with a filter.
#pragma once

#include "labels/label_files.h"
#include "logbook/entry_table.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace store {
class EntryStore;
}

namespace window {

// The window: the scope (this logbook, or every logbook of the folder) and
// the filter box above the table. Return or a double-click on a row asks the
// logbook window to show that entry, of its logbook.
class EntryList : public QWidget
{
    Q_OBJECT
public:
    // model: the open logbook's entries as a table (the list owns it); show:
    // the logbook (empty for the open one) and the entry chosen; chain: the
    // folder's logbooks in the chain's order, for the scope over all.
    using Show = std::function<void(const QString& logbook, int position)>;
    EntryList(std::unique_ptr<logbook::EntryTableModel> model, Show show,
              logbook::EntryTableModel::ChainSource chain, QWidget* parent);
    ~EntryList() override;

    logbook::EntryTableModel& Model() { return *m_model; }
    // Every row read again, over the scope chosen.
    void Reload();
    // The row of the entry the logbook window shows becomes the current one,
    // scrolled into view; none is when the entry is blank or filtered out.
    void MarkDisplayed(int position);
    void SetLanguage(const labels::LabelSet& labels, const QString& languageCode,
                     const QString& title);
    // The fields that count: a column each, and comparisons in the filter.
    void SetFieldKinds(const labels::FieldKinds& kinds);
    // Keeps the window's size and the columns' widths for the next time.
    void SaveLayout() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRow(const QModelIndex& index);
    // The scope chosen: the open logbook, or the chain (remembered).
    void SetScope(bool allLogbooks);
    // "112 of 1,100": the rows shown against all, in the language's figures.
    void ShowCount();

    logbook::EntryTableModel* m_model;
    logbook::EntryListProxy* m_proxy;
    QLineEdit* m_filter;
    QTableView* m_table;
    QLabel* m_count;
    QComboBox* m_scope;
    QString m_languageCode = QStringLiteral("E");
    Show m_show;
    logbook::EntryTableModel::ChainSource m_chain;
    int m_displayed = -1;        // the position of the entry the logbook window shows
    bool m_columnsSized = false; // by the user's last layout, or to their content once
};

} // namespace window
