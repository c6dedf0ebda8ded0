// The open logbook: its files, the displayed entry and the rules of the commands
// that change them. No widgets: the window shows what this holds and hands back
// what the user typed.
#pragma once

#include "files/status.h"
#include "store/entry_store.h"
#include "totals/totals.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <vector>

namespace logbook {

// The outcome of a save: what went wrong and what the file holds for the entry.
struct SaveOutcome
{
    files::Status status = files::Status::Success();
    store::HeldAfterFailure held = store::HeldAfterFailure::OldEntry;
    bool wrote = false; // the entry differed from what was shown and went to the file

    bool Succeeded() const { return status.Succeeded(); }
};

// How the displayed entry is saved.
enum class Leave
{
    WithDuration, // its duration computed from its times first, as a move saves it
    AsShown,      // as the boxes hold it (a print flag ticked, the scratch entry)
    // Calculate/Refresh, the user's own request: the duration the times give
    // whenever they give one, changed or not; the stored one when they do not.
    Recompute,
};

struct SearchOutcome
{
    enum class Result
    {
        Found,    // the entry at position is displayed
        NotFound, // no entry after the displayed one holds the text
        Full,     // the blank search found no blank entry
        NotSaved, // the displayed entry could not be saved: nothing else was done
        NotRead,  // the entries could not be read
    };
    Result result = Result::NotFound;
    int position = -1;
    SaveOutcome saved;                             // the save of the entry left
    files::Status read = files::Status::Success(); // the scan's or the found entry's read
};

struct DeleteOutcome
{
    files::Status backup = files::Status::Success(); // the copy made first; without it, nothing
    files::Status deleted = files::Status::Success();
    files::Status shown = files::Status::Success(); // the read of the entry shown afterwards
};

// The outcome of an undo or a redo.
struct TravelOutcome
{
    bool done = false;           // a step was undone or redone
    bool changedOutside = false; // the files no longer hold what the step left: nothing written
    int position = -1;           // the entry it concerned, now shown
    files::Status status = files::Status::Success(); // the files' read or write
    files::Status shown = files::Status::Success();  // the read of the entry shown afterwards
    bool textFiles = false; // the step rewrote text files beside the logbook (RecordFileStep)
    QString changedFile;    // with changedOutside, the text file another program changed
};

// A text file beside the logbook as a step found and left it (nullopt: no such file).
struct FileVersions
{
    QString path;
    std::optional<QByteArray> before;
    std::optional<QByteArray> after;
};

struct ImportOutcome
{
    int notBlank = -1; // a position that was to be filled holds something now: nothing done
    files::Status read = files::Status::Success();   // the check that the positions are blank
    files::Status backup = files::Status::Success(); // the copy made first; without it, nothing
    files::Status written = files::Status::Success();
    files::Status shown = files::Status::Success(); // the read of the entry shown afterwards
    bool Succeeded() const
    {
        return notBlank < 0 && read.Succeeded() && backup.Succeeded() && written.Succeeded();
    }
};

// Putting the entries in date order: how many move, and what happened.
struct ReorderOutcome
{
    int moved = 0; // entries that change position (0: in date order already, nothing written)
    files::Status read = files::Status::Success();
    files::Status backup = files::Status::Success(); // the copy made first; without it, nothing
    files::Status written = files::Status::Success();
    files::Status shown = files::Status::Success();
    bool Succeeded() const { return read.Succeeded() && backup.Succeeded() && written.Succeeded(); }
};

// Which of the displayed entry's times the user changed since it was shown:
// only those are read as times (an entry that is only browsed keeps what its
// file holds, duration included).
struct TypedTimes
{
    bool start = false;
    bool end = false;
};

// Whether position p of span holds text in one of the fields Find searches
// (1 to 12), without regard to case or accents: folded is files::FoldedUtf8 of the text.
bool EntryHolds(const store::EntrySpan& span, int p, QByteArrayView folded);

class Logbook : public QObject
{
    Q_OBJECT
public:
    explicit Logbook(QObject* parent = nullptr);
    // The history goes without a word: whoever listens may be gone already.
    ~Logbook() override { m_history.blockSignals(true); }

    // The files. A folder where the program cannot keep its lock opens them
    // for reading only.
    void OpenOnlyForReading() { m_store.OpenOnlyForReading(); }
    files::Status OpenPrintFlagFile(const QString& path);
    // Opens (or creates) the entry file and shows entry position first; the
    // one open before stays open when this one cannot be. read tells whether
    // the shown entry could be read.
    files::Status OpenEntryFile(const QString& path, int first, files::Status* read = nullptr);
    // Opens an existing logbook for reading only, creating and changing
    // nothing, for a task that reads it whole (an export, a printout): no
    // entry is shown, no total computed. A missing print-flag file reads as flags of 0.
    files::Status OpenForReading(const QString& entryPath, const QString& flagPath);
    bool IsOpen() const { return m_store.IsEntryFileOpen(); }
    // Whether the files refuse writing: then nothing is ever written.
    bool IsReadOnly() const;
    store::EntryStore& Store() { return m_store; }
    const store::EntryStore& Store() const { return m_store; }
    // Closes the files: after the end of the session, nothing more is written.
    void Close();
    // Closes both files, while they are replaced; OpenPrintFlagFile and
    // OpenEntryFile open them again.
    void CloseFiles();

