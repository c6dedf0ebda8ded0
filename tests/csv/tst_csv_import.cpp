// The CSV import: reading any CSV a spreadsheet or a user makes, matching its
// header, planning which rows go where, and our own export coming back whole.
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "labels/defaults.h"
#include "store/entry_store.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QList<QStringList>;
using Failure = csv::CsvRows::Failure;
using Refusal = csv::ImportPlan::Refusal;
using Kind = csv::ImportIssue::Kind;

namespace {

QList<QStringList> KnownHeaders()
{
    return {csv::Header(labels::BuiltInLabels("E")), csv::Header(labels::BuiltInLabels("F"))};
}

std::vector<int> AllBlank()
{
    std::vector<int> blanks(store::EntryCapacity);
    std::iota(blanks.begin(), blanks.end(), 0);
    return blanks;
}

QString Issues(const std::vector<csv::ImportIssue>& issues)
{
    QStringList texts;
    for (const csv::ImportIssue& issue : issues)
        texts.append(
            QStringLiteral("%1:%2:%3").arg(int(issue.kind)).arg(issue.row).arg(issue.column));
    return texts.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Refusal)

class CsvImportTest : public QObject
{
    Q_OBJECT

private slots:
    void readCsv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("row");
        // clang-format off
        QTest::newRow("commas, CR LF") << QByteArray("a,b\r\n1,2\r\n") << Rows{{"a", "b"}, {"1", "2"}} << Failure::None << 0;
        QTest::newRow("semicolons as French spreadsheets save")
            << QByteArray("a;b;c,d\n1;2,5;x\n") << Rows{{"a", "b", "c,d"}, {"1", "2,5", "x"}} << Failure::None << 0;
        QTest::newRow("quotes, doubled quotes, separators and line breaks inside")
            << QByteArray("a,b\r\n\"x, \"\"y\"\"\",\"two\r\nlines\"\r\n")
            << Rows{{"a", "b"}, {"x, \"y\"", "two\r\nlines"}} << Failure::None << 0;
        QTest::newRow("CR alone, no line end at the end")
            << QByteArray("a,b\r1,") << Rows{{"a", "b"}, {"1", ""}} << Failure::None << 0;
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\n") << Rows{{"café"}} << Failure::None << 0;
        QTest::newRow("Windows-1252 when not UTF-8")
            << QByteArray("caf\xE9 \x80\n") << Rows{{"café €"}} << Failure::None << 0;
        QTest::newRow("a quote inside an unquoted cell is a character")
            << QByteArray("5'2\",x\n") << Rows{{"5'2\"", "x"}} << Failure::None << 0;
        QTest::newRow("unbalanced quote") << QByteArray("a\n\"open,\nb\n") << Rows{} << Failure::UnclosedQuote << 2;
        QTest::newRow("binary") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10) << Rows{} << Failure::NotText << 0;
        QTest::newRow("10,000 columns") << QByteArray("a\n") + QByteArray(9999, ',') + "\n" << Rows{} << Failure::TooManyColumns << 2;
        // clang-format on
    }

    void readCsv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, rows);
        QFETCH(Failure, failure);
        QFETCH(int, row);
        const csv::CsvRows read = csv::ReadCsv(bytes);
        QCOMPARE(read.failure, failure);
        QCOMPARE(read.row, row);
        QCOMPARE(read.rows, rows);
    }

    // Files a user may bring, each refused with nothing planned.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<int>("blanks");
        // clang-format off
        QTest::newRow("a header in a third language") << QByteArray("Datum,Ort\n01.02.2024,Wien\n") << Refusal::NoHeader << 400;
        QTest::newRow("only the entry number and the flag") << QByteArray("Entry #,Print Yes/No\n1,1\n") << Refusal::NoHeader << 400;
        QTest::newRow("a header alone") << QByteArray("Date,Place\r\n,\r\n") << Refusal::NoRows << 400;
        QTest::newRow("empty file") << QByteArray() << Refusal::NoHeader << 400;
        QTest::newRow("more rows than blank entries") << QByteArray("Date\n1\n2\n3\n") << Refusal::DoesNotFit << 2;
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0", 6) << Refusal::NotText << 400;
        QTest::newRow("unbalanced quotes") << QByteArray("Date\n\"1\n") << Refusal::UnclosedQuote << 400;
        // clang-format on
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Refusal, refusal);
        QFETCH(int, blanks);
        std::vector<int> positions = AllBlank();
        positions.resize(static_cast<std::size_t>(blanks));
        const csv::ImportPlan plan = csv::PlanImport(bytes, KnownHeaders(), positions);
        QCOMPARE(plan.refusal, refusal);
        QVERIFY(plan.placed.empty());
        const csv::ImportReport report =
            csv::DescribePlan(plan, "in.csv", csv::Header(labels::BuiltInLabels("E")), "E");
        QVERIFY(report.refused);
        QVERIFY(report.text.contains("Nothing was imported") || report.text.contains("no row"));
        if (refusal == Refusal::NoHeader)
            QVERIFY(report.text.contains("Date, Start, End, Place")); // what was expected
        if (refusal == Refusal::DoesNotFit)
            QVERIFY(report.text.contains("start the next logbook"));
    }

    // Rows go into the blank entries in order, past the entries that are not blank.
    void rowsGoIntoTheBlankEntries()
    {
        const QByteArray file = "PLACE;date;Start;End;Remarks;Print Yes/No\r\n"
                                "Lyon;05/04/2024;8:05;0930;;1\r\n"
                                ";;;;;\r\n" // an empty row: skipped
                                "Nice;06/04/2024;ab;;r;0\r\n"
                                "Paris;07/04/2024;;;;\r\n";
        const csv::ImportPlan plan = csv::PlanImport(file, KnownHeaders(), {0, 2, 3, 7});
        QVERIFY(!plan.IsRefused());
        QCOMPARE(plan.rowsRead, 3);
        QCOMPARE(plan.placed.size(), std::size_t(3));
        QCOMPARE(plan.placed[0].first, 0);
        QCOMPARE(plan.placed[1].first, 2);
        QCOMPARE(plan.placed[2].first, 3);
        const store::Entry& lyon = plan.placed[0].second;
        QCOMPARE(lyon.Field(4), QString("Lyon"));
        QCOMPARE(lyon.Field(1), QString("05/04/2024"));
        // Without a duration column, the times are read as typed times and the duration computed.
        QCOMPARE(lyon.Field(2), QString("08:05"));
        QCOMPARE(lyon.Field(3), QString("09:30"));
        QCOMPARE(lyon.Field(13), QString("01:25"));
        QCOMPARE(lyon.printFlag, 1);
        // A time that is not one stays as written, without a duration, and is told.
        QCOMPARE(plan.placed[1].second.Field(2), QString("ab"));
        QCOMPARE(plan.placed[1].second.Field(13), QString());
        QCOMPARE(Issues(plan.warnings), QStringLiteral("%1:4:Start").arg(int(Kind::NotATime)));
        QCOMPARE(csv::EntryRanges(plan.placed), QString("1, 3–4"));
        const QString told =
            csv::DescribePlan(plan, "in.csv", csv::Header(labels::BuiltInLabels("E")), "E").text;
        QVERIFY(told.startsWith("3 row(s) go into the blank entries 1, 3–4."));
        QVERIFY(told.contains("row 4, Start: \"ab\" is not a time"));
    }

    // What cannot go in is left out and told with its row; what the files
    // allow goes in with a warning.
    void problemsAndWarnings()
    {
        const QByteArray file = "Date,Duration,Notes,Whatever,Date\n" + QByteArray("ok,01:00,") +
                                QByteArray(108, 'x') + ",,\n" +
                                "ok,25:99,\xE2\x86\x92,,\n" // an arrow: not Windows-1252
                                + "ok,,a,,,extra\n" + "12345678901,,,,\n"; // longer than the box
        const csv::ImportPlan plan = csv::PlanImport(file, KnownHeaders(), AllBlank());
        QVERIFY(!plan.IsRefused());
        QVERIFY(plan.hasDuration);
        QCOMPARE(plan.rowsRead, 4);
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(Issues(plan.problems), QStringLiteral("%1:2:Notes %2:3:Notes")
                                            .arg(int(Kind::TooLong))
                                            .arg(int(Kind::Unencodable)));
        QCOMPARE(Issues(plan.warnings),
                 QStringLiteral("%1:1:Whatever %2:1:Date %3:3:Duration %4:4: %5:5:Date")
                     .arg(int(Kind::UnknownColumn))
                     .arg(int(Kind::DuplicateColumn))
                     .arg(int(Kind::NotATime))
                     .arg(int(Kind::ExtraCells))
                     .arg(int(Kind::LongerThanBox)));
        // The bare notes caption names the first note line; the duration stands as written.
        QCOMPARE(plan.placed[0].second.Field(5), QString("a"));
        QCOMPARE(plan.placed[0].second.Field(13), QString());
        const csv::ImportReport report = csv::DescribePlan(plan, "in.csv", {}, "F", 2);
        QVERIFY(!report.refused);
        QVERIFY(report.text.contains("ligne 2, Notes : 108 caractères"));
        QVERIFY(report.text.contains("… et 3 de plus"));
    }

    // Our own export of an old logbook, with what older versions let in,
    // comes back whole, in either language's header.
    void ownExportComesBackWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "E";
        QTest::newRow("French") << "F";
    }

    void ownExportComesBackWhole()
    {
        QFETCH(QString, language);
        QTemporaryDir dir;
        QStringList odd(15);
        odd[0] = QString(107, 'd'); // a field as long as the file allows
        odd[1] = "7";               // a start time as older versions kept it
        odd[2] = "ab";
        odd[3] = "Caf\xE9 \"le, coin\""; // Latin-1 bytes: Windows-1252 in the file
        odd[4] = "line\r\nbreak";
        odd[12] = "07:07"; // a duration as the file holds it
        odd[14] = "a.jpg,b.jpg";
        QVERIFY(test::WriteBytes(dir.filePath("Old.DON"),
                                 test::LogbookBytes({{0, odd}, {5, {"second"}}, {399, {"last"}}})));
        store::EntryStore old;
        QVERIFY(old.OpenForReading(dir.filePath("Old.DON"), QString()).Succeeded());
        const QStringList header = csv::Header(labels::BuiltInLabels(language));
        QByteArray exported;
        QVERIFY(csv::LogbookCsv(old, header, exported).Succeeded());

        store::EntryStore fresh;
        QVERIFY(fresh.OpenPrintFlagFile(dir.filePath("New.IMP")).Succeeded());
        QVERIFY(fresh.OpenEntryFile(dir.filePath("New.DON")).Succeeded());
        // The French header is recognised with the English one asked first.
        const csv::ImportPlan plan = csv::PlanImport(exported, KnownHeaders(), AllBlank());
        QVERIFY(!plan.IsRefused());
        QVERIFY(plan.problems.empty());
        QVERIFY(fresh.WriteEntries(plan.placed).Succeeded());
        QByteArray again;
        QVERIFY(csv::LogbookCsv(fresh, header, again).Succeeded());
        // Entry numbers are those of the new logbook; everything else is the same.
        const auto withoutNumbers = [](const QByteArray& text) {
            return QString::fromUtf8(text).replace(QRegularExpression("\r\n\\d+,"), "\r\n#,");
        };
        QCOMPARE(withoutNumbers(again), withoutNumbers(exported));
        QCOMPARE(fresh.ReadEntry(1).Field(1), QString("second"));
        QCOMPARE(fresh.ReadEntry(0).Field(1), QString(107, 'd'));
    }

    // A file of 1 GB is refused after reading a little past the limit.
    void aHugeFileIsNotRead()
    {
        QTemporaryDir dir;
        QFile huge(dir.filePath("huge.csv"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(1) << 30)); // sparse: no disk used
        huge.close();
        QByteArray bytes;
        bool tooLarge = false;
        QVERIFY(csv::ReadImportFile(huge.fileName(), bytes, &tooLarge).Succeeded());
        QVERIFY(tooLarge);
        QVERIFY(bytes.isEmpty());
        QVERIFY(!csv::ReadImportFile(dir.path(), bytes, &tooLarge).Succeeded()); // a folder
    }
};

QTEST_GUILESS_MAIN(CsvImportTest)
#include "tst_csv_import.moc"
