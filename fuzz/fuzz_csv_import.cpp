// Reading a CSV for import and planning where its rows go: any bytes, as a
// spreadsheet, another program or a damaged disk may leave them. Whatever the
// file and whatever the choices, a plan never places an entry the files
// cannot hold, nor into an entry that is not blank, nor out of order.
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "files/windows1252.h"
#include "labels/defaults.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QList<QStringList> headers{
        csv::Header(labels::BuiltInLabels(QStringLiteral("E"))),
        csv::Header(labels::BuiltInLabels(QStringLiteral("F")))};
    // The first byte chooses how many entries are blank, and which; the
    // second how dates and durations read and what is kept.
    csv::ImportTarget target;
    target.headers = headers;
    target.blank.assign(store::EntryCapacity, false);
    std::vector<int> blanks;
    const int step = size > 0 ? 1 + data[0] % 7 : 1;
    for (int p = 0; p < store::EntryCapacity; p += step) {
        blanks.push_back(p);
        target.blank[static_cast<std::size_t>(p)] = true;
    }
    csv::ImportChoices choices;
    if (size > 1 && (data[1] & 0x80) != 0) {
        choices.dateOrder = static_cast<csv::DateOrder>(data[1] % 3);
        choices.durationUnit = static_cast<csv::DurationUnit>((data[1] >> 2) % 4);
        choices.durationFromFile = (data[1] & 0x10) != 0;
        choices.keepDuplicates = (data[1] & 0x20) != 0;
        choices.unreadTimesIntoNotes = (data[1] & 0x40) != 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const csv::ImportPlan plan = csv::PlanImport(csv::ReadCsv(bytes), target, choices);
    if (plan.placed.size() > blanks.size())
        std::abort();
    int last = -1;
    for (const auto& [p, entry] : plan.placed) {
        if (p <= last || p >= store::EntryCapacity || !target.blank[static_cast<std::size_t>(p)])
            std::abort();
        last = p;
        for (const QString& field : entry.fields) {
            const auto stored = files::EncodeWindows1252(field);
            if (!stored || stored->size() > store::FieldWidth)
                std::abort();
        }
    }
    (void)csv::DescribePlan(plan, QStringLiteral("in.csv"), headers.first(), QStringLiteral("E"),
                            20);
    return 0;
}
