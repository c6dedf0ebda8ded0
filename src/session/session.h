// One working folder as the program works on it: its files' names, its
// labels, its lock, its daily copy and its open logbook. The window and the
// command line both drive a Session; it decides, they show. Its use cases
// return what happened and what to tell, and never show anything.
#pragma once

#include "csv/csv_import.h"
#include "csv/dive_log.h"
#include "files/folder_files.h"
#include "files/status.h"
#include "labels/field_kinds.h"
#include "labels/folder_labels.h"
#include "labels/message_id.h"
#include "logbook/entry_table.h"
#include "logbook/logbook.h"
#include "logbook/summary.h"
#include "printing/printout.h"
#include "session/folder_lock.h"
#include "session/history.h"
#include "stats/statistics.h"
#include "store/backup.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace session {

// One thing to tell the user, in the program's own words.
struct Told
{
    labels::Message message;
    QStringList args;
    // It says a step of the history was done: a window shows it as its
    // notice, whose button undoes the step.
    bool stepDone = false;

    static Told StepDone(labels::Message message, QStringList args)
    {
        return {message, std::move(args), true};
    }
};

// What a use case did: done, or not, and what to tell (in the order it arose).
struct Outcome
{
    bool done = true;
    QList<Told> told;
    files::Status status = files::Status::Success(); // the failure behind it, when one is
    // Refused before the displayed entry changed: what the window shows of it
    // (its photo included) stays as it is.
    bool shownStays = false;

    static Outcome Failed(labels::Message message, QStringList args = {})
    {
        return {false, {{message, std::move(args)}}, files::Status::Success()};
    }
};

// A CSV file or a dive log read and planned into the logbook's blank
// entries, nothing written yet.
struct PlannedImport
{
    QString source;    // the file, as the user named it
    csv::CsvRows rows; // its rows, read once (a dive log's: a row per dive)
    // A dive log's own: the kinds proposed for its columns, what it left out
    // (its rows moved into rows above).
    std::optional<csv::DiveLog> diveLog;
    csv::ImportTarget target; // the logbook and the folder it goes into
    csv::ImportChoices choices;
    csv::ImportPlan plan;
    csv::ImportReport report; // what the user is told before anything is written
};

// Who drives the session: what is told differs where the user can or cannot
// act on it (a window has Undo; a task ends when it is done).
enum class Driver
{
    Window,
    Task,
};

class Session
{
public:
    // folder: the working folder. languageCode: the letter the messages use
    // until the folder's language file is read (the system's, outside a
    // logbook folder).
    Session(const QString& folder, const QString& languageCode, Driver driver = Driver::Window);

    const files::FolderFiles& Files() const { return m_files; }
    const QString& Language() const { return m_language; }
    void SetLanguage(const QString& languageCode) { m_language = languageCode; }
    // A message of the program in the session's language.
    QString Text(labels::Message message, const QStringList& args = {}) const;
    QString Text(const Told& told) const { return Text(told.message, told.args); }
    // Why a file operation failed, in the session's language.
    QString Describe(const files::Status& status) const;

    // The language a window's start speaks from its first message on: the
    // folder's language file's; for a new folder (no language file) the
    // system's, systemLanguage; French when the file cannot be read. Returns
    // whether the folder is new.
    bool ChooseStartLanguage(const QString& systemLanguage);
    // A new folder (ChooseStartLanguage said so) gets the shipped files it
    // lacks, its language file naming the system's language. Nothing is
    // overwritten; a file that cannot be written is told (InstallFailed).
    Outcome InstallShipped(const QString& systemLanguage);

    // The folder's lock, one rule for window and command line. A lock
    // another machine holds is taken over only when the user says so.
    // A lock that is not a file, or a folder that cannot hold one, opens the
    // logbook for reading only.
    FolderLock::Outcome Lock();
    bool TakeOverLock() { return m_lock.TakeOverFromElsewhere(); }
    // What to tell of a lock's outcome: nothing when held, the refusal or the
    // notice otherwise (a task refuses a lock another machine holds, naming it).
    Outcome Refusal(const FolderLock::Outcome& lock) const;

