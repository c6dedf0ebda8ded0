// Erasing the displayed entry into the scratch entry, restoring it, and deleting an entry.
#include "window/handlers.h"

#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/photo_pane.h"

#include <QCheckBox>

namespace window::handlers {
namespace {

void EraseIntoScratch(CommandContext& c)
{
    const session::Outcome erased = c.session.EraseDisplayed(c.boxes.Displayed());
    // Kept for a restore (erased or not), the photo box shows the default
    // photo; its name and the photo browser stay.
    if (!erased.shownStays)
        c.photos.ShowDefaultPhoto();
    (void)c.Tell(erased);
}

void DeleteDisplayedEntry(CommandContext& c)
{
    // Unsaved edits of the displayed entry go with it, and the scratch entry
    // is emptied: a restore after a delete gives a blank entry.
    const session::Outcome deleted = c.session.DeleteDisplayed();
    if (!deleted.shownStays)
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
    const session::Outcome restored = c.session.RestoreErased();
    if (!restored.shownStays)
        c.photos.ShowEntryPhoto();
    (void)c.Tell(restored);
}

} // namespace window::handlers
