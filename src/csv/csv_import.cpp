// Reading a CSV file and planning where its rows go.
#include "csv/csv_import.h"

#include "csv/csv_export.h"
#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/defaults.h"
#include "labels/messages.h"
#include "store/entry_store.h"
#include "totals/time_text.h"
#include "totals/totals.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>

namespace csv {
namespace {

constexpr int NumberColumn = 0;                            // the export's entry number
constexpr int FlagColumn = store::FieldsPerEntry + 1;      // the export's print flag
constexpr int NotesField = 5;                              // the first note line
constexpr int ColumnsOfExport = store::FieldsPerEntry + 2; // number, fields, flag

bool IsText(const QByteArray& bytes)
{
    // A text file holds no NUL and hardly any other control character.
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            return false;
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n' && u != '\f')
            ++controls;
    }
    return controls * 100 <= bytes.size();
}

// The separator the first line uses more of, outside quotes.
QChar Separator(const QString& text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

QString Folded(const QString& caption)
{
    return caption.simplified().toCaseFolded();
}

bool IsEmptyRow(const QStringList& row)
{
    return std::all_of(row.begin(), row.end(),
                       [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

} // namespace

CsvRows ReadCsv(const QByteArray& bytes)
{
    CsvRows result;
    if (!IsText(bytes)) {
        result.failure = CsvRows::Failure::NotText;
        return result;
    }
    const QString text = files::DecodeByContent(bytes);
    const QChar separator = Separator(text);
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false; // the cell holds something, or a quote opened it
    int quoteRow = 0;
    const auto endCell = [&] {
        row.append(cell);
        cell.clear();
        cellStarted = false;
        return row.size() <= MaxImportColumns;
    };
    const auto endRow = [&] {
        result.rows.append(row);
        row.clear();
    };
    const auto failed = [&](CsvRows::Failure failure, int at) {
        result.failure = failure;
        result.row = at;
        result.rows.clear();
        return result;
    };
    const auto currentRow = [&] { return static_cast<int>(result.rows.size()) + 1; };
    const qsizetype size = text.size();
    const QStringView all(text);
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < size && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // Up to the next quote, in one piece.
                qsizetype end = text.indexOf(u'"', i);
                if (end < 0)
                    end = size;
                cell += all.sliced(i, end - i);
                i = end - 1;
            }
            continue;
        }
        if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            quoteRow = currentRow();
        } else if (c == separator) {
            if (!endCell())
                return failed(CsvRows::Failure::TooManyColumns, currentRow());
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            if (!endCell())
                return failed(CsvRows::Failure::TooManyColumns, currentRow());
            endRow();
        } else {
            // Up to the next separator or line end, in one piece: a quote
            // inside a cell that has begun is an ordinary character.
            qsizetype end = i + 1;
            while (end < size && text.at(end) != separator && text.at(end) != u'\r' &&
                   text.at(end) != u'\n')
                ++end;
            cell += all.sliced(i, end - i);
            cellStarted = true;
            i = end - 1;
        }
    }
    if (quoted)
        return failed(CsvRows::Failure::UnclosedQuote, quoteRow);
    if (cellStarted || !row.isEmpty()) {
        if (!endCell())
            return failed(CsvRows::Failure::TooManyColumns, currentRow());
        endRow();
    }
    return result;
}

files::Status ReadImportFile(const QString& path, QByteArray& bytes, bool* tooLarge)
{
    *tooLarge = false;
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return files::Status::Failure(
            QFileInfo::exists(path) ? files::Problem::NotATextFile : files::Problem::Missing, path);
    if (!file.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotOpen, path, file.errorString());
    // One byte more than allowed tells a file that is too large, whatever its size says.
    bytes = file.read(MaxImportBytes + 1);
    if (bytes.size() > MaxImportBytes) {
        *tooLarge = true;
        bytes.clear();
        return files::Status::Success();
    }
    if (file.error() != QFileDevice::NoError)
        return files::Status::Failure(files::Problem::CannotRead, path, file.errorString());
    return files::Status::Success();
}

