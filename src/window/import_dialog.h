// The import's choices before anything is written: the first rows of the
// file in a table, above each column the field it goes into, how dates and
// durations read, and what the plan does with each row, planned again at
// every change.
#pragma once

#include "session/session.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace window {

class ImportDialog final : public QDialog
{
    Q_OBJECT

public:
    // planned: read and planned by the session; the dialog plans it again as
    // the user chooses, and leaves the last plan in it.
    ImportDialog(const session::Session& session, session::PlannedImport& planned, QWidget* parent);

    // Rows of the file the table shows below the choices.
    static constexpr int PreviewRows = 20;
    // Lines of each list the report shows; the rest are counted.
    static constexpr int ListedLines = 20;

private:
    // The choices and the file's first rows, for the header the plan has.
    void FillTable();
    void Replan();
    void ShowPlan();

    const session::Session& m_session;
    session::PlannedImport& m_planned;
    QTableWidget* m_table = nullptr;
    std::vector<QComboBox*> m_columns;
    QComboBox* m_dateOrder = nullptr;
    QLabel* m_dateExample = nullptr;
    QLabel* m_unitExample =
        nullptr; // how a duration reads; bold when the unit is the user's to say
    QComboBox* m_durationUnit = nullptr;
    QCheckBox* m_keepFileDurations = nullptr;
    QCheckBox* m_keepDuplicates = nullptr;
    QCheckBox* m_timesIntoNotes = nullptr;
    QCheckBox* m_noHeader = nullptr;
    QCheckBox* m_onlyWhatFits = nullptr; // shown when the rows do not all fit
    QPlainTextEdit* m_report = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace window