    // The logbook the folder's label file names, found as the window finds
    // it, writing nothing: its labels (both languages' headers for the
    // import) and its entry file. A failure names what is missing.
    Outcome FindLogbook();
    // Reads the folder's labels as a window shows them (missing files are
    // installed): the language and the logbook's name follow them.
    const labels::FolderLabels& ReadLabels();
    // The open logbook's name, kept after the labels named another that could not be opened.
    void KeepLogbookName(const QString& name) { m_labels.logbookName = name; }
    const labels::FolderLabels& Labels() const { return m_labels; }
    // The logbook shown: the one in use, or the one visited (history.h).
    const QString& LogbookName() const { return m_labels.logbookName; }
    // The logbook the label files name.
    const QString& LogbookInUse() const { return m_inUse; }
    // The logbooks of the folder as one history: visits, the chain, conflict copies.
    session::History& LogbookHistory() { return m_history; }
    const session::History& LogbookHistory() const { return m_history; }
    // A task works on logbook instead of the one in use (--logbook), the
    // label files untouched: FindLogbook finds it. Refused (said) when the
    // folder has no such logbook, or when it names another computer's copy.
    Outcome UseLogbook(const QString& logbook);
    // Whether the folder holds a logbook of that name (another computer's copy is none).
    bool FindsLogbook(const QString& logbook) const;
    // The open logbook's files, for its copies in BACKUP.
    store::LogbookFiles LogbookFiles() const;

    // Opens (or creates) the folder's print-flag file, before any logbook;
    // a failure is the caller's to tell (status).
    Outcome OpenPrintFlags();
    // Opens (or creates) the logbook the labels name and shows entry first;
    // the one open before stays open when this one cannot be. Tells a name
    // that cannot make a file, a logbook that is read-only (once a session),
    // a short entry file and an entry that could not be read. atStart: a
    // failure to open is left to the caller to tell (status), the program
    // cannot go on.
    Outcome OpenLogbook(int first, bool atStart);

    // Opens the logbook found for reading only, creating and changing nothing.
    Outcome OpenForReading();
    // Opens the logbook found for writing (the lock must be held), once a
    // change left unfinished is put back (FinishInterruptedChange).
    Outcome OpenForWriting();

    // A change of both files of a logbook (a delete, a date order, an insert,
    // an import, a restore of a copy) that did not finish: its journal is in
    // the folder. With the folder's lock held, on the computer that wrote it:
    // both files are put back from the copy the journal names, the journal
    // is removed and the user told. Left by another computer, unreadable, or
    // when the files cannot be put back, nothing is written and the logbook
    // opens read-only, said. Call it before the files are opened.
    // Without the lock, it is said as UnfinishedChangeNotice says it.
    Outcome FinishInterruptedChange();
    // What a task that only reads says of such a change: its files are read as they are.
    Outcome UnfinishedChangeNotice() const;
    logbook::Logbook& Book() { return m_book; }
    const logbook::Logbook& Book() const { return m_book; }

    // Shows the entry at position p as a move shows it: the displayed entry
    // was left before. The totals are read again from the file, which another
    // program may have changed. A failed read is told.
    Outcome Arrive(int p);
    // Refresh: the displayed entry saved with its duration computed (a failed
    // save is told), and the totals read again whatever the save did.
    Outcome Refresh(const store::Entry& shown);
    // What to tell of a failed save, and the sentence that says what the
    // file holds for the entry after it.
    Told SaveFailure(const logbook::SaveOutcome& saved) const;
    QString HeldText(store::HeldAfterFailure held) const;

    // The program is ended from outside: the displayed entry is saved as a
    // close saves it; when that fails, the typed entry goes into the rescue
    // file beside the logbook (each field under its caption, in the files'
    // 8-bit text), which the next start names. Nothing is written afterwards.
    void SaveBeforeEnd(const store::Entry& shown);
    // What the start tells of a rescue file left by an earlier end.
    Outcome RescueLeft() const;

