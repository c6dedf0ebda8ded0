// Dates in the first field.
#include "totals/date_text.h"

#include <array>

namespace totals {

std::optional<QDate> ReadDate(QStringView text)
{
    // Three runs of digits with one separator, the same twice: read by hand,
    // since the statistics read the first field of every entry of every logbook.
    const QStringView date = text.trimmed();
    // Widths are kept beside the values because the value alone cannot tell "24" from "0024", and
    // the forms below are told apart by width.
    std::array<int, 3> numbers{};
    std::array<int, 3> widths{};
    QChar separator;
    qsizetype i = 0;
    for (int group = 0; group < 3; ++group) {
        if (group > 0) {
            // The first separator may be any character here; which ones are allowed is decided
            // once the widths are known.
            if (i >= date.size() || (group == 2 && date[i] != separator))
                return std::nullopt;
            separator = date[i++];
        }
        // Stopping at five digits keeps the number from overflowing, and five is a width that no
        // form accepts.
        while (i < date.size() && date[i] >= u'0' && date[i] <= u'9' && widths[group] < 5) {
            numbers[group] = numbers[group] * 10 + (date[i].unicode() - u'0');
            ++widths[group];
            ++i;
        }
        // Refuses an empty group, as in "1//2024".
        if (widths[group] == 0)
            return std::nullopt;
    }
    if (i != date.size())
        return std::nullopt;
    const auto dayOrMonth = [](int width) { return width == 1 || width == 2; };
    int year = 0;
    int month = 0;
    int day = 0;
    // Year first goes with a dash only: "2024/05/03" fits neither form.
    if (widths[0] == 4 && separator == u'-' && dayOrMonth(widths[1]) && dayOrMonth(widths[2])) {
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
    } else if (dayOrMonth(widths[0]) && dayOrMonth(widths[1]) &&
               (widths[2] == 4 || widths[2] == 2) &&
               (separator == u'/' || separator == u'.' || separator == u'-')) {
        day = numbers[0];
        month = numbers[1];
        year = numbers[2];
        // Goes by width, not value: "1/2/29" becomes 2029, while "1/2/0029" stays in the year 29.
        if (widths[2] == 2)
            year = FullYear(year);
    } else {
        return std::nullopt;
    }
    const QDate read(year, month, day);
    if (!read.isValid())
        return std::nullopt;
    return read;
}

} // namespace totals
