// The printed logbook's pages: headings, boxes, text positions in millimetres, the total line.
#include "printing/printed_logbook.h"
#include "support/pdf_pages.h"

#include <QCryptographicHash>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using printing::Outcome;
using printing::Printout;

namespace {

// Builds a printout whose texts can each be found again on the page. Fields are numbered from 1,
// and the entry at index i is "day" i + 1, so the fifth box starts with "day5". The other fields
// are alike in all entries, and counting "Lyon" or "Date" therefore counts the entries printed.
Printout Sample(int entries, bool withTotal = false)
{
    Printout printout;
    printout.captions = {"Mon carnet", "Journal", "Date",    "Start",  "End",  "Place",
                         "Duration",   "Notes",   "Remarks", "Others", "Total"};
    for (int i = 0; i < entries; ++i) {
        store::Entry entry;
        entry.Field(1) = QStringLiteral("day%1").arg(i + 1);
        entry.Field(2) = "08:00";
        entry.Field(3) = "09:30";
        entry.Field(4) = "Lyon";
        // Fields 5 to 11 are the seven note lines: k = 5 gives "note1" and k = 11 gives "note7".
        for (int k = 5; k <= 11; ++k)
            entry.Field(k) = QStringLiteral("note%1").arg(k - 4);
        entry.Field(12) = "remark";
        entry.Field(13) = "01:30";
        entry.Field(14) = "Ann";
        entry.Field(15) = "hidden.jpg";
        printout.entries.push_back(entry);
    }
    printout.withTotal = withTotal;
    // The total's text is handed over ready made and does not follow the entries: it agrees with
    // their 01:30 each only when there are three of them.
    printout.totalText = " 4:30";
    return printout;
}

// Paints into an A4 PDF without margins, so that the page is the printable area.
Outcome PaintPdf(const QString& path, const Printout& printout,
                 const QPageSize& size = QPageSize(QPageSize::A4))
{
    // The writer is local and gone when the function returns, so the caller reads back a file that
    // nothing holds open.
    QPdfWriter writer(path);
    writer.setPageSize(size);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return printing::PaintPrintout(writer, printout);
}

bool Near(double actual, double expected, double tolerance = 0.8)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

// Most of these tests follow one path: fill a Printout, paint it into a PDF in a temporary folder
// of the test's own, and read the words back with their places in millimetres from the page's top
// left corner. The pure calculations, centring and page codes, are called directly, and cancelling
// or failing is judged by the Outcome. A slot named with _data is no test: Qt Test runs it first
// and then calls the slot of the same name once for each row.
class PrintedLogbookTest : public QObject
{
    Q_OBJECT

private slots:
    void centredLine_data();
    void centredLine();
    void fourBoxesToAPageWithHeadings();
    void textLinesStandWhereTheLayoutPutsThem();
    void longFieldsShrinkOrWrapNeverCut_data();
    void longFieldsShrinkOrWrapNeverCut();
    void longCaptionsNeverOverValues();
    void pageCodesChainThePages();
    void certificationAndCodeOnEveryPage();
    void columnsOneLinePerEntry();
    void historyNumbersPrinted();
    void columnsNeverOverlap_data();
    void columnsNeverOverlap();
    void boxesAreFramedAt199By55Millimetres();
    void totalLineFollowsTheLastBox();
    void smallPageIsScaledDownWhole();
    void pagesWithTotalsAddUp_data();
    void pagesWithTotalsAddUp();
    void fieldsThatCountAreReadOneWay();
    void letterPageWithMarginsIsNotScaled();
    void cancelledPrintoutIsAbandoned();
    void deviceThatCannotBeOpenedFails();
};

// The spaces before a text are half of what the line has left over, a half going to the even
// number: 75 - 20 leaves 55, so 27.5 becomes 28, while 80 - 23 leaves 57, so 28.5 becomes 28 as
// well.
void PrintedLogbookTest::centredLine_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("spaces");
    QTest::newRow("20 of 75: 27.5 goes to the even 28") << 20 << 75 << 28;
    QTest::newRow("21 of 75") << 21 << 75 << 27;
    QTest::newRow("25 of 80: 27.5 goes to 28") << 25 << 80 << 28;
    QTest::newRow("23 of 80: 28.5 goes to 28") << 23 << 80 << 28;
    // Rounding halves up would give 1 here, so this row and the 28.5 one tell the two ways of
    // rounding apart.
    QTest::newRow("74 of 75: 0.5 goes to 0") << 74 << 75 << 0;
    // Here 75 - 90 is negative: no space is put before the text, and the text is not shortened
    // either.
    QTest::newRow("longer than the line") << 90 << 75 << 0;
}

void PrintedLogbookTest::centredLine()
{
    QFETCH(int, length);
    QFETCH(int, width);
    QFETCH(int, spaces);
    const QString text(length, 'x');
    // Spaces are expected before the text only; padding after it would fail the comparison.
    QCOMPARE(printing::CentredLine(text, width), QString(spaces, ' ') + text);
}

