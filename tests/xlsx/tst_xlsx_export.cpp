// The spreadsheet export: cell types, formats, the header's frame, the total
// formula, widths, and a file that is whole or untouched.
#include "csv/csv_export.h"
#include "labels/defaults.h"
#include "labels/messages.h"
#include "store/entry_store.h"
#include "support/file_faults.h"
#include "support/logbook_bytes.h"
#include "xlsx/xlsx_export.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A member of a zip file, through unzip.
QByteArray Unzipped(const QString& zip, const QString& member)
{
    // With -p, unzip writes only the member's bytes to its standard output, so nothing needs to be
    // extracted to disk.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // A tool that is not installed, a run of more than ten seconds and a member the archive does
    // not hold all end in the same empty result. A test that expects a member to be absent
    // therefore has to read something else from the same file first, to show that unzip works.
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The worksheet of an .xlsx file, its shared strings put in their cells as
// inline strings: every text cell then reads <c ... t="inlineStr"><is><t>text</t>.
QByteArray Worksheet(const QString& zip)
{
    // A string's position in this list is the index by which cells refer to it, so the order of
    // sharedStrings.xml must be kept.
    QStringList strings;
    const QRegularExpression item(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"));
    for (auto it = item.globalMatch(QString::fromUtf8(Unzipped(zip, "xl/sharedStrings.xml")));
         it.hasNext();)
        strings.append(it.next().captured(1));
    QString sheet = QString::fromUtf8(Unzipped(zip, "xl/worksheets/sheet1.xml"));
    // A shared-string cell holds only an index: t="s"><v>4</v> stands for the fifth string,
    // counted from zero.
    const QRegularExpression shared(QStringLiteral("t=\"s\"><v>(\\d+)</v>"));
    // Each replacement changes the length of the sheet, so the search starts again on the new text
    // instead of iterating over old offsets. It ends because a replaced cell no longer has t="s".
    // An index past the list gives an empty text through value() rather than an assertion.
    for (QRegularExpressionMatch match = shared.match(sheet); match.hasMatch();
         match = shared.match(sheet))
        sheet.replace(match.capturedStart(), match.capturedLength(),
                      QStringLiteral("t=\"inlineStr\"><is><t>%1</t></is>")
                          .arg(strings.value(match.captured(1).toInt())));
    return sheet.toUtf8();
}

// The XML of one cell ("B2"), its attributes and content.
QString CellXml(const QByteArray& sheet, const QString& reference)
{
    // The quote right after the reference keeps "N2" from matching N20, and the lazy .*? stops at
    // the first closing tag. The dot has to match line breaks too, since a cell's text can hold
    // one (J3). A cell that was not written gives an empty string, which some tests check for.
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(reference),
                                  QRegularExpression::DotMatchesEverythingOption);
    return cell.match(QString::fromUtf8(sheet)).captured(0);
}

// An entry's fifteen fields, all empty but those given. Fields are numbered from 1, so a k outside
// 1 to 15 would index past the list. In the worksheet column A holds the entry number, so field k
// stands one column further on: field 1 in B, field 5 in F, field 13 in N, field 14 in O.
QStringList Fields(std::initializer_list<std::pair<int, QString>> values)
{
    QStringList fields(15);
    for (const auto& [k, text] : values)
        fields[k - 1] = text;
    return fields;
}

} // namespace

// Checks the export by reading the finished .xlsx back as XML. initTestCase makes one English
// export, whose path and worksheet the tests share and must not change; tests that need other
// entries or field kinds write a logbook in a temporary folder of their own. Expected cells are
// named by row: the header is row 1, the entries follow from row 2, and the totals come right
// after the last entry.
class XlsxExportTest : public QObject
{
    Q_OBJECT

private:
    // Holds the shared logbook and the files exported from it, and is removed with the test
    // object.
    QTemporaryDir m_dir;
    QByteArray m_sheet; // the worksheet of the English export
    QString m_target;

