// Dive logs brought in: UDDF 2 and 3 and the Subsurface XML read field by
// field, their units converted, and every file that is not one refused.
#include "csv/dive_log.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Failure = csv::DiveLog::Failure;

// A test data column holds values of a type Qt's meta-type system knows, and the refusals table
// has a Failure column. The macro has to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Failure)

namespace {

// CSV_FIXTURES is joined to "/" by the compiler, so the build has to define it as a string
// literal.
csv::DiveLog ReadFixture(const QString& name)
{
    QFile file(QStringLiteral(CSV_FIXTURES "/") + name);
    // QVERIFY cannot be used here, since it returns without a value and this function has one to
    // return. A fixture that cannot be opened ends the whole run, not just one row.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return csv::ReadDiveLog(file, QStringLiteral("E"));
}

// The same reading as ReadFixture, from bytes in memory, so that a test can spell out its input
// beside what it expects.
csv::DiveLog ReadBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    // The data goes in before the buffer is opened: QBuffer refuses setData on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return csv::ReadDiveLog(buffer, QStringLiteral("E"));
}

// The three dives each fixture describes, as the table holds them.
const QList<QStringList> ThreeDives = {
    {"2025-01-03", "10:05", "10:51", "00:46", "Blue Hole", "Anna Berg", "Calm sea.", "24.1 m",
     "18.0 °C", "12", "4"},
    {"2025-01-03", "14:30", "15:16", "00:46", "Canyon", "Anna Berg, Tom Lind",
     "Strong current at the entry.\nSaw a turtle near the wall.", "31.0 m", "17.5 °C", "13", ""},
    {"2025-01-04", "23:40", "00:10", "00:30", "Blue Hole", "", "", "12.0 m", "", "14", "3"},
};

// A logbook with every entry free, so nothing already in it can stand in the way of a dive. Its
// date form differs from the year-first one of the dive rows, so a date that was passed on
// unconverted would show.
csv::ImportTarget BlankTarget()
{
    csv::ImportTarget target;
    target.blank.assign(store::EntryCapacity, true);
    target.dateForm = "dd/MM/yyyy";
    return target;
}

// Takes the log through the planner as an import would, with the roles the reader itself proposed.
// Callers get the plan only; nothing is stored.
csv::ImportPlan Plan(const csv::DiveLog& log)
{
    csv::ImportChoices choices;
    // One role for each column, giving the entry field it goes to. The depth is the eighth column
    // and its role is 11, so "24.1 m" ends up in Field(11).
    choices.roles = log.roles;
    choices.fromDiveLog = true;
    // The reader gives dates as 2025-01-03 whatever the file's format, so the order is fixed here
    // and not guessed from the rows.
    choices.dateOrder = csv::DateOrder::YearFirst;
    return csv::PlanImport(log.rows, BlankTarget(), choices);
}

} // namespace

