// The list of entries: a window beside the logbook window with a table of
// every entry that is not blank, sortable, with a filter.
#pragma once

#include "labels/label_files.h"
#include "logbook/entry_table.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTableView;

namespace store {
class EntryStore;
}

namespace window {

// The window: the filter box above the table. Return or a double-click on a
// row asks the logbook window to show that entry.
class EntryList : public QWidget
{
    Q_OBJECT
public:
    EntryList(store::EntryStore& store, std::function<void(int position)> show, QWidget* parent);
    ~EntryList() override;

    logbook::EntryTableModel& Model() { return *m_model; }
    void SetLanguage(const labels::LabelSet& labels, const QString& languageCode,
                     const QString& unreadText, const QString& title, const QString& filterHint);
    // Keeps the window's size and the columns' widths for the next time.
    void SaveLayout() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRow(const QModelIndex& index);
    // "112 of 1,100": the rows shown against all, in the language's figures.
    void ShowCount();

    logbook::EntryTableModel* m_model;
    logbook::EntryListProxy* m_proxy;
    QLineEdit* m_filter;
    QTableView* m_table;
    QLabel* m_count;
    QString m_languageCode = QStringLiteral("E");
    std::function<void(int)> m_show;
    bool m_columnsSized = false; // by the user's last layout, or to their content once
};

} // namespace window
