// The command line: the options, the folder to work on, and the tasks that
// run without a window (the CSV export, the PDF printout, the help, the version). They run
// before any QApplication exists, so they need no display.
#include "app/command_line.h"

#include "app/arguments.h"
#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "printing/printout.h"
#include "session/session.h"
#include "stats/statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Bytes as they are on standard output; false when they did not all go.
bool WriteStandardOutput(const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
}

// The language of the messages: a logbook folder's language file's letter;
// outside a logbook folder, the system's (French for a French system,
// English otherwise).
QString LanguageOf(const QString& folder)
{
    labels::LanguageSettings language;
    const QString path =
        folder.isEmpty() ? QString() : files::FindInFolder(folder, files::names::LanguageFile);
    if (path.isEmpty() || !labels::ReadLanguageFile(path, language).Succeeded() ||
        language.languageCode.isEmpty())
        return QLocale().language() == QLocale::French ? QStringLiteral("F") : QStringLiteral("E");
    return language.languageCode;
}

// Tells what a session's use case said: failures on standard error, the rest on standard output.
int Report(const session::Session& session, const session::Outcome& outcome)
{
    for (const session::Told& told : outcome.told)
        Print(outcome.done ? stdout : stderr, session.Text(told) + QLatin1Char('\n'));
    return outcome.done ? 0 : 1;
}

// Notices (a lock taken over) go to standard error, ahead of the task's own output.
void ReportNotices(const session::Session& session, const session::Outcome& outcome)
{
    for (const session::Told& told : outcome.told)
        Print(stderr, session.Text(told) + QLatin1Char('\n'));
}

// The logbook a task that only reads works on, found as the window finds it;
// a change of its files left unfinished is said, and they are read as they are.
session::Outcome FindForReading(session::Session& session)
{
    session::Outcome found = session.FindLogbook();
    if (found.done) {
        ReportNotices(session, session.UnfinishedChangeNotice());
        ReportNotices(session, session.LogbookHistory().ConflictsLeftOut());
    }
    return found;
}

// A task's output on standard output; one that cannot be written (a closed
// pipe, a full disk) is said on standard error, exit 1.
int PrintOutput(const session::Session& session, const QByteArray& output)
{
    if (WriteStandardOutput(output))
        return 0;
    Print(stderr, session.Text(labels::Message::StandardOutputFailed) + QLatin1Char('\n'));
    return 1;
}

enum class Format
{
    Csv,
    Xlsx,
};

int Export(session::Session& session, const QString& target, Format format)
{
    // The logbook the window would open, read the window's way, writing nothing.
    if (const session::Outcome found = FindForReading(session); !found.done)
        return Report(session, found);
    // Only the CSV export is given "-" (the arguments refuse it for the spreadsheet).
    if (format == Format::Csv && target == QLatin1String("-")) {
        QByteArray text;
        session::Outcome outcome = session.OpenForReading();
        if (outcome.done)
            outcome = session.CsvText(text);
        if (!outcome.done) {
            // A file that cannot be read is the export's failure.
            outcome.told = {{labels::Message::ExportFailed, {session.Describe(outcome.status)}}};
            return Report(session, outcome);
        }
        return WriteStandardOutput(text)
                   ? 0
                   : Report(session, session::Outcome::Failed(
                                         labels::Message::ExportFailed,
                                         {session.Describe(files::Status::Failure(
                                             files::Problem::CannotWrite, QStringLiteral("-")))}));
    }
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    session::Outcome outcome = session.OpenForReading();
    if (!outcome.done)
        outcome = session::Outcome::Failed(labels::Message::ExportFailed,
                                           {session.Describe(outcome.status)});
    else
        outcome =
            format == Format::Xlsx ? session.ExportXlsx(targetPath) : session.ExportCsv(targetPath);
    const int code = Report(session, outcome);
    // Never onto anything but a file: standard output is "-".
    if (outcome.status.problem == files::Problem::NotAFile)
        Print(stderr, session.Text(labels::Message::CommandLineStandardOutput) + QLatin1Char('\n'));
    return code;
}