void PrintedLogbookTest::fourBoxesToAPageWithHeadings()
{
    QTemporaryDir dir;
    // Five entries are one more than a page holds: four boxes go on the first page and one on the
    // second.
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), Sample(5)), Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    QCOMPARE(pages.size(), std::size_t(2));
    for (const test::PdfPage& page : pages) {
        // The captions at the head are counted on both pages, since they must be repeated and not
        // only open the printout.
        QCOMPARE(test::Find(page, "Mon").size(), std::size_t(1));
        QCOMPARE(test::Find(page, "Journal").size(), std::size_t(1));
    }
    // Each box prints the "Date" caption once, so its count is the number of boxes on the page.
    QCOMPARE(test::Find(pages[0], "Date").size(), std::size_t(4));
    QCOMPARE(test::Find(pages[1], "Date").size(), std::size_t(1));
    QCOMPARE(test::Find(pages[1], "day5").size(), std::size_t(1));
    // The photo list is not printed, nor a total line without its switch.
    QVERIFY(test::Find(pages[0], "hidden.jpg").empty());
    // Looked for on the last page, where a total line would stand. Sample sets totalText even now,
    // so it is withTotal alone that keeps the line away.
    QVERIFY(test::Find(pages[1], "Total").empty());
}

void PrintedLogbookTest::textLinesStandWhereTheLayoutPutsThem()
{
    QTemporaryDir dir;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), Sample(4)), Outcome::Printed);
    const test::PdfPage page = test::PdfWords(dir.filePath("out.pdf")).at(0);
    // The heading at 1 mm from the top, preceded by spaces.
    const QRectF heading = test::Find(page, "Mon").at(0).mm;
    QVERIFY2(Near(heading.top(), 1, 1.5), qPrintable(QString::number(heading.top())));
    // The heading is centred by the spaces in front of it, so its first word starts well away from
    // the left edge.
    QVERIFY(heading.left() > 40);
    for (int slot = 0; slot < 4; ++slot) {
        // Boxes start every 65 mm from 10 mm down: 10, 75, 140 and 205. The expected tops below
        // are offsets from this one.
        const double top = slot * 65 + 10;
        const QRectF date = test::Find(page, "Date").at(slot).mm;
        QVERIFY2(Near(date.left(), 5), qPrintable(QString::number(date.left())));
        QVERIFY2(Near(date.top(), top + 1), qPrintable(QString::number(date.top())));
        // The value is a word of its own, apart from its caption at 5 mm, so its left edge can be
        // measured by itself.
        QVERIFY(
            Near(test::Find(page, QStringLiteral("day%1").arg(slot + 1)).at(0).mm.left(), 33, 1.5));
        QVERIFY(Near(test::Find(page, "End").at(slot).mm.left(), 54));
        QVERIFY(Near(test::Find(page, "Duration").at(slot).mm.left(), 100));
        QVERIFY(Near(test::Find(page, "Start").at(slot).mm.top(), top + 6));
        QVERIFY(Near(test::Find(page, "Place").at(slot).mm.top(), top + 11));
        QVERIFY(Near(test::Find(page, "Notes").at(slot).mm.top(), top + 16));
        // The seven note lines one line apart, the last above the remarks at top + 42.
        const QRectF last = test::Find(page, "note7").at(slot).mm;
        // From 16 to 42 mm below the box's top there are 26 mm for seven note lines, so a line can
        // take about 3.7 mm at most before the last one runs into the remarks.
        QVERIFY2(last.bottom() < top + 42, qPrintable(QString::number(last.bottom() - top)));
        QVERIFY(Near(test::Find(page, "Remarks").at(slot).mm.top(), top + 42));
        QVERIFY(Near(test::Find(page, "Others").at(slot).mm.top(), top + 48));
    }
}

void PrintedLogbookTest::longFieldsShrinkOrWrapNeverCut_data()
{
    // Each row puts one text into one field and gives the rectangle it must stay in. Left and
    // right are measured on the page, top and bottom from the box's top.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left"); // the place of the field's text, in mm
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top"); // below the box's top
    QTest::addColumn<double>("bottom");
    const QString capitals = QString(107, 'M');
    const QString wide = QString(107, 'W');
    QString words;
    // Five characters are added at a time until there are 100: twenty groups of four W, which is
    // 80 letters once the spaces are taken out.
    while (words.size() < 100)
        words += "WWWW ";
    // clang-format off
    QTest::newRow("remarks: 107 capitals shrink") << 12 << capitals << 30.0 << 199.0 << 42.0 << 48.0;
    QTest::newRow("remarks: 107 W wrap") << 12 << wide << 30.0 << 199.0 << 42.0 << 48.0;
    QTest::newRow("remarks: words wrap at spaces") << 12 << words << 30.0 << 199.0 << 42.0 << 48.0;
    // Field 7 is the third note line. Its bounds are those of the whole notes block, because a
    // wrapped line may take more height there but must not reach the remarks at 42.
    QTest::newRow("a note line: 107 W") << 7 << wide << 30.0 << 199.0 << 16.0 << 42.0;
    // The right bound is where the next caption on the line begins: 54 for "End" here, and 100 for
    // "Duration" in the row below.
    QTest::newRow("start: long") << 2 << QString(40, '8') << 30.0 << 54.0 << 6.0 << 11.0;
    QTest::newRow("end: long") << 3 << QString(40, '9') << 75.0 << 100.0 << 6.0 << 11.0;
    QTest::newRow("duration: long") << 13 << QString(107, '7') << 120.0 << 199.0 << 6.0 << 11.0;
    // clang-format on
}

