// The CSV import: reading any CSV a spreadsheet or a user makes, matching its
// header, planning which rows go where, and our own export coming back whole.
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "labels/defaults.h"
#include "store/entry_store.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"
#include "totals/date_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QList<QStringList>;
using Failure = csv::CsvRows::Failure;
using Refusal = csv::ImportPlan::Refusal;
using Kind = csv::ImportIssue::Kind;
using Order = csv::DateOrder;
using Unit = csv::DurationUnit;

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

QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(CSV_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A logbook with every entry blank, the known headers of both languages.
csv::ImportTarget BlankTarget()
{
    csv::ImportTarget target;
    target.headers = KnownHeaders();
    target.blank.assign(store::EntryCapacity, true);
    target.dateForm = "dd/MM/yyyy";
    return target;
}

csv::ImportPlan Plan(const QByteArray& bytes, const csv::ImportTarget& target = BlankTarget(),
                     const csv::ImportChoices& choices = {})
{
    return csv::PlanImport(csv::ReadCsv(bytes), target, choices);
}

// Fields 1 to 4, 13 and 5 of an entry, as the tests compare them.
QString Fields(const store::Entry& entry, std::initializer_list<int> fields)
{
    QStringList texts;
    for (const int k : fields)
        texts.append(entry.Field(k));
    return texts.join(QLatin1Char('|'));
}

} // namespace

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(Unit)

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
        QTest::newRow("256 columns: the most taken") << QByteArray("a") + QByteArray(",a").repeated(255) + "\n" << Rows{QStringList(256, "a")} << Failure::None << 0;
        QTest::newRow("257 columns: one too many") << QByteArray("a") + QByteArray(",a").repeated(256) + "\n" << Rows{} << Failure::TooManyColumns << 1;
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
        QTest::newRow("a header in a third language") << QByteArray("Fecha,Lugar\n01.02.2024,Viena\n") << Refusal::NoHeader << 400;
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
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(plan.placed[0].first, 0);
        QCOMPARE(plan.placed[1].first, 2);
        const store::Entry& lyon = plan.placed[0].second;
        QCOMPARE(lyon.Field(4), QString("Lyon"));
        QCOMPARE(lyon.Field(1), QString("05/04/2024"));
        // Without a duration column, the times are read as typed times and the duration computed.
        QCOMPARE(lyon.Field(2), QString("08:05"));
        QCOMPARE(lyon.Field(3), QString("09:30"));
        QCOMPARE(lyon.Field(13), QString("01:25"));
        QCOMPARE(lyon.printFlag, 1);
        // A time that is not one is never stored as one: the row is left out, with its reason.
        QCOMPARE(plan.placed[1].second.Field(4), QString("Paris"));
        QCOMPARE(Issues(plan.problems), QStringLiteral("%1:4:Start").arg(int(Kind::NotATime)));
        QCOMPARE(csv::EntryRanges(plan.placed), QString("1, 3"));
        const QString told =
            csv::DescribePlan(plan, "in.csv", csv::Header(labels::BuiltInLabels("E")), "E").text;
        QVERIFY(told.startsWith("2 rows go into the blank entries 1, 3."));
        QVERIFY(told.contains("row 4, Start: \"ab\" is not a time"));
    }

    // What cannot go in is left out and told with its row; what the files
    // allow goes in with a warning.
    void problemsAndWarnings()
    {
        const QByteArray file = "Date,Duration,Remarks,Whatever,Date\n" +
                                QByteArray("1/2/2024,01:00,") + QByteArray(108, 'x') + ",,\n" +
                                "1/2/2024,25:99,\xE2\x86\x92,,\n" // an arrow: not Windows-1252
                                + "1/2/2024,,a,,,extra\n" +
                                "12345678901,,,,\n"; // longer than the box
        const csv::ImportPlan plan = csv::PlanImport(file, KnownHeaders(), AllBlank());
        QVERIFY(!plan.IsRefused());
        QVERIFY(plan.hasDuration);
        QCOMPARE(plan.rowsRead, 4);
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(Issues(plan.problems), QStringLiteral("%1:2:Remarks %2:3:Duration %3:3:Remarks")
                                            .arg(int(Kind::TooLong))
                                            .arg(int(Kind::NotADuration))
                                            .arg(int(Kind::Unencodable)));
        QCOMPARE(Issues(plan.warnings),
                 QStringLiteral("%1:1:Whatever %2:1:Date %3:4: %4:5:Date %5:5:Date")
                     .arg(int(Kind::UnknownColumn))
                     .arg(int(Kind::DuplicateColumn))
                     .arg(int(Kind::ExtraCells))
                     .arg(int(Kind::NotADate))
                     .arg(int(Kind::LongerThanBox)));
        QCOMPARE(plan.placed[0].second.Field(12), QString("a"));
        QCOMPARE(plan.placed[0].second.Field(13), QString());
        const csv::ImportReport report = csv::DescribePlan(plan, "in.csv", {}, "F", 2);
        QVERIFY(!report.refused);
        QVERIFY(report.text.contains("ligne 2, Remarks : 108 caractères"));
        QVERIFY(report.text.contains("… et 3 de plus"));
    }

    // Our own export comes back whole, in either language's header, each
    // entry at its own number.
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
        odd[0] = QString(107, 'd');      // a field as long as the file allows
        odd[3] = "Caf\xE9 \"le, coin\""; // Latin-1 bytes: Windows-1252 in the file
        odd[4] = "a note, \"quoted\"";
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
        QVERIFY(plan.ownNumbers);
        QVERIFY(fresh.WriteEntries(plan.placed).Succeeded());
        QByteArray again;
        QVERIFY(csv::LogbookCsv(fresh, header, again).Succeeded());
        QCOMPARE(again, exported);
        QCOMPARE(fresh.ReadEntry(5).Field(1), QString("second"));
        QCOMPARE(fresh.ReadEntry(0).Field(1), QString(107, 'd'));
    }

    // Our own export of a full logbook holding every odd value comes back as
    // it was, field by field and flag by flag, with no option given: dates,
    // times, durations, line breaks and long note lines as stored.
    void ownExportOfOddValuesComesBackAsItWas()
    {
        const QStringList odd = {"2024-03-05", "8h30",      "12:5", "1e3",      ".5",
                                 "32 m",       "NaN",       "inf",  "05/04/65", "two\r\nlines",
                                 "  spaced  ", "a;b,\"c\"", "=1+1", "-",        "x"};
        QMap<int, QStringList> entries;
        QByteArray flags(2 * store::EntryCapacity, '\0');
        for (int p = 0; p < store::EntryCapacity; ++p) {
            QStringList fields(15);
            for (int k = 0; k < 15; ++k)
                fields[k] = odd[(p + k) % odd.size()];
            fields[4] = QString(56 + p % 52, 'n'); // a note line of 56 to 107 characters
            if (p % 7 == 3)
                continue; // blank entries between
            entries.insert(p, fields);
            flags[2 * p] = static_cast<char>(p % 2);
        }
        QTemporaryDir dir;
        QVERIFY(test::WriteBytes(dir.filePath("Old.DON"), test::LogbookBytes(entries)));
        QVERIFY(test::WriteBytes(dir.filePath("Old.IMP"), flags));
        store::EntryStore old;
        QVERIFY(old.OpenForReading(dir.filePath("Old.DON"), dir.filePath("Old.IMP")).Succeeded());
        QByteArray exported;
        QVERIFY(
            csv::LogbookCsv(old, csv::Header(labels::BuiltInLabels("F")), exported).Succeeded());
        // A column added after ours (a later version's) is left out by itself.
        exported.insert(exported.indexOf("\r\n"), ",later");

        const csv::ImportPlan plan = Plan(exported);
        QVERIFY(!plan.IsRefused());
        QVERIFY(plan.ownExport);
        QVERIFY(plan.ownNumbers);
        QVERIFY(plan.dateOrderCertain);
        QCOMPARE(Issues(plan.problems), QString());
        store::EntryStore fresh;
        QVERIFY(fresh.OpenPrintFlagFile(dir.filePath("New.IMP")).Succeeded());
        QVERIFY(fresh.OpenEntryFile(dir.filePath("New.DON")).Succeeded());
        QVERIFY(fresh.WriteEntries(plan.placed).Succeeded());
        for (int p = 0; p < store::EntryCapacity; ++p)
            QVERIFY2(fresh.ReadEntry(p) == old.ReadEntry(p), qPrintable(QString::number(p + 1)));

        // A file that only looks like ours: a field longer than a record can hold is refused.
        QByteArray tooLong = exported;
        tooLong.replace(QByteArray(107, 'n'), QByteArray(108, 'n'));
        const csv::ImportPlan refused = Plan(tooLong);
        QVERIFY(!refused.problems.empty());
        QCOMPARE(refused.problems.front().kind, Kind::TooLong);
    }

    // A duration column's unit is never guessed silently: chosen, named by its
    // header, shown by values that read one way only, or our own caption's;
    // else uncertain (a task refuses, the dialog asks). A header naming one
    // unit over values of another is a conflict.
    void durationUnits_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<bool>("certain");
        QTest::addColumn<bool>("conflict");
        using L = QStringList;
        // clang-format off
        QTest::newRow("[min] over M:SS")      << "duration [min]"  << L{"14:30", "21:30", "3:46"} << Unit::MinutesSeconds << true  << false;
        QTest::newRow("(min) over minutes")   << "Dive time (min)" << L{"45", "38"}   << Unit::Minutes        << true  << false;
        QTest::newRow("(h) over decimals")    << "Block (h)"       << L{"1.5"}        << Unit::DecimalHours   << true  << false;
        QTest::newRow("heures over decimals") << "Durée (heures)"  << L{"1,5"}        << Unit::DecimalHours   << true  << false;
        QTest::newRow("h:mm")                 << "Temps h:mm"      << L{"1:30"}       << Unit::HoursMinutes   << true  << false;
        QTest::newRow("H:MM:SS values")       << "Time"            << L{"1:30:00"}    << Unit::HoursMinutes   << true  << false;
        QTest::newRow("8h30 values")          << "Time"            << L{"8h30"}       << Unit::HoursMinutes   << true  << false;
        QTest::newRow("our own caption")      << "Duration"        << L{"45:00"}      << Unit::HoursMinutes   << true  << false;
        QTest::newRow("no unit, 45:00")       << "Time"            << L{"45:00"}      << Unit::MinutesSeconds << false << false;
        QTest::newRow("no unit, 1:30")        << "Time"            << L{"1:30"}       << Unit::HoursMinutes   << false << false;
        QTest::newRow("no unit, whole")       << "Time"            << L{"45"}         << Unit::Minutes        << false << false;
        QTest::newRow("minutes over H:MM:SS") << "Time [min]"      << L{"1:30:00"}    << Unit::MinutesSeconds << false << true;
        // clang-format on
    }
    void durationUnits()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, values);
        QFETCH(Unit, unit);
        QFETCH(bool, certain);
        QFETCH(bool, conflict);
        QByteArray file = "Date;" + header.toUtf8() + "\r\n";
        for (const QString& value : values)
            file += "2024-02-01;" + value.toUtf8() + "\r\n";
        csv::ImportChoices choices;
        choices.roles = std::vector<int>{1, store::DurationField};
        const csv::ImportPlan plan = Plan(file, BlankTarget(), choices);
        QVERIFY(plan.hasDuration);
        QCOMPARE(plan.durationUnit, unit);
        QCOMPARE(plan.durationUnitCertain, certain);
        QCOMPARE(plan.durationUnitConflict, conflict);
        QCOMPARE(plan.durationExample, values.first());
        if (conflict)
            QVERIFY(csv::DescribePlan(plan, "in.csv", {}, "E").refused);
        // Chosen, it is certain.
        choices.durationUnit = Unit::Minutes;
        const csv::ImportPlan chosen = Plan(file, BlankTarget(), choices);
        QVERIFY(chosen.durationUnitCertain && !chosen.durationUnitConflict);
    }

    // Times of day and durations as other programs write them.
    void clockTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes"); // -1: not a time
        // clang-format off
        QTest::newRow("HH:MM") << "08:05" << 485;
        QTest::newRow("H:MM") << "8:05" << 485;
        QTest::newRow("HHMM") << "0805" << 485;
        QTest::newRow("seconds dropped") << "08:05:59" << 485;
        QTest::newRow("AM") << "08:00:00 AM" << 480;
        QTest::newRow("PM") << "1:15 pm" << 795;
        QTest::newRow("12 AM is midnight") << "12:20:00 AM" << 20;
        QTest::newRow("12 PM is noon") << "12:20 PM" << 740;
        QTest::newRow("French") << "8h30" << 510;
        QTest::newRow("13 PM") << "13:00 PM" << -1;
        QTest::newRow("24:00") << "24:00" << -1;
        QTest::newRow("one-digit minutes") << "7:5" << -1;
        QTest::newRow("text") << "ab" << -1;
        // clang-format on
    }

    void clockTimes()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(csv::ReadClockTime(text).value_or(-1), minutes);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<int>("minutes"); // -1: not a duration in that unit
        // clang-format off
        QTest::newRow("hours:minutes") << "1:30" << Unit::HoursMinutes << 90;
        QTest::newRow("many hours") << "135:30" << Unit::HoursMinutes << 8130;
        QTest::newRow("seconds rounded") << "1:30:30" << Unit::HoursMinutes << 91;
        QTest::newRow("a spreadsheet's time-formatted duration") << "12:20:00 AM" << Unit::HoursMinutes << 20;
        QTest::newRow("minutes:seconds") << "45:00" << Unit::MinutesSeconds << 45;
        QTest::newRow("minutes:seconds rounded") << "52:30" << Unit::MinutesSeconds << 53;
        QTest::newRow("a long dive") << "1:05:10" << Unit::MinutesSeconds << 65;
        QTest::newRow("minutes") << "45" << Unit::Minutes << 45;
        QTest::newRow("decimal hours") << "1.58" << Unit::DecimalHours << 95;
        QTest::newRow("decimal hours with a comma") << "1,5" << Unit::DecimalHours << 90;
        QTest::newRow("decimal hours are not minutes:seconds") << "1.5" << Unit::MinutesSeconds << -1;
        QTest::newRow("minutes past 59") << "1:75" << Unit::HoursMinutes << -1;
        QTest::newRow("text") << "long" << Unit::Minutes << -1;
        QTest::newRow("a pandas time span") << "0 days 00:35:00" << Unit::HoursMinutes << 35;
        QTest::newRow("a pandas time span, whatever the unit") << "1 days 02:00:30" << Unit::Minutes << 1561;
        QTest::newRow("days without a time") << "2 days" << Unit::HoursMinutes << -1;
        // clang-format on
    }

    void durations()
    {
        QFETCH(QString, text);
        QFETCH(Unit, unit);
        QFETCH(int, minutes);
        QCOMPARE(csv::ReadDuration(text, unit).value_or(-1), minutes);
    }

    // The unit a duration column's values show, and the order its dates show.
    void whatValuesShow()
    {
        QCOMPARE(csv::GuessDurationUnit({"45:00", "38:10"}), Unit::MinutesSeconds);
        QCOMPARE(csv::GuessDurationUnit({"1:30", "0:45"}), Unit::HoursMinutes);
        QCOMPARE(csv::GuessDurationUnit({"12:20:00 AM"}), Unit::HoursMinutes);
        QCOMPARE(csv::GuessDurationUnit({"1.5", "2"}), Unit::DecimalHours);
        QCOMPARE(csv::GuessDurationUnit({"45", "", "50"}), Unit::Minutes);
        QVERIFY(!csv::GuessDurationUnit({"", " "}));

        QCOMPARE(csv::WeighDateOrder({"1/3/2025", "1/27/2025"}).Certain(), Order::MonthFirst);
        QCOMPARE(csv::WeighDateOrder({"3/1/2025", "27/1/2025"}).Certain(), Order::DayFirst);
        QVERIFY(
            !csv::WeighDateOrder({"1/3/2025", "4/3/2025"}).Certain()); // every one reads both ways
        QCOMPARE(csv::WeighDateOrder({"5/5/2025", "2025-01-27"}).Certain(),
                 Order::DayFirst); // nothing to decide
        const csv::DateOrderEvidence mixed = csv::WeighDateOrder({"27/1/2025", "1/27/2025"});
        QVERIFY(mixed.Conflicting());
        QVERIFY(!mixed.Certain());
        QCOMPARE(csv::ReadDateInOrder(u"1/27/2025 0:00:00", Order::MonthFirst), QDate(2025, 1, 27));
        QCOMPARE(csv::ReadDateInOrder(u"2025-01-27", Order::MonthFirst), QDate(2025, 1, 27));
        QVERIFY(!csv::ReadDateInOrder(u"1/27/2025", Order::DayFirst));
    }

    // Dates are written in the form the logbook's own entries use.
    void logbookDateForm_data()
    {
        QTest::addColumn<QStringList>("firstFields");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("written"); // 27 January 2025, then 3 March 1925
        // clang-format off
        QTest::newRow("no dates") << QStringList{"", "Dive 1"} << "dd/MM/yyyy" << "27/01/2025 03/03/1925";
        QTest::newRow("dots, unpadded") << QStringList{"5.3.2024", "12.4.2024", "x"} << "d.M.yyyy" << "27.1.2025 3.3.1925";
        QTest::newRow("two-digit years keep their century") << QStringList{"05/03/24", "06/03/24"} << "dd/MM/yy" << "27/01/25 03/03/1925";
        QTest::newRow("year first") << QStringList{"2024-03-05", "2024-03-06", "05/03/2024"} << "yyyy-MM-dd" << "2025-01-27 1925-03-03";
        // clang-format on
    }

    void logbookDateForm()
    {
        QFETCH(QStringList, firstFields);
        QFETCH(QString, form);
        QFETCH(QString, written);
        QCOMPARE(csv::LogbookDateForm(firstFields), form);
        QCOMPARE(csv::WriteDate(QDate(2025, 1, 27), form) + " " +
                     csv::WriteDate(QDate(1925, 3, 3), form),
                 written);
    }

    // An import writes its dates in the logbook's own form, whatever the file's:
    // a logbook of ISO dates gets ISO dates.
    void datesInTheLogbooksOwnForm()
    {
        csv::ImportTarget target = BlankTarget();
        target.dateForm = "yyyy-MM-dd";
        csv::ImportChoices choices;
        choices.dateOrder = Order::DayFirst;
        const csv::ImportPlan plan = Plan("Date;Place\r\n05/04/2024;Lyon\r\n", target, choices);
        QVERIFY(!plan.IsRefused());
        QCOMPARE(plan.placed.size(), std::size_t(1));
        QCOMPARE(plan.placed.front().second.Field(1), QString("2024-04-05"));
    }

    // A two-digit year reads as the first field reads it, at every boundary.
    void twoDigitYearsReadAsTheFirstField_data()
    {
        QTest::addColumn<QString>("year");
        for (const char* year : {"00", "29", "30", "69", "70", "99"})
            QTest::newRow(year) << QString(year);
    }
    void twoDigitYearsReadAsTheFirstField()
    {
        QFETCH(QString, year);
        const QString text = "05/04/" + year;
        const std::optional<QDate> imported = csv::ReadDateInOrder(text, Order::DayFirst);
        const std::optional<QDate> firstField = totals::ReadDate(text);
        QVERIFY(imported && firstField);
        QCOMPARE(*imported, *firstField);
    }

    // A spreadsheet's "65" is 1965, and the report says how two-digit years were read.
    void twoDigitYearsSaidInTheReport()
    {
        csv::ImportChoices choices;
        choices.dateOrder = Order::DayFirst;
        const csv::ImportPlan plan =
            Plan("Date;Place\r\n05/04/65;Lyon\r\n06/04/2024;Nice\r\n", BlankTarget(), choices);
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(plan.placed[0].second.Field(1), QString("05/04/1965"));
        QCOMPARE(plan.twoDigitYears, 1);
        QVERIFY(csv::DescribeReading(plan, "E").contains("read between 1930 and 2029"));
    }

    // A column is named by its header (folded) or by #K, K from 1 to the last column.
    void findColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("column");
        // clang-format off
        QTest::newRow("#1")                 << "#1"       << 0;
        QTest::newRow("#3, the last column") << "#3"      << 2;
        QTest::newRow("#4, past the last")  << "#4"       << -1;
        QTest::newRow("#0")                 << "#0"       << -1;
        QTest::newRow("# and no number")    << "#x"       << -1;
        QTest::newRow("a header, folded")   << "AIRCRAFT" << 1;
        QTest::newRow("no such header")     << "Landings" << -1;
        // clang-format on
    }
    void findColumn()
    {
        QFETCH(QString, name);
        QFETCH(int, column);
        QCOMPARE(csv::FindColumn({"Date", "Aircraft", "From"}, name), column);
    }

    // Files from the real producers, each field compared with what the user meant.
    void filesFromOtherPrograms()
    {
        // A spreadsheet in English settings: month-first dates, 12-hour times,
        // durations formatted as times of day.
        csv::ImportPlan plan = Plan(Fixture("calc_english.csv"));
        QVERIFY(plan.problems.empty());
        QVERIFY(plan.dateOrderCertain);
        QCOMPARE(plan.dateOrder, Order::MonthFirst);
        QCOMPARE(plan.placed.size(), std::size_t(3));
        QCOMPARE(Fields(plan.placed[0].second, {1, 2, 3, 13, 4, 5}),
                 QString("27/01/2025|08:00|09:30|01:30|Dahab|Blue hole, calm"));
        QCOMPARE(Fields(plan.placed[1].second, {1, 2, 3, 13}),
                 QString("03/01/2025|13:15|14:05|00:50"));
        QCOMPARE(Fields(plan.placed[2].second, {1, 2, 3, 13}),
                 QString("14/02/2025|23:40|00:20|00:40"));
        QVERIFY(csv::DescribeReading(plan, "E").contains(
            "Dates read month first: 1/27/2025 → 27 January 2025."));

        // The same in French settings: semicolons, Windows-1252, notes holding
        // more commas than the file has semicolons.
        plan = Plan(Fixture("calc_french.csv"));
        QVERIFY(plan.problems.empty());
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(Fields(plan.placed[0].second, {1, 2, 3, 13, 4, 5}),
                 QString("27/01/2025|08:00|09:30|01:30|Plage du Prophète|un, deux, trois, quatre, "
                         "cinq, six, sept"));
        QCOMPARE(Fields(plan.placed[1].second, {4, 13}), QString("Café|00:50"));

        // A dive program: dates year first, dive times in minutes:seconds, a
        // long note over several lines, a column no field takes.
        plan = Plan(Fixture("dive_program.csv"));
        QVERIFY(plan.problems.empty());
        QCOMPARE(plan.durationUnit, Unit::MinutesSeconds);
        QCOMPARE(Fields(plan.placed[0].second, {1, 2, 13, 4, 14}),
                 QString("03/07/2024|09:12|00:45|Shark Reef|Ana"));
        QCOMPARE(Fields(plan.placed[0].second, {5, 6, 7, 8}),
                 QString("Strong current at the start of the dive, then calm|"
                         "water along the wall with many turtles and a napoleon|"
                         "fish near the end.|Safety stop 3 min."));
        QCOMPARE(plan.placed[1].second.Field(13), QString("00:53"));
        QCOMPARE(Fields(plan.placed[2].second, {2, 13, 14}), QString("|00:38|Ben, Ana"));
        QCOMPARE(Issues(plan.warnings),
                 QString("%1:1:Dive Number %1:1:Max Depth").arg(int(Kind::UnknownColumn)));

        // A pilot's log: decimal block times, and a column placed by the user.
        plan = Plan(Fixture("pilot_log.csv"));
        QCOMPARE(plan.roles, (std::vector<int>{1, -1, -1, -1, -1, 2, 3, 13, -1, 12}));
        csv::ImportChoices choices;
        choices.roles = {1, 14, -1, 4, -1, 2, 3, 13, -1, 12};
        plan = Plan(Fixture("pilot_log.csv"), BlankTarget(), choices);
        QCOMPARE(plan.durationUnit, Unit::DecimalHours);
        QCOMPARE(Fields(plan.placed[0].second, {1, 2, 3, 13, 4, 12, 14}),
                 QString("05/03/2024|08:00|09:30|01:30|LFPN|Circuit training|C172"));
        // 0.8 hours is 48 minutes; the times say 50: listed, the times' kept.
        QCOMPARE(plan.disagreements, 1);
        QCOMPARE(plan.placed[1].second.Field(13), QString("00:50"));
        QVERIFY(csv::DescribePlan(plan, "log.csv", {}, "E")
                    .text.contains("row 3, Block Time: the duration 00:48 disagrees with the times "
                                   "(00:50): the times' is kept"));
        choices.durationFromFile = true;
        QCOMPARE(Plan(Fixture("pilot_log.csv"), BlankTarget(), choices).placed[1].second.Field(13),
                 QString("00:48"));
    }

    // Dates that read both ways are read in the order chosen, else the
    // locale's, and the plan says it is not certain.
    void ambiguousDates()
    {
        const QByteArray file = "Date,Place\n1/3/2025,a\n4/3/2025,b\n";
        csv::ImportTarget target = BlankTarget();
        target.localeOrder = Order::MonthFirst;
        csv::ImportPlan plan = Plan(file, target);
        QVERIFY(!plan.dateOrderCertain);
        QCOMPARE(plan.placed[0].second.Field(1), QString("03/01/2025"));
        QVERIFY(csv::DescribeReading(plan, "E").contains("Every date of the file reads both ways"));
        csv::ImportChoices choices;
        choices.dateOrder = Order::DayFirst;
        plan = Plan(file, target, choices);
        QVERIFY(plan.dateOrderCertain);
        QCOMPARE(plan.placed[0].second.Field(1), QString("01/03/2025"));
    }

    // Rows that repeat an entry of the folder are left out, naming it, unless kept.
    void duplicates()
    {
        csv::ImportTarget target = BlankTarget();
        store::Entry known;
        known.Field(1) = "27/01/2025";
        known.Field(2) = "08:00";
        known.Field(3) = "09:30";
        known.Field(4) = "Dahab";
        known.Field(5) = "an older note";
        target.existing.push_back({"Plongées 1", 11, known});
        target.blank[11] = false;
        const QByteArray file =
            "Date,Start,End,Place,Notes\n"
            "2025-01-27,8:00,9:30,dahab,corrected note\n" // same day, times and place
            "2025-01-27,10:00,11:00,Dahab,\n";
        csv::ImportPlan plan = Plan(file, target);
        QCOMPARE(plan.duplicates, 1);
        QCOMPARE(plan.placed.size(), std::size_t(1));
        QCOMPARE(plan.placed[0].second.Field(2), QString("10:00"));
        QVERIFY(csv::DescribePlan(plan, "in.csv", {}, "E")
                    .text.contains("row 2: repeats entry 12 of the logbook Plongées 1"));
        csv::ImportChoices choices;
        choices.keepDuplicates = true;
        plan = Plan(file, target, choices);
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(Issues(plan.warnings), QString("%1:2:").arg(int(Kind::DuplicateKept)));

        // One side gives start and end, the other start and duration: the same entry.
        store::Entry byDuration;
        byDuration.Field(1) = "28/01/2025";
        byDuration.Field(2) = "23:30";
        byDuration.Field(13) = "01:00";
        byDuration.Field(4) = "Canyon";
        target.existing.push_back({"Plongées 1", 12, byDuration});
        target.blank[12] = false;
        plan = Plan("Date,Start,End,Place\n2025-01-28,23:30,0:30,Canyon\n"
                    "2025-01-27,8:00,,Dahab\n",
                    target);
        QCOMPARE(plan.duplicates, 1);
        QCOMPARE(plan.placed.size(), std::size_t(1));
        plan = Plan("Date,Start,Duration (h:mm),Place\n2025-01-27,08:00,1:30,Dahab\n", target);
        QCOMPARE(plan.duplicates, 1);
    }

    // Entry numbers are kept when those entries are blank; otherwise the
    // rows go into the blank entries in order, and the plan says why.
    void entryNumbers()
    {
        const QByteArray file = "Entry #,Date,Place\n3,,a\n7,,b\n";
        csv::ImportTarget target = BlankTarget();
        csv::ImportPlan plan = Plan(file, target);
        QVERIFY(plan.ownNumbers);
        QCOMPARE(csv::EntryRanges(plan.placed), QString("3, 7"));
        QVERIFY(csv::DescribePlan(plan, "in.csv", {}, "E")
                    .text.startsWith("2 rows go back to their own entry numbers 3, 7."));
        target.blank[6] = false;
        plan = Plan(file, target);
        QVERIFY(!plan.ownNumbers);
        QCOMPARE(csv::EntryRanges(plan.placed), QString("1–2"));
        QVERIFY(csv::DescribePlan(plan, "in.csv", {}, "E")
                    .text.contains("The file's entry numbers are not used: entry 7 is not blank."));
        QCOMPARE(Plan("Entry #,Place\n3,a\n3,b\n").numbersUnused,
                 csv::ImportPlan::NumbersUnused::Repeated);
    }

    // What a report says is true: characters named whole, control
    // characters refused, a row with nothing for an entry not counted.
    void trueReports()
    {
        const QByteArray file = "Entry #,Place,Notes,Print Yes/No\n"
                                "1,turtle \xF0\x9F\x90\xA2,,\n"
                                "2,Lyon,from a wrong code page \x14,\n"
                                "3,,,1\n"
                                "4,Nice,a note long enough for a text file,\n";
        const csv::ImportPlan plan = Plan(file);
        QCOMPARE(plan.refusal, Refusal::None);
        QCOMPARE(plan.rowsRead, 3);
        QCOMPARE(plan.placed.size(), std::size_t(1));
        const QString told = csv::DescribePlan(plan, "in.csv", {}, "E").text;
        QVERIFY2(
            told.contains("row 2, Place: the character \"\U0001F422\" (U+1F422) cannot be stored"),
            qPrintable(told));
        QVERIFY(told.contains("row 3, Notes: control character U+0014"));
        QVERIFY(told.contains("row 4: nothing to put into an entry"));
    }

    // A time that does not read is left out with its row, or kept as a note line when chosen.
    void unreadTimesIntoNotes()
    {
        const QByteArray file = "Date,Start,End,Notes\n05/03/2024,morning,09:00,first\n";
        QCOMPARE(Plan(file).problems.size(), std::size_t(1));
        csv::ImportChoices choices;
        choices.unreadTimesIntoNotes = true;
        const csv::ImportPlan plan = Plan(file, BlankTarget(), choices);
        QCOMPARE(Fields(plan.placed[0].second, {2, 3, 13, 5, 6}),
                 QString("|09:00||first|Start: morning"));
    }

    // Two rules of the reading: the separator is the header line's, and a
    // file with as many rows as blank entries fits.
    void separatorAndExactFit()
    {
        const QByteArray file = "Date;Notes\n05/03/2024;a, b, c, d\n06/03/2024;e, f, g\n";
        std::vector<int> two{4, 9};
        const csv::ImportPlan plan = csv::PlanImport(file, KnownHeaders(), two);
        QVERIFY(!plan.IsRefused());
        QCOMPARE(plan.placed[1].first, 9);
        QCOMPARE(plan.placed[0].second.Field(5), QString("a, b, c, d"));
        // UTF-16 with its mark, tab-separated, as spreadsheets save "Unicode text".
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = "Date\tPlace\r\n05/03/2024\tCafé\r\n";
        QByteArray utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const csv::ImportPlan unicode = Plan(utf16);
        QCOMPARE(Fields(unicode.placed.at(0).second, {1, 4}), QString("05/03/2024|Café"));
    }

    // The columns chosen for a header are remembered as text and read back only when they fit.
    void rolesAsText()
    {
        QCOMPARE(csv::WriteRoles({1, -1, 13}), QString("1,-1,13"));
        QCOMPARE(csv::ReadRoles("1,-1,13", 3), (std::vector<int>{1, -1, 13}));
        // The entry number and the print flag are kept as chosen too: the
        // next file with this header gets them again.
        QCOMPARE(csv::ReadRoles(csv::WriteRoles({0, 4, csv::FlagRole}), 3),
                 (std::vector<int>{0, 4, csv::FlagRole}));
        QVERIFY(!csv::ReadRoles(QString::number(csv::DateAndStartRole + 1), 1));
        // A date and a time in one column fill the first field and the start.
        QCOMPARE(csv::ReadRoles(QStringLiteral("%1,4").arg(csv::DateAndStartRole), 2),
                 (std::vector<int>{csv::DateAndStartRole, 4}));
        QVERIFY(!csv::ReadRoles(QStringLiteral("%1,2").arg(csv::DateAndStartRole), 2));
        QVERIFY(!csv::ReadRoles("1,-1,13", 4));
        QVERIFY(!csv::ReadRoles("1,1", 2));
        QVERIFY(!csv::ReadRoles("1,x", 2));
        QCOMPARE(csv::HeaderKey({"Date", " place "}), csv::HeaderKey({"DATE", "Place"}));
    }

    // A file of 1 GB is refused after reading a little past the limit.
    // More rows than blank entries: refused, or the first that fit on asking.
    void onlyWhatFits()
    {
        csv::ImportTarget target = BlankTarget();
        target.blank.assign(store::EntryCapacity, false);
        target.blank[7] = target.blank[9] = true;
        const QByteArray file = "Date,Place\n01/02/2024,a\n02/02/2024,b\n03/02/2024,c\n";
        QCOMPARE(Plan(file, target).refusal, Refusal::DoesNotFit);
        csv::ImportChoices choices;
        choices.onlyWhatFits = true;
        const csv::ImportPlan plan = Plan(file, target, choices);
        QVERIFY(!plan.IsRefused());
        QCOMPARE(plan.placed.size(), std::size_t(2));
        QCOMPARE(plan.placed[1].first, 9);
        QCOMPARE(plan.placed[1].second.Field(4), QString("b"));
        QCOMPARE(plan.leftForLater, 1);
        const QString report = csv::DescribePlan(plan, "in.csv", {}, "E").text;
        QVERIFY2(report.contains("1 row no longer fits in this logbook"), qPrintable(report));
    }

    // A column of dates with their times gives both the date and the start.
    void dateAndTimeInOneColumn_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("fields");
        QTest::newRow("proposed by its header")
            << QByteArray("Date/Time,Place\n2025-01-03 08:00:00,Lyon\n") << "03/01/2025|08:00|Lyon";
        QTest::newRow("ISO with T") << QByteArray("Date and time,Place\n2025-01-03T14:05,Nice\n")
                                    << "03/01/2025|14:05|Nice";
        QTest::newRow("a spreadsheet's, with AM or PM")
            << QByteArray("Datetime,Place\n1/3/2025 8:00 PM,Bern\n") << "01/03/2025|20:00|Bern";
        QTest::newRow("a date alone")
            << QByteArray("Date/Time,Place\n2025-01-04,Gent\n") << "04/01/2025||Gent";
    }
    void dateAndTimeInOneColumn()
    {
        QFETCH(QByteArray, file);
        csv::ImportChoices choices;
        choices.dateOrder = Order::DayFirst;
        const csv::ImportPlan plan = Plan(file, BlankTarget(), choices);
        QCOMPARE(plan.roles.front(), csv::DateAndStartRole);
        QCOMPARE(plan.placed.size(), std::size_t(1));
        QTEST(Fields(plan.placed[0].second, {1, 2, 4}), "fields");
        QVERIFY(csv::RolesOverlap(csv::DateAndStartRole, 2));
        QVERIFY(!csv::RolesOverlap(csv::DateAndStartRole, 3));
    }

    // A pilot's log names the airfields Departure and Arrival: the place and the remarks.
    void pilotLogHeaders()
    {
        QCOMPARE(csv::ProposeRoles({"Date", "Departure", "Arrival", "Departure time"}, {}),
                 (std::vector<int>{1, 4, 12, 2}));
    }

    // A known column the user left out is said as left out; one no header
    // knows stays unknown.
    void columnsLeftOutByAChoice()
    {
        const QByteArray bytes = "Date,Place,Depth\n01/02/2024,Lyon,12\n";
        csv::ImportChoices choices;
        choices.roles = std::vector<int>{1, csv::LeftOut, csv::LeftOut};
        const csv::ImportPlan plan = Plan(bytes, BlankTarget(), choices);
        QCOMPARE(Issues(plan.warnings), QStringLiteral("%1:1:Place %2:1:Depth")
                                            .arg(int(Kind::ColumnLeftOut))
                                            .arg(int(Kind::UnknownColumn)));
        QVERIFY(csv::DescribePlan(plan, "in.csv", {}, "E").text.contains("row 1, Place: left out"));
        // Without a choice, the proposal places Place itself.
        QCOMPARE(Issues(Plan(bytes).warnings),
                 QStringLiteral("%1:1:Depth").arg(int(Kind::UnknownColumn)));
    }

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
