// What the handler of a command works with: the session, the dialogs, the
// window's parts, the steps several commands share, and the little state
// that lives between two commands (the last search, the target of a move).
// The window makes one and hands it to every handler the command table runs.
#pragma once

#include "logbook/logbook.h"
#include "session/session.h"
#include "window/commands.h"
#include "window/form_zoom.h"

#include <QString>

#include <functional>

class QAction;
class QMainWindow;

namespace platform {
class Dialogs;
class Launcher;
} // namespace platform

namespace window {

struct Controls;
class EntryBoxes;
class EntryList;
class Notice;
class PhotoPane;
class StatisticsWindow;
class Teller;

class CommandContext
{
public:
    // What only the window can do for a command.
    struct WindowHooks
    {
        std::function<void()> updateControls;    // every control's enabled state
        std::function<void()> applyLabels;       // the labels the session read, on the window
        std::function<QAction*(Command)> action; // the command's action: triggered, it runs
        std::function<void(Zoom)> zoom;          // the form's size changed by the View menu
    };
    using FolderOpener = std::function<bool(const QString& folder)>;

    CommandContext(QMainWindow& window, session::Session& session, platform::Dialogs& dialogs,
                   platform::Launcher& launcher, const Controls& ui, Teller& teller, Notice& notice,
                   EntryBoxes& boxes, PhotoPane& photos, WindowHooks hooks);

    QMainWindow& window;
    session::Session& session;
    logbook::Logbook& book;
    platform::Dialogs& dialogs;
    platform::Launcher& launcher;
    const Controls& ui;
    Teller& teller;
    Notice& notice;
    EntryBoxes& boxes;
    PhotoPane& photos;
    WindowHooks hooks;

    // The program's own words, in the current language.
    QString Text(labels::Message message, const QStringList& args = {}) const;
    void Tell(labels::Message message, const QStringList& args = {});
    // What a use case of the session said: each told in turn, the outcome
    // of a change of many entries as the short notice. False when it was not done.
    bool Tell(const session::Outcome& outcome);
    // Ended from outside: nothing more is written or asked.
    bool Ended() const;

    // Shows entry p (no save), with its photo when photos are live.
    void ShowEntry(int p);
    // Moves to entry p, the displayed entry saved on leave; a failed save asks
    // whether to keep editing (the window stays) or discard the change.
    void GoTo(int p);
    // Moves to the entry at position through the command table, as every
    // command runs: the scroll bar, Page Up and Down, Ctrl+Home and End, the list.
    void MoveTo(int position);
    // Saves the displayed entry; a failure is told.
    logbook::SaveOutcome SaveDisplayed(logbook::Leave how);
    void TellUnread(int p, const files::Status& read);
    // Undo (back) or redo of the history's next step, told when it fails.
    void Travel(bool back);
    // Before a change of many entries: the notice and the photo browser go.
    void BeforeManyChange();
    // After a change that may have shown another entry or logbook: the
    // controls' states and the displayed entry's photo.
    void AfterChange();
    // Writes name and carried as the label files name the open logbook and
    // opens that logbook at entry 1; false (told, the label files put back)
    // when it cannot.
    bool SwitchLogbook(const QString& name, const QString& carried);
    // Opens another logbook of the folder as Open logbook does (its kept
    // carried total stands) and shows the entry at position.
    void OpenLogbookAt(const QString& logbook, int position);
    // The logbook has no blank entry left: asks once a session whether to
    // start the next, and at start only until the user declined it for that logbook.
    void AskNextLogbook(bool atStart);
    // The kinds of the fields that count on the boxes, unreadable lines told once.
    void ApplyFieldKinds();
    // The list and the statistics, when made, follow the labels and the open logbook.
    void ApplyToViews();

    // Between commands.
    int moveTarget = 0;                      // the entry MoveToEntry goes to
    QString lastSearch;                      // kept for F3: a failed search empties Text12
    session::Session::Elsewhere foundTarget; // where GoToFound goes
    bool fullAsked = false;                  // a full logbook asked to start the next one
    QString recentChosen;                    // the recent folder whose item was clicked
    FolderOpener folderOpener;
    bool openedFromWindow = false;
    struct LabelEdit
    {
        bool active = false;
        bool returnsAtOnce = false;   // the editor was handed over by a launcher
        bool sawDeactivation = false; // the window lost the focus since
        bool thenComputeTotals = false;
        QString nameBefore;
    } labelEdit;
    EntryList* entryList = nullptr;         // made when first shown
    StatisticsWindow* statistics = nullptr; // likewise
};

} // namespace window
