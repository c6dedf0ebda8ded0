// Logbooks over the years: the next one's name, the names a logbook may have,
// switching to another logbook of the folder and the list of them.
#include "labels/messages.h"
#include "session/session.h"

#include "files/file_names.h"
#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/folder_settings.h"
#include "totals/totals.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace session {
namespace {

using M = labels::Message;

QString OtherLanguage(const QString& code)
{
    return code.startsWith(QLatin1Char('E')) ? QStringLiteral("F") : QStringLiteral("E");
}

} // namespace

QString Session::CarriedTotalFor(const QString& logbook) const
{
    return labels::KeptCarriedTotal(m_files.Folder(), logbook)
        .value_or(m_book.CarriedTotal())
        .trimmed();
}

bool Session::NextLogbookDeclined(const QString& logbook) const
{
    return labels::LogbookSetting(m_files.Folder(), logbook, labels::NextLogbookDeclinedKey) ==
           QLatin1String("1");
}

files::Status Session::KeepNextLogbookDeclined(const QString& logbook, bool declined)
{
    return labels::KeepLogbookSetting(m_files.Folder(), logbook, labels::NextLogbookDeclinedKey,
                                      declined ? QStringLiteral("1") : QStringLiteral("0"));
}

Outcome Session::KeepLogo(const QString& name)
{
    m_labels.logoFile = name;
    if (const files::Status written =
            labels::WriteLanguageFile(m_files.LanguageFile(), {m_language, name});
        !written.Succeeded())
        return Outcome::Failed(M::SettingNotSaved, {Describe(written)});
    return {};
}

QString Session::NextLogbookName() const
{
    // "Logbook 2026" gives "Logbook 2027", "Journal" gives "Journal 2".
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
    const QString& name = m_labels.logbookName;
    const QRegularExpressionMatch match = numbered.match(name);
    QString stem = name + QLatin1Char(' ');
    qlonglong number = 2;
    if (match.hasMatch() && match.capturedLength(2) <= 9) {
        stem = match.captured(1);
        number = match.captured(2).toLongLong() + 1;
    }
    QString next = stem + QString::number(number);
    while (!labels::FindEntryFile(m_files.Folder(), next).isEmpty())
        next = stem + QString::number(++number);
    return next;
}

bool Session::IsCarriedTotal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d+(:[0-5]\\d)?$"));
    return form.match(text).hasMatch() && totals::IsReadableCarriedTotal(text);
}

QStringList Session::LabelFilesNamingOpenLogbook() const
{
    // The current language's label file, and the other's when it names the
    // same logbook: a folder where each language names its own keeps that.
    QStringList paths{m_files.LabelFile(m_language)};
    const QString other =
        files::FindInFolder(m_files.Folder(), files::names::LabelFile(OtherLanguage(m_language)));
    QStringList lines;
    if (!other.isEmpty() &&
        files::ReadTextLines(other, lines, files::TextReading::ByContent).Succeeded() &&
        // Names match as Windows matches file names: "journal" names Journal.DON.
        labels::LabelValue(lines.value(0)).compare(m_inUse, Qt::CaseInsensitive) == 0)
        paths.append(other);
    return paths;
}

QString Session::NameRefusal(const QString& name, bool mayExist) const
{
    if (name.trimmed().isEmpty())
        return Text(M::NameEmpty);
    if (name.contains(QLatin1Char(';')))
        return Text(M::NameWithSemicolon);
    if (name.endsWith(QLatin1Char(' ')))
        return Text(M::NameEndsWithSpace);
    // "." and ".." name the folders themselves; a dot at the end is dropped by Windows.
    if (!labels::IsUsableLogbookName(name) || name == QLatin1String(".") ||
        name == QLatin1String("..") || name.endsWith(QLatin1Char('.')))
        return Text(M::NameNotAFileName, {labels::Shortened(name)});
    if (!store::IsShortEnoughForCopies(name))
        return Text(M::NameTooLong);
    if (!mayExist && !labels::FindEntryFile(m_files.Folder(), name).isEmpty())
        return Text(M::NameExists, {labels::Shortened(name)});
    for (const QString& path : LabelFilesNamingOpenLogbook()) {
        if (!labels::LabelFileCanStore(path, name))
            return Text(M::NameUnencodable, {QDir::toNativeSeparators(path)});
    }
    return {};
}

