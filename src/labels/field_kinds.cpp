// Kinds of fields, kept in the folder settings.
#include "labels/field_kinds.h"

#include <algorithm>
#include <cmath>

#include "labels/folder_settings.h"
#include "labels/messages.h"

#include <QStringList>

namespace labels {
namespace {

// Keeps what a logbook's fields count as one settings line per field, such as
// "Field5=number;Poids;Weight;kg;1", and reads the texts of such fields as values. ReadFieldKinds
// parses the lines; KeepFieldKinds reads them again before writing, to tell the user's changes
// from those made elsewhere. ReadKindValue hands a text to the reader of its kind, which gives
// nothing for a text that does not fit its form. Fields count from 1, the arrays from 0.
QString KeyOf(int k)
{
    return QStringLiteral("Field%1").arg(k);
}

// A name as the settings line holds it: no separator, no line break.
QString Kept(const QString& text)
{
    // simplified() turns line breaks and runs of spaces into one space. A semicolon left in, as in
    // "a;b", would shift every later part when ReadFieldKinds splits the line.
    QString kept = text.simplified();
    kept.replace(QLatin1Char(';'), QLatin1Char(','));
    return kept;
}

} // namespace

QString FieldKind::Name(const QString& languageCode) const
{
    const QString& own = languageCode == QLatin1String("F") ? nameF : nameE;
    const QString& other = languageCode == QLatin1String("F") ? nameE : nameF;
    // Empty only when both names are.
    return own.isEmpty() ? other : own;
}

QString FieldKind::Placeholder(const QString& languageCode) const
{
    if (!IsCounted())
        return {};
    // A time shows its form, whatever unit is stored with it.
    const QString unit = kind == ValueKind::Time ? QStringLiteral("H:MM") : this->unit;
    return unit.isEmpty() ? Name(languageCode)
                          : Name(languageCode) + QStringLiteral(" (") + unit + QLatin1Char(')');
}

bool CanHaveKind(int k)
{
    // Also guards the arrays: ReadFieldKinds asks this before it uses k - 1 as an index, so
    // "Field0" or "Field99" never reaches them.
    return k == 1 || k == 4 || (k >= 5 && k <= 11) || k == 12 || k == 14;
}

FieldKinds ReadFieldKinds(const QString& appDir, const QString& logbookName, QStringList* ignored)
{
    FieldKinds kinds;
    std::array<bool, store::FieldsPerEntry> seen{};
    const auto ignore = [ignored](const QString& key, const QString& value) {
        if (ignored)
            ignored->append(key + QLatin1Char('=') + labels::Shortened(value, 60));
    };
    for (const auto& [key, value] : LogbookSettings(appDir, logbookName)) {
        if (!key.startsWith(QStringLiteral("Field"), Qt::CaseInsensitive))
            continue;
        bool number = false;
        // 5 is the length of "Field"; the bare word leaves an empty text, which is no number.
        const int k = key.sliced(5).toInt(&number);
        if (!number || !CanHaveKind(k) || seen[static_cast<std::size_t>(k - 1)]) {
            ignore(key, value);
            continue;
        }
        // Marked before the kind is read: the first line of a field counts, even one of an unknown
        // kind, and later ones are ignored.
        seen[static_cast<std::size_t>(k - 1)] = true;
        // value() gives an empty text for a missing part, so "number" alone is a number without
        // names or unit, not summed.
        const QStringList parts = value.split(QLatin1Char(';'));
        const QString kind = parts.value(0).trimmed().toLower();
        FieldKind read;
        if (kind == QLatin1String("number")) {
            read.kind = ValueKind::Number;
        } else if (kind == QLatin1String("time")) {
            read.kind = ValueKind::Time;
        } else {
            if (kind != QLatin1String("text"))
                ignore(key, value); // a kind of a newer version, or a typing mistake
            continue;
        }
        read.nameF = parts.value(1).trimmed();
        read.nameE = parts.value(2).trimmed();
        read.unit = parts.value(3).trimmed();
        read.summed = parts.value(4).trimmed() == QLatin1String("1");
        if (read.nameF.size() > MaxNameLength || read.nameE.size() > MaxNameLength ||
            read.unit.size() > MaxUnitLength) {
            // Reported, yet still used with its texts cut to length.
            ignore(key, value);
            read.nameF.truncate(MaxNameLength);
            read.nameE.truncate(MaxNameLength);
            read.unit.truncate(MaxUnitLength);
        }
        kinds[static_cast<std::size_t>(k - 1)] = read;
    }
    return kinds;
}

files::Status KeepFieldKinds(const QString& appDir, const QString& logbookName,
                             const FieldKinds& shown, const FieldKinds& kinds,
                             QList<int>* changedOutside)
{
    // Only the fields the user changed: a line the program cannot read
    // stays as it is while its field stays text, and one another program
    // changed since it was shown is never written over.
    const FieldKinds now = ReadFieldKinds(appDir, logbookName);
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const auto at = static_cast<std::size_t>(k - 1);
        const FieldKind& field = kinds[at];
        // When the file already holds what the user chose, there is nothing to write and no
        // conflict to report.
        if (!CanHaveKind(k) || field == shown[at] || field == now[at])
            continue;
        // Shown as text, now a number in the file, set to time by the user: the file's line stays
        // and k is reported. The other fields are still kept and the result is a success, so only
        // changedOutside tells of it.
        if (now[at] != shown[at]) {
            if (changedOutside)
                changedOutside->append(k);
            continue;
        }
        const QString value =
            !field.IsCounted()
                ? QStringLiteral("text")
                : QStringList{field.kind == ValueKind::Number ? QStringLiteral("number")
                                                              : QStringLiteral("time"),
                              Kept(field.nameF), Kept(field.nameE), Kept(field.unit),
                              field.summed ? QStringLiteral("1") : QStringLiteral("0")}
                      .join(QLatin1Char(';'));
        // A failure ends the loop; fields written before it stay written.
        if (files::Status kept = KeepLogbookSetting(appDir, logbookName, KeyOf(k), value);
            !kept.Succeeded())
            return kept;
    }
    return files::Status::Success();
}

