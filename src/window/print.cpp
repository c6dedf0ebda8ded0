// Printing the selected entries, or all of them, on paper, into a PDF file or in a preview.
#include "labels/messages.h"
#include "window/handlers.h"

#include "labels/folder_labels.h"
#include "platform/dialogs.h"
#include "printing/printed_logbook.h"
#include "printing/printout.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/folders.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <optional>

namespace window::handlers {
namespace {

const QString PageTotalsKey = QStringLiteral("print/pageTotals");
const QString CertifyKey = QStringLiteral("print/certify");
const QString PageCodesKey = QStringLiteral("print/pageCodes");
const QString ColumnsKey = QStringLiteral("print/columns");

// The entries to print, read from the logbook; nothing, the user told, when they cannot be read.
std::optional<printing::Printout> GatherPrintout(CommandContext& c)
{
    printing::Printout printout;
    if (!c.Tell(c.session.GatherPrintout(
            {c.ui.ImpT->isChecked(), c.hooks.action(Command::PrintWithTotals)->isChecked(),
             ProgramSettings().value(CertifyKey, false).toBool(),
             ProgramSettings().value(PageCodesKey, false).toBool(),
             ProgramSettings().value(ColumnsKey, false).toBool() ? printing::Layout::Columns
                                                                 : printing::Layout::Boxes},
            printout)))
        return std::nullopt;
    return printout;
}

// The options as the printout has them, with their captions.
platform::Dialogs::PrintOptions OptionsOf(CommandContext& c, const printing::Printout& printout)
{
    const auto caption = [&c](labels::Message message) {
        return c.Text(message).remove(QLatin1Char('&'));
    };
    return {printout.pageTotals,
            caption(labels::Message::MenuPrintWithTotals),
            printout.certify,
            caption(labels::Message::MenuPrintCertify),
            printout.pageCodes,
            caption(labels::Message::MenuPrintCodes),
            printout.layout == printing::Layout::Columns,
            caption(labels::Message::MenuPrintColumns)};
}

// The options as the printer dialog or the preview left them, in the menu
// and the settings, and in the printout. The line to sign asks for the name
// it prints the first time it is chosen in a folder.
void KeepPrintOptions(CommandContext& c, const platform::Dialogs::PrintOptions& options,
                      printing::Printout& printout)
{
    ProgramSettings().setValue(CertifyKey, options.certify);
    ProgramSettings().setValue(PageCodesKey, options.pageCodes);
    ProgramSettings().setValue(ColumnsKey, options.columns);
    printout.layout = options.columns ? printing::Layout::Columns : printing::Layout::Boxes;
    printout.pageTotals = options.pageTotals;
    printout.certify = options.certify;
    printout.pageCodes = options.pageCodes;
    if (options.certify && !c.session.CertifyName()) {
        platform::Dialogs::Form form;
        form.title = c.Text(labels::Message::CertifyNameTitle);
        form.explanation = c.Text(labels::Message::CertifyNameExplanation);
        form.captions = {c.Text(labels::Message::CertifyNameCaption)};
        form.values = {QString()};
        form.acceptText = c.Text(labels::Message::CaptionsSave).remove(QLatin1Char('&'));
        if (const std::optional<QStringList> name = c.dialogs.AskValues(form)) {
            (void)c.Tell(c.session.KeepCertifyName(name->value(0)));
            printout.certification.name = name->value(0).trimmed();
        }
    }
    if (c.hooks.action(Command::PrintWithTotals)->isChecked() == options.pageTotals)
        return;
    c.hooks.action(Command::PrintWithTotals)->setChecked(options.pageTotals);
    PrintWithTotals(c);
}

} // namespace

void PrintWithTotals(CommandContext& c)
{
    ProgramSettings().setValue(PageTotalsKey,
                               c.hooks.action(Command::PrintWithTotals)->isChecked());
}

void Print(CommandContext& c)
{
    // The displayed entry has been saved by the command, its duration first,
    // and the total line counts it. Nothing to print is said before any dialog.
    std::optional<printing::Printout> gathered = GatherPrintout(c);
    if (!gathered)
        return;
    if (gathered->entries.empty() && !gathered->withTotal) {
        c.Tell(labels::Message::NothingToPrint);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printing::PrintoutTitle(*gathered));
    printer.setCreator(QStringLiteral("Vantorix %1").arg(QStringLiteral(VANTORIX_VERSION)));
    printer.setPageSize(QPageSize(QPageSize::A4)); // the default page; the dialog can change it
    platform::Dialogs::PrintOptions options = OptionsOf(c, *gathered);
    if (!c.dialogs.ChoosePrinter(printer, options))
        return;
    printing::Printout& printout = *gathered;
    KeepPrintOptions(c, options, printout);
    // The columns go on landscape pages of the paper chosen.
    printer.setPageOrientation(options.columns ? QPageLayout::Landscape : QPageLayout::Portrait);

    // A PDF file is written under another name and takes its own only once it
    // is complete: a cancelled or failed printout leaves no file behind.
    const QString target =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // A PDF file never replaces the logbook, its labels, copies or photos, nor anything but a file.
    if (!target.isEmpty()) {
        if (const files::Status allowed =
                labels::CheckOutputTarget(c.session.Files().Folder(), target);
            !allowed.Succeeded()) {
            c.Tell(labels::Message::PrintRefused, {c.session.Describe(allowed)});
            return;
        }
    }
    QString partial;
    if (!target.isEmpty()) {
        QTemporaryFile temporary(QFileInfo(target).absolutePath() +
                                 QStringLiteral("/.vantorix-XXXXXX.pdf"));
        temporary.setAutoRemove(false);
        if (!temporary.open()) {
            c.Tell(labels::Message::PrintFailed, {QDir::toNativeSeparators(target)});
            return;
        }
        partial = temporary.fileName();
        printer.setOutputFileName(partial);
    }

    const auto progress = c.dialogs.StartProgress(c.Text(labels::Message::Printing),
                                                  c.Text(labels::Message::CancelButton),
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
        c.Tell(labels::Message::PrintFailed,
               {QDir::toNativeSeparators(target.isEmpty() ? printer.printerName() : target)});
}

void PrintPreview(CommandContext& c)
{
    std::optional<printing::Printout> printout = GatherPrintout(c);
    if (!printout)
        return;
    // As Print says it: a preview of nothing would be a blank page.
    if (printout->entries.empty() && !printout->withTotal) {
        c.Tell(labels::Message::NothingToPrint);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printing::PrintoutTitle(*printout));
    printer.setCreator(QStringLiteral("Vantorix %1").arg(QStringLiteral(VANTORIX_VERSION)));
    printer.setPageSize(QPageSize(QPageSize::A4));
    platform::Dialogs::PrintOptions options = OptionsOf(c, *printout);
    printer.setPageOrientation(options.columns ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The preview shows what it could paint; a failure there needs no message of ours.
    c.dialogs.ShowPrintPreview(printer, options, [&printout, &options](QPrinter& target) {
        printout->pageTotals = options.pageTotals;
        printout->certify = options.certify;
        printout->pageCodes = options.pageCodes;
        printout->layout = options.columns ? printing::Layout::Columns : printing::Layout::Boxes;
        (void)printing::PaintPrintout(target, *printout);
    });
    KeepPrintOptions(c, options, *printout);
}

} // namespace window::handlers
