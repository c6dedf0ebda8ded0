// The folders the program works on: the one to start on, the ones used lately.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Dialogs;
}

namespace window {

// The program's settings file: the list of entries' size and columns, the folders used.
QSettings ProgramSettings();

inline constexpr int RecentFoldersKept = 5;

// The folders worked on lately, newest first, those that are gone left out.
QStringList RecentFolders();
// Puts folder first in the folders used lately, and keeps it as the last one used.
void RememberFolder(const QString& folder);

// The language of the system, as a new folder and the first start speak it:
// "F" for a French system, "E" otherwise.
QString SystemLanguage();

// The folder proposed in the home folder for a first logbook, named in the
// system's language ("Journal de bord", "Logbook").
QString ProposedFolder(const QString& home);

// The folder a window started without one works on: the current one, except
// the home folder when it holds no logbook (a start from a desktop menu):
// then the last folder used, or the one the user takes (Logbook in the home
// folder proposed). A home folder without a logbook is never filled. Nothing
// when the user cancelled or left the question (Escape).
std::optional<QString> StartFolder(const QString& current, const QString& home,
                                   platform::Dialogs& dialogs);

} // namespace window