// The printout as the window's Print makes it, into a PDF file, without a
// window: selected entries, or with all every one that is not blank. Without
// a target, a line a page with its code (--page-codes), to check a printed
// page against the logbook.
int PrintPdf(int argc, char* argv[], session::Session& session, const QString& target,
             printing::PrintChoice choice)
{
    if (const session::Outcome found = FindForReading(session); !found.done)
        return Report(session, found);
    // Fonts and the PDF writer need a GUI application; without a display, Qt's offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (const session::Outcome opened = session.OpenForReading(); !opened.done)
        return Report(session, opened);
    // No target: the page codes, which need the same fonts to break the pages.
    if (target.isEmpty()) {
        QByteArray lines;
        if (const session::Outcome listed = session.PageCodeLines(choice, lines); !listed.done)
            return Report(session, listed);
        return PrintOutput(session, lines);
    }
    return Report(session, session.PrintPdf(QFileInfo(target).absoluteFilePath(), choice));
}

// The chain of the folder's logbooks, in order, with their numbers and totals;
// what its kept order could not place, on standard error.
int Logbooks(session::Session& session)
{
    if (const session::Outcome found = session.FindLogbook(); !found.done)
        return Report(session, found);
    QByteArray lines;
    QStringList problems;
    if (const session::Outcome listed = session.ChainLines(lines, problems); !listed.done)
        return Report(session, listed);
    for (const QString& problem : problems)
        Print(stderr, problem + QLatin1Char('\n'));
    return PrintOutput(session, lines);
}

// The statistics of the folder's logbook, or of all its logbooks together, as
// tab-separated lines on standard output.
// With --value N, field N's sum (where its total means something), largest,
// smallest and average values: as its kind reads it; without one, the times
// and the duration as times, any other field as a number.
int Statistics(session::Session& session, const StatisticsBy& by, const QList<int>& values,
               bool allLogbooks)
{
    if (const session::Outcome found = FindForReading(session); !found.done)
        return Report(session, found);
    stats::Table table;
    const labels::FieldKinds kinds = session.FieldKinds();
    std::vector<stats::ValueField> fields;
    for (const int k : values) {
        labels::FieldKind kind = kinds[static_cast<std::size_t>(k - 1)];
        if (!kind.IsCounted()) // the times and the duration are times; any other a number
            kind.kind = k == 2 || k == 3 || k == store::DurationField ? labels::ValueKind::Time
                                                                      : labels::ValueKind::Number;
        fields.push_back({k, kind});
    }
    const stats::By grouping{static_cast<stats::Grouping>(by.grouping), by.field, fields};
    const session::Outcome counted = session.Statistics(grouping, allLogbooks, table);
    if (!counted.done)
        return Report(session, counted);
    ReportNotices(session, counted);
    const QByteArray text =
        stats::TabSeparated(stats::Cells(table, session.Labels().values, session.Language()))
            .toUtf8();
    return PrintOutput(session, text);
}

// The entries that are not blank, or those that hold a text, a line each on
// standard output; a logbook that cannot be read is named on standard error.
int ListEntries(session::Session& session, bool allLogbooks, bool search, const QString& text)
{
    if (const session::Outcome found = FindForReading(session); !found.done)
        return Report(session, found);
    QByteArray lines;
    int listed = 0;
    ReportNotices(session,
                  session.ListEntries(allLogbooks, search ? text : QString(), lines, listed));
    if (PrintOutput(session, lines) != 0)
        return 1;
    return search && listed == 0 ? 1 : 0;
}