ImportPlan PlanImport(const QByteArray& bytes, const QList<QStringList>& headers,
                      const std::vector<int>& blankPositions)
{
    ImportPlan plan;
    plan.blankCount = static_cast<int>(blankPositions.size());
    if (bytes.size() > MaxImportBytes) {
        plan.refusal = ImportPlan::Refusal::TooLarge;
        return plan;
    }
    const CsvRows csv = ReadCsv(bytes);
    switch (csv.failure) {
    case CsvRows::Failure::None:
        break;
    case CsvRows::Failure::NotText:
        plan.refusal = ImportPlan::Refusal::NotText;
        return plan;
    case CsvRows::Failure::UnclosedQuote:
        plan.refusal = ImportPlan::Refusal::UnclosedQuote;
        plan.refusalRow = csv.row;
        return plan;
    case CsvRows::Failure::TooManyColumns:
        plan.refusal = ImportPlan::Refusal::TooManyColumns;
        plan.refusalRow = csv.row;
        return plan;
    }

    // Each caption of the known headers names a column of the export: the
    // entry number (0), a field (1 to 15) or the print flag (16). The first
    // header to name a caption decides it.
    QHash<QString, int> roles;
    for (auto header = headers.rbegin(); header != headers.rend(); ++header) {
        // In reverse order: the first header's captions are written last and stay.
        for (int column = 0; column < header->size() && column < ColumnsOfExport; ++column) {
            roles.insert(Folded(header->at(column)), column);
            // The notes' caption alone, as a label file has it, names the first note line.
            if (column == NotesField) {
                QString notes = header->at(column);
                notes.chop(2); // " 1"
                if (!notes.trimmed().isEmpty() && !roles.contains(Folded(notes)))
                    roles.insert(Folded(notes), column);
            }
        }
    }
    const QStringList fileHeader = csv.rows.value(0);
    std::vector<int> roleOf(static_cast<std::size_t>(fileHeader.size()), -1);
    std::array<bool, ColumnsOfExport> taken{};
    bool namesAField = false;
    for (int column = 0; column < fileHeader.size(); ++column) {
        const QString& caption = fileHeader[column];
        const auto found = roles.constFind(Folded(caption));
        if (found == roles.constEnd()) {
            if (!caption.trimmed().isEmpty())
                plan.warnings.push_back({ImportIssue::Kind::UnknownColumn, 1, caption, caption, 0});
            continue;
        }
        const int role = found.value();
        if (taken[static_cast<std::size_t>(role)]) {
            plan.warnings.push_back({ImportIssue::Kind::DuplicateColumn, 1, caption, caption, 0});
            continue;
        }
        taken[static_cast<std::size_t>(role)] = true;
        roleOf[static_cast<std::size_t>(column)] = role;
        if (role != NumberColumn && role != FlagColumn)
            namesAField = true;
    }
    if (!namesAField) {
        plan.refusal = ImportPlan::Refusal::NoHeader;
        plan.warnings.clear();
        return plan;
    }
    plan.hasDuration = taken[store::DurationField];

    std::vector<store::Entry> entries;
    for (int r = 1; r < csv.rows.size(); ++r) {
        const QStringList& cells = csv.rows[r];
        if (IsEmptyRow(cells))
            continue; // the empty rows a spreadsheet leaves at the end
        ++plan.rowsRead;
        const int fileRow = r + 1;
        store::Entry entry;
        bool fits = true;
        bool extra = false;
        for (int column = 0; column < cells.size(); ++column) {
            const QString& text = cells[column];
            if (column >= fileHeader.size()) {
                extra = extra || !text.trimmed().isEmpty();
                continue;
            }
            const int role = roleOf[static_cast<std::size_t>(column)];
            const QString& caption = fileHeader[column];
            if (role == NumberColumn || role < 0)
                continue;
            if (role == FlagColumn) {
                const QString flag = text.trimmed();
                if (flag == QLatin1String("1"))
                    entry.printFlag = 1;
                else if (!flag.isEmpty() && flag != QLatin1String("0"))
                    plan.warnings.push_back(
                        {ImportIssue::Kind::NotAFlag, fileRow, caption, text, 0});
                continue;
            }
            const int k = role;
            entry.Field(k) = text;
            const auto unencodable = std::find_if(text.begin(), text.end(),
                                                  [](QChar c) { return !files::IsWindows1252(c); });
            if (unencodable != text.end()) {
                plan.problems.push_back(
                    {ImportIssue::Kind::Unencodable, fileRow, caption, QString(*unencodable), 0});
                fits = false;
            } else if (text.size() > store::FieldWidth) {
                plan.problems.push_back({ImportIssue::Kind::TooLong, fileRow, caption,
                                         QString::number(text.size()), store::FieldWidth});
                fits = false;
            } else if (text.size() > store::EditLimit(k)) {
                plan.warnings.push_back({ImportIssue::Kind::LongerThanBox, fileRow, caption,
                                         QString::number(text.size()), store::EditLimit(k)});
            }
            const bool time = k == 2 || k == 3 || k == store::DurationField;
            if (time && !text.trimmed().isEmpty() && !totals::ReadTypedTime(text))
                plan.warnings.push_back({ImportIssue::Kind::NotATime, fileRow, caption, text, 0});
        }
        if (extra)
            plan.warnings.push_back({ImportIssue::Kind::ExtraCells, fileRow, QString(), {}, 0});
        if (!fits)
            continue;
        // Without a duration column, as a leave computes it from times typed.
        if (!plan.hasDuration)
            entry = totals::WithTypedTimes(std::move(entry), true, true);
        entries.push_back(std::move(entry));
    }
    if (plan.rowsRead == 0) {
        plan.refusal = ImportPlan::Refusal::NoRows;
        return plan;
    }
    plan.rowsGoingIn = static_cast<int>(entries.size());
    if (entries.size() > blankPositions.size()) {
        plan.refusal = ImportPlan::Refusal::DoesNotFit;
        return plan;
    }
    plan.placed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        plan.placed.emplace_back(blankPositions[i], std::move(entries[i]));
    return plan;
}

