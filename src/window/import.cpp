// Importing a CSV file into the blank entries of the open logbook.
#include "window/main_window.h"

#include "platform/dialogs.h"
#include "window/import_dialog.h"

#include <QScrollBar>

namespace window {

void MainWindow::OnImportCsv()
{
    // CSV files, whatever the case of their suffix; any other file on asking.
    const QString path =
        m_dialogs.OpenFile(m_state.AppDir, QStringLiteral("CSV (*.csv *.CSV);;* (*)"));
    if (path.isEmpty() || m_ended)
        return;
    // The displayed entry was saved by the command: the blank entries are the files'.
    session::PlannedImport planned;
    const session::Outcome read = m_session.PlanImport(path, planned, ImportDialog::ListedLines);
    if (!read.told.isEmpty()) {
        (void)Tell(read);
        return;
    }
    // A file that cannot be read as a table is refused at once; any other
    // goes to the dialog, where the user places its columns.
    using Refusal = csv::ImportPlan::Refusal;
    const Refusal refusal = planned.plan.refusal;
    if (refusal != Refusal::None && refusal != Refusal::NoHeader &&
        refusal != Refusal::DoesNotFit) {
        m_dialogs.ShowMessage(planned.report.text);
        return;
    }
    ImportDialog dialog(m_session, planned, this);
    if (!m_dialogs.Run(dialog) || m_ended || planned.report.refused)
        return;
    HideNotice();
    HScroll2->hide();
    const session::Outcome imported = m_session.RunImport(planned);
    ShowEntryPhoto();
    (void)Tell(imported);
}

} // namespace window
