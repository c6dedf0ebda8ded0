// The logbook model's rules, without widgets: each command in each state of
// the logbook, and what reaches the files.
#include "files/test_seams.h"
#include "logbook/logbook.h"
#include "logbook/entry_table.h"
#include "files/windows1252.h"
#include "logbook/summary.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"

#include <QAction>

#include <QTemporaryDir>
#include <QtTest>

namespace {

// What is wrong, if anything, when commandInEachState runs a command. Read-only is set before the
// files are opened, the failed read during the opening, and the failing disk after it.
enum class State
{
    Normal,
    ReadOnly,    // the folder could not be locked: the files are opened for reading only
    Unread,      // the displayed entry's read failed
    FailingDisk, // every record write of the logbook fails
};

// The commands that are run in each state. Leaving, erasing and the two searches are given an
// edited entry; the others work on the entry as loaded or on none.
enum class Command
{
    LeaveEdited,
    PrintFlag,
    ClearPrintFlags,
    Erase,
    Restore,
    Delete,
    SearchText,
    SearchBlank,
};

// One entry is 15 records of 109 bytes, 1635 in all. The entry at position p starts at p * 1635,
// and its field k at (k - 1) * 109 from there.
constexpr qsizetype EntryBytes = 15 * 109;

// Positions count from 0: 0, 1, 2 and 5 hold text, and 3 is the first blank one. Position 400 is
// the scratch entry, which holds what was last erased. The expected search results below rest on
// this layout.
QByteArray Logbook()
{
    return test::LogbookBytes({{0, {"first"}},
                               {1, {"second", "08:00", "09:30"}},
                               {2, {"third"}},
                               {5, {"sixth", "10:00", "11:00"}},
                               {400, {"erased before"}}});
}

// The same records with their filler bytes (past each text) not zero, as a
// file written by another program may have them.
QByteArray WithFiller(QByteArray bytes)
{
    // In a record the length stands in byte 0 and the text starts at byte 2. For "first", length
    // 5, bytes 0 to 6 stay and bytes 7 to 108 are filled.
    for (qsizetype at = 0; at + 109 <= bytes.size(); at += 109) {
        // A plain char may be signed: without the cast a length above 127 would turn negative, and
        // the filler would overwrite the text.
        const int length = static_cast<unsigned char>(bytes[at]);
        // The filler changes from byte to byte, so that bytes moved to the wrong place inside a
        // record show up as well.
        for (qsizetype i = at + 2 + length; i < at + 109; ++i)
            bytes[i] = static_cast<char>(0x5A + (i % 7));
    }
    return bytes;
}

// The loaded entry with one field changed. No entry of Logbook() has text in field 12, so saving
// the result is a real change the first time it is done to an entry.
store::Entry Edited(const logbook::Logbook& model)
{
    store::Entry entry = model.LoadedEntry();
    entry.Field(12) = QStringLiteral("typed");
    return entry;
}

// A folder of its own for each test, removed with this object. The tests declare it before the
// model, so the model is gone, and its files with it, before the folder is deleted.
struct Folder
{
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

} // namespace

// Drives the logbook model through its public calls and judges it by the bytes of the entry file
// and the print-flag file. A test writes the files, opens the flags first and the entry file
// second with the position to show, runs commands and reads both files again. Disk faults come
// from the two hooks in files::Seams(), which are shared by the whole process. Most changes are
// then undone and redone, and must give back the earlier and later bytes exactly.
class LogbookTest : public QObject
{
    Q_OBJECT
private slots:
    // Called by Qt Test after each test and each row. A failed check returns at once, before the
    // test clears its own hook, and the fault would then spread to the tests that follow.
    void cleanup()
    {
        files::Seams().failRead = nullptr;
        files::Seams().cutWrite = nullptr;
    }
    void commandInEachState_data();
    void commandInEachState();
    void leaveWritesOnlyWhatChangedSinceShown();
    void leaveComputesTheDurationOfChangedTimesOnly_data();
    void leaveComputesTheDurationOfChangedTimesOnly();
    void typedTimesGetTheirDurationWhateverSavedThem_data();
    void typedTimesGetTheirDurationWhateverSavedThem();
    void everyFoldIsFoundWhereverItStands();
    void searchLandsAsAMoveReadingTheFoundEntryOnce();
    void fullLogbookHasNoBlankEntry();
    void isFull_data();
    void isFull();
    void eraseRestoreDelete();
    void historyOfSeveralSteps();
    void theHistorysOwnActionsWriteTheBytes();
    void dateOrder_data();
    void dateOrder();
    void insertBlank_data();
    void insertBlank();
    void summary_data();
    void summary();
    void undoOnAFailingDiskChangesNothing();
    void undoAfterAnOutsideChangeWritesNothing_data();
    void undoAfterAnOutsideChangeWritesNothing();
    void importFillsOnlyBlankPositionsInOneStep();
};

void LogbookTest::commandInEachState_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("changes"); // whether the files change
    QTest::addColumn<bool>("fails");   // whether the outcome tells a failure

    // Eight commands in four states give 32 rows, and the name of each row tells both.
    const std::pair<const char*, Command> commands[] = {
        {"leave an edited entry", Command::LeaveEdited},
        {"print flag", Command::PrintFlag},
        {"clear the print flags", Command::ClearPrintFlags},
        {"erase", Command::Erase},
        {"restore", Command::Restore},
        {"delete", Command::Delete},
        {"search a text", Command::SearchText},
        {"search a blank entry", Command::SearchBlank},
    };
    for (const auto& [name, command] : commands) {
        const bool clear = command == Command::ClearPrintFlags;
        // Every command changes a normal logbook: the searches too, since the
        // entry they leave was edited.
        QTest::addRow("normal: %s", name) << State::Normal << command << true << false;
        // Nothing is written; only clearing the flags, which one flag refuses, says so.
        QTest::addRow("read-only: %s", name) << State::ReadOnly << command << false << clear;
        // The unread entry is never written, nor is the entry a search lands
        // on; the flags of other entries are cleared.
        QTest::addRow("unread entry: %s", name) << State::Unread << command << clear << false;
        // Every command has to write something here, so each must report the failure and leave
        // both files as they were.
        QTest::addRow("failing disk: %s", name) << State::FailingDisk << command << false << true;
    }
}

