/*
 * Builds the name of each file the program keeps in a working folder, recognises such names again,
 * and lists the logbooks and conflict copies found there. The functions in names work on bare text
 * and touch no disk. FolderFiles joins their results to its one stored folder path, mostly through
 * PathInFolder, so that an existing file is found whatever its case. The listings read the folder
 * afresh at each call and filter what they find with the same name tests and ReadConflictCopy.
 */
#include "files/folder_files.h"

#include "files/conflict_copies.h"
#include "files/file_names.h"

#include <QDir>
#include <QRegularExpression>

namespace files {
namespace names {

QString EntryFile(const QString& logbookName)
{
    return logbookName + EntrySuffix;
}

QString PrintFlagFile()
{
    return Base + FlagSuffix;
}

QString LabelFile(const QString& languageCode)
{
    return Base + QLatin1Char('_') + languageCode + QStringLiteral(".CFG");
}

QString SettingsBeforeChain()
{
    return Base + QStringLiteral("-before-chain.INI");
}

QString SettingsFile()
{
    return Base + QStringLiteral(".INI");
}

QString LockFile()
{
    return Base + QStringLiteral(".LCK");
}

QString JournalFile()
{
    return Base + QStringLiteral(".JNL");
}

QString IconFile()
{
    return Base + QStringLiteral(".ICO");
}

// IsProgramFile spells this ending out again in its pattern, so the two must change together.
QString RescueSuffix()
{
    return QStringLiteral("-unsaved-entry.txt");
}

QString RescueFile(const QString& logbookName)
{
    return logbookName + RescueSuffix();
}

bool IsEntryFile(const QString& fileName)
{
    // The size test refuses a bare ".DON", which would be a logbook with an empty name.
    return fileName.endsWith(EntrySuffix, Qt::CaseInsensitive) &&
           fileName.size() > EntrySuffix.size();
}

bool IsProgramFile(const QString& fileName)
{
    // Built once, at the first call. Both %1 marks take Base, escaped so that its characters match
    // literally, and the anchors make the whole name count. The suffixes and the language file's
    // name are written out here, so a change to those constants must be repeated in this pattern.
    static const QRegularExpression own(
        QStringLiteral(
            "^(.*\\.(DON|IMP|LCK|JNL)|LANGLOGO\\.CFG|%1_.*\\.CFG|%1\\.INI|.*-unsaved-entry\\.txt)$")
            .arg(QRegularExpression::escape(Base)),
        QRegularExpression::CaseInsensitiveOption);
    return own.match(fileName).hasMatch();
}

QString DailyCopyDate(const QString& logbookName, const QString& fileName)
{
    // The name, "-", four digits, "-", two, "-", two, the suffix in capitals.
    constexpr qsizetype DateLength = 10;
    // Where the date starts, just past the dash: for "Journal" 7 + 1 = 8, so a daily copy's name
    // has 8 + 10 + 4 = 22 characters.
    const qsizetype at = logbookName.size() + 1;
    // The length is compared first, which keeps at(at - 1) and the ten characters of the date
    // inside the name.
    if (fileName.size() != at + DateLength + EntrySuffix.size() ||
        !fileName.startsWith(logbookName) || fileName.at(at - 1) != QLatin1Char('-') ||
        !fileName.endsWith(EntrySuffix))
        return {};
    const QStringView date = QStringView(fileName).mid(at, DateLength);
    // Checks the shape only, digits with dashes at places 4 and 7: "2026-99-99" passes too.
    for (qsizetype i = 0; i < DateLength; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? date[i] != u'-' : (date[i] < u'0' || date[i] > u'9'))
            return {};
    }
    return date.toString();
}

QString DailyCopyStem(const QString& logbookName, const QString& isoDate)
{
    // DailyCopyDate reads this layout back once EntrySuffix is added, so isoDate must be in the
    // form YYYY-MM-DD.
    return logbookName + QLatin1Char('-') + isoDate;
}

QString BeforeDeleteStem(const QString& logbookName)
{
    // With no date in it, the stem is the same at every deletion from one logbook.
    return logbookName + QStringLiteral("-before-delete");
}

QString BeforeRestoreStem(const QString& logbookName)
{
    return logbookName + QStringLiteral("-before-restore");
}

QString BeforeImportStem(const QString& logbookName)
{
    return logbookName + QStringLiteral("-before-import");
}

QString BeforeUndoStem(const QString& logbookName)
{
    return logbookName + QStringLiteral("-before-undo");
}

QString BeforeReorderStem(const QString& logbookName)
{
    return logbookName + QStringLiteral("-before-reorder");
}

} // namespace names

