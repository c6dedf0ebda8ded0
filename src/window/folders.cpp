// The folder to start on and the folders used lately.
#include "window/folders.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "platform/dialogs.h"
#include "session/folder_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace window {
namespace {

// Finds the folder to work on and keeps the list of those used lately, in the program's settings
// file. StartFolder tries the current folder, then the last one used, and asks the user only when
// neither will do. RememberFolder writes both keys; RecentFolders and StartFolder read them and
// check that a folder still exists at that moment.
const QString RecentKey = QStringLiteral("folders/recent");
const QString LastKey = QStringLiteral("folders/last");

QString Clean(const QString& folder)
{
    // Makes a relative path absolute and drops "." and ".." parts, so that a kept folder does not
    // depend on the directory the program was started in.
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

// Each call builds a new QSettings, constructed directly in the caller since the class cannot be
// copied.
QSettings ProgramSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorix"),
                     QStringLiteral("Vantorix"));
}

QStringList RecentFolders()
{
    QStringList folders;
    for (const QString& folder : ProgramSettings().value(RecentKey).toStringList()) {
        // Folders that are gone are skipped here but not removed from the settings: one that
        // exists again is listed again.
        if (QFileInfo(folder).isDir() && folders.size() < RecentFoldersKept)
            folders.append(folder);
    }
    return folders;
}

void RememberFolder(const QString& folder)
{
    const QString clean = Clean(folder);
    QStringList folders = ProgramSettings().value(RecentKey).toStringList();
    // Taking the folder out before putting it first keeps it from being listed twice: with A, B, C
    // kept, using C gives C, A, B. A sixth folder pushes out the oldest.
    folders.removeIf([&clean](const QString& f) { return session::SameFolder(f, clean); });
    folders.prepend(clean);
    while (folders.size() > RecentFoldersKept)
        folders.removeLast();
    QSettings settings = ProgramSettings();
    settings.setValue(RecentKey, folders);
    settings.setValue(LastKey, clean);
}

QString SystemLanguage()
{
    // The country does not matter: French of Canada gives "F" too.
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
    // A current folder other than home is taken as it is, with or without a logbook.
    if (!session::SameFolder(current, home) || session::HoldsLogbook(current))
        return current;
    const QString last = ProgramSettings().value(LastKey).toString();
    // Home is refused as the last folder too: this point is reached only when home is the current
    // folder and holds no logbook.
    if (!last.isEmpty() && QFileInfo(last).isDir() && !session::SameFolder(last, home))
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
    // The folder may not exist yet; it is only named here, not created.
    if (*useProposed)
        return proposed;
    // A refused folder is explained and the choice offered again, until one is accepted or the
    // user cancels.
    for (;;) {
        const QString chosen =
            dialogs.ChooseFolder(labels::MessageText(M::OpenFolderTitle, language), home);
        if (chosen.isEmpty())
            return std::nullopt;
        const std::optional<session::Told> refused =
            session::FolderRefusal(chosen, home, proposed, language);
        if (!refused)
            return chosen;
        dialogs.ShowMessage(labels::MessageText(refused->message, language, refused->args));
    }
}

} // namespace window