namespace {
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

std::optional<double> ReadNumberValue(QStringView text)
{
    // Spaces around it; a sign right before the digits; digits with at most
    // one decimal sign, which may come first; then nothing, or a unit that
    // starts with a letter, "°", "%" or "/", after at most one space.
    const QStringView value = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // U+2212 is the typographic minus sign.
    if (!value.isEmpty() && (value[0] == u'-' || value[0] == u'\u2212')) {
        negative = true;
        ++i;
    } else if (!value.isEmpty() && value[0] == u'+') {
        ++i;
    }
    QString number;
    bool decimal = false;
    for (; i < value.size(); ++i) {
        if (IsDigit(value[i])) {
            number += value[i];
        } else if ((value[i] == u'.' || value[i] == u',') && !decimal) {
            decimal = true;
            number += u'.';
        } else {
            break;
        }
    }
    // Refuses an empty text, a sign alone and "." alone.
    if (!std::any_of(number.begin(), number.end(), [](QChar c) { return IsDigit(c); }))
        return std::nullopt;
    if (i < value.size()) {
        qsizetype unit = i;
        if (value[unit] == u' ')
            ++unit;
        if (unit >= value.size())
            return std::nullopt;
        // "12 kg" gives 12; in "1 234" the character after the space is a digit, so the text is
        // refused instead of read as 1.
        const QChar first = value[unit];
        if (!first.isLetter() && first != u'°' && first != u'%' && first != u'/')
            return std::nullopt;
        // "1e3" is a number another program wrote in its own way, not 1 of a unit "e3".
        if ((first == u'e' || first == u'E') && unit == i && unit + 1 < value.size() &&
            (IsDigit(value[unit + 1]) || value[unit + 1] == u'-' || value[unit + 1] == u'+'))
            return std::nullopt;
    }
    bool ok = false;
    const double read = number.toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return std::nullopt;
    return negative ? -read : read;
}

std::optional<int> ReadTimeValue(QStringView text)
{
    const QStringView time = text.trimmed();
    const qsizetype colon = time.indexOf(QLatin1Char(':'));
    // Also refuses a text without a colon, where indexOf gives -1. At most six hour digits keep
    // the minutes within an int: 999999:59 is 59,999,999.
    if (colon < 1 || time.size() - colon - 1 != 2 || colon > 6)
        return std::nullopt;
    int hours = 0;
    for (const QChar c : time.first(colon)) {
        if (!IsDigit(c))
            return std::nullopt;
        hours = hours * 10 + (c.unicode() - u'0');
    }
    const QStringView minutes = time.sliced(colon + 1);
    if (!IsDigit(minutes[0]) || !IsDigit(minutes[1]) || minutes[0] > u'5')
        return std::nullopt;
    // "1:30" gives 90; hours may pass 24, so "125:05" gives 7505.
    return hours * 60 + (minutes[0].unicode() - u'0') * 10 + (minutes[1].unicode() - u'0');
}

std::optional<double> ReadKindValue(QStringView text, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Number:
        return ReadNumberValue(text);
    case ValueKind::Time:
        // Times become minutes, so both counted kinds give a plain number.
        if (const std::optional<int> minutes = ReadTimeValue(text))
            return static_cast<double>(*minutes);
        return std::nullopt;
    case ValueKind::Text:
        break;
    }
    return std::nullopt;
}

} // namespace labels