    // The total carried from earlier logbooks, H:MM; the totals follow it.
    void SetCarriedTotal(const QString& carriedTotal);
    const QString& CarriedTotal() const { return m_carriedTotal; }
    const totals::Totals& Totals() const { return m_totals; }
    void ComputeTotals();

    // The displayed entry: its position and the entry as it was shown (read,
    // or last saved). Its boxes may hold more than that: the user's edits.
    int CurrentEntry() const { return m_current; }
    const store::Entry& LoadedEntry() const { return m_loaded; }
    // An entry whose read failed is shown empty and is never saved over.
    bool IsDisplayedEntryUnread() const { return m_unread; }
    // Whether the displayed entry can be changed: a writable logbook, an entry that was read.
    bool CanChangeDisplayedEntry() const { return !IsReadOnly() && !m_unread; }

    // The entry with the duration its times give; unchanged in a read-only
    // logbook. A time the user changed is read as one (ReadTypedTime) and
    // written HH:MM; one that is not a time stays as typed and the entry gets
    // no duration. When neither time changed, the stored duration stays (an
    // imported duration without times survives an edit of the notes).
    // recompute: as Leave::Recompute saves it.
    store::Entry WithDuration(const store::Entry& shown, bool recompute = false) const;
    // Which times of shown differ from the displayed entry as it was shown,
    // or were typed and saved as shown (a print tick, a photo added, a
    // restore) without a duration yet: the leave still gives them theirs.
    TypedTimes ChangedTimes(const store::Entry& shown) const;

    // Saves what the boxes show for the displayed entry, when it differs from
    // the entry as it was shown; never in a read-only logbook or over an entry
    // that could not be read. So an entry the user did not change is never
    // written by a move (no byte of it, duration included), and one changed on
    // disk by another program while it was displayed is never written over.
    // The totals follow when the duration changed.
    SaveOutcome SaveDisplayed(const store::Entry& shown, Leave how);
    // Shows the entry at position p, saving nothing: entryShown tells the
    // window. A failed read shows it empty and locked.
    files::Status Show(int p);

    // The print flag of the displayed entry as ticked, saved with the boxes' texts.
    SaveOutcome SetPrintFlag(const store::Entry& shown, bool printed);
    // Print all switched either way: the displayed entry's flag goes to 0
    // (saved with its texts when it was ticked, told by flagSaved), then every flag.
    files::Status ClearPrintFlags(const store::Entry& shown, SaveOutcome* flagSaved);

    // Erase: the boxes as shown, unsaved edits and flag included, go into the
    // scratch entry, then the displayed entry becomes blank. kept fails when
    // the scratch entry could not be written (nothing is erased).
    files::Status Erase(const store::Entry& shown, SaveOutcome* kept);
    // Restore: the scratch entry over the displayed one, whatever it holds.
    // read fails when the scratch entry cannot be read (nothing changes).
    SaveOutcome Restore(files::Status* read);
    // Delete: a copy of the logbook first (made by backup), then every later
    // entry moves up one position; the scratch entry becomes blank. Unsaved
    // edits of the displayed entry go with it.
    DeleteOutcome Delete(const std::function<files::Status()>& backup);

    // Import: entries into blank positions (in increasing order), never over an
    // entry that holds something. A copy of the logbook first (made by
    // backup), then one write per run of adjacent positions; one step of the
    // history. The first entry filled is shown. The displayed entry must have
    // been saved before.
    ImportOutcome Import(const std::vector<std::pair<int, store::Entry>>& placed,
                         const std::function<files::Status()>& backup);
    // Date order: the entries that are not blank, put in the order of the
    // date of their first field (entries whose first field is no date keep
    // their order after the dated ones), into the positions they held: blank
    // entries stay where they are. Every byte of an entry moves with it (its
    // 15 fields as stored, its print flag). CountOutOfDateOrder says how many
    // would move, writing nothing; PutInDateOrder makes a copy first (made by
    // backup), then writes once: one step of the history. The displayed entry
    // must have been saved before; its position is shown again.
    ReorderOutcome CountOutOfDateOrder();
    ReorderOutcome PutInDateOrder(const std::function<files::Status()>& backup);
    // Insert a blank entry at the displayed position: it and every later
    // entry move down one position, every byte with it, and a blank entry
    // takes its place. Refused (lastNotBlank) when entry 400 holds something:
    // nothing would hold it. A copy first (made by backup), then one write:
    // one step of the history. The displayed entry must have been saved before.
    ReorderOutcome InsertBlank(const std::function<files::Status()>& backup, bool* lastNotBlank);

