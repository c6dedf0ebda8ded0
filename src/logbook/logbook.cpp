// The open logbook and the rules of the commands on its entries.
#include "logbook/logbook.h"

#include "files/text_file.h"
#include "files/windows1252.h"
#include "totals/date_text.h"
#include "totals/totals.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace logbook {
namespace {

// Fields 1 to 12 are searched: not the duration, field 14 or the photo list.
constexpr int SearchedFields = 12;

} // namespace

// Compared in the folded form (capitals without accents, as UTF-8 bytes): "epave" finds "Épave".
bool EntryHolds(const store::EntrySpan& span, int p, QByteArrayView folded)
{
    std::array<char, store::FieldWidth * files::MostFoldedBytes> buffer;
    for (int k = 1; k <= SearchedFields; ++k) {
        const QByteArrayView stored = span.FieldBytes(p, k);
        // A byte folds into at most MostFoldedBytes ("Æ" into "AE"): a field
        // whose folded form cannot be as long as the text cannot hold it.
        if (stored.size() * files::MostFoldedBytes < folded.size())
            continue;
        const qsizetype length = files::FoldInto(stored, buffer.data());
        if (QByteArrayView(buffer.data(), length).contains(folded))
            return true;
    }
    return false;
}

namespace {

} // namespace

// One step of the history: the bytes its positions held before it (while it
// is done) or after it (while it is undone), and the bytes the step left
// there, to check before anything is written that nothing else changed them.
// Undo and redo swap them with the files' (QUndoStack::undo() and redo() write
// them); pushing a step writes nothing, the command having written already.
class Logbook::Step : public QUndoCommand
{
public:
    Step(Logbook& book, store::FileBytes held, store::FileBytes left, int shown)
        : held(std::move(held)), left(std::move(left)), shown(shown), m_book(book)
    {
    }
    void undo() override { m_book.ApplyStep(*this); }
    void redo() override
    {
        if (std::exchange(m_pushed, true))
            m_book.ApplyStep(*this);
    }

    store::FileBytes held;
    store::FileBytes left;
    int shown;

private:
    Logbook& m_book;
    bool m_pushed = false;
};

// A step over text files: the versions it puts back swap with those it left.
class Logbook::FileStep : public QUndoCommand
{
public:
    FileStep(Logbook& book, std::vector<FileVersions> files, std::function<void()> applied)
        : files(std::move(files)), applied(std::move(applied)), m_book(book)
    {
    }
    void undo() override { m_book.ApplyFileStep(*this); }
    void redo() override
    {
        if (std::exchange(m_pushed, true))
            m_book.ApplyFileStep(*this);
    }

    std::vector<FileVersions> files; // before: what undo writes; after: what it checks
    std::function<void()> applied;

private:
    Logbook& m_book;
    bool m_pushed = false;
};

namespace {

std::optional<QByteArray> FileNow(const QString& path, files::Status& status)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QByteArray bytes;
    status = files::ReadWholeFile(path, bytes);
    return bytes;
}

files::Status PutVersion(const QString& path, const std::optional<QByteArray>& bytes)
{
    if (bytes)
        return files::WriteWholeFile(path, *bytes);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return files::Status::Failure(files::Problem::CannotWrite, path);
    return files::Status::Success();
}

} // namespace

Logbook::Logbook(QObject* parent) : QObject(parent)
{
    m_history.setUndoLimit(HistorySteps);
}

Logbook::Recording::Recording(Logbook& book, std::vector<store::FileBytes::Run> runs, int shown)
    : m_book(book), m_shown(shown)
{
    if (Recording* outer = m_book.m_recording) {
        outer->Include(std::move(runs));
        return;
    }
    if (m_book.IsReadOnly() || !m_book.IsOpen())
        return;
    m_before.runs = std::move(runs);
    // Without the bytes as they were, the command runs without a step, and
    // the steps before it, which could no longer be checked, go.
    m_active = m_book.m_store.ReadBytes(m_before).Succeeded();
    if (m_active)
        m_book.m_recording = this;
    else
        m_book.m_history.clear();
}

Logbook::Recording::Recording(Logbook& book, store::FileBytes before, int shown)
    : m_book(book), m_shown(shown)
{
    if (Recording* outer = m_book.m_recording) {
        outer->Include(std::move(before.runs));
        return;
    }
    if (m_book.IsReadOnly() || !m_book.IsOpen())
        return;
    m_before = std::move(before);
    m_active = true;
    m_book.m_recording = this;
}