// The import's choices from the command line: the columns as their header
// places them, then as --columns and --leave-out say; the problems found
// (a column named that the file does not have, a column placed nowhere), each
// a line.
QStringList ChooseImport(const session::Session& session, const Arguments& parsed,
                         session::PlannedImport& planned)
{
    using M = labels::Message;
    QStringList problems;
    const QStringList& header = planned.plan.fileHeader;
    // A dive log proposes its own columns' places, leaving out what finds none.
    std::vector<int> roles = planned.diveLog && planned.choices.roles
                                 ? *planned.choices.roles
                                 : csv::ProposeRoles(header, planned.target.headers);
    std::vector<bool> leftOut(roles.size(), false);
    if (planned.diveLog) {
        for (std::size_t c = 0; c < roles.size(); ++c)
            leftOut[c] = roles[c] == csv::LeftOut;
    }
    const auto column = [&](const QString& name) {
        const int found = csv::FindColumn(header, name);
        if (found < 0)
            problems.append(session.Text({M::ImportNoSuchColumn, {name}}));
        return found;
    };
    for (const auto& [name, field] : parsed.importColumns) {
        const int c = column(name);
        if (c < 0)
            continue;
        // The field placed here leaves the column that had it.
        for (int& role : roles) {
            if (csv::RolesOverlap(role, field))
                role = csv::LeftOut;
        }
        roles[static_cast<std::size_t>(c)] = field;
    }
    for (const QString& name : parsed.leaveOut) {
        if (const int c = column(name); c >= 0) {
            roles[static_cast<std::size_t>(c)] = csv::LeftOut;
            leftOut[static_cast<std::size_t>(c)] = true;
        }
    }
    planned.choices.roles = roles;
    if (!parsed.dateOrder.isEmpty())
        planned.choices.dateOrder =
            parsed.dateOrder == QLatin1String("mdy")   ? csv::DateOrder::MonthFirst
            : parsed.dateOrder == QLatin1String("ymd") ? csv::DateOrder::YearFirst
                                                       : csv::DateOrder::DayFirst;
    if (!parsed.durationUnit.isEmpty())
        planned.choices.durationUnit =
            parsed.durationUnit == QLatin1String("ms")    ? csv::DurationUnit::MinutesSeconds
            : parsed.durationUnit == QLatin1String("min") ? csv::DurationUnit::Minutes
            : parsed.durationUnit == QLatin1String("h")   ? csv::DurationUnit::DecimalHours
                                                          : csv::DurationUnit::HoursMinutes;
    planned.choices.durationFromFile = parsed.keepDuration == QLatin1String("file");
    session.Replan(planned);
    const csv::ImportPlan& plan = planned.plan;
    for (std::size_t c = 0; c < plan.roles.size(); ++c) {
        const bool holdsSomething =
            !header[static_cast<qsizetype>(c)].trimmed().isEmpty() || plan.hasValues[c];
        // Columns added after our own export's are left out by themselves.
        const bool addedToOurs = plan.ownExport && c > csv::FlagRole;
        if (plan.roles[c] == csv::LeftOut && holdsSomething && !leftOut[c] && !addedToOurs)
            problems.append(session.Text({M::ImportColumnNotPlaced,
                                          {header[static_cast<qsizetype>(c)].trimmed().isEmpty()
                                               ? QStringLiteral("#%1").arg(c + 1)
                                               : header[static_cast<qsizetype>(c)]}}));
    }
    if (plan.IsRefused())
        return problems;
    if (!plan.dateOrderCertain || (plan.dateOrderConflict && !planned.choices.dateOrder))
        problems.append(session.Text({M::ImportDateOrderNeeded, {plan.dateExample}}));
    // The durations' unit is never a guess: named, chosen, or asked for.
    if (plan.hasDuration && parsed.durationUnit.isEmpty() &&
        (plan.durationUnitConflict || !plan.durationUnitCertain)) {
        QStringList candidates;
        for (const auto& [word, unit] : {std::pair{"hm", csv::DurationUnit::HoursMinutes},
                                         std::pair{"ms", csv::DurationUnit::MinutesSeconds},
                                         std::pair{"min", csv::DurationUnit::Minutes},
                                         std::pair{"h", csv::DurationUnit::DecimalHours}}) {
            if (const std::optional<int> minutes = csv::ReadDuration(plan.durationExample, unit))
                candidates.append(QStringLiteral("%1 (%2 → %3)")
                                      .arg(QLatin1String(word), plan.durationExample,
                                           csv::WriteMinutes(*minutes)));
        }
        problems.append(
            session.Text({plan.durationUnitConflict ? M::ImportDurationUnitConflict
                                                    : M::ImportDurationUnitNeeded,
                          {plan.durationExample, candidates.join(QStringLiteral(", "))}}));
    }
    if (plan.disagreements > 0 && parsed.keepDuration.isEmpty())
        problems.append(
            session.Text({M::ImportDisagreementsNeed, {QString::number(plan.disagreements)}}));
    return problems;
}