void PrintedLogbookTest::longFieldsShrinkOrWrapNeverCut()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QTemporaryDir dir;
    Printout printout = Sample(1);
    printout.entries[0].Field(field) = text;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const test::PdfPage page = test::PdfWords(dir.filePath("out.pdf")).at(0);
    // Every character is printed, within the field's place (the box at 10 mm).
    QString printed;
    QRectF extent;
    // Reading the PDF gives words without the spaces between them, so the comparison is made on
    // the letters alone.
    const QString kept = QString(text).remove(' ');
    for (const test::PdfWord& word : page) {
        QString letters = word.text;
        // A colon read together with the value is not part of the field's text and must not count
        // as a letter of it.
        letters.remove(':');
        // Picks the pieces of the long text out of the page: one repeated letter, found in the
        // text, and below 10 mm so that the headings stay out. The test for empty comes first,
        // because a lone colon leaves nothing and at(0) needs a character.
        if (!letters.isEmpty() && QString(kept).contains(letters) &&
            letters.count(letters.at(0)) == letters.size() && word.mm.top() > 10) {
            printed += letters;
            // Grows to the rectangle round all pieces, so that a single piece out of place is
            // enough to break the bounds below.
            extent = extent.isNull() ? word.mm : extent.united(word.mm);
        }
    }
    // The pieces of all lines must add up to the whole text: fewer letters mean that it was cut,
    // more that some were printed twice.
    QCOMPARE(printed.size(), kept.size());
    QVERIFY2(extent.left() >= left - 0.5 && extent.right() <= right + 0.5,
             qPrintable(QString("%1 to %2").arg(extent.left()).arg(extent.right())));
    // The box starts at 10 mm, so the remarks' 42 to 48 become 52 to 58 on the page, with half a
    // millimetre of slack at either end.
    QVERIFY2(extent.top() >= 10 + top - 0.5 && extent.bottom() <= 10 + bottom + 0.5,
             qPrintable(QString("%1 to %2").arg(extent.top() - 10).arg(extent.bottom() - 10)));
}

// A pilot's captions, longer than the space before their values: set smaller
// and wrapped there, each value where it always is.
void PrintedLogbookTest::longCaptionsNeverOverValues()
{
    QTemporaryDir dir;
    Printout printout = Sample(1);
    printout.captions.date = "Aircraft type and registration";
    printout.captions.end = "Arrival at the stand";
    printout.captions.duration = "Total time of the flight";
    printout.captions.remarks = "Remarks and endorsements";
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const test::PdfPage page = test::PdfWords(dir.filePath("out.pdf")).at(0);
    // Gives the largest right edge among all finds of the words. A word that is not on the page
    // adds nothing, and if none is found the result is 0, which passes any "less than" check. That
    // is why the words are also counted at the end.
    const auto rightmost = [&](const QStringList& words) {
        double right = 0;
        for (const QString& word : words) {
            for (const test::PdfWord& found : test::Find(page, word))
                right = std::max(right, found.mm.right());
        }
        return right;
    };
    const double value = test::Find(page, "day1").at(0).mm.left();
    QVERIFY(Near(value, 33, 1.5));
    // "and" stands in the remarks' caption too. Both captions have the same space, from 5 to 30
    // mm, so every find must end before 30.
    QVERIFY2(rightmost({"Aircraft", "type", "and", "registration"}) < 30,
             qPrintable(QString::number(rightmost({"registration"}))));
    // The values of "End" and "Duration" start at 75 and 120 mm, so their captions must end before
    // that.
    QVERIFY(rightmost({"Arrival", "stand"}) < 75);
    QVERIFY(rightmost({"Total", "flight"}) < 120);
    QVERIFY(rightmost({"Remarks", "endorsements"}) < 30);
    // "remark" is the entry's own text; the caption's word is "Remarks", which Find keeps apart.
    QVERIFY(Near(test::Find(page, "remark").at(0).mm.left(), 33, 1.5));
    // Every word of the captions is printed.
    for (const char* word : {"registration", "stand", "flight", "endorsements"})
        QCOMPARE(test::Find(page, word).size(), std::size_t(1));
}

// Each page's code hashes the previous page's code and its entries as stored:
// a change shows on its page and on every later one, never on an earlier one.
void PrintedLogbookTest::pageCodesChainThePages()
{
    // Nine entries make pages of four, four and one. They are numbered from 2 to 10, so the third
    // page starts and ends with entry 10, and a code built from the index instead of the number
    // would not match.
    Printout printout = Sample(9);
    for (int i = 0; i < 9; ++i)
        printout.numbers.push_back(i + 2);
    const std::vector<printing::PageCode> codes = printing::PageCodes(printout);
    QCOMPARE(codes.size(), std::size_t(3));
    QCOMPARE(codes[2].firstEntry, 10);
    QCOMPARE(codes[2].lastEntry, 10);
    // The first page's code, made again from what the documentation says.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // No earlier code goes into the first page's hash, so it starts with the first entry. The
    // number is two bytes, the low one first: entry 2 is 02 00.
    for (int i = 0; i < 4; ++i) {
        const int number = i + 2;
        hash.addData(QByteArray(1, char(number)) + QByteArray(1, '\0'));
        for (const QString& field : printout.entries[i].fields) {
            const QByteArray stored = field.toLatin1();
            // Each text is preceded by its length in one byte, so "08:00" is hashed as 05 and its
            // five characters. Without the length, a character moved from the end of one field to
            // the start of the next would leave the hash as it was.
            hash.addData(QByteArray(1, char(stored.size())) + stored);
        }
    }
    // Eight hexadecimal digits are printed, the first four bytes of the SHA-256 result.
    QCOMPARE(codes[0].code, QString::fromLatin1(hash.result().toHex().left(8)));
    Printout changed = printout;
    // Index 5 is the sixth entry, on the second page. The third page's own entry is untouched, so
    // its code can change only through the code of the page before.
    changed.entries[5].Field(12) = "remark!";
    const std::vector<printing::PageCode> after = printing::PageCodes(changed);
    QCOMPARE(after[0].code, codes[0].code);
    QVERIFY(after[1].code != codes[1].code);
    QVERIFY(after[2].code != codes[2].code);
}

