// Record access to the entry file and the print-flag file, written through at once.
#pragma once

#include "files/status.h"
#include "store/entry.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace store {

// The entry file is a row of 109-byte records without header; field k of the
// entry at position p is record p * 15 + k, counting records from 1. A record is
// a 16-bit little-endian length L (0 to 107), L bytes of Windows-1252 text and
// filler that readers never look at. The print-flag file holds one 2-byte record
// per position (record p + 1): writers store a 16-bit little-endian 0 or 1,
// readers take the low byte.
//
// Every write goes to the file when it is made; nothing is cached. Records past
// the end of a short file read as empty text and flag 0, and writing them
// extends the file. A file that cannot be written is opened for reading only:
// it can be browsed, and a write that would change it is refused.

// The stored fields of a run of positions, as their Windows-1252 bytes: for
// scans over many entries that need not make a text of every field.
class EntrySpan
{
public:
    int First() const { return m_first; }
    int Count() const { return m_count; }
    // Field k of position p (First() <= p < First() + Count()); empty past the end of the file.
    QByteArrayView FieldBytes(int p, int k) const;
    // The same as text, and the whole entry at p (its print flag included).
    QString Field(int p, int k) const;
    Entry EntryAt(int p) const;
    // Whether all 15 fields of position p are empty.
    bool IsBlank(int p) const;
    // The print flag of position p, as readers take it: the low byte.
    int PrintFlag(int p) const { return static_cast<unsigned char>(m_flags.at(p - m_first)); }
    // The position of the entry that the file's end cuts inside one of its
    // records (a damaged or half-copied file), or -1: what it holds is no
    // entry a list or a count may take.
    int CutEntry() const;

private:
    friend class EntryStore;
    int m_first = 0;
    int m_count = 0;
    QByteArray m_records;
    QByteArray m_flags; // one low byte per position
};

// Some positions of the logbook's files exactly as they stand, filler and all,
// and both files' lengths: what undo puts back byte for byte.
struct FileBytes
{
    struct Run
    {
        int first = 0;
        int count = 0;
        bool records = true;    // false: the flags alone
        QByteArray recordBytes; // shorter than the run where the file ends inside it
        QByteArray flagBytes;   // 2 bytes a position, likewise
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    qint64 entryFileSize = 0;
    qint64 flagFileSize = 0;
    bool operator==(const FileBytes&) const = default;
};

// What the entry file holds for an entry after a save of it failed.
enum class HeldAfterFailure
{
    OldEntry,   // the entry as it was before the save
    NewEntry,   // the save reported a failure, yet the entry reads back as saved
    SomeOfEach, // some fields (or the flag) as saved, the others as before
    Unknown,    // the entry could not be read back
};

class EntryStore
{
public:
    EntryStore() = default;
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;

    // From now on, files are opened for reading only and never created: for a
    // folder where the program cannot keep its lock.
    void OpenOnlyForReading() { m_onlyForReading = true; }

    // Opens (creating when missing) the print-flag file; a file that was empty
    // gets 400 records of 0.
    files::Status OpenPrintFlagFile(const QString& path);
    // Opens (creating when missing) the entry file; a file that was empty gets
    // 401 blank entries, the scratch entry included, and their flags 0.
    files::Status OpenEntryFile(const QString& path);
    void CloseEntryFile();
    void CloseFiles();
    // Opens an existing logbook for reading only, creating and changing nothing:
    // for readers outside the window (the export). A missing print-flag file
    // reads as flags of 0; a missing entry file is a failure.
    files::Status OpenForReading(const QString& entryPath, const QString& flagPath);

    bool IsEntryFileOpen() const { return m_entries.isOpen(); }
    bool IsEntryFileReadOnly() const { return m_entriesReadOnly; }
    bool IsPrintFlagFileReadOnly() const { return m_flagsReadOnly; }
    QString EntryFilePath() const { return m_entries.fileName(); }
    QString PrintFlagFilePath() const { return m_flags.fileName(); }

    // Writes 0 into the flags of positions 0 to 399.
    files::Status ResetPrintFlags();

