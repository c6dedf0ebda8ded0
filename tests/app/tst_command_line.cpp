// The command line's statistics, spreadsheet and import: run as a user runs
// them, without a display, on a logbook folder.
#include "support/file_faults.h"
#include "support/logbook_bytes.h"
#include "support/program_run.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

test::ProgramRun Vantorix(const QString& folder, const QStringList& arguments)
{
    return test::RunProgram(VANTORIX_PROGRAM, folder, arguments);
}

// An English folder whose logbook "Journal" holds three entries, and an older logbook.
void MakeFolder(const QString& folder)
{
    QVERIFY(test::WriteBytes(folder + "/LANGLOGO.CFG", "E\r\nLOGO.JPG\r\n"));
    QVERIFY(QFile::copy(":/defaults/Vantorix_E.CFG", folder + "/Vantorix_E.CFG"));
    QFile::setPermissions(folder + "/Vantorix_E.CFG", QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(
        test::WriteBytes(folder + "/Journal.DON",
                         test::LogbookBytes({{0, test::DatedEntry("05/04/2024", "Lyon", "01:30")},
                                             {2, test::DatedEntry("2025-01-01", "Nice", "00:45")},
                                             {3, test::DatedEntry("soon", "Lyon", "")}})));
    QVERIFY(test::WriteBytes(
        folder + "/2023.DON",
        test::LogbookBytes({{0, test::DatedEntry("01/01/2023", "Paris", "02:00")}})));
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void statistics_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("by year")
            << QStringList{"--statistics"} << 0
            << "Year\tEntries\tDuration\n2024\t1\t1:30\n2025\t1\t0:45\n(no date)\t1\t0:00\nTotal\t3\t2:15\n";
        QTest::newRow("by month")
            << QStringList{"--statistics", "--by", "month"} << 0
            << "Month\tEntries\tDuration\n2024-04\t1\t1:30\n2025-01\t1\t0:45\n(no date)\t1\t0:00\nTotal\t3\t2:15\n";
        QTest::newRow("by field 4, every logbook")
            << QStringList{"--statistics", "--by", "field", "4", "--all-logbooks"} << 0
            << "Place\tEntries\tDuration\nLyon\t2\t1:30\nNice\t1\t0:45\nParis\t1\t2:00\nTotal\t4\t4:15\n";
        QTest::newRow("--by=field 4") << QStringList{"--statistics", "--by=field", "4"} << 0 << "Place\t";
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
        const QByteArray logbook = test::ReadBytes(work.filePath("Journal.DON"));
        test::ProgramRun run = Vantorix(work.path(), {"--export-xlsx", "out.xlsx"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(test::ReadBytes(work.filePath("out.xlsx")).startsWith("PK\x03\x04"));
        run = Vantorix(work.path(), {"--export-xlsx", "-"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.errors.contains("written to a file"));
        run = Vantorix(work.path(), {"--export-xlsx", "journal.DON"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), logbook);
    }

    // Every row must go in, or nothing is written; the lock of a window is respected.
    void import()
    {
        QTemporaryDir work;
        MakeFolder(work.path());
        const QByteArray before = test::ReadBytes(work.filePath("Journal.DON"));
        QVERIFY(
            test::WriteBytes(work.filePath("bad.csv"),
                             "Date,Place\n01/02/2024,Gen\xC3\xA8ve\n02/02/2024,\xE2\x86\x92\n"));
        test::ProgramRun run = Vantorix(work.path(), {"--import-csv", "bad.csv"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("row 3, Place: the character \"→\" cannot be stored"),
                 qPrintable(run.errors));
        QVERIFY(run.errors.contains("every row must be able to go in"));
        QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), before);

        QVERIFY(test::WriteBytes(work.filePath("good.csv"),
                                 "Date;Place;Start;End\n01/02/2024;Gen\xC3\xA8ve;8:00;9:15\n"
                                 "02/02/2024;Bern;;\n"));
        {
            QLockFile window(work.filePath("Vantorix.LCK"));
            QVERIFY(window.tryLock(0));
            run = Vantorix(work.path(), {"--import-csv", "good.csv"});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.errors.contains("open in a Vantorix window"));
            QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), before);
        }
        run = Vantorix(work.path(), {"--import-csv", "good.csv"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("2 row(s) imported into entries 2, 5."),
                 qPrintable(run.output));
        QCOMPARE(test::ReadBytes(work.filePath("BACKUP/Journal-before-import.DON")), before);
        const test::ProgramRun table =
            Vantorix(work.path(), {"--statistics", "--by", "field", "4"});
        QVERIFY2(table.output.contains(QString::fromUtf8("Genève\t1\t1:15")),
                 qPrintable(table.output));
        QVERIFY(!QFileInfo::exists(work.filePath("Vantorix.LCK")));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