    // Logbooks over the years (logbooks.cpp).
    // The name proposed after the open logbook's: its number plus one, or " 2"
    // added; a name the folder holds already is passed over.
    QString NextLogbookName() const;
    // Why a name cannot be a logbook's, in the program's words; empty when it can.
    // mayExist: the name of a logbook to open rather than to make.
    QString NameRefusal(const QString& name, bool mayExist) const;
    // Hours, or hours and two-digit minutes: what the totals read as a carried total.
    static bool IsCarriedTotal(const QString& text);
    // The carried total kept for a logbook of the folder, else the open one's:
    // what opening it proposes, and what stands when it opens from the list.
    QString CarriedTotalFor(const QString& logbook) const;
    // Whether the user declined to start the next logbook when this one was
    // full (a start then does not ask again), and keeping that answer.
    bool NextLogbookDeclined(const QString& logbook) const;
    files::Status KeepNextLogbookDeclined(const QString& logbook, bool declined);
    // The open logbook's entries as a table, for a list (whichever logbook is
    // open later: the model reads through the same store).
    std::unique_ptr<logbook::EntryTableModel> EntryTable();
    // The open logbook's entry file, as its store reads it.
    QString EntryFilePath() const { return m_book.Store().EntryFilePath(); }
    // How many entries are selected for printing.
    int CountPrintFlags() { return m_book.Store().CountPrintFlags(); }
    // The logo, a picture of the photo folder, kept in the language file.
    Outcome KeepLogo(const QString& name);
    // Writes name and carried on lines 1 and 2 of the label files naming the
    // open logbook and opens that logbook at entry 1 (the displayed entry
    // saved before). When it cannot, the label files are put back and the
    // open logbook stays. Each logbook's carried total is kept in the folder
    // settings. The labels are read again either way.
    Outcome SwitchLogbook(const QString& name, const QString& carried);
    // The logbooks of the folder (every entry file, whatever the case of its
    // name), in the language's order of texts, each in a few figures.
    struct LogbookRow
    {
        QString name;
        logbook::Summary summary;
    };
    std::vector<LogbookRow> Logbooks() const;
    // The logbooks of the folder in the chain's order: the order kept in the
    // folder settings (History::KeepChain); until one is kept, and after the
    // logbooks it does not name, by the total carried into each (kept in the
    // folder settings; the open one's from its label file; none kept counts
    // as 0:00), then by name.
    struct ChainLink
    {
        QString name;
        QString entryFile;
        bool open = false; // the file the open logbook's store reads, whatever the labels say
    };
    std::vector<ChainLink> Chain() const;
    // The same, with what the kept order could not place said in problems.
    std::vector<ChainLink> OrderedChain(QStringList* problems) const;
    // The chain for --logbooks: a header line, then a tab-separated line a
    // logbook in order: its place, name, entries used, first and last number
    // in the history, carried total, total of the durations, grand total. A
    // logbook that cannot be read is a line saying so, and the numbers after
    // it are unknown ("?"). problems: what the kept order could not place.
    Outcome ChainLines(QByteArray& lines, QStringList& problems) const;
    // The chain's logbooks in order, each with what its files hold and its
    // carried total as kept; problems as OrderedChain says them.
    struct ChainRow
    {
        QString name;
        logbook::Summary summary;
        QString carried;
    };
    std::vector<ChainRow> ChainRows(QStringList* problems = nullptr) const;
    // The first and last number in the history of each row's entries, the
    // rows taken in the order given: empty for a logbook without entries,
    // "?" from a logbook that cannot be read on.
    struct ChainNumbers
    {
        QString first;
        QString last;
    };
    std::vector<ChainNumbers> NumberChain(const std::vector<ChainRow>& rows) const;
    // The number the history starts from: the entries kept before the first
    // logbook ([History] StartNumber in the folder settings; 0 without it).
    int StartNumber() const;
    // The number in the whole history of the open logbook's entry at
    // position p as its file holds it: the starting number, the entries that
    // are not blank before it in the chain, plus one. Nothing for a blank
    // entry, or when an earlier logbook cannot be read (never a wrong number).
    std::optional<int> HistoryNumber(int p) const;
    // The starting number and the entries of the logbooks before the open
    // one in the chain; nothing when one of them cannot be read.
    std::optional<int> EntriesBefore() const;
    // Where a text that a search did not find past the displayed entry does
    // occur: earlier in this logbook (later, for a backward search), else in
    // another logbook of the chain (the ones after the open one first; before
    // it, backward). Nothing is shown or written; told says where.
    struct Elsewhere
    {
        int position = -1; // -1: nowhere
        QString logbook;   // empty: the open one
    };
    Outcome FindElsewhere(const QString& text, bool backward, Elsewhere& where);
    // Find: the next entry after the displayed one that holds text (the
    // nearest before it, backward), or without text the first blank entry
    // from entry 2 on; shown is what the window's boxes hold, saved first as
    // a move saves it. result says what came of it, and outcome what went
    // wrong (a save, the found entry's read). Not found, elsewhere is where
    // the text does occur (as FindElsewhere finds it), with what to say of it.
    struct Search
    {
        logbook::SearchOutcome::Result result = logbook::SearchOutcome::Result::NotFound;
        Outcome outcome;
        Elsewhere elsewhere;
        std::optional<Told> elsewhereSaid; // none: the text occurs nowhere else
    };
    Search Find(const QString& text, const store::Entry& shown, bool backward);
    // The entries that are not blank, of the logbook found or of the whole
    // chain, as UTF-8 lines: the entry number, the logbook's name, then
    // fields 1 to 15 as stored, tab-separated (a tab or line break inside a
    // field becomes a space). With text, only the entries that hold it as Find
    // finds it. A logbook that cannot be read is told and left out.
    Outcome ListEntries(bool allLogbooks, const QString& text, QByteArray& lines, int& listed);

