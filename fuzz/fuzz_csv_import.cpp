// Reading a CSV for import and planning where its rows go: any bytes, as a
// spreadsheet, another program or a damaged disk may leave them. Whatever the
// file, a plan never places an entry the files cannot hold, nor more entries
// than there are blank ones, nor out of order.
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
    // The first byte chooses how many entries are blank, and which.
    std::vector<int> blanks;
    const int step = size > 0 ? 1 + data[0] % 7 : 1;
    for (int p = 0; p < store::EntryCapacity; p += step)
        blanks.push_back(p);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const csv::ImportPlan plan = csv::PlanImport(bytes, headers, blanks);
    if (plan.placed.size() > blanks.size())
        std::abort();
    int last = -1;
    for (const auto& [p, entry] : plan.placed) {
        if (p <= last || p >= store::EntryCapacity)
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
