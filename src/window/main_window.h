// The logbook window: it owns the widgets, the open files and the window-level state.
#pragma once

#include "labels/label_files.h"
#include "labels/messages.h"
#include "logbook/logbook.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "session/session.h"
#include "store/backup.h"
#include "store/entry_store.h"
#include "window/commands.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QUndoCommand;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QShortcut;
class QTimer;

namespace printing {
struct Printout;
}
namespace photos {
class PictureBox;
enum class NameProblem;
} // namespace photos

namespace window {

class Canvas;
class EntryList;
class StatisticsWindow;
class Frame;

// Paths end with "/"; the rest as the label files set them. The displayed
// entry's position and the carried total live in the logbook model.
struct WindowState
{
    QString AppDir;
    QString PhotoDir;
    QString DefaultPhoto;
    QString LanguageCode;
    QString LogoFile;
    QString LogbookName;
    QString EraseCaption;
    QString DeleteCaption;
    QStringList PhotoNames;
};

// The window's procedures live in several files, one concern each:
//
//   main_window.cpp   construction, the widgets bound to the model, keys, closing
//   commands.cpp      the command table, the dispatcher, the menu bar, enabled states
//   layout.cpp        the elements: names, positions, colours, fonts
//   startup.cpp       start-up, the labels, opening a logbook
//   entry_view.cpp    the boxes: filled from the model, handed back to it
//   navigation.cpp    moving between entries, refreshing, print flags, totals
//   entry_photos.cpp  the entry's photos, adding a photo, the logo
//   erase.cpp         erase into the scratch entry, restore, delete
//   history.cpp       undo and redo, the notice after an erase, restoring a copy
//   logbooks.cpp      the next logbook, opening another, a full logbook
//   search.cpp        the text search and the blank search
//   print.cpp         printing, on paper or into a PDF file, and the print preview
//   export.cpp        the logbook as a CSV file
//   language.cpp      switching the language, editing the label file, the help, about,
//                     the list of entries (its window is in entry_list.cpp)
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
    using FolderOpener = std::function<bool(const QString& folder)>;
    void SetFolderOpener(FolderOpener opener) { m_folderOpener = std::move(opener); }
    // Opened by Open folder from another window, which stays when this one
    // cannot start: its failures say so rather than that the program closes.
    void SetOpenedFromAnotherWindow() { m_openedFromWindow = true; }

protected:
    // main_window.cpp
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // language.cpp
    void changeEvent(QEvent* event) override;

private:
    // commands.cpp
    // What a command does with the displayed entry before its handler runs.
    enum class SaveFirst
    {
        No,  // the handler leaves the entry itself, or does not leave it
        Yes, // saved, its duration computed; when that fails, told, and the command stops
    };
    struct CommandSpec
    {
        Command command;
        const char* name;                       // the action's objectName
        std::optional<labels::Message> caption; // the menu's text
        QList<QKeySequence> keys;
        void (MainWindow::*handler)();
        SaveFirst save;
        bool writes;          // it may write the logbook's files
        bool duringLabelEdit; // it stays on while the label file is in the editor
    };
    static const std::vector<CommandSpec>& CommandTable();
    friend const char* CommandName(Command command);
    void CreateCommands();
    void BuildMenuBar();
    // Runs a command: inside the one-message scope, with its save policy.
    void Run(const CommandSpec& spec);
    QAction* ActionOf(Command command) const;
    // Moves to the entry at position (kept within the logbook) through the
    // command table, as every command runs: the scroll bar, Page Up and Down,
    // Ctrl+Home and End, the list of entries.
    void MoveTo(int position);
    void OnMoveToEntry();
    // Every control's enabled state, derived from the model's state and the label edit.
    void UpdateControls();
    // The menus' and actions' texts in the current language.
    void ApplyMenuTexts();