void LogbookTest::commandInEachState()
{
    QFETCH(State, state);
    QFETCH(Command, command);
    QFETCH(bool, changes);
    QFETCH(bool, fails);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    // Filler that is not zero, and a print-flag file without the scratch
    // entry's flag: undo puts both back as they were.
    QVERIFY(test::WriteBytes(entryFile, WithFiller(Logbook())));
    // Two bytes for each flag: 800 bytes cover positions 0 to 399, and the flag of position 400
    // would start at byte 800, past the end.
    QByteArray flags(800, '\0');
    flags[2 * 2] = 1; // entry 3 is selected for printing
    QVERIFY(test::WriteBytes(flagFile, flags));

    logbook::Logbook model;
    // Must come before the files are opened, as the mode decides how they are opened.
    if (state == State::ReadOnly)
        model.OpenOnlyForReading();
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    // The hook is asked before a read, with the path and the offset. Only the read that starts at
    // position 1 fails, byte 1635 of the entry file, so the rest of the logbook stays readable.
    if (state == State::Unread)
        files::Seams().failRead = [](const QString& path, qint64 offset) {
            return path.endsWith("Journal.DON") && offset == EntryBytes;
        };
    files::Status read;
    // A logbook opens even if the entry to show cannot be read. The two results are kept apart:
    // the return value is about the file, and read about that entry.
    QVERIFY(model.OpenEntryFile(entryFile, 1, &read).Succeeded());
    // Taken away before the command runs. The model must remember by itself that the entry was not
    // read, and keep from writing over it.
    files::Seams().failRead = nullptr;
    QCOMPARE(read.Succeeded(), state != State::Unread);
    QCOMPARE(model.CanChangeDisplayedEntry(),
             state == State::Normal || state == State::FailingDisk);
    // The hook answers how many bytes of a write reach the disk, here none. It is set after the
    // opening so that only the command meets it.
    if (state == State::FailingDisk) {
        // The disk fails only for the logbook's record writes; the copy before a delete is made.
        files::Seams().cutWrite = [](const QString&, qint64, qint64) { return 0; };
    }

    // Taken after the opening, so that only what the command does counts as a change.
    const QByteArray entriesBefore = test::ReadBytes(entryFile);
    const QByteArray flagsBefore = test::ReadBytes(flagFile);
    bool failed = false;
    switch (command) {
    case Command::LeaveEdited:
        failed = !model.SaveDisplayed(Edited(model), logbook::Leave::WithDuration).Succeeded();
        break;
    case Command::PrintFlag:
        failed = !model.SetPrintFlag(model.LoadedEntry(), true).Succeeded();
        break;
    case Command::ClearPrintFlags: {
        logbook::SaveOutcome flagSaved;
        // Two results: the flags of the logbook, and the save of the displayed entry that goes
        // with them. Either one failing counts.
        failed = !model.ClearPrintFlags(model.LoadedEntry(), &flagSaved).Succeeded() ||
                 !flagSaved.Succeeded();
        break;
    }
    case Command::Erase: {
        logbook::SaveOutcome kept;
        // The erase also saves the edited entry it was given, and kept tells how that went.
        failed = !model.Erase(Edited(model), &kept).Succeeded() || !kept.Succeeded();
        break;
    }
    case Command::Restore: {
        files::Status scratchRead;
        // Restore reads the scratch entry and puts it in the displayed one, so both the read and
        // the write can fail.
        failed = !model.Restore(&scratchRead).Succeeded() || !scratchRead.Succeeded();
        break;
    }
    case Command::Delete: {
        // The function passed in makes the copy that has to exist before anything is deleted. Here
        // it only reports success.
        const logbook::DeleteOutcome outcome =
            model.Delete([] { return files::Status::Success(); });
        failed = !outcome.backup.Succeeded() || !outcome.deleted.Succeeded();
        break;
    }
    case Command::SearchText: {
        // A search leaves the displayed entry and so saves its edit first. "SIXTH" finds "sixth"
        // at position 5, as case does not matter.
        const logbook::SearchOutcome outcome = model.SearchText("SIXTH", Edited(model));
        failed = !outcome.saved.Succeeded() || !outcome.read.Succeeded();
        if (!failed)
            QCOMPARE(outcome.position, 5);
        break;
    }
    case Command::SearchBlank: {
        // Positions 1 and 2 hold text, so the first blank one is 3. The position is checked only
        // when the search went through, since a failed save may stop it.
        const logbook::SearchOutcome outcome = model.SearchBlank(Edited(model));
        failed = !outcome.saved.Succeeded() || !outcome.read.Succeeded();
        if (!failed)
            QCOMPARE(outcome.position, 3);
        break;
    }
    }
    // The undo below has to write, so the disk works again from here on.
    files::Seams().cutWrite = nullptr;
    // Comes after the hook is cleared, as a failed comparison leaves the function here.
    QCOMPARE(failed, fails);
    const QByteArray entriesAfter = test::ReadBytes(entryFile);
    const QByteArray flagsAfter = test::ReadBytes(flagFile);
    const bool changed = entriesAfter != entriesBefore || flagsAfter != flagsBefore;
    QCOMPARE(changed, changes);

    // A change is one step of the history: undone, the files are again what
    // they were byte for byte (filler and lengths included), redone what the
    // command made them. A command that changed nothing is no step.
    QCOMPARE(model.CanUndo(), changed);
    if (!changed)
        return;
    const logbook::TravelOutcome undone = model.Undo();
    QVERIFY(undone.done);
    QVERIFY(undone.status.Succeeded());
    QCOMPARE(test::ReadBytes(entryFile), entriesBefore);
    QCOMPARE(test::ReadBytes(flagFile), flagsBefore);
    QVERIFY(!model.CanUndo());
    const logbook::TravelOutcome redone = model.Redo();
    QVERIFY(redone.done);
    QCOMPARE(test::ReadBytes(entryFile), entriesAfter);
    QCOMPARE(test::ReadBytes(flagFile), flagsAfter);
    QCOMPARE(model.CurrentEntry(), redone.position);
    // A second store reads the files afresh. The displayed entry must equal what is on disk, not
    // something the model still had in memory after the redo.
    store::EntryStore reader;
    QVERIFY(reader.OpenForReading(entryFile, flagFile).Succeeded());
    QCOMPARE(model.LoadedEntry(), reader.ReadEntry(redone.position));
}

void LogbookTest::historyOfSeveralSteps()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    QVERIFY(test::WriteBytes(entryFile, WithFiller(Logbook())));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());
    // Both files in one array, kept after each step: states[i] is what the disk held after i
    // steps, with states[0] the start.
    QList<QByteArray> states = {test::ReadBytes(entryFile) + test::ReadBytes(flagFile)};
    const auto keep = [&] {
        states.append(test::ReadBytes(entryFile) + test::ReadBytes(flagFile));
    };
    // Three steps of different kinds follow, on three entries: an edit at position 0, a print flag
    // at 2 and a delete at 1.
    QVERIFY(model.SaveDisplayed(Edited(model), logbook::Leave::AsShown).Succeeded());
    keep();
    QVERIFY(model.Show(2).Succeeded());
    QVERIFY(model.SetPrintFlag(model.LoadedEntry(), true).Succeeded());
    keep();
    QVERIFY(model.Show(1).Succeeded());
    QVERIFY(model.Delete([] { return files::Status::Success(); }).deleted.Succeeded());
    keep();
    QCOMPARE(model.History().count(), 3);

    // Back to the start one step at a time, each showing the entry it concerned.
    const int concerned[] = {0, 2, 1};
    // The last step is undone first. With i = 2 the delete is taken back, which shows position 1
    // and gives states[2], the files before the delete.
    for (int i = 2; i >= 0; --i) {
        const logbook::TravelOutcome undone = model.Undo();
        QVERIFY(undone.done);
        QCOMPARE(undone.position, concerned[i]);
        QCOMPARE(model.CurrentEntry(), concerned[i]);
        QCOMPARE(test::ReadBytes(entryFile) + test::ReadBytes(flagFile), states[i]);
    }
    // With all steps undone, another undo does nothing and says so.
    QVERIFY(!model.Undo().done);
    // Forward two steps, then a new change: what was undone past it is gone.
    QVERIFY(model.Redo().done);
    QVERIFY(model.Redo().done);
    QCOMPARE(test::ReadBytes(entryFile) + test::ReadBytes(flagFile), states[2]);
    // The delete was still waiting to be redone. A new edit drops it, so the count is 3 again: the
    // two steps redone and this one.
    QVERIFY(model.SaveDisplayed(Edited(model), logbook::Leave::AsShown).Succeeded());
    QVERIFY(!model.CanRedo());
    QCOMPARE(model.History().count(), 3);

    // Opening a logbook ends the history.
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());
    QVERIFY(!model.CanUndo());
}

