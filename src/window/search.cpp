// Finding the next entry that holds a text, or the first blank entry.
#include "window/handlers.h"

#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/notice.h"
#include "window/photo_pane.h"

#include <QCheckBox>
#include <QLineEdit>

namespace window::handlers {
namespace {

void Search(CommandContext& c, bool backward)
{
    // The displayed entry has been saved, as a move saves it, by the command.
    QLineEdit* const box = c.ui.Text12;
    const QString text = box->text();
    if (!text.isEmpty())
        c.lastSearch = text;
    const session::Session::Search search = c.session.Find(text, c.boxes.Displayed(), backward);
    using Result = logbook::SearchOutcome::Result;
    switch (search.result) {
    case Result::NotSaved:
    case Result::NotRead:
        (void)c.Tell(search.outcome);
        return;
    case Result::NotFound:
        c.dialogs.Beep();
        box->clear();
        (void)c.Tell(search.outcome);
        // Where the text does occur, if anywhere: a notice that goes there.
        if (search.elsewhereSaid)
            c.notice.ShowGoTo(c.session.Text(*search.elsewhereSaid), search.elsewhere);
        return;
    case Result::Full:
        // No blank entry is left: the window stays where it was.
        c.dialogs.Beep();
        c.AskNextLogbook(false);
        return;
    case Result::Found:
        break;
    }
    c.photos.CloseBrowser();
    if (c.ui.Check1->isChecked())
        c.photos.ShowEntryPhoto();
    (void)c.Tell(search.outcome);
}

// F3: the last searched text again, from the displayed entry; Shift+F3 backwards.
void SearchAgain(CommandContext& c, bool backward)
{
    if (c.lastSearch.isEmpty()) {
        c.dialogs.Beep();
        return;
    }
    c.ui.Text12->setText(c.lastSearch);
    Search(c, backward);
}

} // namespace

void Search(CommandContext& c)
{
    Search(c, false);
}

void FindNext(CommandContext& c)
{
    SearchAgain(c, false);
}

void FindPrevious(CommandContext& c)
{
    SearchAgain(c, true);
}

void GoToFound(CommandContext& c)
{
    // The notice's Go there: the entry where a failed search's text occurs,
    // in this logbook or another of the chain (opened as Open logbook opens one).
    const session::Session::Elsewhere target = c.foundTarget;
    if (target.position < 0)
        return;
    c.OpenLogbookAt(target.logbook, target.position);
}

void FocusSearch(CommandContext& c)
{
    c.ui.Text12->setFocus(Qt::ShortcutFocusReason);
    c.ui.Text12->selectAll();
}

} // namespace window::handlers
