// The folder's logbooks as one history: the logbook in use (the one the
// label files name), visits to the others that never change it, which
// logbook follows which in the chain, and the copies a sync program left
// that are another computer's version of a file and never a logbook.
#pragma once

#include "files/folder_files.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace session {

class Session;
struct Outcome;

class History
{
public:
    explicit History(Session& session) : m_session(session) {}
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // A visit: another logbook of the folder shown and edited as the one in
    // use is, without a word to the label files, from the list of entries or
    // a search's Go there. The window's title, Label3, the printout and the
    // exports name it, Text14 shows its own grand total (its kept carried
    // total), and its undo history ends with it. Back, the window closed or
    // the next start return to the logbook in use.
    bool IsVisiting() const { return m_visit.has_value(); }
    // The logbook the label files name, whatever is shown.
    const QString& InUse() const;
    // Shows entry position of logbook (the displayed entry saved before);
    // the logbook in use itself ends a visit instead.
    Outcome Visit(const QString& logbook, int position);
    // The logbook in use again, at the entry it showed when the visit began.
    Outcome Back();

    // The logbook that follows logbook in the chain; empty when none does
    // (it is the last, the one whose next logbook may be started).
    QString Following(const QString& logbook) const;

    // The chain's order is kept in the folder settings file: each logbook
    // names the one it follows (Follows=, empty for the first). Until a
    // change writes it, a folder has the order it always had (by the total
    // carried into each, then by name). Keeps names as the chain's order, in
    // the settings file copied into BACKUP first.
    Outcome KeepChain(const QStringList& names);
    // What the kept order could not place as it says, a line each (a
    // logbook that follows one that is gone, two that follow one, a loop):
    // those logbooks keep the order they always had, after the others.
    QStringList ChainProblems() const;

    // Another computer's versions of the folder's files, as a sync program
    // named them: never a logbook, a label file or a setting, never changed.
    std::vector<files::FolderFiles::Conflict> Conflicts() const;
    // What a start says once of them (nothing when there are none): each
    // copy, what it is a version of, its date, kept as it is.
    Outcome ConflictNotice() const;
    // What a task that leaves them out says, once, on standard error.
    Outcome ConflictsLeftOut() const;
    // A line each, tab-separated: the file, what it is a copy of, its date
    // (ISO 8601) and size; for --conflicts.
    QByteArray ConflictLines() const;

    // The logbook the other language's label file names, when it is not the
    // logbook in use (a language switch then asks which to keep); else empty.
    QString OtherLanguageLogbook() const;

private:
    friend class Session;
    // After the labels were read: a visit stays what is shown.
    void KeepVisitShown();

    struct VisitState
    {
        QString logbook;
        int returnTo = 0; // the entry of the logbook in use shown when it began
        QString carried;  // the visited logbook's own carried total
    };
    Session& m_session;
    std::optional<VisitState> m_visit;
};

} // namespace session
