// Dates in the first field.
#include "totals/date_text.h"

#include <QRegularExpression>

namespace totals {

std::optional<QDate> ReadDate(QStringView text)
{
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString trimmed = text.trimmed().toString();
    int year = 0;
    int month = 0;
    int day = 0;
    if (const QRegularExpressionMatch match = yearFirst.match(trimmed); match.hasMatch()) {
        year = match.captured(1).toInt();
        month = match.captured(2).toInt();
        day = match.captured(3).toInt();
    } else if (const QRegularExpressionMatch match = dayFirst.match(trimmed); match.hasMatch()) {
        day = match.captured(1).toInt();
        month = match.captured(3).toInt();
        const QString written = match.captured(4);
        year = written.toInt();
        if (written.size() == 2)
            year += year < 70 ? 2000 : 1900;
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace totals
