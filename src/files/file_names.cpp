// File lookup without regard to case, for folders copied from Windows.
#include "files/file_names.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <QFile>
#include <filesystem>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace files {

// A backslash counts as well, so a Windows path does not get a second separator. An empty folder
// would become "/", the root on Unix, so WorkingFolder tests for empty before calling this.
QString WithTrailingSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QString WorkingFolder()
{
    const QString current = QDir::currentPath();
    if (current.isEmpty() || !QFileInfo(current).isDir())
        return {};
    return WithTrailingSeparator(current);
}

// The folder must already end in a separator, since the name is simply appended.
QString FindInFolder(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString exact = folder + name;
    // The exact spelling wins, which matters where "Log.txt" and "log.txt" can exist side by side.
    // Otherwise the first entry that differs only in case is returned, in its own spelling on
    // disk.
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return {};
}

// Falls back to the name as given, so a caller gets a usable path for a file yet to be created.
QString PathInFolder(const QString& folder, const QString& name)
{
    const QString found = FindInFolder(folder, name);
    return found.isEmpty() ? folder + name : found;
}

bool IsExistingFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

FileKind KindOf(const QString& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path native = QFile::encodeName(path).toStdString();
    // The link itself is looked at first and its target second; status alone could not tell a
    // dangling link from a missing file.
    const fs::file_status own = fs::symlink_status(native, error);
    if (error || own.type() == fs::file_type::not_found)
        return FileKind::Missing;
    const fs::file_status target = fs::status(native, error);
    // A link that loops sets the error and also counts as dangling. A link with a working target
    // takes the target's kind.
    if (fs::is_symlink(own) && (error || target.type() == fs::file_type::not_found))
        return FileKind::DanglingLink;
    switch (target.type()) {
    case fs::file_type::regular:
        return FileKind::RegularFile;
    case fs::file_type::directory:
        return FileKind::Folder;
    case fs::file_type::fifo:
        return FileKind::Fifo;
    case fs::file_type::block:
    case fs::file_type::character:
        return FileKind::Device;
    case fs::file_type::socket:
        return FileKind::Socket;
    default:
        return FileKind::Other;
    }
}

// Empty for the two kinds that RegularFileOrMissing accepts; the others become the detail of its
// failure.
QString KindWord(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
    case FileKind::RegularFile:
        break;
    case FileKind::Folder:
        return QStringLiteral("folder");
    case FileKind::DanglingLink:
        return QStringLiteral("dangling-link");
    case FileKind::Fifo:
        return QStringLiteral("fifo");
    case FileKind::Device:
        return QStringLiteral("device");
    case FileKind::Socket:
        return QStringLiteral("socket");
    case FileKind::Other:
        return QStringLiteral("other");
    }
    return {};
}

Status RegularFileOrMissing(const QString& path)
{
    const FileKind kind = KindOf(path);
    if (kind == FileKind::Missing || kind == FileKind::RegularFile)
        return Status::Success();
    return Status::Failure(Problem::NotAFile, path, KindWord(kind));
}

// Compares the files on disk, not the paths, so a link and its target are the same. If either
// cannot be looked up, the answer is false.
bool IsSameFile(const QString& a, const QString& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), error);
    return !error && same;
}

// The Windows rules apply on every platform, so an accepted name also works in a folder copied
// there.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 200 || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return false;
    }
    // Windows drops a dot or space at the end, so the file would get another name than the one
    // asked for.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    // Windows keeps these device names whatever the extension: "CON.DON" is the console.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    return !devices.contains(stem);
}

// Gives a file the permissions an ordinary new one would have, whatever it was created with.
void GiveNewFilePermissions(const QString& path)
{
#ifdef Q_OS_UNIX
    // The mask can only be read by setting it, so the next call puts it back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
#else
    Q_UNUSED(path);
#endif
}

} // namespace files
