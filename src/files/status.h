// The outcome of a file operation: whether it worked and, when not, what and why.
#pragma once

#include <QString>

namespace files {

enum class Problem
{
    None,
    CannotOpen,   // the file could not be opened or created
    CannotRead,   // a read failed
    CannotWrite,  // a write failed (full disk, removed medium, ...)
    ReadOnly,     // the file or its folder refuses writing
    Unencodable,  // a text holds a character that Windows-1252 cannot hold
    TooLong,      // a text is longer than its record can hold
    Missing,      // the file does not exist
    NotATextFile, // not a regular file, or larger than a text file of the program can be
    NotAFile,     // a folder, a FIFO, a device, a socket or a link to nothing: reason says which
    ProgramFile,  // an output would replace one of the program's own files
    ReachesOther, // one of the program's files leads (a link, another name) to another of them
};

// Marked [[nodiscard]]: a status left unread is a failure nobody hears of;
// one dropped on purpose is cast to void with the reason beside it.
struct [[nodiscard]] Status
{
    Problem problem = Problem::None;
    QString path;   // the file concerned
    QString reason; // the system's own words, when it gave any

    bool Succeeded() const { return problem == Problem::None; }

    static Status Success() { return {}; }
    static Status Failure(Problem p, const QString& file, const QString& why = {})
    {
        return Status{p, file, why};
    }
};

} // namespace files
