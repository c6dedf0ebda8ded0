// The printout of a logbook, gathered from its files and label captions, and
// written as a PDF file: for the window and the command line alike.
#pragma once

#include "files/status.h"
#include "labels/field_kinds.h"
#include "labels/label_files.h"
#include "printing/printed_logbook.h"
#include "store/entry_store.h"

#include <QString>

namespace printing {

struct PrintChoice
{
    bool all = false;        // every entry that is not blank, and the total line
    bool pageTotals = false; // the pages with totals
    bool certify = false;    // a place to sign on every page
    bool pageCodes = false;  // each page's code at its foot
    Layout layout = Layout::Boxes;
};

// The entries to print (those selected, or with all every one that is not
// blank), the captions of the label lines and, with the totals, their words
// in the language given.
// With the totals, the fields of a kind whose total means something are
// totalled on the pages too. entriesBefore: the starting number and the
// entries of the logbooks before this one in the chain, for each printed
// entry's number in the history (none: not known, not printed).
files::Status GatherPrintout(store::EntryStore& entries, const labels::LabelSet& labels,
                             const QString& languageCode, const QString& carriedTotal,
                             PrintChoice choice, Printout& printout,
                             const labels::FieldKinds& kinds = {},
                             std::optional<int> entriesBefore = std::nullopt);

// The heading of the printout, and the title of its PDF file.
QString PrintoutTitle(const Printout& printout);

// Writes the printout as a PDF file of A4 pages: whole under a temporary name
// beside target, then renamed, with the permissions of a new file. The
// target is checked by the caller (labels::CheckOutputTarget).
files::Status WritePdf(const QString& target, const Printout& printout);

// Whether a PDF file was written to its end: a write that failed part way
// (a full disk) leaves a file without its closing line.
bool IsCompletePdf(const QString& path);

// Puts a complete temporary PDF file in target's place, with the permissions
// of a new file; removes it otherwise.
files::Status PlacePdf(const QString& partial, const QString& target);

} // namespace printing
