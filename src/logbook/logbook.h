// The open logbook: its files, the displayed entry and the rules of the commands
// that change them. No widgets: the window shows what this holds and hands back
// what the user typed.
#pragma once

#include "files/status.h"
#include "store/entry_store.h"
#include "totals/totals.h"

#include <QObject>
#include <QString>
#include <functional>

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

class Logbook : public QObject
{
    Q_OBJECT
public:
    explicit Logbook(QObject* parent = nullptr);

    // The files. A folder where the program cannot keep its lock opens them
    // for reading only.
    void OpenOnlyForReading() { m_store.OpenOnlyForReading(); }
    files::Status OpenPrintFlagFile(const QString& path);
    // Opens (or creates) the entry file and shows entry position first; the
    // one open before stays open when this one cannot be. read tells whether
    // the shown entry could be read.
    files::Status OpenEntryFile(const QString& path, int first, files::Status* read = nullptr);
    bool IsOpen() const { return m_store.IsEntryFileOpen(); }
    // Whether the files refuse writing: then nothing is ever written.
    bool IsReadOnly() const;
    store::EntryStore& Store() { return m_store; }
    const store::EntryStore& Store() const { return m_store; }
    // Closes the files: after the end of the session, nothing more is written.
    void Close();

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

    // The entry with the duration its times give; unchanged in a read-only logbook.
    store::Entry WithDuration(const store::Entry& shown) const;

    // Saves what the boxes show for the displayed entry, when it differs from
    // the entry as it was shown; never in a read-only logbook or over an entry
    // that could not be read. So an entry changed on disk by another program
    // while it was displayed, and not edited here, is never written over.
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

    // The next entry after the displayed one that holds text in one of its
    // first twelve fields, whatever the case and the accents; the displayed entry is saved
    // first (its duration computed) and the found one shown, with its own
    // duration computed and saved as a move would.
    SearchOutcome SearchText(const QString& text, const store::Entry& shown);
    // The first blank entry from entry 2 on, the same way.
    SearchOutcome SearchBlank(const store::Entry& shown);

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
    SaveOutcome Write(int p, const store::Entry& entry);
    SearchOutcome Land(int found, SearchOutcome outcome);

    store::EntryStore m_store;
    int m_current = 0;
    store::Entry m_loaded;
    bool m_unread = false;
    QString m_carriedTotal;
    totals::Totals m_totals;
};

} // namespace logbook
