// Checking and placing a newly chosen picture.
#include "photos/new_photo.h"

#include "files/file_names.h"
#include "files/windows1252.h"
#include "photos/photo_list.h"
#include "store/entry.h"

#include <QFile>
#include <QFileInfo>

namespace photos {

// The first check that fails gives the answer: a name with both a comma and an unencodable
// character gives Comma.
NameProblem CheckNewPhotoName(const QString& list, const QString& name)
{
    if (name.contains(QLatin1Char(',')))
        return NameProblem::Comma;
    if (!files::EncodeWindows1252(name))
        return NameProblem::Unencodable;
    // The list is measured as it would be stored, separator included: 20 characters and a name of
    // 8 make 29.
    if (AppendPhotoName(list, name).size() > store::FieldWidth)
        return NameProblem::ListTooLong;
    return NameProblem::None;
}

// A comma or a long name passes here, since the logo's name joins no list.
NameProblem CheckLogoName(const QString& name)
{
    return files::EncodeWindows1252(name) ? NameProblem::None : NameProblem::Unencodable;
}

namespace {

// Goes from the cheapest test to the dearest: same file, same size, same bytes. A file that cannot
// be opened counts as different.
bool SameContents(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.canonicalFilePath() == second.canonicalFilePath())
        return true;
    if (first.size() != second.size())
        return false;
    QFile one(a);
    QFile other(b);
    if (!one.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 16;
    // The sizes are equal here, so the end of one file is the end of both.
    while (!one.atEnd()) {
        if (one.read(Chunk) != other.read(Chunk))
            return false;
    }
    return true;
}

} // namespace

// placed is set only on success. renamed also becomes true when an earlier numbered copy is
// reused, and stays true if the copying then fails.
files::Status IntoPhotoFolder(const QString& chosen, const QString& photoDir, QString& placed,
                              bool* renamed)
{
    if (renamed)
        *renamed = false;
    const QFileInfo info(chosen);
    QString name = info.fileName();
    const QString existing = files::FindInFolder(photoDir, name);
    if (!existing.isEmpty()) {
        if (SameContents(chosen, existing)) {
            placed = existing;
            return files::Status::Success();
        }
        // Only the last suffix is split off, so "trip.day1.jpg" becomes "trip.day1-2.jpg".
        const QString stem = info.completeBaseName();
        const QString suffix =
            info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        // Another picture of the same name: the first "name-N.ext" that is
        // free, or that already holds these bytes (the picture added before).
        if (renamed)
            *renamed = true;
        // With "a.jpg" and "a-2.jpg" both holding other pictures and "a-3.jpg" free, this stops at
        // n = 3 with that name.
        for (int n = 2;; ++n) {
            name = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
            const QString taken = files::FindInFolder(photoDir, name);
            if (taken.isEmpty())
                break;
            if (SameContents(chosen, taken)) {
                placed = taken;
                return files::Status::Success();
            }
        }
    }
    QFile source(chosen);
    // QFile::copy never overwrites: a file that took this name since the lookup makes it fail.
    if (!source.copy(photoDir + name))
        return files::Status::Failure(files::Problem::CannotWrite, photoDir + name,
                                      source.errorString());
    placed = photoDir + name;
    return files::Status::Success();
}

} // namespace photos
