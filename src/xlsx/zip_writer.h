// A zip archive made in memory, as the .xlsx format packs its parts: each
// member deflated (or stored when that is no smaller), with its CRC-32, and
// the central directory at the end. No ZIP64: a logbook's sheet is far below 4 GB.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <initializer_list>

namespace xlsx {

class ZipWriter
{
public:
    // modified: the time the members are said to be made.
    explicit ZipWriter(const QDateTime& modified);

    // Adds a member under name (a path with "/", no leading slash): the
    // parts one after the other, as one file.
    void Add(QByteArrayView name, std::initializer_list<QByteArrayView> parts);
    void Add(QByteArrayView name, QByteArrayView content) { Add(name, {content}); }
    // The archive, its central directory written; the writer is done.
    QByteArray Finish();

private:
    QByteArray m_archive;
    QByteArray m_directory;
    int m_members = 0;
    quint16 m_dosTime = 0;
    quint16 m_dosDate = 0;
};

} // namespace xlsx
