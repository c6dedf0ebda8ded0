/*
 * Decides whether a folder may be opened as a logbook, from what is on disk and without changing
 * anything. FolderRefusal applies the rules in turn and rests on the other two: SameFolder
 * recognises the home folder, and HoldsLogbook both excuses a home that already has a logbook and
 * confirms that a parent folder is one.
 */
#include "session/folder_rules.h"

#include "files/file_names.h"
#include "labels/messages.h"

#include <QDir>
#include <QFileInfo>

namespace session {

bool HoldsLogbook(const QString& folder)
{
    const QString dir = files::WithTrailingSeparator(folder);
    if (!files::FindInFolder(dir, files::names::LanguageFile).isEmpty())
        return true;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        // Only the part after the last dot counts, in either case: "a.don" and "b.DON" both match.
        if (info.suffix().compare(QLatin1String("DON"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool SameFolder(const QString& a, const QString& b)
{
    const QString realA = QDir(a).canonicalPath();
    const QString realB = QDir(b).canonicalPath();
    // A canonical path is empty when the folder does not exist. If either is missing, the absolute
    // paths are compared as text instead, with links unresolved.
    if (!realA.isEmpty() && !realB.isEmpty())
        return realA == realB;
    const auto clean = [](const QString& folder) {
        return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    };
    return clean(a) == clean(b);
}

std::optional<Told> FolderRefusal(const QString& folder, const QString& home,
                                  const QString& proposed, const QString& languageCode)
{
    using M = labels::Message;
    const QFileInfo chosen(folder);
    QString reason;
    if (SameFolder(folder, home) && !HoldsLogbook(folder)) {
        reason = labels::MessageText(M::HomeFolderRefused, languageCode,
                                     {QDir::toNativeSeparators(proposed)});
    } else if (chosen.exists() && !chosen.isDir()) {
        // A path that does not exist passes this test and is not refused for being missing.
        reason = labels::MessageText(M::FolderNotAFolder, languageCode);
    } else if (const QString name = chosen.fileName();
               (name.compare(files::names::BackupFolder, Qt::CaseInsensitive) == 0 ||
                name.compare(files::names::PhotoFolder, Qt::CaseInsensitive) == 0) &&
               HoldsLogbook(chosen.absolutePath())) {
        // The name alone is not enough: a folder named like the backup or photo folder is refused
        // only when its parent holds a logbook.
        reason = labels::MessageText(M::FolderIsLogbooksOwn, languageCode,
                                     {QDir::toNativeSeparators(chosen.absolutePath())});
    }
    if (reason.isEmpty())
        return std::nullopt;
    return Told{M::FolderNotOpened, {QDir::toNativeSeparators(folder), reason}};
}

} // namespace session
