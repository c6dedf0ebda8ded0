// The command line: the options, the folder to work on, and the tasks that
// run without a window (the CSV export, the PDF printout, the help, the version). They run
// before any QApplication exists, so they need no display.
#include "app/command_line.h"

#include "app/arguments.h"
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/defaults.h"
#include "labels/folder_labels.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "logbook/logbook.h"
#include "printing/printout.h"
#include "stats/statistics.h"
#include "store/backup.h"
#include "store/entry_store.h"
#include "xlsx/xlsx_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QLockFile>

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

// The logbook a folder's label file names, as the window would open it, found
// without writing anything: its labels and its entry file; a failure names what is missing.
files::Status FindLogbook(const QString& folder, labels::FolderLabels& labelsRead,
                          QString& entryPath)
{
    if (files::FindInFolder(folder, files::names::LanguageFile).isEmpty())
        return files::Status::Failure(files::Problem::Missing, folder + files::names::LanguageFile);
    labelsRead = labels::ReadFolderLabels(folder, labels::MissingFiles::Leave);
    if (!labelsRead.labelRead.Succeeded())
        return labelsRead.labelRead;
    entryPath = labels::FindEntryFile(folder, labelsRead.logbookName);
    if (entryPath.isEmpty())
        return files::Status::Failure(files::Problem::Missing,
                                      folder + files::names::EntryFile(labelsRead.logbookName));
    return files::Status::Success();
}

enum class Format
{
    Csv,
    Xlsx,
};

int Export(const QString& folder, const QString& language, const QString& target, Format format)
{
    const auto notALogbookFolder = [&](const files::Status& status) {
        Print(stderr, labels::MessageText(labels::Message::NotALogbookFolder, language,
                                          {QDir::toNativeSeparators(folder),
                                           labels::DescribeFailure(status, language)}) +
                          QLatin1Char('\n'));
        return 1;
    };
    const auto failed = [&](const files::Status& status) {
        Print(stderr, labels::MessageText(labels::Message::ExportFailed, language,
                                          {labels::DescribeFailure(status, language)}) +
                          QLatin1Char('\n'));
        return 1;
    };

    // The logbook the window would open, read the window's way, writing nothing.
    labels::FolderLabels labelsRead;
    QString entryPath;
    if (const files::Status found = FindLogbook(folder, labelsRead, entryPath); !found.Succeeded())
        return notALogbookFolder(found);

    // Never onto one of the program's own files, nor onto anything but a file.
    // Only the CSV export is given "-" (the arguments refuse it for the spreadsheet).
    const bool toStandardOutput = format == Format::Csv && target == QLatin1String("-");
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    if (!toStandardOutput) {
        if (const files::Status allowed = labels::CheckOutputTarget(folder, targetPath);
            !allowed.Succeeded()) {
            const int code = failed(allowed);
            if (allowed.problem == files::Problem::NotAFile)
                Print(stderr,
                      labels::MessageText(labels::Message::CommandLineStandardOutput, language) +
                          QLatin1Char('\n'));
            return code;
        }
    }
    store::EntryStore entries;
    files::Status status =
        entries.OpenForReading(entryPath, files::FolderFiles(folder).PrintFlagFile());
    if (!status.Succeeded())
        return failed(status);
    const QStringList header = csv::Header(labelsRead.values);
    if (format == Format::Xlsx) {
        status = xlsx::ExportLogbook(
            entries,
            {header, labelsRead.values.Line(labels::TotalCaptionLine), language,
             labels::MessageText(labels::Message::XlsxTotalNote, language), labelsRead.logbookName},
            targetPath);
        return status.Succeeded() ? 0 : failed(status);
    }
    if (!toStandardOutput) {
        status = csv::ExportLogbook(entries, header, targetPath);
        return status.Succeeded() ? 0 : failed(status);
    }
    QByteArray text;
    status = csv::LogbookCsv(entries, header, text);
    if (!status.Succeeded())
        return failed(status);
    return WriteStandardOutput(text)
               ? 0
               : failed(files::Status::Failure(files::Problem::CannotWrite, QStringLiteral("-")));
}

