// Every message the program shows of its own, in French and in English.
#pragma once

#include "files/status.h"
#include "labels/message_id.h"

#include <QCollator>
#include <QString>
#include <QStringList>

namespace labels {

enum class Message : int
{
    InstallFailed, // %1 what went wrong (DescribeFailure)
    WorkingFolderMissing,
    LanguageFileUnread, // %1 what went wrong
    LabelFileUnread,    // %1 what went wrong
    LabelFileShort, // %1 the label file, %2 the number of lines it has, %3 the lines it should have
    LabelValuesCut, // %1 the label file, %2 the longest value kept
    CarriedTotalUnread,   // %1 the carried total, %2 the label file
    OlderLogbookName,     // %1 the name as older versions read it, %2 the name read now
    LabelFileReplaced,    // %1 the missing label file, %2 the one used instead
    LabelFileInstalled,   // %1 the label file installed, %2 the logbooks the folder holds
    BadLogbookName,       // %1 the name, %2 the label file
    StoreUnopened,        // %1 what went wrong
    OtherLogbookUnopened, // %1 the logbook's name, %2 what went wrong
    StoreReadOnly,        // %1 the file
    ReadOnlyTitle,
    ReadOnlyCommandTip,  // %1 the command, %2 the file that refuses writing
    AlreadyOpen,         // %1 the folder
    LockedElsewhere,     // %1 the other machine
    LockNotAFile,        // %1 the lock's path, %2 what it is (DescribeFailure)
    LockBrokenTakenOver, // %1 the lock's path
    SaveFailed,          // %1 what went wrong, %2 what the logbook holds now (Held...)
    SaveFailedOnLeave,   // the same, as a question: keep editing or discard
    KeepEditing,
    DiscardEdit,
    HeldOldEntry,
    HeldNewEntry,
    HeldSomeOfEach,
    HeldUnknown,
    EntryUnread,          // %1 the entry number, %2 what went wrong
    EntryFileShort,       // %1 the file, %2 the complete entries it holds
    CloseUnsaved,         // %1 what went wrong
    UnsupportedCharacter, // %1 the character
    PhotoListTooLong,     // %1 the photo's name, %2 the characters a field holds
    PhotoNameWithComma,   // %1 the photo's name
    PhotoNameUnencodable, // %1 the photo's name
    PhotoOutsideFolder,   // %1 the photo's name
    PhotoRenamed,         // %1 the chosen picture's name, %2 the name it was copied under
    PhotoNotCopied,       // %1 the chosen file, %2 the photo folder
    PictureUnreadable,    // %1 the file
    SettingNotSaved,      // %1 what went wrong
    EraseFailed,          // %1 what went wrong
    DeleteFailed,         // %1 what went wrong
    DeleteNotBackedUp,    // %1 what went wrong
    BackupFailed,         // %1 what went wrong
    EntryRescued,         // %1 the file that keeps it
    LogbookUnread,        // %1 what went wrong
    PrintFailed,          // %1 where the printout went: a file or a printer
    PrintRefused,         // %1 why (DescribeFailure)
    NothingToPrint,
    Printing, // the progress of a printout
    CancelButton,
    MenuPrint,
    MenuPrintPreview,
    MenuExportCsv,
    LanguageUnavailable, // %1 the label file of that language
    OtherLogbookMissing, // %1 the logbook name, %2 the label file naming it, %3 the open logbook
    EditorFailed,        // %1 why
    EditorEndedBadly,    // %1 how it ended
    EditorWaiting,
    ReloadNow,
    ExportFailed,             // %1 what went wrong
    NotALogbookFolder,        // %1 the folder, %2 what it lacks
    CommandLineHelp,          // %1 the program's name
    CommandLineMistake,       // %1 the program's name, %2 what was wrong
    CommandLineFolders,       // %1 the folders given
    CommandLineUnknownOption, // %1 the option
    CommandLineMissingValue,  // %1 the option and its value's name
    CommandLineBadValue,      // %1 the option and the value given
    CommandLineStandardOutput,
    CommandLineManyTasks,   // %1 the tasks given
    CommandLineWithoutTask, // %1 the option and its task
    CommandLineNotToOutput, // %1 the task given "-"
    FolderMissing,          // %1 the folder
    LogbookFull,            // %1 the number of entries
    MenuFile,
    MenuEdit,
    MenuView,
    MenuHelp,
    MenuEditLabels,
    MenuQuit,
    MenuFind,
    MenuFindNext,
    MenuRefresh,
    MenuDateOrder,
    DateOrderQuestion, // %1 entries that move, %2 the copy made first
    DateOrderNothing,
    DateOrderDone,    // %1 entries that moved
    DateOrderFailed,  // %1 why
    DateOrderStopped, // %1 why
    MenuInsertBlank,
    MenuFields,
    FieldsTitle,
    FieldsExplanation,
    FieldsKind,
    FieldsNameF,
    FieldsNameE,
    FieldsUnit,
    FieldsSummed,
    FieldsText,
    FieldsNumber,
    FieldsTime,
    FieldsNotKept,        // %1 why
    FieldsIgnored,        // %1 the lines
    FieldsChangedOutside, // %1 the fields' captions, %2 the settings file
    LogbookNotListed,     // %1 the logbook, %2 why
    LogbookNotCounted,    // %1 the logbook, %2 why
    EntryCutShort,        // %1 the logbook, %2 the entry
    StandardOutputFailed,
    ListCount,
    ListCountFiltered, // %1 the rows shown, %2 all, %3 the filter
    ListThisLogbook,
    ListAllLogbooks,
    ListLogbookUnread,
    ListLogbookColumn,
    NameListScope,  // %1 rows shown, %2 all
    FoundEarlier,   // %1 the entry
    FoundLater,     // %1 the entry
    FoundInLogbook, // %1 the logbook, %2 the entry
    GoThereButton,
    MenuFindPrevious,
    InsertBlankRefused,
    InsertBlankDone,    // %1 the entry inserted
    InsertBlankFailed,  // %1 why
    InsertBlankStopped, // %1 why
    MenuGoToEntry,
    MenuEntries,
    EntryListTitle, // %1 the logbook's name
    EntryListUnread,
    EntryListFilter,
    MenuSwitchLanguage, // names the other language
    MenuHelpContents,
    MenuAbout,
    AboutTitle,
    AboutText, // %1 the version
    MenuUndo,
    MenuRedo,
    MenuRestoreCopy,
    UndoFailed,    // %1 what went wrong
    RedoFailed,    // %1 what went wrong
    EntryDeleted,  // %1 the entry number
    EntryErased,   // %1 the entry number
    EntryRestored, // %1 the entry number
    UndoButton,
    EraseBoxTip,
    NotATime, // %1 the text typed
    CopiesTitle,
    CopiesIntro,   // %1 the logbook, %2 the folder, %3 the daily copies kept
    CopiesHeaders, // the columns, separated by "|"
    CopyDaily,
    CopyBeforeDelete,
    CopyBeforeRestore,
    CopyBeforeImport,
    CopyBeforeReorder,
    CopyUnread, // in the table: a copy that could not be read
    RestoreButton,
    NoCopies,         // %1 the logbook, %2 the folder
    CopyNotRestored,  // %1 what went wrong
    CopyHalfRestored, // %1 what went wrong, %2 the copy kept before
    MenuNewLogbook,
    MenuOpenLogbook,
    MenuOpenFolder,
    MenuRecentFolders,
    NewLogbookTitle,
    NewLogbookExplanation, // %1 the open logbook
    NewLogbookClearsFlags, // %1 the entries selected for printing
    CaptionLogbookName,
    CaptionCarriedTotal,
    CreateButton,
    OpenButton,
    NameEmpty,
    NameWithSemicolon,
    NameEndsWithSpace,
    NameNotAFileName, // %1 the name
    NameTooLong,
    NameExists,      // %1 the name
    NameUnencodable, // %1 the label file
    CarriedTotalUnreadable,
    LabelsNotWritten, // %1 what went wrong
    OpenLogbookTitle,
    OpenLogbookExplanation,  // %1 the folder
    LogbookHeaders,          // the columns, separated by "|"
    CarriedTotalTitle,       // %1 the logbook
    CarriedTotalExplanation, // %1 the logbook
    LogbookFullAsk,          // %1 the number of entries
    StartFolderQuestion,     // %1 the folder proposed
    UseThisFolder,
    ChooseAnotherFolder,
    FolderNotOpened, // %1 the folder, %2 why
    OpenFolderTitle,
    HomeFolderRefused,   // %1 the folder proposed instead
    FolderIsLogbooksOwn, // %1 the logbook folder it belongs to
    FolderNotAFolder,
    MenuPrintWithTotals,
    PrintPageOf, // %1 the page, %2 the pages
    PrintPageTotal,
    PrintBroughtForward,
    PrintRunningTotal,
    PrintPrintedTotal,
    PrintCarriedTotal,
    NameNoteLine, // %1 the notes' caption, %2 the line
    NameEntryOf,  // %1 the entry, %2 the entries
    NameEntryCount,
    NameSearchText,
    NameEntriesBar,
    NamePhotosBar,
    NamePhoto,
    NameLogo,
    NameAddPhoto,
    NameEntryTable,
    DescribeRestore,
    DescribePrintAll,
    DescribeEntryNumber,
    DescribePhoto,
    DescribeDuration,
    EditorAlreadyOpen,
    EditorBadCommand, // %1 the variable's value
    EditorNotStarted, // %1 the program
    EditorCrashed,    // %1 the program
    EditorExitCode,   // %1 the program, %2 the code
    StatsYear,
    StatsMonth,
    StatsEntries,
    StatsDuration,
    StatsNoDate,
    StatsEmpty,
    MenuStatistics,
    MenuExportXlsx,
    MenuImportCsv,        // File > Import…: a CSV file or a dive log
    ImportTooLarge,       // %1 the file, %2 the megabytes allowed
    ImportNotText,        // %1 the file
    ImportUnclosedQuote,  // %1 the file, %2 the row
    ImportTooManyColumns, // %1 the file, %2 the row, %3 the columns allowed
    ImportNoHeader,       // %1 the file, %2 the captions expected
    ImportNoRows,         // %1 the file
    ImportDoesNotFit,     // %1 the rows, %2 the blank entries
    ImportNothingFits,
    ImportSummary,          // %1 the rows, %2 the entries' numbers
    ImportProblems,         // heading of the rows left out
    ImportWarnings,         // heading of what goes in as the files allow
    ImportCellLine,         // %1 the row, %2 the column, %3 what is wrong
    ImportRowLine,          // %1 the row, %2 what is wrong
    ImportMore,             // %1 the lines not listed
    ImportTooLongWhy,       // %1 the length, %2 the characters a field holds
    ImportUnencodableWhy,   // %1 the character, %2 its code point
    ImportLongerThanBoxWhy, // %1 the length, %2 the box's
    ImportNotATimeWhy,      // %1 the text
    ImportNotAFlagWhy,      // %1 the text
    ImportExtraCellsWhy,
    ImportUnknownColumnWhy,
    ImportDuplicateColumnWhy,
    ImportSummaryOwnNumbers, // %1 the rows, %2 the entries' numbers
    ImportNumbersUnreadable, // %1 the row
    ImportNumbersRepeated,   // %1 the row
    ImportNumbersNotBlank,   // %1 the entry
    ImportDayFirst,
    ImportMonthFirst,
    ImportYearFirst,
    ImportDatesRead, // %1 the order, %2 a date of the file, %3 how it reads
    ImportDatesConflict,
    ImportDatesUncertain,
    ImportUnitHoursMinutes,
    ImportUnitMinutesSeconds,
    ImportUnitMinutes,
    ImportUnitDecimalHours,
    ImportDurationsRead,    // %1 the unit
    ImportControlWhy,       // %1 the code point
    ImportNotADurationWhy,  // %1 the text
    ImportNotesOverflowWhy, // %1 what does not fit
    ImportDuplicateWhy,     // %1 the logbook, %2 the entry
    ImportNotADateWhy,      // %1 the text
    ImportLineBreakWhy,
    ImportTimeIntoNotesWhy,      // %1 the text
    ImportDisagreesKeptTimesWhy, // %1 the file's duration, %2 the times'
    ImportDisagreesKeptFileWhy,  // %1 the file's duration, %2 the times'
    ImportDuplicateKeptWhy,      // %1 the logbook, %2 the entry
    ImportNothingToImportWhy,
    ImportDialogTitle, // %1 the file
    ImportDialogExplanation,
    ImportLeaveOut,
    ImportDateOrderCaption,
    ImportDurationUnitCaption,
    ImportKeepFileDurations,
    ImportKeepDuplicates,
    ImportTimesIntoNotes,
    ImportButton,
    ImportColumnNotPlaced, // %1 the column's header
    ImportNoSuchColumn,    // %1 the name given
    ImportAllDuplicates,
    ImportDateOrderNeeded,      // %1 a date of the file
    ImportDisagreementsNeed,    // %1 the rows
    ImportFailed,               // %1 what went wrong
    ImportStopped,              // %1 what went wrong
    ImportNotBlank,             // %1 the entry
    ImportDone,                 // %1 the rows, %2 the entries' numbers
    ImportRefusedAll,           // the command line: not every row can go in
    ImportLocked,               // %1 the folder
    ImportBusy,                 // %1 the folder
    CommandLineLockNotAFile,    // %1 the lock's path, %2 what it is (DescribeFailure)
    CommandLineLockedElsewhere, // %1 the folder, %2 the other machine
    CommandLineImportStopped,   // %1 why, %2 the copy made before the import
    CommandLineImportReadOnly,  // %1 the folder
    StatsTitle,                 // %1 the logbook
    StatsGroupBy,
    StatsValueSum,      // %1 the field's name
    StatsValueLargest,  // %1 the field's name
    StatsValueSmallest, // %1 the field's name
    StatsValueAverage,  // %1 the field's name
    StatsValueNotRead,  // %1 the field's name
    NotCounted,         // %1 how many texts of a field that counts do not read
    PrintNotCounted,    // %1 how many on the page, %2 to date
    StatsAllLogbooks,
    StatsChartHours,
    StatsChartEntries,
    StatsCopy,
    StatsSaveChart,
    StatsChartPart, // %1 the groups drawn, %2 the groups
    ChangedOutside, // %1 the folder of the copies, %2 the day's copy
    XlsxTotalNote,
    NameMenuBar,
    NameClearFilter,
    NameStatisticsSplitter,
    StatsChartValue,
    DescribeStatisticsChart,
    // A change of both files of a logbook that did not finish (its journal was left).
    ChangeDelete,
    ChangeDateOrder,
    ChangeInsert,
    ChangeImport,
    ChangeRestoreCopy,
    ChangeUndo,
    ChangeOfSomeKind,
    JournalPutBack,    // %1 the change (Change...), %2 the copy it was put back from
    JournalNotPutBack, // %1 the change, %2 what went wrong, %3 the copy
    JournalElsewhere,  // %1 the change, %2 the other computer, %3 the journal, %4 the copy
    JournalUnreadable, // %1 the journal, %2 what went wrong
    JournalNotRemoved, // %1 the journal, %2 what went wrong
    JournalStays,      // %1 the journal, %2 what went wrong
    JournalReadAsIs,   // %1 the change, %2 the journal
    // The logbooks as one history: the logbook in use, visits, conflict copies.
    NoSuchLogbook,        // %1 the name, %2 the folder
    LanguageKeptLogbook,  // %1 the logbook kept, %2 the label file, %3 the logbook it named
    LanguageWhichLogbook, // %1 the other language's label file, %2 the logbook it names, %3 the one
                          // in use
    KeepThisLogbook,      // %1 the logbook in use
    SwitchToOtherLogbook, // %1 the other logbook
    VisitText,            // %1 the logbook visited, %2 the logbook in use
    VisitTitle,
    MenuBack,
    BackButton,
    NextLogbookFollows,    // %1 the full logbook, %2 the logbook that follows it
    ConflictCopyLine,      // %1 the copy, %2 what it is a copy of, %3 its date
    ConflictCopiesFound,   // %1 the copies, a line each
    ConflictCopiesLeftOut, // %1 the copies
    CommandLineLogbookWithAll,
    ImportTwoDigitYears,         // %1 the dates, %2 the first year, %3 the last year
    ImportDurationUnitConflict,  // %1 a duration of the file
    ImportDurationUnitUncertain, // %1 a duration of the file, %2 how it reads
    ImportDurationUnitNeeded,    // %1 a duration of the file, %2 the units with how each reads it
    MenuKeepProportions,
    MenuFitForm,
    MenuZoomIn,
    MenuZoomOut,
    MenuActualSize,
    MenuLargerPhoto,
    PhotoNotShown, // %1 the photo's name
    // Edit > Captions…: the label files' lines in a table.
    MenuCaptions,
    CaptionsTitle,
    CaptionsExplanation,
    CaptionsLine,
    CaptionsElement,
    CaptionsWhat,
    CaptionsFrench,
    CaptionsEnglish,
    CaptionsMissing,        // %1 the label file
    CaptionsCannotEdit,     // %1 the label file, %2 what went wrong
    CaptionsByCommands,     // the logbook's name and carried total
    CaptionsSemicolon,      // a ";" typed
    CaptionsUnencodable,    // %1 the character, %2 the label file
    CaptionsNotSaved,       // %1 what went wrong
    CaptionsChangedOutside, // %1 the label files
    CaptionsSave,
    CaptionsSaved, // %1 the label files written
    // Dive logs (UDDF, Subsurface XML) brought in.
    DiveLogTooLarge,       // %1 the file, %2 the limit in MiB
    DiveLogMalformed,      // %1 the file, %2 the line, %3 the column, %4 the reader's words
    DiveLogDeclaration,    // %1 the file, %2 the line
    DiveLogTooDeep,        // %1 the file, %2 the line, %3 the depth allowed
    DiveLogNotOne,         // %1 the file, %2 its root element
    DiveLogMissingLink,    // %1 the file, %2 the dive's line, %3 the id named
    DiveLogRefused,        // %1 why (one of the above)
    DiveLogLeftOut,        // %1 what, each with the number of dives or sites holding it
    DiveLogOffsetsLeftOut, // %1 how many start times, %2 the first
    DiveLogCounted,        // %1 the column, %2 the note line, %3 its unit
    ImportDiveLine,        // %1 the dive, %2 why
    ImportDiveCellLine,    // %1 the dive, %2 the column, %3 why
    ImportNoDateWhy,
    ImportColumnLeftOutWhy,
    ImportColumnLine, // %1 the column, %2 why
    ImportNoHeaderBox,
    ImportDateAndStart, // %1 the first field's caption, %2 the start's
    ImportWhatFits,     // %1 the blank entries
    ImportLeftForLater, // %1 the rows that do not fit
    ImportSameStartWhy, // %1 the dive with the same date and time
    // The printout's place to sign and its page codes.
    PrintCertifyStatement,
    PrintCertifyName,
    PrintCertifySignature,
    PrintCertifyDate,
    PrintPageCode, // %1 the code
    MenuPrintCertify,
    MenuPrintCodes,
    CertifyNameTitle,
    CertifyNameExplanation,
    CertifyNameCaption,
    PrintNumberHeading,
    MenuPrintColumns,
    // The chain's order as the settings keep it.
    ChainFollowsGone, // %1 the logbook, %2 the one it follows, which is gone
    ChainTwoFollow,   // %1 the logbooks, %2 the one they follow
    ChainManyFirsts,  // %1 the logbooks
    ChainLoop,        // %1 the logbooks
    ChainHeader,
    NameEntryInHistory, // %1 the entry, %2 the entries, %3 its number in the history
    TitleWithNumber,    // %1 the logbook, %2 the displayed entry's number in the history
    PrintHistoryHeading,
    MenuChain,
    ChainTitle,
    ChainExplanation,
    ChainColumns, // the table's headings, separated by "|"
    ChainUp,
    ChainDown,
    ChainKeep,
};

// The caption of a column of a dive log's table (dive_log.h, DiveColumn),
// with its unit ("Max depth (m)") or without.
QString DiveColumnName(int column, const QString& languageCode, bool withUnit);

// What line (1 to 28) of a label file labels: the element and where it is in
// the window, in the language of languageCode.
QString CaptionLinePlace(int line, const QString& languageCode);

// Whether a message only informs (a photo name, a renamed copy, a label file
// that stands in): within one command, a failure is never replaced by a notice.
bool IsNotice(Message message);

// The text of a message in the language of languageCode ("F": French, any
// other letter: English), with %1, %2 ... replaced by args.
QString MessageText(Message message, const QString& languageCode, const QStringList& args = {});

// The one order of texts in the current language: the list, the statistics,
// anything the program sorts by name ("É" among the "E", "9 m" before "32 m").
QCollator TextOrder(const QString& languageCode);

// A name from a file, cut to a length a message can show ("…" marks the cut).
QString Shortened(const QString& name, qsizetype shown = 80);

// What went wrong with a file, as a clause that fits in the messages above.
QString DescribeFailure(const files::Status& status, const QString& languageCode);

} // namespace labels
