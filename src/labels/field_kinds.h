// The kinds of the fields that count: a number (depth, landings) or a time
// (night time) in a field that is otherwise free text, kept per logbook in the
// folder settings file. Nothing typed is ever refused or changed by a kind: a
// value that does not read as its kind counts as none.
#pragma once

#include "files/status.h"
#include "store/entry.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace labels {

enum class ValueKind
{
    Text, // the default: the field as it always was
    Number,
    Time, // H:MM, hours of any number of digits, summed like durations
};

struct FieldKind
{
    ValueKind kind = ValueKind::Text;
    QString nameF;       // its name in French
    QString nameE;       // and in English
    QString unit;        // "m"; none for a time
    bool summed = false; // whether its total means something (landings yes, depth no)

    bool IsCounted() const { return kind != ValueKind::Text; }
    // Its name in the language of languageCode (the other's when it has none).
    QString Name(const QString& languageCode) const;
    // What an empty box of this kind shows: "Max depth (m)".
    QString Placeholder(const QString& languageCode) const;
    bool operator==(const FieldKind&) const = default;
};

// The kinds of fields 1 to 15 (index k - 1); the times, the duration and the
// photo list are always what they are.
using FieldKinds = std::array<FieldKind, store::FieldsPerEntry>;
// Whether field k may be given a kind: the first field, the place, the seven
// note lines, the remarks and the participants.
bool CanHaveKind(int k);

// The kinds kept for a logbook: "Field5=number;Profondeur max;Max depth;m;0"
// in its section of Vantorix.INI. What cannot be read is read as text and
// said in ignored, when given, a line each as the file holds it: a kind this
// version does not know (a newer version's), a field that cannot count or
// does not exist, a second line for one field (the first stands). Names are
// kept to MaxNameLength characters and units to MaxUnitLength (said too).
inline constexpr int MaxNameLength = 40;
inline constexpr int MaxUnitLength = 12;
FieldKinds ReadFieldKinds(const QString& appDir, const QString& logbookName,
                          QStringList* ignored = nullptr);
// Keeps the kinds the user changed from those shown (what a dialog opened
// with): a line for each, the rest of the file as it was. A field whose line
// the file no longer holds as shown (another program changed it since) is not
// written: changedOutside receives its number (1 to 15).
files::Status KeepFieldKinds(const QString& appDir, const QString& logbookName,
                             const FieldKinds& shown, const FieldKinds& kinds,
                             QList<int>* changedOutside = nullptr);

// The one reading of a field that counts, for the list, the statistics, the
// page totals and the spreadsheet alike. A number field's value: spaces
// around it ignored, a sign right before the digits, digits with at most one
// decimal sign ("." or ","; it may come first), then nothing or a unit that
// starts with a letter, "°", "%" or "/", after at most one space ("32 m",
// "7m", "2 paliers", "1,5", ".5"); anything else does not read ("- 8", "1e3",
// "12 000", "NaN", "inf").
std::optional<double> ReadNumberValue(QStringView text);
// A time field's value in minutes: H:MM, hours of up to six digits, two-digit
// minutes under 60, no sign ("0:45", "123:45"), blanks around it ignored.
std::optional<int> ReadTimeValue(QStringView text);
// A field's value as its kind reads it: a number, or a time in minutes; none
// for a text field or a text that does not read.
std::optional<double> ReadKindValue(QStringView text, ValueKind kind);

} // namespace labels