// The printout as the window's Print makes it, into a PDF file, without a
// window: selected entries, or with all every one that is not blank.
int PrintPdf(int argc, char* argv[], const QString& folder, const QString& language,
             const QString& target, printing::PrintChoice choice)
{
    const auto fail = [&](labels::Message message, const QStringList& args) {
        Print(stderr, labels::MessageText(message, language, args) + QLatin1Char('\n'));
        return 1;
    };
    const auto notALogbookFolder = [&](const files::Status& status) {
        return fail(labels::Message::NotALogbookFolder,
                    {QDir::toNativeSeparators(folder), labels::DescribeFailure(status, language)});
    };
    labels::FolderLabels labelsRead;
    QString entryPath;
    if (const files::Status found = FindLogbook(folder, labelsRead, entryPath); !found.Succeeded())
        return notALogbookFolder(found);
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    if (const files::Status allowed = labels::CheckOutputTarget(folder, targetPath);
        !allowed.Succeeded())
        return fail(labels::Message::PrintRefused, {labels::DescribeFailure(allowed, language)});
    store::EntryStore entries;
    if (const files::Status opened =
            entries.OpenForReading(entryPath, files::FolderFiles(folder).PrintFlagFile());
        !opened.Succeeded())
        return fail(labels::Message::LogbookUnread, {labels::DescribeFailure(opened, language)});

    // Fonts and the PDF writer need a GUI application; without a display, Qt's offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    printing::Printout printout;
    if (const files::Status read = printing::GatherPrintout(
            entries, labelsRead.values, language, labelsRead.values.Line(labels::CarriedTotalLine),
            choice, printout);
        !read.Succeeded())
        return fail(labels::Message::LogbookUnread, {labels::DescribeFailure(read, language)});
    printout.captions.logbookName = labelsRead.logbookName;
    if (printout.entries.empty() && !printout.withTotal)
        return fail(labels::Message::NothingToPrint, {});
    if (const files::Status written = printing::WritePdf(targetPath, printout);
        !written.Succeeded())
        return fail(labels::Message::PrintFailed, {QDir::toNativeSeparators(targetPath)});
    return 0;
}

// The statistics of the folder's logbook, or of all its logbooks together, as
// tab-separated lines on standard output.
int Statistics(const QString& folder, const QString& language, const StatisticsBy& by,
               bool allLogbooks)
{
    const auto fail = [&](labels::Message message, const QStringList& args) {
        Print(stderr, labels::MessageText(message, language, args) + QLatin1Char('\n'));
        return 1;
    };
    labels::FolderLabels labelsRead;
    QString entryPath;
    if (const files::Status found = FindLogbook(folder, labelsRead, entryPath); !found.Succeeded())
        return fail(labels::Message::NotALogbookFolder,
                    {QDir::toNativeSeparators(folder), labels::DescribeFailure(found, language)});
    const QStringList entryFiles =
        allLogbooks ? stats::LogbookFiles(folder) : QStringList{entryPath};
    stats::Table table;
    const stats::By grouping{static_cast<stats::Grouping>(by.grouping), by.field};
    if (const files::Status read = stats::Tabulate(entryFiles, grouping, table, language);
        !read.Succeeded())
        return fail(labels::Message::LogbookUnread, {labels::DescribeFailure(read, language)});
    const QByteArray text =
        stats::TabSeparated(stats::Cells(table, labelsRead.values, language)).toUtf8();
    return WriteStandardOutput(text) ? 0 : 1;
}