void PrintedLogbookTest::certificationAndCodeOnEveryPage()
{
    QTemporaryDir dir;
    // Six entries leave the second page with two boxes, which shows that the certification keeps
    // its place at the foot and does not move up under the last box.
    Printout printout = Sample(6, true);
    printout.certify = true;
    printout.certification = {"I certify that the entries on this page are true.", "Sam Diver",
                              "Name", "Signature", "Date"};
    printout.pageCodes = true;
    printout.codeCaption = "Page code: %1";
    // The page totals and the total line are switched on as well, so that the certification and
    // the code must share the foot of the page with them.
    printout.pageTotals = true;
    printout.totalsCaptions = {"page %1 / %2", "Page",    "Forward", "To date",
                               "Printed",      "Carried", "Grand",   "%1 / %2"};
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    QCOMPARE(pages.size(), std::size_t(2));
    // The codes are calculated here without a device and must be the very ones that the painting
    // prints.
    const std::vector<printing::PageCode> codes = printing::PageCodes(printout);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The fourth box's place ends at 10 + 3 * 65 + 55 = 260 mm, and an A4 page is 297 mm high.
        const auto certify = test::Find(pages[p], "certify");
        QCOMPARE(certify.size(), std::size_t(1));
        // Below the fourth box's place, on the page.
        QVERIFY2(certify[0].mm.top() > 260 && certify[0].mm.bottom() < 297,
                 qPrintable(QString::number(certify[0].mm.top())));
        QCOMPARE(test::Find(pages[p], "Diver").size(), std::size_t(1));
        const auto code = test::Find(pages[p], codes[p].code);
        QCOMPARE(code.size(), std::size_t(1));
        QVERIFY(code[0].mm.top() > certify[0].mm.top());
    }
}

namespace {

// Does what PaintPdf does, on A4 turned to 297 by 210 mm, which gives the table of columns its
// width.
Outcome PaintLandscape(const QString& path, const Printout& printout)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return printing::PaintPrintout(writer, printout);
}

// The numbers run beside the entries, one for each at the same index, so the two lists must be of
// the same length.
Printout ColumnsSample(int entries)
{
    Printout printout = Sample(entries);
    printout.layout = printing::Layout::Columns;
    printout.numberHeading = "No.";
    for (int i = 0; i < entries; ++i)
        printout.numbers.push_back(i + 1);
    return printout;
}

} // namespace

