// Erasing the displayed entry into the scratch entry, restoring it, and deleting an entry.
#include "window/handlers.h"

#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/notice.h"
#include "window/photo_pane.h"
#include "window/teller.h"

#include <QCheckBox>

namespace window::handlers {
namespace {

using M = labels::Message;

void EraseIntoScratch(CommandContext& c)
{
    // The boxes as displayed, unsaved edits and print flag included, are what
    // can be restored; when they cannot be kept, nothing is erased.
    logbook::SaveOutcome kept;
    const files::Status blanked = c.book.Erase(c.boxes.Displayed(), &kept);
    if (!kept.Succeeded()) {
        c.teller.Tell(c.session.SaveFailure(kept));
        return;
    }
    // The photo box shows the default photo; its name and the photo browser stay.
    c.photos.ShowDefaultPhoto();
    if (!blanked.Succeeded())
        c.Tell(M::EraseFailed, {c.session.Describe(blanked)});
    else
        c.notice.Show(
            c.Text(M::EntryErased, {EntryBoxes::NumberText(c.book.CurrentEntry()).trimmed()}));
}

void DeleteDisplayedEntry(CommandContext& c)
{
    // Unsaved edits of the displayed entry go with it, and the scratch entry
    // is emptied: a restore after a delete gives a blank entry.
    const session::Outcome deleted = c.session.DeleteDisplayed();
    // Refused without its copy in BACKUP, the entry stays as it is shown.
    if (deleted.told.constFirst().message != M::DeleteNotBackedUp)
        c.photos.ShowEntryPhoto();
    (void)c.Tell(deleted);
}

} // namespace

void Erase(CommandContext& c)
{
    // An entry that could not be read is neither erased nor deleted unseen.
    if (!c.book.CanChangeDisplayedEntry()) {
        c.dialogs.Beep();
        return;
    }
    if (c.ui.Efface1->isChecked())
        EraseIntoScratch(c);
    else
        DeleteDisplayedEntry(c);
}

void Restore(CommandContext& c)
{
    if (!c.book.CanChangeDisplayedEntry()) {
        c.dialogs.Beep();
        return;
    }
    files::Status read;
    const logbook::SaveOutcome saved = c.book.Restore(&read);
    if (!read.Succeeded()) {
        // The erased entry could not be read: nothing is restored.
        c.TellUnread(store::ScratchEntry, read);
        return;
    }
    c.photos.ShowEntryPhoto();
    // A save that fails is told; the restored entry stays on screen.
    if (!saved.Succeeded())
        c.teller.Tell(c.session.SaveFailure(saved));
    else
        c.notice.Show(
            c.Text(M::EntryRestored, {EntryBoxes::NumberText(c.book.CurrentEntry()).trimmed()}));
}

} // namespace window::handlers
