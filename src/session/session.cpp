/*
 * Carries out the work on one logbook folder (opening, saving, reordering, copying, exporting,
 * printing, importing) and turns file results into an Outcome with messages in the session's
 * language. The labels name the logbook, so ReadLabels or FindLogbook comes before anything that
 * builds a path from that name. m_book holds the open files and m_lock the folder's lock. A change
 * that rewrites the files starts with BeginChange, which writes a journal once a copy exists, and
 * ends with EndChange, which removes it. A journal still there at a later start means the change
 * was cut off, and FinishInterruptedChange puts the files back from the copy.
 */
#include "session/session.h"
#include "labels/messages.h"

#include "csv/csv_export.h"
#include "files/conflict_copies.h"
#include "files/file_names.h"
#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/defaults.h"
#include "labels/folder_settings.h"
#include "labels/label_files.h"
#include "store/journal.h"
#include "xlsx/xlsx_export.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace session {
namespace {

using M = labels::Message;

// The section of the folder settings that remembers the import's columns.
const QString ImportSection = QStringLiteral("Import");
// The printout's settings of the folder: the name on the line to sign.
const QString PrintSection = QStringLiteral("Print");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Both callbacks hold a pointer to this Session, so it has to stay at its address for as long as
// m_book can call them.
Session::Session(const QString& folder, const QString& languageCode, Driver driver)
    : m_files(folder), m_driver(driver), m_language(languageCode), m_lock(m_files)
{
    // An undo or a redo that rewrites both files is journaled as every such change is.
    m_book.SetChangeJournal(
        [this] {
            // The copy is made while the arguments are evaluated, so it is finished before
            // BeginChange runs and writes the journal that names it. The stem given here has to be
            // the one the copy was made under, or the journal points at a file that is not there.
            return BeginChange(store::change::Undo,
                               files::names::BeforeUndoStem(m_labels.logbookName),
                               store::MakeBackupBeforeUndo(LogbookFiles()));
        },
        [this] {
            Outcome ended;
            EndChange(ended);
        });
}

QString Session::Text(labels::Message message, const QStringList& args) const
{
    return labels::MessageText(message, m_language, args);
}

QString Session::Describe(const files::Status& status) const
{
    return labels::DescribeFailure(status, m_language);
}

// Two results turn the book read-only here. The others are handed back untouched, and the caller
// decides whether to go on; Refusal does that for a task.
FolderLock::Outcome Session::Lock()
{
    const FolderLock::Outcome lock = m_lock.Take();
    if (lock.result == FolderLock::Result::NotAFile ||
        lock.result == FolderLock::Result::CannotLock)
        m_book.OpenOnlyForReading();
    // Something in the lock's place is told with its path: the read-only
    // logbook needs no word of its own.
    if (lock.result == FolderLock::Result::NotAFile)
        m_readOnlyTold = true;
    return lock;
}

Outcome Session::OpenPrintFlags()
{
    const files::Status opened = m_book.OpenPrintFlagFile(m_files.PrintFlagFile());
    return {opened.Succeeded(), {}, opened};
}

// Opens the logbook the labels name and shows entry `first`, counted from 0. A failure to open
// ends the call, while a read-only file, a short file or an unreadable first entry is just added
// to the messages and the logbook stays open. The flag file is not opened here, so callers open it
// first.
Outcome Session::OpenLogbook(int first, bool atStart)
{
    m_entriesBefore.reset(); // another logbook, another place in the chain
    const QString& name = m_labels.logbookName;
    // The name becomes part of a file path just below, so it is checked before any path is built
    // from it.
    if (!labels::IsUsableLogbookName(name))
        return Outcome::Failed(M::BadLogbookName,
                               {labels::Shortened(name), Native(m_files.LabelFile(m_language))});
    files::Status read;
    const files::Status opened = m_book.OpenEntryFile(m_files.EntryFile(name), first, &read);
    if (!opened.Succeeded()) {
        // At the start the failure goes back without a message, in the status alone, and the
        // caller has to word it. Later the message is made here. The status is set in both cases.
        Outcome outcome = atStart ? Outcome{false, {}, files::Status::Success()}
                                  : Outcome::Failed(M::OtherLogbookUnopened,
                                                    {labels::Shortened(name), Describe(opened)});
        outcome.status = opened;
        return outcome;
    }
    m_entryPath = m_book.Store().EntryFilePath();
    Outcome outcome;
    const store::EntryStore& store = m_book.Store();
    // Said once, naming the entry file when it is one that refuses writing.
    if (m_book.IsReadOnly() && !std::exchange(m_readOnlyTold, true))
        outcome.told.append({M::StoreReadOnly,
                             {Native(store.IsEntryFileReadOnly() ? store.EntryFilePath()
                                                                 : store.PrintFlagFilePath())}});
    // A short file (cut by a copy, made elsewhere) is opened as it is; its
    // missing entries read as blank. The user hears of it before editing.
    constexpr qint64 EntryBytes = store::FieldsPerEntry * store::RecordSize;
    // The division counts whole entries: a file holding ten entries and a few bytes of the
    // eleventh is told as 10.
    if (const qint64 size = QFileInfo(store.EntryFilePath()).size();
        size < store::EntryCapacity * EntryBytes)
        outcome.told.append({M::EntryFileShort,
                             {Native(store.EntryFilePath()), QString::number(size / EntryBytes)}});
    // The logbook is open by now, so an entry that cannot be read is told without failing the
    // call. Positions count from 0 and messages from 1, so first = 0 is told as entry 1.
    if (!read.Succeeded())
        outcome.told.append({M::EntryUnread, {QString::number(first + 1), Describe(read)}});
    return outcome;
}

// Words the lock's result for a task. Held and TakenOver let it go on, the latter with a message;
// the other results fail. For OpenHere, lock.task picks between the two messages.
Outcome Session::Refusal(const FolderLock::Outcome& lock) const
{
    const QString folder = Native(m_files.Folder());
    switch (lock.result) {
    case FolderLock::Result::Held:
        return {};
    case FolderLock::Result::TakenOver:
        return {true, {{M::LockBrokenTakenOver, {Native(lock.path)}}}};
    case FolderLock::Result::NotAFile:
        return Outcome::Failed(
            M::CommandLineLockNotAFile,
            {Native(lock.path),
             Describe(files::Status::Failure(files::Problem::NotAFile, lock.path, lock.kind))});
    case FolderLock::Result::OpenHere:
        return Outcome::Failed(lock.task ? M::ImportBusy : M::ImportLocked, {folder});
    case FolderLock::Result::CannotLock:
        return Outcome::Failed(M::CommandLineImportReadOnly, {folder});
    case FolderLock::Result::OpenElsewhere:
        return Outcome::Failed(M::CommandLineLockedElsewhere, {folder, lock.host});
    }
    return {};
}

// A readable language file decides. Without such a file the system's language is used, and with
// one that is there but cannot be read, F. The return value says whether the file was absent, not
// which language was chosen.
bool Session::ChooseStartLanguage(const QString& systemLanguage)
{
    labels::LanguageSettings language;
    const bool newFolder =
        files::FindInFolder(m_files.Folder(), files::names::LanguageFile).isEmpty();
    m_language = labels::ReadLanguageFile(m_files.LanguageFile(), language).Succeeded()
                     ? language.languageCode
                 : newFolder ? systemLanguage
                             : QStringLiteral("F");
    return newFolder;
}

Outcome Session::InstallShipped(const QString& systemLanguage)
{
    files::Status installed = labels::InstallDefaults(m_files.Folder());
    const QString languageFile = m_files.LanguageFile();
    labels::LanguageSettings language;
    // The defaults bring their own language file, which is rewritten just when its language
    // differs from the system's, keeping its logo file name. If it cannot be read back it is left
    // as installed, and the call still succeeds.
    if (installed.Succeeded() && labels::ReadLanguageFile(languageFile, language).Succeeded() &&
        language.languageCode != systemLanguage)
        installed = labels::WriteLanguageFile(languageFile, {systemLanguage, language.logoFile});
    if (!installed.Succeeded())
        return {false, {{M::InstallFailed, {Describe(installed)}}}, installed};
    return {};
}

// Finds the logbook without adding anything to the folder: missing label files are left missing,
// where ReadLabels installs them. It sets m_labels and m_entryPath, which OpenForReading and
// OpenForWriting rely on, so it has to succeed before either is called.
Outcome Session::FindLogbook()
{
    const auto missing = [this](const files::Status& why) {
        return Outcome::Failed(M::NotALogbookFolder, {Native(m_files.Folder()), Describe(why)});
    };
    if (!m_files.HasLanguageFile())
        return missing(files::Status::Failure(files::Problem::Missing,
                                              m_files.Folder() + files::names::LanguageFile));
    m_labels = labels::ReadFolderLabels(m_files.Folder(), labels::MissingFiles::Leave);
    m_kinds.reset();
    if (!m_labels.labelRead.Succeeded())
        return missing(m_labels.labelRead);
    // The folder's own choice is kept before a task's logbook replaces it. If the labels name A
    // and the task asked for B, m_inUse is A while m_labels.logbookName, and the paths built from
    // it, say B.
    m_inUse = m_labels.logbookName;
    if (!m_taskLogbook.isEmpty())
        m_labels.logbookName = m_taskLogbook;
    m_entryPath = labels::FindEntryFile(m_files.Folder(), m_labels.logbookName);
    if (m_entryPath.isEmpty())
        return missing(files::Status::Failure(files::Problem::Missing,
                                              m_files.Folder() +
                                                  files::names::EntryFile(m_labels.logbookName)));
    return {};
}

// Reads the labels again and renews what was derived from them: the language, the logbook in use,
// the cached field kinds and the carried total. The language read here replaces the one
// ChooseStartLanguage set. The files of a newly named logbook are not opened until OpenLogbook is
// called.
const labels::FolderLabels& Session::ReadLabels()
{
    m_labels = labels::ReadFolderLabels(m_files.Folder(), labels::MissingFiles::Install);
    m_language = m_labels.languageCode;
    m_inUse = m_labels.logbookName;
    m_kinds.reset(); // another logbook's, perhaps
    m_book.SetCarriedTotal(m_labels.values.Line(labels::CarriedTotalLine));
    m_history.KeepVisitShown();
    return m_labels;
}

// A file whose name reads as a conflict copy does not count as a logbook, even though its entry
// file is found.
bool Session::FindsLogbook(const QString& logbook) const
{
    const QString path = labels::FindEntryFile(m_files.Folder(), logbook);
    return !path.isEmpty() && !files::ReadConflictCopy(QFileInfo(path).fileName());
}

// Remembers the logbook for a task; it takes effect in the next FindLogbook, so it has to be
// called before that.
Outcome Session::UseLogbook(const QString& logbook)
{
    const QString path = labels::FindEntryFile(m_files.Folder(), logbook);
    if (!FindsLogbook(logbook))
        return Outcome::Failed(M::NoSuchLogbook,
                               {labels::Shortened(logbook), Native(m_files.Folder())});
    // The name comes from the file that was found, not from the argument. completeBaseName drops
    // just the last suffix, so dots inside a logbook's name survive.
    m_taskLogbook = QFileInfo(path).completeBaseName();
    return {};
}

// The two paths come from the store, so a copy is made of the files that are open. The store has
// to know its files when this is called.
store::LogbookFiles Session::LogbookFiles() const
{
    return {m_files.Folder(), m_labels.logbookName, m_book.Store().EntryFilePath(),
            m_book.Store().PrintFlagFilePath()};
}

Outcome Session::OpenForReading()
{
    if (const files::Status opened = m_book.OpenForReading(m_entryPath, m_files.PrintFlagFile());
        !opened.Succeeded()) {
        Outcome outcome = Outcome::Failed(M::LogbookUnread, {Describe(opened)});
        outcome.status = opened;
        return outcome;
    }
    return {};
}

// The interrupted change is dealt with before any file is opened, since putting it back replaces
// the files. It may also turn the book read-only, which has to happen before the opening. Its
// messages are returned with the success.
Outcome Session::OpenForWriting()
{
    Outcome finished = FinishInterruptedChange();
    files::Status status = m_book.OpenPrintFlagFile(m_files.PrintFlagFile());
    if (status.Succeeded())
        status = m_book.OpenEntryFile(m_entryPath, 0);
    if (!status.Succeeded())
        return Outcome::Failed(M::ImportFailed, {Describe(status)});
    return finished;
}

// The command comes from a journal on disk and may be any text, so an unknown one gets a general
// name. A new kind of change needs a line here to be told by its own name.
labels::Message Session::ChangeName(const QString& command)
{
    namespace change = store::change;
    return command == change::Delete        ? M::ChangeDelete
           : command == change::DateOrder   ? M::ChangeDateOrder
           : command == change::Insert      ? M::ChangeInsert
           : command == change::Import      ? M::ChangeImport
           : command == change::RestoreCopy ? M::ChangeRestoreCopy
           : command == change::Undo        ? M::ChangeUndo
                                            : M::ChangeOfSomeKind;
}

// Takes back a change that was cut off, using the copy the journal names. The journal is removed
// after the files are back, so a stop between the two steps leaves it in place and the same copy
// is put back at the next start.
Outcome Session::FinishInterruptedChange()
{
    const QString path = m_files.JournalFile();
    const QFileInfo info(path);
    // exists() is false for a link that leads nowhere, so links are asked for separately. Such a
    // link in the journal's place then counts as a journal that cannot be read, not as none.
    if (!info.exists() && !info.isSymLink())
        return {};
    // Without the lock the files may be in use by whoever holds it, and the journal may belong to
    // a change still under way. It is told, and nothing is touched.
    if (!m_lock.IsHeld())
        return UnfinishedChangeNotice();
    // Whatever stops the files from being put back leaves them as they are,
    // never written until the user has seen why.
    const auto readOnly = [this](Told told) {
        m_book.OpenOnlyForReading();
        m_readOnlyTold = true;
        return Outcome{true, {std::move(told)}, files::Status::Success()};
    };
    store::Journal journal;
    if (const files::Status read = store::ReadJournal(path, journal); !read.Succeeded())
        return readOnly({M::JournalUnreadable, {Native(path), Describe(read)}});
    const QString change = Text(ChangeName(journal.command));
    const QString copy = Native(m_files.BackupFolder() + journal.copyOfEntries);
    // Another computer's change: its files may still be on their way here
    // through a sync program; only that computer knows they are all there.
    if (journal.computer != QSysInfo::machineHostName())
        return readOnly({M::JournalElsewhere, {change, journal.computer, Native(path), copy}});
    if (const files::Status back =
            store::PutBack(m_files.Folder(), m_files.BackupFolder(), journal);
        !back.Succeeded())
        return readOnly({M::JournalNotPutBack, {change, Describe(back), copy}});
    // Left in place, the journal would take back the next change as well.
    if (const files::Status removed = store::RemoveJournal(path); !removed.Succeeded())
        return readOnly({M::JournalStays, {Native(path), Describe(removed)}});
    return {true, {{M::JournalPutBack, {change, copy}}}, files::Status::Success()};
}

// Tells of a journal without acting on it. One that cannot be read is still told, as a change of
// some kind, because its presence alone means the files may be half changed.
Outcome Session::UnfinishedChangeNotice() const
{
    const QString path = m_files.JournalFile();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    store::Journal journal;
    const QString change =
        Text(store::ReadJournal(path, journal).Succeeded() ? ChangeName(journal.command)
                                                           : M::ChangeOfSomeKind);
    return {true, {{M::JournalReadAsIs, {change, Native(path)}}}, files::Status::Success()};
}

// The caller makes the copy first and passes its result as `copied`. If that failed, no journal is
// written and the failure is handed back, so a journal never names a copy known to have failed.
files::Status Session::BeginChange(const QString& command, const QString& stem,
                                   files::Status copied)
{
    if (!copied.Succeeded())
        return copied;
    store::Journal journal;
    journal.command = command;
    journal.computer = QSysInfo::machineHostName();
    journal.started = QDateTime::currentDateTime().toString(Qt::ISODate);
    // Bare file names are stored, without their folders. FinishInterruptedChange supplies the
    // logbook folder and the backup folder when it puts the files back.
    journal.entryFile = QFileInfo(m_book.Store().EntryFilePath()).fileName();
    journal.flagFile = QFileInfo(m_book.Store().PrintFlagFilePath()).fileName();
    journal.copyOfEntries = stem + files::names::EntrySuffix;
    // A logbook may have no flag file yet. The copy's name is then left empty, so the journal does
    // not claim a copy that was never made.
    if (QFileInfo(m_book.Store().PrintFlagFilePath()).isFile())
        journal.copyOfFlags = stem + files::names::FlagSuffix;
    // Once this is written, a program that stops before EndChange has the change taken back at the
    // next start. It therefore comes last, after the copy and before the first write to the
    // logbook.
    return store::WriteJournal(m_files.JournalFile(), journal);
}

// Called after changes that failed part way too: the files then stay as they are, and the user is
// told so. The journal is for a program that was cut off, not for an error it could report. A
// journal that cannot be removed adds a message and leaves `done` alone.
void Session::EndChange(Outcome& outcome)
{
    if (const files::Status removed = store::RemoveJournal(m_files.JournalFile());
        !removed.Succeeded())
        outcome.told.append(
            {M::JournalNotRemoved, {Native(m_files.JournalFile()), Describe(removed)}});
}

// The totals are computed even when the entry cannot be read, so they match the position the book
// is now at. p counts from 0; the message shows p + 1.
Outcome Session::Arrive(int p)
{
    const files::Status read = m_book.Show(p);
    m_book.ComputeTotals();
    if (!read.Succeeded())
        return Outcome::Failed(M::EntryUnread, {QString::number(p + 1), Describe(read)});
    return {};
}

// Saving comes before the totals, so that they include what was just typed. A failed save still
// gets its totals computed and is told afterwards.
Outcome Session::Refresh(const store::Entry& shown)
{
    const logbook::SaveOutcome saved = m_book.SaveDisplayed(shown, logbook::Leave::Recompute);
    m_book.ComputeTotals();
    if (!saved.Succeeded())
        return {false, {SaveFailure(saved)}, saved.status};
    return {};
}

Told Session::SaveFailure(const logbook::SaveOutcome& saved) const
{
    return {M::SaveFailed, {Describe(saved.status), HeldText(saved.held)}};
}

// The switch has no default, so a compiler can warn when an enumerator is added. Unknown, and a
// value outside the enumeration, end at the same cautious message.
QString Session::HeldText(store::HeldAfterFailure held) const
{
    const M message = [held] {
        switch (held) {
        case store::HeldAfterFailure::OldEntry:
            return M::HeldOldEntry;
        case store::HeldAfterFailure::NewEntry:
            return M::HeldNewEntry;
        case store::HeldAfterFailure::SomeOfEach:
            return M::HeldSomeOfEach;
        case store::HeldAfterFailure::Unknown:
            break;
        }
        return M::HeldUnknown;
    }();
    return Text(message);
}

// The last save before the program ends. If it fails, the typed entry goes as text into a rescue
// file, which RescueLeft reports at a later start.
void Session::SaveBeforeEnd(const store::Entry& shown)
{
    const logbook::SaveOutcome saved = m_book.SaveDisplayed(shown, logbook::Leave::WithDuration);
    // The position and the entry with its duration are taken from the book before Close, so that
    // the rescue lines do not depend on a closed book.
    const int position = m_book.CurrentEntry();
    const store::Entry typed = m_book.WithDuration(shown);
    // Whatever a question still open answers, nothing more reaches the files.
    m_book.Close();
    if (saved.Succeeded())
        return;
    const QStringList captions = csv::Header(m_labels.values);
    QStringList lines{captions.first() + QStringLiteral(": ") + QString::number(position + 1)};
    // Caption 0 belongs to the entry number and caption k to field k, so the header has to hold
    // FieldsPerEntry + 1 captions; at() does not allow an index past the end.
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        lines.append(captions.at(k) + QStringLiteral(": ") + typed.Field(k));
    // Nobody can be told now; the next start tells. Never through a link
    // onto another of the program's files.
    const QString rescue = m_files.RescueFile(m_labels.logbookName);
    if (labels::CheckOwnFile(rescue).Succeeded())
        (void)files::WriteTextLines(rescue, lines);
}

// Looks for the file and tells its path, without reading or deleting it. The message therefore
// returns for as long as the file lies in the folder.
Outcome Session::RescueLeft() const
{
    const QString rescued =
        files::FindInFolder(m_files.Folder(), files::names::RescueFile(m_labels.logbookName));
    if (rescued.isEmpty())
        return {};
    return {true, {{M::EntryRescued, {Native(rescued)}}}};
}

std::vector<Session::CopyRow> Session::Copies() const
{
    std::vector<CopyRow> rows;
    for (const store::BackupCopy& copy : store::ListCopies(LogbookFiles()))
        rows.push_back({copy, logbook::Summarise(copy.entryFile, copy.flagFile)});
    return rows;
}

// Replaces the open logbook by one of its copies. The files are closed for the exchange and opened
// again whether it worked or not, so the session goes on with a logbook either way, at entry 0.
Outcome Session::RestoreCopy(const store::BackupCopy& copy)
{
    // Taken before CloseFiles, because LogbookFiles asks the store for the paths of its files.
    const store::LogbookFiles files = LogbookFiles();
    m_book.CloseFiles();
    bool changed = false;
    const files::Status restored = store::RestoreCopy(files, copy, &changed, [this] {
        // No copy is made in this callback. Success stands in for its result so that BeginChange
        // goes straight on to the journal.
        return BeginChange(store::change::RestoreCopy,
                           files::names::BeforeRestoreStem(m_labels.logbookName),
                           files::Status::Success());
    });
    Outcome ended;
    EndChange(ended);
    const files::Status flags = m_book.OpenPrintFlagFile(files.flagFile);
    Outcome outcome = OpenLogbook(0, false);
    outcome.told.append(ended.told);
    // The reopening set its own result, which a failed restore overrules. `changed` tells whether
    // the files were already touched: if so, the message names the copy of the logbook as it was
    // before; if not, nothing needs fetching back.
    if (!restored.Succeeded()) {
        outcome.done = false;
        if (changed)
            outcome.told.append({M::CopyHalfRestored,
                                 {Describe(restored), CopyPath(files::names::BeforeRestoreStem(
                                                          m_labels.logbookName))}});
        else
            outcome.told.append({M::CopyNotRestored, {Describe(restored)}});
    } else if (!flags.Succeeded()) {
        outcome.done = false;
        outcome.told.append({M::StoreUnopened, {Describe(flags)}});
    }
    return outcome;
}

// Counts without writing, so that the user can be asked first. `copy` is where PutInDateOrder
// would put the copy, filled in even when counting fails. Nothing to move gives done = false with
// a successful status, which is how a caller tells it from an error.
Outcome Session::PlanDateOrder(int& moved, QString& copy)
{
    const logbook::ReorderOutcome counted = m_book.CountOutOfDateOrder();
    moved = counted.moved;
    copy = CopyPath(files::names::BeforeReorderStem(m_labels.logbookName));
    if (!counted.read.Succeeded())
        return Outcome::Failed(M::DateOrderFailed, {Describe(counted.read)});
    if (moved == 0)
        return {false, {{M::DateOrderNothing, {}}}, files::Status::Success()};
    return {};
}

// Does what PlanDateOrder announced, and counts again for itself, so the number told is the number
// actually moved.
Outcome Session::PutInDateOrder()
{
    const logbook::ReorderOutcome outcome = m_book.PutInDateOrder([this] {
        return BeginChange(store::change::DateOrder,
                           files::names::BeforeReorderStem(m_labels.logbookName),
                           store::MakeBackupBeforeReorder(LogbookFiles()));
    });
    for (const files::Status& status : {outcome.read, outcome.backup}) {
        if (!status.Succeeded())
            return Outcome::Failed(M::DateOrderFailed, {Describe(status)});
    }
    if (outcome.moved == 0)
        return {false, {{M::DateOrderNothing, {}}}, files::Status::Success()};
    Outcome result =
        outcome.written.Succeeded()
            ? Outcome{true,
                      {Told::StepDone(M::DateOrderDone, {QString::number(outcome.moved)})},
                      files::Status::Success()}
            : Outcome::Failed(M::DateOrderStopped, {Describe(outcome.written)});
    // The returns above skip this, so they suit only outcomes in which no journal was written. A
    // new early return after the writing has started has to end the change first.
    EndChange(result);
    return result;
}

// Two steps that fail separately: what is on screen is saved first, and then the entry is blanked.
// If the save fails nothing is blanked, and the entry stays shown as typed.
Outcome Session::EraseDisplayed(const store::Entry& shown)
{
    logbook::SaveOutcome kept;
    const files::Status blanked = m_book.Erase(shown, &kept);
    if (!kept.Succeeded())
        return {false, {SaveFailure(kept)}, kept.status, true};
    if (!blanked.Succeeded())
        return {false, {{M::EraseFailed, {Describe(blanked)}}}, blanked};
    return {
        true, {Told::StepDone(M::EntryErased, {QString::number(m_book.CurrentEntry() + 1)})}, {}};
}

// Brings back the entry kept in the scratch place. A failed read names that place, ScratchEntry +
// 1, because it is the one that could not be read, not the displayed entry.
Outcome Session::RestoreErased()
{
    files::Status read;
    const logbook::SaveOutcome saved = m_book.Restore(&read);
    if (!read.Succeeded())
        return {false,
                {{M::EntryUnread, {QString::number(store::ScratchEntry + 1), Describe(read)}}},
                read,
                true};
    // A save that fails is told; the restored entry stays on screen.
    if (!saved.Succeeded())
        return {false, {SaveFailure(saved)}, saved.status};
    return {
        true, {Told::StepDone(M::EntryRestored, {QString::number(m_book.CurrentEntry() + 1)})}, {}};
}

// The table refers to the store of m_book, and its callback holds this Session, so the table must
// not be used after the Session is gone.
std::unique_ptr<logbook::EntryTableModel> Session::EntryTable()
{
    auto table = std::make_unique<logbook::EntryTableModel>(m_book.Store());
    // The numbers in the history: from the starting number over the chain,
    // after the logbooks before the open one otherwise.
    table->SetHistoryStart([this](bool overChain) {
        return overChain ? std::optional<int>(StartNumber()) : EntriesBefore();
    });
    return table;
}

Outcome Session::DeleteDisplayed()
{
    // Kept before the delete, since the messages name the entry that was removed whatever the book
    // shows afterwards. Index 6 is told as entry 7.
    const int displayed = m_book.CurrentEntry();
    const logbook::DeleteOutcome deleted = m_book.Delete([this] {
        return BeginChange(store::change::Delete,
                           files::names::BeforeDeleteStem(m_labels.logbookName),
                           store::MakeBackupBeforeDelete(LogbookFiles()));
    });
    // Without a copy nothing is deleted, so the displayed entry stays as it is and there is no
    // change to end.
    if (!deleted.backup.Succeeded()) {
        Outcome refused = Outcome::Failed(M::DeleteNotBackedUp, {Describe(deleted.backup)});
        refused.shownStays = true;
        return refused;
    }
    Outcome outcome;
    if (!deleted.shown.Succeeded())
        outcome.told.append(
            {M::EntryUnread, {QString::number(displayed + 1), Describe(deleted.shown)}});
    // A failed delete is the last word.
    if (!deleted.deleted.Succeeded()) {
        outcome.done = false;
        outcome.status = deleted.deleted;
        outcome.told.append({M::DeleteFailed, {Describe(deleted.deleted)}});
    } else {
        outcome.told.append(Told::StepDone(M::EntryDeleted, {QString::number(displayed + 1)}));
    }
    EndChange(outcome);
    return outcome;
}

// Inserts a blank entry at the displayed place. The number of entries is fixed, so the last one
// has to be blank to make room; otherwise the insert is refused. The copy goes under the same stem
// as the one made before a reorder, while the journal records an insert.
Outcome Session::InsertBlank()
{
    // This refusal carries no message and a successful status: a caller sees just done = false.
    if (!m_book.CanChangeDisplayedEntry())
        return {false, {}, files::Status::Success()};
    bool lastNotBlank = false;
    const logbook::ReorderOutcome outcome = m_book.InsertBlank(
        [this] {
            return BeginChange(store::change::Insert,
                               files::names::BeforeReorderStem(m_labels.logbookName),
                               store::MakeBackupBeforeReorder(LogbookFiles()));
        },
        &lastNotBlank);
    if (lastNotBlank)
        return Outcome::Failed(M::InsertBlankRefused);
    for (const files::Status& status : {outcome.read, outcome.backup}) {
        if (!status.Succeeded())
            return Outcome::Failed(M::InsertBlankFailed, {Describe(status)});
    }
    Outcome result = outcome.written.Succeeded()
                         ? Outcome{true,
                                   {Told::StepDone(M::InsertBlankDone,
                                                   {QString::number(m_book.CurrentEntry() + 1)})},
                                   files::Status::Success()}
                         : Outcome::Failed(M::InsertBlankStopped, {Describe(outcome.written)});
    EndChange(result);
    return result;
}

// A failed daily copy is told but counts as done, so it does not keep the user from working. A
// read-only logbook gets no copy.
Outcome Session::MakeDailyCopy(const QDate& today)
{
    if (m_book.IsReadOnly())
        return {};
    if (const files::Status copied = store::MakeDailyBackup(LogbookFiles(), today);
        !copied.Succeeded())
        return {true, {{M::BackupFailed, {Describe(copied)}}}};
    return {};
}

// Has to build the name as BeginChange does for copyOfEntries, or messages would send the user to
// a file that does not exist. It names the entries' copy, not the flags'.
QString Session::CopyPath(const QString& stem) const
{
    return Native(m_files.BackupFolder() + stem + files::names::EntrySuffix);
}

// Run before an export or a printout writes anything, so that a target the folder's rules refuse
// is never opened. The caller picks the message, and the status keeps the reason for it.
Outcome Session::CheckTarget(const QString& target, labels::Message refused) const
{
    if (const files::Status allowed = labels::CheckOutputTarget(m_files.Folder(), target);
        !allowed.Succeeded()) {
        Outcome outcome = Outcome::Failed(refused, {Describe(allowed)});
        outcome.status = allowed;
        return outcome;
    }
    return {};
}

Outcome Session::ExportCsv(const QString& target)
{
    if (Outcome allowed = CheckTarget(target, M::ExportFailed); !allowed.done)
        return allowed;
    if (const files::Status exported =
            csv::ExportLogbook(m_book.Store(), csv::Header(m_labels.values), target);
        !exported.Succeeded())
        return Outcome::Failed(M::ExportFailed, {Describe(exported)});
    return {};
}

Outcome Session::ExportXlsx(const QString& target)
{
    if (Outcome allowed = CheckTarget(target, M::ExportFailed); !allowed.done)
        return allowed;
    const xlsx::Sheet sheet{csv::Header(m_labels.values),
                            m_labels.values.Line(labels::TotalCaptionLine),
                            m_language,
                            Text(M::XlsxTotalNote),
                            m_labels.logbookName,
                            FieldKinds()};
    if (const files::Status exported = xlsx::ExportLogbook(m_book.Store(), sheet, target);
        !exported.Succeeded())
        return Outcome::Failed(M::ExportFailed, {Describe(exported)});
    return {};
}

Outcome Session::CsvText(QByteArray& text)
{
    if (const files::Status read =
            csv::LogbookCsv(m_book.Store(), csv::Header(m_labels.values), text);
        !read.Succeeded()) {
        Outcome outcome = Outcome::Failed(M::ExportFailed, {Describe(read)});
        outcome.status = read;
        return outcome;
    }
    return {};
}

// The name and the certification are filled in after the gathering, which fills the rest of the
// printout. A folder without a stored name leaves the signing line's name empty.
Outcome Session::GatherPrintout(printing::PrintChoice choice, printing::Printout& printout)
{
    if (const files::Status read =
            printing::GatherPrintout(m_book.Store(), m_labels.values, m_language,
                                     m_labels.values.Line(labels::CarriedTotalLine), choice,
                                     printout, FieldKinds(), EntriesBefore());
        !read.Succeeded())
        return Outcome::Failed(M::LogbookUnread, {Describe(read)});
    printout.captions.logbookName = m_labels.logbookName;
    printout.certification.name = CertifyName().value_or(QString());
    return {};
}

std::optional<QString> Session::CertifyName() const
{
    return labels::FolderSetting(m_files.Folder(), PrintSection, QStringLiteral("CertifyName"));
}

Outcome Session::KeepCertifyName(const QString& name)
{
    if (const files::Status kept = labels::KeepFolderSetting(
            m_files.Folder(), PrintSection, QStringLiteral("CertifyName"), name.trimmed());
        !kept.Succeeded())
        return Outcome::Failed(M::SettingNotSaved, {Describe(kept)});
    return {};
}

// Uses the same gathering as PrintPdf, so the codes belong to the pages the same choice would
// print. Each page gives one line with its number, first entry, last entry and code, separated by
// tabs.
Outcome Session::PageCodeLines(printing::PrintChoice choice, QByteArray& lines)
{
    printing::Printout printout;
    if (Outcome gathered = GatherPrintout(choice, printout); !gathered.done)
        return gathered;
    if (printout.entries.empty())
        return Outcome::Failed(M::NothingToPrint);
    // Cleared after the checks, so a failed call leaves the caller's bytes as they were.
    lines.clear();
    // The code is filled in last: each arg() replaces the lowest marker left, so a text put in
    // earlier could have a percent sign of its own taken for a marker.
    for (const printing::PageCode& code : printing::PageCodes(printout))
        lines += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(code.page)
                     .arg(code.firstEntry)
                     .arg(code.lastEntry)
                     .arg(code.code)
                     .toUtf8();
    return {};
}

Outcome Session::PrintPdf(const QString& target, printing::PrintChoice choice)
{
    if (Outcome allowed = CheckTarget(target, M::PrintRefused); !allowed.done)
        return allowed;
    printing::Printout printout;
    if (Outcome gathered = GatherPrintout(choice, printout); !gathered.done)
        return gathered;
    // A printout without entries is still worth a page if it carries the total. PageCodeLines has
    // no such exception.
    if (printout.entries.empty() && !printout.withTotal)
        return Outcome::Failed(M::NothingToPrint);
    if (!printing::WritePdf(target, printout).Succeeded())
        return Outcome::Failed(M::PrintFailed, {Native(target)});
    return {};
}

// Tabulates the open logbook, through m_entryPath, or every entry file of the folder. With all
// logbooks a file that cannot be read is a message beside the result; with a single one it is a
// failure.
Outcome Session::Statistics(const stats::By& by, bool allLogbooks, stats::Table& table)
{
    // Every logbook, those that cannot be read (a FIFO, a link to nothing) too:
    // each one left out is named once, and the others are counted.
    QStringList entryFiles{m_entryPath};
    if (allLogbooks) {
        entryFiles.clear();
        for (const QFileInfo& info : m_files.EntryFiles(true))
            entryFiles.append(info.filePath());
    }
    std::vector<stats::LeftOut> leftOut;
    (void)stats::Tabulate(entryFiles, by, table, m_language, &leftOut);
    Outcome outcome;
    for (const stats::LeftOut& left : leftOut) {
        const QString name = labels::Shortened(QFileInfo(left.entryFile).completeBaseName());
        // A successful status here means the file was read but one of its entries was cut short.
        // cutEntry counts from 0, so 11 is told as entry 12.
        if (!left.status.Succeeded())
            outcome.told.append({M::LogbookNotCounted, {name, Describe(left.status)}});
        else
            outcome.told.append({M::EntryCutShort, {name, QString::number(left.cutEntry + 1)}});
    }
    // The only logbook asked for, unread: nothing was counted.
    if (!allLogbooks && !leftOut.empty() && !leftOut.front().status.Succeeded())
        return Outcome::Failed(M::LogbookUnread, {Describe(leftOut.front().status)});
    return outcome;
}

// Reads the kinds once and keeps them, with the ignored settings, until m_kinds is reset. The file
// belongs to the logbook's name, so whatever changes that name has to reset m_kinds, as ReadLabels
// and FindLogbook do.
labels::FieldKinds Session::FieldKinds(QStringList* ignored) const
{
    if (!m_kinds) {
        m_kindsIgnored.clear();
        m_kinds = labels::ReadFieldKinds(m_files.Folder(), m_labels.logbookName, &m_kindsIgnored);
    }
    if (ignored)
        *ignored = m_kindsIgnored;
    return *m_kinds;
}

// `shown` is what the user was looking at and `kinds` what was chosen. Fields whose stored kind
// changed in the meantime come back in `outside`, and they are reported as a failure even though
// the call to keep the kinds succeeded.
Outcome Session::KeepFieldKinds(const labels::FieldKinds& shown, const labels::FieldKinds& kinds)
{
    m_kinds.reset(); // read again, as the file now holds them
    QList<int> outside;
    if (const files::Status kept =
            labels::KeepFieldKinds(m_files.Folder(), m_labels.logbookName, shown, kinds, &outside);
        !kept.Succeeded())
        return Outcome::Failed(M::FieldsNotKept, {Describe(kept)});
    if (outside.isEmpty())
        return {};
    QStringList captions;
    const QStringList header = csv::Header(m_labels.values);
    // The numbers are header positions, where 0 is the entry number. value() gives an empty
    // caption for a position the header lacks, where at() would not allow it.
    for (const int k : outside)
        captions.append(header.value(k));
    return Outcome::Failed(M::FieldsChangedOutside,
                           {captions.join(QStringLiteral(", ")), Native(m_files.SettingsFile())});
}

// Reads the source and plans the import without writing to the logbook. XML content is taken as a
// dive log unless csvOnly is set, and anything else as CSV; both paths end in PlanRead. RunImport
// later writes what was planned.
Outcome Session::PlanImport(const QString& source, PlannedImport& planned, int listed, bool csvOnly)
{
    planned = {};
    planned.source = source;
    if (!csvOnly) {
        // Recognised by what it holds, never by its name.
        QFile file(source);
        // peek leaves the position at the start, so ReadDiveLog still sees the whole file.
        // Sequential sources such as pipes are passed over, since bytes taken from them here could
        // not be read again by ReadImportFile.
        if (file.open(QIODevice::ReadOnly) && !file.isSequential() &&
            csv::LooksLikeXml(file.peek(4096))) {
            csv::DiveLog log = csv::ReadDiveLog(file, m_language);
            if (log.Failed())
                return Outcome::Failed(M::DiveLogRefused, {csv::DescribeDiveLogFailure(
                                                              log, Native(source), m_language)});
            // The rows move into the plan, where SetNoHeader and Replan expect them, and the log
            // is left with a defined empty value in their place. The roles are copied before the
            // log itself is moved, as it may not be read after that.
            planned.rows = std::move(log.rows);
            log.rows = {};
            planned.choices.roles = log.roles;
            planned.choices.fromDiveLog = true;
            planned.choices.dateOrder = csv::DateOrder::YearFirst;
            planned.diveLog = std::move(log);
            return PlanRead(planned, listed);
        }
    }
    QByteArray bytes;
    bool tooLarge = false;
    if (const files::Status read = csv::ReadImportFile(source, bytes, &tooLarge); !read.Succeeded())
        return Outcome::Failed(M::ImportFailed, {Describe(read)});
    // No rows were read, so PlanRead is skipped and the target stays empty. Replan checks for this
    // refusal and leaves it standing.
    if (tooLarge) {
        planned.plan.refusal = csv::ImportPlan::Refusal::TooLarge;
        planned.report = csv::DescribePlan(planned.plan, Native(source),
                                           csv::Header(m_labels.values), m_language, listed);
        return {false, {}, files::Status::Success()};
    }
    planned.rows = csv::ReadCsv(bytes);
    // The header row is the key under which RunImport stored the roles after an earlier import. An
    // empty file gives an empty row through value(0), not an access past the end.
    if (const auto kept = labels::FolderSetting(m_files.Folder(), ImportSection,
                                                csv::HeaderKey(planned.rows.rows.value(0))))
        planned.choices.roles =
            csv::ReadRoles(*kept, static_cast<int>(planned.rows.rows.value(0).size()));
    return PlanRead(planned, listed);
}

// Fills the target once: which entries are blank, what the logbook already holds, and the form its
// dates are written in. Replan then works from this alone, so changing a choice needs no file.
Outcome Session::PlanRead(PlannedImport& planned, int listed)
{
    // The displayed entry was saved before: the blank entries are the files'.
    store::EntrySpan span;
    if (const files::Status read = m_book.Store().ReadSpan(0, store::EntryCapacity, span);
        !read.Succeeded())
        return Outcome::Failed(M::ImportFailed, {Describe(read)});
    csv::ImportTarget& target = planned.target;
    target.headers = csv::KnownHeaders(m_labels.values);
    target.localeOrder = csv::LocaleDateOrder();
    target.blank.resize(store::EntryCapacity);
    QStringList firstFields;
    for (int p = 0; p < store::EntryCapacity; ++p) {
        target.blank[static_cast<std::size_t>(p)] = span.IsBlank(p);
        if (span.IsBlank(p))
            continue;
        target.existing.push_back({m_labels.logbookName, p, span.EntryAt(p)});
        firstFields.append(target.existing.back().entry.Field(1));
    }
    target.dateForm = csv::LogbookDateForm(firstFields);
    // The other logbooks of the folder, read only, for the duplicates; one
    // that cannot be read holds none.
    for (const ChainLink& link : Chain()) {
        // The open logbook's entries are already in the list; adding them again would list each
        // one twice. Case is ignored, so a link that differs from the open logbook only in case is
        // skipped too.
        if (link.name.compare(m_labels.logbookName, Qt::CaseInsensitive) == 0)
            continue;
        store::EntrySpan other;
        if (!ReadLogbook(link.entryFile, other).Succeeded())
            continue;
        for (int p = 0; p < store::EntryCapacity; ++p) {
            if (!other.IsBlank(p))
                target.existing.push_back({link.name, p, other.EntryAt(p)});
        }
    }
    Replan(planned, listed);
    // A refused plan comes back without a message; its reason is in planned.report.
    return {!planned.report.refused, {}, files::Status::Success()};
}

// Switches between a file with a header and one without. A dive log and rows that failed to read
// are left alone, and so is a choice already in force; otherwise a second call would prepend
// another header or remove a row of data.
void Session::SetNoHeader(PlannedImport& planned, bool noHeader, int listed) const
{
    if (planned.diveLog || planned.choices.headerAdded == noHeader ||
        planned.rows.failure != csv::CsvRows::Failure::None)
        return;
    // Going back removes the row that was added: three rows become four with the numbered header,
    // and three again without it.
    if (noHeader)
        planned.rows.rows.prepend(csv::NumberedHeader(planned.rows));
    else if (!planned.rows.rows.isEmpty())
        planned.rows.rows.removeFirst();
    planned.choices.headerAdded = noHeader;
    planned.choices.roles.reset(); // the columns are others now
    Replan(planned, listed);
}

// Builds the plan and its report anew from the rows, the target and the choices. It has to be
// called after any of these changes, because RunImport takes the plan as it stands.
void Session::Replan(PlannedImport& planned, int listed) const
{
    if (planned.plan.refusal == csv::ImportPlan::Refusal::TooLarge)
        return;
    planned.plan = csv::PlanImport(planned.rows, planned.target, planned.choices);
    planned.report = csv::DescribePlan(planned.plan, Native(planned.source),
                                       csv::Header(m_labels.values), m_language, listed);
    if (planned.diveLog && !planned.plan.IsRefused()) {
        // What the dive log holds beyond the fields, and the note lines that
        // will count, said with what the import decided.
        QStringList lines;
        const csv::DiveLog& log = *planned.diveLog;
        for (std::size_t c = 0; c < log.kinds.size() && c < planned.plan.roles.size(); ++c) {
            const int k = planned.plan.roles[c];
            if (!log.kinds[c].IsCounted() || k < 5 || k > 11)
                continue;
            const QString unit = log.kinds[c].unit;
            lines.append(Text(M::DiveLogCounted,
                              {labels::DiveColumnName(static_cast<int>(c), m_language, false),
                               QString::number(k - 4),
                               unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit)}));
        }
        if (const QString leftOut = csv::DescribeLeftOut(log, m_language); !leftOut.isEmpty())
            lines.append(leftOut);
        if (!lines.isEmpty()) {
            QString& text = planned.report.text;
            // The lines go in before the first blank line, or at the end if there is none: "A", a
            // blank line and "B" become "A", the new line, the blank line and "B".
            const qsizetype lists = text.indexOf(QStringLiteral("\n\n"));
            text.insert(lists < 0 ? text.size() : lists,
                        QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
        }
    }
}

// Writes the planned entries, then keeps what the import taught: the field kinds for a dive log,
// the column roles for a CSV file. Neither is kept after a failed write, and failing to keep them
// does not undo the import.
Outcome Session::RunImport(const PlannedImport& planned)
{
    const logbook::ImportOutcome outcome = m_book.Import(planned.plan.placed, [this] {
        return BeginChange(store::change::Import,
                           files::names::BeforeImportStem(m_labels.logbookName),
                           store::MakeBackupBeforeImport(LogbookFiles()));
    });
    // The plan may be older than the logbook, so an entry it meant to fill can have been filled
    // since. The first value that means a real entry is 0, which is told as entry 1.
    if (outcome.notBlank >= 0)
        return Outcome::Failed(M::ImportNotBlank, {QString::number(outcome.notBlank + 1)});
    for (const files::Status& before : {outcome.read, outcome.backup}) {
        if (!before.Succeeded())
            return Outcome::Failed(M::ImportFailed, {Describe(before)});
    }
    Outcome result;
    // Ends the change whether the writing worked or not, before the other messages are added, so a
    // journal that stays is told first.
    EndChange(result);
    if (!outcome.shown.Succeeded())
        result.told.append({M::EntryUnread,
                            {QString::number(m_book.CurrentEntry() + 1), Describe(outcome.shown)}});
    if (!outcome.written.Succeeded()) {
        result.done = false;
        // A window's Undo takes back what was written; a task tells where the logbook as it was is.
        if (m_driver == Driver::Window)
            result.told.append({M::ImportStopped, {Describe(outcome.written)}});
        else
            result.told.append({M::CommandLineImportStopped,
                                {Describe(outcome.written),
                                 CopyPath(files::names::BeforeImportStem(m_labels.logbookName))}});
        result.status = outcome.written;
        return result;
    }
    result.told.append(Told::StepDone(M::ImportDone, {QString::number(planned.plan.placed.size()),
                                                      csv::EntryRanges(planned.plan.placed)}));
    if (planned.diveLog) {
        // The note lines given the greatest depth, the temperature, the number
        // and the rating count from now on, unless the user gave them a kind.
        const labels::FieldKinds shown = FieldKinds();
        labels::FieldKinds kinds = shown;
        const csv::DiveLog& log = *planned.diveLog;
        for (std::size_t c = 0; c < log.kinds.size() && c < planned.plan.roles.size(); ++c) {
            // The role is a field number from 1 and the kinds are stored from 0, so field 5 has
            // its kind at index 4. CanHaveKind is asked before indexing, which keeps a role
            // without a kind from reaching outside the array.
            const int k = planned.plan.roles[c];
            if (log.kinds[c].IsCounted() && labels::CanHaveKind(k) &&
                !kinds[static_cast<std::size_t>(k - 1)].IsCounted())
                kinds[static_cast<std::size_t>(k - 1)] = log.kinds[c];
        }
        // Nothing is written when no kind was added. Only the messages are taken over, not a
        // failure, because the entries are already in the logbook.
        if (kinds != shown) {
            const Outcome kept = KeepFieldKinds(shown, kinds);
            result.told.append(kept.told);
        }
        return result;
    }
    // The columns as chosen, for the next file with this header; a settings
    // file that cannot be written costs only that, and is said.
    if (const files::Status kept = labels::KeepFolderSetting(
            m_files.Folder(), ImportSection, csv::HeaderKey(planned.plan.fileHeader),
            csv::WriteRoles(planned.plan.roles));
        !kept.Succeeded())
        result.told.append({M::SettingNotSaved, {Describe(kept)}});
    return result;
}

} // namespace session
