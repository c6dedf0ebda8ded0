// Undo and redo, the notice's button, restoring one of the logbook's copies,
// and the changes of many entries at once (date order, a blank entry inserted).
#include "labels/messages.h"
#include "window/handlers.h"

#include "files/file_names.h"
#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/entry_boxes.h"
#include "window/notice.h"
#include "window/photo_pane.h"

#include <QAction>
#include <QDir>

namespace window::handlers {
namespace {

using M = labels::Message;

} // namespace

void Undo(CommandContext& c)
{
    // Typing not yet saved is the newest change: it goes first, the boxes
    // showing the entry as it was loaded.
    if (c.boxes.HoldEdits()) {
        c.boxes.Fill(c.book.LoadedEntry());
        return;
    }
    c.Travel(true);
}

void Redo(CommandContext& c)
{
    // Typing not yet saved is newer than anything undone: nothing to redo over it.
    if (c.boxes.HoldEdits()) {
        c.dialogs.Beep();
        return;
    }
    c.Travel(false);
}

void NoticeButton(CommandContext& c)
{
    // A notice that says where a text occurs: its button goes there, as a command.
    if (c.notice.IsShown() && c.notice.GoTo()) {
        c.foundTarget = *c.notice.GoTo();
        c.notice.Hide();
        c.hooks.action(Command::GoToFound)->trigger();
        return;
    }
    // Only the step the notice announced, and only while it is the newest:
    // anything done since (an edit, a move, another change) hid the notice.
    const bool announced = c.notice.AnnouncesNewestStep() && !c.boxes.HoldEdits();
    c.notice.Hide();
    if (announced)
        c.Travel(true);
}

void RestoreCopy(CommandContext& c)
{
    const std::vector<session::Session::CopyRow> copies = c.session.Copies();
    const QString folder =
        QDir::toNativeSeparators(c.session.Files().Folder() + files::names::BackupFolder);
    const QString logbook = labels::Shortened(c.session.LogbookName());
    if (copies.empty()) {
        c.Tell(M::NoCopies, {logbook, folder});
        return;
    }
    platform::Dialogs::Table table;
    table.title = c.Text(M::CopiesTitle);
    table.explanation =
        c.Text(M::CopiesIntro, {logbook, folder, QString::number(store::DailyBackupsKept)});
    table.headers = c.Text(M::CopiesHeaders).split(QLatin1Char('|'));
    table.chooseText = c.Text(M::RestoreButton);
    for (const auto& [copy, summary] : copies) {
        const M kind = copy.kind == store::CopyKind::Daily           ? M::CopyDaily
                       : copy.kind == store::CopyKind::BeforeDelete  ? M::CopyBeforeDelete
                       : copy.kind == store::CopyKind::BeforeImport  ? M::CopyBeforeImport
                       : copy.kind == store::CopyKind::BeforeReorder ? M::CopyBeforeReorder
                                                                     : M::CopyBeforeRestore;
        const bool read = summary.status.Succeeded();
        table.rows.append({c.Text(kind), copy.made.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                           read ? QString::number(summary.entriesUsed) : c.Text(M::CopyUnread),
                           read ? summary.total : QString()});
    }
    const int chosen = c.dialogs.ChooseRow(table);
    if (chosen < 0 || c.Ended())
        return;
    c.notice.Hide();
    const session::Outcome restored =
        c.session.RestoreCopy(copies[static_cast<std::size_t>(chosen)].copy);
    if (c.book.IsOpen()) {
        c.photos.CloseBrowser();
        c.AfterChange();
    }
    (void)c.Tell(restored);
}

void DateOrder(CommandContext& c)
{
    // The displayed entry was saved by the command.
    int moved = 0;
    QString copy;
    if (const session::Outcome planned = c.session.PlanDateOrder(moved, copy); !planned.done) {
        (void)c.Tell(planned);
        return;
    }
    if (!c.dialogs.Confirm(c.Text(M::DateOrderQuestion, {QString::number(moved), copy})) ||
        c.Ended())
        return;
    c.BeforeManyChange();
    const session::Outcome reordered = c.session.PutInDateOrder();
    c.photos.ShowEntryPhoto();
    (void)c.Tell(reordered);
}

void InsertBlank(CommandContext& c)
{
    // The displayed entry was saved by the command; an unread one moves nowhere.
    if (!c.book.CanChangeDisplayedEntry()) {
        c.dialogs.Beep();
        return;
    }
    c.BeforeManyChange();
    const session::Outcome inserted = c.session.InsertBlank();
    c.photos.ShowEntryPhoto();
    (void)c.Tell(inserted);
}

} // namespace window::handlers
