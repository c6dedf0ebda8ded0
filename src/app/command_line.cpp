// The command line: --export-csv FILE and --help. They run before any
// QApplication exists, so they need no display.
#include "app/command_line.h"

#include "csv/csv_export.h"
#include "files/file_names.h"
#include "labels/folder_labels.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "store/entry_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The language of the folder's messages: its language file's letter, French without one.
QString LanguageOf(const QString& folder)
{
    labels::LanguageSettings language;
    const QString path = files::FindInFolder(folder, labels::LanguageFileName);
    if (path.isEmpty() || !labels::ReadLanguageFile(path, language).Succeeded() ||
        language.languageCode.isEmpty())
        return QStringLiteral("F");
    return language.languageCode;
}

int ExportCsv(const QString& target)
{
    const QString folder = files::WorkingFolder();
    if (folder.isEmpty()) {
        Print(stderr,
              labels::MessageText(labels::Message::WorkingFolderMissing, QStringLiteral("F")) +
                  QLatin1Char('\n'));
        return 1;
    }
    const QString language = LanguageOf(folder);
    const auto notALogbookFolder = [&](const files::Status& status) {
        Print(stderr, labels::MessageText(labels::Message::NotALogbookFolder, language,
                                          {QDir::toNativeSeparators(folder),
                                           labels::DescribeFailure(status, language)}) +
                          QLatin1Char('\n'));
        return 1;
    };

    // The logbook the window would open, read the window's way, writing nothing.
    const QString languagePath = files::FindInFolder(folder, labels::LanguageFileName);
    if (languagePath.isEmpty())
        return notALogbookFolder(
            files::Status::Failure(files::Problem::Missing, folder + labels::LanguageFileName));
    const labels::FolderLabels labelsRead =
        labels::ReadFolderLabels(files::WithTrailingSeparator(folder), labels::MissingFiles::Leave);
    if (!labelsRead.labelRead.Succeeded())
        return notALogbookFolder(labelsRead.labelRead);
    const labels::LabelSet& captions = labelsRead.values;
    const QString& logbookName = labelsRead.logbookName;
    const QString entryPath = labels::FindEntryFile(folder, logbookName);
    if (entryPath.isEmpty())
        return notALogbookFolder(files::Status::Failure(
            files::Problem::Missing, folder + labels::EntryFileName(logbookName)));

    store::EntryStore entries;
    files::Status status = entries.OpenForReading(
        entryPath, files::PathInFolder(folder, labels::BaseName + QStringLiteral(".IMP")));
    if (status.Succeeded())
        status = csv::ExportLogbook(entries, csv::Header(captions),
                                    QFileInfo(target).absoluteFilePath());
    if (!status.Succeeded()) {
        Print(stderr, labels::MessageText(labels::Message::ExportFailed, language,
                                          {labels::DescribeFailure(status, language)}) +
                          QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> RunCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool help =
        arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
    const qsizetype exportAt = arguments.indexOf(QLatin1String("--export-csv"));
    if (!help && exportAt < 0)
        return std::nullopt;

    QCoreApplication application(argc, argv);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const QString folder = files::WorkingFolder();
    const QString language = folder.isEmpty() ? QStringLiteral("F") : LanguageOf(folder);
    if (help) {
        Print(stdout, labels::MessageText(labels::Message::CommandLineHelp, language, {program}));
        return 0;
    }
    if (exportAt + 1 >= arguments.size() || arguments.at(exportAt + 1).isEmpty()) {
        Print(stderr, labels::MessageText(labels::Message::CommandLineMistake, language,
                                          {program, QStringLiteral("--export-csv FILE")}) +
                          QLatin1Char('\n'));
        return 2;
    }
    return ExportCsv(arguments.at(exportAt + 1));
}
