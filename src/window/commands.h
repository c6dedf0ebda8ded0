// The window's commands by name: a misspelt command does not compile. Each is
// one row of the command table (commands.cpp), one QAction whose objectName
// is CommandName(command), and one handler.
#pragma once

#include <cstddef>

namespace window {

enum class Command
{
    Print,
    PrintPreview,
    ExportCsv,
    ExportXlsx,
    ImportCsv,
    CfgEdt,
    Settings,
    NewLogbook,
    OpenLogbook,
    OpenFolder,
    OpenRecentFolder,
    PrintWithTotals,
    RestoreCopy,
    Undo,
    Redo,
    Quit,
    Find,
    FindNext,
    FindPrevious,
    Search,
    GoToEntry,
    GoToTyped,
    // A move to another entry: the scroll bar, Page Up and Down, Ctrl+Home and
    // End, the list of entries. Its target is set just before it runs.
    MoveToEntry,
    GoToFound,
    Refresh,
    DateOrder,
    InsertBlank,
    Fields,
    SwitchLanguage,
    Entries,
    Statistics,
    Help,
    About,
    PrintFlag,
    PrintAll,
    EraseMode,
    Erase,
    Restore,
    AddPhoto,
    ShowPhoto,
    LivePhotos,
    ChooseLogo,
    // The notice's button: Undo of the step it announced, or Go there.
    NoticeButton,
    // "Reload now" while the label file is in the editor.
    ReloadLabels,
    // The end of a visit to another logbook: the logbook in use again.
    BackToLogbook,
    // The photos whole with their proportions (a check of the View menu), and one larger.
    KeepProportions,
    LargerPhoto,
    // The form's size: fitted to the window (a check of the View menu), or a
    // size the user steps through.
    FitForm,
    ZoomIn,
    ZoomOut,
    ActualSize,
    // Edit > Captions…: the label files' lines in a table.
    Captions,
    // File > Logbooks of the folder…: the chain, and its order changed.
    Chain,
};
inline constexpr std::size_t CommandCount = static_cast<std::size_t>(Command::Chain) + 1;

// The action's objectName, by which tests and the menus find it.
const char* CommandName(Command command);

} // namespace window