void Logbook::Recording::Include(std::vector<store::FileBytes::Run> runs)
{
    store::FileBytes more;
    more.runs = std::move(runs);
    if (!m_book.m_store.ReadBytes(more).Succeeded()) {
        m_active = false; // the step could not put everything back: none
        return;
    }
    // Put first: undo writes the runs in order, so the oldest bytes of a
    // position, read when the command began, are the ones that stay.
    m_before.runs.insert(m_before.runs.begin(), more.runs.begin(), more.runs.end());
}

Logbook::Recording::~Recording()
{
    if (m_book.m_recording != this)
        return;
    m_book.m_recording = nullptr;
    if (!m_active)
        return;
    // A command that changed nothing (refused, or failed before its first
    // byte) is no step; one that failed halfway is, so that it can be undone.
    bool same = false;
    if (m_book.m_store.StillHolds(m_before, same).Succeeded() && same)
        return;
    store::FileBytes after;
    after.runs = m_before.runs;
    if (!m_book.m_store.ReadBytes(after).Succeeded()) {
        // What the command left cannot be known: no step could be checked
        // against the files any more.
        m_book.m_history.clear();
        return;
    }
    m_book.m_history.push(new Step(m_book, std::move(m_before), std::move(after), m_shown));
}

TravelOutcome Logbook::Travel(bool back)
{
    if (IsReadOnly() || !IsOpen() || (back ? !CanUndo() : !CanRedo()))
        return {};
    const int index = m_history.index();
    m_travel = {};
    m_travelling = true;
    if (back)
        m_history.undo();
    else
        m_history.redo();
    m_travelling = false;
    const TravelOutcome outcome = std::exchange(m_travel, {});
    if (outcome.changedOutside) {
        // The history no longer matches the files: it starts afresh.
        m_history.clear();
    } else if (!outcome.done) {
        // Nothing was written: the history goes back where it was, to be tried again.
        m_stepsWrite = false;
        m_history.setIndex(index);
        m_stepsWrite = true;
    }
    return outcome;
}

void Logbook::ApplyStep(Step& step)
{
    if (!m_stepsWrite)
        return;
    TravelOutcome& outcome = m_travel;
    outcome = {};
    if (IsReadOnly() || !IsOpen())
        return;
    store::FileBytes now;
    now.runs = step.held.runs;
    outcome.status = m_store.ReadBytes(now);
    if (outcome.status.Succeeded() && now != step.left) {
        // Another program changed what the step left: writing its bytes back
        // would undo that change unseen. Nothing is written.
        outcome.changedOutside = true;
        outcome.shown = Show(m_current);
        ComputeTotals();
        emit entriesChanged(0, store::EntryCapacity - 1);
        // Undone or redone by the stack itself, the history goes once the stack is done.
        if (!m_travelling)
            QTimer::singleShot(0, this, [this] { m_history.clear(); });
        return;
    }
    // A step that rewrites records and their flags changes both files as one.
    const bool bothFiles =
        std::any_of(step.held.runs.begin(), step.held.runs.end(),
                    [](const store::FileBytes::Run& run) { return run.records; });
    if (outcome.status.Succeeded() && bothFiles && m_beginChange)
        outcome.status = m_beginChange();
    if (outcome.status.Succeeded()) {
        outcome.status = m_store.WriteBytes(step.held);
        // A write that failed halfway is taken back: the files stay as they were.
        if (!outcome.status.Succeeded())
            (void)m_store.WriteBytes(now);
        if (bothFiles && m_endChange)
            m_endChange();
    }
    int first = store::ScratchEntry;
    int last = 0;
    for (const store::FileBytes::Run& run : step.held.runs) {
        first = std::min(first, run.first);
        last = std::max(last, std::min(run.first + run.count, store::EntryCapacity) - 1);
    }
    if (outcome.status.Succeeded()) {
        step.left = std::exchange(step.held, std::move(now));
        outcome.done = true;
        outcome.position = step.shown;
        outcome.shown = Show(step.shown);
    } else {
        // The window shows what the files hold.
        outcome.shown = Show(m_current);
    }
    ComputeTotals();
    emit entriesChanged(first, std::max(first, last));
}

