// Reading a working folder's language file and label file, and naming its logbook.
#include "labels/folder_labels.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/defaults.h"
#include "labels/messages.h"
#include "totals/totals.h"

#include "store/backup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace labels {

QString FindEntryFile(const QString& appDir, const QString& logbookName)
{
    if (!IsUsableLogbookName(logbookName))
        return {};
    return files::FindInFolder(appDir, files::names::EntryFile(logbookName));
}

FolderLabels ReadFolderLabels(const QString& appDir, MissingFiles missing,
                              const QString& languageCode)
{
    FolderLabels result;
    const auto tell = [&result](Message message, QStringList args, QString key) {
        result.notices.append({message, std::move(args), std::move(key)});
    };

    const QString languagePath = files::PathInFolder(appDir, files::names::LanguageFile);
    LanguageSettings language;
    const files::Status languageRead = ReadLanguageFile(languagePath, language);
    if (!languageCode.isEmpty()) {
        language.languageCode = languageCode;
    } else if (!languageRead.Succeeded()) {
        language = {QStringLiteral("F"), QString()};
        tell(Message::LanguageFileUnread, {DescribeFailure(languageRead, language.languageCode)},
             languagePath);
    }
    result.languageCode = language.languageCode;
    result.logoFile = language.logoFile;

    const auto labelPathOf = [&appDir](const QString& code) {
        return files::PathInFolder(appDir, files::names::LabelFile(code));
    };
    QString labelPath = labelPathOf(result.languageCode);
    LabelSet values;
    files::Status labelRead = ReadLabelFile(labelPath, BuiltInLabels(result.languageCode), values);
    if (!labelRead.Succeeded()) {
        // The built-in captions name a logbook the user never named: never
        // open one without a word. The other language's label file stands in
        // when it can be read (the window then speaks that language; the
        // language file is left as it is).
        const QString absent = labelPath;
        const QString other =
            result.languageCode == QLatin1String("F") ? QStringLiteral("E") : QStringLiteral("F");
        const QString otherPath = files::FindInFolder(appDir, files::names::LabelFile(other));
        LabelSet otherValues;
        if (!otherPath.isEmpty() &&
            ReadLabelFile(otherPath, BuiltInLabels(other), otherValues).Succeeded()) {
            result.languageCode = other;
            labelPath = otherPath;
            values = otherValues;
            labelRead = files::Status::Success();
            tell(Message::LabelFileReplaced,
                 {QDir::toNativeSeparators(absent), QDir::toNativeSeparators(otherPath)}, absent);
        } else if (missing == MissingFiles::Install &&
                   labelRead.problem == files::Problem::Missing &&
                   InstallDefaults(appDir).Succeeded()) {
            // Neither: the shipped file is installed (nothing is overwritten).
            labelPath = labelPathOf(result.languageCode);
            labelRead = ReadLabelFile(labelPath, BuiltInLabels(result.languageCode), values);
            const QStringList logbooks = QDir(appDir).entryList(
                {QLatin1Char('*') + files::names::EntrySuffix}, QDir::Files, QDir::Name);
            const QString named = files::names::EntryFile(values.Line(LogbookNameLine));
            if (!logbooks.isEmpty() && !logbooks.contains(named, Qt::CaseInsensitive))
                tell(Message::LabelFileInstalled,
                     {QDir::toNativeSeparators(absent), logbooks.join(QStringLiteral(", "))},
                     absent);
        }
    }
    if (!labelRead.Succeeded())
        tell(Message::LabelFileUnread, {DescribeFailure(labelRead, result.languageCode)},
             labelPath);
    else if (values.valuesCut > 0)
        tell(Message::LabelValuesCut,
             {QDir::toNativeSeparators(labelPath), QString::number(MaxLabelValue)}, labelPath);
    else if (values.linesFound < LabelLineCount)
        tell(Message::LabelFileShort,
             {QDir::toNativeSeparators(labelPath), QString::number(values.linesFound),
              QString::number(LabelLineCount)},
             labelPath);

    const QString carried = values.Line(CarriedTotalLine);
    if (!totals::IsReadableCarriedTotal(carried))
        tell(Message::CarriedTotalUnread, {Shortened(carried), QDir::toNativeSeparators(labelPath)},
             labelPath + QStringLiteral(":2"));

    // A label file saved as UTF-8 was read as Windows-1252 by older versions,
    // and the logbook they made is named so: that one is the folder's logbook.
    result.logbookName = values.Line(LogbookNameLine);
    const QString older = values.olderLogbookName;
    if (!older.isEmpty() && older != result.logbookName &&
        FindEntryFile(appDir, result.logbookName).isEmpty() &&
        !FindEntryFile(appDir, older).isEmpty()) {
        tell(Message::OlderLogbookName, {Shortened(older), Shortened(result.logbookName)},
             labelPath + QStringLiteral(":1"));
        result.logbookName = older;
    }
    result.labelPath = labelPath;
    result.values = values;
    result.labelRead = labelRead;
    return result;
}

