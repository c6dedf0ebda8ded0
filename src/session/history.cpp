// The folder's logbooks as one history: visits, the chain, conflict copies.
#include "session/history.h"
#include "labels/messages.h"

#include "files/file_names.h"
#include "files/text_file.h"
#include "labels/folder_settings.h"
#include "labels/label_files.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace session {
namespace {

using M = labels::Message;

} // namespace

// Visit replaces m_labels.logbookName but leaves this name alone; Back restores the shown name
// from it.
const QString& History::InUse() const
{
    return m_session.m_inUse;
}

// Names are compared without regard to case, as Windows matches file names. Three cases come
// before a real opening: the logbook in use ends the visit, the one already visited only moves to
// the position, and an unknown one is refused with the screen unchanged.
Outcome History::Visit(const QString& logbook, int position)
{
    Session& s = m_session;
    if (logbook.compare(s.m_inUse, Qt::CaseInsensitive) == 0) {
        if (!m_visit)
            return s.Arrive(position);
        Outcome back = Back();
        // Back lands on the entry shown when the visit began, so a second move is needed only when
        // another one was asked for. Only its messages are added: the result stays Back's.
        if (back.done && s.m_book.CurrentEntry() != position)
            back.told.append(s.Arrive(position).told);
        return back;
    }
    if (m_visit && logbook.compare(m_visit->logbook, Qt::CaseInsensitive) == 0)
        return s.Arrive(position);
    // A visit never makes a logbook, nor takes another computer's copy for one.
    if (!s.FindsLogbook(logbook)) {
        Outcome refused =
            Outcome::Failed(M::NoSuchLogbook, {labels::Shortened(logbook),
                                               QDir::toNativeSeparators(s.m_files.Folder())});
        refused.shownStays = true;
        return refused;
    }
    // Its own carried total, as the folder keeps it: its grand total is its own.
    const QString carried =
        labels::KeptCarriedTotal(s.m_files.Folder(), logbook).value_or(QStringLiteral("0:00"));
    // The name and carried total are changed before OpenLogbook runs, so what they were is kept
    // here for a failed opening.
    const std::optional<VisitState> before = m_visit;
    const QString shownBefore = s.m_labels.logbookName;
    const QString carriedBefore = s.m_book.CarriedTotal();
    // Going from one visited logbook to another keeps the first return position. With position 12
    // shown in the logbook in use, a visit to a second logbook and then a third still leaves
    // returnTo at 12.
    const int returnTo = m_visit ? m_visit->returnTo : s.m_book.CurrentEntry();
    s.m_labels.logbookName = logbook;
    s.m_book.SetCarriedTotal(carried);
    Outcome opened = s.OpenLogbook(position, false);
    if (!opened.done) {
        // Told; what was shown stays.
        s.m_labels.logbookName = shownBefore;
        s.m_book.SetCarriedTotal(carriedBefore);
        m_visit = before;
        return opened;
    }
    s.m_kinds.reset();
    // The name comes from the file opened, not from the caller: asked for "journal" where the file
    // is Journal.DON, the visit is named "Journal".
    m_visit = VisitState{QFileInfo(s.m_book.Store().EntryFilePath()).completeBaseName(), returnTo,
                         carried};
    s.m_labels.logbookName = m_visit->logbook;
    // Comes after SetCarriedTotal, so the grand total starts from the visited logbook's own
    // carried total.
    s.m_book.ComputeTotals();
    return opened;
}

Outcome History::Back()
{
    if (!m_visit)
        return {};
    Session& s = m_session;
    // A copy, since m_visit is cleared before the opening while returnTo is still needed, and the
    // whole state is put back if the opening fails.
    const VisitState visit = *m_visit;
    m_visit.reset();
    s.m_labels.logbookName = s.m_inUse;
    // The logbook in use has its carried total on its label line, which a visit leaves as it was;
    // Visit takes the visited one's from the folder settings.
    s.m_book.SetCarriedTotal(s.m_labels.values.Line(labels::CarriedTotalLine));
    Outcome opened = s.OpenLogbook(visit.returnTo, false);
    if (!opened.done) {
        // The logbook in use cannot be opened (told): the visit goes on.
        m_visit = visit;
        s.m_labels.logbookName = visit.logbook;
        s.m_book.SetCarriedTotal(visit.carried);
        return opened;
    }
    s.m_kinds.reset();
    s.m_book.ComputeTotals();
    return opened;
}

// Sets only the values in memory. Whoever changes the logbook in use must clear m_visit first, as
// SwitchLogbook does, or the visited name would come back here.
void History::KeepVisitShown()
{
    if (!m_visit)
        return;
    m_session.m_labels.logbookName = m_visit->logbook;
    m_session.m_book.SetCarriedTotal(m_visit->carried);
}