void Logbook::RecordFileStep(std::vector<FileVersions> files, std::function<void()> applied)
{
    m_history.push(new FileStep(*this, std::move(files), std::move(applied)));
}

void Logbook::ApplyFileStep(FileStep& step)
{
    if (!m_stepsWrite)
        return;
    TravelOutcome& outcome = m_travel;
    outcome = {};
    outcome.textFiles = true;
    std::vector<std::optional<QByteArray>> now;
    for (const FileVersions& file : step.files) {
        now.push_back(FileNow(file.path, outcome.status));
        if (!outcome.status.Succeeded())
            return;
        if (now.back() != file.after) {
            // Another program (or the user's editor) changed the file since.
            outcome.changedOutside = true;
            outcome.changedFile = file.path;
            if (!m_travelling)
                QTimer::singleShot(0, this, [this] { m_history.clear(); });
            return;
        }
    }
    for (std::size_t i = 0; i < step.files.size(); ++i) {
        outcome.status = PutVersion(step.files[i].path, step.files[i].before);
        if (!outcome.status.Succeeded()) {
            // The files written already are taken back: all stay as they were.
            for (std::size_t j = 0; j <= i; ++j)
                (void)PutVersion(step.files[j].path, now[j]);
            return;
        }
    }
    for (FileVersions& file : step.files)
        std::swap(file.before, file.after);
    outcome.done = true;
    outcome.position = m_current;
    if (step.applied)
        step.applied();
}

bool Logbook::IsReadOnly() const
{
    return m_store.IsEntryFileReadOnly() || m_store.IsPrintFlagFileReadOnly();
}

files::Status Logbook::OpenPrintFlagFile(const QString& path)
{
    return m_store.OpenPrintFlagFile(path);
}

files::Status Logbook::OpenEntryFile(const QString& path, int first, files::Status* read)
{
    const files::Status opened = m_store.OpenEntryFile(path);
    if (!opened.Succeeded())
        return opened;
    // Another logbook: the history of the one before ends.
    m_history.clear();
    const files::Status shown = Show(first);
    if (read)
        *read = shown;
    ComputeTotals();
    emit entriesChanged(0, store::EntryCapacity - 1);
    return opened;
}

files::Status Logbook::OpenForReading(const QString& entryPath, const QString& flagPath)
{
    m_store.OpenOnlyForReading();
    m_history.clear();
    return m_store.OpenForReading(entryPath, flagPath);
}

void Logbook::Close()
{
    m_store.CloseEntryFile();
    m_history.clear();
}

void Logbook::CloseFiles()
{
    m_store.CloseFiles();
    m_history.clear();
}

void Logbook::SetCarriedTotal(const QString& carriedTotal)
{
    m_carriedTotal = carriedTotal;
}

void Logbook::ComputeTotals()
{
    m_totals = totals::ComputeTotals(m_store, m_carriedTotal);
    emit totalsChanged();
}

store::Entry Logbook::WithDuration(const store::Entry& shown, bool recompute) const
{
    // A logbook opened read-only shows its durations as stored.
    if (IsReadOnly())
        return shown;
    const TypedTimes changed = ChangedTimes(shown);
    store::Entry entry = totals::WithTypedTimes(shown, changed.start, changed.end);
    if (!changed.start && !changed.end) {
        // Times left as they were shown: the duration the file holds stays,
        // unless the user asks for it again and the times give one. The
        // times' own texts are never rewritten.
        entry.Field(store::DurationField) = m_loaded.Field(store::DurationField);
        if (recompute) {
            const QString given =
                totals::WithTypedTimes(shown, true, true).Field(store::DurationField);
            if (!given.isEmpty())
                entry.Field(store::DurationField) = given;
        }
    }
    return entry;
}

TypedTimes Logbook::ChangedTimes(const store::Entry& shown) const
{
    return {shown.Field(2) != m_loaded.Field(2) || m_pendingTimes.start,
            shown.Field(3) != m_loaded.Field(3) || m_pendingTimes.end};
}

SaveOutcome Logbook::Write(int p, const store::Entry& entry)
{
    SaveOutcome outcome;
    outcome.status = m_store.WriteEntry(p, entry, &outcome.held);
    outcome.wrote = outcome.status.Succeeded();
    return outcome;
}