Outcome Session::SwitchLogbook(const QString& name, const QString& carried)
{
    // A new logbook goes after the last one of the chain.
    const bool isNew = labels::FindEntryFile(m_files.Folder(), name).isEmpty();
    QStringList order;
    if (isNew) {
        for (const ChainLink& link : Chain())
            order.append(link.name);
    }
    // Lines 1 and 2 of the label files that name the open logbook, each file
    // kept as it was, to be put back when anything fails.
    QList<std::pair<QString, std::optional<QByteArray>>> kept;
    const auto putBack = [&kept] {
        for (const auto& [path, bytes] : kept) {
            if (bytes)
                (void)files::WriteWholeFile(path, *bytes);
            else
                QFile::remove(path);
        }
    };
    for (const QString& path : LabelFilesNamingOpenLogbook()) {
        QFile file(path);
        kept.append(
            {path, file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt});
        const files::Status written = labels::WriteLabelValues(
            path, {{labels::LogbookNameLine, name}, {labels::CarriedTotalLine, carried}});
        if (!written.Succeeded()) {
            putBack();
            return Outcome::Failed(M::LabelsNotWritten, {Describe(written)});
        }
    }
    const QString before = m_labels.logbookName;
    const QString carriedBefore = m_book.CarriedTotal();
    // The logbook switched to is the one in use: a visit ends with it.
    const auto visit = std::exchange(m_history.m_visit, std::nullopt);
    ReadLabels();
    Outcome opened = OpenLogbook(0, false);
    if (!opened.done) {
        // Told; the open logbook stays, and so do its label files.
        putBack();
        m_history.m_visit = visit;
        ReadLabels();
        KeepLogbookName(before);
        return opened;
    }
    m_book.ComputeTotals();
    if (isNew) {
        order.append(name);
        if (const Outcome kept = m_history.KeepChain(order); !kept.done)
            opened.told.append(kept.told);
    }
    // Each logbook keeps its carried total in the folder settings file, to be
    // proposed when it is opened again. One that cannot be kept is said; the
    // switch itself stands.
    for (const auto& [logbook, carriedTotal] :
         {std::pair{before, carriedBefore}, std::pair{name, carried}}) {
        if (const files::Status keptTotal =
                labels::KeepCarriedTotal(m_files.Folder(), logbook, carriedTotal);
            !keptTotal.Succeeded()) {
            opened.told.append({M::SettingNotSaved, {Describe(keptTotal)}});
            break;
        }
    }
    return opened;
}

Outcome Session::AfterLabelEdit(const QString& nameBefore, bool withTotals)
{
    Outcome outcome;
    // nameBefore: the logbook in use before the edit. A label file that
    // cannot be read keeps the open logbook, and a visit stays a visit.
    const QString shownBefore = m_labels.logbookName;
    if (ReadLabels().labelRead.Succeeded() && m_inUse != nameBefore) {
        // The new logbook is opened before the old one is closed; when it
        // cannot be, the old one stays open and shown.
        const auto visit = std::exchange(m_history.m_visit, std::nullopt);
        m_labels.logbookName = m_inUse;
        outcome = OpenLogbook(0, false);
        if (!outcome.done) {
            m_history.m_visit = visit;
            KeepLogbookName(shownBefore);
        }
    } else if (m_labels.logbookName != shownBefore) {
        KeepLogbookName(shownBefore);
    }
    if (withTotals)
        m_book.ComputeTotals();
    return outcome;
}