    // After the label file was edited: the labels read again, and the
    // logbook they name opened when it is another (the open one stays open
    // and named when it cannot be, or when the label file cannot be read).
    // withTotals: the totals are computed again (the carried total may have changed).
    Outcome AfterLabelEdit(const QString& nameBefore, bool withTotals);

    // The copies of the open logbook in BACKUP, newest first, each in a few figures.
    struct CopyRow
    {
        store::BackupCopy copy;
        logbook::Summary summary;
    };
    std::vector<CopyRow> Copies() const;
    // Puts a copy in place of the open logbook's files (a copy of them made
    // first), then opens the logbook again from what they hold: another
    // logbook, whose history starts afresh. The files are closed meanwhile
    // (Windows renames no open file).
    Outcome RestoreCopy(const store::BackupCopy& copy);

    // Switches the language letter of the language file to the other one. A
    // language without a readable label file is not switched to. When the
    // other label file names another logbook (History::OtherLanguageLogbook),
    // keepLogbook says which stands: true, the logbook in use (that file's
    // line 1 is set to it, its other bytes kept, and the user told); false,
    // the other (opened, never made; when it cannot be, nothing changes).
    // The labels are read again.
    Outcome SwitchLanguage(bool keepLogbook = false);

    // Date order (the displayed entry saved before): how many entries would
    // move, and the copy in BACKUP made first; then the reorder itself, one
    // step of the history.
    Outcome PlanDateOrder(int& moved, QString& copy);
    Outcome PutInDateOrder();
    // A blank entry at the displayed position, the later ones moved down by
    // one (the displayed entry saved before); the same copy in BACKUP first.
    Outcome InsertBlank();
    // Erases the displayed entry into the scratch entry: the boxes as shown
    // (unsaved edits and flag included) are what a restore gives back; when
    // they cannot be kept, nothing is erased (the save's failure said first).
    // Done, it says EntryErased (the window's notice).
    Outcome EraseDisplayed(const store::Entry& shown);
    // The erased entry over the displayed one; nothing changes when it cannot
    // be read (EntryUnread said first). Done, it says EntryRestored.
    Outcome RestoreErased();
    // Deletes the displayed entry (unsaved edits go with it), the logbook's
    // files copied into BACKUP first: without that copy nothing is deleted.
    // Done, it says EntryDeleted (the window's notice with its Undo button).
    Outcome DeleteDisplayed();

    // A copy a day into BACKUP; one that cannot be made is told.
    Outcome MakeDailyCopy(const QDate& today);

    // Outputs of the open logbook. A target is never one of the program's
    // own files, a copy, a photo or anything but a file, however it is reached.
    Outcome ExportCsv(const QString& target);
    Outcome ExportXlsx(const QString& target);
    // The CSV text, for standard output.
    Outcome CsvText(QByteArray& text);
    // The printout (selected entries, or every one that is not blank).
    Outcome GatherPrintout(printing::PrintChoice choice, printing::Printout& printout);
    Outcome PrintPdf(const QString& target, printing::PrintChoice choice);
    // The name printed on the line to sign (kept in the folder settings;
    // nothing when none was ever given), and keeping it (empty: a blank line).
    std::optional<QString> CertifyName() const;
    Outcome KeepCertifyName(const QString& name);
    // A line a page of the printout: its number, its first and last entries,
    // its code (printing::PageCodes), tab-separated; for --page-codes.
    Outcome PageCodeLines(printing::PrintChoice choice, QByteArray& lines);
    // The statistics of the open logbook, or of every logbook of the folder.
    Outcome Statistics(const stats::By& by, bool allLogbooks, stats::Table& table);

