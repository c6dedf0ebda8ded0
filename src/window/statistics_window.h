// The statistics window: a table and a bar chart of the entries and their
// durations by year, by month or by a field's value, for the open logbook
// or for every logbook of the folder.
#pragma once

#include "labels/label_files.h"
#include "labels/message_id.h"
#include "stats/statistics.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QSplitter;
class QLabel;
class QPushButton;
class QTableWidget;

namespace chart {
class BarChart;
}

namespace platform {
class Dialogs;
}

namespace window {

// The chart names a group by at most this many characters ("…" at the end):
// upright names of a many-group chart are never cut at their start.
inline constexpr qsizetype MostChartedCharacters = 20;
QString ShortGroupName(const QString& name);

class StatisticsWindow : public QWidget
{
    Q_OBJECT
public:
    // What the numbers are read from, and in which words they are shown.
    struct Source
    {
        QString folder; // ends with "/"
        QString logbookName;
        QString entryFile; // the open logbook's
        labels::LabelSet labels;
        QString languageCode;
        labels::FieldKinds kinds = {}; // the fields that count: their columns
    };

    StatisticsWindow(platform::Dialogs& dialogs, QWidget* parent);

    // Another logbook, another language: the captions and the numbers anew.
    void SetSource(const Source& source);
    // The open logbook, once another opened.
    void SetLogbook(const QString& logbookName, const QString& entryFile);
    // Reads the files again: an entry changed.
    void Recompute();
    // The same once the command that changed the files is over: one reading for many changes.
    void RecomputeSoon();

    const stats::Table& Table() const { return m_table; }
    // The table as the clipboard and the command line take it.
    QString TableText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Asks where, refuses the program's own files, writes what make gives whole, tells a failure.
    void SaveAs(const QString& suggestedName, const QString& filter,
                const std::function<QByteArray(const QString& target)>& make);
    void ExportCsv();
    void SaveChart();
    void Copy();
    void DrawChart();
    stats::By Grouping() const;
    QString Text(labels::Message message, const QStringList& args = {}) const;

    platform::Dialogs& m_dialogs;
    Source m_source;
    stats::Table m_table;
    QList<QStringList> m_cells;
    QLabel* m_groupByLabel;
    QComboBox* m_grouping;
    QCheckBox* m_allLogbooks;
    QComboBox* m_measure;
    QSplitter* m_splitter;
    QLabel* m_measureLabel;
    // The chart's value: the hours, the entries, or a figure of a field that counts (0 and up).
    static constexpr int HoursMeasure = -1;
    static constexpr int EntriesMeasure = -2;
    bool m_columnsSized = false;
    void SizeColumnsOnce();
    void WidenToContents();
    void GiveTableItsColumns(bool first);
    QLabel* m_problem;
    QTableWidget* m_view;
    chart::BarChart* m_chart;
    QPushButton* m_copy;
    QPushButton* m_exportCsv;
    QPushButton* m_saveChart;
    bool m_recomputing = false;
};

} // namespace window