Outcome Session::SwitchLanguage(bool keepLogbook)
{
    // The language the file names, or the one shown when the file cannot be read.
    const QString languagePath = m_files.LanguageFile();
    labels::LanguageSettings current;
    const QString code = labels::ReadLanguageFile(languagePath, current).Succeeded()
                             ? current.languageCode
                             : m_language;
    const QString next = OtherLanguage(code);
    const labels::FolderLabels nextLabels =
        labels::ReadFolderLabels(m_files.Folder(), labels::MissingFiles::Leave, next);
    if (!nextLabels.labelRead.Succeeded() || nextLabels.languageCode != next)
        return Outcome::Failed(
            M::LanguageUnavailable,
            {QDir::toNativeSeparators(m_files.Folder() + files::names::LabelFile(next))});
    // The other label file may name another logbook. Kept, that file's line
    // 1 names the logbook in use from now on; switched to, the other is
    // opened when it exists and never created. When it cannot be, nothing
    // changes: the language file is written only once the switch is certain.
    const QString before = m_inUse;
    const QString shownBefore = m_labels.logbookName;
    const QString other = nextLabels.logbookName;
    const bool another = other.compare(before, Qt::CaseInsensitive) != 0;
    Outcome outcome;
    if (another && keepLogbook) {
        if (const files::Status written =
                labels::WriteLabelValues(nextLabels.labelPath, {{labels::LogbookNameLine, before}});
            !written.Succeeded())
            return Outcome::Failed(M::LabelsNotWritten, {Describe(written)});
        outcome.told.append(
            {M::LanguageKeptLogbook,
             {labels::Shortened(before), QDir::toNativeSeparators(nextLabels.labelPath),
              labels::Shortened(other)}});
    } else if (another && labels::FindEntryFile(m_files.Folder(), other).isEmpty()) {
        return Outcome::Failed(M::OtherLogbookMissing,
                               {labels::Shortened(other),
                                QDir::toNativeSeparators(nextLabels.labelPath),
                                labels::Shortened(before)});
    }
    const labels::LanguageSettings kept{m_language, m_labels.logoFile};
    if (const files::Status written =
            labels::WriteLanguageFile(languagePath, {next, m_labels.logoFile});
        !written.Succeeded())
        return Outcome::Failed(M::SettingNotSaved, {Describe(written)});
    const auto visit = m_history.m_visit;
    if (another && !keepLogbook)
        m_history.m_visit.reset(); // the other logbook is the one in use now
    ReadLabels();
    if (another && !keepLogbook) {
        outcome = OpenLogbook(0, false);
        if (!outcome.done) {
            // The logbook could not be opened (told): the switch is undone whole.
            m_history.m_visit = visit;
            if (labels::WriteLanguageFile(languagePath, kept).Succeeded())
                ReadLabels();
            KeepLogbookName(shownBefore);
        }
    }
    m_book.ComputeTotals();
    return outcome;
}

namespace {

// A carried total in minutes, for the chain's order; one that cannot be read counts as 0.
qint64 CarriedMinutes(const QString& text)
{
    if (!Session::IsCarriedTotal(text.trimmed()))
        return 0;
    const QString trimmed = text.trimmed();
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    const QStringList parts = trimmed.mid(negative ? 1 : 0).split(QLatin1Char(':'));
    const qint64 minutes = parts.value(0).toLongLong() * 60 + parts.value(1).toLongLong();
    return negative ? -minutes : minutes;
}

} // namespace

std::vector<Session::ChainLink> Session::UsualChain() const
{
    struct Keyed
    {
        ChainLink link;
        qint64 carried;
    };
    std::vector<Keyed> keyed;
    // FIFOs and links to nothing too: each is one logbook that cannot be read, said.
    const QString openFile = QFileInfo(m_book.Store().EntryFilePath()).fileName();
    for (const QFileInfo& info : m_files.EntryFiles(true)) {
        const QString name = info.completeBaseName();
        const QString carried =
            name.compare(m_labels.logbookName, Qt::CaseInsensitive) == 0
                ? m_labels.values.Line(labels::CarriedTotalLine)
                : labels::KeptCarriedTotal(m_files.Folder(), name).value_or(QString());
        const bool open = info.fileName().compare(openFile, Qt::CaseInsensitive) == 0;
        keyed.push_back({{name, info.filePath(), open}, CarriedMinutes(carried)});
    }
    const QCollator order = labels::TextOrder(m_language);
    std::stable_sort(keyed.begin(), keyed.end(), [&order](const Keyed& a, const Keyed& b) {
        if (a.carried != b.carried)
            return a.carried < b.carried;
        return order.compare(a.link.name, b.link.name) < 0;
    });
    std::vector<ChainLink> chain;
    for (const Keyed& k : keyed)
        chain.push_back(k.link);
    return chain;
}

std::vector<Session::ChainLink> Session::Chain() const
{
    return OrderedChain(nullptr);
}