FolderFiles::FolderFiles(const QString& folder)
    : m_folder(folder.isEmpty() ? QString() : WithTrailingSeparator(folder))
{
}

QString FolderFiles::EntryFile(const QString& logbookName) const
{
    return PathInFolder(m_folder, names::EntryFile(logbookName));
}

QString FolderFiles::PrintFlagFile() const
{
    return PathInFolder(m_folder, names::PrintFlagFile());
}

QString FolderFiles::LabelFile(const QString& languageCode) const
{
    return PathInFolder(m_folder, names::LabelFile(languageCode));
}

QString FolderFiles::LanguageFile() const
{
    return PathInFolder(m_folder, names::LanguageFile);
}

QString FolderFiles::SettingsFile() const
{
    return PathInFolder(m_folder, names::SettingsFile());
}

QString FolderFiles::LockFile() const
{
    // Exactly this name: two copies must meet at the same lock whatever case
    // another file of the folder has.
    return m_folder + names::LockFile();
}

QString FolderFiles::JournalFile() const
{
    // Exactly this name, as the lock's: every copy of the program looks for the same file.
    return m_folder + names::JournalFile();
}

QString FolderFiles::IconFile() const
{
    return PathInFolder(m_folder, names::IconFile());
}

QString FolderFiles::RescueFile(const QString& logbookName) const
{
    return PathInFolder(m_folder, names::RescueFile(logbookName));
}

QString FolderFiles::BackupFolder() const
{
    // The separator is added after the lookup, since the lookup compares the names of entries,
    // which have none.
    return WithTrailingSeparator(PathInFolder(m_folder, names::BackupFolder));
}

QString FolderFiles::PhotoFolder() const
{
    return WithTrailingSeparator(PathInFolder(m_folder, names::PhotoFolder));
}

bool FolderFiles::HasLanguageFile() const
{
    // FindInFolder is needed here: PathInFolder gives a path even when there is no such file.
    return !FindInFolder(m_folder, names::LanguageFile).isEmpty();
}

QFileInfoList FolderFiles::EntryFiles(bool withUnreadable) const
{
    QFileInfoList found;
    const QDir::Filters filter = withUnreadable ? QDir::Files | QDir::System : QDir::Files;
    // QDir takes an empty path as the current directory, so an object without a folder lists that
    // one.
    for (const QFileInfo& info : QDir(m_folder).entryInfoList(filter, QDir::Name)) {
        // Another computer's version of a logbook is no logbook of the folder.
        if (names::IsEntryFile(info.fileName()) && !ReadConflictCopy(info.fileName()))
            found.append(info);
    }
    return found;
}

std::vector<FolderFiles::Conflict> FolderFiles::ConflictCopies() const
{
    std::vector<Conflict> found;
    const QDir::Filters filter = QDir::Files | QDir::System | QDir::Hidden;
    for (const QFileInfo& info : QDir(m_folder).entryInfoList(filter, QDir::Name)) {
        const std::optional<ConflictCopy> copy = ReadConflictCopy(info.fileName());
        // The restored original name is tested, not the copy's own, as a print-flag or settings
        // copy has extra text within its name. Locks and journals match IsProgramFile but are left
        // out: they belong to a write in progress and hold nothing to compare or keep.
        if (copy && names::IsProgramFile(copy->original) &&
            !copy->original.endsWith(QLatin1String(".LCK"), Qt::CaseInsensitive) &&
            !copy->original.endsWith(QLatin1String(".JNL"), Qt::CaseInsensitive))
            found.push_back({info, *copy});
    }
    return found;
}

QStringList FolderFiles::EntryFilePaths() const
{
    QStringList paths;
    // Uses the default filter, so entries that are no regular file are left out.
    for (const QFileInfo& info : EntryFiles())
        paths.append(info.filePath());
    return paths;
}

} // namespace files
