// Copies a sync program leaves when two computers changed one file before it
// saw either: Syncthing's "NAME.sync-conflict-20260102-101500-ABCDEFG.EXT",
// Nextcloud's and ownCloud's "NAME (conflicted copy 2026-01-02 101500).EXT"
// and "NAME_conflict-20260102-101500.EXT", Dropbox's "NAME (Jean's conflicted
// copy 2026-01-02).EXT". Such a file is another computer's version of NAME.EXT,
// never a file of the program's own: no logbook, label file or setting.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace files {

struct ConflictCopy
{
    QString original; // the file it is a version of: NAME.EXT
    QDateTime made;   // when the sync program made it, as its name says (local time)
};

// What fileName is a conflict copy of; nothing when it is not named as one
// (a name that only looks alike, "Dives (conflicted).DON" without a date, is
// a file of its own).
std::optional<ConflictCopy> ReadConflictCopy(const QString& fileName);

} // namespace files