namespace {

// The file a write to path reaches: every link followed, the target's folder
// by its real path. A link to nothing names the file the write would create.
QFileInfo WhereWritten(const QString& path)
{
    QFileInfo info(path);
    constexpr int MostLinks = 40; // as the system follows them
    for (int links = 0; info.isSymLink() && links < MostLinks; ++links)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return QFileInfo(info.canonicalFilePath());
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info : QFileInfo(QDir(folder), info.fileName());
}

} // namespace

namespace {

// Whether the file a write reaches lies in BACKUP or PHOTOS, however it is reached.
bool InGuardedFolder(const QString& appDir, const QFileInfo& reached)
{
    QStringList guarded;
    for (const QString& name : {files::names::BackupFolder, files::names::PhotoFolder}) {
        const QString folder = files::FindInFolder(appDir, name);
        if (!folder.isEmpty())
            guarded.append(folder);
    }
    for (QDir folder = reached.absoluteDir();;) {
        for (const QString& kept : guarded) {
            if (files::IsSameFile(folder.absolutePath(), kept))
                return true;
        }
        if (!folder.cdUp())
            return false;
    }
}

// Whether target is the same file as one of the working folder's own, under a
// name other than ownName (none: under any name).
bool IsProgramFileOfFolder(const QString& appDir, const QString& target, const QString& ownName)
{
    for (const QFileInfo& own :
         QDir(appDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (files::names::IsProgramFile(own.fileName()) &&
            own.fileName().compare(ownName, Qt::CaseInsensitive) != 0 &&
            files::IsSameFile(own.filePath(), target))
            return true;
    }
    return false;
}

} // namespace

files::Status CheckOutputTarget(const QString& appDir, const QString& target)
{
    if (files::Status kind = files::RegularFileOrMissing(target); !kind.Succeeded())
        return kind;
    const auto refused = [&target] {
        return files::Status::Failure(files::Problem::ProgramFile, target);
    };
    // Decided on the file written, never on the folder of a link to it.
    const QFileInfo info = WhereWritten(target);
    if (InGuardedFolder(appDir, info))
        return refused();
    const bool inWorkingFolder = files::IsSameFile(info.absolutePath(), appDir);
    if (!info.exists())
        return inWorkingFolder && files::names::IsProgramFile(info.fileName())
                   ? refused()
                   : files::Status::Success();
    // The same file as one of the working folder's own, through any name.
    return IsProgramFileOfFolder(appDir, target, QString()) ? refused() : files::Status::Success();
}

files::Status CheckOwnFile(const QString& path)
{
    const QFileInfo own(path);
    const QString appDir = files::WithTrailingSeparator(own.absolutePath());
    const QFileInfo reached = WhereWritten(path);
    const auto refused = [&path] {
        return files::Status::Failure(files::Problem::ReachesOther, path);
    };
    if (!own.isSymLink() && !own.exists())
        return files::Status::Success(); // a new file, made under its own name
    if (InGuardedFolder(appDir, reached))
        return refused();
    if (!reached.exists()) {
        // A link to nothing creates what it names: never another of the program's files.
        const bool inWorkingFolder = files::IsSameFile(reached.absolutePath(), appDir);
        return inWorkingFolder && files::names::IsProgramFile(reached.fileName()) &&
                       reached.fileName().compare(own.fileName(), Qt::CaseInsensitive) != 0
                   ? refused()
                   : files::Status::Success();
    }
    return IsProgramFileOfFolder(appDir, path, own.fileName()) ? refused()
                                                               : files::Status::Success();
}

} // namespace labels