std::vector<Session::ChainLink> Session::OrderedChain(QStringList* problems) const
{
    // The order kept in the settings: from each first logbook (following
    // none, or one that is gone), the one that follows it, and so on.
    const std::vector<ChainLink> usual = UsualChain();
    const auto key = [](const QString& name) { return name.toCaseFolded(); };
    QHash<QString, std::size_t> at;
    for (std::size_t i = 0; i < usual.size(); ++i)
        at.insert(key(usual[i].name), i);
    std::vector<std::optional<QString>> follows;
    bool anyKept = false;
    for (const ChainLink& link : usual) {
        follows.push_back(labels::LogbookSetting(m_files.Folder(), link.name, labels::FollowsKey));
        anyKept = anyKept || follows.back().has_value();
    }
    if (!anyKept)
        return usual;
    QMultiHash<QString, std::size_t> after; // a logbook's name: those that follow it
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < usual.size(); ++i) {
        if (!follows[i])
            continue; // not in the kept order (copied in since): at the end
        const QString previous = follows[i]->trimmed();
        if (previous.isEmpty() || !at.contains(key(previous))) {
            if (!previous.isEmpty() && problems)
                problems->append(Text(M::ChainFollowsGone, {usual[i].name, previous}));
            firsts.push_back(i);
        } else {
            after.insert(key(previous), i);
        }
    }
    std::vector<bool> placed(usual.size(), false);
    std::vector<ChainLink> chain;
    const std::function<void(std::size_t)> place = [&](std::size_t i) {
        placed[i] = true;
        chain.push_back(usual[i]);
        QList<std::size_t> next = after.values(key(usual[i].name));
        std::sort(next.begin(), next.end()); // the usual order among them
        if (next.size() > 1 && problems) {
            QStringList names;
            for (const std::size_t n : next)
                names.append(usual[n].name);
            problems->append(
                Text(M::ChainTwoFollow, {names.join(QStringLiteral(", ")), usual[i].name}));
        }
        for (const std::size_t n : next) {
            if (!placed[n])
                place(n);
        }
    };
    if (firsts.size() > 1 && problems) {
        QStringList names;
        for (const std::size_t f : firsts)
            names.append(usual[f].name);
        problems->append(Text(M::ChainManyFirsts, {names.join(QStringLiteral(", "))}));
    }
    for (const std::size_t f : firsts)
        place(f);
    // What no first logbook leads to (a loop), then what the order does not
    // name yet, in the usual order.
    QStringList looped;
    for (std::size_t i = 0; i < usual.size(); ++i) {
        if (!placed[i] && follows[i]) {
            looped.append(usual[i].name);
            placed[i] = true;
            chain.push_back(usual[i]);
        }
    }
    if (!looped.isEmpty() && problems)
        problems->append(Text(M::ChainLoop, {looped.join(QStringLiteral(", "))}));
    for (std::size_t i = 0; i < usual.size(); ++i) {
        if (!placed[i])
            chain.push_back(usual[i]);
    }
    return chain;
}

files::Status Session::ReadLogbook(const QString& entryFile, store::EntrySpan& span) const
{
    store::EntryStore entries;
    const files::Status opened = entries.OpenForReading(entryFile, m_files.PrintFlagFile());
    return opened.Succeeded() ? entries.ReadSpan(0, store::EntryCapacity, span) : opened;
}

Session::Search Session::Find(const QString& text, const store::Entry& shown, bool backward)
{
    const logbook::SearchOutcome found =
        text.isEmpty() ? m_book.SearchBlank(shown) : m_book.SearchText(text, shown, backward);
    using Result = logbook::SearchOutcome::Result;
    Search search;
    search.result = found.result;
    switch (found.result) {
    case Result::NotSaved:
        search.outcome = {false, {SaveFailure(found.saved)}, found.saved.status};
        return search;
    case Result::NotRead:
        search.outcome = {false, {{M::LogbookUnread, {Describe(found.read)}}}, found.read};
        return search;
    case Result::Full: // no blank entry is left: the displayed one stays
        search.outcome.done = false;
        return search;
    case Result::NotFound:
        search.outcome.done = false;
        if (!found.read.Succeeded())
            search.outcome.told.append(
                {M::EntryUnread,
                 {QString::number(m_book.CurrentEntry() + 1), Describe(found.read)}});
        if (const Outcome elsewhere = FindElsewhere(text, backward, search.elsewhere);
            elsewhere.done)
            search.elsewhereSaid = elsewhere.told.first();
        return search;
    case Result::Found:
        break;
    }
    if (!found.read.Succeeded())
        search.outcome.told.append(
            {M::EntryUnread, {QString::number(found.position + 1), Describe(found.read)}});
    if (!found.saved.Succeeded())
        search.outcome.told.append(SaveFailure(found.saved));
    return search;
}

