// The statistics: groups by year, month and field, the entries without a date
// kept, the durations adding up to the logbook's total, several logbooks.
#include "files/folder_files.h"
#include "labels/defaults.h"
#include "stats/statistics.h"
#include "store/entry_store.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

using test::LogbookBytes;

namespace {

// Tabulates small logbooks written to temporary folders and compares the resulting groups, counts
// and durations with results worked out by hand. The year, month, field and cell tests share one
// logbook, written once before they run and then just read; the others write their own, so their
// files stay out of it. A table is checked either in the short notation built here, one
// key=entries/duration per group in table order, or as the tab-separated text made from its cells.
// The order of groups is therefore part of what is compared.
QString Describe(const stats::Table& table)
{
    QStringList groups;
    for (const stats::Group& group : table.groups) {
        // The group's kind decides, not its key: entries without a usable date show as ?, entries
        // whose field is blank as -.
        const QString key = group.kind == stats::Group::Kind::NoDate  ? QStringLiteral("?")
                            : group.kind == stats::Group::Kind::Empty ? QStringLiteral("-")
                                                                      : group.key;
        groups.append(QStringLiteral("%1=%2/%3")
                          .arg(key)
                          .arg(group.entries)
                          .arg(group.duration.Text().trimmed()));
    }
    return groups.join(QLatin1Char(' '));
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed. The shared logbook lives in it,
    // so it has to last for the whole run.
    QTemporaryDir m_dir;
    QString m_logbook; // entries of 2023 and 2024, one without a date, one blank place

private slots:
    // Qt Test calls this once before the test functions, and a failure here keeps them from
    // running on a missing logbook.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_logbook = m_dir.filePath("Journal.DON");
        // The keys are positions in the logbook. Seven entries count, and their durations make
        // 39:29: 1:30 + 0:45 + 10:50 + 0:00 + 2:05 + 0:20 + 23:59. A new entry here changes the
        // expected texts of both groups and cells.
        QMap<int, QStringList> entries{
            {0, test::DatedEntry("05/04/2024", "Lyon", "01:30")},
            {1, test::DatedEntry("2024-04-30", "lyon", "00:45")},
            {2, test::DatedEntry("1/3/24", "Paris", "10:50")},
            {4, test::DatedEntry("31/12/2023", "Lyon", "")},      // position 3 blank: not counted
            {5, test::DatedEntry("yesterday", "", "02:05")},      // not a date
            {6, test::DatedEntry("31/02/2024", "Lyon", "00:20")}, // no such day
            {399, test::DatedEntry("01/01/2025", "Nice", "23:59")},
            {400,
             test::DatedEntry("01/01/2020", "Erased", "05:00")}, // the scratch entry: never counted
        };
        QVERIFY(test::WriteBytes(m_logbook, LogbookBytes(entries)));
    }

