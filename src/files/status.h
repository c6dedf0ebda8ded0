// The outcome of a file operation: whether it worked and, when not, what and why.
#pragma once

#include <QString>

namespace files {

enum class Problem
{
    None,
    CannotOpen,  // the file could not be opened or created
    CannotRead,  // a read failed
    CannotWrite, // a write failed (full disk, removed medium, ...)
    ReadOnly,    // the file or its folder refuses writing
    Unencodable, // a text holds a character that Windows-1252 cannot hold
    TooLong,     // a text is longer than its record can hold
    Missing,     // the file does not exist
};

struct Status
{
    Problem problem = Problem::None;
    QString path;   // the file concerned
    QString reason; // the system's own words, when it gave any

    bool ok() const { return problem == Problem::None; }

    static Status Ok() { return {}; }
    static Status Fail(Problem p, const QString& file, const QString& why = {})
    {
        return Status{p, file, why};
    }
};

} // namespace files