    // main_window.cpp
    void ConnectControls();
    void SetCaption(QWidget* element, const QString& text);
    void Tell(labels::Message message, const QStringList& args = {});
    // What a use case of the session said: each told in turn, an import's
    // outcome as the short notice. False when it was not done.
    bool Tell(const session::Outcome& outcome);
    void Tell(const session::Told& told) { Tell(told.message, told.args); }
    // Why the window could not start on its folder: the program closes, or
    // the window it was opened from stays.
    void TellNotStarted(const files::Status& why);
    // One command, at most one message: while a MessageScope lives, the messages
    // that the command gives are held back, and the last one, the command's
    // own word, is shown when the outermost one ends. A failure is never
    // replaced by a notice (a photo name, a renamed copy).
    class MessageScope
    {
    public:
        explicit MessageScope(MainWindow& window);
        ~MessageScope();
        MessageScope(const MessageScope&) = delete;
        MessageScope& operator=(const MessageScope&) = delete;

    private:
        MainWindow& m_window;
    };

    // layout.cpp
    void BuildLayout();

    // startup.cpp
    // Takes the folder's lock; false, the user told, when another copy has it.
    [[nodiscard]] bool LockFolder();
    // Opens the logbook LogbookName names, showing its entry position first;
    // atStart: the program cannot go on without it.
    [[nodiscard]] bool OpenLogbook(int first, bool atStart);
    // False when the label file could not be read (the built-in captions stand in).
    [[nodiscard]] bool LoadLabels();
    // The labels the session read, on the window: captions, names, the logo;
    // the folder's problems told once a session.
    [[nodiscard]] bool ApplyLabels();
    void ApplyEraseMode();
    // The names a screen reader says for the controls, in the current language.
    void ApplyAccessibleNames();
    void SetCreditLine();
    // The label file of the current language, whatever the case of its name.
    QString LabelFilePath() const;

    // entry_view.cpp
    // Fills the boxes with the entry the model shows.
    void FillBoxes(const store::Entry& entry);
    store::Entry DisplayedEntry() const;
    // Saves the displayed entry; a failure is told.
    logbook::SaveOutcome SaveDisplayedEntry(logbook::Leave how);
    // Shows entry p (no save), with its number, its photo when live, the totals.
    void ShowEntry(int p);
    void TellUnread(int p, const files::Status& read);

    // navigation.cpp
    // The text of Record for an entry position: its number and a space.
    static QString EntryNumberText(int position);
    // A scroll bar's click, key or wheel, or the thumb let go.
    void OnEntryScrollAction(int action);
    // Moves to entry p, the displayed entry saved on leave; a failed save asks
    // whether to keep editing (the window stays) or discard the change.
    void GoTo(int p);
    void OnRefresh();
    // The entry number typed into Record: Return goes there, as a move does;
    // anything but a number from 1 to 400 beeps and shows the entry's number again.
    void OnEntryNumberTyped();
    void OnFocusEntryNumber();
    void OnPrintFlag();
    void OnPrintAll();
    void OnLivePhotos();
    void OnEraseMode();
    // The duration the displayed times give, into Text8 (as stored in a read-only logbook).
    void ComputeDuration();
    // The typed times as read (HH:MM) into their boxes; one that is not a time
    // keeps its text and is marked, its tooltip saying why.
    void ShowTypedTimes(const store::Entry& read);
    // Marks a time box that holds no time (why: the tooltip), or clears the mark.
    void MarkTimeBox(QLineEdit* box, const QString& why);
    void ShowTotals();

    // entry_photos.cpp
    void ShowEntryPhoto();
    void ShowListedPhoto();
    void OnPhotoScrollAction(int action);
    void OnAddPhoto();
    void OnChooseLogo();
    // Shows the photo of a name of the list, its name in Text15; the default
    // photo, Text15 empty, when it is missing or not a readable picture.
    void ShowNamedPhoto(const QString& name);
    // Whether a photo or logo name names a file of the photo folder; told once when not.
    bool IsInPhotoFolder(const QString& name);
    // The chosen picture's path in the photo folder, where it is copied unless
    // the folder has a file of its name; empty, the user told why, when the copy failed.
    QString IntoPhotoFolder(const QString& chosen);
    // Tells the user why a picture's name was refused; false when it was not.
    bool TellNameProblem(photos::NameProblem problem, const QString& name);
    void ShowDefaultPhoto();

