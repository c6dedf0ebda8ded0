// The folder to start on and the folders used lately.
#include "window/folders.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace window {
namespace {

const QString RecentKey = QStringLiteral("folders/recent");
const QString LastKey = QStringLiteral("folders/last");

QString Clean(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Folders compared by their real paths: a home reached through a link (the
// home itself or a parent) is still the home.
bool SameFolder(const QString& a, const QString& b)
{
    const QString realA = QDir(a).canonicalPath();
    const QString realB = QDir(b).canonicalPath();
    if (!realA.isEmpty() && !realB.isEmpty())
        return realA == realB;
    return Clean(a) == Clean(b);
}

} // namespace

QSettings ProgramSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorix"),
                     QStringLiteral("Vantorix"));
}

QStringList RecentFolders()
{
    QStringList folders;
    for (const QString& folder : ProgramSettings().value(RecentKey).toStringList()) {
        if (QFileInfo(folder).isDir() && folders.size() < RecentFoldersKept)
            folders.append(folder);
    }
    return folders;
}

void RememberFolder(const QString& folder)
{
    const QString clean = Clean(folder);
    QStringList folders = ProgramSettings().value(RecentKey).toStringList();
    folders.removeIf([&clean](const QString& f) { return SameFolder(f, clean); });
    folders.prepend(clean);
    while (folders.size() > RecentFoldersKept)
        folders.removeLast();
    QSettings settings = ProgramSettings();
    settings.setValue(RecentKey, folders);
    settings.setValue(LastKey, clean);
}

bool HoldsLogbook(const QString& folder)
{
    const QString dir = files::WithTrailingSeparator(folder);
    if (!files::FindInFolder(dir, files::names::LanguageFile).isEmpty())
        return true;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        if (info.suffix().compare(QLatin1String("DON"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString SystemLanguage()
{
    return QLocale().language() == QLocale::French ? QStringLiteral("F") : QStringLiteral("E");
}

QString ProposedFolder(const QString& home)
{
    return QDir(home).filePath(SystemLanguage() == QLatin1String("F")
                                   ? QStringLiteral("Journal de bord")
                                   : QStringLiteral("Logbook"));
}

std::optional<QString> StartFolder(const QString& current, const QString& home,
                                   platform::Dialogs& dialogs)
{
    if (!SameFolder(current, home) || HoldsLogbook(current))
        return current;
    const QString last = ProgramSettings().value(LastKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir() && !SameFolder(last, home))
        return last;
    // No folder yet: the system's language speaks.
    const QString language = SystemLanguage();
    const QString proposed = ProposedFolder(home);
    using M = labels::Message;
    // Escape or closing the question: not now; nothing is made.
    const std::optional<bool> useProposed = dialogs.ChooseOrLeave(
        labels::MessageText(M::StartFolderQuestion, language, {QDir::toNativeSeparators(proposed)}),
        labels::MessageText(M::UseThisFolder, language),
        labels::MessageText(M::ChooseAnotherFolder, language));
    if (!useProposed)
        return std::nullopt;
    if (*useProposed)
        return proposed;
    for (;;) {
        const QString chosen =
            dialogs.ChooseFolder(labels::MessageText(M::OpenFolderTitle, language), home);
        if (chosen.isEmpty())
            return std::nullopt;
        if (!SameFolder(chosen, home) || HoldsLogbook(chosen))
            return chosen;
        dialogs.ShowMessage(
            labels::MessageText(M::FolderNotOpened, language,
                                {QDir::toNativeSeparators(chosen),
                                 labels::MessageText(M::HomeFolderRefused, language,
                                                     {QDir::toNativeSeparators(proposed)})}));
    }
}

} // namespace window
