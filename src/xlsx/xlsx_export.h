// The logbook as an .xlsx spreadsheet: text stays text (a note that starts
// with "=" never becomes a formula), dates, times and durations are values a
// spreadsheet computes with, whatever its regional settings.
#pragma once

#include "files/status.h"
#include "labels/field_kinds.h"

#include <QString>
#include <QStringList>

namespace store {
class EntryStore;
}

namespace xlsx {

struct Sheet
{
    QStringList header;   // the CSV export's header: entry number, 15 fields, print flag
    QString totalCaption; // the label of the last row, under which the durations are summed
    QString languageCode; // "F": dates shown dd/mm/yyyy; any other: yyyy-mm-dd
    // The note on the total when some durations are no HH:MM time: the total
    // row then holds the logbook's Total as a value, not a sum that would
    // disagree with it.
    QString totalNote;
    QString logbookName; // names the sheet, as the format allows (SheetName)
    // The fields that count: a value that reads whole as its kind is a number
    // (its unit after it) or a time cell; the total row sums those whose
    // total means something. Any other text stays text.
    labels::FieldKinds kinds = {};
};

// A sheet name of the logbook's name: at most 31 characters, no bracket, colon,
// star, question mark, slash or backslash (each becomes "_"), no apostrophe at
// either end; empty when nothing is left.
QString SheetName(const QString& logbookName);

// The width of a column, in characters, for texts of that many characters:
// room for the longest and a little more, within bounds a screen can show.
double ColumnWidth(qsizetype longest);

// Writes the entries at positions 0 to 399 that are not blank, in entry
// order, under a frozen header row with a filter, and a last row whose
// duration is a formula summing the durations (or, when a duration is text,
// the logbook's Total with sheet.totalNote beside it). The file is made whole under
// a temporary name and renamed into place: a failure leaves target as it was.
files::Status ExportLogbook(store::EntryStore& entries, const Sheet& sheet, const QString& target);

} // namespace xlsx
