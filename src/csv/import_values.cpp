// Dates, times and durations from other programs' files.
#include "csv/import_values.h"

#include "totals/date_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace csv {
namespace {

// Three runs of digits with one separator used twice, and a time of day
// after them that spreadsheets add to dates.
struct DateParts
{
    // The runs in the order written, not yet known to be day, month or year. The widths are kept
    // because "05" and "5" have the same value but differ in padding, and because two or four
    // digits tell how a year was written.
    std::array<int, 3> numbers{};
    std::array<int, 3> widths{};
    QChar separator;
};

// Splits by shape only: 99/99/2025 passes here, and it is QDate's validity check in
// ReadDateInOrder that refuses it.
std::optional<DateParts> SplitDate(QStringView text)
{
    QStringView date = text.trimmed();
    // "1/27/2025 0:00:00" or "2025-01-27T08:00": the date alone.
    qsizetype cut = date.indexOf(QLatin1Char(' '));
    if (cut < 0)
        cut = date.indexOf(QLatin1Char('T'));
    // What follows the first blank or "T" is dropped only when it reads as a time of day.
    // Otherwise it stays in the text and the leftover check at the end refuses the whole value, as
    // with "2025-01-27T08:00Z".
    if (cut > 0 && ReadClockTime(date.sliced(cut + 1)).has_value())
        date = date.first(cut);
    DateParts parts;
    qsizetype i = 0;
    for (int group = 0; group < 3; ++group) {
        if (group > 0) {
            if (i >= date.size())
                return std::nullopt;
            const QChar c = date[i++];
            // The first separator must be a slash, a point or a hyphen, and the second must repeat
            // it, so "3/4-2025" is no date.
            if (group == 1 && c != u'/' && c != u'.' && c != u'-')
                return std::nullopt;
            if (group == 1)
                parts.separator = c;
            else if (c != parts.separator)
                return std::nullopt;
        }
        auto& width = parts.widths[static_cast<std::size_t>(group)];
        auto& number = parts.numbers[static_cast<std::size_t>(group)];
        // At most five digits are taken, so the number cannot overflow. A run of five fits neither
        // year shape, so the callers refuse it, and "20250127" fails because a digit stands where
        // the separator is expected.
        while (i < date.size() && date[i] >= u'0' && date[i] <= u'9' && width < 5) {
            number = number * 10 + (date[i].unicode() - u'0');
            ++width;
            ++i;
        }
        if (width == 0)
            return std::nullopt;
    }
    // Trailing characters make the value something other than a date, so "3/4/2025x" is refused
    // rather than cut short.
    if (i != date.size())
        return std::nullopt;
    return parts;
}

bool IsDayOrMonthWidth(int width)
{
    return width == 1 || width == 2;
}

// Only a four-digit first run counts as a year. "25-01-27" is therefore taken as a date with its
// year last, where 25 is a day or a month.
bool IsYearFirst(const DateParts& parts)
{
    return parts.widths[0] == 4 && IsDayOrMonthWidth(parts.widths[1]) &&
           IsDayOrMonthWidth(parts.widths[2]);
}

bool IsYearLast(const DateParts& parts)
{
    return IsDayOrMonthWidth(parts.widths[0]) && IsDayOrMonthWidth(parts.widths[1]) &&
           (parts.widths[2] == 2 || parts.widths[2] == 4);
}

int FullYear(int year, int width)
{
    // As the first field reads two-digit years.
    return width == 2 ? totals::FullYear(year) : year;
}

// Hours, minutes and seconds of "H:MM", "H:MM:SS" or "8h30", hours of any
// number of digits; the minutes and seconds must be two digits below 60.
struct Clock
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Accepts ASCII digits only, with no sign or blanks. The callers ask for at least one digit, which
// refuses an empty part, and for at most six, which keeps n far from the limit of int.
std::optional<int> Digits(QStringView digits, qsizetype minWidth, qsizetype maxWidth)
{
    if (digits.size() < minWidth || digits.size() > maxWidth)
        return std::nullopt;
    int n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Checks minutes and seconds but leaves the hours unbounded apart from their width, since the same
// notation serves times of day and durations. A caller that needs an hour below 24 must check it.
std::optional<Clock> SplitClock(QStringView text, qsizetype maxHourWidth)
{
    // An "h" after the first character settles the notation, with no second try at colons: "8h" is
    // 8:00 and "8h30" is 8:30, but "8h5" is refused because minutes need two digits.
    if (const qsizetype h = text.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive); h > 0) {
        const auto hours = Digits(text.first(h), 1, maxHourWidth);
        const QStringView rest = text.sliced(h + 1);
        const auto minutes = rest.isEmpty() ? std::optional<int>(0) : Digits(rest, 2, 2);
        if (!hours || !minutes || *minutes > 59)
            return std::nullopt;
        return Clock{*hours, *minutes, 0};
    }
    const QList<QStringView> parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const auto hours = Digits(parts[0], 1, maxHourWidth);
    const auto minutes = Digits(parts[1], 2, 2);
    const auto seconds = parts.size() == 3 ? Digits(parts[2], 2, 2) : std::optional<int>(0);
    if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return Clock{*hours, *minutes, *seconds};
}

// A text without its AM or PM: 0 for none, 1 for AM, 2 for PM.
int TakeMeridiem(QStringView& text)
{
    // The suffix is cut from the caller's own view, along with the blanks before it, so "8:30 PM"
    // becomes "8:30". A caller that still needs the full text must pass a copy.
    static const std::array<std::pair<const char16_t*, int>, 4> suffixes{
        {{u"a.m.", 1}, {u"p.m.", 2}, {u"am", 1}, {u"pm", 2}}};
    for (const auto& [suffix, meridiem] : suffixes) {
        if (text.endsWith(QStringView(suffix), Qt::CaseInsensitive)) {
            text = text.chopped(QStringView(suffix).size()).trimmed();
            return meridiem;
        }
    }
    return 0;
}

// A decimal number with a point or a comma: 1.58, 1,58, 45.
std::optional<double> ReadDecimal(QStringView text)
{
    // One separator at most, and a comma is always the decimal sign: "1,58" is 1.58, while
    // "1,234.5" is refused. A minus sign is refused too, so the result is never negative and
    // callers check only an upper limit.
    bool separatorSeen = false;
    bool digitSeen = false;
    QString plain;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digitSeen = true;
            plain += c;
        } else if ((c == u'.' || c == u',') && !separatorSeen) {
            separatorSeen = true;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    if (!digitSeen)
        return std::nullopt;
    return plain.toDouble();
}

// Half a minute rounds up: 35 minutes 30 seconds gives 36, and 35 minutes 29 seconds gives 35.
int RoundedMinutes(int wholeMinutes, int seconds)
{
    return wholeMinutes + (seconds >= 30 ? 1 : 0);
}

} // namespace

