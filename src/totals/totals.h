// The sum of the stored durations and the grand total with the carried total.
#pragma once

#include "store/entry.h"

#include <QString>
#include <QStringList>

namespace store {
class EntryStore;
}

namespace totals {

struct Totals
{
    QString total;      // sum of the durations, e.g. " 1:15"
    QString grandTotal; // that sum plus the total carried forward
};

// A sum of stored durations as the totals read them: the hours of each one's
// first two characters and the minutes of its last two, rounded as they add up.
struct DurationSum
{
    double hours = 0;
    double minutes = 0;
    void Add(QStringView duration);
    // As the window shows a total: " 1:15".
    QString Text() const;
    // In hours, for a chart: 1.25.
    double InHours() const { return hours + minutes / 60; }
};

// Whether a carried total can be read: its hours fit in a 64-bit integer.
// One that cannot counts as 0:00.
bool IsReadableCarriedTotal(const QString& carriedTotal);

// The totals of a list of stored durations (HH:MM texts or empty) and a carried
// total of the form H:MM. A carried total without ":" is whole hours.
Totals TotalsOf(const QStringList& durations, const QString& carriedTotal);

// An entry as a leave saves it once the user changed its times: each changed
// time that reads as one (ReadTypedTime) written HH:MM, and the duration
// computed from the two. An empty start counts as 00:00, so an end alone is
// its duration; an empty end, or a time that is not one, gives no duration, so
// that a number made from nothing never goes into the totals. When neither
// time changed, the entry comes back as it is, its stored duration with it.
store::Entry WithTypedTimes(store::Entry entry, bool startTyped, bool endTyped);

// The totals of the durations stored at positions 0 to 399, read from the entry file.
Totals ComputeTotals(store::EntryStore& entries, const QString& carriedTotal);

} // namespace totals
