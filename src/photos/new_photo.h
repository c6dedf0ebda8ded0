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

// Puts the chosen picture into the photo folder (photoDir ends with "/") and
// gives its path there in placed. A file of its name there, whatever the case,
// is taken when it holds the same bytes (or is the chosen file itself); when
// it holds another picture (two cameras' DSC_0001.JPG), the chosen one is
// copied under a free name ("DSC_0001-2.JPG") and renamed is set. Otherwise
// the picture is copied under its own name.
files::Status IntoPhotoFolder(const QString& chosen, const QString& photoDir, QString& placed,
                              bool* renamed = nullptr);

} // namespace photos
