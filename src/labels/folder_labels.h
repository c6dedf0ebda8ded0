// Which label file and which logbook a working folder holds: one reading for
// the window and the command line alike.
#pragma once

#include "files/status.h"
#include "labels/label_files.h"
#include "labels/message_id.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace labels {

// Something to tell the user about the folder's files. key names what it is
// about (a file, a line of it), so that a window tells each problem once a session.
struct Notice
{
    Message message;
    QStringList args;
    QString key;
};

struct FolderLabels
{
    QString languageCode; // the letter whose captions are read ("F" without a language file)
    QString logoFile;     // from the language file; empty for none
    QString labelPath;    // the label file read, or the one that was missing
    LabelSet values;      // its values; the built-in captions where it has none
    // Why the label file could not be read: then the built-in captions stand in.
    files::Status labelRead = files::Status::Success();
    // The logbook the folder holds: line 1 of the label file, or the name older
    // versions read from a UTF-8 label file when only that logbook exists.
    QString logbookName;
    QList<Notice> notices; // in the order they arose
};

enum class MissingFiles
{
    Install, // a folder without them gets the shipped files (the window)
    Leave,   // nothing is written (tasks that only read the folder)
};

// Reads the language file and the label file of a working folder (appDir ends
// with "/"). A label file that cannot be read is replaced by the other
// language's when that one can be read; with MissingFiles::Install, a missing
// one is installed from the shipped files (nothing is overwritten).
// languageCode, when given, is read instead of the language file's letter
// (the language a switch would go to).
FolderLabels ReadFolderLabels(const QString& appDir, MissingFiles missing,
                              const QString& languageCode = {});

// The entry file of the logbook a folder's labels name, whatever the case of
// its name; empty when the name cannot make a file or the file does not exist.
QString FindEntryFile(const QString& appDir, const QString& logbookName);

} // namespace labels

namespace labels {

// Whether an export or a printout may be written at target: a regular file or
// a new one, and none of the program's own files of the working folder (the
// entry files of every logbook, the print flags, the label and language
// files, the lock, anything in BACKUP or PHOTOS), judged by the file itself
// (another name, another case, a link) and, for a new file in the working
// folder, by a name the program would take for one of its own.
files::Status CheckOutputTarget(const QString& appDir, const QString& target);

// Whether the program may write one of its own files (the settings, the
// language file, a label file, a rescue file) at path, in the working folder
// path lies in. Written through a link (or under another name of one file)
// only when what it reaches is none of the program's other files nor anything
// in BACKUP or PHOTOS: a settings file that is a link to an entry file must
// never rewrite that logbook as text. Refused with Problem::ReachesOther.
files::Status CheckOwnFile(const QString& path);

} // namespace labels
