// Writing the open logbook as a CSV file, for spreadsheets.
#include "window/main_window.h"

#include "csv/csv_export.h"
#include "platform/dialogs.h"

namespace window {

void MainWindow::OnExportCsv()
{
    const Command command(*this);
    // The file holds what the window shows: the displayed entry is saved first.
    ComputeDuration();
    if (!SaveEntry())
        return;
    const QString target =
        m_dialogs.SaveFile(m_state.AppDir + m_state.LogbookName + QStringLiteral(".csv"),
                           QStringLiteral("CSV (*.csv)"));
    if (target.isEmpty())
        return;
    const files::Status exported = csv::ExportLogbook(m_store, csv::Header(m_labels), target);
    if (!exported.Succeeded())
        Tell(labels::Message::ExportFailed,
             {labels::DescribeFailure(exported, m_state.LanguageCode)});
}

} // namespace window
