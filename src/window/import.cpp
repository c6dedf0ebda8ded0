// Importing a CSV file into the blank entries of the open logbook.
#include "window/main_window.h"

#include "platform/dialogs.h"

#include <QScrollBar>

namespace window {

namespace {
// Lines of each list the question shows; the rest are counted.
constexpr int ListedLines = 20;
} // namespace

void MainWindow::OnImportCsv()
{
    using M = labels::Message;
    const QString& language = m_state.LanguageCode;
    // CSV files, whatever the case of their suffix; any other file on asking.
    const QString path =
        m_dialogs.OpenFile(m_state.AppDir, QStringLiteral("CSV (*.csv *.CSV);;* (*)"));
    if (path.isEmpty() || m_ended)
        return;
    // The displayed entry was saved by the command: the blank entries are the files'.
    session::PlannedImport planned;
    const session::Outcome read = m_session.PlanImport(path, planned, ListedLines);
    if (!read.told.isEmpty()) {
        (void)Tell(read);
        return;
    }
    if (planned.report.refused) {
        m_dialogs.ShowMessage(planned.report.text);
        return;
    }
    if (!m_dialogs.Confirm(planned.report.text + QStringLiteral("\n\n") +
                           labels::MessageText(M::ImportQuestion, language)) ||
        m_ended)
        return;
    HideNotice();
    HScroll2->hide();
    const session::Outcome imported = m_session.RunImport(planned);
    ShowEntryPhoto();
    (void)Tell(imported);
}

} // namespace window