// Imports a CSV file into the blank entries of the folder's logbook, only
// when every column is placed, every value reads and every row can go in
// (rows that repeat an entry of the folder are left out and listed); the
// folder's lock is held meanwhile.
int ImportCsv(session::Session& session, const Arguments& parsed)
{
    using M = labels::Message;
    const QString source = QFileInfo(parsed.importSource).absoluteFilePath();
    if (const session::Outcome found = session.FindLogbook(); !found.done)
        return Report(session, found);
    ReportNotices(session, session.LogbookHistory().ConflictsLeftOut());
    // A window on this folder writes the logbook too: never both at once.
    const session::FolderLock::Outcome lock = session.Lock();
    const session::Outcome locked = session.Refusal(lock);
    if (!locked.done)
        return Report(session, locked);
    ReportNotices(session, locked);
    const session::Outcome opened = session.OpenForWriting();
    if (!opened.done)
        return Report(session, opened);
    ReportNotices(session, opened);
    if (session.Book().IsReadOnly())
        return Report(session, session::Outcome::Failed(
                                   M::CommandLineImportReadOnly,
                                   {QDir::toNativeSeparators(session.Files().Folder())}));
    session::PlannedImport planned;
    if (const session::Outcome read = session.PlanImport(source, planned, -1, !parsed.importAny);
        !read.done && !read.told.isEmpty())
        return Report(session, read);
    if (planned.plan.refusal == csv::ImportPlan::Refusal::TooLarge) {
        Print(stderr, planned.report.text + QLatin1Char('\n'));
        return 1;
    }
    if (parsed.noHeader)
        session.SetNoHeader(planned, true);
    const QStringList choiceProblems = ChooseImport(session, parsed, planned);
    const csv::ImportPlan& plan = planned.plan;
    if (plan.IsRefused() || !choiceProblems.isEmpty()) {
        Print(stderr,
              (choiceProblems.isEmpty() ? planned.report.text
                                        : choiceProblems.join(QLatin1Char('\n')) +
                                              QStringLiteral("\n\n") + planned.report.text) +
                  QLatin1Char('\n'));
        return 1;
    }
    // Every row or none: a task cannot ask about the rows left out. Rows that
    // repeat an entry of the folder are left out all the same, and listed.
    const bool onlyDuplicates =
        std::all_of(plan.problems.begin(), plan.problems.end(), [](const csv::ImportIssue& issue) {
            return issue.kind == csv::ImportIssue::Kind::Duplicate;
        });
    if (onlyDuplicates && plan.placed.empty()) {
        Print(stderr,
              planned.report.text.mid(planned.report.text.indexOf(QStringLiteral("\n\n")) + 2) +
                  QLatin1Char('\n'));
        Print(stdout, session.Text(M::ImportAllDuplicates) + QLatin1Char('\n'));
        return 0;
    }
    // --skip-problem-rows: the rows without a problem go in, the others are listed.
    if (!onlyDuplicates && (!parsed.skipProblemRows || plan.placed.empty())) {
        Print(stderr, planned.report.text + QStringLiteral("\n\n") +
                          session.Text(M::ImportRefusedAll) + QLatin1Char('\n'));
        return 1;
    }
    const session::Outcome imported = session.RunImport(planned);
    if (!imported.done)
        return Report(session, imported);
    // What was done, then the rows left out and the values that went in as the files allow.
    QString text;
    for (const session::Told& told : imported.told)
        text += session.Text(told);
    const qsizetype lists = planned.report.text.indexOf(QStringLiteral("\n\n"));
    // What the import decided (where the rows went, the dates' order, the
    // durations' unit), for whoever reads the task's messages.
    Print(stderr, planned.report.text.left(lists) + QLatin1Char('\n'));
    if (!plan.problems.empty())
        Print(stderr, planned.report.text.mid(lists + 2) + QLatin1Char('\n'));
    else if (lists >= 0)
        text += planned.report.text.mid(lists);
    Print(stdout, text + QLatin1Char('\n'));
    return 0;
}

} // namespace

