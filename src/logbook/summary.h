// What a logbook's files hold, in a few figures: for the lists of logbooks and copies.
#pragma once

#include "files/status.h"

#include <QString>

namespace logbook {

struct Summary
{
    files::Status status = files::Status::Success(); // the files' read
    int entriesUsed = 0;                             // entries that hold something
    QString total;                                   // the sum of the durations, H:MM
    QString firstOfFirst;                            // the first field of the first used entry
    QString firstOfLast;                             // that of the last used entry
};

// Reads an entry file (and its print-flag file, which may be missing) for
// reading only: nothing is created or changed.
Summary Summarise(const QString& entryFile, const QString& flagFile);

} // namespace logbook