void LogbookTest::theHistorysOwnActionsWriteTheBytes()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    QVERIFY(test::WriteBytes(entryFile, WithFiller(Logbook())));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 2).Succeeded());
    const QByteArray before = test::ReadBytes(entryFile);
    // The field wrote tells that bytes were written, which Succeeded() alone does not: a save with
    // nothing to change succeeds too.
    QVERIFY(model.SaveDisplayed(Edited(model), logbook::Leave::AsShown).wrote);
    const QByteArray after = test::ReadBytes(entryFile);
    // Moves away from the changed entry, so that the undo has to bring position 2 back on display.
    QVERIFY(model.Show(5).Succeeded());

    // The stack's own Undo and Redo, as a menu would hold them.
    QObject owner;
    // These actions call the undo stack directly and not the model's Undo() and Redo(). The step
    // itself must therefore write the files, reload the entry and announce the totals.
    QAction* const undo = model.History().createUndoAction(&owner);
    QAction* const redo = model.History().createRedoAction(&owner);
    // Listens from here on, so the signal checked below can only come from the undo.
    QSignalSpy totals(&model, &logbook::Logbook::totalsChanged);
    undo->trigger();
    QCOMPARE(test::ReadBytes(entryFile), before);
    QCOMPARE(model.CurrentEntry(), 2);
    QCOMPARE(model.LoadedEntry().Field(12), QString());
    QVERIFY(!totals.isEmpty());
    redo->trigger();
    QCOMPARE(test::ReadBytes(entryFile), after);
    QCOMPARE(model.LoadedEntry().Field(12), QString("typed"));
    QVERIFY(model.CanUndo() && !model.CanRedo());
}

// Blank positions keep their place and the used entries are sorted over the other ones. The number
// moved counts the positions whose entry changes.
void LogbookTest::dateOrder_data()
{
    QTest::addColumn<QStringList>("firsts"); // the first field at positions 0..n ("" blank)
    QTest::addColumn<QStringList>("ordered");
    QTest::addColumn<int>("moved");
    // Positions 0 and 3 change places; the blank at 1 stays and the entry at 2 is already right,
    // so 2 are moved. Both ways of writing a date are sorted together.
    QTest::newRow("dates out of order, a blank between")
        << QStringList{"03/01/2025", "", "01/01/2025", "2024-12-31"}
        << QStringList{"2024-12-31", "", "01/01/2025", "03/01/2025"} << 2;
    // Position 1 already holds its entry and the other three change. "soon" stays before "later",
    // as it was, and not by the alphabet.
    QTest::newRow("no date: after the dated ones, in their order")
        << QStringList{"soon", "02/01/2025", "later", "01/01/2025"}
        << QStringList{"01/01/2025", "02/01/2025", "soon", "later"} << 3;
    // "02/01/2025" equals "2025-01-02", so the day comes first. The sort is stable: of these two
    // equal dates the one that stood first stays first.
    QTest::newRow("the same date: their order kept")
        << QStringList{"02/01/2025", "01/01/2025", "2025-01-02"}
        << QStringList{"01/01/2025", "02/01/2025", "2025-01-02"} << 2;
    QTest::newRow("in order already: nothing written")
        << QStringList{"01/01/2025", "", "02/01/2025"}
        << QStringList{"01/01/2025", "", "02/01/2025"} << 0;
}

void LogbookTest::dateOrder()
{
    QFETCH(QStringList, firsts);
    QFETCH(QStringList, ordered);
    QFETCH(int, moved);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    QMap<int, QStringList> entries;
    // 401 flags of two bytes, one for each position and one for the scratch entry.
    QByteArray flags(802, '\0');
    for (int p = 0; p < firsts.size(); ++p) {
        if (firsts[p].isEmpty())
            continue;
        // Each entry carries its own photo names and print flag.
        entries[p] = {firsts[p], "", "", "site " + firsts[p],          "", "", "", "", "", "", "",
                      "",        "", "", "photo-" + firsts[p] + ".jpg"};
        // A different flag for each entry, p + 1 and so never 0, shows whether a flag went along
        // with its own entry.
        flags[p * 2] = static_cast<char>(p + 1);
    }
    QVERIFY(test::WriteBytes(entryFile, WithFiller(test::LogbookBytes(entries))));
    QVERIFY(test::WriteBytes(flagFile, flags));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());
    const QByteArray entriesBefore = test::ReadBytes(entryFile);
    // Counting must announce the number that the reorder then moves, without moving anything: the
    // bytes kept just above are still the reference afterwards.
    QCOMPARE(model.CountOutOfDateOrder().moved, moved);
    int copies = 0;
    // Counts its calls. The copy is made once, and not at all when the order is right already.
    const logbook::ReorderOutcome outcome = model.PutInDateOrder([&copies] {
        ++copies;
        return files::Status::Success();
    });
    QVERIFY(outcome.Succeeded());
    QCOMPARE(outcome.moved, moved);
    QCOMPARE(copies, moved > 0 ? 1 : 0);
    const QByteArray entriesAfter = test::ReadBytes(entryFile);
    const QByteArray flagsAfter = test::ReadBytes(flagFile);
    constexpr qsizetype Entry = 15 * 109;
    for (int p = 0; p < ordered.size(); ++p) {
        // Finds where the entry stood before by its first field. That is unambiguous because no
        // row repeats a text or has more than one blank.
        const int from = static_cast<int>(firsts.indexOf(ordered[p]));
        // Every byte of the entry moved with it, its filler and its flag included.
        QCOMPARE(entriesAfter.mid(p * Entry, Entry), entriesBefore.mid(from * Entry, Entry));
        QCOMPARE(flagsAfter.at(p * 2), flags.at(from * 2));
    }
    QCOMPARE(entriesAfter.size(), entriesBefore.size());
    // Position 0 was on display and now holds another entry, so the model must have loaded it
    // again.
    QCOMPARE(model.LoadedEntry().Field(1), ordered.first());
    QCOMPARE(model.CanUndo(), moved > 0);
    if (moved == 0)
        return;
    // One step: undone and redone byte for byte.
    QVERIFY(model.Undo().done);
    QCOMPARE(test::ReadBytes(entryFile), entriesBefore);
    // Compared with the flags first written, so the undo must also give back the file's length.
    QCOMPARE(test::ReadBytes(flagFile), flags);
    QVERIFY(model.Redo().done);
    QCOMPARE(test::ReadBytes(entryFile), entriesAfter);
    // Without the copy, nothing moves.
    QVERIFY(model.Undo().done);
    const logbook::ReorderOutcome refused = model.PutInDateOrder(
        [] { return files::Status::Failure(files::Problem::CannotWrite, "BACKUP"); });
    QVERIFY(!refused.backup.Succeeded());
    QCOMPARE(test::ReadBytes(entryFile), entriesBefore);
}