QString History::Following(const QString& logbook) const
{
    const std::vector<Session::ChainLink> chain = m_session.Chain();
    // Written as i + 1 < size because size() - 1 would wrap round on an empty chain. The last
    // logbook is never matched, so it gives an empty name.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (chain[i].name.compare(logbook, Qt::CaseInsensitive) == 0)
            return chain[i + 1].name;
    }
    return {};
}

Outcome History::KeepChain(const QStringList& names)
{
    const QString folder = m_session.m_files.Folder();
    // The settings as they were, kept beside the logbooks' copies.
    if (QFileInfo::exists(m_session.m_files.SettingsFile())) {
        QByteArray bytes;
        if (const files::Status read =
                files::ReadWholeFile(m_session.m_files.SettingsFile(), bytes);
            read.Succeeded() && QDir().mkpath(m_session.m_files.BackupFolder()))
            (void)files::WriteWholeFile(
                m_session.m_files.BackupFolder() + files::names::SettingsBeforeChain(), bytes);
    }
    // For A, B, C this writes A follows nothing, B follows A, C follows B. The empty value
    // matters: OrderedChain takes it for a first logbook, while one with no value at all goes to
    // the end.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (const files::Status kept = labels::KeepLogbookSetting(
                folder, names[i], labels::FollowsKey, i == 0 ? QString() : names[i - 1]);
            !kept.Succeeded())
            return Outcome::Failed(M::SettingNotSaved, {m_session.Describe(kept)});
    }
    m_session.m_entriesBefore.reset(); // the logbooks before the open one may be others
    return {};
}

QStringList History::ChainProblems() const
{
    QStringList problems;
    (void)m_session.OrderedChain(&problems);
    // The order itself is dropped; the walk is made for the problems it notes on the way.
    return problems;
}

std::vector<files::FolderFiles::Conflict> History::Conflicts() const
{
    return m_session.m_files.ConflictCopies();
}

namespace {

QString Made(const QDateTime& made, const QString& languageCode)
{
    // Only the exact code "F" gives French dates; any other gives English ones.
    const QLocale locale(languageCode == QLatin1String("F") ? QLocale::French : QLocale::English);
    return locale.toString(made, QLocale::ShortFormat);
}

} // namespace

Outcome History::ConflictNotice() const
{
    const std::vector<files::FolderFiles::Conflict> conflicts = Conflicts();
    if (conflicts.empty())
        return {};
    QStringList copies;
    for (const files::FolderFiles::Conflict& conflict : conflicts)
        copies.append(
            m_session.Text(M::ConflictCopyLine, {conflict.file.fileName(), conflict.copy.original,
                                                 Made(conflict.copy.made, m_session.Language())}));
    return {true,
            {{M::ConflictCopiesFound, {copies.join(QLatin1Char('\n'))}}},
            files::Status::Success()};
}

Outcome History::ConflictsLeftOut() const
{
    const std::vector<files::FolderFiles::Conflict> conflicts = Conflicts();
    if (conflicts.empty())
        return {};
    QStringList copies;
    for (const files::FolderFiles::Conflict& conflict : conflicts)
        copies.append(conflict.file.fileName());
    return {true,
            {{M::ConflictCopiesLeftOut, {copies.join(QStringLiteral(", "))}}},
            files::Status::Success()};
}

QByteArray History::ConflictLines() const
{
    QByteArray lines;
    // Dates and sizes are written the same in every language, unlike ConflictNotice's. Each line
    // ends with a line break, the last included; no copies give no bytes.
    for (const files::FolderFiles::Conflict& conflict : Conflicts())
        lines += QStringList{conflict.file.fileName(), conflict.copy.original,
                             conflict.copy.made.toString(Qt::ISODate),
                             QString::number(conflict.file.size())}
                     .join(QLatin1Char('\t'))
                     .toUtf8() +
                 '\n';
    return lines;
}

QString History::OtherLanguageLogbook() const
{
    const Session& s = m_session;
    const QString other =
        s.m_language.startsWith(QLatin1Char('E')) ? QStringLiteral("F") : QStringLiteral("E");
    const QString path = files::FindInFolder(s.m_files.Folder(), files::names::LabelFile(other));
    QStringList lines;
    // The order counts: the path is checked before it is read, and the lines before first(), which
    // needs at least one. A missing, unreadable or empty file names no other logbook.
    if (path.isEmpty() ||
        !files::ReadTextLines(path, lines, files::TextReading::ByContent).Succeeded() ||
        lines.isEmpty())
        return {};
    const QString named = labels::LabelValue(lines.first());
    // Compared with the logbook in use, not the one shown, so a visit does not alter the answer; a
    // difference of case alone is no difference.
    return named.compare(s.m_inUse, Qt::CaseInsensitive) == 0 ? QString() : named;
}

} // namespace session