// One row an entry under the headings, in the order of the columns; a long
// remark wraps in its column, the row growing; the pages break between rows.
void PrintedLogbookTest::columnsOneLinePerEntry()
{
    QTemporaryDir dir;
    Printout printout = ColumnsSample(40);
    // Field 11 is the note line with "note7". Naming it here gives it a column; the other note
    // lines get none.
    printout.countedColumns = {{11, "Max depth (m)"}};
    // The second entry gets the long remark, so the row that must move down for it is "day3".
    printout.entries[1].Field(12) = QString(107, 'W');
    QCOMPARE(PaintLandscape(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    QVERIFY(pages.size() >= 2);
    const test::PdfPage& first = pages[0];
    double left = 0;
    // The headings are listed in the order expected on paper, each having to start further right
    // than the one before. "Max" is the first word of the counted column's heading.
    for (const char* heading :
         {"No.", "Date", "Start", "End", "Duration", "Place", "Others", "Max", "Remarks"}) {
        const auto found = test::Find(first, heading);
        QVERIFY2(!found.empty(), heading);
        QVERIFY2(found[0].mm.left() > left, heading);
        left = found[0].mm.left();
    }
    // The note lines that do not count are not printed; the one that counts is.
    QVERIFY(test::Find(first, "note1").empty());
    // "Lyon" is in every entry, so equal counts mean that the counted field is printed in each row
    // of the page.
    QCOMPARE(test::Find(first, "note7").size(), test::Find(first, "Lyon").size());
    // Each cell under its heading.
    const double place = test::Find(first, "Place").at(0).mm.left();
    for (const test::PdfWord& word : test::Find(first, "Lyon"))
        QVERIFY(Near(word.mm.left(), place, 0.5));
    // The long remark: every letter printed, in lines within the remarks' column.
    const double remarks = test::Find(first, "Remarks").at(0).mm.left();
    int letters = 0;
    double top = 1000, bottom = 0;
    for (const test::PdfWord& word : first) {
        // Words made of W alone are pieces of the long remark. Pieces of one or two letters are
        // passed over, and would then be missing from the 107.
        if (word.text.count('W') == word.text.size() && word.text.size() > 2) {
            letters += static_cast<int>(word.text.size());
            QVERIFY(word.mm.left() >= remarks - 0.5 && word.mm.right() <= 292.5);
            top = std::min(top, word.mm.top());
            bottom = std::max(bottom, word.mm.bottom());
        }
    }
    QCOMPARE(letters, 107);
    // The row after the wrapped remark must start below its last line.
    const double day3 = test::Find(first, "day3").at(0).mm.top();
    QVERIFY2(day3 > bottom, qPrintable(QString("%1 %2").arg(day3).arg(bottom)));
    // More rows a page than boxes, and every entry printed once.
    QVERIFY(test::Find(first, "Lyon").size() > 4);
    // Summed over all pages, this shows that no entry is lost or repeated where a page breaks.
    std::size_t rows = 0;
    for (const test::PdfPage& page : pages)
        rows += test::Find(page, "Lyon").size();
    QCOMPARE(rows, std::size_t(40));
    // The page codes follow the pages the columns make.
    QPdfWriter writer(dir.filePath("again.pdf"));
    // Where the rows break depends on the page, so this writer is set up exactly as in
    // PaintLandscape; with another size or orientation the ranges need not match the pages painted
    // above.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QCOMPARE(printing::PageRanges(writer, printout).size(), pages.size());
}

// The entries' numbers in the history: a column beside the entry's own, and
// after it in the box's corner with the pages' totals; none when unknown.
void PrintedLogbookTest::historyNumbersPrinted()
{
    QTemporaryDir dir;
    Printout columns = ColumnsSample(3);
    // Numbers above 100 cannot be taken for the entries' own 1 to 3 when they are looked for on
    // the page.
    columns.historyNumbers = {101, 102, 103};
    columns.historyHeading = "History";
    QCOMPARE(PaintLandscape(dir.filePath("columns.pdf"), columns), Outcome::Printed);
    const test::PdfPage table = test::PdfWords(dir.filePath("columns.pdf")).at(0);
    const auto heading = test::Find(table, "History");
    QCOMPARE(heading.size(), std::size_t(1));
    QVERIFY(heading[0].mm.left() > test::Find(table, "No.").at(0).mm.left());
    QVERIFY(heading[0].mm.left() < test::Find(table, "Date").at(0).mm.left());
    QVERIFY(Near(test::Find(table, "102").at(0).mm.left(), heading[0].mm.left(), 0.5));

    Printout boxes = Sample(1);
    boxes.pageTotals = true;
    boxes.numbers = {7};
    boxes.historyNumbers = {107};
    boxes.totalsCaptions = {"page %1 / %2", "Page",    "Forward", "To date",
                            "Printed",      "Carried", "Grand",   "%1 / %2"};
    QCOMPARE(PaintPdf(dir.filePath("boxes.pdf"), boxes), Outcome::Printed);
    const test::PdfPage page = test::PdfWords(dir.filePath("boxes.pdf")).at(0);
    // Found as a word of its own, so the history number is not run together with the entry's 7.
    const auto number = test::Find(page, "107");
    QCOMPARE(number.size(), std::size_t(1));
    QVERIFY(number[0].mm.right() <= 200 && number[0].mm.left() > 150);
    QVERIFY(Near(number[0].mm.top(), 11));
    // Unknown: only the entry's own number.
    boxes.historyNumbers.clear();
    QCOMPARE(PaintPdf(dir.filePath("plain.pdf"), boxes), Outcome::Printed);
    QVERIFY(test::Find(test::PdfWords(dir.filePath("plain.pdf")).at(0), "107").empty());
}

void PrintedLogbookTest::columnsNeverOverlap_data()
{
    QTest::addColumn<int>("counted");
    QTest::newRow("no field that counts") << 0;
    QTest::newRow("eleven fields that count") << 11;
}

// However many columns, each keeps to its own width: texts never overlap.
void PrintedLogbookTest::columnsNeverOverlap()
{
    QFETCH(int, counted);
    QTemporaryDir dir;
    Printout printout = ColumnsSample(3);
    // Only fields 5 to 11 are note lines, so this gives seven columns at most. For eleven, the
    // loop below adds four more that show field 2 under the headings "Extra15" to "Extra18". With
    // 0 neither loop runs.
    for (int k = 5; k < 5 + counted && k <= 11; ++k)
        printout.countedColumns.push_back({k, QStringLiteral("Counted%1 (m)").arg(k)});
    for (int k = 15; printout.countedColumns.size() < std::size_t(counted); ++k)
        printout.countedColumns.push_back({2, QStringLiteral("Extra%1").arg(k)});
    for (store::Entry& entry : printout.entries) {
        // Each field is filled with a letter of its own, from B for field 1 to O for field 14, so
        // the message of a failure tells which columns met. The runs have no spaces to wrap at.
        for (int k = 1; k <= 14; ++k)
            entry.Field(k) = QString(k == 12 ? 107 : 30, QChar(u'A' + k));
    }
    QCOMPARE(PaintLandscape(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const test::PdfPage page = test::PdfWords(dir.filePath("out.pdf")).at(0);
    // Words on one line never overlap one another.
    for (std::size_t a = 0; a < page.size(); ++a) {
        // Starting at a + 1 looks at each pair once and never compares a word with itself.
        for (std::size_t b = a + 1; b < page.size(); ++b) {
            const QRectF overlap = page[a].mm.intersected(page[b].mm);
            // Two words collide only when they share at least 0.3 mm both ways; neighbours that
            // merely touch, across or down, pass.
            QVERIFY2(overlap.width() < 0.3 || overlap.height() < 0.3,
                     qPrintable(page[a].text + " / " + page[b].text));
        }
        QVERIFY(page[a].mm.right() <= 297);
    }
}

void PrintedLogbookTest::boxesAreFramedAt199By55Millimetres()
{
    QTemporaryDir dir;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), Sample(2)), Outcome::Printed);
    const QImage page =
        test::PdfPageImage(dir.filePath("out.pdf"), 1, 127); // 5 pixels a millimetre
    QVERIFY(!page.isNull());
    // Turns millimetres into pixels at 127 / 25.4 = 5 a millimetre, so (100, 10) is pixel (500,
    // 50), and calls it dark below middle grey. The points below follow from a frame that runs
    // from 1 to 200 mm across and from 10 to 65 mm down.
    const auto dark = [&page](double xMm, double yMm) {
        return qGray(page.pixel(qRound(xMm * 5), qRound(yMm * 5))) < 128;
    };
    QVERIFY(dark(100, 10));   // top edge of the first box
    QVERIFY(dark(100, 65));   // its bottom edge
    QVERIFY(dark(1, 40));     // its left edge
    QVERIFY(dark(200, 40));   // its right edge
    QVERIFY(!dark(100, 70));  // the gap between two boxes
    QVERIFY(dark(100, 75));   // the second box
    QVERIFY(!dark(100, 140)); // no third box
}

void PrintedLogbookTest::totalLineFollowsTheLastBox()
{
    QTemporaryDir dir;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), Sample(3, true)), Outcome::Printed);
    const test::PdfPage page = test::PdfWords(dir.filePath("out.pdf")).at(0);
    // With three entries the last box is at index 2, and "Others" is its lowest line.
    const QRectF last = test::Find(page, "Others").at(2).mm;
    const std::vector<test::PdfWord> total = test::Find(page, "Total");
    QCOMPARE(total.size(), std::size_t(1));
    QCOMPARE(test::Find(page, "4:30").size(), std::size_t(1));
    // 7 mm below the end of the last text line, which is one 9-point line high.
    const double lineEnd = last.top() + 9 * 1.15 * 25.4 / 72;
    QVERIFY2(Near(total.at(0).mm.top(), lineEnd + 7, 1.0),
             qPrintable(QString::number(total.at(0).mm.top() - lineEnd)));
}

