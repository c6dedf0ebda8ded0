// Writing the logbook as an .xlsx file: the sheet's XML written straight into
// memory, packed into a zip archive, and the file written whole.
#include "xlsx/xlsx_export.h"

#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/messages.h"
#include "store/entry_store.h"
#include "totals/date_text.h"
#include "totals/time_text.h"
#include "totals/totals.h"

#include "xlsx/zip_writer.h"

#include <QDateTime>

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xlsx {
namespace {

constexpr int Columns = store::FieldsPerEntry + 2; // the entry number, the fields, the flag
constexpr int PrintColumn = Columns - 1;
constexpr int StartField = 2;
constexpr int EndField = 3;

// A duration as the program writes it, H:MM or HH:MM (hours may pass 24 in a
// hand-edited file): its minutes.
std::optional<int> DurationMinutes(const QString& text)
{
    const QStringView duration = QStringView(text).trimmed();
    const qsizetype colon = duration.indexOf(u':');
    if (colon < 1 || colon > 4 || duration.size() - colon != 3)
        return std::nullopt;
    int minutes = 0;
    for (qsizetype i = 0; i < duration.size(); ++i) {
        if (i == colon)
            continue;
        const QChar c = duration[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        minutes = minutes * 10 + (c.unicode() - u'0');
    }
    const int hours = minutes / 100;
    minutes %= 100;
    if (minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// A time of day as the program reads one typed: its minutes.
std::optional<int> TimeMinutes(const QString& text)
{
    const std::optional<QString> time = totals::ReadTypedTime(text);
    if (!time)
        return std::nullopt;
    return time->left(2).toInt() * 60 + time->right(2).toInt();
}

// One cell as it is written: a text, a number with its format, or nothing.
struct Cell
{
    enum class Kind
    {
        Empty,
        Text,
        Number,
        Date,
        Time,
        Duration,
        Hours, // a time of a field that counts: hours and minutes, not a time of day
    };
    Kind kind = Kind::Empty;
    QByteArray text; // UTF-8
    double number = 0;
    QDate date;
};

// The number of characters a cell shows, for the column's width.
qsizetype ShownLength(const Cell& cell, qsizetype characters)
{
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return 0;
    case Cell::Kind::Date:
        return 10;
    case Cell::Kind::Time:
        return 5;
    case Cell::Kind::Duration:
    case Cell::Kind::Hours:
        return 6;
    case Cell::Kind::Number:
        return 3;
    case Cell::Kind::Text:
        return characters;
    }
    return 0;
}

// A text as the file format holds it: "_xHHHH_" in a cell is read back as
// the character of that code, so one that is typed is written "_x005F_xHHHH_".
QByteArray Escaped(QByteArray utf8)
{
    const auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    for (qsizetype at = utf8.indexOf("_x"); at >= 0; at = utf8.indexOf("_x", at + 1)) {
        if (at + 7 > utf8.size() || utf8[at + 6] != '_' || !hex(utf8[at + 2]) ||
            !hex(utf8[at + 3]) || !hex(utf8[at + 4]) || !hex(utf8[at + 5]))
            continue;
        utf8.insert(at + 1, "x005F_");
        at += 6;
    }
    return utf8;
}

// A value of a field that counts, as every output reads it (a number with or
// without its unit, or H:MM: labels::ReadKindValue); otherwise its text.
Cell KindCell(const labels::FieldKind& kind, const QString& text)
{
    Cell cell;
    if (text.isEmpty())
        return cell;
    if (const std::optional<double> value = labels::ReadKindValue(text, kind.kind)) {
        cell.kind = kind.kind == labels::ValueKind::Time ? Cell::Kind::Hours : Cell::Kind::Number;
        cell.number = kind.kind == labels::ValueKind::Time ? *value / 1440.0 : *value;
        return cell;
    }
    cell.kind = Cell::Kind::Text;
    cell.text = Escaped(text.toUtf8());
    return cell;
}

Cell FieldCell(int k, const QString& text)
{
    Cell cell;
    if (text.isEmpty())
        return cell;
    if (k == 1) {
        // Spreadsheets count days from 1900: an older date stays text.
        if (const std::optional<QDate> date = totals::ReadDate(text);
            date && date->year() >= 1900) {
            cell.kind = Cell::Kind::Date;
            cell.date = *date;
            return cell;
        }
    } else if (k == StartField || k == EndField) {
        if (const std::optional<int> minutes = TimeMinutes(text)) {
            cell.kind = Cell::Kind::Time;
            cell.number = *minutes / 1440.0;
            return cell;
        }
    } else if (k == store::DurationField) {
        if (const std::optional<int> minutes = DurationMinutes(text)) {
            cell.kind = Cell::Kind::Duration;
            cell.number = *minutes / 1440.0;
            return cell;
        }
    }
    cell.kind = Cell::Kind::Text;
    cell.text = Escaped(text.toUtf8());
    return cell;
}

QString ColumnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// The cell formats of the sheet, in the order of styles.xml's cellXfs.
enum class Style
{
    None,
    Bold,
    Date,
    Time,
    Duration, // hours past 24 shown as such: [h]:mm
    Total,    // the same, bold
};

constexpr const char* Ns = "http://schemas.openxmlformats.org/";
constexpr int MaxDigitWidth = 7; // pixels of a digit in the default font
constexpr int ColumnPadding = 5;
constexpr int RowPixels = 20; // the default row height, 15 points

// A column's width as the file says it, for the width in characters that
// spreadsheets show: whole pixels of the default font.
int ColumnPixels(double width)
{
    return static_cast<int>(width * MaxDigitWidth + 0.5) + ColumnPadding;
}

// Days from 1899-12-30, as spreadsheets count (which take 1900 for a leap
// year: before March 1900 a day less).
double DateSerial(const QDate& date)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    return static_cast<double>(date < QDate(1900, 3, 1) ? days - 1 : days);
}

template <typename Buffer> void AppendNumber(Buffer& to, double value)
{
    char digits[32];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 16);
    to.append(digits, error == std::errc() ? end - digits : 0);
}

// Text for XML: the five markup characters as entities, a control character
// (which XML cannot hold) as "_xHHHH_", as the format reads it back. A CR is
// one of them: a reader of XML turns a raw one into LF.
template <typename Buffer> void AppendEscaped(Buffer& to, QByteArrayView utf8, bool quotes = false)
{
    // Runs of plain bytes go in at once.
    const auto plain = [quotes](char c) {
        return c != '&' && c != '<' && c != '>' && (c != '"' || !quotes) &&
               (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n');
    };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        qsizetype run = i;
        while (run < utf8.size() && plain(utf8[run]))
            ++run;
        if (run > i) {
            to.append(utf8.data() + i, static_cast<std::size_t>(run - i));
            i = run;
            if (i == utf8.size())
                break;
        }
        const char c = utf8[i];
        switch (c) {
        case '&':
            to.append("&amp;");
            break;
        case '<':
            to.append("&lt;");
            break;
        case '>':
            to.append("&gt;");
            break;
        case '"':
            to.append(quotes ? "&quot;" : "\"");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                char code[8];
                std::snprintf(code, sizeof code, "_x%04X_", static_cast<unsigned char>(c));
                to.append(code);
            } else {
                to.append(&c, 1);
            }
        }
    }
}

QByteArray XmlHead()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

// The workbook of one sheet, its parts written as the cells come, in row order.
class Workbook
{
public:
    Workbook(const Sheet& sheet, const std::array<qsizetype, Columns>& longest) : m_sheet(sheet)
    {
        for (int c = 0; c < Columns; ++c) {
            m_widths[static_cast<std::size_t>(c)] =
                ColumnWidth(longest[static_cast<std::size_t>(c)]);
            m_columnNames[static_cast<std::size_t>(c)] = ColumnName(c).toLatin1();
        }
        m_cells.reserve(256 * 1024);
    }

    void HeaderRow(const QStringList& header)
    {
        StartRow(0);
        for (int c = 0; c < Columns; ++c)
            Text(0, c, Escaped(header.value(c).toUtf8()), Style::Bold);
        EndRow();
    }

    void StartRow(int row)
    {
        m_cells.append("<row r=\"");
        AppendInteger(row + 1);
        m_cells.append("\" spans=\"1:");
        AppendInteger(Columns);
        m_cells.append("\">");
    }
    void EndRow() { m_cells.append("</row>"); }

    // A text, in its cell: many are written once, and the archive packs the rest.
    void Text(int row, int column, QByteArrayView utf8, Style style)
    {
        StartCell(row, column, style, " t=\"inlineStr\"");
        const bool spaced = !utf8.isEmpty() && (QChar::isSpace(uchar(utf8.front())) ||
                                                QChar::isSpace(uchar(utf8.back())));
        m_cells.append(spaced ? "<is><t xml:space=\"preserve\">" : "<is><t>");
        AppendEscaped(m_cells, utf8);
        m_cells.append("</t></is></c>");
    }

    void Number(int row, int column, double value, Style style)
    {
        StartCell(row, column, style, "");
        m_cells.append("<v>");
        AppendNumber(m_cells, value);
        m_cells.append("</v></c>");
    }

    // A formula with its value, for viewers that do not compute.
    void Formula(int row, int column, QByteArrayView formula, double value, Style style)
    {
        StartCell(row, column, style, "");
        m_cells.append("<f>");
        m_cells.append(formula.data(), static_cast<std::size_t>(formula.size()));
        m_cells.append("</f><v>");
        AppendNumber(m_cells, value);
        m_cells.append("</v></c>");
    }

    // A note on a cell, shown when the pointer rests on it (one a sheet).
    void Note(int row, int column, const QByteArray& utf8)
    {
        m_noteRow = row;
        m_noteColumn = column;
        m_note = utf8;
    }

    // The whole .xlsx file; lastRow: the last entry's row (the filter's end).
    QByteArray Finish(int lastRow)
    {
        const bool note = m_noteRow >= 0;
        const QByteArray last = ColumnName(Columns - 1).toLatin1();
        ZipWriter zip(QDateTime::currentDateTime());
        zip.Add("[Content_Types].xml", ContentTypes(note));
        zip.Add("_rels/.rels",
                XmlHead() + "<Relationships xmlns=\"" + Ns +
                    "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + Ns +
                    "officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"xl/workbook.xml\"/></Relationships>");
        zip.Add("xl/_rels/workbook.xml.rels",
                XmlHead() + "<Relationships xmlns=\"" + Ns +
                    "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + Ns +
                    "officeDocument/2006/relationships/worksheet\" "
                    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                    Ns +
                    "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                    "</Relationships>");
        zip.Add("xl/workbook.xml", WorkbookXml(lastRow, last));
        zip.Add("xl/styles.xml", StylesXml());
        const auto [head, tail] = WorksheetXml(lastRow, last, note);
        zip.Add(
            "xl/worksheets/sheet1.xml",
            {head, QByteArrayView(m_cells.data(), static_cast<qsizetype>(m_cells.size())), tail});
        if (note) {
            zip.Add("xl/worksheets/_rels/sheet1.xml.rels",
                    XmlHead() + "<Relationships xmlns=\"" + Ns +
                        "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + Ns +
                        "officeDocument/2006/relationships/vmlDrawing\" "
                        "Target=\"../drawings/vmlDrawing1.vml\"/><Relationship Id=\"rId2\" "
                        "Type=\"" +
                        Ns +
                        "officeDocument/2006/relationships/comments\" "
                        "Target=\"../comments1.xml\"/></Relationships>");
            zip.Add("xl/comments1.xml", CommentsXml());
            zip.Add("xl/drawings/vmlDrawing1.vml", NoteDrawing());
        }
        return zip.Finish();
    }

private:
    void StartCell(int row, int column, Style style, const char* type)
    {
        m_cells.append("<c r=\"");
        const QByteArray& name = m_columnNames[static_cast<std::size_t>(column)];
        m_cells.append(name.constData(), static_cast<std::size_t>(name.size()));
        AppendInteger(row + 1);
        m_cells.push_back('"');
        if (style != Style::None) {
            m_cells.append(" s=\"");
            AppendInteger(static_cast<int>(style));
            m_cells.push_back('"');
        }
        m_cells.append(type);
        m_cells.push_back('>');
    }
    void AppendInteger(int value)
    {
        char digits[12];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        m_cells.append(digits, error == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
    }

    QByteArray ContentTypes(bool note) const
    {
        const QByteArray office = "application/vnd.openxmlformats-officedocument.";
        QByteArray xml =
            XmlHead() + "<Types xmlns=\"" + Ns +
            "package/2006/content-types\"><Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
        if (note)
            xml += "<Default Extension=\"vml\" ContentType=\"" + office + "vmlDrawing\"/>";
        xml += "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + office +
               "spreadsheetml.sheet.main+xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" "
               "ContentType=\"" +
               office +
               "spreadsheetml.worksheet+xml\"/><Override PartName=\"/xl/styles.xml\" "
               "ContentType=\"" +
               office + "spreadsheetml.styles+xml\"/>";
        if (note)
            xml += "<Override PartName=\"/xl/comments1.xml\" ContentType=\"" + office +
                   "spreadsheetml.comments+xml\"/>";
        return xml + "</Types>";
    }

    QByteArray WorkbookXml(int lastRow, const QByteArray& last) const
    {
        QString name = SheetName(m_sheet.logbookName);
        if (name.isEmpty())
            name = QStringLiteral("Sheet1");
        // Quoted in a reference, which any name may be and some must ("2024",
        // "Dives 2"), an apostrophe inside doubled.
        const QString reference = QLatin1Char('\'') +
                                  QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                  QLatin1Char('\'');
        QByteArray xml = XmlHead() + "<workbook xmlns=\"" + Ns +
                         "spreadsheetml/2006/main\" xmlns:r=\"" + Ns +
                         "officeDocument/2006/relationships\"><bookViews><workbookView/>"
                         "</bookViews><sheets><sheet name=\"";
        AppendEscaped(xml, name.toUtf8(), true);
        xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets><definedNames><definedName "
               "name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">";
        AppendEscaped(xml, reference.toUtf8());
        xml += "!$A$1:$" + last + '$' + QByteArray::number(lastRow + 1) +
               "</definedName></definedNames><calcPr fullCalcOnLoad=\"1\"/></workbook>";
        return xml;
    }

    QByteArray StylesXml() const
    {
        const QByteArray dateFormat =
            m_sheet.languageCode == QLatin1String("F") ? "dd/mm/yyyy" : "yyyy-mm-dd";
        const QByteArray font = "<sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>";
        return XmlHead() + "<styleSheet xmlns=\"" + Ns +
               "spreadsheetml/2006/main\"><numFmts count=\"3\"><numFmt numFmtId=\"164\" "
               "formatCode=\"" +
               dateFormat +
               "\"/><numFmt numFmtId=\"165\" formatCode=\"hh:mm\"/><numFmt numFmtId=\"166\" "
               "formatCode=\"[h]:mm\"/></numFmts><fonts count=\"3\"><font>" +
               font + "</font><font><b/>" + font +
               "</font><font><sz val=\"8\"/><color indexed=\"81\"/><name val=\"Tahoma\"/>"
               "<family val=\"2\"/></font></fonts><fills count=\"2\"><fill><patternFill "
               "patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
               "</fills><borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/>"
               "</border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
               "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"6\">"
               "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
               "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
               "applyFont=\"1\"/>"
               "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
               "applyNumberFormat=\"1\"/>"
               "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
               "applyNumberFormat=\"1\"/>"
               "<xf numFmtId=\"166\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
               "applyNumberFormat=\"1\"/>"
               "<xf numFmtId=\"166\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
               "applyNumberFormat=\"1\" applyFont=\"1\"/></cellXfs><cellStyles count=\"1\">"
               "<cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
               "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
    }

    // The worksheet around its rows: what comes before them, and after.
    std::pair<QByteArray, QByteArray> WorksheetXml(int lastRow, const QByteArray& last,
                                                   bool note) const
    {
        QByteArray xml = XmlHead() + "<worksheet xmlns=\"" + Ns +
                         "spreadsheetml/2006/main\" xmlns:r=\"" + Ns +
                         "officeDocument/2006/relationships\"><dimension ref=\"A1:" + last +
                         QByteArray::number(lastRow + 2) +
                         "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                         "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                         "state=\"frozen\"/><selection pane=\"bottomLeft\"/></sheetView>"
                         "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><cols>";
        for (int c = 0; c < Columns; ++c) {
            const QByteArray n = QByteArray::number(c + 1);
            xml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"";
            // The width the pixels make, to 1/256 of a character.
            const int pixels = ColumnPixels(m_widths[static_cast<std::size_t>(c)]);
            AppendNumber(xml, static_cast<int>(pixels * 256.0 / MaxDigitWidth) / 256.0);
            xml += "\" customWidth=\"1\"/>";
        }
        xml += "</cols><sheetData>";
        QByteArray tail =
            "</sheetData><autoFilter ref=\"A1:" + last + QByteArray::number(lastRow + 1) +
            "\"/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
            "header=\"0.3\" footer=\"0.3\"/>";
        if (note)
            tail += "<legacyDrawing r:id=\"rId1\"/>";
        return {xml, tail + "</worksheet>"};
    }

    QByteArray CommentsXml() const
    {
        QByteArray xml = XmlHead() + "<comments xmlns=\"" + Ns +
                         "spreadsheetml/2006/main\"><authors><author></author></authors>"
                         "<commentList><comment ref=\"" +
                         ColumnName(m_noteColumn).toLatin1() + QByteArray::number(m_noteRow + 1) +
                         "\" authorId=\"0\"><text><r><rPr><sz val=\"8\"/><color indexed=\"81\"/>"
                         "<rFont val=\"Tahoma\"/><family val=\"2\"/></rPr><t>";
        AppendEscaped(xml, m_note);
        return xml + "</t></r></text></comment></commentList></comments>";
    }

    // The note's box: hidden until the pointer rests on its cell, 128 by 74
    // pixels, from 15 pixels into the next column and 10 into the row above.
    QByteArray NoteDrawing() const
    {
        constexpr int Width = 128;
        constexpr int Height = 74;
        const int firstColumn = m_noteColumn + 1;
        const int firstRow = std::max(m_noteRow - 1, 0);
        constexpr int X = 15;
        constexpr int Y = 10;
        int left = X;
        for (int c = 0; c < firstColumn; ++c)
            left += ColumnPixels(WidthOf(c));
        const int top = firstRow * RowPixels + Y;
        // Where the box ends: the column and row, and the pixels into each.
        int lastColumn = firstColumn;
        int x = X + Width;
        while (x >= ColumnPixels(WidthOf(lastColumn))) {
            x -= ColumnPixels(WidthOf(lastColumn));
            ++lastColumn;
        }
        const int lastRow = firstRow + (Y + Height) / RowPixels;
        const int y = (Y + Height) % RowPixels;
        const auto points = [](int pixels) {
            QByteArray text;
            AppendNumber(text, pixels * 0.75);
            return text + "pt";
        };
        const auto n = [](int value) { return QByteArray::number(value); };
        return "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" "
               "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout "
               "v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"1\"/></o:shapelayout>"
               "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
               "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/><v:path "
               "gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype><v:shape "
               "id=\"_x0000_s1025\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:" +
               points(left) + ";margin-top:" + points(top) + ";width:" + points(Width) +
               ";height:" + points(Height) +
               ";z-index:1;visibility:hidden\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\">"
               "<v:fill color2=\"#ffffe1\"/><v:shadow on=\"t\" color=\"black\" obscured=\"t\"/>"
               "<v:path o:connecttype=\"none\"/><v:textbox style=\"mso-direction-alt:auto\">"
               "<div style=\"text-align:left\"></div></v:textbox><x:ClientData "
               "ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/><x:Anchor>" +
               n(firstColumn) + ", " + n(X) + ", " + n(firstRow) + ", " + n(Y) + ", " +
               n(lastColumn) + ", " + n(x) + ", " + n(lastRow) + ", " + n(y) +
               "</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" + n(m_noteRow) +
               "</x:Row><x:Column>" + n(m_noteColumn) +
               "</x:Column></x:ClientData></v:shape></xml>";
    }

    // A column's width in characters; past the sheet's columns, the default.
    double WidthOf(int column) const
    {
        return column < Columns ? m_widths[static_cast<std::size_t>(column)] : 8.43;
    }

    const Sheet& m_sheet;
    std::array<double, Columns> m_widths{};
    std::array<QByteArray, Columns> m_columnNames;
    std::string m_cells; // the rows of sheetData
    int m_noteRow = -1;
    int m_noteColumn = -1;
    QByteArray m_note;
};

} // namespace

QString SheetName(const QString& logbookName)
{
    constexpr qsizetype Longest = 31;
    QString name = logbookName.trimmed();
    for (QChar& c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    // Cut between characters, never inside a pair of UTF-16 units.
    if (name.size() > Longest)
        name.truncate(name.at(Longest - 1).isHighSurrogate() ? Longest - 1 : Longest);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name;
}

double ColumnWidth(qsizetype longest)
{
    constexpr double Narrowest = 6;
    constexpr double Widest = 60;
    return std::clamp(static_cast<double>(longest) + 2, Narrowest, Widest);
}

files::Status ExportLogbook(store::EntryStore& entries, const Sheet& sheet, const QString& target)
{
    store::EntrySpan span;
    if (const files::Status read = entries.ReadSpan(0, store::EntryCapacity, span);
        !read.Succeeded())
        return read;

    // Every cell first: the columns' widths must be known before the rows go out.
    std::vector<std::array<Cell, Columns>> rows;
    rows.reserve(store::EntryCapacity);
    totals::DurationSum logbookTotal; // as the window's Total reads the stored durations
    bool textDuration = false;        // a duration that is no HH:MM time
    std::array<qsizetype, Columns> longest{};
    std::array<double, Columns> sums{};    // of the fields that count, for their total
    std::array<int, Columns> notCounted{}; // their texts that do not read as their kind
    for (int c = 0; c < Columns; ++c)
        longest[static_cast<std::size_t>(c)] =
            sheet.header.value(c).size() + 2; // the filter's arrow
    for (int p = 0; p < store::EntryCapacity; ++p) {
        if (span.IsBlank(p))
            continue;
        std::array<Cell, Columns>& row = rows.emplace_back();
        row[0] = {Cell::Kind::Number, {}, static_cast<double>(p + 1), {}};
        for (int k = 1; k <= store::FieldsPerEntry; ++k) {
            const QByteArrayView stored = span.FieldBytes(p, k);
            Cell& cell = row[static_cast<std::size_t>(k)];
            if (k == 1 || k == StartField || k == EndField || k == store::DurationField) {
                const QString text = files::DecodeWindows1252(stored.toByteArray());
                cell = FieldCell(k, text);
                if (k == store::DurationField) {
                    logbookTotal.Add(text);
                    textDuration = textDuration || cell.kind == Cell::Kind::Text;
                }
            } else if (sheet.kinds[static_cast<std::size_t>(k - 1)].IsCounted()) {
                cell = KindCell(sheet.kinds[static_cast<std::size_t>(k - 1)],
                                files::DecodeWindows1252(stored.toByteArray()));
                if (cell.kind == Cell::Kind::Number || cell.kind == Cell::Kind::Hours)
                    sums[static_cast<std::size_t>(k)] += cell.number;
                else if (cell.kind == Cell::Kind::Text)
                    ++notCounted[static_cast<std::size_t>(k)];
            } else if (!stored.isEmpty()) {
                // Text whatever it holds: the stored bytes straight into UTF-8.
                cell.kind = Cell::Kind::Text;
                files::AppendUtf8(stored, cell.text);
                if (cell.text.contains("_x"))
                    cell.text = Escaped(std::move(cell.text));
            }
            // One Windows-1252 byte is one character.
            longest[static_cast<std::size_t>(k)] =
                std::max(longest[static_cast<std::size_t>(k)], ShownLength(cell, stored.size()));
        }
        row[PrintColumn] = {Cell::Kind::Number, {}, span.PrintFlag(p) != 0 ? 1.0 : 0.0, {}};
    }

    const int lastRow = static_cast<int>(rows.size()); // the last entry's row, from 0
    Workbook book(sheet, longest);
    book.HeaderRow(sheet.header);
    double minutesSum = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int at = static_cast<int>(r + 1);
        book.StartRow(at);
        for (int c = 0; c < Columns; ++c) {
            const Cell& cell = rows[r][static_cast<std::size_t>(c)];
            switch (cell.kind) {
            case Cell::Kind::Empty:
                break;
            case Cell::Kind::Text:
                book.Text(at, c, cell.text, Style::None);
                break;
            case Cell::Kind::Number:
                book.Number(at, c, cell.number, Style::None);
                break;
            case Cell::Kind::Date:
                book.Number(at, c, DateSerial(cell.date), Style::Date);
                break;
            case Cell::Kind::Time:
                book.Number(at, c, cell.number, Style::Time);
                break;
            case Cell::Kind::Duration:
                book.Number(at, c, cell.number, Style::Duration);
                minutesSum += cell.number;
                break;
            case Cell::Kind::Hours:
                book.Number(at, c, cell.number, Style::Duration);
                break;
            }
        }
        book.EndRow();
    }
    // The total: a formula, with its value for viewers that do not compute.
    const int totalRow = lastRow + 1;
    book.StartRow(totalRow);
    book.Text(totalRow, 0, sheet.totalCaption.toUtf8(), Style::Bold);
    const QByteArray sumTo = QByteArray::number(std::max<int>(lastRow + 1, 2));
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const QByteArray column = ColumnName(k).toLatin1();
        const QByteArray sum = "SUM(" + column + "2:" + column + sumTo + ')';
        // Without an entry, a sum would reach its own row (a circular
        // reference): the total is the value 0 itself.
        const auto total = [&](double value, Style style) {
            if (rows.empty())
                book.Number(totalRow, k, 0, style);
            else
                book.Formula(totalRow, k, sum, value, style);
        };
        if (k == store::DurationField) {
            if (!textDuration) {
                total(minutesSum, Style::Total);
                continue;
            }
            // A sum would skip the texts and disagree with the logbook: its
            // Total instead, as a value where it is one, and a note saying why.
            const double days = (logbookTotal.hours * 60 + logbookTotal.minutes) / 1440.0;
            if (days >= 0)
                book.Number(totalRow, k, days, Style::Total);
            else
                book.Text(totalRow, k, logbookTotal.Text().trimmed().toUtf8(), Style::Bold);
            book.Note(totalRow, k, sheet.totalNote.toUtf8());
            continue;
        }
        // The fields that count whose total means something: their sum too.
        const labels::FieldKind& kind = sheet.kinds[static_cast<std::size_t>(k - 1)];
        if (kind.IsCounted() && kind.summed)
            total(sums[static_cast<std::size_t>(k)],
                  kind.kind == labels::ValueKind::Time ? Style::Total : Style::Bold);
    }
    book.EndRow();
    // Under the totals, how many texts of each summed field were not counted.
    if (std::any_of(notCounted.begin(), notCounted.end(), [](int n) { return n > 0; })) {
        book.StartRow(totalRow + 1);
        for (int k = 1; k <= store::FieldsPerEntry; ++k) {
            const labels::FieldKind& kind = sheet.kinds[static_cast<std::size_t>(k - 1)];
            if (const int n = notCounted[static_cast<std::size_t>(k)];
                n > 0 && kind.IsCounted() && kind.summed)
                book.Text(totalRow + 1, k,
                          labels::MessageText(labels::Message::NotCounted, sheet.languageCode,
                                              {QString::number(n)})
                              .toUtf8(),
                          Style::None);
        }
        book.EndRow();
    }
    return files::WriteWholeFile(target, book.Finish(lastRow));
}

} // namespace xlsx
