// Backup copies of the entry file and the print-flag file.
#include "store/backup.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace store {
namespace {

files::Status BackupFolder(const QString& appDir, QString& folder)
{
    folder = files::FindInFolder(appDir, files::names::BackupFolder);
    if (folder.isEmpty()) {
        folder = appDir + files::names::BackupFolder;
        if (!QDir().mkpath(folder))
            return files::Status::Failure(files::Problem::CannotOpen, folder);
    }
    folder = files::WithTrailingSeparator(folder);
    return files::Status::Success();
}

// A copy made whole under a temporary name: a full disk leaves no half copy.
files::Status CopyWhole(const QString& from, const QString& to,
                        files::Flush flush = files::Flush::Yes)
{
    QFile source(from);
    if (!source.exists())
        return files::Status::Success(); // a logbook without a print-flag file yet
    // Never a FIFO or a device: reading one would hang or never end.
    if (files::Status kind = files::RegularFileOrMissing(from); !kind.Succeeded())
        return kind;
    if (files::Status kind = files::RegularFileOrMissing(to); !kind.Succeeded())
        return kind;
    if (!source.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotRead, from, source.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return files::Status::Failure(files::Problem::CannotRead, from, source.errorString());
    return files::WriteWholeFile(to, bytes, flush);
}

files::Status CopyPair(const LogbookFiles& logbook, const QString& stem,
                       files::Flush flush = files::Flush::Yes)
{
    const files::Status entries =
        CopyWhole(logbook.entryFile, stem + files::names::EntrySuffix, flush);
    if (!entries.Succeeded())
        return entries;
    return CopyWhole(logbook.flagFile, stem + files::names::FlagSuffix, flush);
}

} // namespace

QString LongestFileName(const QString& logbookName)
{
    // The suffixes of the copies ("-before-restore.DON" is among the
    // longest, as long as "-before-reorder.DON") and the ".XXXXXX" of a
    // whole-file write's temporary name.
    return files::names::BeforeRestoreStem(logbookName) + files::names::EntrySuffix +
           QStringLiteral(".XXXXXX");
}

bool IsShortEnoughForCopies(const QString& logbookName)
{
    constexpr qsizetype MostBytes = 255; // a file name's bytes on Linux, its units on Windows
    const QString longest = LongestFileName(logbookName);
    return longest.size() <= MostBytes && QFile::encodeName(longest).size() <= MostBytes;
}

files::Status MakeDailyBackup(const LogbookFiles& logbook, const QDate& today, bool* made)
{
    if (made)
        *made = false;
    QString folder;
    files::Status status = BackupFolder(logbook.appDir, folder);
    if (!status.Succeeded())
        return status;
    // The dated copies of this logbook, by the exact names the program gives them.
    QList<QDate> dates;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (const QString iso = files::names::DailyCopyDate(logbook.logbookName, name);
            !iso.isEmpty()) {
            const QDate date = QDate::fromString(iso, Qt::ISODate);
            if (date.isValid())
                dates.append(date);
        }
    }
    // A copy is due when there is none of today's date. Copies dated after
    // today (a clock that was once wrong) are kept, and neither stand for
    // today's nor push it out of the newest ten.
    if (dates.contains(today))
        return files::Status::Success();
    const QString stem =
        folder + files::names::DailyCopyStem(logbook.logbookName, today.toString(Qt::ISODate));
    status = CopyPair(logbook, stem);
    if (!status.Succeeded())
        return status;
    if (made)
        *made = true;
    QList<QDate> past{today};
    for (const QDate& date : dates) {
        if (date < today)
            past.append(date);
    }
    std::sort(past.begin(), past.end(), std::greater<>());
    for (qsizetype i = DailyBackupsKept; i < past.size(); ++i) {
        const QString old = folder + files::names::DailyCopyStem(logbook.logbookName,
                                                                 past[i].toString(Qt::ISODate));
        QFile::remove(old + files::names::EntrySuffix);
        QFile::remove(old + files::names::FlagSuffix);
    }
    return status;
}

namespace {

// The pair <logbook><suffix>.DON and .IMP in BACKUP, replacing the one before.
files::Status MakeNamedBackup(const LogbookFiles& logbook, const QString& stem,
                              files::Flush flush = files::Flush::Yes)
{
    QString folder;
    const files::Status status = BackupFolder(logbook.appDir, folder);
    if (!status.Succeeded())
        return status;
    return CopyPair(logbook, folder + stem, flush);
}

} // namespace