    // The import of a CSV file into the open logbook's blank entries: read
    // and planned first (nothing written), then run. The file is read with
    // what the folder holds (the open logbook's blank entries and date form,
    // every logbook's entries for the duplicates) and planned with the
    // columns chosen last time for its header, else as its header proposes.
    // listed: lines of each list the report shows (-1: all).
    // A file whose content is XML is read as a dive log (UDDF or Subsurface)
    // unless csvOnly (--import-csv); the kinds it proposes are set on the
    // fields that receive them (when they have none) once the import is run.
    Outcome PlanImport(const QString& source, PlannedImport& planned, int listed = -1,
                       bool csvOnly = false);
    // A CSV file whose first row is a row, not a header (noHeader), or the
    // file read as it was: its columns are then "#1", "#2" …; planned again.
    void SetNoHeader(PlannedImport& planned, bool noHeader, int listed = -1) const;
    // Plans again after planned.choices changed; nothing is read.
    void Replan(PlannedImport& planned, int listed = -1) const;
    // The kinds of the open logbook's fields that count (Vantorix.INI), and
    // keeping them; a settings file that cannot be written is told.
    // ignored, when given: the lines of the section that could not be read.
    labels::FieldKinds FieldKinds(QStringList* ignored = nullptr) const;
    // shown: the kinds the user saw (FieldKinds() when the dialog opened);
    // only those changed from them are written, and a field another program
    // changed since is said (FieldsChangedOutside), not written over.
    Outcome KeepFieldKinds(const labels::FieldKinds& shown, const labels::FieldKinds& kinds);

    // Runs the plan and remembers its choice of columns for the file's header.
    Outcome RunImport(const PlannedImport& planned);

private:
    // The chain's order before any was kept: by carried total, then by name.
    std::vector<ChainLink> UsualChain() const;
    // Plans the rows read against what the folder holds.
    Outcome PlanRead(PlannedImport& planned, int listed);
    friend class History;
    // The label files whose line 1 names the logbook in use (the current one always).
    QStringList LabelFilesNamingOpenLogbook() const;
    // A logbook of the chain read whole for reading only, creating nothing.
    files::Status ReadLogbook(const QString& entryFile, store::EntrySpan& span) const;
    // The path of a copy of the open logbook in BACKUP, as the user is told it.
    QString CopyPath(const QString& stem) const;
    // Before a change of both files: copied is the copy into BACKUP (as
    // <stem>.DON and .IMP), already made and flushed; then the journal naming
    // it is written. A failure of either means the change is not made.
    files::Status BeginChange(const QString& command, const QString& stem, files::Status copied);
    // After it: the journal removed; when it cannot be, that is said.
    void EndChange(Outcome& outcome);
    // The message that names a change of a journal.
    static labels::Message ChangeName(const QString& command);
    // A target an output may write: one of the folder's own files refused.
    Outcome CheckTarget(const QString& target, labels::Message refused) const;

    files::FolderFiles m_files;
    Driver m_driver;
    QString m_language;
    FolderLock m_lock;
    labels::FolderLabels m_labels;
    // The open logbook's kinds of fields, read once each time the labels are
    // read (the window, the list, the statistics and the outputs ask often).
    mutable std::optional<labels::FieldKinds> m_kinds;
    mutable QStringList m_kindsIgnored;
    QString m_entryPath;   // the entry file found
    QString m_inUse;       // the logbook the label files name
    QString m_taskLogbook; // a task's --logbook, instead of the one in use
    logbook::Logbook m_book;
    session::History m_history{*this};
    // The starting number and the entries of the logbooks before the open
    // one in the chain, counted once a logbook opened (unknown: an earlier one
    // cannot be read).
    mutable std::optional<std::optional<int>> m_entriesBefore;
    bool m_readOnlyTold = false; // the user knows the logbook is read-only
};

} // namespace session
