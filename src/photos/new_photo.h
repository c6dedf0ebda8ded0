// The rules for a picture that joins an entry's photo list or becomes the logo.
#pragma once

#include "files/status.h"

#include <QString>

namespace photos {

enum class NameProblem
{
    None,
    Comma,       // commas separate the names of the list
    Unencodable, // the 8-bit files cannot hold a character of the name
    ListTooLong, // the list would not fit in a field
};

// Whether a picture named name can be added at the end of list.
NameProblem CheckNewPhotoName(const QString& list, const QString& name);

// Whether a picture named name can be the logo (its name goes into the language file).
NameProblem CheckLogoName(const QString& name);

// Puts the chosen picture into the photo folder (photoDir ends with "/"):
// a file of its name there, whatever the case, is taken as it is; otherwise
// the picture is copied there. placed is the picture's path in the folder.
files::Status IntoPhotoFolder(const QString& chosen, const QString& photoDir, QString& placed);

} // namespace photos
