// The entry file and the print-flag file.
#include "store/entry_store.h"

#include "files/file_names.h"

#include "files/test_seams.h"
#include "files/text_file.h"
#include "files/windows1252.h"

#include <QFileInfo>
#include <QtEndian>

namespace store {
namespace {

using files::Problem;
using files::Status;

qint64 RecordOffset(int p, int k)
{
    return (static_cast<qint64>(p) * FieldsPerEntry + (k - 1)) * RecordSize;
}

// Opens for reading and writing, creating the file; falls back to reading
// only when the file exists but refuses writing.
Status OpenRecordFile(QFile& file, const QString& path, bool& readOnly, qint64& lengthBefore,
                      bool onlyForReading)
{
    // Only a regular file is opened or created: a FIFO would hang the
    // program, a link to nothing would create a file somewhere else.
    if (Status kind = files::RegularFileOrMissing(path); !kind.Succeeded())
        return kind;
    file.close();
    file.setFileName(path);
    lengthBefore = QFileInfo(path).size();
    readOnly = false;
    if (!onlyForReading && file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return Status::Success();
    const QString why = file.errorString();
    if (QFileInfo::exists(path) && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        readOnly = true;
        return Status::Success();
    }
    return Status::Failure(Problem::CannotOpen, path, why);
}

// A record's text: the length and at most 107 bytes. A damaged length above
// 107 reads as the first 107 bytes; a record cut by the end of the file as what is there.
QString RecordText(const char* record, qsizetype available)
{
    if (available < 2)
        return {};
    const int length = qFromLittleEndian<quint16>(record);
    const qsizetype taken = std::min<qsizetype>({length, FieldWidth, available - 2});
    return files::DecodeWindows1252(QByteArray(record + 2, taken));
}

// The fields of an entry from its records as read; missing records read as empty text.
void DecodeFields(const QByteArray& records, qsizetype from, Entry& entry)
{
    for (int k = 1; k <= FieldsPerEntry; ++k) {
        const qsizetype at = from + static_cast<qsizetype>(k - 1) * RecordSize;
        entry.Field(k) = at < records.size()
                             ? RecordText(records.constData() + at, records.size() - at)
                             : QString();
    }
}

} // namespace

Status EntryStore::OpenPrintFlagFile(const QString& path)
{
    qint64 lengthBefore = 0;
    Status status = OpenRecordFile(m_flags, path, m_flagsReadOnly, lengthBefore, m_onlyForReading);
    if (status.Succeeded() && lengthBefore == 0 && !m_flagsReadOnly)
        status = ResetPrintFlags();
    return status;
}

Status EntryStore::OpenEntryFile(const QString& path)
{
    // A new logbook is made whole under a temporary name and renamed into
    // place: 401 blank entries, or no file at all. Their flags become 0.
    if (Status kind = files::RegularFileOrMissing(path); !kind.Succeeded())
        return kind;
    const QFileInfo info(path);
    if (!m_onlyForReading && (!info.exists() || (info.isFile() && info.size() == 0))) {
        const Status made = files::WriteWholeFile(path, QByteArray(EntryFileSize, '\0'));
        if (!made.Succeeded() && !QFileInfo::exists(path))
            return Status::Failure(Problem::CannotOpen, path, made.reason);
        if (made.Succeeded() && m_flags.isOpen() && !m_flagsReadOnly) {
            const Status flags =
                WriteAt(m_flags, 0, QByteArray((ScratchEntry + 1) * FlagRecordSize, '\0'));
            if (!flags.Succeeded())
                return flags;
        }
    }
    // The logbook that is open stays open until the new one is.
    QFile candidate;
    bool readOnly = false;
    qint64 lengthBefore = 0;
    const Status opened = OpenRecordFile(candidate, path, readOnly, lengthBefore, m_onlyForReading);
    if (!opened.Succeeded())
        return opened;
    candidate.close();
    m_entries.close();
    m_entries.setFileName(path);
    m_entriesReadOnly = readOnly;
    if (!m_entries.open((readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) |
                        QIODevice::Unbuffered))
        return Status::Failure(Problem::CannotOpen, path, m_entries.errorString());
    return opened;
}

Status EntryStore::OpenForReading(const QString& entryPath, const QString& flagPath)
{
    m_entries.close();
    m_flags.close();
    m_entriesReadOnly = m_flagsReadOnly = true;
    m_entries.setFileName(entryPath);
    if (Status kind = files::RegularFileOrMissing(entryPath); !kind.Succeeded())
        return kind;
    if (Status kind = files::RegularFileOrMissing(flagPath); !kind.Succeeded())
        return kind;
    if (!QFileInfo(entryPath).isFile())
        return Status::Failure(Problem::Missing, entryPath);
    if (!m_entries.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::Failure(Problem::CannotOpen, entryPath, m_entries.errorString());
    m_flags.setFileName(flagPath);
    if (QFileInfo(flagPath).isFile() && !m_flags.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::Failure(Problem::CannotOpen, flagPath, m_flags.errorString());
    return Status::Success();
}

void EntryStore::CloseEntryFile()
{
    m_entries.close();
}

void EntryStore::CloseFiles()
{
    m_entries.close();
    m_flags.close();
}

Status EntryStore::ResetPrintFlags()
{
    // One write of the 400 records: the same bytes as 400 writes of 0, in one step.
    if (m_flagsReadOnly) {
        for (int p = 0; p < EntryCapacity; ++p) {
            if (ReadPrintFlag(p) != 0)
                return Status::Failure(Problem::ReadOnly, m_flags.fileName());
        }
        return Status::Success();
    }
    return WriteAt(m_flags, 0, QByteArray(EntryCapacity * FlagRecordSize, '\0'));
}

QByteArray EntryStore::ReadRecords(int p, int k, int count)
{
    QByteArray bytes;
    // A failed read gives what a short file gives: the callers read texts only.
    (void)ReadRecords(p, k, count, bytes);
    return bytes;
}

Status EntryStore::ReadRecords(int p, int k, int count, QByteArray& bytes)
{
    // Emptied with its memory kept: a caller that reads again reuses it.
    bytes.resize(0);
    if (!m_entries.isOpen() || files::ReadShallFail(m_entries.fileName(), RecordOffset(p, k)))
        return Status::Failure(Problem::CannotRead, m_entries.fileName());
    if (!m_entries.seek(RecordOffset(p, k)))
        return Status::Failure(Problem::CannotRead, m_entries.fileName(), m_entries.errorString());
    bytes.resize(static_cast<qsizetype>(count) * RecordSize);
    const qint64 got = m_entries.read(bytes.data(), bytes.size());
    if (got < 0) {
        bytes.resize(0);
        return Status::Failure(Problem::CannotRead, m_entries.fileName(), m_entries.errorString());
    }
    bytes.truncate(got);
    return Status::Success();
}

Status EntryStore::ReadFlags(int first, int count, QByteArray& lowBytes)
{
    lowBytes = QByteArray(count, '\0');
    if (!m_flags.isOpen() && m_flagsReadOnly)
        return Status::Success(); // opened for reading without a print-flag file: all 0
    if (files::ReadShallFail(m_flags.fileName(), static_cast<qint64>(first) * FlagRecordSize))
        return Status::Failure(Problem::CannotRead, m_flags.fileName());
    if (!m_flags.isOpen() || !m_flags.seek(static_cast<qint64>(first) * FlagRecordSize))
        return Status::Failure(Problem::CannotRead, m_flags.fileName(), m_flags.errorString());
    QByteArray records(static_cast<qsizetype>(count) * FlagRecordSize, '\0');
    const qint64 got = m_flags.read(records.data(), records.size());
    if (got < 0)
        return Status::Failure(Problem::CannotRead, m_flags.fileName(), m_flags.errorString());
    for (qsizetype i = 0; i * FlagRecordSize < got; ++i)
        lowBytes[i] = records[i * FlagRecordSize];
    return Status::Success();
}

QString EntryStore::ReadField(int p, int k)
{
    const QByteArray record = ReadRecords(p, k, 1);
    return RecordText(record.constData(), record.size());
}

QStringList EntryStore::ReadFieldOfEveryEntry(int k)
{
    // Field k of 40 positions at a time, from the first to the last of them:
    // ten reads into one buffer of 64 KB, rather than one of the whole file
    // (fresh memory is the slowest part of reading it on some machines).
    constexpr int PositionsPerRead = 40;
    static_assert(EntryCapacity % PositionsPerRead == 0);
    constexpr int RecordsSpanned = (PositionsPerRead - 1) * FieldsPerEntry + 1;
    QStringList texts;
    texts.reserve(EntryCapacity);
    QByteArray bytes;
    for (int first = 0; first < EntryCapacity; first += PositionsPerRead) {
        // Positions past the end of a short file, or that cannot be read, are empty.
        (void)ReadRecords(first, k, RecordsSpanned, bytes);
        for (int p = 0; p < PositionsPerRead; ++p) {
            const qsizetype at = static_cast<qsizetype>(p) * FieldsPerEntry * RecordSize;
            texts.append(at < bytes.size() ? RecordText(bytes.constData() + at, bytes.size() - at)
                                           : QString());
        }
    }
    return texts;
}

int EntryStore::ReadPrintFlag(int p)
{
    char low = 0;
    if (files::ReadShallFail(m_flags.fileName(), static_cast<qint64>(p) * FlagRecordSize) ||
        !m_flags.isOpen() || !m_flags.seek(static_cast<qint64>(p) * FlagRecordSize) ||
        m_flags.read(&low, 1) != 1)
        return 0;
    return static_cast<unsigned char>(low);
}

int EntryStore::CountPrintFlags()
{
    QByteArray flags;
    // Flags that cannot be read count as none, as a single flag's read does.
    if (!ReadFlags(0, EntryCapacity, flags).Succeeded())
        return 0;
    return static_cast<int>(EntryCapacity - flags.count('\0'));
}

Status EntryStore::ReadEntry(int p, Entry& entry)
{
    // The 15 records of a position are adjacent: one read.
    entry = Entry{};
    EntrySpan span;
    const Status status = ReadSpan(p, 1, span);
    if (!status.Succeeded())
        return status;
    DecodeFields(span.m_records, 0, entry);
    entry.printFlag = span.PrintFlag(p);
    return status;
}

Entry EntryStore::ReadEntry(int p)
{
    Entry entry;
    if (!ReadEntry(p, entry).Succeeded())
        return Entry{};
    return entry;
}

Status EntryStore::ReadEntries(int first, int count, std::vector<Entry>& entries)
{
    entries.assign(static_cast<std::size_t>(count), Entry{});
    EntrySpan span;
    const Status status = ReadSpan(first, count, span);
    if (!status.Succeeded())
        return status;
    for (int i = 0; i < count; ++i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        DecodeFields(span.m_records, static_cast<qsizetype>(i) * FieldsPerEntry * RecordSize,
                     entry);
        entry.printFlag = span.PrintFlag(first + i);
    }
    return status;
}

QByteArrayView EntrySpan::FieldBytes(int p, int k) const
{
    const qsizetype at =
        (static_cast<qsizetype>(p - m_first) * FieldsPerEntry + k - 1) * RecordSize;
    if (at + 2 > m_records.size())
        return {};
    const int length = qFromLittleEndian<quint16>(m_records.constData() + at);
    return QByteArrayView(m_records.constData() + at + 2,
                          std::min<qsizetype>({length, FieldWidth, m_records.size() - at - 2}));
}

QString EntrySpan::Field(int p, int k) const
{
    return files::DecodeWindows1252(FieldBytes(p, k).toByteArray());
}

Entry EntrySpan::EntryAt(int p) const
{
    Entry entry;
    for (int k = 1; k <= FieldsPerEntry; ++k)
        entry.Field(k) = Field(p, k);
    entry.printFlag = PrintFlag(p);
    return entry;
}

int EntrySpan::CutEntry() const
{
    if (m_records.size() % RecordSize == 0)
        return -1;
    return m_first + static_cast<int>(m_records.size() / RecordSize / FieldsPerEntry);
}

bool EntrySpan::IsBlank(int p) const
{
    for (int k = 1; k <= FieldsPerEntry; ++k) {
        if (!FieldBytes(p, k).isEmpty())
            return false;
    }
    return true;
}

Status EntryStore::ReadSpan(int first, int count, EntrySpan& span)
{
    span.m_first = first;
    span.m_count = count;
    const Status status = ReadRecords(first, 1, count * FieldsPerEntry, span.m_records);
    if (!status.Succeeded())
        return status;
    return ReadFlags(first, count, span.m_flags);
}

Status EntryStore::DeleteEntry(int p)
{
    if (m_entriesReadOnly || m_flagsReadOnly)
        return Status::Failure(Problem::ReadOnly,
                               m_entriesReadOnly ? m_entries.fileName() : m_flags.fileName());
    const int count = EntryCapacity - p; // positions p to 399
    const qsizetype spanSize = static_cast<qsizetype>(count) * FieldsPerEntry * RecordSize;
    EntrySpan span;
    Status status = ReadSpan(p, count, span);
    if (!status.Succeeded())
        return status;
    QByteArray old = std::move(span.m_records);
    const QByteArray oldFlags = std::move(span.m_flags);
    old.append(QByteArray(spanSize - old.size(), '\0')); // a short file reads as blank records

    // Each record takes the length and text of the record one entry further on
    // (a damaged length read as its first 107 bytes) over its own filler.
    QByteArray moved = old;
    constexpr qsizetype EntrySize = FieldsPerEntry * RecordSize;
    for (qsizetype at = 0; at + EntrySize < spanSize; at += RecordSize) {
        const char* source = old.constData() + at + EntrySize;
        const quint16 length = std::min<quint16>(qFromLittleEndian<quint16>(source), FieldWidth);
        std::copy(source + 2, source + 2 + length, moved.data() + at + 2);
        qToLittleEndian<quint16>(length, moved.data() + at);
    }
    std::fill(moved.end() - EntrySize, moved.end(), '\0');

    QByteArray flags(static_cast<qsizetype>(count) * FlagRecordSize, '\0');
    for (int i = 0; i + 1 < count; ++i)
        flags[i * FlagRecordSize] = oldFlags[i + 1] != 0 ? 1 : 0;

    status = WriteAt(m_entries, RecordOffset(p, 1), moved);
    if (!status.Succeeded())
        return status;
    return WriteAt(m_flags, static_cast<qint64>(p) * FlagRecordSize, flags);
}

Status EntryStore::WriteEntry(int p, const Entry& entry, HeldAfterFailure* held)
{
    if (held)
        *held = HeldAfterFailure::OldEntry;
    // What the files hold now: the records, over which the new texts go, and the flag.
    constexpr qsizetype EntrySize = static_cast<qsizetype>(FieldsPerEntry) * RecordSize;
    EntrySpan span;
    Status status = ReadSpan(p, 1, span);
    if (!status.Succeeded())
        return status;
    const QByteArray& before = span.m_records;
    const int flagBefore = span.PrintFlag(p);

    // Every field is checked before the first byte is written.
    std::array<QByteArray, FieldsPerEntry> texts;
    for (int k = 1; k <= FieldsPerEntry; ++k) {
        auto text = files::EncodeWindows1252(entry.Field(k));
        if (!text)
            return Status::Failure(Problem::Unencodable, m_entries.fileName());
        if (text->size() > FieldWidth)
            return Status::Failure(Problem::TooLong, m_entries.fileName());
        texts[static_cast<std::size_t>(k - 1)] = std::move(*text);
    }
    // The 15 records are adjacent: the new lengths and texts go over them (the
    // filler keeps what it held) and they are written back with one write, so
    // that an entry is never left with some fields new and others old by a
    // write that stopped between two records.
    QByteArray block = before;
    block.append(QByteArray(EntrySize - block.size(), '\0'));
    const QByteArray padded = block;
    for (int k = 1; k <= FieldsPerEntry; ++k) {
        const QByteArray& text = texts[static_cast<std::size_t>(k - 1)];
        char* const record = block.data() + static_cast<qsizetype>(k - 1) * RecordSize;
        qToLittleEndian<quint16>(static_cast<quint16>(text.size()), record);
        std::copy(text.begin(), text.end(), record + 2);
    }
    const bool recordsChange = block != padded;
    // A flag file that does not reach the position yet (the scratch entry's
    // flag, past 800 bytes) gets its record with the entry, as every other
    // write of an entry gives it.
    const bool flagMissing =
        m_flags.isOpen() && m_flags.size() < static_cast<qint64>(p + 1) * FlagRecordSize;
    const bool flagChanges =
        flagBefore != static_cast<unsigned char>(entry.printFlag) || (recordsChange && flagMissing);
    if (!recordsChange && !flagChanges)
        return Status::Success();
    if (m_entriesReadOnly || m_flagsReadOnly)
        return Status::Failure(Problem::ReadOnly,
                               m_entriesReadOnly ? m_entries.fileName() : m_flags.fileName());

    if (recordsChange)
        status = WriteAt(m_entries, RecordOffset(p, 1), block);
    if (status.Succeeded() && flagChanges)
        status = WriteFlag(p, entry.printFlag);
    if (!status.Succeeded() && held) {
        // Told to the user: what the file now holds for the entry.
        Entry old;
        DecodeFields(before, 0, old);
        old.printFlag = flagBefore;
        Entry now;
        if (!ReadEntry(p, now).Succeeded())
            *held = HeldAfterFailure::Unknown;
        else if (now == old)
            *held = HeldAfterFailure::OldEntry;
        else if (now == entry)
            *held = HeldAfterFailure::NewEntry;
        else
            *held = HeldAfterFailure::SomeOfEach;
    }
    return status;
}

Status EntryStore::WriteBlankEntry(int p)
{
    if (m_entriesReadOnly || m_flagsReadOnly)
        return WriteEntry(p, Entry{});
    // The 15 records of a position are adjacent: one write of 15 x 109 zero bytes.
    const Status status =
        WriteAt(m_entries, RecordOffset(p, 1), QByteArray(FieldsPerEntry * RecordSize, '\0'));
    if (!status.Succeeded())
        return status;
    return WriteFlag(p, 0);
}

Status EntryStore::ReadRun(const FileBytes::Run& run, qint64 flagFileSize, QByteArray& records,
                           QByteArray& flagRecords)
{
    records.resize(0);
    if (run.records) {
        if (Status read = ReadRecords(run.first, 1, run.count * FieldsPerEntry, records);
            !read.Succeeded())
            return read;
    }
    flagRecords.resize(0);
    const qint64 at = static_cast<qint64>(run.first) * FlagRecordSize;
    if (files::ReadShallFail(m_flags.fileName(), at))
        return Status::Failure(Problem::CannotRead, m_flags.fileName());
    if (m_flags.isOpen() && at < flagFileSize) {
        if (!m_flags.seek(at))
            return Status::Failure(Problem::CannotRead, m_flags.fileName(), m_flags.errorString());
        flagRecords.resize(static_cast<qsizetype>(run.count) * FlagRecordSize);
        const qint64 got = m_flags.read(flagRecords.data(), flagRecords.size());
        if (got < 0)
            return Status::Failure(Problem::CannotRead, m_flags.fileName(), m_flags.errorString());
        flagRecords.truncate(got);
    }
    return Status::Success();
}

Status EntryStore::ReadBytes(FileBytes& bytes)
{
    if (!m_entries.isOpen())
        return Status::Failure(Problem::CannotRead, m_entries.fileName());
    bytes.entryFileSize = m_entries.size();
    bytes.flagFileSize = m_flags.isOpen() ? m_flags.size() : 0;
    for (FileBytes::Run& run : bytes.runs) {
        // Fresh arrays: the runs may share their bytes with a copy of them.
        run.recordBytes = QByteArray();
        run.flagBytes = QByteArray();
        if (Status read = ReadRun(run, bytes.flagFileSize, run.recordBytes, run.flagBytes);
            !read.Succeeded())
            return read;
    }
    return Status::Success();
}

Status EntryStore::StillHolds(const FileBytes& bytes, bool& same)
{
    same = false;
    if (!m_entries.isOpen())
        return Status::Failure(Problem::CannotRead, m_entries.fileName());
    const qint64 flagFileSize = m_flags.isOpen() ? m_flags.size() : 0;
    if (bytes.entryFileSize != m_entries.size() || bytes.flagFileSize != flagFileSize)
        return Status::Success();
    for (const FileBytes::Run& run : bytes.runs) {
        if (Status read = ReadRun(run, flagFileSize, m_scratch, m_scratchFlags); !read.Succeeded())
            return read;
        if (m_scratch != run.recordBytes || m_scratchFlags != run.flagBytes)
            return Status::Success();
    }
    same = true;
    return Status::Success();
}

EntrySpan EntryStore::SpanOf(const FileBytes::Run& run)
{
    EntrySpan span;
    span.m_first = run.first;
    span.m_count = run.count;
    span.m_records = run.recordBytes;
    span.m_flags = QByteArray(run.count, '\0');
    for (int i = 0; i < run.count && i * FlagRecordSize < run.flagBytes.size(); ++i)
        span.m_flags[i] = run.flagBytes[i * FlagRecordSize];
    return span;
}

Status EntryStore::WriteBytes(const FileBytes& bytes)
{
    if (m_entriesReadOnly || m_flagsReadOnly)
        return Status::Failure(Problem::ReadOnly,
                               m_entriesReadOnly ? m_entries.fileName() : m_flags.fileName());
    for (const FileBytes::Run& run : bytes.runs) {
        if (!run.recordBytes.isEmpty()) {
            if (Status written = WriteAt(m_entries, RecordOffset(run.first, 1), run.recordBytes);
                !written.Succeeded())
                return written;
        }
        if (!run.flagBytes.isEmpty()) {
            if (Status written = WriteAt(m_flags, static_cast<qint64>(run.first) * FlagRecordSize,
                                         run.flagBytes);
                !written.Succeeded())
                return written;
        }
    }
    // A write that grew a file is undone by giving it its length again.
    for (auto [file, size] :
         {std::pair{&m_entries, bytes.entryFileSize}, std::pair{&m_flags, bytes.flagFileSize}}) {
        if (!file->isOpen() || file->size() == size)
            continue;
        const bool resized = file->resize(size);
        files::AfterWrite();
        if (!resized)
            return Status::Failure(Problem::CannotWrite, file->fileName(),
                                   files::WriteFailureReason(*file));
    }
    return Status::Success();
}

Status EntryStore::WriteEntries(const std::vector<std::pair<int, Entry>>& placed)
{
    // Every entry is encoded into one block before the first write, run after
    // run: a field the files cannot hold writes nothing. New records are the
    // length, the text and zero filler.
    constexpr qsizetype EntrySize = static_cast<qsizetype>(FieldsPerEntry) * RecordSize;
    const auto entries = static_cast<qsizetype>(placed.size());
    m_scratch.resize(entries * EntrySize);
    m_scratchFlags.fill('\0', entries * FlagRecordSize);
    for (qsizetype e = 0; e < entries; ++e) {
        const Entry& entry = placed[static_cast<std::size_t>(e)].second;
        for (int k = 1; k <= FieldsPerEntry; ++k) {
            const QString& text = entry.Field(k);
            if (text.size() > FieldWidth) {
                const bool encodable = std::all_of(text.begin(), text.end(), files::IsWindows1252);
                return Status::Failure(encodable ? Problem::TooLong : Problem::Unencodable,
                                       m_entries.fileName());
            }
            char* const record =
                m_scratch.data() + e * EntrySize + static_cast<qsizetype>(k - 1) * RecordSize;
            if (!files::EncodeWindows1252(text, record + 2))
                return Status::Failure(Problem::Unencodable, m_entries.fileName());
            qToLittleEndian<quint16>(static_cast<quint16>(text.size()), record);
            std::fill(record + 2 + text.size(), record + RecordSize, '\0');
        }
        qToLittleEndian<qint16>(static_cast<qint16>(entry.printFlag),
                                m_scratchFlags.data() + e * FlagRecordSize);
    }
    if (m_entriesReadOnly || m_flagsReadOnly)
        return Status::Failure(Problem::ReadOnly,
                               m_entriesReadOnly ? m_entries.fileName() : m_flags.fileName());
    for (std::size_t i = 0; i < placed.size();) {
        std::size_t j = i;
        while (j + 1 < placed.size() && placed[j + 1].first == placed[j].first + 1)
            ++j;
        const int first = placed[i].first;
        const auto count = static_cast<qsizetype>(j - i + 1);
        const auto at = static_cast<qsizetype>(i);
        if (Status written = WriteAt(
                m_entries, RecordOffset(first, 1),
                QByteArray::fromRawData(m_scratch.constData() + at * EntrySize, count * EntrySize));
            !written.Succeeded())
            return written;
        if (Status written =
                WriteAt(m_flags, static_cast<qint64>(first) * FlagRecordSize,
                        QByteArray::fromRawData(m_scratchFlags.constData() + at * FlagRecordSize,
                                                count * FlagRecordSize));
            !written.Succeeded())
            return written;
        i = j + 1;
    }
    return Status::Success();
}

Status EntryStore::WriteFlag(int p, int flag)
{
    char record[FlagRecordSize];
    qToLittleEndian<qint16>(static_cast<qint16>(flag), record);
    return WriteAt(m_flags, static_cast<qint64>(p) * FlagRecordSize,
                   QByteArray(record, FlagRecordSize));
}

Status EntryStore::WriteAt(QFile& file, qint64 offset, const QByteArray& bytes)
{
    if (!file.isOpen())
        return Status::Failure(Problem::CannotOpen, file.fileName());
    // A write past the end first grows the file with zero bytes (not every
    // file system promises zeros in a gap), so that a disk that fills up does
    // so while growing: bytes past the old end read as blank records whether
    // they were written or not, and the records already there stay whole.
    const qint64 end = file.size();
    const qint64 needed = offset + bytes.size();
    if (needed > end) {
        const bool grown =
            file.seek(end) && file.write(QByteArray(needed - end, '\0')) == needed - end;
        files::AfterWrite();
        if (!grown)
            return Status::Failure(Problem::CannotWrite, file.fileName(),
                                   files::WriteFailureReason(file));
    }
    const qint64 reaching = files::BytesThatReach(file.fileName(), offset, bytes.size());
    const bool written = file.seek(offset) && file.write(bytes.constData(), reaching) == reaching &&
                         reaching == bytes.size();
    files::AfterWrite();
    if (!written)
        return Status::Failure(Problem::CannotWrite, file.fileName(),
                               files::WriteFailureReason(file));
    return Status::Success();
}

} // namespace store
