// Reading the first field as a date, the one way the list, the statistics and
// the spreadsheets read it.
#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

namespace totals {

// A date written day first (dd/mm/yyyy, dd.mm.yyyy or dd-mm-yyyy, one or two
// digits for the day and the month, one separator throughout) or as
// yyyy-mm-dd. Two-digit years read as FullYear reads them. Blanks around it
// are ignored; anything else, or a day that does not exist (31/02/2024), is
// not a date.
std::optional<QDate> ReadDate(QStringView text);

// A two-digit year as spreadsheets read it, the one rule of the program (the
// first field, the import, the list, the statistics): 00 to 29 are 2000 to
// 2029, 30 to 99 are 1930 to 1999.
inline constexpr int FirstTwoDigitYear = 1930;
inline constexpr int LastTwoDigitYear = FirstTwoDigitYear + 99;
constexpr int FullYear(int twoDigits)
{
    return twoDigits + (twoDigits < FirstTwoDigitYear % 100 ? 2000 : 1900);
}

} // namespace totals