    // erase.cpp
    void OnErase();
    void EraseIntoScratch();
    void DeleteDisplayedEntry();
    void OnRestore();

    // logbooks.cpp
    // Writes name and carried on lines 1 and 2 of the label files naming the
    // open logbook and opens that logbook at entry 1; false (told, the label
    // files put back) when it cannot.
    bool SwitchLogbook(const QString& name, const QString& carried);
    void OnNewLogbook();
    void OnOpenLogbook();
    void OnOpenFolder();
    void OnOpenRecentFolder();
    // Hands folder to the opener, saved first by the command; this window closes once it opened.
    void OpenFolder(const QString& folder);
    void FillRecentFolders();
    // The logbook has no blank entry left: asks once whether to start the next.
    // A full logbook offers to start the next one: once a session, and at
    // start only until the user declined it for that logbook.
    void AskNextLogbook(bool atStart);

    // history.cpp
    // Whether the boxes show something else than the displayed entry as loaded.
    bool BoxesHoldEdits() const;
    void OnUndo();
    void OnRedo();
    void Travel(bool back);
    // The short line after an erase, a restore or a delete, with its Undo button.
    void ShowNotice(labels::Message message, int position);
    // goTo: a search's notice, whose button goes where the text occurs.
    void ShowNotice(const QString& text,
                    std::optional<session::Session::Elsewhere> goTo = std::nullopt);
    void HideNotice();
    void OnNoticeUndo();
    void OnRestoreCopy();
    // Edit > Put entries in date order: how many move asked first.
    void OnDateOrder();
    void OnInsertBlank();
    // Edit > Fields…: the kinds of the fields that count, kept for the open logbook.
    void OnFields();
    // Each box of a field of a kind shows its name and unit while empty.
    void ApplyFieldKinds();

    // search.cpp
    void OnSearch();
    // F3: the last searched text again, from the displayed entry; Shift+F3 backwards.
    void OnSearchAgain();
    void OnSearchBackAgain();
    void Search(bool backward);
    void SearchAgain(bool backward);
    // The notice's Go there: the entry where a failed search's text occurs,
    // in this logbook or another of the chain (opened as Open logbook opens one).
    void OnGoToFound();
    void OnFocusSearch();

    // print.cpp
    void OnPrint();
    void OnPrintPreview();
    void OnPrintWithTotals();
    // The option as the printer dialog or the preview left it, in the menu and the settings.
    void KeepPrintOptions(const platform::Dialogs::PrintOptions& options);
    // The entries to print, read from the store; nothing, the user told, when they cannot be read.
    std::optional<printing::Printout> GatherPrintout();

    // export.cpp
    void OnExportCsv();

    // language.cpp
    void OnSwitchLanguage();
    // The configuration action: the label file handed to the editor, from
    // entry 1; the labels are read again when the user is done (FinishLabelEdit).
    void OnEditLabels();
    void OnSettings(); // the same, and the totals once the labels are read again
    void StartLabelEdit(bool thenComputeTotals);
    // What went wrong with the editor, in the program's own words.
    QString EditorProblemText(const platform::Launcher::EditorProblem& problem) const;
    void FinishLabelEdit();
    void OnHelp();
    void OnAbout();
    void OnQuit();

    // entry_list.cpp's window, shown by View > Entries
    void OnShowEntryList();
    // Opens another logbook of the folder as Open logbook does (its kept
    // carried total stands) and shows the entry at position.
    void OpenLogbookAt(const QString& logbook, int position);
    void ApplyEntryListLanguage();
    void OnShowStatistics();
    void OnExportXlsx();
    void OnImportCsv();
    void ApplyStatisticsSource();