// Inserting moves every entry from the given position one place on. The last of the 400 has
// nowhere to go, so it must be blank.
void LogbookTest::insertBlank_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("entries");   // the entry file's length, in entries
    QTest::addColumn<bool>("lastUsed"); // entry 400 holds something
    QTest::newRow("in the middle") << 1 << 401 << false;
    QTest::newRow("at the first entry") << 0 << 401 << false;
    // The file holds only 10 entries, and the move needs room up to the 400th, so the file has to
    // grow.
    QTest::newRow("a short file: lengthened") << 1 << 10 << false;
    QTest::newRow("entry 400 used: refused") << 1 << 401 << true;
}

void LogbookTest::insertBlank()
{
    QFETCH(int, at);
    QFETCH(int, entries);
    QFETCH(bool, lastUsed);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    QMap<int, QStringList> fields{{0, {"one"}}, {1, {"two"}}, {2, {"three"}}};
    if (lastUsed)
        fields[399] = {"last"};
    constexpr qsizetype Entry = 15 * 109;
    // Cutting to 401 entries leaves the whole file, and cutting to 10 leaves 16350 bytes.
    QVERIFY(
        test::WriteBytes(entryFile, WithFiller(test::LogbookBytes(fields)).left(entries * Entry)));
    QByteArray flags(802, '\0');
    flags[1 * 2] = 1; // entry 2 selected for printing
    QVERIFY(test::WriteBytes(flagFile, flags));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, at).Succeeded());
    const QByteArray before = test::ReadBytes(entryFile);
    bool lastNotBlank = false;
    int copies = 0;
    const logbook::ReorderOutcome outcome = model.InsertBlank(
        [&copies] {
            ++copies;
            return files::Status::Success();
        },
        &lastNotBlank);
    // Tells the caller why the insert was refused, apart from the statuses of the outcome.
    QCOMPARE(lastNotBlank, lastUsed);
    if (lastUsed) {
        // The last entry is looked at before the copy is made, so a refusal leaves no needless
        // copy and no step to undo.
        QCOMPARE(copies, 0);
        QCOMPARE(test::ReadBytes(entryFile), before);
        QVERIFY(!model.CanUndo());
        return;
    }
    QVERIFY(outcome.Succeeded());
    QCOMPARE(copies, 1);
    const QByteArray after = test::ReadBytes(entryFile);
    QVERIFY(after.size() >= 400 * Entry);
    // What stands before the insertion is untouched. At position 0 both sides are empty.
    QCOMPARE(after.left(at * Entry), before.left(at * Entry));
    // The new entry is all zero bytes. Nothing of the filler that stood there before is left
    // behind.
    QCOMPARE(after.mid(at * Entry, Entry), QByteArray(Entry, '\0'));
    // Inserting at 1 moves the entries at 1 and 2 to 2 and 3, with their filler. 3 - at is the
    // number of used entries that move.
    QCOMPARE(after.mid((at + 1) * Entry, (3 - at) * Entry),
             before.mid(at * Entry, (3 - at) * Entry));
    // The print flag moved with its entry.
    QCOMPARE(test::ReadBytes(flagFile).at(2 * 2), at <= 1 ? '\1' : '\0');
    QCOMPARE(model.LoadedEntry().Field(1), QString());
    QVERIFY(model.Undo().done);
    // Equal bytes include equal length: the short file is cut back to its 10 entries.
    QCOMPARE(test::ReadBytes(entryFile), before);
    QCOMPARE(test::ReadBytes(flagFile), flags);
}

// A summary covers the used entries among the 400: their number, the sum of their durations, and
// the first field of the first and of the last one.
void LogbookTest::summary_data()
{
    QTest::addColumn<QByteArray>("entries"); // empty: no entry file
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("used");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // The total is 1:30 + 0:45 = 2:15. The 9:00 of the erased entry is not in it, nor is that
    // entry counted or taken as the last.
    QTest::newRow("used entries, blanks between, the scratch entry left out")
        << test::LogbookBytes(
               {{1, {"05/04/2024", "", "", "", "", "", "", "", "", "", "", "", "01:30"}},
                {7, {"06/04/2024", "", "", "", "", "", "", "", "", "", "", "", "00:45"}},
                {400, {"erased", "", "", "", "", "", "", "", "", "", "", "", "09:00"}}})
        << true << 2 << "2:15"
        << "05/04/2024"
        << "06/04/2024";
    QTest::newRow("a blank logbook") << test::LogbookBytes({}) << true << 0 << "0:00"
                                     << ""
                                     << "";
    // A file of three entries is read as a whole logbook. With one entry used, the first and the
    // last are the same one.
    QTest::newRow("a short file: its missing entries blank")
        << test::LogbookBytes({{0, {"only"}}}).left(3 * EntryBytes) << true << 1 << "0:00"
        << "only"
        << "only";
    // The status fails and the other values stay empty, so a caller must look at the status before
    // it shows 0 entries.
    QTest::newRow("no entry file") << QByteArray() << false << 0 << ""
                                   << ""
                                   << "";
}

void LogbookTest::summary()
{
    QFETCH(QByteArray, entries);
    QFETCH(bool, read);
    QFETCH(int, used);
    QFETCH(QString, total);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    if (!entries.isEmpty())
        QVERIFY(test::WriteBytes(entryFile, entries));
    // Works from the two paths alone, with no model open, so a logbook can be described without
    // opening it. The flag file does not exist in any row.
    const logbook::Summary summary = logbook::Summarise(entryFile, folder.Path("Vantorix.IMP"));
    QCOMPARE(summary.status.Succeeded(), read);
    QCOMPARE(summary.entriesUsed, used);
    QCOMPARE(summary.total, total);
    QCOMPARE(summary.firstOfFirst, first);
    QCOMPARE(summary.firstOfLast, last);
    // Read only: nothing made, nothing changed.
    QVERIFY(!QFileInfo::exists(folder.Path("Vantorix.IMP")));
    // Only the entry file is compared, since the line above has shown that no flag file was made.
    QCOMPARE(test::ReadBytes(entryFile), entries);
}

