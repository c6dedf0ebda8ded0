// Writing the open logbook as a CSV file, for spreadsheets.
#include "window/main_window.h"

#include "csv/csv_export.h"
#include "labels/folder_labels.h"
#include "platform/dialogs.h"
#include "xlsx/xlsx_export.h"

namespace window {

void MainWindow::OnExportCsv()
{
    // The file holds what the window shows: the displayed entry has been saved by the command.
    const QString target =
        m_dialogs.SaveFile(m_state.AppDir + m_state.LogbookName + QStringLiteral(".csv"),
                           QStringLiteral("CSV (*.csv)"));
    if (target.isEmpty())
        return;
    // Never onto the logbook, its labels, copies or photos, nor anything but a file.
    if (const files::Status allowed = labels::CheckOutputTarget(m_state.AppDir, target);
        !allowed.Succeeded()) {
        Tell(labels::Message::ExportFailed,
             {labels::DescribeFailure(allowed, m_state.LanguageCode)});
        return;
    }
    const files::Status exported =
        csv::ExportLogbook(m_logbook.Store(), csv::Header(m_labels), target);
    if (!exported.Succeeded())
        Tell(labels::Message::ExportFailed,
             {labels::DescribeFailure(exported, m_state.LanguageCode)});
}

void MainWindow::OnExportXlsx()
{
    const QString target =
        m_dialogs.SaveFile(m_state.AppDir + m_state.LogbookName + QStringLiteral(".xlsx"),
                           QStringLiteral("Excel (*.xlsx)"));
    if (target.isEmpty())
        return;
    files::Status status = labels::CheckOutputTarget(m_state.AppDir, target);
    if (status.Succeeded())
        status = xlsx::ExportLogbook(
            m_logbook.Store(),
            {csv::Header(m_labels), m_labels.Line(labels::TotalCaptionLine), m_state.LanguageCode,
             labels::MessageText(labels::Message::XlsxTotalNote, m_state.LanguageCode),
             m_state.LogbookName},
            target);
    if (!status.Succeeded())
        Tell(labels::Message::ExportFailed,
             {labels::DescribeFailure(status, m_state.LanguageCode)});
}

} // namespace window
