// Copies of the logbook kept in the folder BACKUP beside it: one a day, and one before a delete.
#pragma once

#include "files/status.h"

#include <QDate>
#include <QString>

namespace store {

inline const QString BackupFolderName = QStringLiteral("BACKUP");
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

} // namespace store
