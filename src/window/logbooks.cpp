// Logbooks over the years: starting the next one, opening another of the
// folder; and opening another folder in a window of its own.
#include "labels/messages.h"
#include "window/handlers.h"

#include "files/file_names.h"
#include "logbook/summary.h"
#include "platform/dialogs.h"
#include "session/folder_rules.h"
#include "window/chain_dialog.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/folders.h"
#include "window/notice.h"
#include "window/photo_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QScrollBar>

#include <utility>

namespace window::handlers {
namespace {

using M = labels::Message;

// Hands folder to the opener, saved first by the command; this window closes once it opened.
void OpenFolder(CommandContext& c, const QString& folder)
{
    const QString here = c.session.Files().Folder();
    if (folder.isEmpty() || !c.folderOpener ||
        QDir(folder).canonicalPath() == QDir(here).canonicalPath())
        return;
    // Never the home folder without a logbook, a file, nor the copies' or
    // photos' folder of a logbook: each would be filled with a logbook's files.
    if (const std::optional<session::Told> refused = session::FolderRefusal(
            folder, QDir::homePath(), ProposedFolder(QDir::homePath()), c.session.Language())) {
        c.Tell(refused->message, refused->args);
        return;
    }
    // The other window tells what it has to say; this one stays when it could not start.
    if (c.folderOpener(folder))
        c.window.close();
}

} // namespace

void NewLogbook(CommandContext& c)
{
    const int selected = c.session.CountPrintFlags();
    platform::Dialogs::Form form;
    form.title = c.Text(M::NewLogbookTitle);
    form.explanation =
        c.Text(M::NewLogbookExplanation, {labels::Shortened(c.session.LogbookName())});
    if (selected > 0)
        form.explanation +=
            QStringLiteral("\n\n") + c.Text(M::NewLogbookClearsFlags, {QString::number(selected)});
    form.captions = {c.Text(M::CaptionLogbookName), c.Text(M::CaptionCarriedTotal)};
    // Earlier logbooks' hours carry on: the grand total of the open one.
    form.values = {c.session.NextLogbookName(), c.book.Totals().grandTotal.trimmed()};
    form.acceptText = c.Text(M::CreateButton);
    form.refusal = [&c](const QStringList& values) {
        if (QString why = c.session.NameRefusal(values.value(0), false); !why.isEmpty())
            return why;
        if (!session::Session::IsCarriedTotal(values.value(1).trimmed()))
            return c.Text(M::CarriedTotalUnreadable);
        return QString();
    };
    const std::optional<QStringList> values = c.dialogs.AskValues(form);
    if (!values || c.Ended())
        return;
    (void)c.SwitchLogbook(values->at(0), values->at(1).trimmed());
}

void Chain(CommandContext& c)
{
    ChainDialog dialog(c.session, &c.window);
    if (!c.dialogs.Run(dialog) || c.Ended() || !dialog.Moved())
        return;
    if (c.Tell(c.session.LogbookHistory().KeepChain(dialog.Order()))) {
        c.boxes.ShowNumber(); // the displayed entry's number in the history follows
        c.AfterChange();
    }
}

void OpenLogbook(CommandContext& c)
{
    // Every entry file of the folder, whatever the case of its name.
    QStringList names;
    platform::Dialogs::Table table;
    for (const session::Session::LogbookRow& row : c.session.Logbooks()) {
        const logbook::Summary& summary = row.summary;
        const bool read = summary.status.Succeeded();
        names.append(row.name);
        table.rows.append(
            {row.name, read ? QString::number(summary.entriesUsed) : c.Text(M::CopyUnread),
             summary.firstOfFirst, summary.firstOfLast, read ? summary.total : QString()});
    }
    table.title = c.Text(M::OpenLogbookTitle);
    table.explanation =
        c.Text(M::OpenLogbookExplanation, {QDir::toNativeSeparators(c.session.Files().Folder())});
    table.headers = c.Text(M::LogbookHeaders).split(QLatin1Char('|'));
    table.chooseText = c.Text(M::OpenButton);
    const int chosen = c.dialogs.ChooseRow(table);
    if (chosen < 0 || c.Ended())
        return;
    const QString name = names[chosen];
    if (name == c.session.LogbookName())
        return; // already open
    if (const QString why = c.session.NameRefusal(name, true); !why.isEmpty()) {
        c.dialogs.ShowMessage(why);
        return;
    }
    // A carried total belongs to a logbook; the label file holds only one.
    platform::Dialogs::Form form;
    form.title = c.Text(M::CarriedTotalTitle, {labels::Shortened(name)});
    form.explanation = c.Text(M::CarriedTotalExplanation, {labels::Shortened(name)});
    form.captions = {c.Text(M::CaptionCarriedTotal)};
    // The carried total kept for that logbook, else the open one's.
    form.values = {c.session.CarriedTotalFor(name)};
    form.acceptText = c.Text(M::OpenButton);
    form.refusal = [&c](const QStringList& values) {
        return session::Session::IsCarriedTotal(values.value(0).trimmed())
                   ? QString()
                   : c.Text(M::CarriedTotalUnreadable);
    };
    const std::optional<QStringList> values = c.dialogs.AskValues(form);
    if (!values || c.Ended())
        return;
    if (!c.SwitchLogbook(name, values->at(0).trimmed()))
        return;
    // Opened anew after the next logbook was declined for it: a full one asks again.
    if (!c.session.NextLogbookDeclined(name))
        return;
    if (const files::Status kept = c.session.KeepNextLogbookDeclined(name, false);
        !kept.Succeeded()) {
        c.Tell(M::SettingNotSaved, {c.session.Describe(kept)});
        return;
    }
    c.fullAsked = false;
    if (!c.book.IsReadOnly() && c.book.IsFull())
        c.AskNextLogbook(false);
}

void OpenFolder(CommandContext& c)
{
    const QString chosen =
        c.dialogs.ChooseFolder(c.Text(M::OpenFolderTitle), c.session.Files().Folder());
    if (!chosen.isEmpty() && !c.Ended())
        OpenFolder(c, chosen);
}

void OpenRecentFolder(CommandContext& c)
{
    OpenFolder(c, std::exchange(c.recentChosen, QString()));
}

void BackToLogbook(CommandContext& c)
{
    if (!c.session.LogbookHistory().IsVisiting())
        return;
    c.notice.Hide();
    c.photos.CloseBrowser();
    const session::Outcome back = c.session.LogbookHistory().Back();
    c.hooks.applyLabels();
    c.AfterChange();
    c.ApplyToViews();
    (void)c.Tell(back);
    c.ui.HScroll1->setSliderPosition(c.book.CurrentEntry());
}

} // namespace window::handlers
