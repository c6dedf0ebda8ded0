// Gathering a printout and writing it as a PDF file.
#include "printing/printout.h"

#include "files/file_names.h"
#include "labels/messages.h"
#include "totals/totals.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <filesystem>

namespace printing {

// Turns a logbook's entries and captions into a Printout, then paints that into a PDF file.
// GatherPrintout fills in the captions and words, reads every position once, and takes from that
// one read the texts to total and the entries to print. WritePdf paints the Printout into a
// temporary file beside the target, and PlacePdf renames it once IsCompletePdf has found its
// ending. When the read fails, GatherPrintout returns with the captions already replaced but the
// entries as they were, so a caller has to check the status before printing.
files::Status GatherPrintout(store::EntryStore& entries, const labels::LabelSet& labels,
                             const QString& languageCode, const QString& carriedTotal,
                             PrintChoice choice, Printout& printout,
                             const labels::FieldKinds& kinds, std::optional<int> entriesBefore)
{
    // The captions of the window's elements, from the same label lines.
    printout.captions = {labels.Line(3),
                         labels.Line(1),
                         labels.Line(4),
                         labels.Line(5),
                         labels.Line(6),
                         labels.Line(7),
                         labels.Line(8),
                         labels.Line(9),
                         labels.Line(10),
                         labels.Line(12),
                         labels.Line(labels::TotalCaptionLine)};
    printout.withTotal = choice.all;
    printout.pageTotals = choice.pageTotals;
    printout.carriedTotal = carriedTotal;
    using M = labels::Message;
    const auto word = [&languageCode](M message) {
        return labels::MessageText(message, languageCode);
    };
    printout.totalsCaptions = {word(M::PrintPageOf),
                               word(M::PrintPageTotal),
                               word(M::PrintBroughtForward),
                               word(M::PrintRunningTotal),
                               word(M::PrintPrintedTotal),
                               word(M::PrintCarriedTotal),
                               labels.Line(18),
                               word(M::PrintNotCounted)};
    printout.certify = choice.certify;
    // The second member, the user's name, is reset to empty here, so a name has to be set after
    // this call, not before it.
    printout.certification = {word(M::PrintCertifyStatement),
                              {},
                              word(M::PrintCertifyName),
                              word(M::PrintCertifySignature),
                              word(M::PrintCertifyDate)};
    printout.pageCodes = choice.pageCodes;
    printout.codeCaption = word(M::PrintPageCode);
    printout.layout = choice.layout;
    printout.numberHeading = word(M::PrintNumberHeading);
    printout.historyHeading = word(M::PrintHistoryHeading);
    // The fields that count without a column of their own, in field order.
    printout.countedColumns.clear();
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        // Fields are numbered from 1 and kinds is indexed from 0: field 5 is kinds[4].
        const labels::FieldKind& kind = kinds[static_cast<std::size_t>(k - 1)];
        if (!kind.IsCounted() || k == 1 || k == 4 || k == 12 || k == 14)
            continue;
        const QString name = kind.Name(languageCode);
        // A field named "Distance" with the unit "km" is headed "Distance (km)"; without a unit
        // the name stands alone.
        printout.countedColumns.push_back(
            {k, kind.unit.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, kind.unit)});
    }
    std::vector<store::Entry> read;
    const files::Status status = entries.ReadEntries(0, store::EntryCapacity, read);
    if (!status.Succeeded())
        return status;
    // The window's total, from the durations just read rather than a second read of them.
    QStringList durations;
    durations.reserve(store::EntryCapacity);
    // One text per position, blank entries included, so index p always belongs to entry number p +
    // 1.
    for (const store::Entry& entry : read)
        durations.append(entry.Field(store::DurationField));
    // Summed over every position, so a printout of a few selected entries still carries the whole
    // logbook's total.
    printout.totalText = totals::TotalsOf(durations, carriedTotal).total;
    printout.entries.clear();
    printout.numbers.clear();
    printout.historyNumbers.clear();
    int history = entriesBefore.value_or(0);
    printout.durations.clear();
    printout.summedFields.clear();
    {
        // Gathered whether or not the pages have their totals: the printer
        // dialog and the preview may still add them.
        printout.durations = durations;
        // This has to run before the loop below, which moves the printed entries out of read.
        // Unlike the counted columns, no field number is passed over here.
        for (int k = 1; k <= store::FieldsPerEntry; ++k) {
            const labels::FieldKind& kind = kinds[static_cast<std::size_t>(k - 1)];
            if (!kind.IsCounted() || !kind.summed)
                continue;
            Printout::SummedField field{
                kind.Name(languageCode), kind.kind == labels::ValueKind::Time, {}};
            for (const store::Entry& entry : read)
                field.values.append(entry.Field(k));
            printout.summedFields.push_back(std::move(field));
        }
    }
    for (int p = 0; p < store::EntryCapacity; ++p) {
        store::Entry& entry = read[static_cast<std::size_t>(p)];
        // Only empty texts make an entry blank; a field holding a single space counts as filled. A
        // blank entry is left out even when its print flag is set.
        const bool blank = std::all_of(entry.fields.begin(), entry.fields.end(),
                                       [](const QString& field) { return field.isEmpty(); });
        // Counted for entries that are not printed too. With 120 entries before, a blank first
        // position, a filled but unselected second and a selected third, the third gets history
        // number 122.
        if (!blank)
            ++history;
        if (!blank && (entry.printFlag != 0 || choice.all)) {
            // Entries, numbers and history numbers grow in the same step, so one index serves all
            // three. Nothing may read this entry's fields after the move.
            printout.entries.push_back(std::move(entry));
            printout.numbers.push_back(p + 1);
            if (entriesBefore)
                printout.historyNumbers.push_back(history);
        }
    }
    return status;
}