SaveOutcome Logbook::SaveDisplayed(const store::Entry& shown, Leave how)
{
    if (!CanChangeDisplayedEntry() || !IsOpen())
        return {};
    const store::Entry entry =
        how == Leave::AsShown ? shown : WithDuration(shown, how == Leave::Recompute);
    // Times typed and saved as they are still get their duration at the leave.
    const TypedTimes typed = ChangedTimes(shown);
    if (entry == m_loaded) {
        if (how != Leave::AsShown)
            m_pendingTimes = {};
        return {};
    }
    // The totals follow a duration that changed, or one a failed write may have cut.
    const bool durationChanged =
        entry.Field(store::DurationField) != m_loaded.Field(store::DurationField);
    SaveOutcome outcome;
    {
        const Recording recording(*this, {Positions(m_current, 1)}, m_current);
        outcome = Write(m_current, entry);
    }
    if (outcome.Succeeded()) {
        m_loaded = entry;
        m_pendingTimes = how == Leave::AsShown ? typed : TypedTimes{};
    }
    emit entriesChanged(m_current, m_current);
    if (durationChanged || !outcome.Succeeded())
        ComputeTotals();
    return outcome;
}

files::Status Logbook::Show(int p)
{
    store::Entry entry;
    const files::Status read = m_store.ReadEntry(p, entry);
    m_current = p;
    // An entry that cannot be read is shown empty and cannot be changed:
    // saving the empty boxes would put blanks over what the file holds.
    m_unread = !read.Succeeded();
    m_loaded = m_unread ? store::Entry() : entry;
    m_pendingTimes = {};
    emit entryShown(m_loaded);
    return read;
}

SaveOutcome Logbook::SetPrintFlag(const store::Entry& shown, bool printed)
{
    store::Entry entry = shown;
    entry.printFlag = printed ? 1 : 0;
    return SaveDisplayed(entry, Leave::AsShown);
}

files::Status Logbook::ClearPrintFlags(const store::Entry& shown, SaveOutcome* flagSaved)
{
    const Recording recording(
        *this, {Positions(m_current, 1), Positions(0, store::EntryCapacity, false)}, m_current);
    SaveOutcome saved;
    if (shown.printFlag != 0)
        saved = SetPrintFlag(shown, false);
    if (flagSaved)
        *flagSaved = saved;
    const files::Status reset = m_store.ResetPrintFlags();
    if (reset.Succeeded() && saved.Succeeded())
        m_loaded.printFlag = 0;
    emit entriesChanged(0, store::EntryCapacity - 1);
    return reset;
}

files::Status Logbook::Erase(const store::Entry& shown, SaveOutcome* kept)
{
    // The boxes as displayed are what can be restored; when they cannot be
    // kept, nothing is erased.
    const Recording recording(*this, {Positions(m_current, 1), Positions(store::ScratchEntry, 1)},
                              m_current);
    SaveOutcome scratch;
    if (CanChangeDisplayedEntry())
        scratch = Write(store::ScratchEntry, shown);
    if (kept)
        *kept = scratch;
    if (!scratch.Succeeded() || !CanChangeDisplayedEntry())
        return files::Status::Success();
    const files::Status blanked = m_store.WriteBlankEntry(m_current);
    if (blanked.Succeeded()) {
        m_loaded = store::Entry();
        emit entryShown(m_loaded);
    } else {
        // The window shows what the file holds.
        (void)Show(m_current);
    }
    ComputeTotals();
    emit entriesChanged(m_current, m_current);
    return blanked;
}

SaveOutcome Logbook::Restore(files::Status* read)
{
    if (!CanChangeDisplayedEntry()) {
        if (read)
            *read = files::Status::Success();
        return {};
    }
    store::Entry scratch;
    const files::Status scratchRead = m_store.ReadEntry(store::ScratchEntry, scratch);
    if (read)
        *read = scratchRead;
    if (!scratchRead.Succeeded())
        return {};
    // It is written over the displayed position, whatever that holds; a save
    // that fails leaves the restored entry on screen, to be saved on leave.
    const Recording recording(*this, {Positions(m_current, 1)}, m_current);
    const SaveOutcome saved = Write(m_current, scratch);
    if (saved.Succeeded()) {
        m_loaded = scratch;
        // Erased with times typed and no duration yet: the leave gives it one.
        const bool noDuration = scratch.Field(store::DurationField).isEmpty();
        m_pendingTimes = {noDuration && !scratch.Field(2).trimmed().isEmpty(),
                          noDuration && !scratch.Field(3).trimmed().isEmpty()};
    }
    emit entryShown(scratch);
    ComputeTotals();
    emit entriesChanged(m_current, m_current);
    return saved;
}

