// Writing the open logbook as a CSV file, for spreadsheets.
#include "window/main_window.h"

#include "platform/dialogs.h"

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
    (void)Tell(m_session.ExportCsv(target));
}

void MainWindow::OnExportXlsx()
{
    const QString target =
        m_dialogs.SaveFile(m_state.AppDir + m_state.LogbookName + QStringLiteral(".xlsx"),
                           QStringLiteral("Excel (*.xlsx)"));
    if (target.isEmpty())
        return;
    (void)Tell(m_session.ExportXlsx(target));
}

} // namespace window
