// The command line: the options, the folder to work on, and the tasks that
// run without a window (the CSV export, the help, the version). They run
// before any QApplication exists, so they need no display.
#include "app/command_line.h"

#include "csv/csv_export.h"
#include "files/file_names.h"
#include "labels/defaults.h"
#include "labels/folder_labels.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "store/entry_store.h"

#include <QCommandLineParser>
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
    const QString path =
        folder.isEmpty() ? QString() : files::FindInFolder(folder, labels::LanguageFileName);
    if (path.isEmpty() || !labels::ReadLanguageFile(path, language).Succeeded() ||
        language.languageCode.isEmpty())
        return QStringLiteral("F");
    return language.languageCode;
}

// The arguments Qt itself takes (a desktop session restoring the program,
// a style, a platform): accepted and left to the application object.
const QStringList QtOptionsWithValue = {
    QStringLiteral("session"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("qmljsdebugger"),
};
const QStringList QtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                             QStringLiteral("nograb"), QStringLiteral("dograb"),
                             QStringLiteral("sync")};

int ExportCsv(const QString& folder, const QString& language, const QString& target)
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
    const QString languagePath = files::FindInFolder(folder, labels::LanguageFileName);
    if (languagePath.isEmpty())
        return notALogbookFolder(
            files::Status::Failure(files::Problem::Missing, folder + labels::LanguageFileName));
    const labels::FolderLabels labelsRead =
        labels::ReadFolderLabels(folder, labels::MissingFiles::Leave);
    if (!labelsRead.labelRead.Succeeded())
        return notALogbookFolder(labelsRead.labelRead);
    const QString& logbookName = labelsRead.logbookName;
    const QString entryPath = labels::FindEntryFile(folder, logbookName);
    if (entryPath.isEmpty())
        return notALogbookFolder(files::Status::Failure(
            files::Problem::Missing, folder + labels::EntryFileName(logbookName)));

    // Never onto one of the program's own files, nor onto anything but a file.
    const bool toStandardOutput = target == QLatin1String("-");
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    if (!toStandardOutput) {
        if (const files::Status allowed = labels::CheckOutputTarget(folder, targetPath);
            !allowed.Succeeded())
            return failed(allowed);
    }
    store::EntryStore entries;
    files::Status status = entries.OpenForReading(
        entryPath, files::PathInFolder(folder, labels::BaseName + QStringLiteral(".IMP")));
    if (!status.Succeeded())
        return failed(status);
    const QStringList header = csv::Header(labelsRead.values);
    if (!toStandardOutput) {
        status = csv::ExportLogbook(entries, header, targetPath);
        return status.Succeeded() ? 0 : failed(status);
    }
    QByteArray text;
    status = csv::LogbookCsv(entries, header, text);
    if (!status.Succeeded())
        return failed(status);
    const bool written = std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()),
                                     stdout) == static_cast<std::size_t>(text.size()) &&
                         std::fflush(stdout) == 0;
    return written
               ? 0
               : failed(files::Status::Failure(files::Problem::CannotWrite, QStringLiteral("-")));
}

} // namespace

CommandLine ParseCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // "-session x" as Qt and X11 spell their own options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption exportCsv(QStringLiteral("export-csv"), QString(),
                                       QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportCsv);
    for (const QString& name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString& name : QtFlags)
        parser.addOption(QCommandLineOption(name));

    CommandLine result;
    const bool parsed = parser.parse(arguments);
    const QStringList positional = parser.positionalArguments();
    if (parsed && positional.size() == 1)
        result.folder = QDir(positional.first()).absolutePath();
    const QString program = QFileInfo(arguments.value(0)).fileName();
    const QString folder = result.folder.isEmpty() ? files::WorkingFolder()
                                                   : files::WithTrailingSeparator(result.folder);
    const QString language =
        LanguageOf(QFileInfo(folder).isDir() ? files::WithTrailingSeparator(folder) : QString());
    const auto usageError = [&](const QString& what) {
        Print(stderr,
              labels::MessageText(labels::Message::CommandLineMistake, language, {program, what}) +
                  QLatin1Char('\n') +
                  labels::MessageText(labels::Message::CommandLineHelp, language, {program}));
        result.exitCode = 2;
        return result;
    };
    if (!parsed) {
        // Our own words, in the folder's language, rather than Qt's English ones.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            return usageError(labels::MessageText(
                labels::Message::CommandLineUnknownOption, language,
                {(name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name}));
        }
        return usageError(labels::MessageText(labels::Message::CommandLineMissingValue, language,
                                              {QStringLiteral("--export-csv FILE")}));
    }
    if (positional.size() > 1)
        return usageError(labels::MessageText(labels::Message::CommandLineFolders, language,
                                              {positional.join(QStringLiteral(", "))}));
    if (parser.isSet(help)) {
        Print(stdout, labels::MessageText(labels::Message::CommandLineHelp, language, {program}));
        result.exitCode = 0;
        return result;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("Vantorix %1\n").arg(QStringLiteral(VANTORIX_VERSION)));
        result.exitCode = 0;
        return result;
    }
    if (!parser.isSet(exportCsv))
        return result; // the window
    const QString target = parser.value(exportCsv);
    if (target.isEmpty())
        return usageError(labels::MessageText(labels::Message::CommandLineMissingValue, language,
                                              {QStringLiteral("--export-csv FILE")}));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Print(stderr, labels::MessageText(labels::Message::WorkingFolderMissing, language) +
                          QLatin1Char('\n'));
        result.exitCode = 1;
        return result;
    }
    const QCoreApplication application(argc, argv);
    result.exitCode = ExportCsv(files::WithTrailingSeparator(folder), language, target);
    return result;
}