DeleteOutcome Logbook::Delete(const std::function<files::Status()>& backup)
{
    DeleteOutcome outcome;
    if (!CanChangeDisplayedEntry())
        return outcome;
    // Without a copy of the files as they were, nothing is deleted.
    outcome.backup = backup();
    if (!outcome.backup.Succeeded())
        return outcome;
    // A delete that fails stops there, the last erased entry kept; the window
    // then shows what the file holds.
    const Recording recording(*this, {Positions(m_current, store::ScratchEntry + 1 - m_current)},
                              m_current);
    outcome.deleted = m_store.DeleteEntry(m_current);
    if (outcome.deleted.Succeeded())
        outcome.deleted = m_store.WriteBlankEntry(store::ScratchEntry);
    outcome.shown = Show(m_current);
    ComputeTotals();
    emit entriesChanged(m_current, store::EntryCapacity - 1);
    return outcome;
}

namespace {

// The source of each position in date order (order[p] = the entry that goes
// to p), for the entries a span holds; how many move.
int DateOrder(const store::EntrySpan& span, std::vector<int>& order)
{
    std::vector<int> used;
    for (int p = 0; p < store::EntryCapacity; ++p) {
        order.push_back(p);
        if (!span.IsBlank(p))
            used.push_back(p);
    }
    struct Keyed
    {
        int position;
        std::optional<QDate> date;
    };
    std::vector<Keyed> keyed;
    for (const int p : used)
        keyed.push_back({p, totals::ReadDate(span.Field(p, 1))});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.date.has_value() != b.date.has_value())
            return a.date.has_value(); // the dated ones first
        return a.date && *a.date < *b.date;
    });
    int moved = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        order[static_cast<std::size_t>(used[i])] = keyed[i].position;
        moved += used[i] != keyed[i].position ? 1 : 0;
    }
    return moved;
}

} // namespace

ReorderOutcome Logbook::CountOutOfDateOrder()
{
    ReorderOutcome outcome;
    store::EntrySpan span;
    outcome.read = m_store.ReadSpan(0, store::EntryCapacity, span);
    if (!outcome.read.Succeeded())
        return outcome;
    std::vector<int> order;
    outcome.moved = DateOrder(span, order);
    return outcome;
}

ReorderOutcome Logbook::PutInDateOrder(const std::function<files::Status()>& backup)
{
    ReorderOutcome outcome;
    if (IsReadOnly() || !IsOpen())
        return outcome;
    store::FileBytes before;
    before.runs = {Positions(0, store::EntryCapacity)};
    outcome.read = m_store.ReadBytes(before);
    if (!outcome.read.Succeeded())
        return outcome;
    std::vector<int> order;
    outcome.moved = DateOrder(store::EntryStore::SpanOf(before.runs.front()), order);
    if (outcome.moved == 0)
        return outcome;
    // Without a copy of the files as they were, nothing moves.
    outcome.backup = backup();
    if (!outcome.backup.Succeeded())
        return outcome;
    constexpr qsizetype EntryBytes = store::FieldsPerEntry * store::RecordSize;
    constexpr qsizetype FlagBytes = store::FlagRecordSize;
    store::FileBytes after = before;
    const store::FileBytes::Run& from = before.runs.front();
    store::FileBytes::Run& to = after.runs.front();
    // A short print-flag file reads as flags of 0: a flag that moves past its end lengthens it.
    to.flagBytes.append(QByteArray(store::EntryCapacity * FlagBytes - to.flagBytes.size(), '\0'));
    const QByteArray sourceFlags = to.flagBytes;
    for (int p = 0; p < store::EntryCapacity; ++p) {
        const int source = order[static_cast<std::size_t>(p)];
        if (source == p)
            continue;
        // Only entries that hold something move: they lie inside the entry file.
        to.recordBytes.replace(p * EntryBytes, EntryBytes,
                               from.recordBytes.mid(source * EntryBytes, EntryBytes));
        to.flagBytes.replace(p * FlagBytes, FlagBytes,
                             sourceFlags.mid(source * FlagBytes, FlagBytes));
    }
    after.flagFileSize = std::max(before.flagFileSize, static_cast<qint64>(to.flagBytes.size()));
    {
        const Recording recording(*this, before, m_current);
        outcome.written = m_store.WriteBytes(after);
    }
    outcome.shown = Show(m_current);
    ComputeTotals();
    emit entriesChanged(0, store::EntryCapacity - 1);
    return outcome;
}

