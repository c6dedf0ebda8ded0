// Number reading and HH:MM texts.
#include "totals/time_text.h"

#include <array>
#include <cmath>

namespace totals {
namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

QStringView FirstTwo(QStringView text)
{
    return text.left(2);
}
QStringView LastTwo(QStringView text)
{
    return text.right(2);
}

// Hours as the program shows them: whole numbers without decimals.
QString NumberText(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

// The general reading, for numbers with a decimal point or many digits.
double ReadAnyNumber(QStringView text)
{
    QString number;
    bool seenDigitOrPoint = false;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (IsBlank(c))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number += c;
        } else if (c.isDigit() && c.unicode() < 0x80) {
            number += c;
            seenDigitOrPoint = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            number += c;
            seenPoint = true;
            seenDigitOrPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigitOrPoint)
        return 0.0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

double ReadNumber(QStringView text)
{
    // Blanks are skipped wherever they stand, so " 1 234" reads as 1234.
    // Whole numbers (every stored duration: two-digit hours and minutes) are
    // read here without making a text: the totals read 800 of them at each move.
    constexpr int ExactDigits = 15; // whole numbers below 10^15 are exact in a double
    qint64 whole = 0;
    int digits = 0;
    bool signSeen = false;
    bool negative = false;
    for (const QChar c : text) {
        if (IsBlank(c))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !signSeen && digits == 0) {
            signSeen = true;
            negative = c == QLatin1Char('-');
        } else if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            if (++digits > ExactDigits)
                return ReadAnyNumber(text);
            whole = whole * 10 + (c.unicode() - u'0');
        } else if (c == QLatin1Char('.')) {
            return ReadAnyNumber(text);
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    const double value = static_cast<double>(whole);
    return negative ? -value : value;
}

double RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

QString ComputeDuration(const QString& start, const QString& end)
{
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty())
        return {};
    const double startHours = ReadNumber(FirstTwo(start));
    const double startMinutes = ReadNumber(LastTwo(start));
    const double endHours = RoundHalfEven(ReadNumber(FirstTwo(end)));
    const double endMinutes = RoundHalfEven(ReadNumber(LastTwo(end)));
    const double hours = RoundHalfEven(endHours - startHours);
    const double minutes = RoundHalfEven(endMinutes - startMinutes);

    // The time of day that lies that far after midnight: a negative difference
    // reaches back into the day before, so it counts from the next midnight.
    constexpr double MinutesPerDay = 24.0 * 60.0;
    double ofDay = std::fmod(hours * 60.0 + minutes, MinutesPerDay);
    if (ofDay < 0)
        ofDay += MinutesPerDay;
    const int total = static_cast<int>(ofDay);
    if (total == 0)
        return {};
    return QStringLiteral("%1:%2")
        .arg(total / 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QString> ReadTypedTime(QStringView text)
{
    const QStringView typed = text.trimmed();
    QStringView hour;
    QStringView minute;
    // As French writes times: 9h30, 09h30, 9h (the import reads them so too).
    const qsizetype h = typed.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    const qsizetype colon = h >= 0 ? h : typed.indexOf(QLatin1Char(':'));
    if (h >= 0 && typed.size() == h + 1 && h >= 1 && h <= 2) {
        hour = typed.first(h);
        minute = u"00";
    } else if (colon >= 0) {
        // H:MM or HH:MM: one or two digits, then exactly two.
        if (colon < 1 || colon > 2 || typed.size() - colon - 1 != 2)
            return std::nullopt;
        hour = typed.first(colon);
        minute = typed.sliced(colon + 1);
    } else if (typed.size() >= 1 && typed.size() <= 2) {
        hour = typed; // H or HH: the hour
        minute = u"00";
    } else if (typed.size() >= 3 && typed.size() <= 4) {
        hour = typed.first(typed.size() - 2); // HMM or HHMM
        minute = typed.last(2);
    } else {
        return std::nullopt;
    }
    const auto number = [](QStringView digits) {
        int n = 0;
        for (const QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    const int hours = number(hour);
    const int minutes = number(minute);
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
        return std::nullopt;
    const std::array<char16_t, 5> written{
        static_cast<char16_t>(u'0' + hours / 10), static_cast<char16_t>(u'0' + hours % 10), u':',
        static_cast<char16_t>(u'0' + minutes / 10), static_cast<char16_t>(u'0' + minutes % 10)};
    return QString(reinterpret_cast<const QChar*>(written.data()), written.size());
}

QString FormatHoursMinutes(double hours, double minutes)
{
    while (minutes >= 60) {
        minutes -= 60;
        hours += 1;
    }
    const QString minutesText =
        minutes > 9 ? NumberText(minutes) : QLatin1Char('0') + NumberText(minutes);
    const QString sign = hours < 0 ? QString() : QStringLiteral(" ");
    return sign + NumberText(hours) + QLatin1Char(':') + minutesText;
}

} // namespace totals