Outcome Session::FindElsewhere(const QString& text, bool backward, Elsewhere& where)
{
    where = {};
    const int current = m_book.CurrentEntry();
    files::Status read;
    where.position =
        backward ? m_book.FindHolding(text, current + 1, store::EntryCapacity - 1, true, &read)
                 : m_book.FindHolding(text, 0, current - 1, false, &read);
    if (where.position >= 0)
        return {
            true,
            {{backward ? M::FoundLater : M::FoundEarlier, {QString::number(where.position + 1)}}},
            files::Status::Success()};
    // The other logbooks, read only, in the chain's order from the open one on.
    std::vector<ChainLink> chain = Chain();
    const auto open = std::find_if(chain.begin(), chain.end(), [this](const ChainLink& link) {
        return link.name.compare(m_labels.logbookName, Qt::CaseInsensitive) == 0;
    });
    std::vector<ChainLink> others;
    if (open != chain.end()) {
        others.assign(open + 1, chain.end());
        others.insert(others.end(), chain.begin(), open);
    } else {
        others = chain;
    }
    if (backward)
        std::reverse(others.begin(), others.end());
    const QByteArray folded = files::FoldedUtf8(text);
    for (const ChainLink& link : others) {
        store::EntrySpan span;
        if (!ReadLogbook(link.entryFile, span).Succeeded())
            continue; // a logbook that cannot be read holds nothing to go to
        for (int i = 0; i < store::EntryCapacity; ++i) {
            const int p = backward ? store::EntryCapacity - 1 - i : i;
            if (!span.IsBlank(p) && logbook::EntryHolds(span, p, folded)) {
                where = {p, link.name};
                return {
                    true,
                    {{M::FoundInLogbook, {labels::Shortened(link.name), QString::number(p + 1)}}},
                    files::Status::Success()};
            }
        }
    }
    return {false, {}, files::Status::Success()};
}

Outcome Session::ListEntries(bool allLogbooks, const QString& text, QByteArray& lines, int& listed)
{
    Outcome outcome;
    listed = 0;
    const std::vector<ChainLink> logbooks =
        allLogbooks ? Chain() : std::vector<ChainLink>{{m_labels.logbookName, m_entryPath}};
    const QByteArray folded = files::FoldedUtf8(text);
    // Each entry's number in the whole history: the starting number, the
    // entries before its logbook in the chain and those before it in its
    // logbook; unknown ("?") after a logbook that cannot be read.
    const std::optional<int> start = allLogbooks ? StartNumber() : EntriesBefore();
    int before = start.value_or(0);
    bool known = start.has_value();
    for (const ChainLink& logbook : logbooks) {
        store::EntrySpan span;
        if (const files::Status read = ReadLogbook(logbook.entryFile, span); !read.Succeeded()) {
            outcome.told.append(
                {M::LogbookNotListed, {labels::Shortened(logbook.name), Describe(read)}});
            known = false;
            continue;
        }
        // An entry cut short by the file's end is named, never listed.
        const int cut = span.CutEntry();
        if (cut >= 0 && cut < store::EntryCapacity)
            outcome.told.append(
                {M::EntryCutShort, {labels::Shortened(logbook.name), QString::number(cut + 1)}});
        for (int p = 0; p < store::EntryCapacity; ++p) {
            if (span.IsBlank(p))
                continue;
            // Every entry that is not blank has its number, listed or not.
            ++before;
            if (p == cut || (!text.isEmpty() && !logbook::EntryHolds(span, p, folded)))
                continue;
            QStringList cells{QString::number(p + 1), logbook.name};
            for (int k = 1; k <= store::FieldsPerEntry; ++k) {
                // One line a entry, one cell a field: a tab or a line break
                // becomes a space; a NUL (a damaged field's filler) and any
                // other control character are never printed.
                QString field;
                for (const QChar c : span.Field(p, k)) {
                    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                        field += QLatin1Char(' ');
                    else if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
                        field += c;
                }
                cells.append(field);
            }
            // Last, so that the fields' columns stay where they always were.
            cells.append(known ? QString::number(before) : QStringLiteral("?"));
            lines += cells.join(QLatin1Char('\t')).toUtf8() + '\n';
            ++listed;
        }
    }
    return outcome;
}

std::optional<int> Session::EntriesBefore() const
{
    if (!m_entriesBefore) {
        std::optional<int> before = StartNumber();
        for (const ChainLink& link : Chain()) {
            if (link.name.compare(m_labels.logbookName, Qt::CaseInsensitive) == 0)
                break;
            const logbook::Summary summary =
                logbook::Summarise(link.entryFile, m_files.PrintFlagFile());
            if (!summary.status.Succeeded()) {
                before.reset();
                break;
            }
            *before += summary.entriesUsed;
        }
        m_entriesBefore = before;
    }
    return *m_entriesBefore;
}

