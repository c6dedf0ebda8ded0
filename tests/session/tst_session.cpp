// The session without any window: the folder's lock, finding the logbook,
// and each use case in each state a folder can be in (open, read-only, full,
// a failing disk).
#include "labels/messages.h"
#include "logbook/entry_table.h"
#include "session/folder_rules.h"
#include "session/session.h"

#include "files/file_names.h"
#include "files/test_seams.h"
#include "files/text_file.h"
#include "labels/folder_settings.h"
#include "labels/label_files.h"
#include "store/journal.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using session::FolderLock;
using Result = FolderLock::Result;
using M = labels::Message;

// QTest::addColumn and QFETCH carry each cell in a QVariant, so the column types must be known to
// Qt's meta-type system. Declaring M also covers the QList<M> columns, because Qt derives a list's
// meta-type from that of its element. The macro specialises a template of the global namespace, so
// it must stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(Result)
Q_DECLARE_METATYPE(M)

// The use cases and the states of useCases' table: a misspelt one does not compile.
enum class UseCase
{
    Csv,
    Xlsx,
    Pdf,
    Statistics,
    Import,
    DateOrder,
    Arrive,
    Refresh,
    Delete,
    Erase,
    Restore,
    Find,
    Logo,
    DailyCopy,
};
enum class State
{
    // Nothing is disturbed: the logbook holds SomeEntries and the outputs go beside it. The other
    // states are this one with a single thing changed in useCases().
    Open,
    // Set through Book().OpenOnlyForReading() before the logbook is opened, not by file
    // permissions. The file itself stays writable, so an unchanged file shows that the session
    // kept off it.
    ReadOnly,
    Full,
    // Reads that ask the seam fail, and that starts after the logbook has been opened. The failure
    // therefore meets the use case and not the preparation.
    FailingDisk,
    // Writes that ask the seam stop after 10 bytes, so a save starts and then fails. That is
    // harsher than a refusal, since the file may already have been touched.
    WriteCut,
    TargetInBackup,
    TargetIsTheLogbook,
};
Q_DECLARE_METATYPE(UseCase)
Q_DECLARE_METATYPE(State)