void PrintedLogbookTest::smallPageIsScaledDownWhole()
{
    QTemporaryDir dir;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), Sample(4, true), QPageSize(QPageSize::A5)),
             Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    QCOMPARE(pages.size(), std::size_t(1));
    // A5 is 148 by 210 mm, while four boxes need 200 by 260. Fitting them means scaling the page
    // as a whole, so all four boxes and the total must still be there on one page.
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Millimeter);
    for (const test::PdfWord& word : pages[0]) {
        QVERIFY2(word.mm.right() <= a5.width() && word.mm.bottom() <= a5.height(),
                 qPrintable(word.text));
    }
    QCOMPARE(test::Find(pages[0], "Date").size(), std::size_t(4));
    QCOMPARE(test::Find(pages[0], "Total").size(), std::size_t(1));
}

// The words of a page on the line of a word, left to right, joined by spaces.
QString LineOf(const test::PdfPage& page, const test::PdfWord& first)
{
    std::vector<test::PdfWord> line;
    for (const test::PdfWord& word : page) {
        // Words whose tops differ by less than half a millimetre count as one line, the given word
        // among them.
        if (std::abs(word.mm.top() - first.mm.top()) < 0.5)
            line.push_back(word);
    }
    // The words are sorted because their order in the page's list need not be the order on paper.
    std::sort(line.begin(), line.end(), [](const test::PdfWord& a, const test::PdfWord& b) {
        return a.mm.left() < b.mm.left();
    });
    QStringList texts;
    for (const test::PdfWord& word : line)
        texts.append(word.text);
    return texts.join(' ');
}