CommandLine ParseCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Arguments parsed = ParseArguments(arguments);

    CommandLine result;
    if (!parsed.folder.isEmpty())
        result.folder = QDir(parsed.folder).absolutePath();
    const QString program = QFileInfo(arguments.value(0)).fileName();
    const QString folder = result.folder.isEmpty() ? files::WorkingFolder()
                                                   : files::WithTrailingSeparator(result.folder);
    const QString language =
        LanguageOf(QFileInfo(folder).isDir() ? files::WithTrailingSeparator(folder) : QString());
    const auto usageError = [&](labels::Message message) {
        Print(
            stderr,
            labels::MessageText(labels::Message::CommandLineMistake, language,
                                {program, labels::MessageText(message, language, {parsed.what})}) +
                QLatin1Char('\n') +
                labels::MessageText(labels::Message::CommandLineHelp, language, {program}));
        result.exitCode = 2;
        return result;
    };
    // Our own words, in the folder's language, rather than Qt's English ones.
    switch (parsed.mistake) {
    case Arguments::Mistake::None:
        break;
    case Arguments::Mistake::UnknownOption:
        return usageError(labels::Message::CommandLineUnknownOption);
    case Arguments::Mistake::MissingValue:
        return usageError(labels::Message::CommandLineMissingValue);
    case Arguments::Mistake::ManyFolders:
        return usageError(labels::Message::CommandLineFolders);
    case Arguments::Mistake::BadValue:
        return usageError(labels::Message::CommandLineBadValue);
    case Arguments::Mistake::ManyTasks:
        return usageError(labels::Message::CommandLineManyTasks);
    case Arguments::Mistake::WithoutTask:
        return usageError(labels::Message::CommandLineWithoutTask);
    case Arguments::Mistake::NotToStandardOutput:
        return usageError(labels::Message::CommandLineNotToOutput);
    case Arguments::Mistake::LogbookWithAll:
        return usageError(labels::Message::CommandLineLogbookWithAll);
    }
    if (parsed.help) {
        // Outside any logbook: the system's language.
        Print(stdout, labels::MessageText(labels::Message::CommandLineHelp, LanguageOf(QString()),
                                          {program}));
        result.exitCode = 0;
        return result;
    }
    if (parsed.version) {
        Print(stdout, QStringLiteral("Vantorix %1\n").arg(QStringLiteral(VANTORIX_VERSION)));
        result.exitCode = 0;
        return result;
    }
    if (!parsed.exportCsv && !parsed.printPdf && !parsed.statistics && !parsed.exportXlsx &&
        !parsed.importCsv && !parsed.list && !parsed.search && !parsed.conflicts &&
        !parsed.pageCodes && !parsed.logbooks)
        return result; // the window
    // A task never makes a missing folder: it names it.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Print(stderr, (result.folder.isEmpty()
                           ? labels::MessageText(labels::Message::WorkingFolderMissing, language)
                           : labels::MessageText(labels::Message::FolderMissing, language,
                                                 {QDir::toNativeSeparators(result.folder)})) +
                          QLatin1Char('\n'));
        result.exitCode = 1;
        return result;
    }
    session::Session session(folder, language, session::Driver::Task);
    if (parsed.conflicts) {
        result.exitCode = PrintOutput(session, session.LogbookHistory().ConflictLines());
        return result;
    }
    if (parsed.logbooks) {
        result.exitCode = Logbooks(session);
        return result;
    }
    // Another logbook of the folder, the one in use untouched.
    if (!parsed.logbook.isEmpty()) {
        if (const session::Outcome used = session.UseLogbook(parsed.logbook); !used.done) {
            result.exitCode = Report(session, used);
            return result;
        }
    }
    const printing::PrintChoice printChoice{
        parsed.printAll, parsed.printTotals, parsed.certify, parsed.pageCodesInPrint,
        parsed.printLayout == QLatin1String("columns") ? printing::Layout::Columns
                                                       : printing::Layout::Boxes};
    if (parsed.printPdf || parsed.pageCodes) {
        result.exitCode = PrintPdf(argc, argv, session,
                                   parsed.printPdf ? parsed.printTarget : QString(), printChoice);
        return result;
    }
    const QCoreApplication application(argc, argv);
    if (parsed.statistics)
        result.exitCode =
            Statistics(session, parsed.statisticsBy, parsed.statisticsValues, parsed.allLogbooks);
    else if (parsed.list || parsed.search)
        result.exitCode =
            ListEntries(session, parsed.allLogbooks, parsed.search, parsed.searchText);
    else if (parsed.importCsv)
        result.exitCode = ImportCsv(session, parsed);
    else if (parsed.exportXlsx)
        result.exitCode = Export(session, parsed.xlsxTarget, Format::Xlsx);
    else
        result.exitCode = Export(session, parsed.exportTarget, Format::Csv);
    return result;
}
