// The logbook in and out: the CSV and spreadsheet exports, the CSV import,
// and the kinds of the fields that count.
#include "window/handlers.h"

#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/fields_dialog.h"
#include "window/import_dialog.h"
#include "window/notice.h"
#include "window/photo_pane.h"

#include <QMainWindow>

namespace window::handlers {

void ExportCsv(CommandContext& c)
{
    // The file holds what the window shows: the displayed entry has been saved by the command.
    const QString target = c.dialogs.SaveFile(c.session.Files().Folder() + c.session.LogbookName() +
                                                  QStringLiteral(".csv"),
                                              QStringLiteral("CSV (*.csv)"));
    if (target.isEmpty())
        return;
    // Never onto the logbook, its labels, copies or photos, nor anything but a file.
    (void)c.Tell(c.session.ExportCsv(target));
}

void ExportXlsx(CommandContext& c)
{
    const QString target = c.dialogs.SaveFile(c.session.Files().Folder() + c.session.LogbookName() +
                                                  QStringLiteral(".xlsx"),
                                              QStringLiteral("Excel (*.xlsx)"));
    if (target.isEmpty())
        return;
    (void)c.Tell(c.session.ExportXlsx(target));
}

void ImportCsv(CommandContext& c)
{
    // CSV files and dive logs, whatever the case of their suffix; any other
    // file on asking. What a file is, its content tells, never its name.
    const QString path = c.dialogs.OpenFile(
        c.session.Files().Folder(),
        QStringLiteral("CSV, UDDF, Subsurface (*.csv *.CSV *.uddf *.UDDF *.xml *.XML *.ssrf "
                       "*.SSRF);;* (*)"));
    if (path.isEmpty() || c.Ended())
        return;
    // The displayed entry was saved by the command: the blank entries are the files'.
    session::PlannedImport planned;
    const session::Outcome read = c.session.PlanImport(path, planned, ImportDialog::ListedLines);
    if (!read.told.isEmpty()) {
        (void)c.Tell(read);
        return;
    }
    // A file that cannot be read as a table is refused at once; any other
    // goes to the dialog, where the user places its columns.
    using Refusal = csv::ImportPlan::Refusal;
    const Refusal refusal = planned.plan.refusal;
    if (refusal != Refusal::None && refusal != Refusal::NoHeader &&
        refusal != Refusal::DoesNotFit) {
        c.dialogs.ShowMessage(planned.report.text);
        return;
    }
    ImportDialog dialog(c.session, planned, &c.window);
    if (!c.dialogs.Run(dialog) || c.Ended() || planned.report.refused)
        return;
    c.BeforeManyChange();
    const session::Outcome imported = c.session.RunImport(planned);
    c.photos.ShowEntryPhoto();
    (void)c.Tell(imported);
}

void Fields(CommandContext& c)
{
    const labels::FieldKinds shown = c.session.FieldKinds();
    FieldsDialog dialog(c.session.Labels().values, shown, c.session.Language(), &c.window);
    if (!c.dialogs.Run(dialog) || c.Ended())
        return;
    (void)c.Tell(c.session.KeepFieldKinds(shown, dialog.Kinds()));
    c.ApplyFieldKinds();
    c.ApplyToViews();
}

} // namespace window::handlers