ImportReport DescribePlan(const ImportPlan& plan, const QString& fileName,
                          const QStringList& expectedHeader, const QString& languageCode,
                          int listed)
{
    using M = labels::Message;
    const auto text = [&](M message, const QStringList& args = {}) {
        return labels::MessageText(message, languageCode, args);
    };
    const QString file = labels::Shortened(fileName);
    ImportReport report;
    report.refused = true;
    switch (plan.refusal) {
    case ImportPlan::Refusal::TooLarge:
        report.text = text(M::ImportTooLarge, {file, QString::number(MaxImportBytes >> 20)});
        return report;
    case ImportPlan::Refusal::NotText:
        report.text = text(M::ImportNotText, {file});
        return report;
    case ImportPlan::Refusal::UnclosedQuote:
        report.text = text(M::ImportUnclosedQuote, {file, QString::number(plan.refusalRow)});
        return report;
    case ImportPlan::Refusal::TooManyColumns:
        report.text = text(M::ImportTooManyColumns, {file, QString::number(plan.refusalRow),
                                                     QString::number(MaxImportColumns)});
        return report;
    case ImportPlan::Refusal::NoHeader:
        report.text = text(M::ImportNoHeader, {file, expectedHeader.join(QStringLiteral(", "))});
        return report;
    case ImportPlan::Refusal::NoRows:
        report.text = text(M::ImportNoRows, {file});
        return report;
    case ImportPlan::Refusal::DoesNotFit:
        report.text = text(M::ImportDoesNotFit,
                           {QString::number(plan.rowsGoingIn), QString::number(plan.blankCount)});
        break;
    case ImportPlan::Refusal::None:
        report.refused = plan.placed.empty();
        report.text = report.refused ? text(M::ImportNothingFits)
                                     : text(M::ImportSummary, {QString::number(plan.placed.size()),
                                                               EntryRanges(plan.placed)});
        break;
    }
    const auto why = [&](const ImportIssue& issue) {
        switch (issue.kind) {
        case ImportIssue::Kind::TooLong:
            return text(M::ImportTooLongWhy, {issue.detail, QString::number(issue.limit)});
        case ImportIssue::Kind::Unencodable:
            return text(M::ImportUnencodableWhy, {issue.detail});
        case ImportIssue::Kind::LongerThanBox:
            return text(M::ImportLongerThanBoxWhy, {issue.detail, QString::number(issue.limit)});
        case ImportIssue::Kind::NotATime:
            return text(M::ImportNotATimeWhy, {labels::Shortened(issue.detail, 40)});
        case ImportIssue::Kind::NotAFlag:
            return text(M::ImportNotAFlagWhy, {labels::Shortened(issue.detail, 40)});
        case ImportIssue::Kind::ExtraCells:
            return text(M::ImportExtraCellsWhy);
        case ImportIssue::Kind::UnknownColumn:
            return text(M::ImportUnknownColumnWhy);
        case ImportIssue::Kind::DuplicateColumn:
            return text(M::ImportDuplicateColumnWhy);
        }
        return QString();
    };
    const auto list = [&](M heading, const std::vector<ImportIssue>& issues) {
        if (issues.empty())
            return;
        report.text += QStringLiteral("\n\n") + text(heading);
        const std::size_t shown =
            listed < 0 ? issues.size() : std::min(issues.size(), static_cast<std::size_t>(listed));
        for (std::size_t i = 0; i < shown; ++i) {
            const ImportIssue& issue = issues[i];
            const QString row = QString::number(issue.row);
            report.text += QLatin1Char('\n') +
                           (issue.column.isEmpty()
                                ? text(M::ImportRowLine, {row, why(issue)})
                                : text(M::ImportCellLine,
                                       {row, labels::Shortened(issue.column, 40), why(issue)}));
        }
        if (shown < issues.size())
            report.text +=
                QLatin1Char('\n') + text(M::ImportMore, {QString::number(issues.size() - shown)});
    };
    list(M::ImportProblems, plan.problems);
    list(M::ImportWarnings, plan.warnings);
    return report;
}

