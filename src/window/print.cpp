// Printing the selected entries, or all of them, on paper, into a PDF file or in a preview.
#include "window/main_window.h"

#include "labels/folder_labels.h"
#include "platform/dialogs.h"
#include "printing/printed_logbook.h"
#include "window/frame.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryFile>

#include <filesystem>
#include <optional>

namespace window {
namespace {

// Whether a PDF file was written to its end: a write that failed part way
// (a full disk) leaves a file without its closing line.
bool IsCompletePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

} // namespace

std::optional<printing::Printout> MainWindow::GatherPrintout()
{
    printing::Printout printout;
    printout.captions = {Label1->text(),   Label3->text(),  Frame3->title(),  Frame4->title(),
                         Frame11->title(), Frame5->title(), Frame12->title(), Frame2->title(),
                         Frame10->title(), Frame7->title(), Frame9->title()};
    printout.withTotal = ImpT->isChecked();
    printout.totalText = Total->text();
    std::vector<store::Entry> entries;
    const files::Status read = m_logbook.Store().ReadEntries(0, store::EntryCapacity, entries);
    if (!read.Succeeded()) {
        Tell(labels::Message::LogbookUnread, {labels::DescribeFailure(read, m_state.LanguageCode)});
        return std::nullopt;
    }
    for (store::Entry& entry : entries) {
        const bool blank = std::all_of(entry.fields.begin(), entry.fields.end(),
                                       [](const QString& field) { return field.isEmpty(); });
        if (!blank && (entry.printFlag != 0 || printout.withTotal))
            printout.entries.push_back(std::move(entry));
    }
    return printout;
}

void MainWindow::OnPrint()
{
    // The displayed entry has been saved by the command, its duration first,
    // and the total line counts it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vantorix - ") + m_state.LogbookName);
    printer.setPageSize(QPageSize(QPageSize::A4)); // the default page; the dialog can change it
    if (!m_dialogs.ChoosePrinter(printer))
        return;
    const std::optional<printing::Printout> gathered = GatherPrintout();
    if (!gathered)
        return;
    const printing::Printout& printout = *gathered;
    if (printout.entries.empty() && !printout.withTotal) {
        Tell(labels::Message::NothingToPrint);
        return;
    }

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
    if (printed && !partial.isEmpty()) {
        std::error_code error;
        printed = IsCompletePdf(partial);
        if (printed)
            std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                    QFile::encodeName(target).toStdString(), error);
        printed = printed && !error;
    }
    if (!partial.isEmpty() && !printed)
        QFile::remove(partial);
    if (!printed && outcome != printing::Outcome::Cancelled)
        Tell(labels::Message::PrintFailed,
             {QDir::toNativeSeparators(target.isEmpty() ? printer.printerName() : target)});
}

void MainWindow::OnPrintPreview()
{
    const std::optional<printing::Printout> printout = GatherPrintout();
    if (!printout)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vantorix - ") + m_state.LogbookName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The preview shows what it could paint; a failure there needs no message of ours.
    m_dialogs.ShowPrintPreview(printer, [&printout](QPrinter& target) {
        (void)printing::PaintPrintout(target, *printout);
    });
}

} // namespace window
