// Parsing the command line: any arguments, as a script or a desktop entry may
// pass them. The bytes are split into arguments at each zero byte.
#include "app/arguments.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments{QStringLiteral("vantorix")};
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    for (const QByteArray& part : parts)
        arguments.append(QString::fromLocal8Bit(part));
    const Arguments parsed = ParseArguments(arguments);
    // What the parse gives is coherent: a mistake says what; a task has its value.
    if (parsed.mistake != Arguments::Mistake::None && parsed.what.isEmpty())
        __builtin_trap();
    if (parsed.mistake == Arguments::Mistake::None && parsed.exportCsv && !parsed.help &&
        !parsed.version && parsed.exportTarget.isEmpty())
        __builtin_trap();
    return 0;
}