// Qt Test runs each slot once, or once per row where a slot of the same name ending in _data fills
// a table. The tests go from reading alone, through planning and the report, to the files that are
// refused.
class DiveLogTest : public QObject
{
    Q_OBJECT

private slots:
    void readFieldByField_data()
    {
        // The left-out column is the text the test builds from the log's map: name, colon and
        // count, in the map's own order, in which capitals come before small letters.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<int>("offsets");
        // The only fixture in which a time offset is expected to be counted as left out.
        QTest::newRow("UDDF 3.2") << "dives_uddf32.uddf"
                                  << "GPS:1 samples:2 tankdata:1" << 1;
        QTest::newRow("UDDF 2.2") << "dives_uddf22.uddf"
                                  << "GPS:1 samples:1" << 0;
        // Metres and Celsius; sites in <divesites> named by their uuid.
        QTest::newRow("Subsurface") << "dives_subsurface.ssrf"
                                    << "GPS:1 cns:1 cylinder:1 otu:1 sac:2 samples:2" << 0;
        // Feet and Fahrenheit; the site in the dive itself, as older files have it.
        QTest::newRow("Subsurface, older, imperial") << "dives_subsurface_old.xml"
                                                     << "GPS:2 samples:1" << 0;
    }
    // All four files are held against the same ThreeDives, so a difference in format, in units or
    // in where the site is written must be gone once the file is read.
    void readFieldByField()
    {
        QFETCH(QString, file);
        const csv::DiveLog log = ReadFixture(file);
        // A failing check returns at once, so the rows below are indexed only after the read has
        // succeeded and their number is known.
        QVERIFY2(!log.Failed(), qPrintable(log.detail));
        // Three dives and one row ahead of them, which is why the loop compares row dive + 1 with
        // dive.
        QCOMPARE(log.rows.rows.size(), 4);
        QCOMPARE(log.rows.rows.first().size(), int(csv::DiveColumnCount));
        for (int dive = 0; dive < 3; ++dive)
            QCOMPARE(log.rows.rows[dive + 1], ThreeDives[dive]);
        QStringList leftOut;
        for (auto it = log.leftOut.cbegin(); it != log.leftOut.cend(); ++it)
            leftOut.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));
        QTEST(leftOut.join(' '), "leftOut");
        QTEST(log.offsetsLeftOut, "offsets");
        // The notes take two note lines at most: the values that count take
        // the seventh line and upward, each proposed as a number.
        QCOMPARE(log.roles, (std::vector<int>{1, 2, 3, 13, 4, 14, 5, 11, 10, 9, 8}));
        // The kinds are indexed by column. The unit is the one after conversion, so the fixture in
        // feet and Fahrenheit has to give metres and Celsius here too.
        QCOMPARE(log.kinds[csv::DiveMaxDepth].unit, QString("m"));
        QCOMPARE(log.kinds[csv::DiveWaterTemperature].unit, QString("°C"));
        QCOMPARE(log.kinds[csv::DiveNumber].kind, labels::ValueKind::Number);
        QVERIFY(!log.kinds[csv::DiveNotes].IsCounted());
    }

    // The dives planned as a CSV file's rows: into the logbook's own date
    // form, the times and the duration as entries hold them.
    void divesBecomeEntries()
    {
        const csv::ImportPlan plan = Plan(ReadFixture("dives_uddf32.uddf"));
        QVERIFY(!plan.IsRefused());
        QCOMPARE(plan.placed.size(), std::size_t(3));
        const store::Entry& first = plan.placed[0].second;
        // 2025-01-03 read year first and written as dd/MM/yyyy: the third of January, not the
        // first of March.
        QCOMPARE(first.Field(1), QString("03/01/2025"));
        QCOMPARE(first.Field(2), QString("10:05"));
        QCOMPARE(first.Field(3), QString("10:51"));
        QCOMPARE(first.Field(13), QString("00:46"));
        QCOMPARE(first.Field(11), QString("24.1 m"));
        QCOMPARE(first.Field(8), QString("4"));
        const store::Entry& second = plan.placed[1].second;
        // The notes are one cell with a line break in it. Their role is 5, and the second line
        // goes on into field 6.
        QCOMPARE(second.Field(5), QString("Strong current at the entry."));
        QCOMPARE(second.Field(6), QString("Saw a turtle near the wall."));
        // Past midnight: the duration is the dive's, not a day less.
        QCOMPARE(plan.placed[2].second.Field(13), QString("00:30"));
        // Three sound dives must not raise a warning either. If they do, the message shows how
        // many.
        QVERIFY2(plan.warnings.empty(), qPrintable(QString::number(plan.warnings.size())));
    }

    // What a dive cannot put into an entry leaves it out, named by its number.
    void problemDives()
    {
        // Three dives: the first has a number but no date, the second links to a site whose name
        // is 40 letters long, and the third has only a date.
        QByteArray uddf = "<uddf version='3.2.0'><divesite><site id='s'><name>" +
                          QByteArray(40, 'x') +
                          "</name></site></divesite><profiledata><repetitiongroup>"
                          "<dive><informationbeforedive><divenumber>1</divenumber>"
                          "</informationbeforedive></dive>"
                          "<dive><informationbeforedive><link ref='s'/>"
                          "<datetime>2025-02-01T09:00</datetime></informationbeforedive></dive>"
                          "<dive><informationbeforedive><datetime>2025-02-02T09:00</datetime>"
                          "</informationbeforedive></dive>"
                          "</repetitiongroup></profiledata></uddf>";
        const csv::ImportPlan plan = Plan(ReadBytes(uddf));
        // The problems stand in the order of the dives, so index 0 is the dive without a date and
        // index 1 the one with the long site name.
        QCOMPARE(plan.problems.size(), std::size_t(2));
        QCOMPARE(plan.problems[0].kind, csv::ImportIssue::Kind::NoDate);
        QCOMPARE(plan.problems[1].kind, csv::ImportIssue::Kind::LongerThanBox);
        // One dive's problem does not stop the others: the third is still placed.
        QCOMPARE(plan.placed.size(), std::size_t(1));
        const csv::ImportReport report = csv::DescribePlan(plan, "log.uddf", {}, "E");
        QVERIFY2(report.text.contains("dive 1: the dive has no date"), qPrintable(report.text));
        // The second dive has no divenumber in the file, so the 2 comes from its place among the
        // dives.
        QVERIFY2(report.text.contains("dive 2, Site:"), qPrintable(report.text));
    }

    // Two dives at one date and time both go in, and that is said.
    void sameStartBothImported()
    {
        // Neither dive has a number or a site, so date, time and duration are all there is, and
        // the two are identical.
        const QByteArray dive = "<dive date='2025-03-01' time='09:00:00' duration='40:00 min'/>";
        const csv::ImportPlan plan =
            Plan(ReadBytes("<divelog><dives>" + dive + dive + "</dives></divelog>"));
        QCOMPARE(plan.placed.size(), std::size_t(2));
        // One warning for the pair, not one for each dive, and a warning rather than a problem,
        // since both are placed.
        QCOMPARE(plan.warnings.size(), std::size_t(1));
        const QString report = csv::DescribePlan(plan, "log.xml", {}, "E").text;
        QVERIFY2(report.contains("dive 2: the same date and time as dive 1: both are imported"),
                 qPrintable(report));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("malformed") << QByteArray("<uddf><diver></uddf>") << Failure::Malformed;
        QTest::newRow("cut short")
            << QByteArray("<divelog><dives><dive number='1'>") << Failure::Malformed;
        // Well-formed XML, so it is the root element that has to give it away.
        QTest::newRow("neither format")
            << QByteArray("<?xml version='1.0'?><html><body/></html>") << Failure::NotADiveLog;
        // Fully expanded this is only 8 x 6 = 48 times "lol", 144 characters. It must be refused
        // for what it declares, not for the size it grows to.
        QTest::newRow("billion laughs")
            << QByteArray("<?xml version='1.0'?><!DOCTYPE uddf [<!ENTITY a 'lol'>"
                          "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;'>"
                          "]><uddf>&c;</uddf>")
            << Failure::Declaration;
        QTest::newRow("external entity")
            << QByteArray("<?xml version='1.0'?><!DOCTYPE uddf [<!ENTITY x SYSTEM "
                          "'file:///etc/passwd'>]><uddf><divesite><site id='s'><name>&x;</name>"
                          "</site></divesite></uddf>")
            << Failure::Declaration;
        // Forty nested elements inside the root, every one of them closed, so depth is the only
        // reason left to refuse it.
        QTest::newRow("too deep") << "<uddf>" + QByteArray("<a>").repeated(40) +
                                         QByteArray("</a>").repeated(40) + "</uddf>"
                                  << Failure::TooDeep;
        QTest::newRow("UDDF link to no one")
            << QByteArray("<uddf><profiledata><repetitiongroup><dive><informationbeforedive>"
                          "<link ref='nobody'/><datetime>2025-01-01T10:00</datetime>"
                          "</informationbeforedive></dive></repetitiongroup></profiledata></uddf>")
            << Failure::MissingLink;
        // The same failure as the UDDF link above, reached through an attribute: no site with the
        // id abc is listed.
        QTest::newRow("Subsurface site that is not there")
            << QByteArray("<divelog><dives><dive date='2025-01-01' divesiteid='abc'/></dives>"
                          "</divelog>")
            << Failure::MissingLink;
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        const csv::DiveLog log = ReadBytes(bytes);
        QTEST(log.failure, "failure");
        // Lines count from 1, and every refusal in the table has to name one.
        QVERIFY(log.line >= 1);
        // A refused file leaves no rows, not even when the fault comes after a dive has begun, as
        // in "cut short".
        QVERIFY(log.rows.rows.isEmpty());
        const QString said = csv::DescribeDiveLogFailure(log, "log.xml", "E");
        QVERIFY2(said.contains("log.xml"), qPrintable(said));
    }

    // Past 256 MiB a file is refused before a byte of it is parsed.
    void aHugeFileIsRefused()
    {
        QTemporaryDir dir;
        QFile huge(dir.filePath("huge.uddf"));
        // Open for both, because the same file object is written here and then handed to the
        // reader.
        QVERIFY(huge.open(QIODevice::ReadWrite));
        huge.write("<uddf>");
        // One byte past the limit, the smallest size that has to be refused.
        QVERIFY(huge.resize(csv::MaxDiveLogBytes + 1)); // sparse: no disk used
        // Back to the start, where the reader would find an opening uddf tag: only the size speaks
        // against the file.
        huge.seek(0);
        const csv::DiveLog log = csv::ReadDiveLog(huge, "E");
        QCOMPARE(log.failure, Failure::TooLarge);
        QVERIFY(csv::DescribeDiveLogFailure(log, "huge.uddf", "E").contains("256 MiB"));
    }

    void recognisedByContent_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("xml");
        QTest::newRow("declaration") << QByteArray("<?xml version='1.0'?><uddf/>") << true;
        // A UTF-8 byte order mark, a line end and blanks may all come before the first tag.
        QTest::newRow("mark and blanks") << QByteArray("\xEF\xBB\xBF\r\n  <divelog>") << true;
        QTest::newRow("CSV") << QByteArray("Date,Start\r\n") << false;
        // A tag inside a quoted cell does not count: the first character is the quote.
        QTest::newRow("CSV quoting a tag") << QByteArray("\"<b>\",x\r\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void recognisedByContent()
    {
        QFETCH(QByteArray, start);
        QTEST(csv::LooksLikeXml(start), "xml");
    }
};

// Makes a main without a GUI, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(DiveLogTest)
#include "tst_dive_log.moc"