// A date with its year first is read the same way under each order. The order matters only when
// the year is last: 3/4/2025 is 3 April for DayFirst, 4 March for MonthFirst, and nothing for
// YearFirst.
std::optional<QDate> ReadDateInOrder(QStringView text, DateOrder order)
{
    const auto parts = SplitDate(text);
    if (!parts)
        return std::nullopt;
    const auto& n = parts->numbers;
    QDate date;
    if (IsYearFirst(*parts))
        date = QDate(n[0], n[1], n[2]);
    else if (!IsYearLast(*parts) || order == DateOrder::YearFirst)
        return std::nullopt;
    else if (order == DateOrder::DayFirst)
        date = QDate(FullYear(n[2], parts->widths[2]), n[1], n[0]);
    else
        date = QDate(FullYear(n[2], parts->widths[2]), n[0], n[1]);
    // QDate refuses days the calendar lacks, such as 31/4/2025, and months above 12, which is how
    // a date read in the wrong order often shows.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool HasTwoDigitYear(QStringView text)
{
    const auto parts = SplitDate(text);
    return parts && !IsYearFirst(*parts) && IsYearLast(*parts) && parts->widths[2] == 2;
}

std::optional<DateOrder> DateOrderEvidence::Certain() const
{
    if (Conflicting())
        return std::nullopt;
    if (dayFirst > 0)
        return DateOrder::DayFirst;
    if (monthFirst > 0)
        return DateOrder::MonthFirst;
    // Values were seen that fit both orders and none that settles them, so the caller has to
    // decide. A single 27/1/2025 would have been enough for all of them.
    if (either > 0)
        return std::nullopt;
    return DateOrder::DayFirst; // nothing to decide
}

// Counts how many values can be read in one order only. Those that say nothing are left uncounted:
// year-first dates, texts that are no date, 5/5/2025, which is the same day either way, and
// 13/14/2025, which fits neither order.
DateOrderEvidence WeighDateOrder(const QStringList& values)
{
    DateOrderEvidence evidence;
    for (const QString& value : values) {
        const auto parts = SplitDate(value);
        if (!parts || IsYearFirst(*parts) || !IsYearLast(*parts))
            continue;
        const int first = parts->numbers[0];
        const int second = parts->numbers[1];
        if (first > 12 && second <= 12)
            ++evidence.dayFirst;
        else if (second > 12 && first <= 12)
            ++evidence.monthFirst;
        else if (first != second && first <= 12 && second <= 12)
            ++evidence.either; // 3/4/2025: the third of April or the fourth of March
    }
    return evidence;
}

// Compares where the first "d", "M" and "y" stand in the system's short form: "M/d/yyyy" gives
// MonthFirst and "yyyy-MM-dd" gives YearFirst. A pattern that lacks one of the letters it compares
// falls through to DayFirst.
DateOrder LocaleDateOrder()
{
    const QString form = QLocale::system().dateFormat(QLocale::ShortFormat);
    const qsizetype day = form.indexOf(QLatin1Char('d'));
    const qsizetype month = form.indexOf(QLatin1Char('M'));
    const qsizetype year = form.indexOf(QLatin1Char('y'));
    if (year >= 0 && month >= 0 && year < month)
        return DateOrder::YearFirst;
    if (day >= 0 && month >= 0 && month < day)
        return DateOrder::MonthFirst;
    return DateOrder::DayFirst;
}

// Finds the form the logbook's dates mostly use by letting each date vote on separator, padding
// and year length separately. The result is a pattern for WriteDate, and can combine habits that
// no single date shows together.
QString LogbookDateForm(const QStringList& firstFields)
{
    std::map<QString, int> separators;
    int iso = 0;
    int dated = 0;
    int dayPadded = 0;
    int dayUnpadded = 0;
    int monthPadded = 0;
    int monthUnpadded = 0;
    int shortYears = 0;
    for (const QString& field : firstFields) {
        if (!totals::ReadDate(field))
            continue;
        const auto parts = SplitDate(field);
        if (!parts)
            continue;
        ++dated;
        if (IsYearFirst(*parts)) {
            ++iso;
            continue;
        }
        ++separators[QString(parts->separator)];
        const QString trimmed = field.trimmed();
        // A two-digit number that does not start with zero, such as 27, looks the same padded or
        // not and casts no vote. "5" votes for unpadded and "05" for padded.
        const auto vote = [&](int width, bool startsWithZero, int& padded, int& unpadded) {
            if (width == 1)
                ++unpadded;
            else if (startsWithZero)
                ++padded;
        };
        vote(parts->widths[0], trimmed.startsWith(u'0'), dayPadded, dayUnpadded);
        // The month starts after the day's digits and one separator: for "05/3/2025" the slice
        // from 3 is "3/2025". This relies on trimmed starting where SplitDate started, since that
        // trims as well.
        vote(parts->widths[1], trimmed.sliced(parts->widths[0] + 1).startsWith(u'0'), monthPadded,
             monthUnpadded);
        if (parts->widths[2] == 2)
            ++shortYears;
    }
    if (dated == 0)
        return QStringLiteral("dd/MM/yyyy");
    // Year-first needs more than half of the dates. With 2 of 4 the others decide, and at least
    // one of them is then left to supply a separator.
    if (iso * 2 > dated)
        return QStringLiteral("yyyy-MM-dd");
    QString separator = QStringLiteral("/");
    int most = 0;
    for (const auto& [candidate, count] : separators) {
        // Strictly more is needed to replace the leader, so on a tie the separator that sorts
        // first in the map wins: hyphen, then point, then slash.
        if (count > most) {
            most = count;
            separator = candidate;
        }
    }
    const int dayMonth = dated - iso;
    // Ties in padding go to the padded form, and a two-digit year needs more than half of the
    // dates that are not year-first.
    return (dayUnpadded > dayPadded ? QStringLiteral("d") : QStringLiteral("dd")) + separator +
           (monthUnpadded > monthPadded ? QStringLiteral("M") : QStringLiteral("MM")) + separator +
           (shortYears * 2 > dayMonth ? QStringLiteral("yy") : QStringLiteral("yyyy"));
}

QString WriteDate(QDate date, const QString& form)
{
    // By hand, not QDate::toString: an import writes a date for every row.
    const bool fourDigits = form.contains(QStringLiteral("yyyy")) ||
                            date.year() < totals::FirstTwoDigitYear ||
                            date.year() > totals::LastTwoDigitYear;
    QString written;
    written.reserve(10);
    // Pads with zeros up to width but never shortens: under "d", the 27th is still written as 27.
    const auto number = [&written](int n, int width) {
        QString digits = QString::number(n);
        if (digits.size() < width)
            written += QString(width - digits.size(), u'0');
        written += digits;
    };
    // Takes the form one run of equal letters at a time, the run's length being the width to pad
    // to. Characters other than d, M and y are copied, so 5 March 2025 under "dd/MM/yyyy" becomes
    // 05/03/2025.
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form[i];
        qsizetype run = 1;
        while (i + run < form.size() && form[i + run] == c)
            ++run;
        if (c == u'd')
            number(date.day(), static_cast<int>(run));
        else if (c == u'M')
            number(date.month(), static_cast<int>(run));
        else if (c == u'y')
            number(fourDigits ? date.year() : date.year() % 100, fourDigits ? 4 : 2);
        else
            written += QString(run, c);
        i += run;
    }
    return written;
}

