// Reading entry records: any bytes as an entry file (and, from its second
// half, a print-flag file), read as the window and the totals read them.
#include "store/entry_store.h"
#include "totals/totals.h"

#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// WriteOnly truncates the file, so no tail of a longer earlier input survives. The QFile closes on
// return, which flushes the bytes before the store opens the path.
bool WriteFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString entryPath = dir.filePath(QStringLiteral("Journal.DON"));
    const QString flagPath = dir.filePath(QStringLiteral("Vantorix.IMP"));
    // The flag file gets the bytes from size / 2 on: of five bytes, the last three. If either file
    // cannot be written whole, the input is skipped.
    if (!WriteFile(entryPath, input) || !WriteFile(flagPath, input.sliced(input.size() / 2)))
        return 0;

    store::EntryStore entries;
    if (!entries.OpenForReading(entryPath, flagPath).Succeeded())
        return 0;
    std::vector<store::Entry> all;
    (void)entries.ReadEntries(0, store::ScratchEntry + 1, all);
    store::EntrySpan span;
    if (entries.ReadSpan(0, store::EntryCapacity, span).Succeeded()) {
        // Entries count from 0 and fields from 1, so the two loops have different bounds.
        for (int p = 0; p < store::EntryCapacity; ++p) {
            (void)span.IsBlank(p);
            for (int k = 1; k <= store::FieldsPerEntry; ++k)
                (void)span.FieldBytes(p, k);
        }
    }
    // The input's length picks the entry to read, and the modulo keeps it within 0 to
    // ScratchEntry.
    store::Entry entry;
    (void)entries.ReadEntry(static_cast<int>(size % (store::ScratchEntry + 1)), entry);
    (void)totals::ComputeTotals(entries, QStringLiteral("12:34"));
    return 0;
}
