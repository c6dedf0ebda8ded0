// Edit > Captions…: both languages' label files read line by line, and the
// values the user changed written back as one step of the logbook's history.
#pragma once

#include "labels/label_files.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace session {

class Session;
struct Outcome;

// One label file as the captions table shows it.
struct CaptionFile
{
    QString languageCode; // "F" or "E"
    QString path;         // the file, or where a missing one would be written
    bool exists = false;
    // Why an existing file cannot be edited (unreadable, or not read back to
    // its own bytes): its column is shown read-only, saying so.
    QString refusal;
    labels::LabelSet values; // the file's values; the built-in captions for lines it lacks
};

class Captions
{
public:
    explicit Captions(Session& session) : m_session(session) {}

    // The French file, then the English one. A missing file's values are empty.
    std::array<CaptionFile, 2> Files() const;

    // The values the user changed, as (line, value) for each file, in the
    // order of Files(). Lines 1 and 2 (the logbook's name and carried total)
    // are the logbook commands' and are never written here. Each value loses
    // its trailing spaces. A missing file is written (from the shipped one,
    // naming the logbook in use and its carried total) only when it has a
    // change. Both files change or neither; the change is one step of the
    // logbook's history, and the window's labels are read again.
    Outcome Save(const std::array<QList<std::pair<int, QString>>, 2>& changes);

    // Why value cannot stand on a line of the file at path: a ";" (it would
    // start the comment), or a character the file's encoding cannot hold.
    // Empty when it can.
    QString Refusal(const QString& path, const QString& value) const;

private:
    Session& m_session;
};

} // namespace session
