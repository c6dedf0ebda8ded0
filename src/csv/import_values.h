// Reading the values of a file brought in from another program as that
// program meant them: dates in the order its columns use, times of day with
// seconds or AM/PM, durations in the unit of their column; and writing them
// in the forms the logbook's own entries use.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace csv {

// The order of a date's day, month and year.
enum class DateOrder
{
    DayFirst,   // 27/01/2025
    MonthFirst, // 1/27/2025, as spreadsheets in English settings write dates
    YearFirst,  // 2025-01-27
};

// A date written as three numbers with one separator (/ . or -), in order; a
// first number of four digits is always a year (2025-01-27, 2025/1/27). A
// time after the date, as spreadsheets add to dates ("1/27/2025 0:00"), is
// ignored. Two-digit years read as the first field reads them
// (totals::FullYear: 00 to 29 are 2000 to 2029, 30 to 99 1930 to 1999).
// Nothing when the text is not such a date or the day does not exist.
std::optional<QDate> ReadDateInOrder(QStringView text, DateOrder order);
// Whether such a date writes its year with two digits.
bool HasTwoDigitYear(QStringView text);

// What the values of a date column say of their order.
struct DateOrderEvidence
{
    int dayFirst = 0;   // values whose first number is above 12 (day first)
    int monthFirst = 0; // values whose second number is above 12 (month first)
    int either = 0;     // values that read both ways, or year first
    // The order the values show, when they show only one: nothing when every
    // value reads both ways, or when some show each order.
    std::optional<DateOrder> Certain() const;
    bool Conflicting() const { return dayFirst > 0 && monthFirst > 0; }
};
DateOrderEvidence WeighDateOrder(const QStringList& values);

// The order of dates in the system's locale (DayFirst where it cannot tell).
DateOrder LocaleDateOrder();

// The form most of a logbook's dated first fields use, as a QDate format
// ("dd/MM/yyyy", "d.M.yy", "yyyy-MM-dd"); "dd/MM/yyyy" when none is a date.
QString LogbookDateForm(const QStringList& firstFields);
// date in that form; a form with a two-digit year writes four digits for a
// year the first field would read as another century.
QString WriteDate(QDate date, const QString& form);

// A time of day as spreadsheets and other programs write it: H:MM, HH:MM,
// HMM, HHMM, H, with seconds (HH:MM:SS, the seconds dropped), with AM or PM
// (12:20 AM is 00:20), or as French writes it (8h30). The minutes since
// midnight; nothing when the text is not a time of day.
std::optional<int> ReadClockTime(QStringView text);

// How a duration column counts.
enum class DurationUnit
{
    HoursMinutes,   // 1:30, 1:30:00, and a spreadsheet's time-formatted "12:20:00 AM" (0:20)
    MinutesSeconds, // 45:00 is three quarters of an hour, as dive programs write it
    Minutes,        // 45
    DecimalHours,   // 1.5 or 1,5
};
// The whole minutes of a duration (seconds rounded to the nearest minute);
// nothing when the text does not read in that unit.
std::optional<int> ReadDuration(QStringView text, DurationUnit unit);
// The unit the values of a duration column show: decimal numbers are hours,
// whole numbers minutes, M:SS where a first number reaches 24 (no single
// entry lasts a day); else hours and minutes. Nothing when they show none
// (every value empty).
std::optional<DurationUnit> GuessDurationUnit(const QStringList& values);
// What a duration column's header says of its unit: minutes ("Dive time
// [min]", "(min)", "minutes", "mn"), hours ("[h]", "hours", "heures"),
// hours and minutes ("h:mm", "hh:mm"). A header naming minutes over values
// with a colon means minutes:seconds; one naming hours, hours:minutes.
// Nothing when it names none.
std::optional<DurationUnit> UnitOfHeader(const QString& caption, const QStringList& values);
// The unit the values show when some read in one unit only (H:MM:SS, "8h30",
// "1:30:00 AM": hours and minutes); nothing when every value reads more than
// one way (45:00, 45, 1.5).
std::optional<DurationUnit> UnitOnlyValuesShow(const QStringList& values);

// Minutes as the logbook writes times and durations: HH:MM, zero-padded
// (a duration of 100 hours or more has more digits).
QString WriteMinutes(int minutes);

// The lines of a text over boxes of width characters: a line break starts a
// new line, a line too long is broken between words (a word longer than a
// box is cut), empty lines are dropped.
QStringList FlowText(QStringView text, int width);

} // namespace csv