    // Exports the logbook of m_dir in a language into target.
    files::Status Export(const QString& language, const QString& target)
    {
        // Opened afresh for each export, so no state passes from one export to the next. A logbook
        // that does not open is returned as a failure, which the callers' checks on the status
        // then catch.
        store::EntryStore entries;
        if (!entries.OpenForReading(m_dir.filePath("Journal.DON"), QString()).Succeeded())
            return files::Status::Failure(files::Problem::Missing, "Journal.DON");
        const labels::LabelSet captions = labels::BuiltInLabels(language);
        // The field kinds are not given here, so the shared export shows what happens when no
        // field is declared as counting: only the duration column gets a total.
        return xlsx::ExportLogbook(
            entries,
            {csv::Header(captions), captions.Line(labels::TotalCaptionLine), language,
             labels::MessageText(labels::Message::XlsxTotalNote, language), "Journal"},
            target);
    }

private slots:
    // Qt Test runs this once before the other tests, and runs none of them if it fails. The
    // entries have the keys 0, 2 and 3 and fill rows 2, 3 and 4. The gap matters: row 3 is the
    // second entry but must show number 3, its key plus one. The "a\x01" literal is split before
    // "b" because b is a hexadecimal digit and would otherwise become part of the escape.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(
            test::WriteBytes(m_dir.filePath("Journal.DON"), test::LogbookBytes({
                                                                {0, Fields({{1, "05/04/2019"},
                                                                            {2, "8:05"},
                                                                            {3, "09:35"},
                                                                            {4, "=1+1"},
                                                                            {6, "a_x000D_b"},
                                                                            {13, "01:30"}})},
                                                                {2, Fields({{1, "31/02/2024"},
                                                                            {2, "ab"},
                                                                            {5, "@home, -3"},
                                                                            {8, "end_x0041_"},
                                                                            {9, "two\r\nlines"},
                                                                            {13, "1h"}})},
                                                                {3, Fields({{1, "1899-12-30"},
                                                                            {7, "a\x01"
                                                                                "b"},
                                                                            {12, QString(60, 'x')},
                                                                            {13, "25:15"}})},
                                                            })));
        m_target = m_dir.filePath("out.xlsx");
        QVERIFY(Export("E", m_target).Succeeded());
        m_sheet = Worksheet(m_target);
        // An empty worksheet means that unzip could not be run or that the member is missing.
        // Stopping here avoids one obscure failure per cell later.
        QVERIFY(!m_sheet.isEmpty());
    }

    // What each stored text becomes: a value where it reads as one, text otherwise.
    void cells_data()
    {
        // The expected column is a regular expression searched for anywhere in the cell's XML, so
        // literal signs such as + need a backslash. Fractions without an end are given as their
        // first digits, with no closing tag, which leaves the number of decimals written open.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected"); // a pattern over the cell's XML
        QTest::newRow("entry number") << "A3"
                                      << "<v>3</v>";
        // Days are counted as spreadsheets do: 43466 is 1 January 2019, and 94 days later is
        // 43560, 5 April. This also proves the day-first reading, since 4 May would be 43589. The
        // s attribute shows that the cell carries a format, without which the bare number would be
        // displayed.
        QTest::newRow("date value") << "B2"
                                    << "s=\"\\d+\"><v>43560</v>";
        QTest::newRow("no such day: text") << "B3"
                                           << "t=\"inlineStr\"><is><t>31/02/2024</t>";
        QTest::newRow("before 1900: text") << "B4"
                                           << "<t>1899-12-30</t>";
        // A time is a fraction of a day: 8:05 is 485 minutes, and 485 / 1440 = 0.336805... The
        // hour may have a single digit.
        QTest::newRow("time 8:05 as a value") << "C2"
                                              << "s=\"\\d+\"><v>0.336805";
        QTest::newRow("end time as a value") << "D2"
                                             << "s=\"\\d+\"><v>0.399305";
        // A spreadsheet decodes _x000D_ in a text as a carriage return. Writing the first
        // underscore as _x005F_ makes the typed characters come back as they were.
        QTest::newRow("a typed escape stays as typed") << "G2"
                                                       << "<t>a_x005F_x000D_b</t>";
        QTest::newRow("a typed escape at the very end") << "I3"
                                                        << "<t>end_x005F_x0041_</t>";
        // Only the carriage return is escaped; the line feed after it stays a real line break in
        // the XML.
        QTest::newRow("a CR kept, which XML would read as LF") << "J3"
                                                               << "<t>two_x000D_\nlines</t>";
        QTest::newRow("a control character, which XML cannot hold") << "H4"
                                                                    << "<t>a_x0001_b</t>";
        QTest::newRow("not a time: text") << "C3"
                                          << "<t>ab</t>";
        QTest::newRow("formula-looking text stays text") << "E2"
                                                         << "t=\"inlineStr\"><is><t>=1\\+1</t>";
        QTest::newRow("at sign and minus stay text") << "F3"
                                                     << "<t>@home, -3</t>";
        QTest::newRow("duration value") << "N2"
                                        << "<v>0.0625</v>";
        // 25:15 is 1515 minutes, and 1515 / 1440 = 1.05208..., so the whole day stays in the value
        // instead of wrapping round to 1:15.
        QTest::newRow("duration over a day") << "N4"
                                             << "<v>1.05208";
        QTest::newRow("unreadable duration: text") << "N3"
                                                   << "<t>1h</t>";
        QTest::newRow("print flag") << "Q2"
                                    << "<v>0</v>";
        // Row 5 is the header, three entries, then the totals. The duration total beside this
        // caption is 90 + 61 + 1515 = 1666 minutes, and 1666 / 1440 = 1.156944.
        QTest::newRow("total caption") << "A5"
                                       << "<t>Total</t>";
        // "1h" is no time: the logbook's Total (1:30 + 1:01 + 25:15) as a value, no formula.
        QTest::newRow("total of a logbook with a text duration") << "N5"
                                                                 << "<v>1.156944";
    }

    void cells()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        // A cell that is missing gives an empty text, which matches none of the patterns, so it
        // fails here with its reference in the message.
        const QString xml = CellXml(m_sheet, cell);
        QVERIFY2(xml.contains(QRegularExpression(expected)), qPrintable(cell + ": " + xml));
        // No cell is ever a formula: not even the total, with a duration that is text.
        QCOMPARE(m_sheet.count("<f>"), 0);
    }

    void sheetNamedAfterTheLogbook_data()
    {
        QTest::addColumn<QString>("logbook");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("as it is") << "Plong\u00E9es 2"
                                  << "Plong\u00E9es 2";
        // Each of the seven forbidden characters becomes one underscore, so the name keeps its
        // length.
        QTest::newRow("forbidden characters") << "a[b]c:d*e?f/g\\h"
                                              << "a_b_c_d_e_f_g_h";
        QTest::newRow("apostrophes at the ends") << "'Journal'"
                                                 << "Journal";
        QTest::newRow("31 characters at most") << QString(40, 'x') << QString(31, 'x');
        // The name has 32 characters. Cut to 31 it would end in the apostrophe, which a sheet name
        // may not do, so that goes too and 30 remain. Apostrophes must therefore be dropped after
        // the cut as well as before it.
        QTest::newRow("an apostrophe where it is cut")
            << QString(30, 'x') + "'y" << QString(30, 'x');
    }

    void sheetNamedAfterTheLogbook()
    {
        QFETCH(QString, logbook);
        QFETCH(QString, sheet);
        QCOMPARE(xlsx::SheetName(logbook), sheet);
    }

    void theSheetOfTheExportIsNamed()
    {
        const QByteArray workbook = Unzipped(m_target, "xl/workbook.xml");
        QVERIFY(workbook.contains("<sheet name=\"Journal\""));
        // The filter's range names the sheet quoted, as a name of digits needs.
        QVERIFY(workbook.contains("'Journal'!$A$1:$Q$4</definedName>"));
    }

    void totalIsASumWhenEveryDurationIsATimeAndANoteWhenNot()
    {
        // The total's note says why it is no sum.
        QVERIFY(Unzipped(m_target, "xl/comments1.xml").contains("not a sum of the column"));
        // A second logbook in which both durations read as times, to contrast with the shared one,
        // whose "1h" prevents a formula.
        QTemporaryDir dir;
        QVERIFY(test::WriteBytes(
            dir.filePath("Journal.DON"),
            test::LogbookBytes({{0, Fields({{13, "01:30"}})}, {1, Fields({{13, "25:15"}})}})));
        store::EntryStore entries;
        QVERIFY(entries.OpenForReading(dir.filePath("Journal.DON"), QString()).Succeeded());
        const labels::LabelSet captions = labels::BuiltInLabels("E");
        const QString target = dir.filePath("out.xlsx");
        QVERIFY(xlsx::ExportLogbook(entries,
                                    {csv::Header(captions), captions.Line(labels::TotalCaptionLine),
                                     "E", "note", "Journal"},
                                    target)
                    .Succeeded());
        const QByteArray sheet = Worksheet(target);
        // Two entries fill rows 2 and 3, so the sum stops at N3, just above its own row. The value
        // stored beside the formula is 1:30 + 25:15 = 1605 minutes, and 1605 / 1440 = 1.1145833;
        // programs that do not recalculate show that value.
        QVERIFY2(
            CellXml(sheet, "N4").contains(QRegularExpression("<f>SUM\\(N2:N3\\)</f><v>1.1145833")),
            qPrintable(CellXml(sheet, "N4")));
        // The note passed in is not used when the total is a sum. The empty result does mean an
        // absent member, as the worksheet was just read from the same file.
        QVERIFY(Unzipped(target, "xl/comments1.xml").isEmpty());
    }

    // An empty logbook's totals are the value 0, never a sum that would reach
    // its own row (a circular reference, which a spreadsheet refuses).
    void emptyLogbookTotalIsNoSumOfItself()
    {
        QTemporaryDir dir;
        QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), test::LogbookBytes({})));
        store::EntryStore entries;
        QVERIFY(entries.OpenForReading(dir.filePath("Journal.DON"), QString()).Succeeded());
        const labels::LabelSet captions = labels::BuiltInLabels("E");
        xlsx::Sheet sheet{csv::Header(captions), captions.Line(labels::TotalCaptionLine), "E",
                          "note", "Journal"};
        // The kinds are indexed from 0, so 13 is field 14, in column O. The last value asks for a
        // total. The duration in N is totalled without an entry here.
        sheet.kinds[13] = {labels::ValueKind::Time, "Nuit", "Night", "", true};
        const QString target = dir.filePath("out.xlsx");
        QVERIFY(xlsx::ExportLogbook(entries, sheet, target).Succeeded());
        const QByteArray xml = Worksheet(target);
        QCOMPARE(xml.count("<f>"), 0);
        // With no entries the totals stand in row 2, directly under the header. Both the
        // duration's total and that of the counted field must be plain zeros.
        for (const char* cell : {"N2", "O2"})
            QVERIFY2(CellXml(xml, cell).contains("<v>0</v>"), qPrintable(CellXml(xml, cell)));
    }

    // Each member's local header says what its central directory entry says
    // (a reader that streams the archive goes by the local headers alone).
    void localHeadersAgreeWithTheCentralDirectory()
    {
        const QByteArray zip = test::ReadBytes(m_target);
        // Zip numbers are little-endian. Going through unsigned char keeps a byte of 0x80 or more
        // from being sign-extended and spilling into the upper bits.
        const auto u16 = [&zip](qsizetype at) {
            return static_cast<quint16>(static_cast<unsigned char>(zip[at]) |
                                        static_cast<unsigned char>(zip[at + 1]) << 8);
        };
        const auto u32 = [&](qsizetype at) {
            return static_cast<quint32>(u16(at)) | static_cast<quint32>(u16(at + 2)) << 16;
        };
        // The end record closes the archive, so it is searched for from the back; the same four
        // bytes could also occur inside compressed data.
        const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
        QVERIFY(end > 0);
        const int members = u16(end + 10);
        QVERIFY(members > 5);
        // The end record gives the directory's offset at 16 and its size at 12. The next check
        // requires the two together to reach exactly the end record, with nothing in between.
        qsizetype entry = u32(end + 16);
        QCOMPARE(qsizetype(u32(end + 16) + u32(end + 12)), end);
        qsizetype expectedLocal = 0;
        for (int m = 0; m < members; ++m) {
            QCOMPARE(u32(entry), quint32(0x02014b50));
            const quint16 nameLength = u16(entry + 28);
            const QByteArray name = zip.mid(entry + 46, nameLength);
            // The directory entry stores at 42 where its member's local header begins. The members
            // are expected in the order of the directory, the first at offset 0.
            const qsizetype local = u32(entry + 42);
            QCOMPARE(local, expectedLocal); // members follow each other, nothing between
            QCOMPARE(u32(local), quint32(0x04034b50));
            // Version needed, flags, method, time, date, CRC, both sizes, the name's length.
            QVERIFY2(zip.mid(local + 4, 22) == zip.mid(entry + 6, 22), name.constData());
            // The fixed part of a local header is 30 bytes, and the name follows it. The directory
            // entry has a longer fixed part of 46 bytes, because it also holds a version made by,
            // which is why the fields compared above start at 6 there and at 4 here.
            QCOMPARE(zip.mid(local + 30, u16(local + 26)), name);
            QCOMPARE(u16(local + 6) & 0x0008, 0); // sizes in the header, no data descriptor
            // The next member starts after this one's fixed header, name, extra field and
            // compressed data. The size at 18 can be relied on only because the flag checked above
            // is clear.
            expectedLocal = local + 30 + u16(local + 26) + u16(local + 28) + u32(local + 18);
            // A directory entry's name is followed by its extra field and its comment, whose
            // lengths stand at 30 and 32. Both must be skipped to land on the next signature.
            entry += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
        }
        // The last member ends where the directory begins, so no stray bytes lie between them.
        QCOMPARE(expectedLocal, qsizetype(u32(end + 16)));
    }

    // A field that counts: a value alone is a number (its unit after it) or
    // a time cell, any other text stays text; a total that means something is a sum.
    void fieldsThatCountAreValues()
    {
        QTemporaryDir dir;
        QVERIFY(
            test::WriteBytes(dir.filePath("Journal.DON"),
                             test::LogbookBytes({{0, Fields({{5, "32,5 m"}, {14, "1:30"}})},
                                                 {1, Fields({{5, "about 9 m"}, {14, "0:45"}})}})));
        store::EntryStore entries;
        QVERIFY(entries.OpenForReading(dir.filePath("Journal.DON"), QString()).Succeeded());
        const labels::LabelSet captions = labels::BuiltInLabels("E");
        xlsx::Sheet sheet{csv::Header(captions), captions.Line(labels::TotalCaptionLine), "E",
                          "note", "Journal"};
        // Index 4 is field 5, in column F. The last value is false: the depths are written as
        // numbers but get no total.
        sheet.kinds[4] = {labels::ValueKind::Number, "Profondeur", "Depth", "m", false};
        sheet.kinds[13] = {labels::ValueKind::Time, "Nuit", "Night", "", true};
        const QString target = dir.filePath("out.xlsx");
        QVERIFY(xlsx::ExportLogbook(entries, sheet, target).Succeeded());
        const QByteArray xml = Worksheet(target);
        // "32,5 m" loses its unit and its decimal comma becomes a point. A number cell has no t
        // attribute, whereas a text cell would carry one.
        QVERIFY2(CellXml(xml, "F2").contains("<v>32.5</v>") && !CellXml(xml, "F2").contains("t=\""),
                 qPrintable(CellXml(xml, "F2")));
        QVERIFY2(CellXml(xml, "F3").contains("<t>about 9 m</t>"), qPrintable(CellXml(xml, "F3")));
        QVERIFY2(CellXml(xml, "O2").contains("<v>0.0625</v>"), qPrintable(CellXml(xml, "O2")));
        // 1:30 + 0:45 is 135 minutes, and 135 / 1440 = 0.09375.
        QVERIFY2(CellXml(xml, "O4").contains(QRegularExpression("<f>SUM\\(O2:O3\\)</f><v>0.09375")),
                 qPrintable(CellXml(xml, "O4")));
        // No cell is written at all, not even an empty one with a format.
        QVERIFY(CellXml(xml, "F4").isEmpty()); // a depth's total means nothing
    }

    // One reading of a field that counts, as the statistics and the page
    // totals read it; what does not read stays text and is said under the totals.
    void fieldsThatCountReadOneWay()
    {
        QTemporaryDir dir;
        QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"),
                                 test::LogbookBytes({{0, Fields({{5, "1e3"}, {14, "12:5"}})},
                                                     {1, Fields({{5, ".5"}, {14, "0:45"}})},
                                                     {2, Fields({{5, "NaN"}, {14, "1:60"}})},
                                                     {3, Fields({{5, "2 paliers"}})}})));
        store::EntryStore entries;
        QVERIFY(entries.OpenForReading(dir.filePath("Journal.DON"), QString()).Succeeded());
        const labels::LabelSet captions = labels::BuiltInLabels("E");
        xlsx::Sheet sheet{csv::Header(captions), captions.Line(labels::TotalCaptionLine), "E",
                          "note", "Journal"};
        // The unit is empty here, yet "2 paliers" must still be read as 2.
        sheet.kinds[4] = {labels::ValueKind::Number, "Paliers", "Stops", "", true};
        sheet.kinds[13] = {labels::ValueKind::Time, "Nuit", "Night", "", true};
        const QString target = dir.filePath("out.xlsx");
        QVERIFY(xlsx::ExportLogbook(entries, sheet, target).Succeeded());
        const QByteArray xml = Worksheet(target);
        // Four entries fill rows 2 to 5, so the totals stand in row 6 and the counts of unread
        // texts in row 7. An exponent is not accepted as a number, though a general number parser
        // would read 1e3 as 1000.
        QVERIFY2(CellXml(xml, "F2").contains("<t>1e3</t>"), qPrintable(CellXml(xml, "F2")));
        QVERIFY2(CellXml(xml, "F3").contains("<v>0.5</v>"), qPrintable(CellXml(xml, "F3")));
        QVERIFY2(CellXml(xml, "F4").contains("<t>NaN</t>"), qPrintable(CellXml(xml, "F4")));
        QVERIFY2(CellXml(xml, "F5").contains("<v>2</v>"), qPrintable(CellXml(xml, "F5")));
        QVERIFY2(CellXml(xml, "O2").contains("<t>12:5</t>"), qPrintable(CellXml(xml, "O2")));
        // The totals: 2.5 stops and 0:45 of night, as everywhere.
        QVERIFY2(CellXml(xml, "F6").contains(QRegularExpression("<f>SUM\\(F2:F5\\)</f><v>2.5</v>")),
                 qPrintable(CellXml(xml, "F6")));
        // Only 0:45 reads as a time: 45 / 1440 = 0.03125. Minutes need two digits and must stay
        // below 60, so "12:5" and "1:60" are left out.
        QVERIFY2(CellXml(xml, "O6").contains("<v>0.03125</v>"), qPrintable(CellXml(xml, "O6")));
        // The two are "1e3" and "NaN". In column O they are "12:5" and "1:60"; the fourth entry's
        // empty field is not counted as unread.
        QVERIFY2(CellXml(xml, "F7").contains("<t>2 not counted</t>"),
                 qPrintable(CellXml(xml, "F7")));
        QVERIFY2(CellXml(xml, "O7").contains("<t>2 not counted</t>"),
                 qPrintable(CellXml(xml, "O7")));
        // The search is case-sensitive, so the typed "NaN" passes while a number written as nan
        // would be caught. The < after inf limits that check to the end of a value.
        QVERIFY(!xml.contains("nan") && !xml.contains("inf<"));
    }

    void headerFrozenFilteredAndSized()
    {
        QVERIFY(CellXml(m_sheet, "B1").contains("<t>Date</t>"));
        QVERIFY(m_sheet.contains(
            "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
        // The range ends at row 4, the last entry. The totals in row 5 stay outside it, so
        // filtering does not hide them.
        QVERIFY(m_sheet.contains("<autoFilter ref=\"A1:Q4\"/>"));
        // The remarks' 60 characters widen their column; a short one stays narrow.
        QVERIFY(m_sheet.contains(QStringLiteral("<col min=\"13\" max=\"13\" width=\"%1")
                                     .arg(xlsx::ColumnWidth(60))
                                     .toUtf8()));
        // Widths are held between 6 and 60, whatever the length of the text.
        QCOMPARE(xlsx::ColumnWidth(500), 60.0);
        QCOMPARE(xlsx::ColumnWidth(0), 6.0);
        const QByteArray styles = Unzipped(m_target, "xl/styles.xml");
        // The brackets let the hours run past 24, so 25:15 is shown as such; the plain hh:mm of
        // the next check suits times of day.
        QVERIFY(styles.contains("formatCode=\"[h]:mm\""));
        QVERIFY(styles.contains("formatCode=\"hh:mm\""));
        QVERIFY(styles.contains("formatCode=\"yyyy-mm-dd\""));
    }

    // French: French captions and day-first dates.
    void frenchCaptionsAndDates()
    {
        // A file of its own, so that the English export the other tests read is not overwritten.
        const QString target = m_dir.filePath("fr.xlsx");
        QVERIFY(Export("F", target).Succeeded());
        const QByteArray sheet = Worksheet(target);
        QVERIFY(CellXml(sheet, "A1").contains("<t>Page n"));
        QVERIFY(Unzipped(target, "xl/styles.xml").contains("formatCode=\"dd/mm/yyyy\""));
    }

    // A target that cannot be written keeps what it held.
    void failureLeavesTheTargetAsItWas()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath("kept.xlsx");
        QVERIFY(test::WriteBytes(target, "older"));
        QVERIFY(test::MakeFolderReadOnly(folder.path()));
        const files::Status status = Export("E", target);
        // Made writable again before anything can leave the function, since QSKIP and a failed
        // check both return at once and the temporary folder could not then be removed.
        test::MakeFolderWritable(folder.path());
        // Some users, such as root, are not held back by the folder's permissions. The export then
        // succeeds and there is no failure to examine.
        if (status.Succeeded())
            QSKIP("this user writes in read-only folders");
        QCOMPARE(test::ReadBytes(target), QByteArray("older"));
        // The old file must also be the only one left: a failed export leaves no partial or
        // temporary file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.xlsx"});
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(XlsxExportTest)
#include "tst_xlsx_export.moc"