ReorderOutcome Logbook::InsertBlank(const std::function<files::Status()>& backup,
                                    bool* lastNotBlank)
{
    ReorderOutcome outcome;
    *lastNotBlank = false;
    if (!CanChangeDisplayedEntry() || !IsOpen())
        return outcome;
    const int from = m_current;
    store::FileBytes before;
    before.runs = {Positions(from, store::EntryCapacity - from)};
    outcome.read = m_store.ReadBytes(before);
    if (!outcome.read.Succeeded())
        return outcome;
    const store::EntrySpan span = store::EntryStore::SpanOf(before.runs.front());
    if (!span.IsBlank(store::EntryCapacity - 1)) {
        *lastNotBlank = true;
        return outcome;
    }
    outcome.backup = backup();
    if (!outcome.backup.Succeeded())
        return outcome;
    constexpr qsizetype EntryBytes = store::FieldsPerEntry * store::RecordSize;
    constexpr qsizetype FlagBytes = store::FlagRecordSize;
    const qsizetype count = store::EntryCapacity - from;
    store::FileBytes after = before;
    store::FileBytes::Run& run = after.runs.front();
    // A short file reads as blank entries and flags of 0: what moves past its end lengthens it.
    QByteArray records = before.runs.front().recordBytes;
    records.append(QByteArray(count * EntryBytes - records.size(), '\0'));
    QByteArray flags = before.runs.front().flagBytes;
    flags.append(QByteArray(count * FlagBytes - flags.size(), '\0'));
    run.recordBytes = QByteArray(EntryBytes, '\0') + records.left((count - 1) * EntryBytes);
    run.flagBytes = QByteArray(FlagBytes, '\0') + flags.left((count - 1) * FlagBytes);
    constexpr qint64 WholeEntries = static_cast<qint64>(store::EntryCapacity) * EntryBytes;
    after.entryFileSize = std::max(before.entryFileSize, WholeEntries);
    after.flagFileSize =
        std::max(before.flagFileSize, static_cast<qint64>(store::EntryCapacity) * FlagBytes);
    outcome.moved = static_cast<int>(count - 1);
    {
        const Recording recording(*this, before, m_current);
        outcome.written = m_store.WriteBytes(after);
    }
    outcome.shown = Show(m_current);
    ComputeTotals();
    emit entriesChanged(from, store::EntryCapacity - 1);
    return outcome;
}

ImportOutcome Logbook::Import(const std::vector<std::pair<int, store::Entry>>& placed,
                              const std::function<files::Status()>& backup)
{
    ImportOutcome outcome;
    if (placed.empty() || IsReadOnly())
        return outcome;
    const int first = placed.front().first;
    const int last = placed.back().first;
    // Positions outside the logbook or out of order are refused like ones that hold something.
    if (first < 0 || last >= store::EntryCapacity) {
        outcome.notBlank = first < 0 ? 0 : last;
        return outcome;
    }
    // The positions as they stand, read once: checked to be blank, then kept
    // for undo.
    store::FileBytes before;
    before.runs = {Positions(first, last - first + 1)};
    outcome.read = m_store.ReadBytes(before);
    if (!outcome.read.Succeeded())
        return outcome;
    const store::EntrySpan span = store::EntryStore::SpanOf(before.runs.front());
    int previous = first - 1;
    for (const auto& [p, entry] : placed) {
        if (p <= previous || !span.IsBlank(p)) {
            outcome.notBlank = p;
            return outcome;
        }
        previous = p;
    }
    outcome.backup = backup();
    if (!outcome.backup.Succeeded())
        return outcome;
    {
        const Recording recording(*this, std::move(before), first);
        outcome.written = m_store.WriteEntries(placed);
        outcome.shown = Show(first);
    }
    ComputeTotals();
    emit entriesChanged(first, last);
    return outcome;
}

