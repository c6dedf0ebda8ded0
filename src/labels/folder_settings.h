// The folder settings file beside the logbooks: what belongs to each logbook
// of the folder rather than to the label files, which name only the open one.
#pragma once

#include "files/status.h"
#include "labels/label_files.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace labels {

// Vantorix.INI: INI text, CR LF, one section per logbook, "[Logbook NAME]",
// its name matched as Windows matches file names (without regard to case).
// Lines the program does not know (other sections, other keys, comments) are
// kept as they are when it writes the file.

// The keys of a logbook's section.
inline const QString CarriedTotalKey = QStringLiteral("CarriedTotal");
inline const QString NextLogbookDeclinedKey = QStringLiteral("NextLogbookDeclined"); // "1"
// The logbook this one follows in the chain; empty for the first.
inline const QString FollowsKey = QStringLiteral("Follows");

// The value kept under key for a logbook; nothing when none is kept or the
// file cannot be read.
std::optional<QString> LogbookSetting(const QString& appDir, const QString& logbookName,
                                      const QString& key);
// Keeps a value for a logbook, the rest of the file as it was (nothing is
// written when it holds that value already).
files::Status KeepLogbookSetting(const QString& appDir, const QString& logbookName,
                                 const QString& key, const QString& value);

// Every "key=value" line of a logbook's section, in the file's order (none
// when the file cannot be read).
std::vector<std::pair<QString, QString>> LogbookSettings(const QString& appDir,
                                                         const QString& logbookName);

// The same for any section of the file ("Logbook NAME", "Import"), its
// name matched without regard to case.
std::optional<QString> FolderSetting(const QString& appDir, const QString& section,
                                     const QString& key);
files::Status KeepFolderSetting(const QString& appDir, const QString& section, const QString& key,
                                const QString& value);

// The carried total kept for a logbook when the folder moved on to another.
inline std::optional<QString> KeptCarriedTotal(const QString& appDir, const QString& logbookName)
{
    return LogbookSetting(appDir, logbookName, CarriedTotalKey);
}
inline files::Status KeepCarriedTotal(const QString& appDir, const QString& logbookName,
                                      const QString& carriedTotal)
{
    return KeepLogbookSetting(appDir, logbookName, CarriedTotalKey, carriedTotal);
}

} // namespace labels