// A step may be undone or redone only if the files still hold what the step left. Otherwise it
// would write old bytes over another program's work.
void LogbookTest::undoAfterAnOutsideChangeWritesNothing_data()
{
    QTest::addColumn<bool>("back"); // undo, or redo after an undo
    QTest::addColumn<QString>("outside");
    QTest::newRow("undo over the same entry changed") << true << "entry";
    QTest::newRow("undo over the file cut to 100 entries") << true << "cut";
    QTest::newRow("undo over the print flags changed") << true << "flags";
    QTest::newRow("redo over the same entry changed") << false << "entry";
}

void LogbookTest::undoAfterAnOutsideChangeWritesNothing()
{
    QFETCH(bool, back);
    QFETCH(QString, outside);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    QVERIFY(test::WriteBytes(flagFile, QByteArray(802, '\0')));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 1).Succeeded());
    store::Entry edited = Edited(model);
    // The edit changes a field and the print flag together, so one step concerns both files and
    // each can be changed from outside.
    edited.printFlag = 1;
    QVERIFY(model.SaveDisplayed(edited, logbook::Leave::AsShown).wrote);
    QVERIFY(model.CanUndo());
    // For the redo the step is taken back first; the outside change then falls on the bytes from
    // before the edit.
    if (!back)
        QVERIFY(model.Undo().done);

    // Another program changes what the step left.
    QByteArray entries = test::ReadBytes(entryFile);
    QByteArray flags = test::ReadBytes(flagFile);
    if (outside == "entry")
        entries.replace(EntryBytes + 11 * 109 + 2, 5, "OTHER");
    else if (outside == "cut")
        entries.truncate(100 * EntryBytes);
    else
        flags[1 * 2] = 0; // the flag the edit set
    QVERIFY(test::WriteBytes(entryFile, entries));
    QVERIFY(test::WriteBytes(flagFile, flags));

    const logbook::TravelOutcome outcome = back ? model.Undo() : model.Redo();
    // Told apart from a write that failed: nothing was tried, and trying again would not help.
    QVERIFY(outcome.changedOutside);
    QVERIFY(!outcome.done);
    // The files must hold the other program's bytes, not those from before or after the edit.
    QCOMPARE(test::ReadBytes(entryFile), entries);
    QCOMPARE(test::ReadBytes(flagFile), flags);
    // The history no longer matches the files: it starts afresh.
    QVERIFY(!model.CanUndo());
    QVERIFY(!model.CanRedo());
}

void LogbookTest::undoOnAFailingDiskChangesNothing()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());
    const QByteArray before = test::ReadBytes(entryFile);
    // A delete moves the entries after it, so undoing it writes far more than one record, and a
    // write that stops halfway would leave a mixture.
    QVERIFY(model.Delete([] { return files::Status::Success(); }).deleted.Succeeded());
    const QByteArray after = test::ReadBytes(entryFile);

    // The records' write stops halfway: what reached the disk is taken back.
    files::Seams().cutWrite = [](const QString& path, qint64, qint64 size) {
        // Half of each write to the entry file arrives. Writes to the flag file go through whole.
        return path.endsWith("Journal.DON") ? size / 2 : size;
    };
    const logbook::TravelOutcome failed = model.Undo();
    QVERIFY(!failed.done);
    QCOMPARE(failed.status.problem, files::Problem::CannotWrite);
    files::Seams().cutWrite = nullptr;
    QCOMPARE(test::ReadBytes(entryFile), after);
    // A failed undo keeps its step, so the user can try again once the disk works. After an
    // outside change the history is dropped instead.
    QVERIFY(model.CanUndo());
    // A read that fails changes nothing either.
    files::Seams().failRead = [](const QString&, qint64) { return true; };
    QVERIFY(!model.Undo().status.Succeeded());
    files::Seams().failRead = nullptr;
    QCOMPARE(test::ReadBytes(entryFile), after);
    // The disk works again: the same step is undone.
    QVERIFY(model.Undo().done);
    QCOMPARE(test::ReadBytes(entryFile), before);
}

void LogbookTest::importFillsOnlyBlankPositionsInOneStep()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    const QString flagFile = folder.Path("Vantorix.IMP");
    // These are the entries' numbers, counted from 1. As positions they are 0, 1, 2 and 5, so 3, 4
    // and 6 are free for the import.
    QVERIFY(test::WriteBytes(entryFile, WithFiller(Logbook()))); // 1, 2, 3 and 6 hold text
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(flagFile).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());
    // Reads both files anew at each call. The local name does not get in the way of files::Status
    // below: before "::" only namespaces and types are looked up.
    const auto files = [&] { return test::ReadBytes(entryFile) + test::ReadBytes(flagFile); };
    const QByteArray before = files();
    int copies = 0;
    const auto backup = [&] {
        ++copies;
        return files::Status::Success();
    };
    // Builds the entries to import with their positions. Each names its own position in field 1
    // and has its print flag set, so that the import has to write both files.
    const auto at = [](std::initializer_list<int> positions) {
        std::vector<std::pair<int, store::Entry>> placed;
        for (const int p : positions) {
            store::Entry entry;
            entry.Field(1) = QStringLiteral("in %1").arg(p);
            entry.printFlag = 1;
            placed.emplace_back(p, entry);
        }
        return placed;
    };

    // Never over an entry that holds something, nor out of order: nothing
    // copied, written or recorded.
    for (const auto& placed : {at({3, 4, 5}), at({4, 3}), at({3, 3})}) {
        const logbook::ImportOutcome refused = model.Import(placed, backup);
        QVERIFY(!refused.Succeeded());
        // The position that caused the refusal is given for a wrong order too; a negative value
        // means there is none.
        QVERIFY(refused.notBlank >= 0);
        QCOMPARE(files(), before);
    }
    // Positions 3 and 4 are free, so the one reported is 5. None of the three entries is written
    // because of it.
    QCOMPARE(model.Import(at({3, 4, 5}), backup).notBlank, 5);
    // The positions are all checked before the copy is asked for, so four refusals have made no
    // copy.
    QCOMPARE(copies, 0);
    QVERIFY(!model.CanUndo());

    // Gaps are allowed: position 5 is used and simply passed over.
    const logbook::ImportOutcome imported = model.Import(at({3, 4, 6}), backup);
    QVERIFY(imported.Succeeded());
    QCOMPARE(copies, 1);
    // The first imported entry is shown, wherever the user was before.
    QCOMPARE(model.CurrentEntry(), 3);
    QCOMPARE(model.LoadedEntry().Field(1), QString("in 3"));
    // Three entries in two files make a single step, so one undo takes the whole import back.
    QCOMPARE(model.History().count(), 1);
    const QByteArray after = files();
    QVERIFY(model.Undo().done);
    QCOMPARE(files(), before); // the old filler of the positions included
    QVERIFY(model.Redo().done);
    QCOMPARE(files(), after);
    // Positions 3 and 4 have to be blank again for the next import.
    QVERIFY(model.Undo().done);

    // A write cut short is still a step, so that undo can take back what reached the disk.
    files::Seams().cutWrite = [](const QString& path, qint64, qint64 size) {
        return path.endsWith("Journal.DON") ? size / 2 : size;
    };
    // The failure is told in written, apart from the copy and from the refused positions. Unlike a
    // failed undo, a failed import leaves on disk what arrived.
    QCOMPARE(model.Import(at({3, 4}), backup).written.problem, files::Problem::CannotWrite);
    files::Seams().cutWrite = nullptr;
    QVERIFY(files() != before);
    QVERIFY(model.Undo().done);
    QCOMPARE(files(), before);
}

