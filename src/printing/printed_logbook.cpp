// Painting the printed logbook. Each entry is a box 199 mm wide and 55 mm high,
// 10 mm apart, four to a page under a heading; text lines start at the given
// millimetres from the box's top, each text drawn with its top at the line's y.
#include "printing/printed_logbook.h"

#include "files/windows1252.h"
#include "labels/field_kinds.h"

#include "totals/time_text.h"
#include "totals/totals.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace printing {
namespace {

constexpr int BoxesPerPage = EntriesPerPage;
constexpr double BoxLeft = 1, BoxRight = 200, BoxHeight = 55, SlotHeight = 65, FirstBoxTop = 10;
constexpr double TextLeft = 5, ValueColumn = 30;
constexpr double CaptionGap = 0.5; // between a caption's end and its value
constexpr double BodyPoints = 9, LargePoints = 20;
constexpr double SmallestPoints = 6;        // a long field shrinks down to this, then wraps
constexpr double PlaceRight = BoxRight - 1; // a field's text ends 1 mm inside the box
constexpr int OutlinePixels = 40;           // the box outline, in pixels of the device
constexpr int HeadingWidth = 75, TotalWidth = 80;
constexpr int NoteLines = 7;
constexpr double FooterTop = FirstBoxTop + BoxesPerPage * SlotHeight - 4; // under the fourth slot
constexpr double NumberPlace = 14; // the entry number's place, in the box's top right corner
constexpr double SignatureLeft = 85, DateLeft = 150; // on the line to sign

QFont PrintFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// The text in lines no wider than width: broken after spaces; a word that
// is wider than a line fills the line it starts on and goes on below.
QStringList Wrapped(const QString& text, const QFontMetricsF& metrics, double width)
{
    QStringList words; // each with the spaces that follow it
    for (const QChar c : text) {
        if (words.isEmpty() || (c != QLatin1Char(' ') && words.last().endsWith(' ')))
            words.append(QString());
        words.last() += c;
    }
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    QStringList lines{QString()};
    for (const QString& word : words) {
        if (fits(lines.last() + word.trimmed()))
            lines.last() += word;
        else if (fits(word.trimmed()))
            lines.append(word);
        else
            for (const QChar c : word) {
                if (!lines.last().isEmpty() && !fits(lines.last() + c))
                    lines.append(QString());
                lines.last() += c;
            }
    }
    return lines;
}

// Text at millimetre positions on one page after another, moving down a line
// at a time as a line printer does.
class PageWriter
{
public:
    PageWriter(QPainter& painter, const QPagedPaintDevice& device)
        : m_painter(painter), m_device(device), m_pxPerMmX(device.logicalDpiX() / 25.4),
          m_pxPerMmY(device.logicalDpiY() / 25.4)
    {
        SetFont(PrintFont(BodyPoints));
    }

    void SetFont(const QFont& font)
    {
        m_font = font;
        m_painter.setFont(font);
        m_metrics = QFontMetricsF(font, &m_device);
        m_ascent = m_metrics.ascent();
        m_lineHeight = m_metrics.lineSpacing() / m_pxPerMmY;
    }
    const QFont& Font() const { return m_font; }
    double LineHeight() const { return m_lineHeight; }

    double Y() const { return m_y; }
    void MoveTo(double y) { m_y = y; }
    void EndLine() { m_y += m_lineHeight; }

    void Text(double x, const QString& text)
    {
        if (!text.isEmpty())
            m_painter.drawText(QPointF(x * m_pxPerMmX, m_y * m_pxPerMmY + m_ascent), text);
    }

