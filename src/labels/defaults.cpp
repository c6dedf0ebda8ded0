// The shipped files, built into the program as resources under :/defaults.
#include "labels/defaults.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/text_file.h"
#include "labels/folder_labels.h"

#include <QDir>
#include <QFile>

namespace labels {
namespace {

// Fills a working folder with the resources built into the program and also hands those resources
// out directly. InstallDefaults walks a table of folder, name and resource and passes each file
// the folder lacks to CopyResource, which checks the target and then writes the bytes. The first
// failure ends the walk, and files written before it stay. The two label readers take their
// resource name from ShippedLabelName, so the raw bytes and the parsed captions come from the same
// file.
files::Status CopyResource(const QString& resource, const QString& target)
{
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotRead, resource, source.errorString());
    if (files::Status own = CheckOwnFile(target); !own.Succeeded())
        return own;
    // Written, not copied: a copy would keep the resource's read-only mode.
    return files::WriteWholeFile(target, source.readAll());
}

} // namespace

files::Status InstallDefaults(const QString& appDir, QStringList* installed)
{
    QString photoDir = files::FindInFolder(appDir, files::names::PhotoFolder);
    if (photoDir.isEmpty()) {
        photoDir = appDir + files::names::PhotoFolder;
        if (!QDir().mkpath(photoDir))
            return files::Status::Failure(files::Problem::CannotOpen, photoDir);
    }
    // The table below joins folder and name as they stand, so both folders must end with a
    // separator.
    photoDir = files::WithTrailingSeparator(photoDir);

    const struct
    {
        QString folder;
        QString name;
        QString resource;
    } shipped[] = {
        {appDir, files::names::LanguageFile, ":/defaults/LANGLOGO.CFG"},
        {appDir, "Vantorix_F.CFG", ":/defaults/Vantorix_F.CFG"},
        {appDir, "Vantorix_E.CFG", ":/defaults/Vantorix_E.CFG"},
        {photoDir, "PHOTO.JPG", ":/defaults/PHOTOS/PHOTO.JPG"},
        {photoDir, "LOGO.JPG", ":/defaults/PHOTOS/LOGO.JPG"},
    };
    for (const auto& file : shipped) {
        // A file already there is neither overwritten nor listed, so a call repeated after a
        // failure goes on with those still missing.
        if (!files::FindInFolder(file.folder, file.name).isEmpty())
            continue;
        const files::Status status = CopyResource(file.resource, file.folder + file.name);
        if (!status.Succeeded())
            return status;
        // Named only once its write succeeded: after a failure the list still tells what was
        // installed.
        if (installed)
            installed->append(file.folder + file.name);
    }
    return files::Status::Success();
}

namespace {

QString ShippedLabelName(const QString& languageCode)
{
    // The comparison is exact, so "f" gives the English file too.
    return languageCode == QLatin1String("F") ? QStringLiteral("Vantorix_F.CFG")
                                              : QStringLiteral("Vantorix_E.CFG");
}

} // namespace

QByteArray ShippedLabelFile(const QString& languageCode)
{
    QFile file(":/defaults/" + ShippedLabelName(languageCode));
    // Part of the program: reading it cannot fail.
    [[maybe_unused]] const bool opened = file.open(QIODevice::ReadOnly);
    // Q_ASSERT drops its argument in release builds, so the open stands outside it.
    Q_ASSERT(opened);
    return file.readAll();
}

LabelSet BuiltInLabels(const QString& languageCode)
{
    const QString name = ShippedLabelName(languageCode);
    LabelSet labels;
    // The built-in files are part of the program: reading them cannot fail.
    [[maybe_unused]] const files::Status read =
        ReadLabelFile(":/defaults/" + name, LabelSet{}, labels);
    Q_ASSERT(read.Succeeded());
    return labels;
}

QUrl HelpPage(const QString& languageCode)
{
    return QUrl(languageCode == QLatin1String("F") ? QStringLiteral("qrc:/help/help_F.html")
                                                   : QStringLiteral("qrc:/help/help_E.html"));
}

QString BuiltInIconPath()
{
    return QStringLiteral(":/defaults/Vantorix.ico");
}

} // namespace labels
