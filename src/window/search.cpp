// Finding the next entry that holds a text, or the first blank entry.
#include "window/handlers.h"

#include "platform/dialogs.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/notice.h"
#include "window/photo_pane.h"
#include "window/teller.h"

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
    const store::Entry shown = c.boxes.Displayed();
    const logbook::SearchOutcome outcome =
        text.isEmpty() ? c.book.SearchBlank(shown) : c.book.SearchText(text, shown, backward);
    using Result = logbook::SearchOutcome::Result;
    switch (outcome.result) {
    case Result::NotSaved:
        c.teller.Tell(c.session.SaveFailure(outcome.saved));
        return;
    case Result::NotRead:
        c.Tell(labels::Message::LogbookUnread, {c.session.Describe(outcome.read)});
        return;
    case Result::NotFound: {
        c.dialogs.Beep();
        box->clear();
        if (!outcome.read.Succeeded())
            c.TellUnread(c.book.CurrentEntry(), outcome.read);
        // Where the text does occur, if anywhere: a notice that goes there.
        session::Session::Elsewhere where;
        if (const session::Outcome found = c.session.FindElsewhere(text, backward, where);
            found.done)
            c.notice.ShowGoTo(c.session.Text(found.told.first()), where);
        return;
    }
    case Result::Full:
        // No blank entry is left: the window stays where it was.
        c.dialogs.Beep();
        c.AskNextLogbook(false);
        return;
    case Result::Found:
        break;
    }
    c.photos.CloseBrowser();
    if (!outcome.read.Succeeded())
        c.TellUnread(outcome.position, outcome.read);
    if (c.ui.Check1->isChecked())
        c.photos.ShowEntryPhoto();
    if (!outcome.saved.Succeeded())
        c.teller.Tell(c.session.SaveFailure(outcome.saved));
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