    // A field's text in its place, from x to right (millimetres), on the current
    // line and down to bottom at most. A text that fits is drawn as Text draws
    // it. One that does not is set smaller, down to SmallestPoints, then
    // wrapped within the place; only a text that cannot fit there even so is
    // set smaller still. It is never cut, and never drawn over another field.
    void FittedText(double x, double right, double bottom, const QString& text)
    {
        if (text.isEmpty())
            return;
        const double width = (right - x) * m_pxPerMmX;
        const double height = (bottom - m_y) * m_pxPerMmY;
        if (m_metrics.horizontalAdvance(text) <= width) {
            Text(x, text);
            return;
        }
        QFont font = m_font;
        QStringList lines;
        for (double points = m_font.pointSizeF() - 0.25; points > 1; points -= 0.25) {
            font.setPointSizeF(points);
            const QFontMetricsF metrics(font, &m_device);
            if (metrics.horizontalAdvance(text) <= width) {
                lines = {text};
                break;
            }
            if (points > SmallestPoints)
                continue;
            lines = Wrapped(text, metrics, width);
            if (lines.size() * metrics.lineSpacing() <= height)
                break;
        }
        const QFontMetricsF metrics(font, &m_device);
        m_painter.setFont(font);
        double y = m_y * m_pxPerMmY + metrics.ascent();
        for (const QString& line : lines) {
            m_painter.drawText(QPointF(x * m_pxPerMmX, y), line);
            y += metrics.lineSpacing();
        }
        m_painter.setFont(m_font);
    }

    // Text that ends at right (millimetres).
    void RightAligned(double right, const QString& text)
    {
        const double width = m_metrics.horizontalAdvance(text) / m_pxPerMmX;
        Text(right - width, text);
    }

