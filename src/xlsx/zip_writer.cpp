/*
 * Builds the archive in two buffers that grow side by side: Add appends a member's local header
 * and data to m_archive, and to m_directory a record with the same figures and the offset of that
 * header. Finish joins the two and closes them with the end record, so it comes once, after the
 * last Add. The parts are all in memory, so CRC and sizes are known before a header is written and
 * nothing is patched afterwards.
 */
#include "xlsx/zip_writer.h"

#include <QtEndian>

#include <zlib.h>

namespace xlsx {
namespace {

constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
constexpr quint16 Version = 20; // 2.0: deflate
// Bit 11 of the flags declares the member name to be UTF-8.
constexpr quint16 Utf8Names = 1 << 11;

void Put16(QByteArray& to, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    to.append(bytes, 2);
}

// Low byte first on any host: 0x04034b50 goes out as 50 4B 03 04, which reads "PK" at the start.
void Put32(QByteArray& to, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    to.append(bytes, 4);
}

// Raw deflate (no zlib header), at the fastest level: an export is waited
// for, and the XML of a sheet shrinks to a tenth even so. Empty when zlib fails.
QByteArray Deflate(std::initializer_list<QByteArrayView> parts, qsizetype size)
{
    // Zeroed, so that zlib finds null allocators and uses its own.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound is the worst case for size bytes, so the output fits in one go and no loop has
    // to enlarge the buffer.
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(size))),
                      Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    int result = Z_OK;
    const QByteArrayView* const last = parts.end() - 1;
    for (const QByteArrayView* part = parts.begin(); part != parts.end(); ++part) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part->data()));
        stream.avail_in = static_cast<uInt>(part->size());
        // Z_FINISH goes with the last part alone; the parts before it feed the same stream, which
        // makes one member of them all.
        result = deflate(&stream, part == last ? Z_FINISH : Z_NO_FLUSH);
        // An empty part can give Z_BUF_ERROR, which is not fatal: the next part goes on with the
        // stream.
        if (result == Z_STREAM_ERROR)
            break;
    }
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    packed.truncate(static_cast<qsizetype>(written));
    return packed;
}

} // namespace

ZipWriter::ZipWriter(const QDateTime& modified)
{
    // MS-DOS time, in two-second steps, from 1980.
    const QDate date = modified.date();
    const QTime time = modified.time();
    if (date.year() >= 1980 && date.year() <= 2107) {
        // Seven bits of year, four of month, five of day: 2024-04-05 gives 44 * 512 + 4 * 32 + 5 =
        // 22661. Seven bits end at 127, hence 2107.
        m_dosDate =
            static_cast<quint16>(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
        m_dosTime =
            static_cast<quint16>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    } else {
        // The time stays 0, midnight. An invalid date, whose year is 0, ends here too.
        m_dosDate = (1 << 5) | 1; // 1980-01-01
    }
}

void ZipWriter::Add(QByteArrayView name, std::initializer_list<QByteArrayView> parts)
{
    uLong crc = crc32(0, nullptr, 0);
    qsizetype size = 0;
    for (const QByteArrayView part : parts) {
        crc =
            crc32(crc, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(part.size()));
        size += part.size();
    }
    const QByteArray packed = Deflate(parts, size);
    // Also false when zlib failed or the member is empty: the parts then go in as they are, under
    // method Stored.
    const bool deflated = !packed.isEmpty() && packed.size() < size;
    const quint32 stored = static_cast<quint32>(deflated ? packed.size() : size);
    // Taken before the local header is appended, since the directory must point at its first byte.
    const quint32 offset = static_cast<quint32>(m_archive.size());
    const quint16 method = deflated ? Deflated : Stored;

    // The local header, then the data.
    Put32(m_archive, 0x04034b50);
    Put16(m_archive, Version);
    Put16(m_archive, Utf8Names);
    Put16(m_archive, method);
    Put16(m_archive, m_dosTime);
    Put16(m_archive, m_dosDate);
    Put32(m_archive, static_cast<quint32>(crc));
    Put32(m_archive, stored);
    Put32(m_archive, static_cast<quint32>(size));
    Put16(m_archive, static_cast<quint16>(name.size()));
    Put16(m_archive, 0); // no extra field
    m_archive.append(name.data(), name.size());
    if (deflated) {
        m_archive.append(packed);
    } else {
        for (const QByteArrayView part : parts)
            m_archive.append(part.data(), part.size());
    }

    // Its entry in the central directory.
    Put32(m_directory, 0x02014b50);
    Put16(m_directory, Version); // made by: MS-DOS, 2.0
    Put16(m_directory, Version);
    Put16(m_directory, Utf8Names);
    Put16(m_directory, method);
    Put16(m_directory, m_dosTime);
    Put16(m_directory, m_dosDate);
    Put32(m_directory, static_cast<quint32>(crc));
    Put32(m_directory, stored);
    Put32(m_directory, static_cast<quint32>(size));
    Put16(m_directory, static_cast<quint16>(name.size()));
    Put16(m_directory, 0); // extra field
    Put16(m_directory, 0); // comment
    Put16(m_directory, 0); // disk
    Put16(m_directory, 0); // internal attributes
    Put32(m_directory, 0); // external attributes
    Put32(m_directory, offset);
    m_directory.append(name.data(), name.size());
    ++m_members;
}

QByteArray ZipWriter::Finish()
{
    // Taken before the append: the directory starts where the last member's data ends.
    const quint32 directoryAt = static_cast<quint32>(m_archive.size());
    m_archive.append(m_directory);
    Put32(m_archive, 0x06054b50);
    Put16(m_archive, 0); // this disk
    Put16(m_archive, 0); // the directory's disk
    Put16(m_archive, static_cast<quint16>(m_members));
    Put16(m_archive, static_cast<quint16>(m_members));
    Put32(m_archive, static_cast<quint32>(m_directory.size()));
    Put32(m_archive, directoryAt);
    Put16(m_archive, 0); // no comment
    return std::move(m_archive);
}

} // namespace xlsx