SearchOutcome Logbook::Land(int found, SearchOutcome outcome)
{
    outcome.result = SearchOutcome::Result::Found;
    outcome.position = found;
    // Landing is a move: the found entry is shown as the file holds it and
    // nothing of it is written.
    outcome.read = Show(found);
    ComputeTotals();
    return outcome;
}

SearchOutcome Logbook::SearchText(const QString& text, const store::Entry& shown, bool backward)
{
    // The entry left and the one found are one step.
    const Recording recording(*this, {Positions(m_current, 1)}, m_current);
    SearchOutcome outcome;
    outcome.saved = SaveDisplayed(shown, Leave::WithDuration);
    if (!outcome.saved.Succeeded()) {
        outcome.result = SearchOutcome::Result::NotSaved;
        return outcome;
    }
    // The scan reads the entries after (or before) the displayed one with one
    // read; the entries it passes over are neither shown nor written.
    const int found =
        backward ? FindHolding(text, 0, m_current - 1, true, &outcome.read)
                 : FindHolding(text, m_current + 1, store::EntryCapacity - 1, false, &outcome.read);
    if (!outcome.read.Succeeded()) {
        outcome.result = SearchOutcome::Result::NotRead;
        return outcome;
    }
    if (found >= 0)
        return Land(found, outcome);
    // Nothing found: the displayed entry shows again as the file holds it.
    outcome.result = SearchOutcome::Result::NotFound;
    outcome.read = Show(m_current);
    return outcome;
}

int Logbook::FindHolding(const QString& text, int first, int last, bool backward,
                         files::Status* read)
{
    *read = files::Status::Success();
    first = std::max(first, 0);
    last = std::min(last, store::EntryCapacity - 1);
    if (first > last || text.isEmpty())
        return -1;
    store::EntrySpan span;
    *read = m_store.ReadSpan(first, last - first + 1, span);
    if (!read->Succeeded())
        return -1;
    const QByteArray folded = files::FoldedUtf8(text);
    for (int i = 0; i <= last - first; ++i) {
        const int p = backward ? last - i : first + i;
        if (EntryHolds(span, p, folded))
            return p;
    }
    return -1;
}

SearchOutcome Logbook::SearchBlank(const store::Entry& shown)
{
    const Recording recording(*this, {Positions(m_current, 1)}, m_current);
    SearchOutcome outcome;
    outcome.saved = SaveDisplayed(shown, Leave::WithDuration);
    if (!outcome.saved.Succeeded()) {
        outcome.result = SearchOutcome::Result::NotSaved;
        return outcome;
    }
    constexpr int First = 1;
    store::EntrySpan span;
    outcome.read = m_store.ReadSpan(First, store::EntryCapacity - First, span);
    if (!outcome.read.Succeeded()) {
        outcome.result = SearchOutcome::Result::NotRead;
        return outcome;
    }
    for (int p = First; p < store::EntryCapacity; ++p) {
        if (span.IsBlank(p))
            return Land(p, outcome);
    }
    // A full logbook: no place for a new entry, and nothing found.
    outcome.result = SearchOutcome::Result::Full;
    return outcome;
}

int Logbook::LastNotBlank()
{
    store::EntrySpan span;
    if (!m_store.ReadSpan(0, store::EntryCapacity, span).Succeeded())
        return 0;
    for (int p = store::EntryCapacity - 1; p > 0; --p) {
        if (!span.IsBlank(p))
            return p;
    }
    return 0;
}

bool Logbook::IsFull()
{
    // From the last position back, 40 at a time into one buffer: a logbook
    // that is not full shows a blank position in the first read, and a full
    // one is read without a megabyte of fresh memory at every start.
    constexpr int First = 1;
    constexpr int PositionsPerRead = 40;
    store::EntrySpan span;
    for (int end = store::EntryCapacity; end > First; end -= PositionsPerRead) {
        const int first = std::max(First, end - PositionsPerRead);
        if (!m_store.ReadSpan(first, end - first, span).Succeeded())
            return false;
        for (int p = end - 1; p >= first; --p) {
            if (span.IsBlank(p))
                return false;
        }
    }
    return true;
}

} // namespace logbook
