// The handlers of the window's commands, one a command (commands.cpp names
// each in its row of the table), grouped in files by what they work on.
// Each runs inside the command's message scope, after its save policy.
#pragma once

namespace window {

class CommandContext;

namespace handlers {

// navigation.cpp: moves, refreshing, the entry number, the print check boxes
void MoveToEntry(CommandContext& c);
void GoToTyped(CommandContext& c);
void FocusEntryNumber(CommandContext& c);
void Refresh(CommandContext& c);
void PrintFlag(CommandContext& c);
void PrintAll(CommandContext& c);
void EraseMode(CommandContext& c);

// entry_photos.cpp: the entry's photos, adding a photo, the logo
void ShowPhoto(CommandContext& c);
void AddPhoto(CommandContext& c);
void ChooseLogo(CommandContext& c);
// The photos whole with their proportions, or stretched (remembered); the one shown, larger.
void KeepProportions(CommandContext& c);
void LargerPhoto(CommandContext& c);

// views.cpp: the form's size (remembered), fitted to the window or stepped
void FitForm(CommandContext& c);
void ZoomIn(CommandContext& c);
void ZoomOut(CommandContext& c);
void ActualSize(CommandContext& c);

// erase.cpp: erase into the scratch entry, restore, delete
void Erase(CommandContext& c);
void Restore(CommandContext& c);

// history.cpp: undo and redo, restoring a copy, date order, a blank entry inserted
void Undo(CommandContext& c);
void Redo(CommandContext& c);
void NoticeButton(CommandContext& c);
void RestoreCopy(CommandContext& c);
void DateOrder(CommandContext& c);
void InsertBlank(CommandContext& c);

// search.cpp: the text search and the blank search
void Search(CommandContext& c);
void FindNext(CommandContext& c);
void FindPrevious(CommandContext& c);
void GoToFound(CommandContext& c);
void FocusSearch(CommandContext& c);

// logbooks.cpp: the next logbook, opening another, another folder
void NewLogbook(CommandContext& c);
void OpenLogbook(CommandContext& c);
void BackToLogbook(CommandContext& c);
void OpenFolder(CommandContext& c);
void OpenRecentFolder(CommandContext& c);
// The chain of the folder's logbooks, its order changed on asking.
void Chain(CommandContext& c);

// print.cpp: on paper, into a PDF file, the preview, the option of page totals
void Print(CommandContext& c);
void PrintPreview(CommandContext& c);
void PrintWithTotals(CommandContext& c);

// exchange.cpp: the CSV and spreadsheet exports, the CSV import, the fields that count
void ExportCsv(CommandContext& c);
void ExportXlsx(CommandContext& c);
void ImportCsv(CommandContext& c);
void Fields(CommandContext& c);

// language.cpp: the language, the label file in the editor, help, about, quit
void SwitchLanguage(CommandContext& c);
void EditLabels(CommandContext& c);
void Settings(CommandContext& c);
// Edit > Captions…: the label files' captions changed in a table, one step of the history.
void Captions(CommandContext& c);
// The user is done with the label file: the labels are read again.
void FinishLabelEdit(CommandContext& c);
void Help(CommandContext& c);
void About(CommandContext& c);
void Quit(CommandContext& c);

// views.cpp: the list of entries and the statistics, in windows of their own
void Entries(CommandContext& c);
void Statistics(CommandContext& c);

} // namespace handlers
} // namespace window
