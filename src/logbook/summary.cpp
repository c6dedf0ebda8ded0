// A logbook's files in a few figures.
#include "logbook/summary.h"

#include "files/windows1252.h"
#include "store/entry_store.h"
#include "totals/totals.h"

namespace logbook {

// Reads all entries in one span and walks it once, passing over blank ones. A failed open or read
// returns early with its status, the other figures still at their defaults.
Summary Summarise(const QString& entryFile, const QString& flagFile)
{
    Summary summary;
    store::EntryStore files;
    summary.status = files.OpenForReading(entryFile, flagFile);
    if (!summary.status.Succeeded())
        return summary;
    store::EntrySpan span;
    summary.status = files.ReadSpan(0, store::EntryCapacity, span);
    if (!summary.status.Succeeded())
        return summary;
    for (int p = 0; p < store::EntryCapacity; ++p) {
        if (span.IsBlank(p))
            continue;
        ++summary.entriesUsed;
        const QString first = span.Field(p, 1);
        if (summary.entriesUsed == 1)
            summary.firstOfFirst = first;
        // Overwritten at each used entry, so the last one stays; with one used entry it equals
        // firstOfFirst.
        summary.firstOfLast = first;
    }
    summary.total = totals::ComputeTotals(files, QStringLiteral("0:00")).total.trimmed();
    return summary;
}

} // namespace logbook