    void Box(double top)
    {
        m_painter.drawRect(QRectF(QPointF(BoxLeft * m_pxPerMmX, top * m_pxPerMmY),
                                  QPointF(BoxRight * m_pxPerMmX, (top + BoxHeight) * m_pxPerMmY)));
    }

private:
    QPainter& m_painter;
    const QPagedPaintDevice& m_device;
    double m_pxPerMmX;
    double m_pxPerMmY;
    QFont m_font;
    QFontMetricsF m_metrics{QFont()}; // of m_font on the device
    double m_ascent = 0;              // device pixels
    double m_lineHeight = 0;          // millimetres
    double m_y = 0;                   // top of the current line, millimetres
};

QString Colon(const QString& value)
{
    return QStringLiteral(":  ") + value;
}

// number: the entry's number for the box's corner, or 0 for none.
void PaintEntry(PageWriter& page, const Captions& captions, const store::Entry& entry, double top,
                int number, int historyNumber = 0)
{
    page.Box(top);
    page.MoveTo(top + 1);
    // Each caption keeps to the space before its value: a long one is set
    // smaller, then wrapped there, never over the value.
    page.FittedText(TextLeft, ValueColumn - CaptionGap, top + 6, captions.date);
    // The entry's number in the corner, its number in the history after it.
    const QString corner = historyNumber > 0
                               ? QStringLiteral("%1 · %2").arg(number).arg(historyNumber)
                               : QString::number(number);
    const double cornerPlace = historyNumber > 0 ? 2 * NumberPlace : NumberPlace;
    page.FittedText(ValueColumn, number > 0 ? PlaceRight - cornerPlace : PlaceRight, top + 6,
                    Colon(entry.Field(1)));
    if (number > 0)
        page.RightAligned(PlaceRight, corner);
    page.EndLine();

    // The times and the duration share a line: each keeps to its place.
    page.MoveTo(top + 6);
    page.FittedText(TextLeft, ValueColumn - CaptionGap, top + 11, captions.start);
    page.FittedText(ValueColumn, 54, top + 11, Colon(entry.Field(2)));
    page.FittedText(54, 75 - CaptionGap, top + 11, captions.end);
    page.FittedText(75, 100, top + 11, Colon(entry.Field(3)));
    page.FittedText(100, 120 - CaptionGap, top + 11, captions.duration);
    page.FittedText(120, PlaceRight, top + 11, Colon(entry.Field(store::DurationField)));
    page.EndLine();

    page.MoveTo(top + 11);
    page.FittedText(TextLeft, PlaceRight, top + 16,
                    captions.place + QStringLiteral("   :   ") + entry.Field(4));
    page.EndLine();

    page.MoveTo(top + 16);
    page.FittedText(TextLeft, ValueColumn - CaptionGap, top + 42, captions.notes);
    for (int line = 0; line < NoteLines; ++line) {
        // With the pages' totals, an empty note line prints no ":" of its own.
        const QString& note = entry.Field(5 + line);
        if (number == 0 || !note.isEmpty())
            page.FittedText(ValueColumn, PlaceRight, page.Y() + page.LineHeight(), Colon(note));
        page.EndLine();
    }

    page.MoveTo(top + 42);
    page.FittedText(TextLeft, ValueColumn - CaptionGap, top + 48, captions.remarks);
    page.FittedText(ValueColumn, PlaceRight, top + 48, Colon(entry.Field(12)));
    page.EndLine();

    page.MoveTo(top + 48);
    page.FittedText(TextLeft, PlaceRight, top + BoxHeight - 0.5,
                    captions.others + QStringLiteral("   :   ") + entry.Field(14));
    page.EndLine();
}

// One line per entry: the columns, their places and each row's height, in
// millimetres, made to the page's width.
constexpr double ColumnPoints = 8;
constexpr double TableLeft = 5;
constexpr double CellPad = 0.8;
constexpr double GridMm = 0.2;

struct ColumnTable
{
    struct Column
    {
        QString heading;
        int field = 0; // 0: the entry's number
        double left = 0;
        double width = 0;
    };
    std::vector<Column> columns;
    double lineHeight = 0; // of the columns' font
    double headerHeight = 0;
    std::vector<double> rowHeights; // one a printed entry
    // The texts wrapped in their columns: the headings, then each printed entry's cells.
    std::vector<std::vector<QStringList>> cellLines;
    double Right() const
    {
        return columns.empty() ? TableLeft : columns.back().left + columns.back().width;
    }
};

// The column of the entries' numbers in the history (no field has it).
constexpr int HistoryColumn = -2;

QString CellText(const Printout& printout, int i, int field)
{
    if (field == HistoryColumn)
        return static_cast<std::size_t>(i) < printout.historyNumbers.size()
                   ? QString::number(printout.historyNumbers[static_cast<std::size_t>(i)])
                   : QString();
    if (field == 0)
        return static_cast<std::size_t>(i) < printout.numbers.size()
                   ? QString::number(printout.numbers[static_cast<std::size_t>(i)])
                   : QString::number(i + 1);
    return printout.entries[static_cast<std::size_t>(i)].Field(field);
}

QFont ColumnFont(bool bold = false)
{
    QFont font = PrintFont(ColumnPoints);
    font.setBold(bold);
    return font;
}

ColumnTable LayOutColumns(const QPagedPaintDevice& device, const Printout& printout, double widthMm)
{
    const double pxPerMm = device.logicalDpiX() / 25.4;
    const QFontMetricsF metrics(ColumnFont(), &device);
    const QFontMetricsF bold(ColumnFont(true), &device);
    ColumnTable table;
    table.lineHeight = metrics.lineSpacing() / (device.logicalDpiY() / 25.4);
    const Captions& captions = printout.captions;
    struct Wanted
    {
        QString heading;
        int field;
        bool flexible;
    };
    std::vector<Wanted> wanted{{printout.numberHeading, 0, false}};
    // The number in the history, when it is known, beside the entry's own.
    if (printout.historyNumbers.size() == printout.entries.size() && !printout.entries.empty())
        wanted.push_back({printout.historyHeading, HistoryColumn, false});
    for (const Wanted& column :
         std::vector<Wanted>{{captions.date, 1, false},
                             {captions.start, 2, false},
                             {captions.end, 3, false},
                             {captions.duration, store::DurationField, false},
                             {captions.place, 4, true},
                             {captions.others, 14, true}})
        wanted.push_back(column);
    for (const Printout::CountedColumn& counted : printout.countedColumns)
        wanted.push_back({counted.heading, counted.field, true});
    wanted.push_back({captions.remarks, 12, true});
    const int count = static_cast<int>(printout.entries.size());
    // Each column as wide as its widest text (a fixed one at most 28 mm, a
    // free one at most 80 mm), its heading's longest word included.
    std::vector<double> natural;
    for (const Wanted& column : wanted) {
        double width = 0;
        for (const QString& word : column.heading.split(u' ', Qt::SkipEmptyParts))
            width = std::max(width, bold.horizontalAdvance(word) / pxPerMm);
        for (int i = 0; i < count; ++i)
            width = std::max(width, metrics.horizontalAdvance(CellText(printout, i, column.field)) /
                                        pxPerMm);
        // A little more than the text, so that rounding never breaks a word that fits.
        natural.push_back(std::min(width + 2 * CellPad + 0.3, column.flexible ? 80.0 : 28.0));
    }
    const double available = widthMm - 2 * TableLeft;
    double fixed = 0, flexible = 0;
    for (std::size_t c = 0; c < wanted.size(); ++c)
        (wanted[c].flexible ? flexible : fixed) += natural[c];
    std::vector<double> widths = natural;
    if (fixed > available) {
        // A page too narrow for even the fixed columns: every column narrowed alike.
        for (double& width : widths)
            width *= available / (fixed + flexible);
    } else if (fixed + flexible <= available) {
        widths.back() += available - fixed - flexible; // the remarks take the rest
    } else {
        // The free columns share what the fixed ones leave, each at least
        // 12 mm when there is room for that, never overlapping.
        const double space = available - fixed;
        std::size_t free = 0;
        for (const Wanted& column : wanted)
            free += column.flexible ? 1 : 0;
        const double least = std::min(12.0, space / static_cast<double>(free));
        double rest = space - least * static_cast<double>(free);
        double wantedMore = 0;
        for (std::size_t c = 0; c < wanted.size(); ++c)
            wantedMore += wanted[c].flexible ? std::max(0.0, natural[c] - least) : 0;
        for (std::size_t c = 0; c < wanted.size(); ++c) {
            if (!wanted[c].flexible)
                continue;
            const double more = std::max(0.0, natural[c] - least);
            widths[c] = least + (wantedMore > 0 ? rest * more / wantedMore : 0);
        }
    }
    double left = TableLeft;
    for (std::size_t c = 0; c < wanted.size(); ++c) {
        table.columns.push_back({wanted[c].heading, wanted[c].field, left, widths[c]});
        left += widths[c];
    }
    // Each text wrapped once, here: the pages break and the cells are painted from these lines.
    const auto wrapped = [&](const QString& text, const QFontMetricsF& font, double width) {
        return Wrapped(text, font, std::max(1.0, (width - 2 * CellPad) * pxPerMm));
    };
    qsizetype headerLines = 1;
    std::vector<QStringList> header;
    for (const ColumnTable::Column& column : table.columns) {
        header.push_back(wrapped(column.heading, bold, column.width));
        headerLines = std::max(headerLines, header.back().size());
    }
    table.cellLines.push_back(std::move(header)); // row 0: the headings
    table.headerHeight = static_cast<double>(headerLines) * table.lineHeight + 2 * CellPad;
    for (int i = 0; i < count; ++i) {
        qsizetype rowLines = 1;
        std::vector<QStringList> row;
        for (const ColumnTable::Column& column : table.columns) {
            row.push_back(wrapped(CellText(printout, i, column.field), metrics, column.width));
            rowLines = std::max(rowLines, row.back().size());
        }
        table.cellLines.push_back(std::move(row));
        table.rowHeights.push_back(static_cast<double>(rowLines) * table.lineHeight + 2 * CellPad);
    }
    return table;
}

// What the foot of a page of columns may need, reserved on every page: its
// totals, the place to sign, its code, and on the last the total lines.
double ColumnFootHeight(const QPagedPaintDevice& device, const Printout& printout)
{
    const double pxPerMmY = device.logicalDpiY() / 25.4;
    const double body = QFontMetricsF(PrintFont(BodyPoints), &device).lineSpacing() / pxPerMmY;
    const double large = QFontMetricsF(PrintFont(LargePoints), &device).lineSpacing() / pxPerMmY;
    double height = 2;
    if (printout.withTotal)
        height += 7 + large;
    if (printout.pageTotals)
        height += 2 + 3 * body + body * static_cast<double>(1 + 2 * printout.summedFields.size());
    if (printout.certify)
        height += 1 + 2 * body;
    if (printout.pageCodes)
        height += body;
    return height;
}

// Where the rows of a page of columns begin: under the heading.
double ColumnsTop(const QPagedPaintDevice& device)
{
    return 1 +
           QFontMetricsF(PrintFont(LargePoints), &device).lineSpacing() /
               (device.logicalDpiY() / 25.4) +
           1;
}

} // namespace

