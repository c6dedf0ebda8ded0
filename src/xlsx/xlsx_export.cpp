// Writing the logbook as an .xlsx file with libxlsxwriter.
#include "xlsx/xlsx_export.h"

#include "files/text_file.h"
#include "files/windows1252.h"
#include "store/entry_store.h"
#include "totals/date_text.h"
#include "totals/time_text.h"
#include "totals/totals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <array>
#include <optional>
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
// the character of that code, so one that is typed is written "_x005F_xHHHH_"
// (libxlsxwriter leaves it as it is).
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

// A value of a field that counts, when its text is that value alone (a
// number, with the field's unit after it, or H:MM); otherwise its text.
Cell KindCell(const labels::FieldKind& kind, const QString& text)
{
    Cell cell;
    if (text.isEmpty())
        return cell;
    if (kind.kind == labels::ValueKind::Time) {
        if (const std::optional<int> minutes = labels::ReadTimeValue(text)) {
            cell.kind = Cell::Kind::Hours;
            cell.number = *minutes / 1440.0;
            return cell;
        }
    } else {
        QString number = text.trimmed();
        if (!kind.unit.isEmpty() && number.endsWith(kind.unit, Qt::CaseInsensitive))
            number = number.chopped(kind.unit.size()).trimmed();
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (ok && !number.isEmpty()) {
            cell.kind = Cell::Kind::Number;
            cell.number = value;
            return cell;
        }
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
    totals::DurationSum logbookTotal; // as the window's Total reads the stored durations
    bool textDuration = false;        // a duration that is no HH:MM time
    std::array<qsizetype, Columns> longest{};
    std::array<double, Columns> sums{}; // of the fields that count, for their total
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

    // libxlsxwriter writes to a file by name: one in a folder of our own,
    // read back and written whole over the target.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return files::Status::Failure(files::Problem::CannotWrite, QDir::tempPath(),
                                      scratch.errorString());
    const QByteArray made = QFile::encodeName(scratch.filePath(QStringLiteral("logbook.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.constant_memory =
        LXW_FALSE; // repeated texts stored once: a smaller file, less to compress
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* const book = workbook_new_opt(made.constData(), &options);
    if (!book)
        return files::Status::Failure(files::Problem::CannotWrite, target);
    const QByteArray sheetName = SheetName(sheet.logbookName).toUtf8();
    lxw_worksheet* const page =
        workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!page) {
        workbook_close(book);
        return files::Status::Failure(files::Problem::CannotWrite, target);
    }
    lxw_format* const bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* const dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat,
                          sheet.languageCode == QLatin1String("F") ? "dd/mm/yyyy" : "yyyy-mm-dd");
    lxw_format* const timeFormat = workbook_add_format(book);
    format_set_num_format(timeFormat, "hh:mm");
    lxw_format* const durationFormat = workbook_add_format(book);
    format_set_num_format(durationFormat, "[h]:mm");
    lxw_format* const totalFormat = workbook_add_format(book);
    format_set_num_format(totalFormat, "[h]:mm");
    format_set_bold(totalFormat);

    for (int c = 0; c < Columns; ++c)
        worksheet_set_column(page, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             ColumnWidth(longest[static_cast<std::size_t>(c)]), nullptr);
    const lxw_row_t lastRow = static_cast<lxw_row_t>(rows.size()); // the last entry's row
    worksheet_freeze_panes(page, 1, 0);
    worksheet_autofilter(page, 0, 0, lastRow, PrintColumn);

    for (int c = 0; c < Columns; ++c)
        worksheet_write_string(page, 0, static_cast<lxw_col_t>(c),
                               Escaped(sheet.header.value(c).toUtf8()).constData(), bold);
    double minutesSum = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const lxw_row_t at = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; c < Columns; ++c) {
            const Cell& cell = rows[r][static_cast<std::size_t>(c)];
            const lxw_col_t column = static_cast<lxw_col_t>(c);
            switch (cell.kind) {
            case Cell::Kind::Empty:
                break;
            case Cell::Kind::Text:
                worksheet_write_string(page, at, column, cell.text.constData(), nullptr);
                break;
            case Cell::Kind::Number:
                worksheet_write_number(page, at, column, cell.number, nullptr);
                break;
            case Cell::Kind::Date: {
                lxw_datetime date{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                worksheet_write_datetime(page, at, column, &date, dateFormat);
                break;
            }
            case Cell::Kind::Time:
                worksheet_write_number(page, at, column, cell.number, timeFormat);
                break;
            case Cell::Kind::Duration:
                worksheet_write_number(page, at, column, cell.number, durationFormat);
                minutesSum += cell.number;
                break;
            case Cell::Kind::Hours:
                worksheet_write_number(page, at, column, cell.number, durationFormat);
                break;
            }
        }
    }
    // The total: a formula, with its value for viewers that do not compute.
    const lxw_row_t totalRow = lastRow + 1;
    worksheet_write_string(page, totalRow, 0, sheet.totalCaption.toUtf8().constData(), bold);
    if (textDuration) {
        // A sum would skip the texts and disagree with the logbook: its Total
        // instead, as a value where it is one, and a note saying why.
        const double days = (logbookTotal.hours * 60 + logbookTotal.minutes) / 1440.0;
        if (days >= 0)
            worksheet_write_number(page, totalRow, store::DurationField, days, totalFormat);
        else
            worksheet_write_string(page, totalRow, store::DurationField,
                                   logbookTotal.Text().trimmed().toUtf8().constData(), bold);
        worksheet_write_comment(page, totalRow, store::DurationField,
                                sheet.totalNote.toUtf8().constData());
    } else {
        const QString durations = ColumnName(store::DurationField);
        const QByteArray formula = QStringLiteral("=SUM(%1%2:%1%3)")
                                       .arg(durations)
                                       .arg(2)
                                       .arg(std::max<lxw_row_t>(lastRow + 1, 2))
                                       .toLatin1();
        worksheet_write_formula_num(page, totalRow, store::DurationField, formula.constData(),
                                    totalFormat, minutesSum);
    }
    // The fields that count whose total means something: their sum too.
    lxw_format* const numberTotal = workbook_add_format(book);
    format_set_bold(numberTotal);
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const labels::FieldKind& kind = sheet.kinds[static_cast<std::size_t>(k - 1)];
        if (!kind.IsCounted() || !kind.summed)
            continue;
        const QString column = ColumnName(k);
        const QByteArray formula = QStringLiteral("=SUM(%1%2:%1%3)")
                                       .arg(column)
                                       .arg(2)
                                       .arg(std::max<lxw_row_t>(lastRow + 1, 2))
                                       .toLatin1();
        worksheet_write_formula_num(page, totalRow, static_cast<lxw_col_t>(k), formula.constData(),
                                    kind.kind == labels::ValueKind::Time ? totalFormat
                                                                         : numberTotal,
                                    sums[static_cast<std::size_t>(k)]);
    }
    if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR)
        return files::Status::Failure(files::Problem::CannotWrite, target,
                                      QString::fromUtf8(lxw_strerror(closed)));
    QFile file(QString::fromLocal8Bit(made));
    if (!file.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotWrite, target, file.errorString());
    return files::WriteWholeFile(target, file.readAll());
}

} // namespace xlsx
