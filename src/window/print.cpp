// Printing the selected entries, or all of them, on paper, into a PDF file or in a preview.
#include "window/main_window.h"

#include "labels/folder_labels.h"
#include "platform/dialogs.h"
#include "printing/printed_logbook.h"
#include "printing/printout.h"
#include "window/folders.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <optional>

namespace window {
namespace {

const QString PageTotalsKey = QStringLiteral("print/pageTotals");

} // namespace

std::optional<printing::Printout> MainWindow::GatherPrintout()
{
    printing::Printout printout;
    const files::Status read = printing::GatherPrintout(
        m_logbook.Store(), m_labels, m_state.LanguageCode, m_logbook.CarriedTotal(),
        {ImpT->isChecked(), ActionOf(Command::PrintWithTotals)->isChecked()}, printout,
        m_session.FieldKinds());
    if (!read.Succeeded()) {
        Tell(labels::Message::LogbookUnread, {labels::DescribeFailure(read, m_state.LanguageCode)});
        return std::nullopt;
    }
    printout.captions.logbookName = m_state.LogbookName;
    return printout;
}

void MainWindow::OnPrintWithTotals()
{
    ProgramSettings().setValue(PageTotalsKey, ActionOf(Command::PrintWithTotals)->isChecked());
}

void MainWindow::KeepPrintOptions(const platform::Dialogs::PrintOptions& options)
{
    QAction* const item = ActionOf(Command::PrintWithTotals);
    if (item->isChecked() == options.pageTotals)
        return;
    item->setChecked(options.pageTotals);
    OnPrintWithTotals();
}

void MainWindow::OnPrint()
{
    // The displayed entry has been saved by the command, its duration first,
    // and the total line counts it. Nothing to print is said before any dialog.
    std::optional<printing::Printout> gathered = GatherPrintout();
    if (!gathered)
        return;
    if (gathered->entries.empty() && !gathered->withTotal) {
        Tell(labels::Message::NothingToPrint);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printing::PrintoutTitle(*gathered));
    printer.setCreator(QStringLiteral("Vantorix %1").arg(QStringLiteral(VANTORIX_VERSION)));
    printer.setPageSize(QPageSize(QPageSize::A4)); // the default page; the dialog can change it
    platform::Dialogs::PrintOptions options{
        gathered->pageTotals,
        labels::MessageText(labels::Message::MenuPrintWithTotals, m_state.LanguageCode)
            .remove(QLatin1Char('&'))};
    if (!m_dialogs.ChoosePrinter(printer, options))
        return;
    KeepPrintOptions(options);
    printing::Printout& printout = *gathered;
    printout.pageTotals = options.pageTotals;

    // A PDF file is written under another name and takes its own only once it
    // is complete: a cancelled or failed printout leaves no file behind.
    const QString target =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // A PDF file never replaces the logbook, its labels, copies or photos, nor anything but a file.
    if (!target.isEmpty()) {
        if (const files::Status allowed = labels::CheckOutputTarget(m_state.AppDir, target);
            !allowed.Succeeded()) {
            Tell(labels::Message::PrintRefused,
                 {labels::DescribeFailure(allowed, m_state.LanguageCode)});
            return;
        }
    }
    QString partial;
    if (!target.isEmpty()) {
        QTemporaryFile temporary(QFileInfo(target).absolutePath() +
                                 QStringLiteral("/.vantorix-XXXXXX.pdf"));
        temporary.setAutoRemove(false);
        if (!temporary.open()) {
            Tell(labels::Message::PrintFailed, {QDir::toNativeSeparators(target)});
            return;
        }
        partial = temporary.fileName();
        printer.setOutputFileName(partial);
    }

    const auto progress = m_dialogs.StartProgress(
        labels::MessageText(labels::Message::Printing, m_state.LanguageCode),
        labels::MessageText(labels::Message::CancelButton, m_state.LanguageCode),
        static_cast<int>(printout.entries.size()));
    const printing::Outcome outcome = printing::PaintPrintout(
        printer, printout, [&progress](int printed, int) { return progress->Step(printed); },
        [&printer] { printer.abort(); });

    bool printed = outcome == printing::Outcome::Printed;
    if (!partial.isEmpty()) {
        if (printed)
            printed = printing::PlacePdf(partial, target).Succeeded();
        else
            QFile::remove(partial);
    }
    if (!printed && outcome != printing::Outcome::Cancelled)
        Tell(labels::Message::PrintFailed,
             {QDir::toNativeSeparators(target.isEmpty() ? printer.printerName() : target)});
}

void MainWindow::OnPrintPreview()
{
    std::optional<printing::Printout> printout = GatherPrintout();
    if (!printout)
        return;
    // As Print says it: a preview of nothing would be a blank page.
    if (printout->entries.empty() && !printout->withTotal) {
        Tell(labels::Message::NothingToPrint);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printing::PrintoutTitle(*printout));
    printer.setCreator(QStringLiteral("Vantorix %1").arg(QStringLiteral(VANTORIX_VERSION)));
    printer.setPageSize(QPageSize(QPageSize::A4));
    platform::Dialogs::PrintOptions options{
        printout->pageTotals,
        labels::MessageText(labels::Message::MenuPrintWithTotals, m_state.LanguageCode)
            .remove(QLatin1Char('&'))};
    // The preview shows what it could paint; a failure there needs no message of ours.
    m_dialogs.ShowPrintPreview(printer, options, [&printout, &options](QPrinter& target) {
        printout->pageTotals = options.pageTotals;
        (void)printing::PaintPrintout(target, *printout);
    });
    KeepPrintOptions(options);
}

} // namespace window
