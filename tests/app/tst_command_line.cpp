// The command line's statistics, spreadsheet and import: run as a user runs
// them, without a display, on a logbook folder.
#include "support/file_faults.h"
#include "support/logbook_bytes.h"
#include "support/pdf_pages.h"
#include "support/program_run.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Drives the program as a child process on throwaway folders and judges it by what a user could
// see: exit code, standard output, standard error and the bytes left on disk. Vantorix() starts it
// in a folder that MakeFolder() has just filled, and the tests compare the result with figures
// worked out from that small set of entries. Exit code 0 means done, 1 a task that failed or found
// nothing, 2 a command line that was refused. The tests share no folder, only the process
// environment, which those that set LC_ALL clear again.
test::ProgramRun Vantorix(const QString& folder, const QStringList& arguments)
{
    // The folder is where the program runs, not one of its arguments, so a relative name such as
    // "out.xlsx" lands beside the logbooks.
    return test::RunProgram(VANTORIX_PROGRAM, folder, arguments);
}

// An English folder whose logbook "Journal" holds three entries, and an older logbook.
void MakeFolder(const QString& folder)
{
    // QVERIFY returns from the function it stands in: a failure here leaves MakeFolder and is
    // recorded, but the calling test goes on with a folder half made. The first failure reported
    // is then the one to look at.
    QVERIFY(test::WriteBytes(folder + "/LANGLOGO.CFG", "E\r\nLOGO.JPG\r\n"));
    QVERIFY(QFile::copy(":/defaults/Vantorix_E.CFG", folder + "/Vantorix_E.CFG"));
    // A file copied out of Qt's resources is read-only; without the write permission the tests
    // that rewrite the labels, or a task that saves them, would fail.
    QFile::setPermissions(folder + "/Vantorix_E.CFG", QFile::ReadOwner | QFile::WriteOwner);
    // Positions count from 0, so these are entries 1, 3 and 4, and entry 2 is blank. The imports
    // below rely on that gap: their first row goes into entry 2 and the next into entry 5. One
    // date is day first, one year first and one no date at all; the durations add up to 1:30 +
    // 0:45 = 2:15.
    QVERIFY(
        test::WriteBytes(folder + "/Journal.DON",
                         test::LogbookBytes({{0, test::DatedEntry("05/04/2024", "Lyon", "01:30")},
                                             {2, test::DatedEntry("2025-01-01", "Nice", "00:45")},
                                             {3, test::DatedEntry("soon", "Lyon", "")}})));
    // One entry of 2:00 in a second logbook: whatever counts the whole folder must reach 4 entries
    // and 4:15, whatever counts the open logbook must stay at 3 and 2:15.
    QVERIFY(test::WriteBytes(
        folder + "/2023.DON",
        test::LogbookBytes({{0, test::DatedEntry("01/01/2023", "Paris", "02:00")}})));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot that has a partner ending in _data once for
// each row of it. QFETCH finds a column by its name and type, so renaming or retyping a column
// means changing both slots.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void statistics_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // A text ending in a newline is the whole output, compared exactly; any other is a
        // fragment to be found, in the output when the exit code is 0 and in the errors otherwise.
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("by year")
            << QStringList{"--statistics"} << 0
            << "Year\tEntries\tDuration\n2024\t1\t1:30\n2025\t1\t0:45\n(no date)\t1\t0:00\nTotal\t3\t2:15\n";
        QTest::newRow("by month")
            << QStringList{"--statistics", "--by", "month"} << 0
            << "Month\tEntries\tDuration\n2024-04\t1\t1:30\n2025-01\t1\t0:45\n(no date)\t1\t0:00\nTotal\t3\t2:15\n";
        // Lyon counts two entries but only 1:30, since the entry dated "soon" has no duration.
        // With Nice at 0:45 and Paris at 2:00 from the other logbook, the total is 4:15.
        QTest::newRow("by field 4, every logbook")
            << QStringList{"--statistics", "--by", "field", "4", "--all-logbooks"} << 0
            << "Place\tEntries\tDuration\nLyon\t2\t1:30\nNice\t1\t0:45\nParis\t1\t2:00\nTotal\t4\t4:15\n";
        QTest::newRow("--by=field 4") << QStringList{"--statistics", "--by=field", "4"} << 0 << "Place\t";
        // An entry has 15 fields, so 16 is the first number past the end; the message repeats the
        // value as it was given.
        QTest::newRow("field out of range") << QStringList{"--statistics", "--by", "field", "16"} << 2 << "--by field 16";
        QTest::newRow("unknown grouping") << QStringList{"--statistics", "--by", "week"} << 2 << "--by week";
        // clang-format on
    }

    void statistics()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir work;
        // The folder is made anew for each row, so no row sees what an earlier one left behind.
        MakeFolder(work.path());
        const test::ProgramRun run = Vantorix(work.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0 && said.endsWith('\n'))
            QCOMPARE(run.output, said);
        else
            QVERIFY2((exitCode == 0 ? run.output : run.errors).contains(said),
                     qPrintable(run.output + run.errors));
    }

    void spreadsheet()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        // Kept from before the first run, so that the comparison at the end covers the good export
        // as well as the refused one.
        const QByteArray logbook = test::ReadBytes(work.filePath("Journal.DON"));
        test::ProgramRun run = Vantorix(work.path(), {"--export-xlsx", "out.xlsx"});
        QCOMPARE(run.exitCode, 0);
        // These four bytes open the first member of a zip archive, which is what an .xlsx file is.
        // The check goes no deeper: it tells a spreadsheet from an error text, not a right sheet
        // from a wrong one.
        QVERIFY(test::ReadBytes(work.filePath("out.xlsx")).startsWith("PK\x03\x04"));
        // The name differs from the logbook's in case alone. On a file system that tells case
        // apart this is a free name, and the export must be refused all the same, because
        // elsewhere it would be the logbook itself.
        run = Vantorix(work.path(), {"--export-xlsx", "journal.DON"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), logbook);
    }

    // Outputs decide on the file a link reaches, never on the link's own folder.
    void outputsThroughLinks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target"); // relative to the folder
        // clang-format off
        QTest::newRow("CSV onto the day's copy") << QStringList{"--export-csv", "out.csv"} << "out.csv" << "BACKUP/Journal-2026-01-01.DON";
        QTest::newRow("spreadsheet onto a photo") << QStringList{"--export-xlsx", "out.xlsx"} << "out.xlsx" << "PHOTOS/PHOTO.JPG";
        QTest::newRow("PDF onto the day's copy") << QStringList{"--print-pdf", "out.pdf", "--all"} << "out.pdf" << "BACKUP/Journal-2026-01-01.DON";
        // Here the link leads to a file that does not exist yet. Writing through it would make a
        // new file in BACKUP, so the folder reached counts even when there is nothing to
        // overwrite.
        QTest::newRow("CSV to a new file in the copies' folder") << QStringList{"--export-csv", "out.csv"} << "out.csv" << "BACKUP/new.csv";
        // clang-format on
    }

    void outputsThroughLinks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QTemporaryDir work;
        MakeFolder(work.path());
        QVERIFY(QDir(work.path()).mkpath("BACKUP"));
        QVERIFY(QDir(work.path()).mkpath("PHOTOS"));
        QVERIFY(test::WriteBytes(work.filePath("BACKUP/Journal-2026-01-01.DON"), "copy"));
        QVERIFY(test::WriteBytes(work.filePath("PHOTOS/PHOTO.JPG"), "photo"));
        // The link must be made after the folders and files it may lead to, but its target need
        // not exist: a symbolic link is only a stored path.
        QVERIFY(QFile::link(work.filePath(target), work.filePath(link)));
        // Empty for the row whose target does not exist, which is how the last check knows whether
        // the file should be there afterwards.
        const QByteArray before = test::ReadBytes(work.filePath(target));
        const test::ProgramRun run = Vantorix(work.path(), arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(test::ReadBytes(work.filePath(target)), before);
        // Comparing bytes alone would miss an empty file made by mistake, since a missing file and
        // an empty one both read as no bytes. So the file must exist exactly when it held
        // something before.
        QCOMPARE(QFileInfo::exists(work.filePath(target)), !before.isEmpty());
    }

    // One task at a time, each option with its task, "-" only for the CSV export;
    // the messages in the folder's language, or the system's outside a logbook.
    void usageMistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("two tasks") << QStringList{"--export-xlsx", "a.xlsx", "--print-pdf", "b.pdf"} << 2 << "one task at a time (given: --export-xlsx, --print-pdf)";
        QTest::newRow("import and statistics") << QStringList{"--import-csv", "in.csv", "--statistics"} << 2 << "one task at a time";
        QTest::newRow("--all alone") << QStringList{"--all"} << 2 << "the option --all (--print-pdf, --page-codes) goes only with its task";
        // "-" is allowed for the CSV export, so what is refused here can only be the stray
        // --totals. The message lists the tasks that the option does belong to.
        QTest::newRow("--totals with another task") << QStringList{"--export-csv", "-", "--totals"} << 2 << "--totals (--print-pdf, --page-codes)";
        QTest::newRow("--codes without the printout") << QStringList{"--page-codes", "--codes"} << 2 << "--codes (--print-pdf)";
        QTest::newRow("page codes and a printout") << QStringList{"--page-codes", "--print-pdf", "x.pdf"} << 2 << "one task at a time";
        QTest::newRow("--by alone") << QStringList{"--by", "month"} << 2 << "--by (--statistics)";
        QTest::newRow("--all-logbooks alone") << QStringList{"--all-logbooks"} << 2 << "--all-logbooks (--statistics, --list, --search)";
        QTest::newRow("--search without its text") << QStringList{"--search"} << 2 << "--search TEXT";
        QTest::newRow("--by without its group") << QStringList{"--statistics", "--by"} << 2 << "the option lacks its value (--by GROUP)";
        QTest::newRow("--columns without its list") << QStringList{"--import-csv", "in.csv", "--columns"} << 2 << "the option lacks its value (--columns LIST)";
        QTest::newRow("--duration-unit without its unit") << QStringList{"--import-csv", "in.csv", "--duration-unit"} << 2 << "the option lacks its value (--duration-unit UNIT)";
        QTest::newRow("list and search") << QStringList{"--list", "--search", "x"} << 2 << "one task at a time";
        QTest::newRow("PDF to standard output") << QStringList{"--print-pdf", "-"} << 2 << "--print-pdf -: only --export-csv writes to standard output";
        QTest::newRow("spreadsheet to standard output") << QStringList{"--export-xlsx", "-"} << 2 << "--export-xlsx -: only --export-csv";
        QTest::newRow("import from standard output") << QStringList{"--import-csv", "-"} << 2 << "--import-csv -: only --export-csv";
        // The one row that succeeds: it shows that "-" is refused for the other tasks by rule and
        // not because it is never understood. Its text is looked for in the output, not in the
        // errors.
        QTest::newRow("CSV to standard output") << QStringList{"--export-csv", "-"} << 0 << "Date";
        // clang-format on
    }

    void usageMistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir work;
        MakeFolder(work.path());
        // Names only, taken before the run. A refused command must not leave a file such as a.xlsx
        // behind, even when the mistake comes later in the arguments than the file name.
        const QStringList before =
            QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const test::ProgramRun run = Vantorix(work.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        // A message printed on the wrong stream fails here: output is searched only for exit code
        // 0, errors only for the others.
        QVERIFY2((exitCode == 0 ? run.output : run.errors).contains(said),
                 qPrintable(run.output + run.errors));
        if (exitCode == 2)
            QVERIFY(run.errors.contains("Usage:")); // the usage, in the folder's English
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // The manual page names every option the English usage names, and no other.
    void manualPageNamesEveryOption()
    {
        QTemporaryDir work;
        // The usage follows the language of the environment, and the manual page is compared with
        // the English one. The child inherits LC_ALL from this process, so it has to be set before
        // the run.
        qputenv("LC_ALL", "C");
        const test::ProgramRun run = Vantorix(work.path(), {"--help"});
        // Cleared as soon as the run is over, and before the checks: a QCOMPARE that fails returns
        // at once and would leave the setting to the tests that follow.
        qunsetenv("LC_ALL");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.output.startsWith("Usage:"));
        // Sets, because the same option may stand several times in a text and in another order in
        // each; only which names occur matters.
        const auto options = [](const QString& text) {
            QSet<QString> found;
            // The lookbehind keeps out dashes in the middle of a word or of a longer run of
            // dashes. The name stops at the first character that is no small letter or hyphen, so
            // "--by=field" gives "--by".
            const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
            for (auto it = option.globalMatch(text); it.hasNext();)
                found.insert(it.next().captured(0));
            return found;
        };
        // roff writes each "-" of an option as "\-".
        QString page = QString::fromUtf8(test::ReadBytes(VANTORIX_MANUAL_PAGE));
        page.replace("\\-", "-");
        // Two empty sets are equal, so without this check an expression that matches nothing would
        // let the comparison below pass.
        QVERIFY(!options(run.output).isEmpty());
        QCOMPARE(options(page), options(run.output));
    }

    // A missing folder is named, and no task makes it; outside a logbook the
    // system's language speaks.
    void missingFolderIsNamedNotMade_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("said");
        QTest::newRow("English system") << "en_GB.UTF-8"
                                        << "does not exist";
        QTest::newRow("French system") << "fr_FR.UTF-8"
                                       << "n'existe pas";
    }

    void missingFolderIsNamedNotMade()
    {
        QFETCH(QString, locale);
        QFETCH(QString, said);
        QTemporaryDir work;
        const QString missing = work.filePath("missing");
        // Each row sets its own locale, since there is no logbook folder whose language could
        // decide the message. The French row needs the program to speak French from the variable
        // alone.
        qputenv("LC_ALL", locale.toLatin1());
        const test::ProgramRun run =
            test::RunProgram(VANTORIX_PROGRAM, work.path(), {missing, "--export-csv", "-"});
        // Must come before the first check, which returns from the test when it fails; the next
        // row or test would otherwise run in this locale.
        qunsetenv("LC_ALL");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
        QVERIFY(run.errors.contains(QDir::toNativeSeparators(missing)));
        // The export went to "-", so no output file could have created the folder by accident: if
        // it exists now, the program made it while opening the logbook.
        QVERIFY(!QFileInfo::exists(missing));
    }

    // --logbooks: the chain in its order, numbers running through it; after a
    // logbook that cannot be read, the numbers are unknown, never wrong.
    void logbooksOfTheChain()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        test::ProgramRun run = Vantorix(work.path(), {"--logbooks"});
        QCOMPARE(run.exitCode, 0);
        // Journal's first number is 2 because 2023 used one, and its last is 4 because it has
        // three entries in use; the blank entry 2 takes no number. Nothing is carried, so each
        // grand total equals the logbook's own total.
        QCOMPARE(run.output, QString("Order\tLogbook\tEntries used\tFirst number\tLast number\t"
                                     "Carried\tTotal\tGrand total\n"
                                     "1\t2023\t1\t1\t1\t0:00\t2:00\t2:00\n"
                                     "2\tJournal\t3\t2\t4\t0:00\t2:15\t2:15\n"));
        // A link to nothing stands for a logbook that is in the folder but cannot be read.
        QVERIFY(QFile::link(work.filePath("nowhere"), work.filePath("2024.DON")));
        // The chain is turned round: Journal, then 2024, then 2023. Journal names a logbook that
        // does not exist, so it becomes the first and is reported, and the unreadable 2024 sits in
        // the middle, where it cuts the numbering.
        QVERIFY(test::WriteBytes(work.filePath("Vantorix.INI"),
                                 "[Logbook Journal]\r\nFollows=Gone\r\n"
                                 "[Logbook 2024]\r\nFollows=Journal\r\n"
                                 "[Logbook 2023]\r\nFollows=2024\r\n"));
        run = Vantorix(work.path(), {"--logbooks"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
        // The header and three logbooks: the unreadable one keeps its line and its place, and the
        // exit code stays 0.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[1].startsWith("1\tJournal\t3\t1\t3\t"), qPrintable(lines[1]));
        QVERIFY2(lines[2].startsWith("2\t2024\t") && lines[2].contains("cannot be read"),
                 qPrintable(lines[2]));
        // How many entries 2024 holds is unknown, so 2023 cannot be numbered and shows "?" twice.
        // Its own count and durations do not depend on the others and are still given.
        QVERIFY2(lines[3].startsWith("3\t2023\t1\t?\t?\t0:00\t2:00\t2:00"), qPrintable(lines[3]));
        QVERIFY2(run.errors.contains("Journal follows Gone, which is no longer in the folder"),
                 qPrintable(run.errors));
        // The list's last column says the same numbers.
        const test::ProgramRun list = Vantorix(work.path(), {"--list", "--all-logbooks"});
        // Journal's last entry carries number 3 and is followed directly by 2023's first line, so
        // the list gives the unreadable logbook no line, while the entry after it ends in "?".
        QVERIFY2(list.output.contains("\t3\n1\t2023\t"), qPrintable(list.output));
        QVERIFY(list.output.endsWith("\t?\n"));
        // Records kept before the first logbook: the numbers start after them.
        QVERIFY(
            test::WriteBytes(work.filePath("Vantorix.INI"), "[History]\r\nStartNumber=100\r\n"));
        // Removes the link itself. With it gone and the settings file rewritten without its
        // Follows lines, the chain is again 2023 and then Journal, with nothing unreadable in it.
        QFile::remove(work.filePath("2024.DON"));
        run = Vantorix(work.path(), {"--logbooks"});
        // StartNumber is the count already used, not the next number: 100 gives 2023 the number
        // 101, and Journal's three entries 102 to 104.
        QVERIFY2(run.output.contains("\n1\t2023\t1\t101\t101\t"), qPrintable(run.output));
        QVERIFY(run.output.contains("\n2\tJournal\t3\t102\t104\t"));
        QCOMPARE(Vantorix(work.path(), {"--logbooks", "--logbook", "2023"}).exitCode, 2);
    }

    // --page-codes lists the pages --print-pdf makes with their codes; a
    // changed entry changes its page's code, and the printout carries it.
    void pageCodes()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        const test::ProgramRun listed = Vantorix(work.path(), {"--page-codes", "--all"});
        QCOMPARE(listed.exitCode, 0);
        // One page, running from entry 1 to entry 4, then eight hexadecimal digits. The anchors
        // make this the whole output, so a second page would fail the match.
        static const QRegularExpression line(QStringLiteral("^1\t1\t4\t([0-9a-f]{8})\n$"));
        const QRegularExpressionMatch match = line.match(listed.output);
        QVERIFY2(match.hasMatch(), qPrintable(listed.output));
        const QString code = match.captured(1);
        // The name is set, and --certify and --totals are added, only after the code was listed.
        // Finding the same code on the printout shows that none of these enters into it.
        QVERIFY(test::WriteBytes(work.filePath("Vantorix.INI"), "[Print]\r\nCertifyName=Sam\r\n"));
        const test::ProgramRun printed = Vantorix(
            work.path(), {"--print-pdf", "out.pdf", "--all", "--certify", "--codes", "--totals"});
        QCOMPARE(printed.exitCode, 0);
        const test::PdfPage page = test::PdfWords(work.filePath("out.pdf")).at(0);
        // Found exactly once: a code missing from the page fails, and so does one printed twice.
        QCOMPARE(test::Find(page, code).size(), std::size_t(1));
        QCOMPARE(test::Find(page, "Sam").size(), std::size_t(1));
        QCOMPARE(test::Find(page, "certify").size(), std::size_t(1));
        // Entry 4 changed behind the program's back: another code.
        QByteArray entries = test::ReadBytes(work.filePath("Journal.DON"));
        // A record is 109 bytes, two for the length and then the text, and an entry has 15
        // records. Index 3 is entry 4 and, within it, index 3 is field 4: (3 * 15 + 3) * 109 + 2 =
        // 5234 is the first letter of "Lyon", which becomes "Byon" with its length unchanged.
        entries[(3 * 15 + 3) * 109 + 2] = 'B';
        QVERIFY(test::WriteBytes(work.filePath("Journal.DON"), entries));
        const test::ProgramRun again = Vantorix(work.path(), {"--page-codes", "--all"});
        QVERIFY(!again.output.contains(code));
        QCOMPARE(Vantorix(work.path(), {"--page-codes"}).exitCode, 1); // nothing selected

        // In columns, on landscape pages: the codes of the pages that layout makes.
        const test::ProgramRun columns = Vantorix(
            work.path(), {"--print-pdf", "columns.pdf", "--all", "--layout", "columns", "--codes"});
        QCOMPARE(columns.exitCode, 0);
        const test::ProgramRun columnCodes =
            Vantorix(work.path(), {"--page-codes", "--all", "--layout", "columns"});
        QCOMPARE(columnCodes.exitCode, 0);
        // The fourth cell, counted through the whole output and not through a line. That works
        // because there is one page: with a second one the cell would run on into the next line.
        // The trim removes the newline at its end.
        const QString columnCode = columnCodes.output.section('\t', 3, 3).trimmed();
        QCOMPARE(test::Find(test::PdfWords(work.filePath("columns.pdf")).at(0), columnCode).size(),
                 std::size_t(1));
        QCOMPARE(Vantorix(work.path(), {"--print-pdf", "x.pdf", "--layout", "diagonal"}).exitCode,
                 2);
        QCOMPARE(Vantorix(work.path(), {"--layout", "columns"}).exitCode, 2);
    }

    // --import knows a dive log by its content; --import-csv reads CSV only, as it always did.
    void importDiveLog()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        const QByteArray before = test::ReadBytes(work.filePath("Journal.DON"));
        // XML under a .csv name, so the extension says one thing and the content another. The
        // place is given by reference, through the link to site "s", and the time ends in "Z", an
        // offset the logbook's times have no room for.
        QVERIFY(test::WriteBytes(
            work.filePath("dives.csv"),
            "<uddf version='3.2.0'><divesite><site id='s'><name>Canyon</name></site></divesite>"
            "<profiledata><repetitiongroup><dive><informationbeforedive><link ref='s'/>"
            "<datetime>2025-01-03T14:30:00Z</datetime></informationbeforedive>"
            "<samples><waypoint><depth>3</depth><divetime>60</divetime></waypoint></samples>"
            "<informationafterdive><greatestdepth>31</greatestdepth><diveduration>2730"
            "</diveduration></informationafterdive></dive></repetitiongroup></profiledata></"
            "uddf>"));
        // Run first, while the logbook is untouched, so that the comparison with the bytes from
        // before shows that the refusal wrote nothing.
        test::ProgramRun run = Vantorix(work.path(), {"--import-csv", "dives.csv"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), before);
        run = Vantorix(work.path(), {"--import", "dives.csv"});
        QCOMPARE(run.exitCode, 0);
        // Entry 2 is the first blank one, between the entries MakeFolder() put at 1 and 3.
        QVERIFY2(run.output.contains("1 row imported into entry 2."), qPrintable(run.output));
        QVERIFY2(run.errors.contains("Left out (it goes into no field): samples (1)."),
                 qPrintable(run.errors));
        QVERIFY2(run.errors.contains("1 start time gives its offset from UTC"),
                 qPrintable(run.errors));
        const test::ProgramRun table =
            Vantorix(work.path(), {"--statistics", "--by", "field", "4"});
        // 2730 seconds are 45.5 minutes, rounded to 46. The place shows that the reference to the
        // dive site was followed to its name.
        QVERIFY2(table.output.contains("Canyon\t1\t0:46"), qPrintable(table.output));
        // MakeFolder() writes no settings file, so this line comes from the import, which records
        // a kind for a field along with the entries.
        QVERIFY(test::ReadBytes(work.filePath("Vantorix.INI")).contains("Field11=number;"));
        // A file that is no dive log is refused with where it went wrong.
        QVERIFY(test::WriteBytes(work.filePath("broken.uddf"), "<uddf><diver></uddf>"));
        run = Vantorix(work.path(), {"--import", "broken.uddf"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("is not well-formed XML (line 1"), qPrintable(run.errors));
    }

    // A file without a header row, its columns named #1, #2 …; and the rows
    // without a problem imported while the others are listed.
    void importWithoutHeaderOrProblemRows()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        // The arrow in the second row is the only problem: the accented letter in the first can be
        // stored, the arrow cannot. The durations are written with a count of days, which must be
        // read as plain hours and minutes.
        QVERIFY(test::WriteBytes(work.filePath("bare.csv"),
                                 "05/06/2024,Gen\xC3\xA8ve,0 days 01:10:00\n"
                                 "06/06/2024,\xE2\x86\x92,0 days 00:35:00\n"
                                 "07/06/2024,Bern,0 days 00:40:00\n"));
        // "#1=1" puts the first column into field 1. The dates read both ways, as 5 June or 6 May,
        // so the order has to be given too, or they would be a second reason to refuse.
        test::ProgramRun run =
            Vantorix(work.path(), {"--import-csv", "bare.csv", "--no-header", "--columns",
                                   "#1=1,#2=4,#3=13", "--date-order", "dmy"});
        QCOMPARE(run.exitCode, 1);
        // With no header row the first line of data is row 1, so the arrow is in row 2. The
        // message names the column by its number for want of a title.
        QVERIFY2(run.errors.contains("row 2, #2: the character \"→\" (U+2192)"),
                 qPrintable(run.errors));
        QVERIFY(run.errors.contains("--skip-problem-rows"));
        run = Vantorix(work.path(),
                       {"--import-csv", "bare.csv", "--no-header", "--columns", "#1=1,#2=4,#3=13",
                        "--date-order", "dmy", "--skip-problem-rows"});
        QCOMPARE(run.exitCode, 0);
        // Row 1 goes into the blank entry 2 and row 3 into entry 5, after the last one in use. The
        // skipped row takes no entry and leaves no gap.
        QVERIFY2(run.output.contains("2 rows imported into entries 2, 5."), qPrintable(run.output));
        // Skipping a row does not silence it: the same message as in the refused run comes again,
        // now with exit code 0.
        QVERIFY2(run.errors.contains("row 2, #2: the character"), qPrintable(run.errors));
        const test::ProgramRun table =
            Vantorix(work.path(), {"--statistics", "--by", "field", "4"});
        QVERIFY2(table.output.contains(QString::fromUtf8("Genève\t1\t1:10")),
                 qPrintable(table.output));
        QVERIFY(table.output.contains("Bern\t1\t0:40"));
        QCOMPARE(Vantorix(work.path(), {"--skip-problem-rows"}).exitCode, 2);

        // A column of dates with their times: "1+2" places it into the first field and the start.
        QVERIFY(
            test::WriteBytes(work.filePath("when.csv"), "When,Where\n2025-02-01 09:15:00,Oslo\n"));
        // One column fills two fields, the date going to field 1 and the time to field 2. The date
        // is written year first and so needs no --date-order.
        run = Vantorix(work.path(), {"--import-csv", "when.csv", "--columns", "When=1+2,Where=4"});
        QCOMPARE(run.exitCode, 0);
        const test::ProgramRun list = Vantorix(work.path(), {"--search", "Oslo"});
        // The seconds are dropped and the date comes back day first: 2025-02-01 is stored as
        // 01/02/2025.
        QVERIFY2(list.output.contains("01/02/2025\t09:15"), qPrintable(list.output));
        QCOMPARE(
            Vantorix(work.path(), {"--import-csv", "when.csv", "--columns", "When=1+3"}).exitCode,
            2);
    }

    // Every row must go in, or nothing is written; the lock of a window is respected.
    void import()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        const QByteArray before = test::ReadBytes(work.filePath("Journal.DON"));
        // The first row could be imported by itself. It is there to show that one bad row holds
        // back the good ones as well.
        QVERIFY(
            test::WriteBytes(work.filePath("bad.csv"),
                             "Date,Place\n01/02/2024,Gen\xC3\xA8ve\n02/02/2024,\xE2\x86\x92\n"));
        test::ProgramRun run =
            Vantorix(work.path(), {"--import-csv", "bad.csv", "--date-order", "dmy"});
        QCOMPARE(run.exitCode, 1);
        // Row 3, although it is the second line of data, because a header row counts as row 1.
        QVERIFY2(run.errors.contains("row 3, Place: the character \"→\" (U+2192) cannot be stored"),
                 qPrintable(run.errors));
        QVERIFY(run.errors.contains("every row must be able to go in"));
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), before);

        QVERIFY(test::WriteBytes(work.filePath("good.csv"),
                                 "Date;Place;Start;End\n01/02/2024;Gen\xC3\xA8ve;8:00;9:15\n"
                                 "02/02/2024;Bern;;\n"));
        {
            // Plays the open window: the lock is held by this test's own process, which is alive
            // while the import runs. The braces end its life, and with it the lock, before the
            // import that must succeed.
            QLockFile window(work.filePath("Vantorix.LCK"));
            QVERIFY(window.tryLock(0));
            // This run also lacks --date-order, so the exit code alone would not tell why it
            // failed; the message about the window does.
            run = Vantorix(work.path(), {"--import-csv", "good.csv"});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.errors.contains("open in a Vantorix window"));
            QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), before);
        }
        // Semicolons separate the columns here and commas did above, and no option says so: the
        // separator is found from the file.
        run = Vantorix(work.path(), {"--import-csv", "good.csv", "--date-order", "dmy"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("2 rows imported into entries 2, 5."), qPrintable(run.output));
        // The copy must hold the state before this import, byte for byte, and not the one after
        // it.
        QCOMPARE(test::ReadBytes(work.filePath("BACKUP/Journal-before-import.DON")), before);
        const test::ProgramRun table =
            Vantorix(work.path(), {"--statistics", "--by", "field", "4"});
        // The file has no duration column: 1:15 is worked out from the start at 8:00 and the end
        // at 9:15.
        QVERIFY2(table.output.contains(QString::fromUtf8("Genève\t1\t1:15")),
                 qPrintable(table.output));
        // The import takes the folder's lock for itself and must give it back, or the next window
        // or import would find the folder in use.
        QVERIFY(!QFileInfo::exists(work.filePath("Vantorix.LCK")));
    }

    // A file whose columns are not ours imports only when each is placed or
    // left out by name, its dates' order certain; then the same rows again are left out.
    void importChoices()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        const QByteArray before = test::ReadBytes(work.filePath("Journal.DON"));
        // Made to be doubtful in several ways at once: titles that match no field, dates such as
        // 3/5/2024 that could be March or May, and block times without a unit. The two clock times
        // in each row agree with the block time read as hours.
        QVERIFY(test::WriteBytes(work.filePath("log.csv"),
                                 "Date,Aircraft,From,Off Block,On Block,Block Time,Landings\n"
                                 "3/5/2024,C172,LFPN,08:00,09:30,1.5,1\n"
                                 "3/6/2024,C172,LFOB,10:00,10:45,0.75,2\n"));
        test::ProgramRun run = Vantorix(work.path(), {"--import-csv", "log.csv"});
        QCOMPARE(run.exitCode, 1);
        // All the questions must come in a single run, so that the user can answer them together.
        // 1.5 minutes round up to 00:02, 1.5 hours are 01:30.
        for (const char* said :
             {"The column \"Aircraft\" goes into no field",
              "The column \"Landings\" goes into no field", "Every date reads both ways (3/5/2024)",
              "The durations read more than one way (1.5): say which with "
              "--duration-unit: min (1.5 → 00:02), h (1.5 → 01:30)"})
            QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), before);

        // Answers every question from the first run. A column can be named by its title or, even
        // when there is a header, by its number: "#2" is Aircraft, which goes into field 14.
        const QStringList choices{"--import-csv",    "log.csv",  "--columns",    "From=4,#2=14",
                                  "--leave-out",     "Landings", "--date-order", "mdy",
                                  "--duration-unit", "h"};
        run = Vantorix(work.path(), choices);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("2 rows imported"), qPrintable(run.output));
        run = Vantorix(work.path(), {"--list"});
        // With the month first, 3/5/2024 is 5 March, stored as 05/03/2024; read the other way it
        // would be 03/05/2024. The newline in front ties the 2 to the start of a line.
        QVERIFY2(run.output.contains("\n2\tJournal\t05/03/2024\t08:00\t09:30\tLFPN\t"),
                 qPrintable(run.output));
        QVERIFY(run.output.contains("\t01:30\tC172\t"));

        // The same rows again: left out, named, and nothing else to do.
        run = Vantorix(work.path(), choices);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.output.contains("nothing to import"));
        QVERIFY2(run.errors.contains("row 2: repeats entry 2 of the logbook Journal"),
                 qPrintable(run.errors));
        // The old content is read before the file is opened for writing, as the argument is
        // evaluated first. The file then holds two rows already imported and a new one.
        QVERIFY(
            test::WriteBytes(work.filePath("log.csv"), test::ReadBytes(work.filePath("log.csv")) +
                                                           "3/7/2024,C172,LFRN,14:00,15:00,1,1\n"));
        run = Vantorix(work.path(), choices);
        QCOMPARE(run.exitCode, 0);
        // Entries 2 and 5 were filled by the first import, so the next free one is 6. The repeated
        // rows are named by the entries they match and take no new ones.
        QVERIFY2(run.output.contains("1 row imported into entry 6."), qPrintable(run.output));
        QVERIFY(run.errors.contains("row 3: repeats entry 5 of the logbook Journal"));

        QCOMPARE(Vantorix(work.path(), {"--import-csv", "log.csv", "--date-order", "dym"}).exitCode,
                 2);
        QCOMPARE(Vantorix(work.path(), {"--list", "--leave-out", "x"}).exitCode, 2);
    }

    // Our own export comes back into an empty logbook as it was, no option given.
    void ownExportComesBackWithoutOptions()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        QVERIFY(Vantorix(work.path(), {"--export-csv", "out.csv"}).exitCode == 0);
        QTemporaryDir other;
        MakeFolder(other.path());
        // Emptied, or the rows would be found as repeats of the entries that MakeFolder() writes
        // into every folder.
        QVERIFY(test::WriteBytes(other.filePath("Journal.DON"), test::LogbookBytes({})));
        const test::ProgramRun run =
            Vantorix(other.path(), {"--import-csv", work.filePath("out.csv")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Five entries of 15 records of 109 bytes: the four positions in use and one after them.
        // Comparing raw bytes also shows that entry 2 is still blank, so the entries kept their
        // places instead of closing up.
        QCOMPARE(test::ReadBytes(other.filePath("Journal.DON")).left(5 * 15 * 109),
                 test::ReadBytes(work.filePath("Journal.DON")).left(5 * 15 * 109));
    }

    // --value N adds a field's figures, read as the field's kind says.
    void statisticsOfAFieldThatCounts()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        test::ProgramRun run = Vantorix(work.path(), {"--statistics", "--value", "13"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.startsWith("Year\tEntries\tDuration\tDuration: largest\t"
                                       "Duration: smallest\tDuration: average\t"
                                       "Duration: not counted\n"),
                 qPrintable(run.output));
        // The average is taken over the two entries that have a duration: 135 minutes / 2 = 67.5,
        // shown as 1:08. The empty duration is not a text that failed to read, so the last column
        // stays 0.
        QVERIFY2(run.output.contains("Total\t3\t2:15\t1:30\t0:45\t1:08\t0\n"),
                 qPrintable(run.output));
        // Gives a kind to two fields, one of which cannot take it. The place is declared a number
        // although its texts are names of towns.
        QVERIFY(test::WriteBytes(work.filePath("Vantorix.INI"),
                                 "[Logbook Journal]\r\nField13=time;Durée;Time;;1\r\n"
                                 "Field4=number;Lieu;Place;;1\r\n"));
        // The four empty cells stand where no figure could be worked out: a field without a single
        // number shows nothing, not 0. The last cell counts the three texts that could not be
        // read.
        run = Vantorix(work.path(), {"--statistics", "--value", "4"});
        QCOMPARE(run.exitCode, 0);
        // The place holds no number (its three texts are not counted); the
        // duration cannot be given a kind.
        QVERIFY2(run.output.contains("Total\t3\t2:15\t\t\t\t\t3\n"), qPrintable(run.output));
        QCOMPARE(Vantorix(work.path(), {"--statistics", "--value", "16"}).exitCode, 2);
        QCOMPARE(Vantorix(work.path(), {"--list", "--value", "4"}).exitCode, 2);
    }

    // The entries a line each, of one logbook or of the chain; a search as Find searches.
    void listAndSearch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>(
            "lines"); // each line's first three cells, and its number in the history
        // clang-format off
        QTest::newRow("the open logbook") << QStringList{"--list"} << 0 << QStringList{"1\tJournal\t05/04/2024 2", "3\tJournal\t2025-01-01 3", "4\tJournal\tsoon 4"};
        QTest::newRow("the chain: by carried total") << QStringList{"--list", "--all-logbooks"} << 0 << QStringList{"1\t2023\t01/01/2023 1", "1\tJournal\t05/04/2024 2", "3\tJournal\t2025-01-01 3", "4\tJournal\tsoon 4"};
        // Written in capitals and with an accent the entries do not have; it must still find both
        // entries at Lyon and keep them in entry order.
        QTest::newRow("a search, accent-blind") << QStringList{"--search", "LYÔN"} << 0 << QStringList{"1\tJournal\t05/04/2024 2", "4\tJournal\tsoon 4"};
        QTest::newRow("a search over the chain") << QStringList{"--search", "paris", "--all-logbooks"} << 0 << QStringList{"1\t2023\t01/01/2023 1"};
        // A search without a result ends with 1 and prints nothing, so a script can tell it from
        // one that found something.
        QTest::newRow("nothing found") << QStringList{"--search", "Tokyo"} << 1 << QStringList{};
        // clang-format on
    }
    void listAndSearch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        QTemporaryDir work;
        MakeFolder(work.path());
        // 2023 carries nothing and adds up to 2:00. Together with the carried total set below,
        // this is what the chain's order rests on here.
        QVERIFY(test::WriteBytes(work.filePath("Vantorix.INI"),
                                 "[Logbook 2023]\r\nCarriedTotal=0:00\r\n"));
        // The open logbook carries the earlier one's hours: it comes after it.
        QByteArray labels = test::ReadBytes(work.filePath("Vantorix_E.CFG"));
        // Replaces the second line of the labels file, whatever it held: from just after the first
        // line break, up to but not including the second. The line break stays, so the lines after
        // it keep their places.
        labels.replace(labels.indexOf("\r\n") + 2,
                       labels.indexOf("\r\n", labels.indexOf("\r\n") + 2) - labels.indexOf("\r\n") -
                           2,
                       "2:00");
        QVERIFY(test::WriteBytes(work.filePath("Vantorix_E.CFG"), labels));
        const QStringList before =
            QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const test::ProgramRun run = Vantorix(work.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        QStringList shown;
        for (const QString& line : run.output.split('\n', Qt::SkipEmptyParts)) {
            // The number, the logbook, 15 fields, then the number in the whole history.
            QCOMPARE(line.count('\t'), 17);
            // Cells 0 to 2 and cell 17 of the 18 in a line, joined by a space to match the rows
            // above.
            shown.append(line.section('\t', 0, 2) + ' ' + line.section('\t', 17, 17));
        }
        QCOMPARE(shown, lines);
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Every logbook a task leaves out is named once on standard error (one
    // that cannot be read, a link to nothing, an entry cut short by its
    // file's end); the others are listed or counted, and nothing damaged is
    // printed (no NUL of a damaged field's filler).
    void logbooksLeftOutAreNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        // clang-format off
        QTest::newRow("list") << QStringList{"--list", "--all-logbooks"} << "";
        QTest::newRow("statistics") << QStringList{"--statistics", "--all-logbooks"}
            << "Year\tEntries\tDuration\n2023\t1\t2:00\n2024\t1\t1:30\n2025\t1\t0:45\n(no date)\t2\t0:00\nTotal\t5\t4:15\n";
        // clang-format on
    }
    void logbooksLeftOutAreNamed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QTemporaryDir work;
        MakeFolder(work.path());
        // A pipe under a logbook's name. Opening one for reading normally waits until somebody
        // writes to it, so a program that opens it like a file would hang here instead of
        // reporting it.
        QCOMPARE(::mkfifo(QFile::encodeName(work.filePath("Broken.DON")).constData(), 0600), 0);
        // The folder "gone" does not exist either, so the link fails at its directory and not only
        // at its last name.
        QVERIFY(QFile::link(work.filePath("gone/Gone.DON"), work.filePath("Gone.DON")));
        // Five bytes: a record cut short, whose length says more than there is.
        QVERIFY(test::WriteBytes(work.filePath("Damaged.DON"), QByteArray("\x20\x00"
                                                                          "abc",
                                                                          5)));
        // An entry whose field's length covers NUL filler, as a damaged file may.
        QByteArray record(109, '\0');
        // The length says 8 but the text has 3 letters, so five NUL bytes count as part of the
        // field. They must not reach the output.
        record[0] = 8;
        record.replace(2, 3, "Odd");
        QVERIFY(test::WriteBytes(work.filePath("Odd.DON"), record));
        const test::ProgramRun run = Vantorix(work.path(), arguments);
        QCOMPARE(run.exitCode, 0);
        // Counted, not just looked for: a logbook that is read more than once during a task must
        // still be reported a single time.
        for (const char* said :
             {"The logbook Broken could not be read", "The logbook Gone could not be read",
              "The file of the logbook Damaged ends in the middle of entry 1"})
            QVERIFY2(run.errors.count(QLatin1String(said)) == 1, qPrintable(run.errors));
        QVERIFY(!run.output.contains(QChar(0)));
        // The statistics row ends here with an exact comparison. The damaged date "Odd" is no
        // date, so it joins "soon" under "(no date)" and makes 2 there, without adding any
        // duration.
        if (!output.isEmpty()) {
            QCOMPARE(run.output, output);
            return;
        }
        const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5); // Journal's three, 2023's one, Odd's one; none of Damaged
        QVERIFY(!run.output.contains("Damaged"));
        // Entry number, logbook name, then the first field, cut to its three letters.
        QVERIFY(run.output.contains("1\tOdd\tOdd\t"));
    }

    // Another computer's versions of the folder's files, as sync programs name
    // them, are never logbooks: left out of every task (said once), listed by
    // --conflicts; a name that only looks like one is a logbook.
    void conflictCopiesAreNoLogbooks()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        // A readable logbook with an entry in it: any copy wrongly taken for a logbook would add a
        // line to the list and 1:30 to the total.
        const QByteArray copy =
            test::LogbookBytes({{0, test::DatedEntry("05/04/2024", "Lyon", "01:30")}});
        // Several ways of naming such a copy, with and without a time and with a person's name in
        // it. The last is a copy of the labels file, so the rule is not limited to logbooks.
        const QStringList copies = {"Journal.sync-conflict-20260102-101500-ABCDEFG.DON",
                                    "Journal (conflicted copy 2026-01-02 101500).DON",
                                    "Journal_conflict-20260102-101500.DON",
                                    "Journal (Jean's conflicted copy 2026-01-02).DON",
                                    "Vantorix_E.sync-conflict-20260102-101500-ABCDEFG.CFG"};
        for (const QString& name : copies)
            QVERIFY(test::WriteBytes(work.filePath(name), copy));
        // Has the word but no date, and so is an ordinary logbook that must be kept in.
        QVERIFY(test::WriteBytes(work.filePath("Trip (conflicted).DON"), copy));
        const QStringList before =
            QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        test::ProgramRun run = Vantorix(work.path(), {"--list", "--all-logbooks"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.output.count('\n'), 5); // Journal's three, 2023's, the look-alike's
        QVERIFY(run.output.contains("\tTrip (conflicted)\t"));
        QVERIFY(!run.output.contains("conflict-"));
        // Said once for the whole run, although five files are left out.
        QCOMPARE(run.errors.count("Left out: another computer's versions"), 1);
        run = Vantorix(work.path(), {"--statistics", "--all-logbooks"});
        // 2:15 of Journal, 2:00 of 2023 and 1:30 of the look-alike make 5:45 over 3 + 1 + 1 = 5
        // entries.
        QVERIFY2(run.output.endsWith("Total\t5\t5:45\n"), qPrintable(run.output));

        run = Vantorix(work.path(), {"--conflicts"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), copies.size());
        // Each line gives the copy, the file it is a version of, the time read from its name and
        // its size in bytes.
        QVERIFY(lines.contains("Journal.sync-conflict-20260102-101500-ABCDEFG.DON\tJournal.DON\t"
                               "2026-01-02T10:15:00\t" +
                               QString::number(copy.size())));
        // This name holds a date but no time, so the moment shown is midnight of that day.
        QVERIFY(lines.contains("Journal (Jean's conflicted copy 2026-01-02).DON\tJournal.DON\t"
                               "2026-01-02T00:00:00\t" +
                               QString::number(copy.size())));
        QVERIFY(run.output.contains("\tVantorix_E.CFG\t"));
        // Nothing changed or moved.
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // --logbook: a task on another logbook of the folder, the one in use untouched.
    void aTaskOnAnotherLogbook_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("its entries")          << QStringList{"--list", "--logbook", "2023"} << 0 << "1\t2023\t01/01/2023";
        QTest::newRow("its name in any case") << QStringList{"--statistics", "--logbook", "2023"} << 0 << "Total\t1\t2:00";
        QTest::newRow("no such logbook")      << QStringList{"--list", "--logbook", "Tokyo"} << 1 << "has no logbook named \"Tokyo\"";
        // The file does exist in the folder, yet it is refused with the same words as a name that
        // is not there.
        QTest::newRow("a conflict copy")      << QStringList{"--list", "--logbook", "Journal.sync-conflict-20260102-101500-ABCDEFG"} << 1 << "has no logbook named";
        QTest::newRow("with every logbook")   << QStringList{"--list", "--all-logbooks", "--logbook", "2023"} << 2 << "--logbook names one logbook";
        QTest::newRow("without a task")       << QStringList{"--logbook", "2023"} << 2 << "--logbook (";
        // clang-format on
    }
    void aTaskOnAnotherLogbook()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir work;
        MakeFolder(work.path());
        QVERIFY(test::WriteBytes(work.filePath("Journal.sync-conflict-20260102-101500-ABCDEFG.DON"),
                                 test::LogbookBytes({})));
        // The labels file must come through a task on another logbook unchanged, so its bytes are
        // kept for the comparison at the end.
        const QByteArray labels = test::ReadBytes(work.filePath("Vantorix_E.CFG"));
        const test::ProgramRun run = Vantorix(work.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2((exitCode == 0 ? run.output : run.errors).contains(said),
                 qPrintable(run.output + run.errors));
        // Nothing of the open logbook may be mixed in: an answer holding both logbooks would still
        // contain the expected text.
        if (exitCode == 0)
            QVERIFY(!run.output.contains("Journal"));
        QCOMPARE(test::ReadBytes(work.filePath("Vantorix_E.CFG")), labels);
    }

    // Standard output that cannot be written is said, exit 1.
    void standardOutputThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << QStringList{"--list"};
        QTest::newRow("search") << QStringList{"--search", "Lyon"};
        QTest::newRow("statistics") << QStringList{"--statistics"};
    }
    void standardOutputThatCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        // Skipped, not passed, where the device is missing: the failing write could not be
        // provoked there.
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("this system has no /dev/full");
        QTemporaryDir work;
        MakeFolder(work.path());
        // Started directly, because the output has to go to a device instead of being collected
        // for the test.
        QProcess program;
        program.setWorkingDirectory(work.path());
        // Every write to /dev/full fails as if the disk were full, while opening it succeeds. The
        // program therefore learns of the failure only from the result of its writing.
        program.setStandardOutputFile("/dev/full");
        program.start(VANTORIX_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(program.readAllStandardError())
                    .contains("Standard output could not be written"));
    }

    // The window's lock rule: another machine's lock refuses, naming it; a
    // lock nobody could have written is taken over, and said.
    void importMeetsTheFolderLock_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // The three lines are laid out as QLockFile writes them: process number, program name,
        // computer name. A process on another computer cannot be looked up from here, so the lock
        // has to be taken at its word.
        QTest::newRow("another machine's") << QByteArray("4242\nvantorix\nfar-away-laptop\n") << 1
                                           << "open on the computer \"far-away-laptop\"";
        QTest::newRow("garbled by a power cut")
            << QByteArray("\x01garbled\xFF") << 0 << "could not be read";
    }
    void importMeetsTheFolderLock()
    {
        QFETCH(QByteArray, lock);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir work;
        MakeFolder(work.path());
        const QByteArray before = test::ReadBytes(work.filePath("Journal.DON"));
        // There is no 21st month, so the date reads one way only and needs no --date-order; the
        // lock alone decides how the run ends.
        QVERIFY(test::WriteBytes(work.filePath("rows.csv"), "Date;Place\n21/02/2024;Bern\n"));
        QVERIFY(test::WriteBytes(work.filePath("Vantorix.LCK"), lock));
        QFile file(work.filePath("Vantorix.LCK"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Puts the lock a minute into the past, so that it is not taken for one being written at
        // this moment. The file has to be open for its time to be set, and this comes after the
        // content because writing would renew the time.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        file.close();
        const test::ProgramRun run = Vantorix(work.path(), {"--import-csv", "rows.csv"});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(said), qPrintable(run.errors));
        // One check for both rows: the logbook must have changed when the import succeeded and
        // must be as it was when it was refused.
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")) != before, exitCode == 0);
    }
};

// Makes a main() with a QCoreApplication, so the tests themselves need no display. The .moc file
// is included after it because a class with Q_OBJECT declared in a .cpp file needs its generated
// code in the same file.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
