// The list of entries and the statistics, each in a window of its own beside
// the logbook's, made when first shown.
#include "window/handlers.h"

#include "window/command_context.h"
#include "window/entry_list.h"
#include "window/placement.h"
#include "window/statistics_window.h"

#include <QMainWindow>
#include <QTimer>

namespace window::handlers {

void FitForm(CommandContext& c)
{
    c.hooks.zoom(Zoom::Fit);
}

void ZoomIn(CommandContext& c)
{
    c.hooks.zoom(Zoom::In);
}

void ZoomOut(CommandContext& c)
{
    c.hooks.zoom(Zoom::Out);
}

void ActualSize(CommandContext& c)
{
    c.hooks.zoom(Zoom::ActualSize);
}

void Entries(CommandContext& c)
{
    if (!c.entryList) {
        c.entryList = new EntryList(
            c.session.EntryTable(),
            [&c](const QString& logbook, int position) {
                if (logbook.isEmpty()) {
                    c.MoveTo(position);
                    return;
                }
                // Another logbook's row runs as a command too: the typing
                // saved first, refused while the label file is in the editor.
                c.foundTarget = {position, logbook};
                c.hooks.action(Command::GoToFound)->trigger();
            },
            [&c] {
                std::vector<logbook::EntryTableModel::ChainPart> chain;
                for (const session::Session::ChainLink& link : c.session.Chain())
                    chain.push_back({link.name, link.entryFile, link.open});
                return chain;
            },
            &c.window);
        c.ApplyToViews();
        PlaceBeside(*c.entryList, c.window);
        // The displayed entry's row follows the window's moves, once the rows
        // have followed what the move wrote.
        QObject::connect(&c.book, &logbook::Logbook::entryShown, c.entryList, [&c] {
            QTimer::singleShot(0, c.entryList, [&c] {
                if (c.entryList->isVisible())
                    c.entryList->MarkDisplayed(c.book.CurrentEntry());
            });
        });
    }
    // Read whole when shown; while it is shown, only the entries that change.
    c.entryList->Reload();
    c.entryList->show();
    c.entryList->MarkDisplayed(c.book.CurrentEntry());
    c.entryList->raise();
    c.entryList->activateWindow();
}

void Statistics(CommandContext& c)
{
    if (!c.statistics) {
        c.statistics = new StatisticsWindow(c.dialogs, &c.window);
        c.ApplyToViews();
        PlaceBeside(*c.statistics, c.window);
    } else {
        c.statistics->Recompute();
    }
    c.statistics->show();
    c.statistics->raise();
    c.statistics->activateWindow();
}

} // namespace window::handlers