    // Qt Test runs groups() once per row. Dates read day first, so 05/04/2024 falls in April: with
    // 2024-04-30 it gives 2024-04 two entries and 1:30 + 0:45 = 2:15. The entries of "yesterday"
    // and 31/02/2024 share the group without a date, 2:05 + 0:20 = 2:25.
    void groups_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("year") << int(stats::Grouping::Year) << 1
                              << "2023=1/0:00 2024=3/13:05 2025=1/23:59 ?=2/2:25";
        QTest::newRow("month") << int(stats::Grouping::Month) << 1
                               << "2023-12=1/0:00 2024-03=1/10:50 2024-04=2/2:15 "
                                  "2025-01=1/23:59 ?=2/2:25";
        // Values alphabetically whatever their case, the two spellings kept apart.
        QTest::newRow("place") << int(stats::Grouping::Field) << 4
                               << "Lyon=3/1:50 lyon=1/0:45 Nice=1/23:59 Paris=1/10:50 -=1/2:05";
        // The blank duration forms a group of its own, placed last, and adds 0:00.
        QTest::newRow("duration") << int(stats::Grouping::Field) << 13
                                  << "00:20=1/0:20 00:45=1/0:45 01:30=1/1:30 02:05=1/2:05 "
                                     "10:50=1/10:50 23:59=1/23:59 -=1/0:00";
    }

    void groups()
    {
        QFETCH(int, grouping);
        QFETCH(int, field);
        QFETCH(QString, expected);
        stats::Table table;
        QVERIFY(stats::Tabulate({m_logbook}, {stats::Grouping(grouping), field}, table, "E")
                    .Succeeded());
        QCOMPARE(Describe(table), expected);
        // No entry dropped, and the groups add up to the logbook's total.
        store::EntryStore entries;
        QVERIFY(entries.OpenForReading(m_logbook, QString()).Succeeded());
        // The blank position 3 and the entry at position 400 are both left out of the seven.
        QCOMPARE(table.entries, 7);
        totals::DurationSum sum;
        int counted = 0;
        for (const stats::Group& group : table.groups) {
            counted += group.entries;
            // Hours and minutes are added separately, so the minutes can pass 59 until Text()
            // carries them. By year the sums are 38 hours and 89 minutes, which read 39:29.
            sum.hours += group.duration.hours;
            sum.minutes += group.duration.minutes;
        }
        QCOMPARE(counted, table.entries);
        // The total computed straight from the store is the independent reference, both for the
        // sum over the groups and for the table's own duration.
        QCOMPARE(sum.Text(), totals::ComputeTotals(entries, "0:00").total);
        QCOMPARE(table.duration.Text(), totals::ComputeTotals(entries, "0:00").total);
    }

    // Every logbook of the folder together, whatever the case of ".DON";
    // a logbook that cannot be read fails the whole table.
    void severalLogbooks()
    {
        QTemporaryDir dir;
        QVERIFY(
            test::WriteBytes(dir.filePath("2024.DON"),
                             LogbookBytes({{0, test::DatedEntry("02/01/2024", "A", "01:00")}})));
        QVERIFY(
            test::WriteBytes(dir.filePath("2025.don"),
                             LogbookBytes({{0, test::DatedEntry("02/01/2025", "A", "02:00")},
                                           {1, test::DatedEntry("03/01/2025", "B", "00:30")}})));
        QVERIFY(test::WriteBytes(dir.filePath("notes.txt"), "not a logbook"));
        // The text file must stay out of this list, or the tabulation below would be given a file
        // that is not a logbook.
        const QStringList found = files::FolderFiles(dir.path()).EntryFilePaths();
        QCOMPARE(found.size(), 2);
        stats::Table table;
        QVERIFY(stats::Tabulate(found, {stats::Grouping::Field, 4}, table, "E").Succeeded());
        // Place A joins entries of both files, 1:00 + 2:00 = 3:00.
        QCOMPARE(Describe(table), QStringLiteral("A=2/3:00 B=1/0:30"));
        // A folder under a logbook's name exists but cannot be read as a file. It is made after
        // the list was taken, so it has to be added to the list by hand.
        QVERIFY(QDir(dir.path()).mkdir("broken.DON"));
        QVERIFY(!stats::Tabulate(found + QStringList{dir.filePath("broken.DON")}, {}, table, "E")
                     .Succeeded());
    }

    // Field values in the order of texts of the language: accents among their
    // letters, numbers by their value, whatever the case.
    void fieldValuesInTheLanguagesOrder()
    {
        QTemporaryDir dir;
        // Written out of order, so the expected order has to come from sorting. Plain character
        // codes would put 32 m before 9 m and the accented capitals after zone.
        const QStringList places{"Tour", "\u00C9pave", "\u00CEle", "abri", "32 m", "9 m", "zone"};
        QMap<int, QStringList> entries;
        for (int p = 0; p < places.size(); ++p)
            entries[p] = test::DatedEntry("02/01/2024", places[p], "01:00");
        QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), LogbookBytes(entries)));
        for (const char* language : {"F", "E"}) {
            stats::Table table;
            QVERIFY(stats::Tabulate({dir.filePath("Journal.DON")}, {stats::Grouping::Field, 4},
                                    table, language)
                        .Succeeded());
            QStringList order;
            for (const stats::Group& group : table.groups)
                order.append(group.key);
            QCOMPARE(order, QStringList(
                                {"9 m", "32 m", "abri", "\u00C9pave", "\u00CEle", "Tour", "zone"}));
        }
    }

    // A field that counts: per group its total where it means something,
    // its largest, smallest and average values; a value that does not read
    // counts as none, and a group without one shows none.
    void fieldsThatCount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English")
            << "E"
            << "Year\tEntries\tDuration\tDepth: largest\tDepth: smallest\tDepth: average\t"
               "Depth: not counted\tNight: total\tNight: largest\tNight: smallest\t"
               "Night: average\tNight: not counted\n"
               "2023\t2\t0:00\t32.5\t32.5\t32.5\t1\t1:30\t1:00\t0:30\t0:45\t0\n"
               "(no date)\t1\t0:00\t\t\t\t1\t\t\t\t\t1\n"
               "Total\t3\t0:00\t32.5\t32.5\t32.5\t2\t1:30\t1:00\t0:30\t0:45\t1\n";
        QTest::newRow("French")
            << "F"
            << "Ann\u00E9e\tPages\tDur\u00E9e\tProfondeur : maximum\tProfondeur : minimum\t"
               "Profondeur : moyenne\tProfondeur : non comptés\tNuit : total\tNuit : maximum\t"
               "Nuit : minimum\tNuit : moyenne\tNuit : non comptés\n"
               "2023\t2\t0:00\t32,5\t32,5\t32,5\t1\t1:30\t1:00\t0:30\t0:45\t0\n"
               "(sans date)\t1\t0:00\t\t\t\t1\t\t\t\t\t1\n"
               "Total\t3\t0:00\t32,5\t32,5\t32,5\t2\t1:30\t1:00\t0:30\t0:45\t1\n";
    }

    void fieldsThatCount()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Fifteen empty texts each, because index 13 is assigned below and operator[] does not
        // grow a list. Index 12, the duration, stays blank, hence the 0:00 in each row.
        QStringList first(15), second(15), third(15);
        first[0] = "01/01/2023";
        // The comma is read as a decimal sign whatever the language; the output then writes 32.5
        // in English and 32,5 in French.
        first[4] = "32,5 m";
        first[13] = "1:00";
        second[0] = "02/01/2023";
        // The number stands after other words, so this value does not read: 2023 has one depth
        // counted and one not, and its largest, smallest and average are all 32.5.
        second[4] = "about 9 m";
        second[13] = "0:30";
        // Not a date, so this entry makes up the group without one. Neither of its values reads,
        // which leaves the figures blank and puts 1 under not counted for both fields.
        third[0] = "someday";
        third[4] = "deep";
        third[13] = "night";
        QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"),
                                 test::LogbookBytes({{0, first}, {1, second}, {2, third}})));
        // Field numbers start at 1 while the lists above start at 0: field 5 is index 4 and field
        // 14 is index 13. The last flag asks for the total column, so Night has one (1:00 + 0:30 =
        // 1:30) and Depth has none.
        const std::vector<stats::ValueField> values{
            {5, {labels::ValueKind::Number, "Profondeur", "Depth", "m", false}},
            {14, {labels::ValueKind::Time, "Nuit", "Night", "", true}}};
        stats::Table table;
        QVERIFY(stats::Tabulate({dir.filePath("Journal.DON")}, {stats::Grouping::Year, 1, values},
                                table, language)
                    .Succeeded());
        QCOMPARE(
            stats::TabSeparated(stats::Cells(table, labels::BuiltInLabels(language), language)),
            expected);
    }

    // The cells carry the captions of the label file and the program's words in its language.
    void cells_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English by year")
            << "E" << int(stats::Grouping::Year) << 1
            << "Year\tEntries\tDuration\n2023\t1\t0:00\n2024\t3\t13:05\n2025\t1\t23:59\n"
               "(no date)\t2\t2:25\nTotal\t7\t39:29\n";
        QTest::newRow("French by place")
            << "F" << int(stats::Grouping::Field) << 4
            << "Lieu\tPages\tDurée\nLyon\t3\t1:50\nlyon\t1\t0:45\nNice\t1\t23:59\n"
               "Paris\t1\t10:50\n(vide)\t1\t2:05\nTotal\t7\t39:29\n";
    }

    void cells()
    {
        QFETCH(QString, language);
        QFETCH(int, grouping);
        QFETCH(int, field);
        QFETCH(QString, expected);
        stats::Table table;
        // Tabulated with "E" even for the French row: the headings and the words for empty and
        // total groups come from Cells, which gets the row's language.
        QVERIFY(stats::Tabulate({m_logbook}, {stats::Grouping(grouping), field}, table, "E")
                    .Succeeded());
        const auto cells = stats::Cells(table, labels::BuiltInLabels(language), language);
        QCOMPARE(stats::TabSeparated(cells), expected);
        const QByteArray csv = stats::CsvText(cells);
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of
        // accented captions.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // One line end per row, the last row included: six for the English table, with its
        // heading, four groups and total.
        QCOMPARE(csv.count("\r\n"), cells.size());
    }
};

// Runs on QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
