// The logbook window: it owns the widgets, the open files and the window-level state.
#pragma once

#include "labels/label_files.h"
#include "labels/messages.h"
#include "store/backup.h"
#include "store/entry_store.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLockFile;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QShortcut;

namespace platform {
class Dialogs;
class Launcher;
} // namespace platform
namespace printing {
struct Printout;
}
namespace photos {
class PictureBox;
enum class NameProblem;
} // namespace photos

namespace window {

class Canvas;
class Frame;

// Paths end with "/"; the rest as the label files and the navigation set them.
struct WindowState
{
    QString AppDir;
    QString PhotoDir;
    QString DefaultPhoto;
    QString BaseName;
    QString LanguageCode;
    QString LogoFile;
    QString LogbookName;
    QString CarriedTotal;
    QString EraseCaption;
    QString DeleteCaption;
    int CurrentEntry = 0;
    QStringList PhotoNames;
};

// The window's procedures live in several files, one concern each:
//
//   main_window.cpp   construction, wiring of the controls and keys, closing
//   layout.cpp        the elements: names, positions, colours, fonts
//   startup.cpp       start-up, the labels, opening a logbook
//   entry_view.cpp    moving the displayed entry between the store and the boxes
//   navigation.cpp    moving between entries, refreshing, print flags, totals
//   entry_photos.cpp  the entry's photos, adding a photo, the logo
//   erase.cpp         erase into the scratch entry, restore, delete
//   search.cpp        the text search and the blank search
//   print.cpp         printing, on paper or into a PDF file, and the print preview
//   export.cpp        the logbook as a CSV file
//   language.cpp      switching the language, editing the label file, the help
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

    // Saves the displayed entry when the program is ended from outside (a
    // signal, the end of the desktop session): as a close saves it, but
    // without a dialog, since nobody may be there to answer. When the save
    // fails, the typed entry goes into a text file beside the logbook, and
    // the next start says where.
    void SaveBeforeEnd();

protected:
    // main_window.cpp
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // language.cpp
    void changeEvent(QEvent* event) override;

private:
    // main_window.cpp
    void ConnectActions();
    void SetCaption(QWidget* element, const QString& text);
    void Tell(labels::Message message, const QStringList& args = {});
    // One command, at most one message: while a Command lives, the messages
    // that the command and the actions it raises give are held back, and the
    // last one, the command's own word, is shown when the outermost one ends.
    class Command
    {
    public:
        explicit Command(MainWindow& window);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        MainWindow& m_window;
    };

    // layout.cpp
    void BuildLayout();

    // startup.cpp
    // Takes the folder's lock; false, the user told, when another copy has it.
    [[nodiscard]] bool LockFolder();
    // A logbook that cannot be written can be read, searched, printed and
    // exported; the boxes and the controls that write are off.
    void ApplyReadOnly();
    [[nodiscard]] bool OpenLogbook();
    // False when the label file could not be read (the built-in captions stand in).
    [[nodiscard]] bool LoadLabels();
    void ApplyEraseMode();
    void SetCreditLine();
    // The label file of the current language, whatever the case of its name.
    QString LabelFilePath() const;
    // The open logbook's files, for its backups.
    store::LogbookFiles LogbookFiles() const;
    // The file that keeps an entry that could not be saved when the program was ended.
    QString RescueFilePath() const;

    // entry_view.cpp
    // Shows the entry at CurrentEntry; one that cannot be read is told,
    // shown empty and locked until it is read again.
    void LoadEntry();
    // Saves the displayed entry; a failure is told. False when it was not saved.
    [[nodiscard]] bool SaveEntry();
    // The same without telling: held, when given, says what the file holds after a failure.
    files::Status TrySaveEntry(store::HeldAfterFailure* held = nullptr);
    // The sentence that tells the user what the file holds after a failed save.
    QString HeldText(store::HeldAfterFailure held) const;
    bool IsDisplayedEntryUnread() const;
    // Empties the boxes and the entry at CurrentEntry; the caller tells a failure.
    files::Status BlankEntry();
    bool IsEntryEmpty() const;
    // Whether the open logbook's files refuse writing: then nothing is saved.
    bool IsReadOnly() const;
    store::Entry DisplayedEntry() const;

    // navigation.cpp
    // The text of Record for an entry position: its number and a space.
    static QString EntryNumberText(int position);
    void OnEntryScrolled(int value);
    void OnRefresh();
    void OnPrintFlagToggled();
    void OnPrintAllToggled(bool checked);
    void ComputeDuration();
    void ComputeTotals();

    // entry_photos.cpp
    void ShowEntryPhoto();
    void ShowListedPhoto();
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

    // search.cpp
    void OnSearch();
    // F3: the last searched text again, from the displayed entry.
    void OnSearchAgain();
    void OnFocusSearch();

    // print.cpp
    void OnPrint();
    void OnPrintPreview();
    // Saves the displayed entry, duration first, and recomputes the totals.
    [[nodiscard]] bool SaveBeforePrinting();
    // The entries to print, read from the store; nothing, the user told, when they cannot be read.
    std::optional<printing::Printout> GatherPrintout();

    // export.cpp
    void OnExportCsv();

    // language.cpp
    void OnSwitchLanguage();
    // The configuration action: entry 1, the label file handed to the editor;
    // the labels are read again when the user is done (FinishLabelEdit).
    void OnEditLabels(bool thenComputeTotals);
    void FinishLabelEdit();
    // Opens the logbook LogbookName names from entry 1, the displayed entry saved first.
    [[nodiscard]] bool OpenOtherLogbook();
    // Keeps the open logbook's name after the labels named another.
    void KeepLogbookName(const QString& name);
    void SetCommandsEnabled(bool enabled);
    void OnHelp();

    platform::Dialogs& m_dialogs;
    platform::Launcher& m_launcher;
    std::unique_ptr<QLockFile> m_lock; // held while the window lives
    store::EntryStore m_store;
    WindowState m_state;
    labels::LabelSet m_labels;          // as the last LoadLabels read them
    QSet<QString> m_reportedLabelFiles; // label problems are told once a session
    QSet<QString> m_reportedPhotoNames; // so are photo names outside the photo folder
    bool m_revertingScroll = false;
    int m_unreadEntry = -1; // the position whose read failed; its boxes are locked
    QString m_lastSearch;   // kept for F3: a failed search empties Text12
    int m_commandDepth = 0;
    QString m_heldMessage;
    QList<QShortcut*> m_commandShortcuts; // off while the label file is edited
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
    QMenu* Cfg = nullptr;
    QAction* CfgEdt = nullptr;
    // Shown while the label file is in the editor.
    QFrame* EditorWait = nullptr;
    QLabel* EditorWaitText = nullptr;
    QPushButton* ReloadNow = nullptr;
};

} // namespace window