// What is typed is compared with the entry as it was loaded, not with the file as it is now.
// Otherwise an unedited entry would look changed and would overwrite the other program's text.
void LogbookTest::leaveWritesOnlyWhatChangedSinceShown()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());

    // Another program changes the displayed entry on disk: leaving it unedited writes nothing.
    const QByteArray changedElsewhere = test::LogbookBytes({{0, {"changed elsewhere"}}});
    QVERIFY(test::WriteBytes(entryFile, changedElsewhere));
    const logbook::SaveOutcome untouched =
        model.SaveDisplayed(model.LoadedEntry(), logbook::Leave::WithDuration);
    QVERIFY(untouched.Succeeded());
    QVERIFY(!untouched.wrote);
    QCOMPARE(test::ReadBytes(entryFile), changedElsewhere);
}

// Times typed and first saved as shown (a print tick, Print all, a restore
// onto another entry) still get their duration when the entry is left;
// Calculate/Refresh gives the duration the times give, or keeps the stored one.
void LogbookTest::typedTimesGetTheirDurationWhateverSavedThem_data()
{
    QTest::addColumn<QString>("savedBy");
    QTest::addColumn<QStringList>("stored"); // start, end, duration before
    QTest::addColumn<QString>("duration");   // stored once left
    // clang-format off
    QTest::newRow("the print tick")                << "tick"    << QStringList{"", "", ""}            << "01:30";
    QTest::newRow("Print all")                     << "all"     << QStringList{"", "", ""}            << "01:30";
    QTest::newRow("erased, restored elsewhere")    << "restore" << QStringList{"", "", ""}            << "01:30";
    // The stored 05:00 gives way to 09:00 - 08:00 = 01:00, although no time was changed: a refresh
    // computes whenever the times allow it.
    QTest::newRow("refresh: the times give one")   << "refresh" << QStringList{"08:00", "09:00", "05:00"} << "01:00";
    // Without an end there is nothing to compute, and the stored duration is kept rather than
    // emptied.
    QTest::newRow("refresh: the times give none")  << "refresh" << QStringList{"08:00", "", "05:00"}  << "05:00";
    QTest::newRow("refresh: letters give none")    << "refresh" << QStringList{"ab", "09:00", "05:00"} << "05:00";
    // clang-format on
}

void LogbookTest::typedTimesGetTheirDurationWhateverSavedThem()
{
    QFETCH(QString, savedBy);
    QFETCH(QStringList, stored);
    QFETCH(QString, duration);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    QStringList fields{"entry"};
    // Field 1, the two times and nine empty fields make twelve, so the stored duration lands in
    // field 13.
    fields << stored.mid(0, 2) << QStringList(9) << stored.at(2);
    QVERIFY(test::WriteBytes(entryFile, test::LogbookBytes({{0, fields}})));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 0).Succeeded());
    store::Entry shown = model.LoadedEntry();
    int at = 0;
    if (savedBy == "refresh") {
        // The entry is passed exactly as loaded, so any change in the duration comes from the
        // recompute.
        QVERIFY(model.SaveDisplayed(shown, logbook::Leave::Recompute).Succeeded());
    } else {
        shown.Field(2) = "08:00";
        shown.Field(3) = "9:30";
        if (savedBy == "tick") {
            QVERIFY(model.SetPrintFlag(shown, true).Succeeded());
        } else if (savedBy == "all") {
            // The flag is set and all flags are then cleared, with the typed times going through
            // both saves.
            shown.printFlag = 1;
            QVERIFY(model.SetPrintFlag(shown, true).Succeeded());
            QVERIFY(model.ClearPrintFlags(model.LoadedEntry(), nullptr).Succeeded());
        } else {
            logbook::SaveOutcome kept;
            // Erasing keeps the unsaved times in the scratch entry, and restoring brings them back
            // at position 1, where they were never typed.
            QVERIFY(model.Erase(shown, &kept).Succeeded());
            QVERIFY(model.Show(1).Succeeded());
            QVERIFY(model.Restore(nullptr).Succeeded());
            at = 1;
        }
        // The times as typed are stored already; the leave gives the duration.
        QCOMPARE(model.Store().ReadEntry(at).Field(13), QString());
        // The entry is passed as loaded, with no difference from what is stored, and still gets
        // its duration. The model must therefore remember that its times were typed; for times
        // only browsed the same call computes nothing.
        QVERIFY(model.SaveDisplayed(model.LoadedEntry(), logbook::Leave::WithDuration).Succeeded());
    }
    QCOMPARE(model.Store().ReadEntry(at).Field(13), duration);
    model.ComputeTotals();
    // The total is padded in front, hence the trim, and has no leading zero: "01:30" becomes
    // "1:30".
    QCOMPARE(model.Totals().total.trimmed(), duration.isEmpty() ? QString("0:00")
                                                                : QString(duration).remove(0, 1));
}

// Every byte whose folded form is more than one letter ("Æ" is "AE", "ß" is
// "SS"), alone in a field, at its start and at its end: found by the search
// and kept by the list's filter, by each spelling of that form and by itself.
void LogbookTest::everyFoldIsFoundWhereverItStands()
{
    QMap<int, QStringList> entries;
    QList<std::pair<int, QString>> letters; // the first of its three entries, the letter
    for (int byte = 1; byte < 256; ++byte) {
        const QString letter = files::DecodeWindows1252(QByteArray(1, static_cast<char>(byte)));
        const QString folded = files::Folded(letter);
        // Only letters that unfold into several are of interest. A form of one character, or one
        // that does not begin with a letter, is left out.
        if (folded.size() < 2 || !folded.at(0).isLetter())
            continue;
        // The next free position. The three entries of a letter stand at first, first + 1 and
        // first + 2.
        const int first = static_cast<int>(entries.size());
        // LogbookBytes writes each character's Latin-1 byte: the byte itself.
        const QString stored(QChar(static_cast<char16_t>(byte)));
        for (const QString& place : {stored, stored + "xyz", "xyz" + stored})
            entries.insert(static_cast<int>(entries.size()), {"e", "", "", place});
        letters.append({first, letter});
    }
    // Guards the loops below: with no letters collected they would check nothing and still pass.
    QVERIFY(letters.size() >= 6); // Œ, œ, Æ, æ, ß, Þ, þ at least
    Folder folder;
    QVERIFY(test::WriteBytes(folder.Path("Journal.DON"), test::LogbookBytes(entries)));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(folder.Path("Journal.DON"), 0).Succeeded());
    // The table reads through the model's own store, so the list and the search see the same
    // entries.
    logbook::EntryTableModel table(model.Store());
    table.Reload();
    logbook::EntryListProxy filter;
    filter.setSourceModel(&table);
    for (const auto& [first, letter] : letters) {
        const QString folded = files::Folded(letter);
        // For "ß" these are "ß", "SS" and "ss".
        for (const QString& query : {letter, folded, folded.toLower()}) {
            filter.SetFilterText(query);
            // A row of the filtered list is not a position: it is mapped to the table's row, and
            // that to the entry's position.
            QSet<int> kept;
            for (int row = 0; row < filter.rowCount(); ++row)
                kept.insert(table.PositionOfRow(filter.mapToSource(filter.index(row, 0)).row()));
            for (int p = first; p < first + 3; ++p) {
                files::Status read;
                // The range runs from p to p, so each of the three entries has to be found for
                // itself and cannot hide behind the one before it.
                QVERIFY2(model.FindHolding(query, p, p, false, &read) == p,
                         qPrintable(QStringLiteral("search %1 in entry %2").arg(query).arg(p + 1)));
                QVERIFY2(kept.contains(p),
                         qPrintable(QStringLiteral("filter %1, entry %2").arg(query).arg(p + 1)));
            }
        }
    }
}