// The page totals read a field that counts as the statistics and the
// spreadsheet do, and say how many of its texts did not read.
void PrintedLogbookTest::fieldsThatCountAreReadOneWay()
{
    Printout printout = Sample(3, false);
    printout.pageTotals = true;
    printout.totalsCaptions = {
        "page %1 / %2",  "Page total", "Brought forward", "Running total",
        "Printed total", "Carried",    "Grand",           "%1 not counted here, %2 to date"};
    printout.durations = QStringList(store::EntryCapacity, QString());
    // An entry's number is its place in the lists below, counted from 1: entry 1 reads night[0]
    // and depth[0].
    printout.numbers = {1, 2, 3};
    QStringList night(store::EntryCapacity), depth(store::EntryCapacity);
    // "12:5" does not read as a time and is reported as not counted; "0:45" does. The third text
    // is empty, and so is neither summed nor reported.
    night[0] = "12:5";
    night[1] = "0:45";
    // "1e3" is refused although it could be read as a number. ".5" counts as 0.5 and "32 m" as 32
    // with its unit left aside, which gives the 32.5 expected below.
    depth[0] = "1e3";
    depth[1] = ".5";
    depth[2] = "32 m";
    // The flag tells times from plain numbers: with true the sums are printed as 0:45, with false
    // as 32.5.
    printout.summedFields = {{"Night", true, night}, {"Depth", false, depth}};
    QTemporaryDir dir;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    QCOMPARE(pages.size(), std::size_t(1));
    const std::vector<test::PdfWord> nightLines = test::Find(pages[0], "Night");
    // Each field takes two lines, its totals and then the count of texts that did not read. With a
    // single page, "here" and "to date" are the same number.
    QCOMPARE(nightLines.size(), std::size_t(2));
    QCOMPARE(LineOf(pages[0], nightLines.at(0)),
             QString("Night — Page total : 0:45 Brought forward : 0:00 Running total : 0:45"));
    QCOMPARE(LineOf(pages[0], nightLines.at(1)), QString("Night — 1 not counted here, 1 to date"));
    const std::vector<test::PdfWord> depthLines = test::Find(pages[0], "Depth");
    QCOMPARE(LineOf(pages[0], depthLines.at(0)),
             QString("Depth — Page total : 32.5 Brought forward : 0 Running total : 32.5"));
    QCOMPARE(LineOf(pages[0], depthLines.at(1)), QString("Depth — 1 not counted here, 1 to date"));
}

void PrintedLogbookTest::pagesWithTotalsAddUp_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("a selection") << false;
    QTest::newRow("every entry, with the carried total") << true;
}

