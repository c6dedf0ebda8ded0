// The logbook the benchmarks measure on: 400 entries, every one with texts and a duration.
#pragma once

#include "store/entry_store.h"

#include <QDir>

namespace bench {

// Writes the entry file and the print-flag file of a full logbook "Journal" into folder.
inline void WriteFullLogbook(const QString& folder)
{
    store::EntryStore entries;
    (void)entries.OpenPrintFlagFile(QDir(folder).filePath("Vantorix.IMP"));
    (void)entries.OpenEntryFile(QDir(folder).filePath("Journal.DON"));
    for (int p = 0; p < store::EntryCapacity; ++p) {
        store::Entry entry;
        entry.Field(1) = QStringLiteral("2026-%1").arg(p % 12 + 1);
        entry.Field(2) = QStringLiteral("08:15");
        entry.Field(3) = QStringLiteral("10:05");
        entry.Field(4) = QStringLiteral("Somewhere far away, entry %1").arg(p + 1);
        for (int k = 5; k <= 11; ++k)
            entry.Field(k) = QStringLiteral("A line of notes of moderate length, %1").arg(k);
        entry.Field(store::DurationField) = QStringLiteral("01:50");
        (void)entries.WriteEntry(p, entry);
    }
}

} // namespace bench