    // The next entry after the displayed one that holds text in one of its
    // first twelve fields, whatever the case and the accents; the displayed entry is saved
    // first (its duration computed) and the found one shown, as a move shows it.
    // backward: the nearest one before the displayed entry instead.
    SearchOutcome SearchText(const QString& text, const store::Entry& shown, bool backward = false);
    // The first position from first to last (or the last one, backward) that
    // holds text as SearchText finds it; -1 when none does. Nothing is shown
    // or written.
    int FindHolding(const QString& text, int first, int last, bool backward, files::Status* read);
    // The first blank entry from entry 2 on, the same way.
    SearchOutcome SearchBlank(const store::Entry& shown);
    // Whether no entry from entry 2 on is blank: the blank search would find
    // none. False when the entries cannot be read.
    bool IsFull();
    // The position of the last entry that is not blank (Ctrl+End goes there);
    // 0 when every entry is blank or they cannot be read.
    int LastNotBlank();

    // The history of the changes made to the open logbook while it is open:
    // every command above that changed its files is one step, holding the
    // bytes of the positions it changed. Undo and redo put them back byte for
    // byte, file lengths included, write them at once and show the entry
    // concerned; a failed undo or redo leaves the history where it was. Before
    // writing, a step checks that the files still hold what it left; when
    // another program changed them, nothing is written and the history is
    // forgotten.
    static constexpr int HistorySteps = 100;
    bool CanUndo() const { return m_history.canUndo(); }
    bool CanRedo() const { return m_history.canRedo(); }
    TravelOutcome Undo() { return Travel(true); }
    TravelOutcome Redo() { return Travel(false); }
    // Forgets the history: another logbook was opened.
    void ClearHistory() { m_history.clear(); }
    // What an undo or a redo that rewrites both files does around its writes
    // (the session's journal, so that both files change as one): begin, when
    // it fails, keeps the step from writing anything.
    void SetChangeJournal(std::function<files::Status()> begin, std::function<void()> end)
    {
        m_beginChange = std::move(begin);
        m_endChange = std::move(end);
    }
    const QUndoStack& History() const { return m_history; }
    // A change made to text files beside the logbook (the label files) becomes
    // one step of the same history, already written: undo puts back each
    // file's bytes as they were (a file that did not exist is removed), redo
    // those it left; before either, the files must still hold what the step
    // left, or nothing is written (changedOutside). applied runs after each.
    void RecordFileStep(std::vector<FileVersions> files, std::function<void()> applied);

signals:
    // The window fills its boxes with entry (the displayed entry, or what a
    // restore that could not be saved put on screen).
    void entryShown(const store::Entry& entry);
    void totalsChanged();
    // Entries first to last (positions) may hold something else on disk:
    // written, erased, moved up by a delete, their flags cleared, or another
    // logbook opened (0 to 399).
    void entriesChanged(int first, int last);

private:
    // While one lives, the changes made to the positions of runs become one
    // step of the history. One made inside another adds its positions to the
    // outer one, as they are before the inner command writes: one command, one step.
    class Recording
    {
    public:
        Recording(Logbook& book, std::vector<store::FileBytes::Run> runs, int shown);
        // The same with the runs' bytes already read by the caller, nothing written since.
        Recording(Logbook& book, store::FileBytes before, int shown);
        ~Recording();
        void Include(std::vector<store::FileBytes::Run> runs);
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        Logbook& m_book;
        bool m_active = false;
        int m_shown = 0;
        store::FileBytes m_before;
    };
    static store::FileBytes::Run Positions(int first, int count, bool records = true)
    {
        return {first, count, records, {}, {}};
    }
    class Step;
    class FileStep;
    TravelOutcome Travel(bool back);
    // Undoes or redoes a step (they are the same swap of bytes), once the
    // files are checked to hold what it left; the outcome goes to m_travel.
    void ApplyStep(Step& step);
    void ApplyFileStep(FileStep& step);
    SaveOutcome Write(int p, const store::Entry& entry);
    SearchOutcome Land(int found, SearchOutcome outcome);

    store::EntryStore m_store;
    int m_current = 0;
    store::Entry m_loaded;
    TypedTimes m_pendingTimes; // typed, saved as shown, not yet given a duration
    bool m_unread = false;
    QString m_carriedTotal;
    totals::Totals m_totals;
    QUndoStack m_history;
    Recording* m_recording = nullptr; // the outermost one, while it records
    TravelOutcome m_travel;           // the last step's undo or redo
    bool m_travelling = false;        // inside Travel
    bool m_stepsWrite = true;         // off while the stack is put back after a failure
    std::function<files::Status()> m_beginChange;
    std::function<void()> m_endChange;
};

} // namespace logbook
