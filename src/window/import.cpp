// Importing a CSV file into the blank entries of the open logbook.
#include "window/main_window.h"

#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "platform/dialogs.h"
#include "store/backup.h"

#include <QDir>
#include <QFileInfo>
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
    QByteArray bytes;
    bool tooLarge = false;
    if (const files::Status read = csv::ReadImportFile(path, bytes, &tooLarge); !read.Succeeded()) {
        Tell(M::ImportFailed, {labels::DescribeFailure(read, language)});
        return;
    }
    // The displayed entry was saved by the command: the blank entries are the files'.
    store::EntrySpan span;
    if (const files::Status read = m_logbook.Store().ReadSpan(0, store::EntryCapacity, span);
        !read.Succeeded()) {
        Tell(M::ImportFailed, {labels::DescribeFailure(read, language)});
        return;
    }
    const QStringList header = csv::Header(m_labels);
    const csv::ImportPlan plan = csv::PlanLogbookImport(bytes, tooLarge, span, m_labels);
    const csv::ImportReport report =
        csv::DescribePlan(plan, QDir::toNativeSeparators(path), header, language, ListedLines);
    if (report.refused) {
        m_dialogs.ShowMessage(report.text);
        return;
    }
    if (!m_dialogs.Confirm(report.text + QStringLiteral("\n\n") +
                           labels::MessageText(M::ImportQuestion, language)) ||
        m_ended)
        return;
    HideNotice();
    HScroll2->hide();
    const logbook::ImportOutcome outcome = m_logbook.Import(
        plan.placed, [this] { return store::MakeBackupBeforeImport(LogbookFiles()); });
    ShowEntryPhoto();
    if (outcome.notBlank >= 0) {
        Tell(M::ImportNotBlank, {QString::number(outcome.notBlank + 1)});
        return;
    }
    for (const files::Status& before : {outcome.read, outcome.backup}) {
        if (!before.Succeeded()) {
            Tell(M::ImportFailed, {labels::DescribeFailure(before, language)});
            return;
        }
    }
    if (!outcome.shown.Succeeded())
        TellUnread(m_logbook.CurrentEntry(), outcome.shown);
    if (!outcome.written.Succeeded()) {
        Tell(M::ImportStopped, {labels::DescribeFailure(outcome.written, language)});
        return;
    }
    ShowNotice(
        labels::MessageText(M::ImportDone, language,
                            {QString::number(plan.placed.size()), csv::EntryRanges(plan.placed)}));
}

} // namespace window