namespace {

// An English folder whose logbook "Journal" holds entries at the positions given.
void MakeFolder(const QString& folder, const QMap<int, QStringList>& entries)
{
    // QVERIFY leaves the function it stands in with a plain return, so a helper that uses it has
    // to return void. A value, such as the paths made, would have to come back through a
    // parameter.
    QVERIFY(test::WriteBytes(folder + "/LANGLOGO.CFG", "E\r\nLOGO.JPG\r\n"));
    QVERIFY(QFile::copy(":/defaults/Vantorix_E.CFG", folder + "/Vantorix_E.CFG"));
    // A file copied out of the Qt resources arrives read-only. Without these permissions the tests
    // that rewrite the label file, such as switchLogbook, would fail in their "opened" row too.
    QFile::setPermissions(folder + "/Vantorix_E.CFG", QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(test::WriteBytes(folder + "/Journal.DON", test::LogbookBytes(entries)));
}

QMap<int, QStringList> SomeEntries()
{
    // Position 1 is left blank on purpose: the import tests expect their row there. The durations
    // add up to 01:30 + 00:45 = 2:15, the total that the refresh case in useCases() counts on.
    // Positions start at 0, while texts shown to the user start at 1, so Nice at position 2 is
    // entry 3.
    return {{0, test::DatedEntry("05/04/2024", "Lyon", "01:30")},
            {2, test::DatedEntry("06/04/2024", "Nice", "00:45")}};
}

// Every entry from entry 2 on holds something: the blank search finds none.
QMap<int, QStringList> FullEntries()
{
    QMap<int, QStringList> entries;
    // The loop covers each position below store::EntryCapacity, so an import finds no blank entry
    // to fill. Taking the limit from the store keeps the folder full if the capacity changes.
    for (int p = 0; p < store::EntryCapacity; ++p)
        entries[p] = test::DatedEntry("01/01/2024", QStringLiteral("Site %1").arg(p), "00:10");
    return entries;
}

// Drops the texts and keeps the message identifiers in the order they were told, so a table can
// state them without depending on language or wording. Order counts in the comparison: a failed
// delete must say EntryUnread before DeleteFailed. Where the wording matters, a test asks
// Session::Text as well.
QList<M> Said(const session::Outcome& outcome)
{
    QList<M> messages;
    for (const session::Told& told : outcome.told)
        messages.append(told.message);
    return messages;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data fills the table for
// the one it is named after. Tests that touch files build their own temporary folder, so they can
// run alone or in any order. Two openings recur: a window's session takes the lock, reads the
// labels, opens the print flags and then the logbook, while a task's session finds the logbook and
// then opens it for reading or writing. The file seams are the state shared between tests.
class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each table row, also when a failed check has returned
    // early. The seams are global, so a failing disk left installed would spoil the rows that
    // follow.
    void cleanup() { files::Seams() = {}; }

    // One rule for every driver: a live lock of this machine refuses, a lock
    // nobody could have written is taken over once old enough, another
    // machine's is named, something else in the lock's place opens read-only.
    void lock_data()
    {
        // The words are matched by their beginning and end in lock(): "empty old" writes an empty
        // file and then makes it old, "garbled" writes bytes and leaves them new. A new row needs
        // either a known word or a branch of its own; an unknown word would run as if no lock were
        // there.
        QTest::addColumn<QString>("held");
        QTest::addColumn<Result>("result");
        QTest::newRow("none") << "" << Result::Held;
        QTest::newRow("a live lock of this machine") << "live" << Result::OpenHere;
        QTest::newRow("a live lock of a task") << "live task" << Result::OpenHere;
        QTest::newRow("empty, old: taken over") << "empty old" << Result::TakenOver;
        QTest::newRow("garbled, old: taken over") << "garbled old" << Result::TakenOver;
        // The same bytes as in the row above; just the age differs. A lock file that cannot be
        // read may belong to a program that has created it and not yet filled it, so a fresh one
        // counts as live, and one 60 seconds old is taken over.
        QTest::newRow("garbled, just written: a copy starting") << "garbled" << Result::OpenHere;
        QTest::newRow("another machine's") << "elsewhere" << Result::OpenElsewhere;
        QTest::newRow("a folder in its place") << "folder" << Result::NotAFile;
        QTest::newRow("a link in its place") << "link" << Result::NotAFile;
    }
    void lock()
    {
        QFETCH(QString, held);
        QFETCH(Result, result);
        QTemporaryDir dir;
        const files::FolderFiles folder(dir.path());
        const QString path = folder.LockFile();
        QLockFile live(path);
        // A program whose arguments say it is an import, holding the lock.
        QProcess task;
        // A failed check returns at once, so the shell is ended by a guard and not at the bottom
        // of the function. Waiting after the kill lets the QProcess be destroyed with no program
        // running. For rows that start no task both calls do nothing.
        const auto stop = qScopeGuard([&task] { task.kill(), task.waitForFinished(); });
        if (held == "live") {
            // The holder is this test's own process, which is certainly running, so the lock
            // cannot pass for a stale one. The 0 means not waiting.
            QVERIFY(live.tryLock(0));
        } else if (held == "live task") {
            // What follows the command string becomes $0, $1 and $2 of the shell. Its argument
            // list therefore holds --import-csv, although the script does nothing but sleep. The
            // outcome's task flag, checked below, tells this row from the plain live lock.
            task.start("sh", {"-c", "sleep 30", "vantorix", "--import-csv", "log.csv"});
            QVERIFY(task.waitForStarted());
            // The lock names the program as the system does, or it would be taken for stale.
            const QString program =
                QFileInfo(QStringLiteral("/proc/%1/exe").arg(task.processId())).symLinkTarget();
            // The three lines are those of a QLockFile: process number, program name, host name.
            // They are written by hand because the holder is the shell, which takes no lock
            // itself. Number, name and host must all fit a running process here for the lock to
            // count as live.
            QVERIFY(test::WriteBytes(path, QByteArray::number(task.processId()) + '\n' +
                                               QFileInfo(program).fileName().toUtf8() + '\n' +
                                               QSysInfo::machineHostName().toUtf8() + '\n'));
        } else if (held.startsWith("empty") || held.startsWith("garbled")) {
            // The escape \x01 ends before the g, which is no hexadecimal digit, so the file starts
            // with byte 1 followed by the word. Neither content yields a process number or a host.
            QVERIFY(test::WriteBytes(path, held.startsWith("empty") ? "" : "\x01garbled\xFF"));
            if (held.endsWith("old")) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                // The age is set through the modification time instead of waiting. Qt changes a
                // file's time only while the file is open, hence the open just above.
                QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                         QFileDevice::FileModificationTime));
            }
        } else if (held == "elsewhere") {
            QVERIFY(test::WriteBytes(path, "4242\nvantorix\nfar-away-laptop\n"));
        } else if (held == "folder") {
            // The literal name has to equal what FolderFiles::LockFile returns. If that name
            // changed, this folder would no longer stand in the lock's way and the row would end
            // as Held.
            QVERIFY(QDir(dir.path()).mkdir("Vantorix.LCK"));
        } else if (held == "link") {
            // The link dangles: its target elsewhere.lck is not created. A lock written through
            // the link would create it, and the check near the end of this test would then find
            // the file.
            QVERIFY(QFile::link(dir.filePath("elsewhere.lck"), path));
        }
        FolderLock lock(folder);
        const FolderLock::Outcome outcome = lock.Take();
        QCOMPARE(outcome.result, result);
        // A window and a task both give OpenHere, so the flag is checked on each row: it must be
        // true for the live task and false for the rest, including the rows where nothing is held.
        QCOMPARE(outcome.task, held == "live task");
        // The lock's own state and the outcome it returned must agree. For "none" and the two old
        // files both say held; for the other rows both say not held.
        QCOMPARE(lock.IsHeld(), outcome.Holds());
        QCOMPARE(outcome.path, path);
        if (result == Result::OpenElsewhere) {
            QCOMPARE(outcome.host, QString("far-away-laptop"));
            // Only when the user says so.
            QVERIFY(lock.TakeOverFromElsewhere());
            QVERIFY(lock.IsHeld());
        }
        if (result == Result::NotAFile)
            QVERIFY(!QFileInfo::exists(dir.filePath("elsewhere.lck")));
        // Called on each row, also where the lock was refused. Release must therefore cope with
        // nothing being held and still end in the not-held state.
        lock.Release();
        QVERIFY(!lock.IsHeld());
    }

    // What a task tells of each lock: another machine is named, a broken lock is said.
    void lockRefusal_data()
    {
        QTest::addColumn<Result>("result");
        QTest::addColumn<bool>("task");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<M>>("told");
        // clang-format off
        QTest::newRow("held")                  << Result::Held          << false << true  << QList<M>{};
        // Done and told are independent: a broken lock taken over lets the task go on and still
        // leaves a message. Code that takes an empty list for success would misread this row.
        QTest::newRow("taken over")            << Result::TakenOver     << false << true  << QList<M>{M::LockBrokenTakenOver};
        QTest::newRow("open in a window")      << Result::OpenHere      << false << false << QList<M>{M::ImportLocked};
        // The result is the same as in the row above; the task flag alone turns ImportLocked into
        // ImportBusy.
        QTest::newRow("another task's import") << Result::OpenHere      << true  << false << QList<M>{M::ImportBusy};
        QTest::newRow("open elsewhere")        << Result::OpenElsewhere << false << false << QList<M>{M::CommandLineLockedElsewhere};
        QTest::newRow("cannot lock")           << Result::CannotLock    << false << false << QList<M>{M::CommandLineImportReadOnly};
        QTest::newRow("a FIFO in its place")   << Result::NotAFile      << false << false << QList<M>{M::CommandLineLockNotAFile};
        // clang-format on
    }
    void lockRefusal()
    {
        QFETCH(Result, result);
        QFETCH(bool, task);
        QFETCH(bool, done);
        QFETCH(QList<M>, told);
        // The folder does not exist and need not, because Refusal is handed a lock outcome built
        // by hand. That makes results testable that are hard to bring about on a real disk, such
        // as CannotLock.
        const session::Session session("/nowhere/", "E", session::Driver::Task);
        // The braces fill result, path and host in order, so reordering the members of Outcome
        // would silently move these strings. The host is given on each row, but its text is looked
        // for just where the lock is another machine's.
        FolderLock::Outcome lock{result, "/nowhere/Vantorix.LCK", "far", {}};
        lock.task = task;
        if (result == Result::NotAFile)
            lock.kind = files::KindWord(files::FileKind::Fifo);
        const session::Outcome outcome = session.Refusal(lock);
        QCOMPARE(outcome.done, done);
        QCOMPARE(Said(outcome), told);
        // The identifier alone would not show that the details reached the sentence. The text must
        // therefore name the host here, and the path of the lock for NotAFile.
        if (result == Result::OpenElsewhere)
            QVERIFY(session.Text(outcome.told.first()).contains("\"far\""));
        if (result == Result::NotAFile)
            QVERIFY(session.Text(outcome.told.first()).contains("/nowhere/Vantorix.LCK"));
    }

    // The logbook is found the window's way, writing nothing; what is missing is named.
    void findLogbook_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("found");
        QTest::newRow("a logbook folder") << "logbook" << true;
        QTest::newRow("no language file") << "empty" << false;
        // The language and label files are there and just the logbook they name is gone. The
        // message is the same as for a folder with nothing in it, since neither can be opened as a
        // logbook.
        QTest::newRow("no entry file") << "no entries" << false;
    }
    void findLogbook()
    {
        QFETCH(QString, folder);
        QFETCH(bool, found);
        QTemporaryDir dir;
        if (folder != "empty")
            MakeFolder(dir.path(), SomeEntries());
        if (folder == "no entries")
            QVERIFY(QFile::remove(dir.filePath("Journal.DON")));
        // Taken before the session is made, so that its construction is covered as well as the
        // search. The lists hold names and no contents: they would show a lock file or a new
        // logbook left behind.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        session::Session session(dir.path(), "E", session::Driver::Task);
        const session::Outcome outcome = session.FindLogbook();
        QCOMPARE(outcome.done, found);
        QCOMPARE(Said(outcome), found ? QList<M>{} : QList<M>{M::NotALogbookFolder});
        if (found)
            QCOMPARE(session.LogbookName(), QString("Journal"));
        else
            QVERIFY(
                session.Text(outcome.told.first()).contains(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Ended from outside while the disk fails: the typed entry goes into the
    // rescue file, each field under its caption, and the next start names it.
    void rescueWhenTheEndingSaveFails()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        {
            // The inner block ends the first session before the second one starts on the same
            // folder, as when the program is ended and started again. Without it, both would exist
            // at once over one lock file.
            session::Session session(dir.path(), "E");
            QVERIFY(session.Lock().Holds());
            session.ReadLabels();
            QVERIFY(session.OpenPrintFlags().done);
            QVERIFY(session.OpenLogbook(2, true).done);
            // The check before the failure: with no rescue file in the folder nothing is told. The
            // message at the end of the test therefore comes from the file written in between.
            QVERIFY(session.RescueLeft().told.isEmpty());
            store::Entry typed = session.Book().LoadedEntry();
            typed.Field(4) = "Calanques";
            // The times are typed loosely and without a duration. "9" to "1030" is 9:00 to 10:30,
            // which makes the 01:30 expected in the rescue file, whereas the entry on disk says
            // 00:45. The rescue thus holds the values worked out from what was typed, not the
            // stored ones.
            typed.Field(2) = "9";
            typed.Field(3) = "1030";
            // Letting 0 bytes through makes the ordinary save fail from its first write. The
            // rescue file is still expected whole further down, and the logbook has to be closed
            // although its save failed.
            files::Seams().cutWrite = [](const QString&, qint64, qint64) { return 0; };
            session.SaveBeforeEnd(typed);
            files::Seams() = {};
            QVERIFY(!session.Book().IsOpen());
        }
        QStringList lines;
        QVERIFY(files::ReadTextLines(dir.filePath("Journal-unsaved-entry.txt"), lines,
                                     files::TextReading::ByContent)
                    .Succeeded());
        // One line for the entry's number and 15 for its fields. The number takes index 0, so the
        // index of a line is also the number of its field: 4 is the place typed, 13 the duration.
        // The first line ends in 3 because position 2 is entry 3.
        QCOMPARE(lines.size(), 16);
        QVERIFY2(lines.first().endsWith(": 3"), qPrintable(lines.first()));
        QVERIFY2(lines.at(4).endsWith(": Calanques"), qPrintable(lines.at(4)));
        QVERIFY2(lines.at(13).endsWith(": 01:30"), qPrintable(lines.at(13))); // its duration
        session::Session next(dir.path(), "E");
        next.ReadLabels();
        QCOMPARE(Said(next.RescueLeft()), QList<M>{M::EntryRescued});
    }

    // The next logbook's name, and the names a logbook may not have.
    void logbookNames()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        // Lower case in both the name and the ending. The numbering must still see it as "Journal
        // 2" and go on to 3; a comparison by exact case would propose a name that some file
        // systems take for the same file.
        QVERIFY(test::WriteBytes(dir.filePath("journal 2.don"), ""));
        session::Session session(dir.path(), "E");
        session.ReadLabels();
        QCOMPARE(session.NextLogbookName(), QString("Journal 3")); // "Journal 2" exists
        QVERIFY(session.NameRefusal("Plongées 2027", false).isEmpty());
        // The second argument decides whether an existing logbook's name may be given. "Journal 2"
        // passes here with true, and "JOURNAL 2" is refused in the loop below with false.
        QVERIFY(session.NameRefusal("Journal 2", true).isEmpty());
        // One name for each rule: empty, a semicolon, a space at the end, the parent folder, a dot
        // at the end, a logbook that exists in another case, and a device name that Windows
        // reserves.
        for (const char* refused : {"", "a;b", "trailing ", "..", "dot.", "JOURNAL 2", "CON"})
            QVERIFY2(!session.NameRefusal(QString::fromUtf8(refused), false).isEmpty(), refused);
        // The hours may have more than two digits, while the minutes must stay below 60: 123:45
        // passes and 1:75 does not.
        QVERIFY(session::Session::IsCarriedTotal("123:45"));
        QVERIFY(!session::Session::IsCarriedTotal("1:75"));
    }

    // Another logbook: the label files name it, or stay byte for byte as they were.
    void switchLogbook_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<M>>("told");
        QTest::newRow("opened") << "" << true << QList<M>{};
        QTest::newRow("its entry file is a folder")
            << "folder" << false << QList<M>{M::OtherLogbookUnopened};
        QTest::newRow("the label file refuses writing")
            << "read-only labels" << false << QList<M>{M::LabelsNotWritten};
    }
    void switchLogbook()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, done);
        QFETCH(QList<M>, told);
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(0, true).done);
        const QString labelFile = dir.filePath("Vantorix_E.CFG");
        const QByteArray labelsBefore = test::ReadBytes(labelFile);
        if (obstacle == "folder")
            QVERIFY(QDir(dir.path()).mkdir("Dives.DON"));
        // Permissions do not bind some accounts, such as the superuser. There the obstacle cannot
        // be set up, and the row is skipped instead of failing for a reason that has nothing to do
        // with the session.
        if (obstacle == "read-only labels" && !test::MakeReadOnly(labelFile))
            QSKIP("files cannot be made read-only here");
        const session::Outcome outcome = session.SwitchLogbook("Dives", "12:30");
        // Done before the first check, because a failed check returns at once and would leave a
        // read-only file in the temporary folder. For the other rows it changes nothing that
        // matters.
        test::MakeWritable(labelFile);
        QCOMPARE(outcome.done, done);
        QCOMPARE(Said(outcome), told);
        QCOMPARE(session.LogbookName(), done ? QString("Dives") : QString("Journal"));
        // After a refusal three things must still agree: the name the session gives, the bytes of
        // the label file and the file the store reads. If one had moved on without the others, the
        // entry shown would belong to another logbook than the one named.
        if (!done) {
            QCOMPARE(test::ReadBytes(labelFile), labelsBefore);
            QCOMPARE(session.Book().Store().EntryFilePath(), dir.filePath("Journal.DON"));
            return;
        }
        QVERIFY(QFileInfo(dir.filePath("Dives.DON")).isFile());
        // The new logbook has no entries, so its grand total is the carried total alone: 12:30 +
        // 0:00.
        QCOMPARE(session.Book().Totals().grandTotal.trimmed(), QString("12:30"));
        QCOMPARE(labels::KeptCarriedTotal(dir.path() + "/", "Dives"),
                 std::optional<QString>("12:30"));
        // Leaving a logbook keeps its carried total too. The optional tells a kept "0:00" from
        // nothing kept at all, so this shows that the switch wrote the value for Journal.
        QCOMPARE(labels::KeptCarriedTotal(dir.path() + "/", "Journal"),
                 std::optional<QString>("0:00"));
    }

    // The language letter switched, with the other label file, or nothing changed.
    void switchLanguage_data()
    {
        QTest::addColumn<QString>("frenchLabels"); // the French label file's first line
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<M>>("told");
        QTest::addColumn<QString>("logbook");
        QTest::newRow("the same logbook") << "Journal" << true << QList<M>{} << "Journal";
        QTest::newRow("another logbook that exists") << "Carnet" << true << QList<M>{} << "Carnet";
        // The French labels can be read but name a logbook the folder lacks. The switch is given
        // up as a whole: the letter, the labels and the open logbook stay as they were, and no
        // Absent.DON is made to satisfy the label file.
        QTest::newRow("another logbook that does not exist")
            << "Absent" << false << QList<M>{M::OtherLogbookMissing} << "Journal";
        QTest::newRow("no French label file")
            << "" << false << QList<M>{M::LanguageUnavailable} << "Journal";
    }
    void switchLanguage()
    {
        QFETCH(QString, frenchLabels);
        QFETCH(bool, done);
        QFETCH(QList<M>, told);
        QFETCH(QString, logbook);
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        QVERIFY(test::WriteBytes(dir.filePath("Carnet.DON"), test::LogbookBytes({})));
        if (!frenchLabels.isEmpty()) {
            QByteArray french = test::ReadBytes(":/defaults/Vantorix_F.CFG");
            // Puts the row's logbook name in place of the text before the first carriage return
            // and keeps everything from there on. For "Carnet" the file starts with Carnet, then
            // the original line end and the remaining labels unchanged.
            french = frenchLabels.toLatin1() + french.mid(french.indexOf('\r'));
            QVERIFY(test::WriteBytes(dir.filePath("Vantorix_F.CFG"), french));
        }
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(0, true).done);
        const session::Outcome outcome = session.SwitchLanguage();
        QCOMPARE(outcome.done, done);
        QCOMPARE(Said(outcome), told);
        QCOMPARE(session.Language(), done ? QString("F") : QString("E"));
        QCOMPARE(session.LogbookName(), logbook);
        // The name comes from the session and this path from the store. Both are checked, since a
        // switch could change the one and leave the old file open.
        QCOMPARE(QFileInfo(session.Book().Store().EntryFilePath()).completeBaseName(), logbook);
        // The first byte of the language file is the letter the next start will use. It must
        // change together with the session's language, or stay E when the switch fails.
        QCOMPARE(test::ReadBytes(dir.filePath("LANGLOGO.CFG")).left(1), done ? "F" : "E");
    }

    // A copy in BACKUP put back: the logbook as it was, a copy of the replaced one kept.
    void restoreACopy()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(0, true).done);
        const QByteArray morning = test::ReadBytes(dir.filePath("Journal.DON"));
        // Made before the edit, so the copy holds the morning's state. The date is given and not
        // taken from the clock, which keeps the copy's name the same on any day.
        QVERIFY(session.MakeDailyCopy(QDate(2026, 12, 14)).done);
        store::Entry typed = session.Book().LoadedEntry();
        typed.Field(4) = "Marseille";
        QVERIFY(session.Book().SaveDisplayed(typed, logbook::Leave::AsShown).wrote);
        const QByteArray evening = test::ReadBytes(dir.filePath("Journal.DON"));

        const std::vector<session::Session::CopyRow> copies = session.Copies();
        QCOMPARE(copies.size(), std::size_t(1));
        QCOMPARE(copies.front().copy.kind, store::CopyKind::Daily);
        QCOMPARE(copies.front().summary.entriesUsed, 2);
        const session::Outcome restored = session.RestoreCopy(copies.front().copy);
        QVERIFY(restored.done);
        QVERIFY(restored.told.isEmpty());
        QCOMPARE(test::ReadBytes(dir.filePath("Journal.DON")), morning);
        // The state being replaced is kept as well, so a restore can itself be taken back. The
        // evening bytes, with Marseille in them, must be in this copy and the morning bytes in the
        // logbook.
        QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/Journal-before-restore.DON")), evening);
        // The entry in memory must be read again after the file is replaced. If Marseille stayed
        // loaded, the next save would write it back over the restored entry.
        QCOMPARE(session.Book().LoadedEntry().Field(4), QString("Lyon"));
        // The edit saved above belongs to the file that has been replaced, so it must not be
        // offered for undoing against the restored one.
        QVERIFY(!session.Book().CanUndo());
    }

    // A change of both files that a kill interrupted left its journal: the
    // next start puts both files back from the copy it names, on the
    // computer that wrote it and with the lock held; otherwise nothing is
    // written and the logbook opens read-only, said once.
    void unfinishedChange_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<M>("said");
        QTest::addColumn<bool>("putBack");
        QTest::addColumn<bool>("readOnly");
        // clang-format off
        QTest::newRow("this computer's")        << "here"      << true  << M::JournalPutBack    << true  << false;
        QTest::newRow("another computer's")     << "elsewhere" << true  << M::JournalElsewhere  << false << true;
        // The same journal as in the first row, but without the lock. A program that does not hold
        // it may not write, so the half-changed files are read as they stand; the logbook is not
        // marked read-only, as it is in the other rows where nothing is put back.
        QTest::newRow("a task that only reads") << "here"      << false << M::JournalReadAsIs   << false << false;
        QTest::newRow("garbled")                << "garbled"   << true  << M::JournalUnreadable << false << true;
        QTest::newRow("a file outside")         << "outside"   << true  << M::JournalUnreadable << false << true;
        // The journal is sound but the files it names are absent. That gives a message of its own,
        // apart from the one for a journal that cannot be used.
        QTest::newRow("its copy gone")          << "no copy"   << true  << M::JournalNotPutBack << false << true;
        // clang-format on
    }
    void unfinishedChange()
    {
        QFETCH(QString, journal);
        QFETCH(bool, locked);
        QFETCH(M, said);
        QFETCH(bool, putBack);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), QByteArray(800, '\0')));
        // The copy made before the change, and the files half changed by it.
        QVERIFY(QDir(dir.path()).mkdir("BACKUP"));
        const QByteArray entriesBefore = test::ReadBytes(dir.filePath("Journal.DON"));
        const QByteArray flagsBefore = test::ReadBytes(dir.filePath("Vantorix.IMP"));
        if (journal != "no copy") {
            QVERIFY(
                test::WriteBytes(dir.filePath("BACKUP/Journal-before-delete.DON"), entriesBefore));
            QVERIFY(
                test::WriteBytes(dir.filePath("BACKUP/Journal-before-delete.IMP"), flagsBefore));
        }
        // Lyon is gone and Nice has moved from position 2 to 0, so these bytes differ from the
        // copy in BACKUP. The checks below can then tell a file put back from one left alone.
        QVERIFY(test::WriteBytes(
            dir.filePath("Journal.DON"),
            test::LogbookBytes({{0, test::DatedEntry("06/04/2024", "Nice", "00:45")}})));
        QByteArray flags = flagsBefore;
        // One byte is enough to make the flags file differ from its copy. Without a difference,
        // putting back the logbook and forgetting the flags would go unnoticed.
        flags[4] = 1;
        QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), flags));
        const QByteArray entriesHalf = test::ReadBytes(dir.filePath("Journal.DON"));
        const QString path = dir.filePath("Vantorix.JNL");
        // The braces follow the order of the members: the change, the computer, the time, the two
        // files changed and the two copies. The copies are bare names, looked for in BACKUP.
        store::Journal written{store::change::Delete,
                               QSysInfo::machineHostName(),
                               "2027-01-02T10:00:00",
                               "Journal.DON",
                               "Vantorix.IMP",
                               "Journal-before-delete.DON",
                               "Journal-before-delete.IMP"};
        if (journal == "elsewhere")
            written.computer = "far-away-laptop";
        // The name climbs out of BACKUP to the logbook itself. Such a journal is refused as
        // unreadable instead of being followed, so a damaged or foreign journal cannot have some
        // other file copied over the logbook.
        if (journal == "outside")
            written.copyOfEntries = "../Journal.DON";
        if (journal == "garbled")
            QVERIFY(test::WriteBytes(path, "\x01\x02 not a journal"));
        else
            QVERIFY(store::WriteJournal(path, written).Succeeded());

        session::Session session(dir.path(), "E",
                                 locked ? session::Driver::Window : session::Driver::Task);
        if (locked)
            QVERIFY(session.Lock().Holds());
        // Comes before the labels, the print flags and the logbook are opened, since those steps
        // would otherwise read the half-changed files. It is done on each row, even when nothing
        // was put back: the start goes on, and read-only mode does the protecting.
        const session::Outcome finished = session.FinishInterruptedChange();
        QVERIFY(finished.done);
        QCOMPARE(Said(finished), QList<M>{said});
        QCOMPARE(test::ReadBytes(dir.filePath("Journal.DON")),
                 putBack ? entriesBefore : entriesHalf);
        QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")), putBack ? flagsBefore : flags);
        // The journal goes once both files are back. In the other rows it must stay, because it is
        // what tells a later start that the files are half changed.
        QCOMPARE(QFileInfo::exists(path), !putBack);
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(0, true).done);
        QCOMPARE(session.Book().IsReadOnly(), readOnly);
        if (journal == "elsewhere")
            QVERIFY(session.Text(finished.told.first()).contains("far-away-laptop"));
    }

    // Each change of both files writes its journal before it touches them,
    // and removes it once done; one that cannot be written changes nothing.
    void changeWithoutItsJournal()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(0, true).done);
        const QByteArray before = test::ReadBytes(dir.filePath("Journal.DON"));
        // A folder in the journal's place: it cannot be written.
        QVERIFY(QDir(dir.path()).mkdir("Vantorix.JNL"));
        // No copy of the change's state could be recorded, so the delete stops before it touches
        // the logbook. The bytes are compared below, because a refusal told after a partial write
        // would look the same in the outcome.
        const session::Outcome refused = session.DeleteDisplayed();
        QVERIFY(!refused.done);
        QCOMPARE(Said(refused), QList<M>{M::DeleteNotBackedUp});
        QCOMPARE(test::ReadBytes(dir.filePath("Journal.DON")), before);
        QVERIFY(QDir(dir.path()).rmdir("Vantorix.JNL"));
        // The same session tries again once the obstacle is gone. A refusal must leave nothing
        // behind that blocks the next change, and the journal of the successful one must be gone
        // afterwards.
        QVERIFY(session.DeleteDisplayed().done);
        QVERIFY(test::ReadBytes(dir.filePath("Journal.DON")) != before);
        QVERIFY(!QFileInfo::exists(dir.filePath("Vantorix.JNL")));
    }

    // Where a text occurs when nothing follows the displayed entry, writing nothing.
    void findElsewhere()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries()); // Lyon at entry 1, Nice at entry 3
        QVERIFY(test::WriteBytes(dir.filePath("Older.DON"),
                                 test::LogbookBytes({{9, test::DatedEntry("2020", "Brest", "")}})));
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        // Position 2 is the last entry in use, so a forward search finds nothing after it. That is
        // the situation in which FindElsewhere is asked.
        QVERIFY(session.OpenLogbook(2, true).done);
        const QByteArray before = test::ReadBytes(dir.filePath("Journal.DON"));
        session::Session::Elsewhere where;
        // The second argument is the direction, true for backward. An ordinary search forward has
        // already covered what follows, so this one looks before the displayed entry; it ignores
        // case, as LYON finds Lyon.
        QCOMPARE(Said(session.FindElsewhere("LYON", false, where)), QList<M>{M::FoundEarlier});
        QCOMPARE(where.position, 0);
        // The same object still holds position 0 from the call above. The -1 expected next shows
        // that a search without a find clears it, so a caller cannot jump to an old result.
        QCOMPARE(Said(session.FindElsewhere("lyon", true, where)), QList<M>{});
        QCOMPARE(where.position, -1); // backward: only later entries, and none holds it
        // The displayed entry itself is never where the text "occurs elsewhere".
        QVERIFY(!session.FindElsewhere("nice", true, where).done);
        QCOMPARE(where.position, -1);
        QVERIFY(!session.FindElsewhere("nice", false, where).done);
        QCOMPARE(where.position, -1);
        // Nothing in Journal holds the text, so the other logbooks of the folder are searched.
        // Position 9 counts within Older, and a caller must read the logbook's name together with
        // it.
        QCOMPARE(Said(session.FindElsewhere("brest", false, where)), QList<M>{M::FoundInLogbook});
        QCOMPARE(where.logbook, QString("Older"));
        QCOMPARE(where.position, 9);
        QVERIFY(!session.FindElsewhere("Tokyo", false, where).done);
        QCOMPARE(session.Book().CurrentEntry(), 2);
        QCOMPARE(test::ReadBytes(dir.filePath("Journal.DON")), before);
        // The chain: by carried total (none kept counts as 0:00), then by name.
        QVERIFY(test::WriteBytes(dir.filePath("Vantorix.INI"),
                                 "[Logbook Older]\r\nCarriedTotal=-1\r\n"));
        // By name alone Journal would come before Older. Older's kept -1 lies below the 0:00 that
        // Journal counts as, so it comes first, which shows that the carried total is compared
        // before the name.
        const std::vector<session::Session::ChainLink> chain = session.Chain();
        QCOMPARE(chain.size(), std::size_t(2));
        QCOMPARE(chain.front().name, QString("Older"));
    }

    // The chain's order as the settings keep it; what they cannot say keeps
    // the usual order (carried total, then name), said.
    void chainOrderKept_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("problems");
        // Usual order: A, B, C, Journal (no carried totals kept, by name).
        QTest::newRow("none kept") << QByteArray() << "A B C Journal" << 0;
        // An empty Follows marks the first logbook. From there C is followed by A, A by B and B by
        // Journal. The section "a" and the value "c" are in lower case on purpose: names are
        // matched without regard to case.
        QTest::newRow("kept")
            << QByteArray("[Logbook C]\r\nFollows=\r\n[Logbook a]\r\nFollows=c\r\n"
                          "[Logbook B]\r\nFollows=A\r\n[Logbook Journal]\r\nFollows=B\r\n")
            << "C A B Journal" << 0;
        // A has no section of its own. It is put after the chain and is no problem, since a
        // logbook copied into the folder is an ordinary event.
        QTest::newRow("one copied in since, at the end")
            << QByteArray("[Logbook C]\r\nFollows=\r\n[Logbook B]\r\nFollows=C\r\n"
                          "[Logbook Journal]\r\nFollows=B\r\n")
            << "C B Journal A" << 0;
        // B names a logbook that does not exist, which counts as one problem. B still heads the
        // part that can be followed, B then A, and the logbooks without settings come after it by
        // name.
        QTest::newRow("following one that is gone")
            << QByteArray("[Logbook B]\r\nFollows=Gone\r\n[Logbook A]\r\nFollows=B\r\n")
            << "B A C Journal" << 1;
        // A and B both claim the place after C. A comes first in the usual order and gets it, and
        // Journal follows A. B is left over, goes to the end and counts as the one problem.
        QTest::newRow("two follow one")
            << QByteArray("[Logbook C]\r\nFollows=\r\n[Logbook B]\r\nFollows=C\r\n"
                          "[Logbook A]\r\nFollows=C\r\n[Logbook Journal]\r\nFollows=A\r\n")
            << "C A Journal B" << 1;
        // A and B follow each other, so neither can be reached from the start of the chain.
        // Journal comes first, then the rest in the usual order; the loop counts once, not once
        // for each logbook in it.
        QTest::newRow("a loop")
            << QByteArray("[Logbook Journal]\r\nFollows=\r\n[Logbook A]\r\nFollows=B\r\n"
                          "[Logbook B]\r\nFollows=A\r\n")
            << "Journal A B C" << 1;
    }
    void chainOrderKept()
    {
        QFETCH(QByteArray, settings);
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        for (const char* name : {"A", "B", "C"})
            QVERIFY(test::WriteBytes(dir.filePath(QString(name) + ".DON"), test::LogbookBytes({})));
        if (!settings.isEmpty())
            QVERIFY(test::WriteBytes(dir.filePath("Vantorix.INI"), settings));
        session::Session session(dir.path(), "E");
        QVERIFY(session.FindLogbook().done);
        QStringList problems;
        QStringList names;
        for (const session::Session::ChainLink& link : session.OrderedChain(&problems))
            names.append(link.name);
        QTEST(names.join(' '), "order");
        // QTEST compares with the column of that name and needs exactly its type. The list's size
        // has another integer type in Qt 6, hence the conversion to int.
        QTEST(int(problems.size()), "problems");
        // Kept, the order is the one the settings then say, and the file was copied first.
        QVERIFY(session.LogbookHistory().KeepChain({"Journal", "C", "B", "A"}).done);
        names.clear();
        for (const session::Session::ChainLink& link : session.Chain())
            names.append(link.name);
        QCOMPARE(names.join(' '), QString("Journal C B A"));
        // The copy is made of an existing settings file. In the row without settings there was
        // nothing to copy, so the absence of the copy is the right result there.
        QCOMPARE(QFileInfo::exists(dir.filePath("BACKUP/Vantorix-before-chain.INI")),
                 !settings.isEmpty());
    }

    // An import planned with what the folder holds: the logbook's date form,
    // the other logbooks' entries for the duplicates, the columns chosen last
    // time for the same header.
    void importKnowsTheFolder()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        QVERIFY(test::WriteBytes(
            dir.filePath("Older.DON"),
            test::LogbookBytes({{9, test::DatedEntry("01/03/2020", "Brest", "")}})));
        // The first row is new. The second repeats the entry of Older although its date is written
        // in another form and its place in lower case, so duplicates must be compared by value and
        // not by text.
        QVERIFY(test::WriteBytes(dir.filePath("rows.csv"), "Day,Site,Dive time\n"
                                                           "2024-07-03,Shark Reef,45:00\n"
                                                           "2020-03-01,brest,\n"));
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(0, true).done);
        session::PlannedImport planned;
        QVERIFY(session.PlanImport(dir.filePath("rows.csv"), planned).done);
        // One field number for each column, in the header's order: Day goes to field 1, Site to
        // field 4 and Dive time to field 13.
        QCOMPARE(planned.plan.roles, (std::vector<int>{1, 4, 13}));
        QCOMPARE(planned.plan.duplicates, 1);
        QVERIFY(planned.report.text.contains("repeats entry 10 of the logbook Older"));
        QCOMPARE(planned.plan.placed.size(), std::size_t(1));
        QCOMPARE(planned.plan.placed[0].first, 1); // the first blank entry
        QCOMPARE(planned.plan.placed[0].second.Field(1), QString("03/07/2024"));
        // "45:00" is read as minutes and seconds and becomes 00:45, not 45 hours. The date changes
        // likewise, from 2024-07-03 to the logbook's form 03/07/2024.
        QCOMPARE(planned.plan.placed[0].second.Field(13), QString("00:45"));

        // The user's choice replaces the proposed roles: the second column goes to field 12
        // instead of 4. Replan must run after it, as it is what brings the placed entries in line
        // with the choices.
        planned.choices.roles = std::vector<int>{1, 12, 13};
        session.Replan(planned);
        QCOMPARE(planned.plan.placed[0].second.Field(12), QString("Shark Reef"));
        QVERIFY(session.RunImport(planned).done);
        QCOMPARE(session.Book().Store().ReadEntry(1).Field(12), QString("Shark Reef"));

        // With both rows already known nothing is left to place, so the outcome is dropped and
        // just the plan is looked at. Its roles show that the choice made for this header was
        // remembered by the import.
        session::PlannedImport again;
        (void)session.PlanImport(dir.filePath("rows.csv"), again);
        QCOMPARE(again.plan.roles, (std::vector<int>{1, 12, 13}));
        QCOMPARE(again.plan.duplicates, 2); // the row imported is in the logbook now
    }

    // A logbook file short of entries is opened after a word; one of exactly
    // 400 entries without its scratch entry is whole (as older copies left it).
    void shortFileToldOnlyWhenEntriesMiss_data()
    {
        QTest::addColumn<int>("positions");
        QTest::addColumn<bool>("told");
        QTest::newRow("400 entries and the scratch entry") << 401 << false;
        QTest::newRow("400 entries, no scratch entry") << 400 << false;
        QTest::newRow("399 entries") << 399 << true;
    }
    void shortFileToldOnlyWhenEntriesMiss()
    {
        QFETCH(int, positions);
        QFETCH(bool, told);
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        // A position takes 15 * 109 = 1635 bytes. The rows thus keep at most 655635, 654000 and
        // 652365 bytes, and each cut falls between two entries, never inside one.
        QVERIFY(test::WriteBytes(
            dir.filePath("Journal.DON"),
            test::ReadBytes(dir.filePath("Journal.DON")).left(qsizetype(positions) * 15 * 109)));
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        const session::Outcome opened = session.OpenLogbook(0, true);
        // A short file is opened all the same: the message is a notice and no refusal. The caller
        // must not read a message as a failure.
        QVERIFY(opened.done);
        QCOMPARE(Said(opened), told ? QList<M>{M::EntryFileShort} : QList<M>{});
    }

    // A visit shows and edits another logbook, the label files untouched;
    // Back returns to the logbook in use where it was. The chain says which
    // logbook follows which.
    void visitAndBack()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        QVERIFY(test::WriteBytes(dir.filePath("Later.DON"),
                                 test::LogbookBytes({{1, test::DatedEntry("2025", "Brest", "")}})));
        // Journal has no carried total kept and counts as 0:00, so the 5:00 puts Later after it in
        // the chain. The same value must show as the book's carried total during the visit.
        QVERIFY(test::WriteBytes(dir.filePath("Vantorix.INI"),
                                 "[Logbook Later]\r\nCarriedTotal=5:00\r\n"));
        const QByteArray labels = test::ReadBytes(dir.filePath("Vantorix_E.CFG"));
        session::Session session(dir.path(), "E");
        QVERIFY(session.Lock().Holds());
        session.ReadLabels();
        QVERIFY(session.OpenPrintFlags().done);
        QVERIFY(session.OpenLogbook(2, true).done);
        session::History& history = session.LogbookHistory();
        QCOMPARE(history.Following("Journal"), QString("Later"));
        QCOMPARE(history.Following("Later"), QString());
        QVERIFY(history.Visit("later", 1).done);
        QVERIFY(history.IsVisiting());
        QCOMPARE(session.LogbookName(), QString("Later"));
        // Two names are in play during a visit: LogbookName is the one shown, LogbookInUse the one
        // the label files name. Code that writes settings has to choose between them deliberately.
        QCOMPARE(session.LogbookInUse(), QString("Journal"));
        QCOMPARE(session.Book().LoadedEntry().Field(4), QString("Brest"));
        QCOMPARE(session.Book().CarriedTotal(), QString("5:00"));
        // The labels read again (a label edit, a language switch kept): still the visit.
        session.ReadLabels();
        QCOMPARE(session.LogbookName(), QString("Later"));
        QVERIFY(history.Back().done);
        QVERIFY(!history.IsVisiting());
        QCOMPARE(session.LogbookName(), QString("Journal"));
        // Back restores the position as well as the logbook: it was opened at 2, while the visit
        // stood at 1.
        QCOMPARE(session.Book().CurrentEntry(), 2);
        QCOMPARE(test::ReadBytes(dir.filePath("Vantorix_E.CFG")), labels);
        // A logbook the folder does not hold is no visit; nothing changes.
        QCOMPARE(Said(history.Visit("Tokyo", 0)), QList<M>{M::NoSuchLogbook});
        QVERIFY(!QFileInfo::exists(dir.filePath("Tokyo.DON")));
        QCOMPARE(session.LogbookName(), QString("Journal"));
    }

    // One reading of a field that counts, the same figure through every
    // output: the statistics, the list's values, the spreadsheet's total and
    // the page totals, each saying what it did not count.
    void oneFigureThroughEveryOutput()
    {
        // Five of these are not numbers here: "- 8" with its inner space, "1e3", "12 000", "NaN"
        // and "inf". A unit after the number, a comma or point for decimals and outer spaces are
        // accepted. The running sum goes 32, 64, 71, 73, 65, 66.5, 67, 74, 81.
        const QStringList texts = {"32", "32 m", "7m",     "2 paliers", "-8", "- 8", "1,5",
                                   ".5", "1e3",  "12 000", " 7",        "7 ", "NaN", "inf"};
        QMap<int, QStringList> entries;
        for (int p = 0; p < texts.size(); ++p) {
            QStringList fields = test::DatedEntry("05/04/2024", "Lyon", "");
            // The list counts from 0 and the entry's fields from 1, so index 4 is field 5. That is
            // the field the settings below declare to be a number, and it is kinds[4] further down
            // for the same reason.
            fields[4] = texts[p];
            entries.insert(p, fields);
        }
        QTemporaryDir dir;
        MakeFolder(dir.path(), entries);
        QVERIFY(test::WriteBytes(dir.filePath("Vantorix.INI"),
                                 "[Logbook Journal]\r\nField5=number;Paliers;Stops;;1\r\n"));
        session::Session session(dir.path(), "E", session::Driver::Task);
        QVERIFY(session.FindLogbook().done);
        QVERIFY(session.OpenForReading().done);
        const labels::FieldKinds kinds = session.FieldKinds();
        // 32 + 32 + 7 + 2 - 8 + 1.5 + 0.5 + 7 + 7; five texts do not read.
        stats::Table table;
        QVERIFY(session.Statistics({stats::Grouping::Year, 1, {{5, kinds[4]}}}, false, table).done);
        QCOMPARE(table.values.front().sum, 81.0);
        QCOMPARE(table.values.front().notRead, 5);
        logbook::EntryTableModel list(session.Book().Store());
        list.SetKinds(kinds, "E");
        list.Reload();
        double listed = 0;
        // A value that does not read comes back empty and is added as 0 here, so the sum can be
        // compared with that of the statistics.
        for (int row = 0; row < list.rowCount(); ++row)
            listed += list.ValueOf(row, 5).value_or(0);
        QCOMPARE(listed, 81.0);
        QVERIFY(session.ExportXlsx(dir.filePath("out.xlsx")).done);
        QProcess unzip;
        // The -p option writes the sheet's XML to standard output, so nothing has to be unpacked
        // into the folder. The test reads the total that a spreadsheet program would find in the
        // cell.
        unzip.start("unzip", {"-p", dir.filePath("out.xlsx"), "xl/worksheets/sheet1.xml"});
        QVERIFY(unzip.waitForFinished(10000));
        const QByteArray sheet = unzip.readAllStandardOutput();
        QVERIFY2(sheet.contains("<v>81</v>"), sheet.right(600).constData());
        QVERIFY(session.PrintPdf(dir.filePath("out.pdf"), {true, true}).done);
        QProcess text;
        text.start("pdftotext", {"-layout", dir.filePath("out.pdf"), "-"});
        QVERIFY(text.waitForFinished(10000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains("Running total : 81\n"), qPrintable(printed.right(1400)));
        // The two counts differ because the entries spread over more than one page. The last page
        // holds "NaN" and "inf", which makes 2, and the earlier pages bring the count to 5.
        QVERIFY2(printed.contains("Stops — 2 not counted on this page, 5 to date"),
                 qPrintable(printed.right(1400)));
    }

    // Which folders a logbook may be opened in, at start and by Open folder alike.
    void folderRules_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("refused");
        // clang-format off
        QTest::newRow("the home folder, holding no logbook")      << "home"          << true;
        QTest::newRow("the home folder, holding a logbook")       << "home+logbook"  << false;
        // The link's path differs from the home folder's, so comparing the two strings would let
        // it through. The rule has to hold for the folder that the link leads to.
        QTest::newRow("the home folder through a link")           << "home-link"     << true;
        QTest::newRow("a folder of the home")                     << "home/Logbook"  << false;
        QTest::newRow("a folder not made yet")                    << "home/New"      << false;
        QTest::newRow("a file")                                   << "home/a.txt"    << true;
        QTest::newRow("a logbook's copies")                       << "kept/BACKUP"   << true;
        QTest::newRow("a logbook's photos, in another case")      << "kept/photos"   << true;
        // The name alone is not enough for a refusal. A folder called BACKUP is refused when the
        // folder around it is a logbook's, as "kept" is with its language file.
        QTest::newRow("a BACKUP folder beside no logbook")        << "other/BACKUP"  << false;
        // clang-format on
    }
    void folderRules()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString home = dir.filePath("home");
        // home/New is left out on purpose, because its row is about a folder that does not exist
        // yet. The home folder is passed to FolderRefusal as an argument, so the real one plays no
        // part.
        for (const char* folder : {"home/Logbook", "kept/BACKUP", "kept/photos", "other/BACKUP"})
            QVERIFY(QDir().mkpath(dir.filePath(folder)));
        QVERIFY(test::WriteBytes(dir.filePath("home/a.txt"), "x"));
        QVERIFY(test::WriteBytes(dir.filePath("kept/LANGLOGO.CFG"), "E\r\n\r\n"));
        QVERIFY(QFile::link(home, dir.filePath("home-link")));
        // The row's word is no path. It asks for an entry file in the home folder and then chooses
        // that folder, so this row differs from the first by the logbook alone.
        if (chosen == "home+logbook") {
            QVERIFY(test::WriteBytes(dir.filePath("home/Journal.DON"), ""));
            chosen = "home";
        }
        const std::optional<session::Told> refusal =
            session::FolderRefusal(dir.filePath(chosen), home, dir.filePath("home/Logbook"), "E");
        QCOMPARE(refusal.has_value(), refused);
        if (refusal)
            QCOMPARE(refusal->message, M::FolderNotOpened);
    }

    // The logo and the carried total kept for each logbook, and the answer of a full one.
    void logbookSettings()
    {
        QTemporaryDir dir;
        MakeFolder(dir.path(), SomeEntries());
        QVERIFY(test::WriteBytes(dir.filePath("Other.DON"), test::LogbookBytes({})));
        session::Session session(dir.path(), "E", session::Driver::Task);
        QVERIFY(session.FindLogbook().done);
        QVERIFY(session.OpenForReading().done);
        // None kept for another logbook: the open one's carried total stands.
        QCOMPARE(session.CarriedTotalFor("Other"), session.Book().CarriedTotal().trimmed());
        // Written straight to the settings while the session is open. The next call must return
        // it, so a value read at the opening and held since would not do; the lower-case name has
        // to find it as well.
        QVERIFY(labels::KeepCarriedTotal(dir.path() + "/", "Other", "12:30").Succeeded());
        QCOMPARE(session.CarriedTotalFor("other"), QString("12:30"));
        QVERIFY(!session.NextLogbookDeclined("Journal"));
        QVERIFY(session.KeepNextLogbookDeclined("Journal", true).Succeeded());
        QVERIFY(session.NextLogbookDeclined("Journal"));
        // The answer belongs to one logbook: declining for Journal leaves the question open for
        // Other.
        QVERIFY(!session.NextLogbookDeclined("Other"));
        // The chain marks the logbook the store reads.
        for (const session::Session::ChainLink& link : session.Chain())
            QCOMPARE(link.open, link.name == "Journal");
        // A language file that cannot be written keeps its logo; the refusal says why.
        const QString languageFile = dir.filePath("LANGLOGO.CFG");
        const QByteArray before = test::ReadBytes(languageFile);
        // Both have to refuse. A file can be replaced by renaming another over it, which needs the
        // right to write in the folder and not in the file, so protecting the file alone might not
        // stop the change.
        if (!test::MakeReadOnly(languageFile) || !test::MakeFolderReadOnly(dir.path()))
            QSKIP("files cannot be made read-only here");
        const session::Outcome kept = session.KeepLogo("LOGO.PNG");
        // The permissions are given back before the checks. A check that failed first would return
        // and leave a folder that cannot be emptied when the temporary folder is removed.
        test::MakeFolderWritable(dir.path());
        test::MakeWritable(languageFile);
        QVERIFY(!kept.done);
        QCOMPARE(Said(kept), QList<M>{M::SettingNotSaved});
        QCOMPARE(test::ReadBytes(languageFile), before);
    }

    // Each use case in each state: what it does and what it tells.
    // A window's start: the language it speaks from the first message on,
    // and the shipped files a folder without a language file gets.
    void startLanguageAndShippedFiles_data()
    {
        QTest::addColumn<QByteArray>("languageFile"); // empty: none; "folder": a folder there
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("afterwards"); // the language file; empty: not a file
        QTest::addColumn<bool>("installed");
        QTest::newRow("new folder, French system")
            << QByteArray() << "F"
            << "F" << QByteArray("F\r\nLOGO.JPG\r\n") << true;
        QTest::newRow("new folder, English system")
            << QByteArray() << "E"
            << "E" << QByteArray("E\r\nLOGO.JPG\r\n") << true;
        QTest::newRow("its own language stays, nothing installed")
            << QByteArray("E\r\nPIC.JPG\r\n") << "F"
            << "E" << QByteArray("E\r\nPIC.JPG\r\n") << false;
        // The file exists but cannot be read, so the folder counts as an existing one and the
        // system's language is not asked. Installing the shipped files here would risk covering a
        // logbook that is merely unreadable at the moment.
        QTest::newRow("a language file that cannot be read: French, nothing installed")
            << QByteArray("folder") << "E"
            << "F" << QByteArray() << false;
        QTest::newRow("an unwritable new folder: told, in the system's language")
            << QByteArray("unwritable") << "E"
            << "E" << QByteArray() << false;
    }
    void startLanguageAndShippedFiles()
    {
        QFETCH(QByteArray, languageFile);
        QFETCH(QString, system);
        QFETCH(QString, language);
        QFETCH(QByteArray, afterwards);
        QFETCH(bool, installed);
        QTemporaryDir dir;
        const QString file = dir.filePath("LANGLOGO.CFG");
        if (languageFile == "folder")
            QVERIFY(QDir(dir.path()).mkdir("LANGLOGO.CFG"));
        else if (languageFile == "unwritable" && !test::MakeFolderReadOnly(dir.path()))
            QSKIP("this machine cannot make a folder refuse writing");
        else if (!languageFile.isEmpty() && languageFile != "unwritable")
            QVERIFY(test::WriteBytes(file, languageFile));
        const bool newFolder = languageFile.isEmpty() || languageFile == "unwritable";
        session::Session session(dir.path(), "F");
        // The return value says whether the folder is new, which is when the caller goes on to
        // InstallShipped. An unwritable folder counts as new too: the refusal comes from the
        // installation, in the language already chosen.
        QCOMPARE(session.ChooseStartLanguage(system), newFolder);
        QCOMPARE(session.Language(), language);
        // For a folder that has its language file nothing is installed, and a default Outcome
        // stands in. The checks below need it to mean done with nothing told.
        const session::Outcome outcome =
            newFolder ? session.InstallShipped(system) : session::Outcome{};
        test::MakeFolderWritable(dir.path());
        const bool refused = languageFile == "unwritable";
        QCOMPARE(outcome.done, !refused);
        QCOMPARE(Said(outcome), refused ? QList<M>{M::InstallFailed} : QList<M>{});
        if (!afterwards.isEmpty())
            QCOMPARE(test::ReadBytes(file), afterwards);
        QCOMPARE(QFileInfo::exists(dir.filePath("Vantorix_F.CFG")), installed);
    }

    void useCases_data()
    {
        QTest::addColumn<UseCase>("useCase");
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<M>>("told");
        // Compares the bytes of the whole file and is no measure of success. When a write is cut
        // short, import, delete and erase report failure and still leave the file changed, while
        // refresh and find leave it as it was.
        QTest::addColumn<bool>("logbookChanged");

        const QList<M> none;
        QTest::newRow("export csv, open") << UseCase::Csv << State::Open << true << none << false;
        QTest::newRow("export csv, read-only")
            << UseCase::Csv << State::ReadOnly << true << none << false;
        QTest::newRow("export csv, into BACKUP")
            << UseCase::Csv << State::TargetInBackup << false << QList<M>{M::ExportFailed} << false;
        QTest::newRow("export csv, failing disk")
            << UseCase::Csv << State::FailingDisk << false << QList<M>{M::ExportFailed} << false;
        QTest::newRow("export xlsx, open") << UseCase::Xlsx << State::Open << true << none << false;
        QTest::newRow("export xlsx, onto the logbook")
            << UseCase::Xlsx << State::TargetIsTheLogbook << false << QList<M>{M::ExportFailed}
            << false;
        QTest::newRow("pdf, open") << UseCase::Pdf << State::Open << true << none << false;
        QTest::newRow("pdf, into BACKUP")
            << UseCase::Pdf << State::TargetInBackup << false << QList<M>{M::PrintRefused} << false;
        QTest::newRow("pdf, failing disk")
            << UseCase::Pdf << State::FailingDisk << false << QList<M>{M::LogbookUnread} << false;
        QTest::newRow("statistics, open")
            << UseCase::Statistics << State::Open << true << none << false;
        QTest::newRow("statistics, failing disk") << UseCase::Statistics << State::FailingDisk
                                                  << false << QList<M>{M::LogbookUnread} << false;
        QTest::newRow("import, open")
            << UseCase::Import << State::Open << true << QList<M>{M::ImportDone} << true;
        // Nothing is told because the reason is not in the outcome. It stands in the plan's
        // report, whose refused flag useCases() checks for this state.
        QTest::newRow("import, full: refused before anything is written")
            << UseCase::Import << State::Full << false << none << false;
        QTest::newRow("import, failing disk")
            << UseCase::Import << State::FailingDisk << false << QList<M>{M::ImportFailed} << false;
        QTest::newRow("import, a write cut short: the copy before it named")
            << UseCase::Import << State::WriteCut << false << QList<M>{M::CommandLineImportStopped}
            << true;
        QTest::newRow("arrive, open") << UseCase::Arrive << State::Open << true << none << false;
        QTest::newRow("arrive, failing disk")
            << UseCase::Arrive << State::FailingDisk << false << QList<M>{M::EntryUnread} << false;
        QTest::newRow("refresh, open: the typed entry saved")
            << UseCase::Refresh << State::Open << true << none << true;
        QTest::newRow("refresh, read-only: nothing saved")
            << UseCase::Refresh << State::ReadOnly << true << none << false;
        QTest::newRow("refresh, a write cut short")
            << UseCase::Refresh << State::WriteCut << false << QList<M>{M::SaveFailed} << false;
        QTest::newRow("date order, in order already")
            << UseCase::DateOrder << State::Open << false << QList<M>{M::DateOrderNothing} << false;
        QTest::newRow("date order, failing disk") << UseCase::DateOrder << State::FailingDisk
                                                  << false << QList<M>{M::DateOrderFailed} << false;
        QTest::newRow("delete, open: copied first, the notice said")
            << UseCase::Delete << State::Open << true << QList<M>{M::EntryDeleted} << true;
        // The order is part of the expectation: first that the displayed entry could not be read,
        // then that the delete did not take place.
        QTest::newRow("delete, failing disk: nothing deleted")
            << UseCase::Delete << State::FailingDisk << false
            << QList<M>{M::EntryUnread, M::DeleteFailed} << false;
        QTest::newRow("delete, a write cut short")
            << UseCase::Delete << State::WriteCut << false << QList<M>{M::DeleteFailed} << true;
        QTest::newRow("erase, open: kept for a restore, the notice said")
            << UseCase::Erase << State::Open << true << QList<M>{M::EntryErased} << true;
        QTest::newRow("erase, a write cut short: nothing erased")
            << UseCase::Erase << State::WriteCut << false << QList<M>{M::SaveFailed} << true;
        QTest::newRow("restore, open: the erased entry back")
            << UseCase::Restore << State::Open << true << QList<M>{M::EntryRestored} << true;
        QTest::newRow("restore, failing disk: nothing changes")
            << UseCase::Restore << State::FailingDisk << false << QList<M>{M::EntryUnread} << false;
        QTest::newRow("find, open: the entry that holds it shown")
            << UseCase::Find << State::Open << true << none << false;
        // The search text is empty in this state, which asks for the next blank entry. A logbook
        // without one gives the search result Full and no message.
        QTest::newRow("find, full: no blank entry for the blank search")
            << UseCase::Find << State::Full << false << none << false;
        QTest::newRow("find, failing disk: nothing read")
            << UseCase::Find << State::FailingDisk << false << QList<M>{M::LogbookUnread} << false;
        QTest::newRow("find, a write cut short: the typed entry not saved, nothing searched")
            << UseCase::Find << State::WriteCut << false << QList<M>{M::SaveFailed} << false;
        QTest::newRow("logo, open: kept in the language file")
            << UseCase::Logo << State::Open << true << none << false;
        QTest::newRow("daily copy, open")
            << UseCase::DailyCopy << State::Open << true << none << false;
        QTest::newRow("daily copy, read-only: none made")
            << UseCase::DailyCopy << State::ReadOnly << true << none << false;
    }
    void useCases()
    {
        QFETCH(UseCase, useCase);
        QFETCH(State, state);
        QFETCH(bool, done);
        QFETCH(QList<M>, told);
        QFETCH(bool, logbookChanged);
        QTemporaryDir dir;
        MakeFolder(dir.path(), state == State::Full ? FullEntries() : SomeEntries());
        const QString logbook = dir.filePath("Journal.DON");
        const QByteArray before = test::ReadBytes(logbook);
        // Separated by semicolons, unlike the commas of the other import test, so the separator
        // has to be recognised. The one row needs one blank entry, which SomeEntries has and
        // FullEntries has not.
        QVERIFY(test::WriteBytes(dir.filePath("rows.csv"), "Date;Place\n01/02/2024;Bern\n"));
        QVERIFY(QDir(dir.path()).mkdir("BACKUP"));
        const QString suffix = useCase == UseCase::Xlsx  ? QStringLiteral("xlsx")
                               : useCase == UseCase::Pdf ? QStringLiteral("pdf")
                                                         : QStringLiteral("csv");
        QString target = dir.filePath("out." + suffix);
        if (state == State::TargetInBackup)
            target = dir.filePath("BACKUP/out." + suffix);
        else if (state == State::TargetIsTheLogbook)
            target = logbook;

        session::Session session(dir.path(), "E", session::Driver::Task);
        QVERIFY(session.FindLogbook().done);
        // These cases need the lock and are opened for writing. A new use case that changes the
        // logbook must be added here, or it would run on a session opened for reading.
        const bool writes = useCase == UseCase::Import || useCase == UseCase::DailyCopy ||
                            useCase == UseCase::Refresh || useCase == UseCase::Arrive ||
                            useCase == UseCase::Delete || useCase == UseCase::Erase ||
                            useCase == UseCase::Restore || useCase == UseCase::Find;
        QVERIFY(writes ? session.Lock().Holds() : true);
        // Has to come before the opening, which then goes through OpenForReading even for a use
        // case listed above. The lock is still taken, so what these rows show is the read-only
        // mode and not a missing lock.
        if (state == State::ReadOnly)
            session.Book().OpenOnlyForReading();
        QVERIFY(writes && state != State::ReadOnly ? session.OpenForWriting().done
                                                   : session.OpenForReading().done);
        // Installed after the logbook is open. Set any earlier, the opening itself would fail and
        // the use case would not be reached.
        if (state == State::FailingDisk)
            files::Seams().failRead = [](const QString&, qint64) { return true; };
        if (state == State::WriteCut)
            files::Seams().cutWrite = [](const QString&, qint64, qint64) { return 10; };

        session::Outcome outcome;
        if (useCase == UseCase::Csv) {
            outcome = session.ExportCsv(target);
        } else if (useCase == UseCase::Xlsx) {
            outcome = session.ExportXlsx(target);
        } else if (useCase == UseCase::Pdf) {
            outcome = session.PrintPdf(target, {true, false});
        } else if (useCase == UseCase::Statistics) {
            stats::Table table;
            outcome = session.Statistics({stats::Grouping::Year, 0}, false, table);
            if (outcome.done)
                QCOMPARE(table.entries, 2);
        } else if (useCase == UseCase::Import) {
            session::PlannedImport planned;
            outcome = session.PlanImport(dir.filePath("rows.csv"), planned);
            // Planning writes nothing, so the import runs only after a plan that succeeded. A
            // refused plan leaves its outcome as the final one.
            if (outcome.done)
                outcome = session.RunImport(planned);
            else if (state == State::Full)
                QVERIFY(planned.report.refused);
        } else if (useCase == UseCase::DateOrder) {
            int moved = -1;
            QString copy;
            // The name of the copy is filled in even when the plan ends with nothing to move or
            // fails, so it can be shown whatever the result. Just a successful plan goes on to the
            // reordering.
            outcome = session.PlanDateOrder(moved, copy);
            QVERIFY(copy.endsWith("Journal-before-reorder.DON"));
            if (outcome.done)
                outcome = session.PutInDateOrder();
        } else if (useCase == UseCase::Arrive) {
            outcome = session.Arrive(2);
            QCOMPARE(session.Book().CurrentEntry(), 2);
            // The position moves to 2 even when the entry cannot be read. The loaded entry is then
            // blank, so the previous entry's fields cannot be saved under the new position.
            QCOMPARE(session.Book().LoadedEntry().Field(4), done ? QString("Nice") : QString());
        } else if (useCase == UseCase::Refresh) {
            store::Entry typed = session.Book().LoadedEntry();
            // 8:00 to 9:15 makes 1:15. Saved, the total is 1:15 + 0:45 = 2:00. Read-only or with
            // the write cut, the file keeps 1:30 and the total stays at 2:15.
            typed.Field(2) = "8:00";
            typed.Field(3) = "9:15";
            outcome = session.Refresh(typed);
            // The totals count what the file holds.
            QCOMPARE(session.Book().Totals().total.trimmed(),
                     state == State::Open ? QString("2:00") : QString("2:15"));
        } else if (useCase == UseCase::Delete) {
            outcome = session.DeleteDisplayed();
            // The copy comes first, read whole whatever the disk does to the logbook's reads.
            QVERIFY(QFileInfo::exists(dir.filePath("BACKUP/Journal-before-delete.DON")));
            QVERIFY(!outcome.shownStays); // copied: the delete was tried
        } else if (useCase == UseCase::Erase) {
            store::Entry typed = session.Book().LoadedEntry();
            // Differs from what is on disk, so the checks can tell which text was kept. The
            // scratch entry must hold the boxes as the user saw them, not the last saved entry.
            typed.Field(4) = "typed, not saved";
            outcome = session.EraseDisplayed(typed);
            // The boxes could not be kept: nothing erased, the window shows them still.
            QCOMPARE(outcome.shownStays, state == State::WriteCut);
            if (done) // what a restore gives back: the boxes as they were
                QCOMPARE(session.Book().Store().ReadEntry(store::ScratchEntry).Field(4),
                         QString("typed, not saved"));
        } else if (useCase == UseCase::Restore) {
            // With a failing disk the erase would fail first and hide the restore's own result, so
            // that row starts from a logbook without an erased entry.
            if (state != State::FailingDisk) {
                // An erase first, its outcome not the restore's.
                QVERIFY(session.EraseDisplayed(session.Book().LoadedEntry()).done);
            }
            const QByteArray erased = test::ReadBytes(logbook);
            outcome = session.RestoreErased();
            QCOMPARE(outcome.shownStays, state == State::FailingDisk); // the erased entry unread
            if (done)
                QVERIFY(test::ReadBytes(logbook) != erased);
        } else if (useCase == UseCase::Find) {
            using Result = logbook::SearchOutcome::Result;
            store::Entry typed = session.Book().LoadedEntry();
            // The other states pass the loaded entry back unchanged. A difference is needed here
            // so that the search has something to save first and the cut write can stop it.
            if (state == State::WriteCut)
                typed.Field(4) = "typed";
            const QString text = state == State::Full ? QString() : QString("nice");
            const session::Session::Search search = session.Find(text, typed, false);
            outcome = search.outcome;
            QCOMPARE(search.result == Result::Found, done);
            if (state == State::Full)
                QCOMPARE(search.result, Result::Full);
            if (done) {
                QCOMPARE(session.Book().CurrentEntry(), 2);
                // Not after entry 3, but before it: where it occurs is said.
                const session::Session::Search again =
                    session.Find("LYON", session.Book().LoadedEntry(), false);
                // The displayed entry is the one at position 2, and Lyon stands before it. The
                // find is reported as elsewhere and the display stays where it is, so the caller
                // decides whether to go there.
                QCOMPARE(again.result, Result::NotFound);
                QCOMPARE(again.elsewhere.position, 0);
                QVERIFY(again.elsewhere.logbook.isEmpty());
                QVERIFY(again.elsewhereSaid.has_value());
                QCOMPARE(again.elsewhereSaid->message, M::FoundEarlier);
                QCOMPARE(session.Book().CurrentEntry(), 2);
            }
        } else if (useCase == UseCase::Logo) {
            outcome = session.KeepLogo("LOGO.PNG");
            QCOMPARE(session.Labels().logoFile, QString("LOGO.PNG"));
            labels::LanguageSettings kept;
            // Read back from the file, apart from the session. The labels in memory could hold the
            // new logo without it having been written.
            QVERIFY(labels::ReadLanguageFile(dir.filePath("LANGLOGO.CFG"), kept).Succeeded());
            QCOMPARE(kept.logoFile, QString("LOGO.PNG"));
        } else if (useCase == UseCase::DailyCopy) {
            outcome = session.MakeDailyCopy(QDate(2026, 12, 14));
            QCOMPARE(QFileInfo::exists(dir.filePath("BACKUP/Journal-2026-12-14.DON")),
                     state != State::ReadOnly);
        } else {
            // Reached when an enumerator gets a row but no branch. Without it the default outcome
            // would be compared as if a use case had run, and might pass.
            QFAIL("a use case without its branch");
        }
        // The checks from here on read the files themselves, so the disk must work again. Cleanup
        // would come too late for them.
        files::Seams() = {};
        QCOMPARE(outcome.done, done);
        QCOMPARE(Said(outcome), told);
        // A step of the history done, and only that, is said as one (a window's
        // notice, with Undo).
        const bool step = useCase == UseCase::Import || useCase == UseCase::Delete ||
                          useCase == UseCase::Erase || useCase == UseCase::Restore;
        // A message carries stepDone when the use case is one of the four above and succeeded. A
        // failed delete tells its messages without it, so a window does not offer Undo for
        // something that did not happen.
        for (const session::Told& said : outcome.told)
            QCOMPARE(said.stepDone, done && step);
        QCOMPARE(test::ReadBytes(logbook) != before, logbookChanged);
        const bool written = QFileInfo(target).size() > 0;
        // Size is 0 for a file that is absent or empty, so a refused or failed export must not
        // leave a partial file. The logbook as target has a size of its own and is excluded by
        // name, since otherwise the refused row would look written.
        if (useCase == UseCase::Csv || useCase == UseCase::Xlsx || useCase == UseCase::Pdf)
            QCOMPARE(written && target != logbook, done);
        // The logbook itself is damaged in this row, so the copy must hold exactly the bytes from
        // before the import. It is what the user is sent to by the message about the stopped
        // import.
        if (useCase == UseCase::Import && state == State::WriteCut)
            QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/Journal-before-import.DON")), before);
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it is included below,
// after the full class. Without that include the slots would have no meta-object and the program
// would not link.
QTEST_MAIN(SessionTest)
#include "tst_session.moc"
