// Seams at the places where the program reads and writes its files, for tests
// that end the program between two writes or make a read fail. The program
// itself never sets them; unset, they cost a test of an empty function.
#pragma once

#include <QString>

#include <algorithm>
#include <functional>

namespace files {

struct TestSeams
{
    // Called after each write call that reached a file: a record write of the
    // logbook, a whole file written, a whole file renamed into place.
    std::function<void()> afterWrite;
    // Asked before each read of the logbook's records and flags, with the
    // file and the offset read from; true makes that read fail as a failing
    // disk would.
    std::function<bool(const QString& path, qint64 offset)> failRead;
    // Asked before each record write of the logbook: how many of its bytes
    // reach the file before the disk fails (size or more: all of them).
    std::function<qint64(const QString& path, qint64 offset, qint64 size)> cutWrite;
};

TestSeams& Seams();

inline void AfterWrite()
{
    if (const auto& hook = Seams().afterWrite)
        hook();
}

inline bool ReadShallFail(const QString& path, qint64 offset)
{
    const auto& hook = Seams().failRead;
    return hook && hook(path, offset);
}

// How many bytes of a write of size bytes at offset reach the file.
inline qint64 BytesThatReach(const QString& path, qint64 offset, qint64 size)
{
    const auto& hook = Seams().cutWrite;
    return hook ? std::min(size, hook(path, offset, size)) : size;
}

} // namespace files
