// Copies of the logbook kept in the folder BACKUP beside it: one a day, and one before a
// delete, a restore or an import.
#pragma once

#include "files/status.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace store {

inline constexpr int DailyBackupsKept = 10;

// The files of one logbook: its entry file and the print-flag file beside it.
struct LogbookFiles
{
    QString appDir;      // the working folder, ending with "/"
    QString logbookName; // names the entry file and its copies
    QString entryFile;
    QString flagFile;
};

// When the newest dated copy of this logbook is from before today, or there is
// none, copies both files as BACKUP/<logbook>-YYYY-MM-DD.DON and .IMP, and
// keeps the newest DailyBackupsKept of them. made tells whether a copy was made.
files::Status MakeDailyBackup(const LogbookFiles& logbook, const QDate& today,
                              bool* made = nullptr);

// Copies both files as BACKUP/<logbook>-before-delete.DON and .IMP, replacing
// the pair a delete left before.
files::Status MakeBackupBeforeDelete(const LogbookFiles& logbook);

// Copies both files as BACKUP/<logbook>-before-import.DON and .IMP, replacing
// the pair the import before left.
files::Status MakeBackupBeforeImport(const LogbookFiles& logbook);

// Copies both files as BACKUP/<logbook>-before-reorder.DON and .IMP, replacing
// the pair the reorder before left.
files::Status MakeBackupBeforeReorder(const LogbookFiles& logbook);

// Copies both files as BACKUP/<logbook>-before-undo.DON and .IMP, replacing
// the pair the undo or redo before left: what the journal of an undo names.
files::Status MakeBackupBeforeUndo(const LogbookFiles& logbook);

// Copies both files as BACKUP/<logbook>-before-restore.DON and .IMP, replacing
// the pair the restore before left. Not a dated name: never the day's copy.
files::Status MakeBackupBeforeRestore(const LogbookFiles& logbook);

// The longest file name a logbook of this name needs: its copy before a
// restore, while it is written under a temporary name. A name whose longest
// file the system cannot hold (255 bytes) would make every copy fail.
QString LongestFileName(const QString& logbookName);
bool IsShortEnoughForCopies(const QString& logbookName);

enum class CopyKind
{
    Daily,
    BeforeDelete,
    BeforeRestore,
    BeforeImport,
    BeforeReorder,
};

struct BackupCopy
{
    CopyKind kind = CopyKind::Daily;
    QDateTime made;    // when the copy was written
    QString entryFile; // in BACKUP
    QString flagFile;  // empty when the copy has none
};

// The copies of this logbook in BACKUP, by the exact names the program gives
// them, newest first.
std::vector<BackupCopy> ListCopies(const LogbookFiles& logbook);

// Puts a copy in the place of the logbook's files: the copy is read first,
// then the logbook as it stands is kept (MakeBackupBeforeRestore), then
// beforeWriting runs (the journal of the change: when it fails, nothing is
// replaced), then each file is replaced whole. changed tells whether the
// logbook's files changed (a failure after the first replacement leaves the
// entry file restored). The logbook's files must be closed meanwhile
// (Windows renames no open file).
files::Status RestoreCopy(const LogbookFiles& logbook, const BackupCopy& copy, bool* changed,
                          const std::function<files::Status()>& beforeWriting);

} // namespace store