std::optional<int> Session::HistoryNumber(int p) const
{
    if (!EntriesBefore() || p < 0 || p >= store::EntryCapacity)
        return std::nullopt;
    // Read apart from the open store, as the file holds the entries.
    store::EntrySpan span;
    if (!ReadLogbook(m_book.Store().EntryFilePath(), span).Succeeded() || span.IsBlank(p))
        return std::nullopt;
    int number = *EntriesBefore() + 1;
    for (int i = 0; i < p; ++i)
        number += span.IsBlank(i) ? 0 : 1;
    return number;
}

int Session::StartNumber() const
{
    // The entries kept before this program's first logbook (paper logbooks);
    // a value that does not read counts as none.
    bool read = false;
    const int start = labels::FolderSetting(m_files.Folder(), QStringLiteral("History"),
                                            QStringLiteral("StartNumber"))
                          .value_or(QString())
                          .trimmed()
                          .toInt(&read);
    return read && start >= 0 ? start : 0;
}

Outcome Session::ChainLines(QByteArray& lines, QStringList& problems) const
{
    const std::vector<ChainRow> rows = ChainRows(&problems);
    const std::vector<ChainNumbers> numbers = NumberChain(rows);
    QString text = Text(M::ChainHeader) + QLatin1Char('\n');
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const logbook::Summary& summary = rows[i].summary;
        QStringList cells{QString::number(i + 1), rows[i].name};
        if (!summary.status.Succeeded()) {
            cells.append(Text(M::CopyUnread) + QStringLiteral(" (") + Describe(summary.status) +
                         QLatin1Char(')'));
        } else {
            // The totals as the window reads and writes them.
            const totals::Totals sums = totals::TotalsOf({summary.total}, rows[i].carried);
            cells.append({QString::number(summary.entriesUsed), numbers[i].first, numbers[i].last,
                          totals::TotalsOf({}, rows[i].carried).grandTotal.trimmed(),
                          sums.total.trimmed(), sums.grandTotal.trimmed()});
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    lines = text.toUtf8();
    return {};
}

std::vector<Session::ChainNumbers> Session::NumberChain(const std::vector<ChainRow>& rows) const
{
    // Numbers in the history run through the chain; after a logbook that
    // cannot be read they are unknown, never a wrong figure.
    std::vector<ChainNumbers> numbers;
    int before = StartNumber();
    bool known = true;
    for (const ChainRow& row : rows) {
        const logbook::Summary& summary = row.summary;
        known = known && summary.status.Succeeded();
        ChainNumbers shown;
        if (!known) {
            shown = {QStringLiteral("?"), QStringLiteral("?")};
        } else if (summary.entriesUsed > 0) {
            shown = {QString::number(before + 1), QString::number(before + summary.entriesUsed)};
        }
        before += summary.entriesUsed;
        numbers.push_back(shown);
    }
    return numbers;
}

std::vector<Session::ChainRow> Session::ChainRows(QStringList* problems) const
{
    std::vector<ChainRow> rows;
    const QString flagFile = m_files.PrintFlagFile();
    for (const ChainLink& link : OrderedChain(problems)) {
        const QString carried =
            link.name.compare(m_labels.logbookName, Qt::CaseInsensitive) == 0
                ? m_labels.values.Line(labels::CarriedTotalLine)
                : labels::KeptCarriedTotal(m_files.Folder(), link.name).value_or(QString());
        rows.push_back({link.name, logbook::Summarise(link.entryFile, flagFile), carried});
    }
    return rows;
}

std::vector<Session::LogbookRow> Session::Logbooks() const
{
    QFileInfoList found = m_files.EntryFiles();
    // In the language's order of texts ("Journal" before "Journal 2", "Épave" among the "E").
    const QCollator order = labels::TextOrder(m_language);
    std::stable_sort(found.begin(), found.end(), [&order](const QFileInfo& a, const QFileInfo& b) {
        return order.compare(a.completeBaseName(), b.completeBaseName()) < 0;
    });
    std::vector<LogbookRow> rows;
    const QString flagFile = m_files.PrintFlagFile();
    for (const QFileInfo& info : found)
        rows.push_back({info.completeBaseName(), logbook::Summarise(info.filePath(), flagFile)});
    return rows;
}

} // namespace session