    platform::Dialogs& m_dialogs;
    platform::Launcher& m_launcher;
    // The folder as the program works on it: its lock held while the window
    // lives, its labels, its open logbook.
    session::Session m_session;
    logbook::Logbook& m_logbook;
    WindowState m_state;
    labels::LabelSet m_labels;          // as the last LoadLabels read them
    QSet<QString> m_reportedLabelFiles; // label problems are told once a session
    QSet<QString> m_reportedPhotoNames; // so are photo names outside the photo folder
    QString m_lastSearch;               // kept for F3: a failed search empties Text12
    int m_commandDepth = 0;
    QString m_heldMessage;
    bool m_heldFailure = false; // the held message tells a failure, not a notice
    bool m_ended = false;       // ended from outside: nothing more is written or asked
    bool m_fullAsked = false;   // a full logbook asked to start the next one
    FolderOpener m_folderOpener;
    bool m_openedFromWindow = false;
    QString m_recentChosen; // the recent folder whose item was clicked
    QMenu* RecentMenu = nullptr;
    std::vector<QAction*> m_actions; // in the order of the command table
    int m_moveTarget = 0;            // the entry MoveToEntry goes to
    // The buttons and check boxes that trigger a command: their tooltips say its keys.
    std::vector<std::pair<QAbstractButton*, QAction*>> m_buttonCommands;
    EntryList* m_entryList = nullptr;         // made when first shown
    StatisticsWindow* m_statistics = nullptr; // likewise
    QMenu *FileMenu = nullptr, *EditMenu = nullptr, *ViewMenu = nullptr, *HelpMenu = nullptr;
    struct LabelEdit
    {
        bool active = false;
        bool returnsAtOnce = false;   // the editor was handed over by a launcher
        bool sawDeactivation = false; // the window lost the focus since
        bool thenComputeTotals = false;
        QString nameBefore;
    } m_labelEdit;

    // The controls, named as the user's documentation names them.
    Canvas* Form1Canvas = nullptr;
    Frame *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
          *Frame5 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr,
          *Frame10 = nullptr, *Frame11 = nullptr, *Frame12 = nullptr, *Frame14 = nullptr,
          *Frame15 = nullptr;
    std::array<QLineEdit*, store::FieldsPerEntry> FieldBoxes{}; // in field order
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
              *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr,
              *Text9 = nullptr, *Text10 = nullptr, *Text13 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr;
    QLineEdit *Record = nullptr, *Text11 = nullptr, *Total = nullptr, *Text14 = nullptr,
              *Text15 = nullptr, *Text12 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    photos::PictureBox *Image1 = nullptr, *Image2 = nullptr;
    QScrollBar *HScroll1 = nullptr, *HScroll2 = nullptr;
    QPushButton *OpenFile = nullptr, *Efface = nullptr, *Restore = nullptr, *Rech = nullptr,
                *Rafrais = nullptr, *Impr = nullptr, *Command1 = nullptr, *Command2 = nullptr,
                *Command3 = nullptr;
    QCheckBox *Efface1 = nullptr, *ImpYN = nullptr, *ImpT = nullptr, *Check1 = nullptr;
    QAction* CfgEdt = nullptr; // the label file in the editor, in the File menu
    // Shown while the label file is in the editor.
    QFrame* EditorWait = nullptr;
    QLabel* EditorWaitText = nullptr;
    QPushButton* ReloadNow = nullptr;
    // The notice after an erase, a restore or a delete, in the same corner.
    QFrame* Notice = nullptr;
    QLabel* NoticeText = nullptr;
    QPushButton* NoticeUndo = nullptr;
    QTimer* m_noticeTimer = nullptr;
    const QUndoCommand* m_noticeStep = nullptr;              // the step the notice's button undoes
    std::optional<session::Session::Elsewhere> m_noticeGoTo; // where its button goes instead
    session::Session::Elsewhere m_foundTarget;               // where GoToFound goes
};

} // namespace window
