// Which folders a logbook may be opened in: the rules a window's start and
// its Open folder share.
#pragma once

#include "session/session.h"

#include <QString>

#include <optional>

namespace session {

// Whether a folder holds a logbook: its language file or an entry file.
bool HoldsLogbook(const QString& folder);

// Whether two paths name one folder, compared by their real paths: a home
// reached through a link (the home itself or a parent) is still the home.
bool SameFolder(const QString& a, const QString& b);

// Why no logbook may be opened in folder, as the window says it
// (FolderNotOpened, the reason in languageCode's words); none when one may.
// Refused: the home folder when it holds no logbook (it would be filled with
// one; proposed is the folder offered instead), a file, and the copies' or
// photos' folder of a logbook.
std::optional<Told> FolderRefusal(const QString& folder, const QString& home,
                                  const QString& proposed, const QString& languageCode);

} // namespace session
