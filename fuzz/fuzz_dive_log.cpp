// Reading a dive log (UDDF, Subsurface XML) and planning its dives: any bytes,
// as another program, a hand edit or a damaged disk may leave them. Whatever
// the file, the reader never fails without saying where, and a plan never
// places an entry the files cannot hold.
#include "csv/dive_log.h"
#include "files/windows1252.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    const csv::DiveLog log = csv::ReadDiveLog(buffer, QStringLiteral("E"));
    if (log.Failed()) {
        if (!log.rows.rows.isEmpty() ||
            csv::DescribeDiveLogFailure(log, QStringLiteral("in.xml"), QStringLiteral("E"))
                .isEmpty())
            std::abort();
        return 0;
    }
    if (log.roles.size() != std::size_t(csv::DiveColumnCount))
        std::abort();
    csv::ImportTarget target;
    target.blank.assign(store::EntryCapacity, true);
    target.dateForm = QStringLiteral("dd/MM/yyyy");
    csv::ImportChoices choices;
    choices.roles = log.roles;
    choices.fromDiveLog = true;
    choices.dateOrder = csv::DateOrder::YearFirst;
    const csv::ImportPlan plan = csv::PlanImport(log.rows, target, choices);
    for (const auto& [p, entry] : plan.placed) {
        if (p < 0 || p >= store::EntryCapacity || entry.Field(1).isEmpty())
            std::abort();
        for (const QString& field : entry.fields) {
            const auto stored = files::EncodeWindows1252(field);
            if (!stored || stored->size() > store::FieldWidth)
                std::abort();
        }
    }
    (void)csv::DescribePlan(plan, QStringLiteral("in.xml"), {}, QStringLiteral("E"), 20);
    (void)csv::DescribeLeftOut(log, QStringLiteral("E"));
    return 0;
}