namespace {

// The pages of a printout; table: its columns when it has them, as laid out
// for the device.
std::vector<PageRange> RangesOf(const QPagedPaintDevice& device, const Printout& printout,
                                const ColumnTable& table)
{
    const int count = static_cast<int>(printout.entries.size());
    std::vector<PageRange> pages;
    if (printout.layout == Layout::Boxes) {
        for (int first = 0; first < count; first += EntriesPerPage)
            pages.emplace_back(first, std::min(count, first + EntriesPerPage) - 1);
    } else {
        const double heightMm = device.height() / (device.logicalDpiY() / 25.4);
        const double top = ColumnsTop(device) + table.headerHeight;
        const double bottom = heightMm - ColumnFootHeight(device, printout);
        int first = 0;
        double y = top;
        for (int i = 0; i < count; ++i) {
            const double height = table.rowHeights[static_cast<std::size_t>(i)];
            if (i > first && y + height > bottom) {
                pages.emplace_back(first, i - 1);
                first = i;
                y = top;
            }
            y += height;
        }
        if (count > 0)
            pages.emplace_back(first, count - 1);
    }
    if (pages.empty())
        pages.emplace_back(0, -1); // a page of its own for the total line
    return pages;
}

ColumnTable TableFor(const QPagedPaintDevice& device, const Printout& printout)
{
    return printout.layout == Layout::Columns
               ? LayOutColumns(device, printout, device.width() / (device.logicalDpiX() / 25.4))
               : ColumnTable{};
}

} // namespace

