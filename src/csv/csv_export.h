// The logbook as a CSV file for spreadsheets: UTF-8 with a byte-order mark, CR LF, RFC 4180
// quoting.
#pragma once

#include "files/status.h"
#include "labels/label_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace store {
class EntryStore;
}

namespace csv {

// One field as RFC 4180 writes it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line break; as it is otherwise.
QString Quoted(const QString& field);

// The header row from the captions of a label file: the entry number's
// caption, the captions of the fifteen fields in field order (the seven note
// lines numbered 1 to 7 after the notes caption), and the print box's caption.
QStringList Header(const labels::LabelSet& labels);

// The CSV text of the entries at positions 0 to 399 that are not blank, in
// entry order, under the header; the scratch entry is never part of it.
// Fails when the entry file cannot be read.
files::Status LogbookCsv(store::EntryStore& entries, const QStringList& header, QByteArray& csv);

// Writes the CSV file: under a temporary name beside target, renamed into
// place only once complete, so that a failure leaves target as it was.
files::Status ExportLogbook(store::EntryStore& entries, const QStringList& header,
                            const QString& target);

} // namespace csv
