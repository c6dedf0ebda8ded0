// Checking and placing a newly chosen picture.
#include "photos/new_photo.h"

#include "files/file_names.h"
#include "files/windows1252.h"
#include "photos/photo_list.h"
#include "store/entry.h"

#include <QFile>
#include <QFileInfo>

namespace photos {

NameProblem CheckNewPhotoName(const QString& list, const QString& name)
{
    if (name.contains(QLatin1Char(',')))
        return NameProblem::Comma;
    if (!files::EncodeWindows1252(name))
        return NameProblem::Unencodable;
    if (AppendPhotoName(list, name).size() > store::FieldWidth)
        return NameProblem::ListTooLong;
    return NameProblem::None;
}

NameProblem CheckLogoName(const QString& name)
{
    return files::EncodeWindows1252(name) ? NameProblem::None : NameProblem::Unencodable;
}

files::Status IntoPhotoFolder(const QString& chosen, const QString& photoDir, QString& placed)
{
    const QString name = QFileInfo(chosen).fileName();
    placed = files::FindInFolder(photoDir, name);
    if (!placed.isEmpty())
        return files::Status::Success();
    QFile source(chosen);
    if (!source.copy(photoDir + name))
        return files::Status::Failure(files::Problem::CannotWrite, photoDir + name,
                                      source.errorString());
    placed = photoDir + name;
    return files::Status::Success();
}

} // namespace photos
