// Totals of the durations stored in the entry file.
#include "totals/totals.h"

#include "store/entry_store.h"
#include "totals/time_text.h"

#include <cmath>
#include <tuple>

namespace totals {

namespace {

double CarriedHours(const QString& carriedTotal)
{
    const qsizetype colon = carriedTotal.indexOf(QLatin1Char(':'));
    return ReadNumber(QStringView(carriedTotal).left(colon));
}

} // namespace

bool IsReadableCarriedTotal(const QString& carriedTotal)
{
    const double hours = CarriedHours(carriedTotal);
    // Whole hours below 10^15 are exact in a double and fit in a 64-bit integer.
    return std::isfinite(hours) && std::fabs(hours) < 1e15;
}

void DurationSum::Add(QStringView duration)
{
    if (duration.isEmpty())
        return;
    hours += ReadNumber(duration.left(2));
    minutes = RoundHalfEven(minutes + ReadNumber(duration.right(2)));
}

QString DurationSum::Text() const
{
    return FormatHoursMinutes(hours, minutes);
}

Totals TotalsOf(const QStringList& durations, const QString& carriedTotal)
{
    DurationSum sum;
    for (const QString& duration : durations)
        sum.Add(duration);
    Totals result;
    result.total = sum.Text();

    // The grand total adds the carried total to the normalised sum: its hours as
    // shown and the number of its two-digit minutes text.
    const qsizetype colon = result.total.indexOf(QLatin1Char(':'));
    const double shownHours = ReadNumber(QStringView(result.total).left(colon));
    const double shownMinutes = ReadNumber(QStringView(result.total).mid(colon + 1));
    const bool readable = IsReadableCarriedTotal(carriedTotal);
    const qsizetype carriedColon = carriedTotal.indexOf(QLatin1Char(':'));
    const double carriedHours = readable ? CarriedHours(carriedTotal) : 0.0;
    const double carriedMinutes =
        !readable || carriedColon < 0 ? 0.0 : ReadNumber(QStringView(carriedTotal).right(2));
    result.grandTotal = FormatHoursMinutes(RoundHalfEven(carriedHours + shownHours),
                                           RoundHalfEven(carriedMinutes + shownMinutes));
    return result;
}

store::Entry WithTypedTimes(store::Entry entry, bool startTyped, bool endTyped)
{
    if (!startTyped && !endTyped)
        return entry;
    // The times the duration is computed from: an empty start is midnight.
    QString start = QStringLiteral("00:00");
    QString end;
    bool times = true;
    for (auto [field, typed, time] :
         {std::tuple{2, startTyped, &start}, std::tuple{3, endTyped, &end}}) {
        if (entry.Field(field).trimmed().isEmpty())
            continue;
        const std::optional<QString> read = ReadTypedTime(entry.Field(field));
        if (!read) {
            times = false;
            continue;
        }
        *time = *read;
        if (typed)
            entry.Field(field) = *read;
    }
    entry.Field(store::DurationField) =
        times && !end.isEmpty() ? ComputeDuration(start, end) : QString();
    return entry;
}

Totals ComputeTotals(store::EntryStore& entries, const QString& carriedTotal)
{
    return TotalsOf(entries.ReadFieldOfEveryEntry(store::DurationField), carriedTotal);
}

} // namespace totals