ImportPlan PlanLogbookImport(const QByteArray& bytes, bool tooLarge,
                             const store::EntrySpan& logbook, const labels::LabelSet& labels)
{
    if (tooLarge) {
        ImportPlan plan;
        plan.refusal = ImportPlan::Refusal::TooLarge;
        return plan;
    }
    std::vector<int> blanks;
    for (int p = logbook.First();
         p < std::min(logbook.First() + logbook.Count(), store::EntryCapacity); ++p) {
        if (logbook.IsBlank(p))
            blanks.push_back(p);
    }
    return PlanImport(bytes,
                      {Header(labels), Header(labels::BuiltInLabels(QStringLiteral("F"))),
                       Header(labels::BuiltInLabels(QStringLiteral("E")))},
                      blanks);
}

QString EntryRanges(const std::vector<std::pair<int, store::Entry>>& placed)
{
    QStringList ranges;
    for (std::size_t i = 0; i < placed.size();) {
        std::size_t j = i;
        while (j + 1 < placed.size() && placed[j + 1].first == placed[j].first + 1)
            ++j;
        const int first = placed[i].first + 1;
        const int last = placed[j].first + 1;
        ranges.append(first == last ? QString::number(first)
                                    : QStringLiteral("%1–%2").arg(first).arg(last));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

} // namespace csv