void LogbookTest::leaveComputesTheDurationOfChangedTimesOnly_data()
{
    // What the file holds (start, end, duration), what the boxes hold when the
    // entry is left (a null text: the box as shown), and what is stored then.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("notesEdited");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("wrote");
    // A null text, which is not the same as the empty text "": null leaves the box as shown, and
    // "" empties it.
    const QString shown;
    using L = QStringList;
    QTest::newRow("browsed: an end alone keeps its duration")
        << L{"", "02:30", "02:30"} << shown << shown << false << L{"", "02:30", "02:30"} << false;
    QTest::newRow("browsed: times without a duration stay so")
        << L{"08:00", "09:30", ""} << shown << shown << false << L{"08:00", "09:30", ""} << false;
    QTest::newRow("browsed: letters stay without a duration")
        << L{"ab", "7", ""} << shown << shown << false << L{"ab", "7", ""} << false;
    // The duration came without times. Editing another field must not recompute it, which would
    // wipe it out.
    QTest::newRow("notes edited: an imported duration stays")
        << L{"", "", "01:45"} << shown << shown << true << L{"", "", "01:45"} << true;
    // Typing the value that was there is no change, so the missing duration is not filled in
    // either.
    QTest::newRow("the same time typed again: unchanged")
        << L{"08:00", "09:30", ""} << "08:00" << shown << false << L{"08:00", "09:30", ""} << false;
    // A time is stored with two digits for the hour. An empty start counts as midnight, so an end
    // of 02:30 lasts 02:30.
    QTest::newRow("an end alone typed is its duration")
        << L{"", "", ""} << shown << "2:30" << false << L{"", "02:30", "02:30"} << true;
    QTest::newRow("start emptied: counted from midnight")
        << L{"08:00", "10:00", "02:00"} << "" << shown << false << L{"", "10:00", "10:00"} << true;
    QTest::newRow("end emptied: no duration")
        << L{"08:00", "10:00", "02:00"} << shown << "" << false << L{"08:00", "", ""} << true;
    // Letters are stored as typed and "7" is completed to 07:00, but with no valid start there is
    // no duration.
    QTest::newRow("letters typed: no duration") << L{"", "", ""} << "ab"
                                                << "7" << false << L{"ab", "07:00", ""} << true;
    // "0960" has 60 minutes and is no time. Its box was not touched, so it stays as stored, while
    // the old duration, no longer true, is absent.
    QTest::newRow("start typed, the end as stored is no time")
        << L{"08:00", "0960", ""} << "7" << shown << false << L{"07:00", "0960", ""} << true;
    // From 8:05 to 9:30 is 85 minutes, 01:25. "930" is read as 09:30.
    QTest::newRow("both typed") << L{"", "", ""} << "8:05"
                                << "930" << false << L{"08:05", "09:30", "01:25"} << true;
}

void LogbookTest::leaveComputesTheDurationOfChangedTimesOnly()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, notesEdited);
    QFETCH(QStringList, expected);
    QFETCH(bool, wrote);
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    QStringList fields{"entry"};
    // The same layout as above: the times in fields 2 and 3, nine empty fields, the duration in
    // field 13.
    fields << stored.mid(0, 2) << QStringList(9) << stored.at(2);
    const QByteArray before = test::LogbookBytes({{0, {"first"}}, {1, fields}});
    QVERIFY(test::WriteBytes(entryFile, before));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 1).Succeeded());

    store::Entry shown = model.LoadedEntry();
    // Tested with isNull and not isEmpty, since an emptied box must reach the entry.
    if (!start.isNull())
        shown.Field(2) = start;
    if (!end.isNull())
        shown.Field(3) = end;
    if (notesEdited)
        shown.Field(4) = QStringLiteral("a note");
    const logbook::SaveOutcome left = model.SaveDisplayed(shown, logbook::Leave::WithDuration);
    QVERIFY(left.Succeeded());
    QCOMPARE(left.wrote, wrote);
    if (!wrote)
        QCOMPARE(test::ReadBytes(entryFile), before); // no byte of it, duration included
    // Reads field k of the entry at position 1 straight from the file, without the store's own
    // decoding: the length from byte 0, the text from byte 2.
    const auto storedField = [&](int k) {
        const QByteArray record = test::ReadBytes(entryFile).mid(EntryBytes + (k - 1) * 109, 109);
        return QString::fromLatin1(record.mid(2, static_cast<unsigned char>(record.at(0))));
    };
    QCOMPARE(storedField(2), expected.at(0));
    QCOMPARE(storedField(3), expected.at(1));
    QCOMPARE(storedField(13), expected.at(2));
    // A second visit without a change writes nothing: the result stays.
    const QByteArray afterFirst = test::ReadBytes(entryFile);
    // Goes to another entry and back, so that the entry is loaded anew and any memory of typed
    // times is gone.
    QVERIFY(model.Show(0).Succeeded());
    QVERIFY(model.Show(1).Succeeded());
    QVERIFY(!model.SaveDisplayed(model.LoadedEntry(), logbook::Leave::WithDuration).wrote);
    QCOMPARE(test::ReadBytes(entryFile), afterFirst);
}