std::vector<PageRange> PageRanges(const QPagedPaintDevice& device, const Printout& printout)
{
    return RangesOf(device, printout, TableFor(device, printout));
}

std::vector<PageCode> PageCodes(const Printout& printout)
{
    QBuffer nowhere; // a device to measure on, never painted
    QPdfWriter a4(&nowhere);
    a4.setPageSize(QPageSize(QPageSize::A4));
    a4.setPageOrientation(printout.layout == Layout::Columns ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
    return PageCodes(printout, PageRanges(a4, printout));
}

std::vector<PageCode> PageCodes(const Printout& printout, const std::vector<PageRange>& pages)
{
    std::vector<PageCode> codes;
    QString previous;
    for (const auto& [first, last] : pages) {
        if (first > last)
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(previous.toLatin1());
        for (int i = first; i <= last; ++i) {
            const int number = static_cast<std::size_t>(i) < printout.numbers.size()
                                   ? printout.numbers[static_cast<std::size_t>(i)]
                                   : i + 1;
            const char numberBytes[2] = {static_cast<char>(number & 0xff),
                                         static_cast<char>((number >> 8) & 0xff)};
            hash.addData(QByteArrayView(numberBytes, 2));
            for (const QString& field : printout.entries[static_cast<std::size_t>(i)].fields) {
                // As stored: a field that came from the entry file always encodes.
                const QByteArray stored = files::EncodeWindows1252(field).value_or(field.toUtf8());
                const char length = static_cast<char>(std::min<qsizetype>(stored.size(), 255));
                hash.addData(QByteArrayView(&length, 1));
                hash.addData(stored);
            }
        }
        previous = QString::fromLatin1(hash.result().toHex().left(8));
        codes.push_back(
            {static_cast<int>(codes.size()) + 1,
             printout.numbers.empty() ? first + 1
                                      : printout.numbers[static_cast<std::size_t>(first)],
             printout.numbers.empty() ? last + 1 : printout.numbers[static_cast<std::size_t>(last)],
             previous});
    }
    return codes;
}

QString CentredLine(const QString& text, int width)
{
    const double half = (width - static_cast<double>(text.size())) / 2.0;
    // Halves go to the even neighbour: 27.5 spaces become 28.
    const double spaces = std::nearbyint(half); // the default rounding mode is to nearest even
    return spaces > 0 ? QString(static_cast<qsizetype>(spaces), QLatin1Char(' ')) + text : text;
}

Outcome PaintPrintout(QPagedPaintDevice& device, const Printout& printout, const Progress& progress,
                      const std::function<void()>& abandon)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::Failed;

    const int count = static_cast<int>(printout.entries.size());
    const bool columns = printout.layout == Layout::Columns;
    const ColumnTable table = TableFor(device, printout);
    const std::vector<PageRange> ranges = RangesOf(device, printout, table);
    const int pages = static_cast<int>(ranges.size());
    const bool totals = printout.pageTotals;
    // What a page's foot holds: its totals, the place to sign, its code.
    const bool foot = totals || printout.certify || printout.pageCodes;
    const std::vector<PageCode> codes =
        printout.pageCodes ? PageCodes(printout, ranges) : std::vector<PageCode>{};
    // The height each page needs: down to its last box's last text line, then
    // on the last page the total line, then the totals' lines. The page that
    // needs most sets one scale for all, when the printable area is smaller.
    const double pxPerMmY = device.logicalDpiY() / 25.4;
    const double bodyLine = QFontMetricsF(PrintFont(BodyPoints), &device).lineSpacing() / pxPerMmY;
    const double largeLine =
        QFontMetricsF(PrintFont(LargePoints), &device).lineSpacing() / pxPerMmY;
    const int lastLines = printout.withTotal ? 3 : 1; // the printout's total, carried and grand
    const auto pageHeight = [&](int boxes, bool last) {
        double y = FirstBoxTop + (std::max(boxes, 1) - 1) * SlotHeight + 48 + bodyLine;
        if (last && printout.withTotal)
            y += 7 + largeLine;
        if (totals && last)
            y += 2 + lastLines * bodyLine;
        if (foot) {
            y = std::max(y + 2, FooterTop);
            if (totals)
                y += bodyLine * static_cast<double>(1 + printout.summedFields.size());
            if (printout.certify)
                y += 1 + 2 * bodyLine;
            if (printout.pageCodes)
                y += bodyLine;
        }
        return y;
    };
    double neededHeight = pageHeight(count - (pages - 1) * BoxesPerPage, true);
    if (pages > 1)
        neededHeight = std::max(neededHeight, pageHeight(BoxesPerPage, false));
    const double neededWidth = BoxRight + 1;
    const double widthMm = device.width() / (device.logicalDpiX() / 25.4);
    const double heightMm = device.height() / pxPerMmY;
    // Columns are made to the page: its rows go to as many pages as they need.
    const double fit =
        columns ? 1.0 : std::min({1.0, widthMm / neededWidth, heightMm / neededHeight});
    const double footTop = columns ? heightMm - ColumnFootHeight(device, printout) : FooterTop;
    painter.scale(fit, fit);
    painter.setPen(QPen(Qt::black, OutlinePixels));
    painter.setBrush(Qt::NoBrush);

    PageWriter page(painter, device);
    const QFont body = page.Font();
    const QFont large = PrintFont(LargePoints);
    const Captions& captions = printout.captions;
    const TotalsCaptions& words = printout.totalsCaptions;
    QStringList earlier; // the printed durations of the pages before
    QStringList thisPage;
    const auto sum = [](const QStringList& durations) {
        return totals::TotalsOf(durations, QString()).total.trimmed();
    };
    // A page's entries run from first to last (indexes of the printed ones);
    // what comes before the first and up to the last in the logbook, printed
    // or not, as the numbers of the boxes say.
    const bool byPosition =
        !printout.durations.isEmpty() && printout.numbers.size() == static_cast<std::size_t>(count);
    const auto number = [&](int i) { return printout.numbers[static_cast<std::size_t>(i)]; };
    // The lines of a field that counts: its totals, read as every output
    // reads a field that counts, and, when some of its texts do not read, a
    // line saying how many (on this page, and to date).
    const auto summedLines = [&](const Printout::SummedField& field, int first, int last) {
        const labels::ValueKind kind =
            field.time ? labels::ValueKind::Time : labels::ValueKind::Number;
        struct Sum
        {
            QString text;
            int notRead = 0;
        };
        const auto fieldSum = [&](const QStringList& texts) {
            double value = 0;
            Sum sum;
            for (const QString& text : texts) {
                if (const std::optional<double> read = labels::ReadKindValue(text, kind))
                    value += *read;
                else if (!text.trimmed().isEmpty())
                    ++sum.notRead;
            }
            sum.text = field.time ? totals::FormatHoursMinutes(0, value).trimmed()
                                  : QString::number(value, 'g', 12);
            return sum;
        };
        QStringList printed;
        for (int i = first; i <= last; ++i)
            printed.append(field.values.value(number(i) - 1));
        const Sum page = fieldSum(printed);
        const Sum before = fieldSum(field.values.mid(0, number(first) - 1));
        const Sum toDate = fieldSum(field.values.mid(0, number(last)));
        QStringList lines{field.name + QStringLiteral(" — ") + words.pageTotal +
                          QStringLiteral(" : ") + page.text + QStringLiteral("   ") +
                          words.broughtForward + QStringLiteral(" : ") + before.text +
                          QStringLiteral("   ") + words.runningTotal + QStringLiteral(" : ") +
                          toDate.text};
        if (toDate.notRead > 0)
            lines.append(field.name + QStringLiteral(" — ") +
                         words.notCounted.arg(page.notRead).arg(toDate.notRead));
        return lines;
    };
    // The lines of totals at the foot of a page: the durations', then each
    // summed field's.
    const auto footer = [&](int pageNumber) {
        const auto [first, last] = ranges[static_cast<std::size_t>(pageNumber - 1)];
        // Brought forward: the total carried into this logbook and every
        // entry before the page; to date, the page too.
        const auto withCarried = [&](const QStringList& durations) {
            return totals::TotalsOf(durations, printout.carriedTotal).grandTotal.trimmed();
        };
        QString before = withCarried(earlier);
        QString running = withCarried(earlier + thisPage);
        if (byPosition && first <= last) {
            before = withCarried(printout.durations.mid(0, number(first) - 1));
            running = withCarried(printout.durations.mid(0, number(last)));
        }
        page.Text(TextLeft, words.page.arg(pageNumber).arg(pages));
        page.Text(30, words.pageTotal + QStringLiteral(" : ") + sum(thisPage) +
                          QStringLiteral("   ") + words.broughtForward + QStringLiteral(" : ") +
                          before + QStringLiteral("   ") + words.runningTotal +
                          QStringLiteral(" : ") + running);
        page.EndLine();
        if (byPosition && first <= last) {
            for (const Printout::SummedField& field : printout.summedFields) {
                for (const QString& line : summedLines(field, first, last)) {
                    page.Text(30, line);
                    page.EndLine();
                }
            }
        }
        earlier += thisPage;
        thisPage.clear();
    };
    // The foot of a page: its totals, the place to sign, its code.
    const auto pageFoot = [&](int pageNumber) {
        page.SetFont(body);
        page.MoveTo(std::max(page.Y() + 2, footTop));
        if (totals)
            footer(pageNumber);
        if (printout.certify) {
            const Certification& certification = printout.certification;
            page.MoveTo(page.Y() + 1);
            page.Text(TextLeft, certification.statement);
            page.EndLine();
            // The name, then the spaces to sign and date, each in a place of its own.
            const QString blank(22, QLatin1Char('_'));
            page.FittedText(TextLeft, SignatureLeft - 2, page.Y() + page.LineHeight(),
                            certification.nameCaption + QStringLiteral(" : ") +
                                (certification.name.trimmed().isEmpty()
                                     ? blank
                                     : certification.name.trimmed()));
            page.FittedText(SignatureLeft, DateLeft - 2, page.Y() + page.LineHeight(),
                            certification.signature + QStringLiteral(" : ") + blank);
            page.FittedText(DateLeft, PlaceRight, page.Y() + page.LineHeight(),
                            certification.date + QStringLiteral(" : ") + QString(14, u'_'));
            page.EndLine();
        }
        if (printout.pageCodes && pageNumber - 1 < static_cast<int>(codes.size())) {
            page.RightAligned(
                columns ? table.Right() : PlaceRight,
                printout.codeCaption.arg(codes[static_cast<std::size_t>(pageNumber - 1)].code));
            page.EndLine();
        }
    };
    // A row of columns: each cell's text wrapped in its column, never cut;
    // the grid's lines under it and between the columns.
    const double pxPerMm = device.logicalDpiX() / 25.4;
    const QPen grid(Qt::black, GridMm * pxPerMm);
    // row: 0 for the headings, i + 1 for printed entry i.
    const auto cells = [&](double top, double height, const QFont& font, int row) {
        const QFontMetricsF metrics(font, &device);
        painter.setFont(font);
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const ColumnTable::Column& column = table.columns[c];
            const QStringList& lines = table.cellLines[static_cast<std::size_t>(row)][c];
            double y = (top + CellPad) * pxPerMmY + metrics.ascent();
            for (const QString& line : lines) {
                painter.drawText(QPointF((column.left + CellPad) * pxPerMm, y), line);
                y += metrics.lineSpacing();
            }
        }
        painter.setPen(grid);
        painter.drawLine(QPointF(TableLeft * pxPerMm, (top + height) * pxPerMmY),
                         QPointF(table.Right() * pxPerMm, (top + height) * pxPerMmY));
        painter.setPen(QPen(Qt::black, OutlinePixels));
        page.SetFont(body);
    };
    const auto gridColumns = [&](double top, double bottom) {
        painter.setPen(grid);
        painter.drawLine(QPointF(TableLeft * pxPerMm, top * pxPerMmY),
                         QPointF(table.Right() * pxPerMm, top * pxPerMmY));
        for (const ColumnTable::Column& column : table.columns)
            painter.drawLine(QPointF(column.left * pxPerMm, top * pxPerMmY),
                             QPointF(column.left * pxPerMm, bottom * pxPerMmY));
        painter.drawLine(QPointF(table.Right() * pxPerMm, top * pxPerMmY),
                         QPointF(table.Right() * pxPerMm, bottom * pxPerMmY));
        painter.setPen(QPen(Qt::black, OutlinePixels));
    };
    for (int p = 0; p < pages; ++p) {
        const auto [first, last] = ranges[static_cast<std::size_t>(p)];
        if (p > 0) {
            if (foot)
                pageFoot(p);
            if (!device.newPage()) {
                painter.end();
                return Outcome::Failed;
            }
        }
        page.SetFont(large);
        page.MoveTo(1);
        if (first > last) {
            // No entry: the total line alone, as it always was.
        } else if (columns)
            page.Text(TableLeft, captions.title + QStringLiteral("  ") + captions.logbookName);
        else
            page.Text(1, CentredLine(captions.title + QStringLiteral("  ") + captions.logbookName,
                                     HeadingWidth));
        if (first <= last)
            page.EndLine();
        else
            page.MoveTo(0);
        page.SetFont(body);
        double rowTop = 0;
        if (columns && first <= last) {
            rowTop = ColumnsTop(device);
            cells(rowTop, table.headerHeight, ColumnFont(true), 0);
            rowTop += table.headerHeight;
        }
        const double tableTop = columns ? ColumnsTop(device) : 0;
        for (int i = first; i <= last; ++i) {
            const store::Entry& entry = printout.entries[static_cast<std::size_t>(i)];
            if (columns) {
                const double height = table.rowHeights[static_cast<std::size_t>(i)];
                cells(rowTop, height, ColumnFont(), i + 1);
                rowTop += height;
                page.MoveTo(rowTop);
            } else {
                const int number = totals && static_cast<std::size_t>(i) < printout.numbers.size()
                                       ? printout.numbers[static_cast<std::size_t>(i)]
                                       : 0;
                const int history =
                    totals && static_cast<std::size_t>(i) < printout.historyNumbers.size()
                        ? printout.historyNumbers[static_cast<std::size_t>(i)]
                        : 0;
                PaintEntry(page, captions, entry, (i - first) * SlotHeight + FirstBoxTop, number,
                           history);
            }
            thisPage.append(entry.Field(store::DurationField));
            if (progress && !progress(i + 1, count)) {
                if (abandon)
                    abandon();
                painter.end();
                return Outcome::Cancelled;
            }
        }
        if (columns && first <= last)
            gridColumns(tableTop, rowTop);
    }
    if (printout.withTotal) {
        page.SetFont(large);
        page.MoveTo(page.Y() + 7);
        page.Text(TextLeft,
                  CentredLine(captions.total + QLatin1Char(' ') + printout.totalText, TotalWidth));
        page.EndLine();
    }
    if (totals) {
        // The printout's own total; with every entry, the carried total and
        // their sum too (a grand total of a selection would be false).
        // The printed entries' total only where it says something the total
        // line and the running total do not: each total once on the page.
        page.SetFont(body);
        page.MoveTo(page.Y() + 2);
        const QStringList printed = earlier + thisPage;
        const QString running =
            byPosition ? sum(printout.durations.mid(0, number(count - 1))) : sum(printed);
        if (!printout.withTotal && sum(printed) != running) {
            page.Text(TextLeft, words.printedTotal + QStringLiteral(" : ") + sum(printed));
            page.EndLine();
        }
        if (printout.withTotal) {
            page.Text(TextLeft,
                      words.carriedTotal + QStringLiteral(" : ") + printout.carriedTotal.trimmed());
            page.EndLine();
            page.Text(TextLeft,
                      words.grandTotal + QStringLiteral(" : ") +
                          totals::TotalsOf(printed, printout.carriedTotal).grandTotal.trimmed());
            page.EndLine();
        }
    }
    if (foot)
        pageFoot(pages);
    return painter.end() ? Outcome::Printed : Outcome::Failed;
}

} // namespace printing