void PrintedLogbookTest::pagesWithTotalsAddUp()
{
    QFETCH(bool, all);
    // 40 entries on 10 pages: 1:30, 2:00 crossing midnight, none, 0:45 on each page.
    Printout printout = Sample(40, all);
    // A page of four entries comes to 90 + 120 + 0 + 45 = 255 minutes, or 4:15, and ten pages to
    // 42:30.
    printout.totalText = " 42:30";
    for (int i = 0; i < 40; ++i) {
        store::Entry& entry = printout.entries[static_cast<std::size_t>(i)];
        // The four patterns repeat with i % 4, in step with the four boxes of a page, so every
        // page has the same total.
        const char* const times[4][3] = {{"08:00", "09:30", "01:30"},
                                         {"23:00", "01:00", "02:00"},
                                         {"", "", ""},
                                         {"10:00", "10:45", "00:45"}};
        entry.Field(2) = times[i % 4][0];
        entry.Field(3) = times[i % 4][1];
        entry.Field(13) = times[i % 4][2];
        // Index 5 is the second box of the second page, where the colons are counted at the end.
        if (i == 5)
            entry.Field(7) = QString(); // an empty note line
        // The numbers go up in threes, 7, 10, 13 and so on, leaving entries between them that are
        // not printed. Page k starts at (k - 1) * 12 + 7, so (k - 1) * 12 + 6 positions lie before
        // it, and 12 * k + 4 are reached at its end.
        printout.numbers.push_back(i * 3 + 7);
    }
    printout.pageTotals = true;
    printout.totalsCaptions = {
        "page %1 / %2",  "Page total", "Brought forward", "Running total",
        "Printed total", "Carried",    "Grand",           "%1 not counted here, %2 to date"};
    // These are the 6000 minutes that open every sum brought forward below.
    printout.carriedTotal = "100:00";
    // Every position of the logbook counts, printed or not: 0:10 each here;
    // without them, the printed entries alone.
    if (!all) {
        // With this list the sums to date count positions, while the page total still comes from
        // the printed entries. On page 1 six positions give 1:00 and sixteen give 2:40, so with
        // the carried hours the line reads 101:00 and 102:40 beside a page total of 4:15.
        printout.durations = QStringList(store::EntryCapacity, "0:10");
        // A field that counts, summed on a line of its own.
        printout.summedFields = {{"Night", true, QStringList(store::EntryCapacity, "0:05")}};
    }
    QTemporaryDir dir;
    QCOMPARE(PaintPdf(dir.filePath("out.pdf"), printout), Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    QCOMPARE(pages.size(), std::size_t(10));
    // The minutes are padded to two digits and the hours are not limited to a day: 65 gives 1:05
    // and 6060 gives 101:00.
    const auto minutes = [](int m) {
        return QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    for (int k = 1; k <= 10; ++k) {
        const test::PdfPage& page = pages[static_cast<std::size_t>(k - 1)];
        // Find tells "page" from "Page", so only the first word of the footer matches and not the
        // caption "Page total".
        const std::vector<test::PdfWord> footer = test::Find(page, "page");
        QCOMPARE(footer.size(), std::size_t(1));
        QCOMPARE(
            LineOf(page, footer[0]),
            QStringLiteral("page %1 / 10 Page total : 4:15 Brought forward : %2 Running total : %3")
                .arg(k)
                // The 100 hours carried into the logbook come forward too.
                .arg(minutes(6000 + (all ? 255 * (k - 1) : ((k - 1) * 12 + 6) * 10)))
                .arg(minutes(6000 + (all ? 255 * k : (12 * k + 4) * 10))));
        if (!all) {
            QCOMPARE(
                LineOf(page, test::Find(page, "Night").at(0)),
                QStringLiteral("Night — Page total : 0:20 Brought forward : %1 Running total : %2")
                    .arg(minutes(((k - 1) * 12 + 6) * 5))
                    .arg(minutes((12 * k + 4) * 5)));
        }
        // Under the fourth box.
        QVERIFY2(footer[0].mm.top() > 10 + 3 * 65 + 55,
                 qPrintable(QString::number(footer[0].mm.top())));
        // Each box's number in its top right corner, on the date's line.
        for (int slot = 0; slot < 4; ++slot) {
            // The entry's index over all pages: slot 1 of page 2 is index 5, whose number is 22.
            const int i = (k - 1) * 4 + slot;
            const double top = 10 + slot * 65 + 1;
            // A number may stand elsewhere on the page too: entry number 10 is on page 1, whose
            // footer reads "page 1 / 10". One find in the box's corner is enough.
            bool found = false;
            for (const test::PdfWord& word : test::Find(page, QString::number(i * 3 + 7)))
                found = found || (Near(word.mm.top(), top, 1.5) && Near(word.mm.right(), 199, 1.0));
            QVERIFY2(found, qPrintable(QStringLiteral("entry number %1").arg(i * 3 + 7)));
        }
    }
    const test::PdfPage& last = pages.back();
    // Each total once: the printed entries' own only where it differs from the running total.
    QCOMPARE(test::Find(last, "Printed").size(), std::size_t(all ? 0 : 1));
    if (!all)
        QCOMPARE(LineOf(last, test::Find(last, "Printed").at(0)), QString("Printed total : 42:30"));
    QCOMPARE(test::Find(last, "Carried").size(), std::size_t(all ? 1 : 0));
    if (all) {
        QCOMPARE(LineOf(last, test::Find(last, "Carried").at(0)), QString("Carried : 100:00"));
        QCOMPARE(LineOf(last, test::Find(last, "Grand").at(0)), QString("Grand : 142:30"));
        // The total line keeps its text; the running total, with the carried
        // total brought forward, is the grand total.
        QCOMPARE(test::Find(last, "42:30").size(), std::size_t(1));
        // The two places are the running total of the last page and the grand total. Find takes
        // whole words, so neither was counted as a "42:30" above.
        QCOMPARE(test::Find(last, "142:30").size(), std::size_t(2));
    }
    // An empty note line prints no ":" of its own: the second page's second box has one.
    int colons = 0;
    // Counts the colons that stand as words of their own in the notes block of the box at 75 mm,
    // from 91 to 117 mm down the page. Seven note lines less the empty one leave six.
    for (const test::PdfWord& word : pages[1])
        colons += word.text == ":" && word.mm.top() > 10 + 65 + 16 && word.mm.top() < 10 + 65 + 42
                      ? 1
                      : 0;
    QCOMPARE(colons, 6);
}

void PrintedLogbookTest::letterPageWithMarginsIsNotScaled()
{
    // Four boxes fit on a Letter page with margins of 6.35 mm: nothing is
    // scaled for a total line the page does not hold.
    QTemporaryDir dir;
    // Letter is 215.9 by 279.4 mm. The margins leave 203.2 by 266.7, just enough for the 200 by
    // 260 that four boxes take.
    QPdfWriter writer(dir.filePath("out.pdf"));
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    QCOMPARE(printing::PaintPrintout(writer, Sample(8)), Outcome::Printed);
    const auto pages = test::PdfWords(dir.filePath("out.pdf"));
    // Eight entries fill two pages; the first has its four boxes and no total line, because Sample
    // leaves withTotal off.
    const std::vector<test::PdfWord> others = test::Find(pages.at(0), "Others");
    QCOMPARE(others.size(), std::size_t(4));
    // The fourth box's last line stands where the layout puts it, from the printable area's top.
    QVERIFY2(Near(others[3].mm.top(), 6.35 + 10 + 3 * 65 + 48, 0.8),
             qPrintable(QString::number(others[3].mm.top())));
}

void PrintedLogbookTest::cancelledPrintoutIsAbandoned()
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath("out.pdf"));
    QList<int> steps;
    bool abandoned = false;
    // The first callback hears how many entries are printed and how many there are, and goes on
    // for as long as it returns true. It refuses at the third, inside the first page, and the
    // second callback must then be called.
    const Outcome outcome = printing::PaintPrintout(
        writer, Sample(9),
        [&steps](int printed, int count) {
            steps.append(printed);
            return printed < 3 && count == 9;
        },
        [&abandoned] { abandoned = true; });
    QCOMPARE(outcome, Outcome::Cancelled);
    // Ending at 3 shows that the callback is not asked again once it has refused.
    QCOMPARE(steps, QList<int>({1, 2, 3}));
    QVERIFY(abandoned);
}

void PrintedLogbookTest::deviceThatCannotBeOpenedFails()
{
    QTemporaryDir dir;
    // The folder is never made, so the file cannot be created. The outcome must be Failed, which a
    // caller can tell from a printout that was cancelled.
    QPdfWriter writer(dir.filePath("missing folder/out.pdf"));
    QCOMPARE(printing::PaintPrintout(writer, Sample(1)), Outcome::Failed);
}

// Painting text needs fonts, and so a QGuiApplication, which this macro sets up and the GUI-less
// one does not.
QTEST_MAIN(PrintedLogbookTest)
#include "tst_printed_logbook.moc"
