// The printed logbook: entries in framed boxes, four to a page, painted on any paged device.
#pragma once

#include "store/entry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QPagedPaintDevice;

namespace printing {

// The captions the printout uses, in the current language.
struct Captions
{
    QString title;       // the window's title
    QString logbookName; // the name under the title
    QString date;        // frame of field 1
    QString start;       // frame of field 2
    QString end;         // frame of field 3
    QString place;       // frame of field 4
    QString duration;    // frame of field 13
    QString notes;       // frame of the seven note lines
    QString remarks;     // frame of field 12
    QString others;      // frame of field 14
    QString total;       // frame of the sum of the durations
};

// The words of the pages with totals, in the current language.
struct TotalsCaptions
{
    QString page;           // "page %1 / %2"
    QString pageTotal;      // the durations of the page
    QString broughtForward; // those of the earlier pages
    QString runningTotal;   // both
    QString printedTotal;   // the durations of every printed entry, on the last page
    QString carriedTotal;   // with every entry printed: the earlier logbooks' total
    QString grandTotal;     // and their sum (the caption of the window's grand total)
    // "%1 not counted on this page, %2 to date": the texts of a field that counts that do not read
    QString notCounted;
};

// The boxes a page holds.
inline constexpr int EntriesPerPage = 4;

// How entries are laid out: the original's framed boxes, four to a page, or
// one line per entry in columns, on landscape pages.
enum class Layout
{
    Boxes,
    Columns,
};

// The line to sign at the foot of every page, in the current language.
struct Certification
{
    QString statement; // "I certify that the entries on this page are true."
    QString name;      // the name the user gave, kept in the folder settings
    QString nameCaption;
    QString signature;
    QString date;
};

struct Printout
{
    Captions captions;
    std::vector<store::Entry> entries; // in print order, blank ones already left out
    bool withTotal = false;            // the total line after the last box
    QString totalText;                 // the sum of the durations, as the window shows it

    // Pages with totals: the entry numbers in the boxes' corners, a line of
    // totals at the foot of each page, the printout's total on the last.
    bool pageTotals = false;
    std::vector<int> numbers; // each entry's number (1 to 400), beside entries
    // Each entry's number in the whole history, beside entries; empty when
    // it is not known (a logbook before it in the chain cannot be read).
    // Printed with the pages' totals and in the columns.
    std::vector<int> historyNumbers;
    QString historyHeading; // its column
    TotalsCaptions totalsCaptions;
    QString carriedTotal; // the label file's; printed with every entry (withTotal)
    // The durations of every position of the logbook, printed or not: a
    // page's brought forward is everything before its first entry, its
    // running total everything up to its last (printing the last four
    // entries brings the 396 before them forward). Empty: the printed
    // entries' alone.
    QStringList durations;
    // The fields that count whose total means something: their totals on a
    // line of their own under the durations', from every position's text.
    struct SummedField
    {
        QString name;
        bool time = false;  // H:MM; otherwise numbers
        QStringList values; // every position's text
    };
    std::vector<SummedField> summedFields;

    Layout layout = Layout::Boxes;
    // With the columns: the fields that count that have no column of their
    // own, each under its kind's name and unit, before the remarks.
    struct CountedColumn
    {
        int field = 0;
        QString heading;
    };
    std::vector<CountedColumn> countedColumns;
    QString numberHeading; // the entry number's column

    // A place to sign on every page.
    bool certify = false;
    Certification certification;
    // Each page's code at its foot (PageCodes); codeCaption holds "%1".
    bool pageCodes = false;
    QString codeCaption;
};

// A page's code: the first 8 hexadecimal digits of the SHA-256 of the
// previous page's code (8 ASCII digits; nothing before the first page)
// followed by, for each entry of the page in print order, its number as 2
// bytes (little-endian, as the flag file holds integers) and its 15 fields as
// the entry file stores them (a length byte, then the Windows-1252 bytes).
// A changed entry changes its page's code and every later one.
struct PageCode
{
    int page = 0;       // from 1
    int firstEntry = 0; // the entries' numbers (1 to 400)
    int lastEntry = 0;
    QString code;
};
// The pages of a printout: the first and last of the printed entries each
// holds (indexes into entries). Boxes go four to a page; columns as many rows
// as the device's page holds (the same device PaintPrintout paints on).
using PageRange = std::pair<int, int>;
std::vector<PageRange> PageRanges(const QPagedPaintDevice& device, const Printout& printout);
std::vector<PageCode> PageCodes(const Printout& printout, const std::vector<PageRange>& pages);
// The codes of the pages the printout has on an A4 PDF page.
std::vector<PageCode> PageCodes(const Printout& printout);

enum class Outcome
{
    Printed,
    Cancelled, // progress returned false
    Failed,    // the device could not be painted on, or a new page failed
};

// Called after each printed entry with the number printed and the number to
// print; returning false abandons the printout.
using Progress = std::function<bool(int printed, int count)>;

// Paints the printout. Positions are millimetres from the top-left corner of
// the device's printable area; when that area is too small for what a page
// holds (its boxes, the total line on the last, the totals' lines), every
// page is scaled down alike. When progress
// abandons it, abandon is called before painting ends (a printer job is
// aborted there, not sent).
Outcome PaintPrintout(QPagedPaintDevice& device, const Printout& printout,
                      const Progress& progress = {}, const std::function<void()>& abandon = {});

// A heading or total line centred the way the printout centres it: the number
// of spaces before it is (width - length) / 2, halves to the even neighbour;
// none when the text is as long as width or longer.
QString CentredLine(const QString& text, int width);

} // namespace printing
