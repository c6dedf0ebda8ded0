// Totals of the durations stored in the entry file.
#include "totals/totals.h"

#include "store/entry_store.h"
#include "totals/time_text.h"

namespace totals {

Totals TotalsOf(const QStringList& durations, const QString& carriedTotal)
{
    double hours = 0;
    double minutes = 0;
    for (const QString& duration : durations) {
        if (duration.isEmpty())
            continue;
        hours += ReadNumber(QStringView(duration).left(2));
        minutes = RoundHalfEven(minutes + ReadNumber(QStringView(duration).right(2)));
    }
    Totals result;
    result.total = FormatHoursMinutes(hours, minutes);

    // The grand total adds the carried total to the normalised sum: its hours as
    // shown and the number of its two-digit minutes text.
    const qsizetype colon = result.total.indexOf(QLatin1Char(':'));
    const double shownHours = ReadNumber(QStringView(result.total).left(colon));
    const double shownMinutes = ReadNumber(QStringView(result.total).mid(colon + 1));
    const qsizetype carriedColon = carriedTotal.indexOf(QLatin1Char(':'));
    const double carriedHours = ReadNumber(QStringView(carriedTotal).left(carriedColon));
    const double carriedMinutes =
        carriedColon < 0 ? 0.0 : ReadNumber(QStringView(carriedTotal).right(2));
    result.grandTotal = FormatHoursMinutes(RoundHalfEven(carriedHours + shownHours),
                                           RoundHalfEven(carriedMinutes + shownMinutes));
    return result;
}

Totals ComputeTotals(store::EntryStore& entries, const QString& carriedTotal)
{
    return TotalsOf(entries.ReadFieldOfEveryEntry(store::DurationField), carriedTotal);
}

} // namespace totals
