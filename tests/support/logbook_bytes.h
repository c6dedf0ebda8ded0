// Entry files made in memory, for tests that need a logbook of given entries.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace test {

// An entry file of 401 entries whose fields are given for some positions.
inline QByteArray LogbookBytes(const QMap<int, QStringList>& fieldsAt)
{
    QByteArray bytes(401 * 15 * 109, '\0');
    for (auto it = fieldsAt.begin(); it != fieldsAt.end(); ++it) {
        for (int k = 0; k < it.value().size(); ++k) {
            const QByteArray text = it.value().at(k).toLatin1();
            const qsizetype at = (static_cast<qsizetype>(it.key()) * 15 + k) * 109;
            bytes[at] = static_cast<char>(text.size());
            bytes[at + 1] = 0;
            bytes.replace(at + 2, text.size(), text);
        }
    }
    return bytes;
}

// The fields of an entry with its date (field 1), place (field 4) and
// duration (field 13), the others empty: for LogbookBytes.
inline QStringList DatedEntry(const QString& date, const QString& place, const QString& duration)
{
    QStringList fields(15);
    fields[0] = date;
    fields[3] = place;
    fields[12] = duration;
    return fields;
}

} // namespace test
