// Reading the first field as a date, the one way the list, the statistics and
// the spreadsheets read it.
#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

namespace totals {

// A date written day first (dd/mm/yyyy, dd.mm.yyyy or dd-mm-yyyy, one or two
// digits for the day and the month, one separator throughout) or as
// yyyy-mm-dd. Two-digit years 00 to 69 are 2000 to 2069, 70 to 99 are 1970 to
// 1999. Blanks around it are ignored; anything else, or a day that does not
// exist (31/02/2024), is not a date.
std::optional<QDate> ReadDate(QStringView text);

} // namespace totals
