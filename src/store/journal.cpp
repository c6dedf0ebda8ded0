// The journal of a change that writes both files of a logbook.
#include "store/journal.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace store {
namespace {

// A journal is a few lines of UTF-8 text, CR LF, "Key=value" under a first line of its own.
const QString FirstLine = QStringLiteral("[Vantorix journal]");

// Ties a key's text to the field it fills through a pointer to member. Writer and reader both walk
// the one table below, so a key added there is written and read alike.
struct Key
{
    const char* name;
    QString Journal::*value;
};
// The order here is the order of the lines written; the reader takes them in any order.
constexpr Key Keys[] = {
    {"Command", &Journal::command},         {"Computer", &Journal::computer},
    {"Started", &Journal::started},         {"Entries", &Journal::entryFile},
    {"Flags", &Journal::flagFile},          {"CopyOfEntries", &Journal::copyOfEntries},
    {"CopyOfFlags", &Journal::copyOfFlags},
};

// The comparison is exact, case included: "Delete" is not a known word.
bool IsKnownChange(const QString& word)
{
    for (const QString& known : {change::Delete, change::DateOrder, change::Insert, change::Import,
                                 change::RestoreCopy, change::Undo})
        if (word == known)
            return true;
    return false;
}

// A bare name in its folder: never a path that leads elsewhere.
bool IsBareName(const QString& name)
{
    // The colon is refused as well as the slashes, because on Windows "C:name" leads to another
    // drive without any slash.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

// What a journal may name: the folder's files of a logbook and copies of them.
bool IsSound(const Journal& journal)
{
    // The flag file must be the one fixed name, though its case may differ. An empty copyOfFlags
    // passes, while an empty name in any of the other three file fields fails. The computer and
    // started texts are not checked here, since no path is built from them.
    return IsKnownChange(journal.command) && IsBareName(journal.entryFile) &&
           files::names::IsEntryFile(journal.entryFile) &&
           journal.flagFile.compare(files::names::PrintFlagFile(), Qt::CaseInsensitive) == 0 &&
           IsBareName(journal.copyOfEntries) && files::names::IsEntryFile(journal.copyOfEntries) &&
           (journal.copyOfFlags.isEmpty() ||
            (IsBareName(journal.copyOfFlags) &&
             journal.copyOfFlags.endsWith(files::names::FlagSuffix, Qt::CaseInsensitive)));
}

// Tells a copy that is gone (Missing) from one that cannot be read; a folder of that name counts
// as missing too.
files::Status ReadCopy(const QString& path, QByteArray& bytes)
{
    if (!QFileInfo(path).isFile())
        return files::Status::Failure(files::Problem::Missing, path);
    return files::ReadWholeFile(path, bytes);
}

} // namespace

files::Status WriteJournal(const QString& path, const Journal& journal)
{
    if (files::Status kind = files::RegularFileOrMissing(path); !kind.Succeeded())
        return kind;
    QByteArray text = FirstLine.toUtf8() + "\r\n";
    // Values go out unescaped, one to a line, so none may hold a line break. An equals sign inside
    // a value does no harm, as the reader splits at the first one.
    for (const Key& key : Keys)
        text += QByteArray(key.name) + '=' + (journal.*key.value).toUtf8() + "\r\n";
    return files::WriteWholeFile(path, text);
}

files::Status ReadJournal(const QString& path, Journal& journal)
{
    // Emptied first, so that a key absent from the file leaves an empty field and not one from an
    // earlier read. After a failure the fields may be partly filled: go by the status.
    journal = {};
    QFile file(path);
    const QFileInfo info(path);
    // The size is checked before anything is read, so that a huge file is never loaded into
    // memory.
    if (!info.isFile() || info.size() > files::MaxTextFileSize)
        return files::Status::Failure(files::Problem::NotATextFile, path);
    if (!file.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotOpen, path, file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // readAll gives back whatever it got when a read fails, so only the file's error state tells a
    // cut text from a whole one.
    if (file.error() != QFileDevice::NoError)
        return files::Status::Failure(files::Problem::CannotRead, path, file.errorString());
    if (lines.isEmpty() || lines.front().trimmed() != FirstLine)
        return files::Status::Failure(files::Problem::NotATextFile, path);
    for (const QString& raw : lines.mid(1)) {
        // Just the CR is taken off, not blanks, which may belong to a file name.
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The empty piece after the last line break ends up here.
        if (equals < 0)
            continue;
        const QString name = line.left(equals);
        // "Entries=A=B.DON" gives the name "Entries" and the value "A=B.DON". An unknown name is
        // passed over, and of a repeated one the last value stays.
        for (const Key& key : Keys)
            if (name == QLatin1String(key.name))
                journal.*key.value = line.mid(equals + 1);
    }
    // A required key that was missing is caught here, its field still being empty.
    if (!IsSound(journal))
        return files::Status::Failure(files::Problem::NotATextFile, path);
    return files::Status::Success();
}

files::Status RemoveJournal(const QString& path)
{
    // A journal that is already gone counts as removed, so a repeated call succeeds.
    QFile file(path);
    if (!file.exists() || file.remove())
        return files::Status::Success();
    return files::Status::Failure(files::Problem::CannotWrite, path, file.errorString());
}

files::Status PutBack(const QString& folder, const QString& backupFolder, const Journal& journal)
{
    // Checked again because a Journal need not come from ReadJournal, and its names are about to
    // become paths that are written to.
    if (!IsSound(journal))
        return files::Status::Failure(files::Problem::NotATextFile, folder);
    // Both copies are read before either file is replaced.
    QByteArray entries;
    QByteArray flags;
    files::Status status = ReadCopy(backupFolder + journal.copyOfEntries, entries);
    if (status.Succeeded() && !journal.copyOfFlags.isEmpty())
        status = ReadCopy(backupFolder + journal.copyOfFlags, flags);
    if (!status.Succeeded())
        return status;
    const QString entryFile = files::PathInFolder(folder, journal.entryFile);
    const QString flagFile = files::PathInFolder(folder, journal.flagFile);
    // Both targets are checked before the first write, so that a refusal of the flag file leaves
    // the entry file untouched too.
    for (const QString& file : {entryFile, flagFile})
        if (files::Status kind = files::RegularFileOrMissing(file); !kind.Succeeded())
            return kind;
    status = files::WriteWholeFile(entryFile, entries);
    // With no copy of the flags, the flag file stays as it is. If this write fails the entry file
    // is already replaced; the copies and the journal are not touched here, so the call can be
    // repeated.
    if (status.Succeeded() && !journal.copyOfFlags.isEmpty())
        status = files::WriteWholeFile(flagFile, flags);
    return status;
}

} // namespace store
