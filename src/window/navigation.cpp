// Moving between entries, refreshing the displayed one, and the print check boxes.
#include "labels/messages.h"
#include "window/handlers.h"

#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/photo_pane.h"
#include "window/teller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace window::handlers {

void MoveToEntry(CommandContext& c)
{
    c.GoTo(std::clamp(c.moveTarget, c.ui.HScroll1->minimum(), c.ui.HScroll1->maximum()));
    // The bar takes the position of the entry shown: the target, or the entry
    // kept when its save failed.
    c.ui.HScroll1->setSliderPosition(c.book.CurrentEntry());
}

void GoToTyped(CommandContext& c)
{
    // The entry number typed into Record: Return goes there, as a move does;
    // anything but a number from 1 to 400 beeps and shows the entry's number again.
    QLineEdit* const record = c.ui.Record;
    bool number = false;
    const int typed = record->text().trimmed().toInt(&number);
    if (!number || typed < 1 || typed > store::EntryCapacity) {
        c.dialogs.Beep();
        record->setText(EntryBoxes::NumberText(c.book.CurrentEntry()));
        record->selectAll();
        return;
    }
    c.GoTo(typed - 1);
    record->setText(EntryBoxes::NumberText(c.book.CurrentEntry()));
}

void FocusEntryNumber(CommandContext& c)
{
    c.ui.Record->setFocus(Qt::ShortcutFocusReason);
    c.ui.Record->selectAll();
}

void Refresh(CommandContext& c)
{
    // A save that fails is told; the totals show what the file holds.
    c.boxes.ComputeDuration(true);
    const session::Outcome refreshed = c.session.Refresh(c.boxes.Displayed());
    c.photos.ShowEntryPhoto();
    (void)c.Tell(refreshed);
}

void PrintFlag(CommandContext& c)
{
    // The flag is saved with the entry's texts; a save that fails is told and
    // the box keeps its state on screen.
    const logbook::SaveOutcome saved =
        c.book.SetPrintFlag(c.boxes.Displayed(), c.ui.ImpYN->isChecked());
    if (!saved.Succeeded())
        c.teller.Tell(c.session.SaveFailure(saved));
}

void PrintAll(CommandContext& c)
{
    // Either way, every single selection for printing is cleared.
    logbook::SaveOutcome flagSaved;
    const store::Entry shown = c.boxes.Displayed();
    c.ui.ImpYN->setChecked(false);
    const files::Status reset = c.book.ClearPrintFlags(shown, &flagSaved);
    if (!flagSaved.Succeeded())
        c.teller.Tell(c.session.SaveFailure(flagSaved));
    if (!reset.Succeeded())
        c.Tell(labels::Message::SettingNotSaved, {c.session.Describe(reset)});
}

void EraseMode(CommandContext& c)
{
    // The erase button says what it does: erase (restorable) or delete.
    const labels::LabelSet& values = c.session.Labels().values;
    c.ui.Efface->setText(c.ui.Efface1->isChecked() ? values.Line(labels::EraseCaptionLine)
                                                   : values.Line(labels::DeleteCaptionLine));
}

} // namespace window::handlers