void LogbookTest::searchLandsAsAMoveReadingTheFoundEntryOnce()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    QMap<int, QStringList> entries = {{5, {"sixth", "10:00", "11:00"}}};
    entries[7] = {"seventh", "10:00", "10:30", "", "", "", "", "", "", "", "", "", "00:30"};
    QVERIFY(test::WriteBytes(entryFile, test::LogbookBytes(entries)));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 6).Succeeded());
    // The read hook serves as a counter here: it always answers false, so no read fails.
    int recordReads = 0;
    int flagReads = 0;
    files::Seams().failRead = [&](const QString& path, qint64 offset) {
        // Counts only reads that start exactly at position 7. The scan passes over this entry in a
        // read that starts earlier and is not counted.
        if (path.endsWith("Journal.DON") && offset == 7 * EntryBytes)
            ++recordReads;
        if (path.endsWith("Vantorix.IMP") && offset == 7 * 2)
            ++flagReads;
        return false;
    };
    // From entry 1 the scan reads entries 2 to 400 in one read that starts at
    // entry 2; the found entry 8 is then read once, to be shown, and no more.
    QVERIFY(model.Show(0).Succeeded());
    // Opening and moving have read entries too, so the counters start from 0 just before the
    // search.
    recordReads = flagReads = 0;
    logbook::SearchOutcome outcome = model.SearchText("seventh", model.LoadedEntry());
    files::Seams().failRead = nullptr;
    QCOMPARE(outcome.result, logbook::SearchOutcome::Result::Found);
    QCOMPARE(model.CurrentEntry(), 7);
    QCOMPARE(recordReads, 1);
    QCOMPARE(flagReads, 1);

    // An entry found without its duration is shown as stored: landing writes nothing.
    QVERIFY(model.Show(0).Succeeded());
    const QByteArray before = test::ReadBytes(entryFile);
    outcome = model.SearchText("SIXTH", model.LoadedEntry());
    QCOMPARE(model.CurrentEntry(), 5);
    QCOMPARE(model.LoadedEntry().Field(13), QString());
    QCOMPARE(test::ReadBytes(entryFile), before);
    // Only the stored 00:30 is in the total. The entry just shown has times but no duration and
    // adds nothing.
    QCOMPARE(model.Totals().total, QString(" 0:30"));
}

void LogbookTest::fullLogbookHasNoBlankEntry()
{
    Folder folder;
    QMap<int, QStringList> all;
    // Fills positions 0 to 399 and leaves 400 without text: the search must not offer the scratch
    // entry as a blank one.
    for (int p = 0; p < 400; ++p)
        all[p] = {"x"};
    QVERIFY(test::WriteBytes(folder.Path("Journal.DON"), test::LogbookBytes(all)));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(folder.Path("Journal.DON"), 30).Succeeded());
    const logbook::SearchOutcome outcome = model.SearchBlank(model.LoadedEntry());
    QCOMPARE(outcome.result, logbook::SearchOutcome::Result::Full);
    // With nowhere to go, the display stays where it was.
    QCOMPARE(model.CurrentEntry(), 30);
}

// Full: no blank entry among 1 to 399, whatever the scratch entry 0 holds;
// a file that ends early has blank entries past its end.
void LogbookTest::isFull_data()
{
    QTest::addColumn<int>("blank"); // -1: none
    QTest::addColumn<qsizetype>("cutAt"); // the file's length; -1: whole
    QTest::addColumn<bool>("full");
    const qsizetype whole = 401 * EntryBytes;
    QTest::newRow("all filled") << -1 << qsizetype(-1) << true;
    QTest::newRow("the scratch entry blank") << 0 << qsizetype(-1) << true;
    // Any single blank among these positions is enough, the first and the last of the range
    // included.
    for (int p : {1, 39, 40, 41, 200, 359, 360, 399})
        QTest::addRow("blank at %d", p) << p << qsizetype(-1) << false;
    QTest::newRow("ends after entry 399") << -1 << 400 * EntryBytes << true;
    // The entry at 399 has its only text in field 399 % 15 + 1 = 10. The cut comes right after the
    // tenth record, so the text is still there and the missing five records count as empty.
    QTest::newRow("ends inside entry 399, after its text") << -1 << 399 * EntryBytes + 10 * 109 << true;
    // One entry shorter than the file above: position 399 is past the end, and so blank.
    QTest::newRow("ends before entry 399") << -1 << 399 * EntryBytes << false;
    QTest::newRow("whole, entry 400 filled") << -1 << whole << true;
}

void LogbookTest::isFull()
{
    QFETCH(int, blank);
    QFETCH(qsizetype, cutAt);
    QFETCH(bool, full);
    QMap<int, QStringList> all;
    for (int p = 0; p < 401; ++p) {
        if (p == blank)
            continue;
        // The text goes in a different field from one entry to the next, field 1 at position 0 and
        // field 15 at position 14, so a check that looks at only some fields would fail.
        QStringList fields(p % 15 + 1); // any one field fills an entry
        fields.last() = "x";
        all[p] = fields;
    }
    QByteArray bytes = test::LogbookBytes(all);
    if (cutAt >= 0)
        bytes.truncate(cutAt);
    Folder folder;
    QVERIFY(test::WriteBytes(folder.Path("Journal.DON"), bytes));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(folder.Path("Journal.DON"), 1).Succeeded());
    QCOMPARE(model.IsFull(), full);
}

void LogbookTest::eraseRestoreDelete()
{
    Folder folder;
    const QString entryFile = folder.Path("Journal.DON");
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    logbook::Logbook model;
    QVERIFY(model.OpenPrintFlagFile(folder.Path("Vantorix.IMP")).Succeeded());
    QVERIFY(model.OpenEntryFile(entryFile, 1).Succeeded());
    // Erased with its unsaved edit, restored elsewhere.
    logbook::SaveOutcome kept;
    QVERIFY(model.Erase(Edited(model), &kept).Succeeded());
    // An erased entry equals a newly made one, so no field and no flag is left.
    QVERIFY(model.LoadedEntry() == store::Entry());
    QVERIFY(model.Show(2).Succeeded());
    files::Status read;
    // Position 2 held "third" and now takes the erased entry, with the edit that had not been
    // saved before the erase.
    QVERIFY(model.Restore(&read).Succeeded());
    QCOMPARE(model.LoadedEntry().Field(1), QString("second"));
    QCOMPARE(model.LoadedEntry().Field(12), QString("typed"));
    // Deleted: the later entries move up, the scratch entry becomes blank.
    QVERIFY(model.Show(0).Succeeded());
    // Positions now hold "first", a blank and the restored entry. Deleting position 0 moves the
    // blank to 0 and "second" to 1.
    const logbook::DeleteOutcome deleted = model.Delete([] { return files::Status::Success(); });
    QVERIFY(deleted.deleted.Succeeded());
    QCOMPARE(model.LoadedEntry().Field(1), QString()); // entry 2 was erased
    QVERIFY(model.Show(1).Succeeded());
    QCOMPARE(model.LoadedEntry().Field(1), QString("second"));
    // The delete has emptied the scratch entry, so restoring now puts a blank entry over "second".
    QVERIFY(model.Restore(&read).Succeeded());
    QCOMPARE(model.LoadedEntry(), store::Entry());
    // A delete whose copy cannot be made changes nothing.
    const QByteArray before = test::ReadBytes(entryFile);
    const logbook::DeleteOutcome refused =
        model.Delete([] { return files::Status::Failure(files::Problem::CannotWrite, "BACKUP"); });
    QVERIFY(!refused.backup.Succeeded());
    QCOMPARE(test::ReadBytes(entryFile), before);
}

QTEST_MAIN(LogbookTest) // a GUI application: the history's own actions are QActions
#include "tst_logbook.moc"