// Imports a CSV file into the blank entries of the folder's logbook, only
// when every row can go in; the folder's lock is held meanwhile.
int ImportCsv(const QString& folder, const QString& language, const QString& source)
{
    using M = labels::Message;
    const auto fail = [&](const QString& text) {
        Print(stderr, text + QLatin1Char('\n'));
        return 1;
    };
    const auto failWith = [&](M message, const QStringList& args) {
        return fail(labels::MessageText(message, language, args));
    };
    labels::FolderLabels labelsRead;
    QString entryPath;
    if (const files::Status found = FindLogbook(folder, labelsRead, entryPath); !found.Succeeded())
        return failWith(M::NotALogbookFolder, {QDir::toNativeSeparators(folder),
                                               labels::DescribeFailure(found, language)});
    // A window on this folder writes the logbook too: never both at once.
    const QString lockPath = files::PathInFolder(folder, files::names::LockFile());
    if (files::KindOf(lockPath) != files::FileKind::Missing &&
        files::KindOf(lockPath) != files::FileKind::RegularFile)
        return failWith(M::ImportLocked, {QDir::toNativeSeparators(folder)});
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return failWith(lock.error() == QLockFile::LockFailedError ? M::ImportLocked
                                                                   : M::CommandLineImportReadOnly,
                        {QDir::toNativeSeparators(folder)});

    QByteArray bytes;
    bool tooLarge = false;
    if (const files::Status read = csv::ReadImportFile(source, bytes, &tooLarge); !read.Succeeded())
        return failWith(M::ImportFailed, {labels::DescribeFailure(read, language)});
    // Through the logbook model, as the window imports.
    logbook::Logbook book;
    const QString flagPath = files::FolderFiles(folder).PrintFlagFile();
    files::Status status = book.OpenPrintFlagFile(flagPath);
    if (status.Succeeded())
        status = book.OpenEntryFile(entryPath, 0);
    if (!status.Succeeded())
        return failWith(M::ImportFailed, {labels::DescribeFailure(status, language)});
    if (book.IsReadOnly())
        return failWith(M::CommandLineImportReadOnly, {QDir::toNativeSeparators(folder)});
    store::EntrySpan span;
    if (status = book.Store().ReadSpan(0, store::EntryCapacity, span); !status.Succeeded())
        return failWith(M::ImportFailed, {labels::DescribeFailure(status, language)});
    const QStringList header = csv::Header(labelsRead.values);
    const csv::ImportPlan plan = csv::PlanLogbookImport(bytes, tooLarge, span, labelsRead.values);
    const csv::ImportReport report =
        csv::DescribePlan(plan, QDir::toNativeSeparators(source), header, language);
    if (report.refused)
        return fail(report.text);
    if (!plan.problems.empty())
        return fail(report.text + QStringLiteral("\n\n") +
                    labels::MessageText(M::ImportRefusedAll, language));
    const logbook::ImportOutcome outcome = book.Import(plan.placed, [&] {
        return store::MakeBackupBeforeImport({folder, labelsRead.logbookName, entryPath, flagPath});
    });
    if (outcome.notBlank >= 0)
        return failWith(M::ImportNotBlank, {QString::number(outcome.notBlank + 1)});
    if (!outcome.read.Succeeded())
        return failWith(M::ImportFailed, {labels::DescribeFailure(outcome.read, language)});
    if (!outcome.backup.Succeeded())
        return failWith(M::BackupFailed, {labels::DescribeFailure(outcome.backup, language)});
    if (!outcome.written.Succeeded())
        return failWith(M::ImportFailed, {labels::DescribeFailure(outcome.written, language)});
    // What was done, then the values that went in as the files allow.
    QString text =
        labels::MessageText(M::ImportDone, language,
                            {QString::number(plan.placed.size()), csv::EntryRanges(plan.placed)});
    const qsizetype lists = report.text.indexOf(QStringLiteral("\n\n"));
    if (lists >= 0)
        text += report.text.mid(lists);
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
        !parsed.importCsv)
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
    if (parsed.printPdf) {
        result.exitCode = PrintPdf(argc, argv, files::WithTrailingSeparator(folder), language,
                                   parsed.printTarget, {parsed.printAll, parsed.printTotals});
        return result;
    }
    const QCoreApplication application(argc, argv);
    if (parsed.statistics) {
        result.exitCode = Statistics(files::WithTrailingSeparator(folder), language,
                                     parsed.statisticsBy, parsed.allLogbooks);
        return result;
    }
    if (parsed.importCsv) {
        result.exitCode = ImportCsv(files::WithTrailingSeparator(folder), language,
                                    QFileInfo(parsed.importSource).absoluteFilePath());
        return result;
    }
    if (parsed.exportXlsx) {
        result.exitCode =
            Export(files::WithTrailingSeparator(folder), language, parsed.xlsxTarget, Format::Xlsx);
        return result;
    }
    result.exitCode =
        Export(files::WithTrailingSeparator(folder), language, parsed.exportTarget, Format::Csv);
    return result;
}
