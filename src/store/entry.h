// An entry of the logbook and the constants that size the logbook.
#pragma once

#include <QString>

#include <array>

namespace store {

inline constexpr int EntryCapacity = 400; // positions 0 to 399, shown as entries 1 to 400
inline constexpr int ScratchEntry = 400;  // one more position: the last erased entry
inline constexpr int FieldsPerEntry = 15;
inline constexpr int FieldWidth = 107;            // characters one field can hold
inline constexpr int RecordSize = FieldWidth + 2; // 16-bit length + text + filler
inline constexpr int FlagRecordSize = 2;          // one 16-bit integer
// A complete entry file: the records of positions 0 to 399 and the scratch entry.
inline constexpr qsizetype EntryFileSize =
    static_cast<qsizetype>(ScratchEntry + 1) * FieldsPerEntry * RecordSize;
inline constexpr int DurationField = 13; // field numbers count from 1
inline constexpr int PhotoListField = 15;

// The characters the window's box of each field takes as the user types;
// the file holds FieldWidth whatever the box (the duration is computed).
inline constexpr int EditLimit(int k)
{
    constexpr int limits[FieldsPerEntry] = {10, 5,  5,  37,         55,         55, 55,        55,
                                            55, 55, 55, FieldWidth, FieldWidth, 45, FieldWidth};
    return limits[k - 1];
}

struct Entry
{
    std::array<QString, FieldsPerEntry> fields; // fields[k - 1] holds field k
    int printFlag = 0;                          // 1: selected for printing

    QString& Field(int k) { return fields[static_cast<std::size_t>(k - 1)]; }
    const QString& Field(int k) const { return fields[static_cast<std::size_t>(k - 1)]; }
    bool operator==(const Entry&) const = default;
};

} // namespace store