// Only the outer spaces of each part go; those inside a part stay. "Logbook  " and " Main" give
// "Logbook Main".
QString PrintoutTitle(const Printout& printout)
{
    // One space between them, whatever spaces the label file gives the heading
    // (the printed heading keeps its own two).
    return printout.captions.title.trimmed() + QLatin1Char(' ') +
           printout.captions.logbookName.trimmed();
}

bool IsCompletePdf(const QString& path)
{
    QFile file(path);
    // The size test keeps the seek below from going before the start of the file.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

// The target is touched only by the rename, so a failure before it leaves an existing file there
// unchanged.
files::Status PlacePdf(const QString& partial, const QString& target)
{
    std::error_code error;
    if (IsCompletePdf(partial)) {
        // Done before the rename, so the file never stands under the target's name with the
        // temporary file's narrower permissions.
        files::GiveNewFilePermissions(partial);
        // This rename replaces an existing target, which QFile::rename would refuse to do. With
        // the error argument a failure is reported there instead of thrown.
        std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
        if (!error)
            return files::Status::Success();
    }
    QFile::remove(partial);
    return files::Status::Failure(files::Problem::CannotWrite, target,
                                  QString::fromStdString(error.message()));
}

files::Status WritePdf(const QString& target, const Printout& printout)
{
    // In the target's own folder, so that the rename stays within one file system.
    QTemporaryFile temporary(QFileInfo(target).absolutePath() +
                             QStringLiteral("/.vantorix-XXXXXX.pdf"));
    // The file has to outlive this object's handling of it: from here on the failing paths below
    // and PlacePdf remove it themselves.
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return files::Status::Failure(files::Problem::CannotOpen, target, temporary.errorString());
    const QString partial = temporary.fileName();
    temporary.close();
    printing::Outcome outcome;
    {
        // The block ends the writer's life, and so closes its file, before PlacePdf looks at the
        // last bytes.
        QPdfWriter writer(partial);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Size and orientation are set before painting starts, because the page's printable area
        // decides how many rows of columns fit.
        if (printout.layout == Layout::Columns)
            writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(PrintoutTitle(printout));
        writer.setCreator(QStringLiteral("Vantorix %1").arg(QStringLiteral(VANTORIX_VERSION)));
        outcome = printing::PaintPrintout(writer, printout);
    }
    if (outcome != printing::Outcome::Printed) {
        QFile::remove(partial);
        return files::Status::Failure(files::Problem::CannotWrite, target);
    }
    return PlacePdf(partial, target);
}

} // namespace printing