    // The 15 fields and the flag of position p. Fails when a read fails; a
    // position past the end of a short file reads as a blank entry.
    files::Status ReadEntry(int p, Entry& entry);
    // The same for callers that only look (tests, benchmarks): a failed read
    // gives a blank entry, which must never be saved over the real one.
    Entry ReadEntry(int p);
    QString ReadField(int p, int k);
    // Field k of positions 0 to 399, in order, read with one call: what the
    // totals need on every move, without 400 separate reads.
    QStringList ReadFieldOfEveryEntry(int k);
    int ReadPrintFlag(int p);
    // How many of positions 0 to 399 are selected for printing, from one read of the flags.
    int CountPrintFlags();
    // Positions first to first + count - 1, read with one call for the records
    // and one for the flags. Fails only when a read fails; records past the end
    // of a short file read as blank.
    files::Status ReadEntries(int first, int count, std::vector<Entry>& entries);
    // The records of count positions from first on with one read, and their flags with another.
    files::Status ReadSpan(int first, int count, EntrySpan& span);

    // Writes the 15 fields with one write, then the flag. A field that is too
    // long or holds a character the file cannot hold refuses the whole entry
    // before anything is written; an entry the files already hold is not
    // written again (so browsing never writes). When the save fails, held
    // tells what the file holds for the entry afterwards.
    files::Status WriteEntry(int p, const Entry& entry, HeldAfterFailure* held = nullptr);
    // Writes entries at their positions (0 to 399, in increasing order) as new
    // records (zero filler), for positions that held nothing: every field is
    // checked first, then each run of adjacent positions goes to the files
    // with one write for the records and one for the flags.
    files::Status WriteEntries(const std::vector<std::pair<int, Entry>>& placed);
    // Makes the 15 records of position p all zero bytes and its flag 0.
    files::Status WriteBlankEntry(int p);
    // Removes the entry at position p (0 to 399): every later entry, flag
    // included, moves up one position and position 399 becomes blank. One write
    // for the records and one for the flags; records keep their filler bytes.
    files::Status DeleteEntry(int p);

    // Fills bytes: the runs' positions (first, count, records set by the
    // caller) and the files' lengths, as the files hold them.
    files::Status ReadBytes(FileBytes& bytes);
    // Whether the files still hold bytes (as ReadBytes would fill them again),
    // reading each run into a buffer the store keeps between calls.
    files::Status StillHolds(const FileBytes& bytes, bool& same);
    // The positions of a run of records that ReadBytes filled, to look at as a span.
    static EntrySpan SpanOf(const FileBytes::Run& run);
    // Writes the runs back, in their order, and gives both files the lengths
    // they had: the files are again what ReadBytes read, byte for byte.
    files::Status WriteBytes(const FileBytes& bytes);

private:
    // Reads count adjacent records from record (p, k) on; records past the end
    // of the file are missing from the result.
    QByteArray ReadRecords(int p, int k, int count);
    // The same, failing when the read itself fails (not when the file is short).
    files::Status ReadRecords(int p, int k, int count, QByteArray& bytes);
    // The low bytes of the flags of count positions from first on; 0 past the end.
    files::Status ReadFlags(int first, int count, QByteArray& lowBytes);
    files::Status WriteFlag(int p, int flag);
    files::Status WriteAt(QFile& file, qint64 offset, const QByteArray& bytes);
    // The records (when run.records) and the flag records of a run's
    // positions as the files hold them; flagFileSize is the flag file's length.
    files::Status ReadRun(const FileBytes::Run& run, qint64 flagFileSize, QByteArray& records,
                          QByteArray& flagRecords);

    QFile m_entries;
    QFile m_flags;
    bool m_entriesReadOnly = false;
    bool m_flagsReadOnly = false;
    bool m_onlyForReading = false;
    // Kept between calls, so that commands on many entries do not ask the
    // system for fresh memory each time: the new records of WriteEntries, the
    // bytes StillHolds reads.
    QByteArray m_scratch;
    QByteArray m_scratchFlags;
};

} // namespace store
