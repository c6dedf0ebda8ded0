// File names in the working folder: lookup without regard to case, and which names are safe.
#pragma once

#include "files/status.h"

#include <QString>

namespace files {

// The folder path with exactly one trailing "/" ("/" and "C:/" stay as they are).
QString WithTrailingSeparator(const QString& folder);

// The working folder: the current directory, ending with "/"; empty when it
// cannot be resolved or is not a folder (it was deleted or moved away).
QString WorkingFolder();

// The path of the entry of folder whose name equals name without regard to case
// (an exact match first), or an empty text when there is none. folder ends with "/".
QString FindInFolder(const QString& folder, const QString& name);

// The path of the existing entry named name in folder, whatever its case, or
// folder + name as given when there is none (the name a new file gets).
QString PathInFolder(const QString& folder, const QString& name);

// Whether a path names an existing plain file (a folder is not one).
bool IsExistingFile(const QString& path);

// What a path names, links followed; a link to nothing is told apart.
enum class FileKind
{
    Missing,
    RegularFile,
    Folder,
    DanglingLink,
    Fifo,
    Device,
    Socket,
    Other,
};
FileKind KindOf(const QString& path);
// The word that Status::reason carries for a kind that is not a regular file.
QString KindWord(FileKind kind);

// Success when path is missing or a regular file (through links): the only
// things the program opens, creates or replaces. Otherwise a NotAFile
// failure whose reason is the kind's word ("fifo", "folder"...): a FIFO would
// hang the program, a link to nothing would create a file elsewhere.
Status RegularFileOrMissing(const QString& path);

// Whether two paths name the same file (through links, or another case on a
// file system that ignores it); false when either does not exist.
bool IsSameFile(const QString& a, const QString& b);

// Whether name can name a file inside the working folder on Windows and Linux
// alike: not empty, no folder part, no "." or "..", none of the characters or
// device names that Windows forbids, no trailing dot or space.
bool IsPlainFileName(const QString& name);

// Gives a file the permissions a new file gets from the user's umask (0644
// for the usual 022): for a file made under a temporary name, which is 0600.
void GiveNewFilePermissions(const QString& path);

} // namespace files