// Returns minutes since midnight, from 0 to 1439. Seconds must be valid where they are written,
// but they are dropped without rounding.
std::optional<int> ReadClockTime(QStringView text)
{
    QStringView time = text.trimmed();
    const int meridiem = TakeMeridiem(time);
    int hours = 0;
    int minutes = 0;
    if (const auto clock = SplitClock(time, 2)) {
        hours = clock->hours;
        minutes = clock->minutes;
    } else if (const auto digits = Digits(time, 1, 4)) {
        // H, HH, HMM or HHMM, as a time is typed.
        hours = time.size() <= 2 ? *digits : *digits / 100;
        // Without a separator the last two of three or four digits are the minutes: 930 is 9:30,
        // while 8 is 8:00.
        minutes = time.size() <= 2 ? 0 : *digits % 100;
    } else {
        return std::nullopt;
    }
    if (meridiem != 0) {
        if (hours < 1 || hours > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added, so 12 AM is hour 0, 12 PM
        // is 12 and 3 PM is 15.
        hours = hours % 12 + (meridiem == 2 ? 12 : 0);
    }
    // Refuses 24:00, and also bare digits such as 1275, whose minutes no earlier step has checked.
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// "0 days 00:35:00", as Python's pandas writes a time span: the days, and
// the time after them; nothing without such a prefix.
std::optional<std::pair<int, QStringView>> TakeDays(QStringView value)
{
    qsizetype i = 0;
    // Five digits at most keep the days small enough that their minutes, 99999 times 1440, still
    // fit an int.
    while (i < value.size() && i < 5 && value[i].isDigit())
        ++i;
    if (i == 0 || i == value.size() || value[i] != u' ')
        return std::nullopt;
    const int days = value.first(i).toInt();
    QStringView rest = value.sliced(i).trimmed();
    for (const QStringView word : {QStringView(u"days"), QStringView(u"day")}) {
        if (rest.startsWith(word, Qt::CaseInsensitive) && rest.size() > word.size() &&
            rest[word.size()] == u' ')
            return std::pair{days, rest.sliced(word.size()).trimmed()};
    }
    return std::nullopt;
}

// Returns whole minutes, rounded, or nothing when the text does not fit the unit. A span with a
// days prefix states its own units, so it is tried first and the unit is ignored.
std::optional<int> ReadDuration(QStringView text, DurationUnit unit)
{
    QStringView value = text.trimmed();
    if (const auto days = TakeDays(value)) {
        const auto clock = SplitClock(days->second, 2);
        // The days already carry full days, so the clock part must stay below 24 hours. "1 day
        // 02:15:40" is 1440 + 120 + 15 minutes, rounded up by its 40 seconds to 1576.
        if (!clock || clock->hours > 23)
            return std::nullopt;
        return RoundedMinutes(days->first * 24 * 60 + clock->hours * 60 + clock->minutes,
                              clock->seconds);
    }
    switch (unit) {
    case DurationUnit::HoursMinutes: {
        // A copy, because TakeMeridiem shortens the view it is given and ReadClockTime below still
        // needs the suffix in value.
        QStringView withoutMeridiem = value;
        if (TakeMeridiem(withoutMeridiem) != 0) {
            // A duration formatted as a time of day by a spreadsheet.
            const auto clock = SplitClock(withoutMeridiem, 2);
            const auto minutes = ReadClockTime(value);
            if (!clock || !minutes)
                return std::nullopt;
            // The time since midnight is the duration: "12:35:00 AM" means 35 minutes. The seconds
            // come from the separate split because ReadClockTime drops them.
            return RoundedMinutes(*minutes, clock->seconds);
        }
        const auto clock = SplitClock(value, 6);
        if (!clock)
            return std::nullopt;
        return RoundedMinutes(clock->hours * 60 + clock->minutes, clock->seconds);
    }
    case DurationUnit::MinutesSeconds: {
        const QList<QStringView> parts = value.split(QLatin1Char(':'));
        // Two parts are read here and not by SplitClock, which would take the first for hours:
        // "45:30" is 45 minutes 30 seconds, rounded to 46.
        if (parts.size() == 2) {
            const auto minutes = Digits(parts[0], 1, 6);
            const auto seconds = Digits(parts[1], 2, 2);
            if (!minutes || !seconds || *seconds > 59)
                return std::nullopt;
            return RoundedMinutes(*minutes, *seconds);
        }
        // SplitClock also accepts "1h05", which has no place in this unit, so the check for three
        // parts goes with it. "1:05:20" gives 65 minutes.
        const auto clock = SplitClock(value, 4); // H:MM:SS of a long one
        if (!clock || parts.size() != 3)
            return std::nullopt;
        return RoundedMinutes(clock->hours * 60 + clock->minutes, clock->seconds);
    }
    case DurationUnit::Minutes: {
        const auto minutes = ReadDecimal(value);
        // The limit, like the one for decimal hours below, keeps the rounded result within an int.
        if (!minutes || *minutes > 1e6)
            return std::nullopt;
        return static_cast<int>(std::lround(*minutes));
    }
    case DurationUnit::DecimalHours: {
        const auto hours = ReadDecimal(value);
        if (!hours || *hours > 1e5)
            return std::nullopt;
        // 1.58 hours is 94.8 minutes and becomes 95.
        return static_cast<int>(std::lround(*hours * 60));
    }
    }
    return std::nullopt;
}

// Judges the column as a whole, by the strongest sign found in it: AM or PM first, then colons,
// then a decimal separator. Plain whole numbers are taken as minutes, and a column with only
// blanks gives nothing.
std::optional<DurationUnit> GuessDurationUnit(const QStringList& values)
{
    bool any = false;
    bool colon = false;
    bool decimal = false;
    bool meridiem = false;
    bool dayOrMore = false;
    for (const QString& value : values) {
        QStringView v = QStringView(value).trimmed();
        if (v.isEmpty())
            continue;
        any = true;
        if (TakeMeridiem(v) != 0)
            meridiem = true;
        const QList<QStringView> parts = v.split(QLatin1Char(':'));
        if (parts.size() > 1) {
            colon = true;
            // One value such as "45:30" turns the whole column into minutes and seconds, as 45 is
            // unlikely to be hours. Values with two colons are not asked, since they spell out
            // their hours.
            if (parts.size() == 2 && Digits(parts[0], 1, 6).value_or(0) >= 24)
                dayOrMore = true;
        } else if (v.contains(QLatin1Char('.')) || v.contains(QLatin1Char(','))) {
            decimal = true;
        }
    }
    if (!any)
        return std::nullopt;
    if (meridiem)
        return DurationUnit::HoursMinutes;
    if (colon)
        return dayOrMore ? DurationUnit::MinutesSeconds : DurationUnit::HoursMinutes;
    return decimal ? DurationUnit::DecimalHours : DurationUnit::Minutes;
}

std::optional<DurationUnit> UnitOfHeader(const QString& caption, const QStringList& values)
{
    // The groups around the unit require that no letter touches it, so the "h" in "Depth" is not
    // taken for hours.
    static const QRegularExpression hoursMinutes(QStringLiteral("(^|[^a-z])h{1,2}:mm($|[^a-z])"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression minutes(
        QStringLiteral("(^|[^a-z])(min|mins|minutes?|mn)($|[^a-z])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hours(
        QStringLiteral("(^|[^a-z])(h|hr|hrs|hours?|heures?)($|[^a-z])"),
        QRegularExpression::CaseInsensitiveOption);
    // The caption names the unit and the values show how it is written: under "min", 45 is minutes
    // but 45:30 is minutes and seconds. Under "hours", 1.5 is decimal and 1:30 is hours and
    // minutes.
    const bool colon = std::any_of(values.begin(), values.end(), [](const QString& value) {
        return value.contains(QLatin1Char(':'));
    });
    // Must come before the hours pattern, which would also match the "h" of "h:mm" and give
    // decimal hours when no value holds a colon.
    if (hoursMinutes.match(caption).hasMatch())
        return DurationUnit::HoursMinutes;
    if (minutes.match(caption).hasMatch())
        return colon ? DurationUnit::MinutesSeconds : DurationUnit::Minutes;
    if (hours.match(caption).hasMatch())
        return colon ? DurationUnit::HoursMinutes : DurationUnit::DecimalHours;
    return std::nullopt;
}

// Unlike GuessDurationUnit, answers only from notations that leave no doubt: AM or PM, two colons,
// or an "h". "45:30" and "90" could be several units and give nothing. The first clear value
// decides.
std::optional<DurationUnit> UnitOnlyValuesShow(const QStringList& values)
{
    for (const QString& value : values) {
        QStringView v = QStringView(value).trimmed();
        if (v.isEmpty())
            continue;
        const bool meridiem = TakeMeridiem(v) != 0;
        if (meridiem || v.count(QLatin1Char(':')) == 2 || v.contains(QLatin1Char('h')) ||
            v.contains(QLatin1Char('H')))
            return DurationUnit::HoursMinutes;
    }
    return std::nullopt;
}

// Hours get at least two digits and are not capped: 95 gives "01:35" and 6000 gives "100:00".
// minutes must not be negative, because the last two digits are built by adding the remainder to
// the character 0.
QString WriteMinutes(int minutes)
{
    QString written = QString::number(minutes / 60);
    if (written.size() < 2)
        written.prepend(u'0');
    const int rest = minutes % 60;
    written += u':';
    written += QChar(u'0' + rest / 10);
    written += QChar(u'0' + rest % 10);
    return written;
}

// Wraps text into lines of at most width characters. Line breaks in the text are kept as breaks,
// but blank lines vanish, and a text of blanks gives an empty list. width must be at least 1, or
// the loop below would never shorten rest.
QStringList FlowText(QStringView text, int width)
{
    QStringList lines;
    if (text.size() <= width && !text.contains(u'\n') && !text.contains(u'\r')) {
        if (!text.trimmed().isEmpty())
            lines.append(text.trimmed().toString());
        return lines;
    }
    // Kept in a named variable because the paragraphs below are views into it.
    QString normalised = text.toString();
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QStringView paragraph : QStringView(normalised).split(QLatin1Char('\n'))) {
        QStringView rest = paragraph.trimmed();
        while (rest.size() > width) {
            // Looks one character past the width, so that a word ending exactly there still fits:
            // at width 5, "hello world" breaks after "hello".
            qsizetype cut = rest.first(width + 1).lastIndexOf(QLatin1Char(' '));
            if (cut <= 0) {
                // A word longer than the line is cut at the width: at width 5, "abcdefgh" becomes
                // "abcde" and "fgh".
                lines.append(rest.first(width).toString());
                rest = rest.sliced(width).trimmed();
                continue;
            }
            lines.append(rest.first(cut).trimmed().toString());
            rest = rest.sliced(cut + 1).trimmed();
        }
        if (!rest.isEmpty())
            lines.append(rest.toString());
    }
    return lines;
}

} // namespace csv
