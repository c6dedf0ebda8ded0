// The logbook window: it builds the controls, binds them to the session's
// logbook, and runs the commands of the command table. What a command does
// is its handler's (handlers.h); the window's parts are classes of their own
// (the entry's boxes, the photo pane, the notice, the list, the statistics).
//
//   main_window.cpp   construction, the wiring, start-up, the labels on the
//                     controls, keys, closing
//   commands.cpp      the command table, the dispatcher, the menu bar, every
//                     control's enabled state
#pragma once

#include "session/session.h"
#include "window/command_context.h"
#include "window/commands.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/notice.h"
#include "window/photo_pane.h"
#include "window/teller.h"

#include <QMainWindow>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;

namespace platform {
class Dialogs;
class Launcher;
} // namespace platform

namespace window {

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // startFolder is the working folder: the current directory when the program starts.
    MainWindow(platform::Dialogs& dialogs, platform::Launcher& launcher, const QString& startFolder,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: labels, window, files, entry 1. False when the
    // logbook could not be opened; a message has told the user why.
    [[nodiscard]] bool Start();

    // The program is ended from outside (a signal, the end of the desktop
    // session): the displayed entry is saved as a close saves it, but without
    // a dialog, since nobody may be there to answer. When the save fails, the
    // typed entry goes into a text file beside the logbook, and the next start
    // says where. Afterwards nothing more is written and nothing is asked,
    // whatever question was open: the window closes without a word.
    void SaveBeforeEnd();

    // Opens a window on another folder (File > Open folder, Recent folders):
    // true once that window has started, holding its folder's lock; this
    // window then closes, its own lock released only afterwards.
    using FolderOpener = CommandContext::FolderOpener;
    void SetFolderOpener(FolderOpener opener) { m_context.folderOpener = std::move(opener); }
    // Opened by Open folder from another window, which stays when this one
    // cannot start: its failures say so rather than that the program closes.
    void SetOpenedFromAnotherWindow() { m_context.openedFromWindow = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // main_window.cpp
    void ConnectControls();
    // Takes the folder's lock; false, the user told, when another copy has it.
    [[nodiscard]] bool LockFolder();
    // Opens the logbook the labels name at entry 1; false when the program
    // cannot go on (told).
    [[nodiscard]] bool OpenFirstLogbook();
    // Why the window could not start on its folder: the program closes, or
    // the window it was opened from stays.
    void TellNotStarted(const files::Status& why);
    // The labels the session read, on the window: captions, names, the logo;
    // the folder's problems told once a session.
    void ApplyLabels();
    // The label file's captions on their elements, fitted to their room.
    void FitCaptions();
    // The names a screen reader says for the controls, in the current language.
    void ApplyAccessibleNames();
    void SetCaption(QWidget* element, const QString& text);
    // The form's size: a step of the View menu, then the form laid out at the
    // size the options give (the chosen size, or fitted to the window, centred).
    void ChangeZoom(Zoom change);
    void LayOutForm();

    // commands.cpp
    void CreateCommands();
    void BuildMenuBar();
    // The menus' and actions' texts in the current language.
    void ApplyMenuTexts();
    void FillRecentFolders();
    QAction* ActionOf(Command command) const;
    // Runs a command: inside the one-message scope, with its save policy.
    void Run(Command command);
    // Every control's enabled state, from the session's state and the label edit.
    void UpdateControls();

    platform::Dialogs& m_dialogs;
    // The folder as the program works on it: its lock held while the window
    // lives, its labels, its open logbook.
    session::Session m_session;
    Controls m_ui;
    Teller m_teller;
    EntryBoxes m_boxes;
    PhotoPane m_photos;
    Notice m_notice;
    CommandContext m_context;
    // The form's size: the chosen factor; what is shown (factor, offset, right edge).
    qreal m_zoom = 1;
    QSize m_designedForm;
    QSize m_designedWindow; // the form's canvas at its designed size
    qreal m_shownFactor = 1;
    QPoint m_shownOffset;
    int m_formRight = 0;             // 0: the window's edge
    std::vector<QAction*> m_actions; // in the order of the command table
    // The buttons and check boxes that trigger a command: their tooltips say its keys.
    std::vector<std::pair<QAbstractButton*, QAction*>> m_buttonCommands;
    QMenu *FileMenu = nullptr, *EditMenu = nullptr, *ViewMenu = nullptr, *HelpMenu = nullptr,
          *RecentMenu = nullptr;
};

} // namespace window
