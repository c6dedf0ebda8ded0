// The journal of a change that writes both files of a logbook (a delete, a
// date order, an insert, an import, a restore of a copy): the two files change
// as one, whatever moment the program is ended at.
//
// Before such a change the logbook is copied into BACKUP (flushed), then the
// journal is written beside the files (flushed), naming the copy; only then
// are the files touched. It is removed once both files are written. A journal
// found later means the change did not finish: both files are put back from
// the copy it names, so that they are both as before the change.
#pragma once

#include "files/status.h"

#include <QString>

namespace store {

// What a journal says. Every name is a bare file name: the entry file and the
// print-flag file lie in the working folder, the copies in its BACKUP folder.
struct Journal
{
    QString command;   // which change: one of the Change words below
    QString computer;  // the machine that wrote it (only that one puts the files back)
    QString started;   // when, ISO 8601, for the user
    QString entryFile; // <logbook>.DON
    QString flagFile;  // Vantorix.IMP
    QString copyOfEntries;
    QString copyOfFlags; // empty: the logbook had no print-flag file to copy
};

// The words a journal names its change with.
namespace change {
inline const QString Delete = QStringLiteral("delete");
inline const QString DateOrder = QStringLiteral("date-order");
inline const QString Insert = QStringLiteral("insert");
inline const QString Import = QStringLiteral("import");
inline const QString RestoreCopy = QStringLiteral("restore-copy");
inline const QString Undo = QStringLiteral("undo");
} // namespace change

// Writes the journal whole (a temporary file renamed into place) and flushed.
files::Status WriteJournal(const QString& path, const Journal& journal);
// Reads a journal; one that does not read as a journal of the program (a
// name with a folder part, a word it does not know) fails with NotATextFile:
// nothing it says is acted upon.
files::Status ReadJournal(const QString& path, Journal& journal);
// Removes it: the change is complete.
files::Status RemoveJournal(const QString& path);
// Puts both files of the folder back from the copies the journal names in
// backupFolder (ending with "/"), each replaced whole.
files::Status PutBack(const QString& folder, const QString& backupFolder, const Journal& journal);

} // namespace store
