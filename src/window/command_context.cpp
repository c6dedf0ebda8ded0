/*
 * Gives the window's commands their common steps: moving between entries, saving the one
 * displayed, undoing and redoing, changing logbook and telling the user how it went. The work on
 * the data is done by the session and its book; the code here puts the photos, boxes, scroll bar
 * and other views in step with it. A move saves the entry being left before another is shown, and
 * a failed save can stop it. After a question to the user, Ended() is checked before a command
 * goes on. The hooks reach the parts of the window that are not held directly, such as its actions
 * and labels.
 */
#include "window/command_context.h"
#include "labels/messages.h"

#include "files/file_names.h"
#include "labels/folder_settings.h"
#include "platform/dialogs.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/entry_list.h"
#include "window/notice.h"
#include "window/photo_pane.h"
#include "window/statistics_window.h"
#include "window/teller.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QScrollBar>

#include <utility>

namespace window {

using M = labels::Message;

// In the initialisers the names in parentheses are the parameters, which hide the members of the
// same name; hooks is therefore moved from the parameter. The objects taken by reference must
// outlive the context.
CommandContext::CommandContext(QMainWindow& window, session::Session& session,
                               platform::Dialogs& dialogs, platform::Launcher& launcher,
                               const Controls& ui, Teller& teller, Notice& notice,
                               EntryBoxes& boxes, PhotoPane& photos, WindowHooks hooks)
    : window(window), session(session), book(session.Book()), dialogs(dialogs), launcher(launcher),
      ui(ui), teller(teller), notice(notice), boxes(boxes), photos(photos), hooks(std::move(hooks))
{
}

QString CommandContext::Text(labels::Message message, const QStringList& args) const
{
    return session.Text(message, args);
}

void CommandContext::Tell(labels::Message message, const QStringList& args)
{
    teller.Tell(message, args);
}

// A step done goes to the notice, anything else to the teller. The result says whether the action
// was done, not whether something was told, so a caller can get true along with a message.
bool CommandContext::Tell(const session::Outcome& outcome)
{
    for (const session::Told& told : outcome.told) {
        if (told.stepDone)
            notice.Show(session.Text(told));
        else
            teller.Tell(told);
    }
    return outcome.done;
}

bool CommandContext::Ended() const
{
    return teller.Ended();
}

// Does not save the entry being left: GoTo does that first, and a caller coming here directly has
// to see to it.
void CommandContext::ShowEntry(int p)
{
    (void)Tell(session.Arrive(p));
    if (ui.Check1->isChecked())
        photos.ShowEntryPhoto();
}

// Leaves the current entry for entry p; when p is already current, nothing is saved or read. The
// duration is computed before the boxes are read, so that the save includes it.
void CommandContext::GoTo(int p)
{
    if (p == book.CurrentEntry())
        return;
    // The browser's state is taken before closing it, because a failed save may have to put it
    // back.
    const PhotoPane::Browser browser = photos.KeepBrowser();
    photos.CloseBrowser();
    boxes.ComputeDuration();
    const logbook::SaveOutcome saved =
        book.SaveDisplayed(boxes.Displayed(), logbook::Leave::WithDuration);
    if (!saved.Succeeded()) {
        const bool keep = dialogs.Choose(Text(M::SaveFailedOnLeave, {session.Describe(saved.status),
                                                                     session.HeldText(saved.held)}),
                                         Text(M::KeepEditing), Text(M::DiscardEdit));
        if (keep || Ended()) {
            // The entry being left stays on screen with its edits and its photo browser.
            ui.HScroll1->setValue(book.CurrentEntry());
            photos.PutBack(browser);
            return;
        }
        // Discarded: the move goes on, and the entry reads back as the file holds it.
    }
    ShowEntry(p);
}

// The target is stored first because trigger() runs what is connected to the action before it
// returns.
void CommandContext::MoveTo(int position)
{
    moveTarget = position;
    hooks.action(Command::MoveToEntry)->trigger();
}

// The failure has been told when this returns, so callers only decide whether to go on. Unlike
// GoTo, it offers no choice to discard the edit.
logbook::SaveOutcome CommandContext::SaveDisplayed(logbook::Leave how)
{
    const logbook::SaveOutcome saved = book.SaveDisplayed(boxes.Displayed(), how);
    if (!saved.Succeeded())
        teller.Tell(session.SaveFailure(saved));
    return saved;
}

void CommandContext::TellUnread(int p, const files::Status& read)
{
    Tell(M::EntryUnread, {EntryBoxes::NumberText(p).trimmed(), session.Describe(read)});
}

// Undoes or redoes one step. Reading the entry shown and making the step can fail separately, and
// each failure has its own message.
void CommandContext::Travel(bool back)
{
    if (back ? !book.CanUndo() : !book.CanRedo()) {
        dialogs.Beep();
        return;
    }
    notice.Hide();
    photos.CloseBrowser();
    const logbook::TravelOutcome outcome = back ? book.Undo() : book.Redo();
    if (!outcome.shown.Succeeded())
        TellUnread(book.CurrentEntry(), outcome.shown);
    // The browser was closed above, so the photo is shown again even when the step failed.
    photos.ShowEntryPhoto();
    if (outcome.textFiles && outcome.done)
        hooks.applyLabels();
    // A change from outside is tested before the status, so it gets its own message and the
    // general failure is not told on top. For the text files the message names the changed file;
    // otherwise it names the backup folder and today's copy of this logbook in it.
    if (outcome.changedOutside && outcome.textFiles) {
        Tell(M::CaptionsChangedOutside, {QDir::toNativeSeparators(outcome.changedFile)});
    } else if (outcome.changedOutside) {
        const QString folder = session.Files().Folder() + files::names::BackupFolder;
        Tell(M::ChangedOutside,
             {QDir::toNativeSeparators(folder),
              QDir::toNativeSeparators(
                  folder + QLatin1Char('/') +
                  files::names::DailyCopyStem(session.LogbookName(),
                                              QDate::currentDate().toString(Qt::ISODate)) +
                  files::names::EntrySuffix)});
    } else if (!outcome.status.Succeeded()) {
        Tell(back ? M::UndoFailed : M::RedoFailed, {session.Describe(outcome.status)});
    }
}

void CommandContext::BeforeManyChange()
{
    notice.Hide();
    photos.CloseBrowser();
}

// Companion of BeforeManyChange, to be called once the data is in its new state, since the
// controls and the photo are taken from it.
void CommandContext::AfterChange()
{
    hooks.updateControls();
    photos.ShowEntryPhoto();
}

bool CommandContext::SwitchLogbook(const QString& name, const QString& carried)
{
    const session::Outcome switched = session.SwitchLogbook(name, carried);
    // The labels were read again, whether the switch was made or put back.
    hooks.applyLabels();
    // A switch that failed leaves the entry on screen as it was, so only a completed one refreshes
    // it. The outcome is told last, when the window already shows the result.
    if (switched.done) {
        BeforeManyChange();
        AfterChange();
    }
    return Tell(switched);
}

void CommandContext::OpenLogbookAt(const QString& logbook, int position)
{
    // An empty name means the logbook in use, and names are compared without regard to case.
    if (logbook.isEmpty() || logbook.compare(session.LogbookName(), Qt::CaseInsensitive) == 0) {
        GoTo(position);
        // Set from the current entry and not from position: when GoTo could not save and stayed,
        // the slider has to go back to the entry still shown.
        ui.HScroll1->setSliderPosition(book.CurrentEntry());
        return;
    }
    // Another logbook of the folder is visited, the label files untouched;
    // the logbook in use ends a visit. The displayed entry was saved by the command.
    photos.CloseBrowser();
    const session::Outcome visited = session.LogbookHistory().Visit(logbook, position);
    hooks.applyLabels();
    AfterChange();
    ApplyToViews();
    (void)Tell(visited);
    ui.HScroll1->setSliderPosition(book.CurrentEntry());
}

// exchange sets the flag and returns its former value: the first call gets false and goes on to
// the questions, the next gets true and only tells. The flag is set even when a start then asks
// nothing because the user declined earlier.
void CommandContext::AskNextLogbook(bool atStart)
{
    // Asked once a session; afterwards a full logbook is only said.
    if (std::exchange(fullAsked, true)) {
        Tell(M::LogbookFull, {QString::number(store::EntryCapacity)});
        return;
    }
    // A logbook that another follows in the chain goes on there: only the
    // last one's next logbook is ever started.
    if (const QString next = session.LogbookHistory().Following(session.LogbookName());
        !next.isEmpty()) {
        // Saying no here records nothing; the refusal kept in the session concerns only the
        // question about starting a new logbook.
        if (dialogs.Confirm(Text(M::NextLogbookFollows, {labels::Shortened(session.LogbookName()),
                                                         labels::Shortened(next)})) &&
            !Ended())
            (void)SwitchLogbook(next, session.CarriedTotalFor(next));
        return;
    }
    // Once declined, a start does not ask again; opening the logbook anew does.
    if (atStart && session.NextLogbookDeclined(session.LogbookName()))
        return;
    if (dialogs.Confirm(Text(M::LogbookFullAsk, {QString::number(store::EntryCapacity)}))) {
        if (!Ended())
            hooks.action(Command::NewLogbook)->trigger();
        return;
    }
    // Nothing to tell when it cannot be kept: the question comes again at the next start.
    (void)session.KeepNextLogbookDeclined(session.LogbookName(), true);
}

void CommandContext::ApplyFieldKinds()
{
    QStringList ignored;
    // Fields that cannot be read are listed in ignored, and the kinds returned are applied all the
    // same. The key for telling once holds the logbook and that list, as in "fields:alps|a|b", so
    // another logbook or a different list is told again.
    const labels::FieldKinds kinds = session.FieldKinds(&ignored);
    // What the settings file holds that cannot be read is said once a session.
    if (!ignored.isEmpty())
        (void)teller.TellOnce(QStringLiteral("fields:") + session.LogbookName().toCaseFolded() +
                                  QLatin1Char('|') + ignored.join(QLatin1Char('|')),
                              M::FieldsIgnored, {ignored.join(QStringLiteral(", "))});
    boxes.ShowFieldKinds(kinds);
}

// Both views are optional, and a closed one is passed over. To be called after the logbook,
// labels, language or field kinds change, as the views are handed these values here.
void CommandContext::ApplyToViews()
{
    const labels::LabelSet& values = session.Labels().values;
    if (entryList) {
        entryList->SetLanguage(values, session.Language(),
                               Text(M::EntryListTitle, {session.LogbookName()}));
        entryList->SetFieldKinds(session.FieldKinds());
    }
    if (statistics)
        statistics->SetSource({session.Files().Folder(), session.LogbookName(),
                               session.EntryFilePath(), values, session.Language(),
                               session.FieldKinds()});
}

} // namespace window