files::Status MakeBackupBeforeDelete(const LogbookFiles& logbook)
{
    return MakeNamedBackup(logbook, files::names::BeforeDeleteStem(logbook.logbookName));
}

files::Status MakeBackupBeforeImport(const LogbookFiles& logbook)
{
    // Flushed: the journal of the import names it as the logbook to put back.
    return MakeNamedBackup(logbook, files::names::BeforeImportStem(logbook.logbookName));
}

files::Status MakeBackupBeforeReorder(const LogbookFiles& logbook)
{
    return MakeNamedBackup(logbook, files::names::BeforeReorderStem(logbook.logbookName));
}

files::Status MakeBackupBeforeUndo(const LogbookFiles& logbook)
{
    return MakeNamedBackup(logbook, files::names::BeforeUndoStem(logbook.logbookName));
}

files::Status MakeBackupBeforeRestore(const LogbookFiles& logbook)
{
    return MakeNamedBackup(logbook, files::names::BeforeRestoreStem(logbook.logbookName));
}

std::vector<BackupCopy> ListCopies(const LogbookFiles& logbook)
{
    std::vector<BackupCopy> copies;
    const QString found = files::FindInFolder(logbook.appDir, files::names::BackupFolder);
    if (found.isEmpty())
        return copies;
    const QString folder = files::WithTrailingSeparator(found);
    const QString beforeDelete =
        files::names::BeforeDeleteStem(logbook.logbookName) + files::names::EntrySuffix;
    const QString beforeRestore =
        files::names::BeforeRestoreStem(logbook.logbookName) + files::names::EntrySuffix;
    const QString beforeImport =
        files::names::BeforeImportStem(logbook.logbookName) + files::names::EntrySuffix;
    const QString beforeReorder =
        files::names::BeforeReorderStem(logbook.logbookName) + files::names::EntrySuffix;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        const QString file = info.fileName();
        BackupCopy copy;
        if (!files::names::DailyCopyDate(logbook.logbookName, file).isEmpty())
            copy.kind = CopyKind::Daily;
        else if (file == beforeDelete)
            copy.kind = CopyKind::BeforeDelete;
        else if (file == beforeRestore)
            copy.kind = CopyKind::BeforeRestore;
        else if (file == beforeImport)
            copy.kind = CopyKind::BeforeImport;
        else if (file == beforeReorder)
            copy.kind = CopyKind::BeforeReorder;
        else
            continue;
        copy.made = info.lastModified();
        copy.entryFile = info.filePath();
        const QString flags = folder + file.chopped(4) + files::names::FlagSuffix;
        if (QFileInfo(flags).isFile())
            copy.flagFile = flags;
        copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end(),
              [](const BackupCopy& a, const BackupCopy& b) { return a.made > b.made; });
    return copies;
}

files::Status RestoreCopy(const LogbookFiles& logbook, const BackupCopy& copy, bool* changed,
                          const std::function<files::Status()>& beforeWriting)
{
    if (changed)
        *changed = false;
    // Read first: the copy chosen may be the one the restore is about to replace.
    QByteArray entries;
    QByteArray flags;
    files::Status status = files::ReadWholeFile(copy.entryFile, entries);
    if (status.Succeeded() && !copy.flagFile.isEmpty())
        status = files::ReadWholeFile(copy.flagFile, flags);
    if (!status.Succeeded())
        return status;
    status = MakeBackupBeforeRestore(logbook);
    if (status.Succeeded())
        status = beforeWriting();
    if (!status.Succeeded())
        return status;
    if (files::Status kind = files::RegularFileOrMissing(logbook.entryFile); !kind.Succeeded())
        return kind;
    status = files::WriteWholeFile(logbook.entryFile, entries);
    if (!status.Succeeded())
        return status;
    if (changed)
        *changed = true;
    if (copy.flagFile.isEmpty())
        return status;
    if (files::Status kind = files::RegularFileOrMissing(logbook.flagFile); !kind.Succeeded())
        return kind;
    return files::WriteWholeFile(logbook.flagFile, flags);
}

} // namespace store
