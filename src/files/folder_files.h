// Every name the working folder uses, in one place: the logbooks' entry files,
// the print flags, the label files, the language file, the settings, the lock,
// the journal of an unfinished change, the rescue file, the folders BACKUP and PHOTOS and the
// copies kept in BACKUP. A name is found whatever its case (a folder copied from Windows); one that
// does not exist yet is made as written here.
#pragma once

#include "files/conflict_copies.h"

#include <QFileInfoList>
#include <QString>

#include <vector>

namespace files {

// The bare names, for code that has no folder at hand (a pattern, a message).
namespace names {

// Names the print-flag file, the icon, the label files, the settings and the lock.
inline const QString Base = QStringLiteral("Vantorix");
inline const QString LanguageFile = QStringLiteral("LANGLOGO.CFG");
inline const QString BackupFolder = QStringLiteral("BACKUP");
inline const QString PhotoFolder = QStringLiteral("PHOTOS");
// The suffixes of a logbook's two files; a copy in BACKUP keeps them.
inline const QString EntrySuffix = QStringLiteral(".DON");
inline const QString FlagSuffix = QStringLiteral(".IMP");

// <logbook>.DON
QString EntryFile(const QString& logbookName);
// Vantorix.IMP: one print-flag file for every logbook of the folder.
QString PrintFlagFile();
// Vantorix_<letter>.CFG
QString LabelFile(const QString& languageCode);
// Vantorix.INI: the folder's settings (the carried totals kept per logbook).
QString SettingsFile();
// Vantorix-before-chain.INI, in BACKUP: the settings before the chain's order was written.
QString SettingsBeforeChain();
// Vantorix.LCK: held while a window or a command-line task writes the folder.
QString LockFile();
// Vantorix.JNL: the journal of a change of both files of a logbook, while it is made.
QString JournalFile();
// Vantorix.ICO: the window's icon, when the folder has one.
QString IconFile();
// <logbook>-unsaved-entry.txt: the entry that could not be saved when the program was ended.
QString RescueFile(const QString& logbookName);
// The suffix ending every rescue file's name.
QString RescueSuffix();

// Whether a file name ends as an entry file's does (".DON" in any case).
bool IsEntryFile(const QString& fileName);
// Whether a file name is one of the program's own files in the working folder
// (entry and print-flag files, label, language and settings files, the lock,
// rescue files), in any case: never an output's target.
bool IsProgramFile(const QString& fileName);

// The copies of a logbook in BACKUP, without their suffix: <logbook>-YYYY-MM-DD,
// <logbook>-before-delete, -before-restore, -before-import.
// Whether fileName is the name the program gives a daily copy of the logbook
// ("Journal-2026-12-14.DON", the case as written): its date's text, else empty.
QString DailyCopyDate(const QString& logbookName, const QString& fileName);
QString DailyCopyStem(const QString& logbookName, const QString& isoDate);
QString BeforeDeleteStem(const QString& logbookName);
QString BeforeRestoreStem(const QString& logbookName);
QString BeforeImportStem(const QString& logbookName);
QString BeforeReorderStem(const QString& logbookName);
// <logbook>-before-undo: the logbook as it stood before an undo or a redo
// that rewrites both of its files (named by the journal while it writes).
QString BeforeUndoStem(const QString& logbookName);

} // namespace names

// The names of one working folder as paths: an existing file's path whatever
// the case of its name, or the path a new one gets.
class FolderFiles
{
public:
    FolderFiles() = default;
    // folder: the working folder; a trailing "/" is added when missing.
    explicit FolderFiles(const QString& folder);

    const QString& Folder() const { return m_folder; }
    bool IsEmpty() const { return m_folder.isEmpty(); }

    QString EntryFile(const QString& logbookName) const;
    QString PrintFlagFile() const;
    QString LabelFile(const QString& languageCode) const;
    QString LanguageFile() const;
    QString SettingsFile() const;
    QString LockFile() const;
    QString JournalFile() const;
    QString IconFile() const;
    QString RescueFile(const QString& logbookName) const;
    // The folders, ending with "/".
    QString BackupFolder() const;
    QString PhotoFolder() const;
    // Whether the folder has a language file: it holds a logbook (or held one).
    bool HasLanguageFile() const;
    // The folder's entry files, whatever the case of their names, by name.
    // withUnreadable: also what has an entry file's name but is no regular
    // file (a FIFO, a link to nothing), for a list that says it cannot be read.
    // Another computer's versions of them (conflict copies) are not among them.
    QFileInfoList EntryFiles(bool withUnreadable = false) const;
    // The conflict copies a sync program left of the program's files (an
    // entry file, the print flags, a label, language or settings file).
    struct Conflict
    {
        QFileInfo file;
        ConflictCopy copy;
    };
    std::vector<Conflict> ConflictCopies() const;
    QStringList EntryFilePaths() const;

private:
    QString m_folder;
};

} // namespace files
