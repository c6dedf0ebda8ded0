// Reading numbers from texts and the HH:MM arithmetic of durations and totals.
#pragma once

#include <QString>

#include <optional>

namespace totals {

// The leading decimal number of a text: blanks are skipped, then an optional
// sign, digits, an optional decimal point and digits; reading stops at the first
// other character. A text without a number gives 0.
double ReadNumber(QStringView text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// The duration from a start to an end time, both HH:MM, as HH:MM; empty when the
// two are equal or either is empty. An end before the start crossed midnight
// (23:00 to 01:00 lasts 02:00); 24 hours or more wrap round the clock.
QString ComputeDuration(const QString& start, const QString& end);

// A time the user typed, read as a time of day: HH:MM, H:MM, HHMM, HMM, H, or
// as French writes it, 9h30, 09h30, 9h (blanks around it ignored), from
// 00:00 to 23:59; written HH:MM. Nothing when the text is not such a time
// ("ab", "7:5", "24:00", "9h5").
std::optional<QString> ReadTypedTime(QStringView text);

// A total: the hours with a leading space (or "-"), ":" and two-digit minutes;
// minutes of 60 or more carry into the hours. (12, 5) gives " 12:05".
QString FormatHoursMinutes(double hours, double minutes);

} // namespace totals
