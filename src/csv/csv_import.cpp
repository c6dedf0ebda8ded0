// Reading a CSV file and planning where its rows go.
#include "csv/csv_import.h"

#include "csv/csv_export.h"
#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/defaults.h"
#include "labels/messages.h"
#include "store/entry_store.h"
#include "totals/date_text.h"
#include "totals/time_text.h"
#include "totals/totals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <array>

namespace csv {
namespace {

// Turns the bytes of a CSV file into a plan that puts entries at blank logbook positions, and puts
// that plan into words. ReadCsv decodes and splits the bytes; PlanImport gives each column a role,
// settles how dates and durations read, builds an entry from each row and places it; DescribePlan
// writes the outcome as text. The stages run in that order because cells can only be read once
// roles, date order and duration unit are known. Failures travel as values inside the results, and
// nothing here writes to the entry store.
constexpr int NotesField = 5;                              // the first note line
// 15 fields and two more make 17 columns. Roles 0 (number), 1 to 15 (fields) and 16 (flag) are
// also indices into the arrays of this size below, so DateAndStartRole must go through FieldsOf
// before it is used as an index.
constexpr int ColumnsOfExport = store::FieldsPerEntry + 2; // number, fields, flag

// Works on raw bytes as well as on UTF-16 units, so the same test serves both kinds of file in
// ReadCsv.
template <typename Units> bool IsText(const Units& units)
{
    // A text file holds no NUL and hardly any other control character.
    qsizetype controls = 0;
    for (const auto c : units) {
        // Plain char may be signed: without the cast, bytes from 0x80 up, such as accented
        // letters, would be negative and count as control characters.
        const auto u = static_cast<std::make_unsigned_t<decltype(c)>>(c);
        if (u == 0)
            return false;
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n' && u != '\f')
            ++controls;
    }
    // At most one control character in a hundred units. A text of 250 units may hold two, one of
    // 99 units none, and an empty text passes.
    return controls * 100 <= static_cast<qsizetype>(units.size());
}

// The separator the first line uses more of, outside quotes.
QChar Separator(const QString& text)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    qsizetype tabs = 0;
    bool quoted = false;
    // Only the first line counts, up to the first line break outside quotes. A doubled quote flips
    // the state twice and so leaves it unchanged.
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    // The comma is the default and wins its ties: a semicolon needs more hits than the comma and
    // at least as many as the tab. "a;b;c,d" has two semicolons to one comma and is split at
    // semicolons; a line with no separator at all gives the comma.
    if (semicolons > commas && semicolons >= tabs)
        return QChar(u';');
    return tabs > commas && tabs > semicolons ? QChar(u'\t') : QChar(u',');
}

bool IsEmptyRow(const QStringList& row)
{
    // Also true for a row without cells, and for one whose cells hold nothing but white space.
    return std::all_of(row.begin(), row.end(),
                       [](const QString& cell) { return QStringView(cell).trimmed().isEmpty(); });
}

} // namespace

// Splits the text in one pass, with quoted and cellStarted as its state. Rows are counted as
// records, not as lines of the file: a quoted cell with line breaks in it is still part of one
// row.
CsvRows ReadCsv(const QByteArray& bytes)
{
    CsvRows result;
    QString text;
    // UTF-16 with its byte-order mark, as spreadsheets save "Unicode text".
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decode(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The two bytes of the mark are cut off first. hasError is asked afterwards, because the
        // decoding happens as its result is assigned to text.
        text = decode(bytes.sliced(2));
        if (decode.hasError() || !IsText(QStringView(text).toString().toStdU16String())) {
            result.failure = CsvRows::Failure::NotText;
            return result;
        }
    } else {
        // Tested on the bytes, before any decoding. UTF-16 without its mark fails here as soon as
        // it holds an ASCII letter, since one of that letter's two bytes is zero.
        if (!IsText(bytes)) {
            result.failure = CsvRows::Failure::NotText;
            return result;
        }
        text = files::DecodeByContent(bytes);
    }
    // Chosen from the decoded text, so it works the same for every encoding; it then holds for the
    // whole file.
    const QChar separator = Separator(text);
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false; // the cell holds something, or a quote opened it
    int quoteRow = 0;
    // Closes the cell and tells whether the row is still within MaxImportColumns. The cell is
    // added before the count, so each caller must turn false into a failure.
    const auto endCell = [&] {
        row.append(cell);
        cell.clear();
        cellStarted = false;
        return row.size() <= MaxImportColumns;
    };
    const auto endRow = [&] {
        result.rows.append(row);
        row.clear();
    };
    // The rows read so far are dropped, so that a failed result never carries half a file.
    const auto failed = [&](CsvRows::Failure failure, int at) {
        result.failure = failure;
        result.row = at;
        result.rows.clear();
        return result;
    };
    // Counted from 1, with the header as row 1: the row being built is the one after those already
    // finished.
    const auto currentRow = [&] { return static_cast<int>(result.rows.size()) + 1; };
    const qsizetype size = text.size();
    const QStringView all(text);
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes stands for one: "say ""hi""" gives say "hi". This must
            // be tested before the single quote, which would close the cell.
            if (c == u'"' && i + 1 < size && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                // cellStarted stays true, so text after the closing quote joins the cell: "ab"cd
                // gives abcd, and a later quote in that cell is an ordinary character.
                quoted = false;
            } else {
                // Up to the next quote, in one piece.
                qsizetype end = text.indexOf(u'"', i);
                if (end < 0)
                    end = size;
                cell += all.sliced(i, end - i);
                // One short of the quote, because the loop's own step then lands on it. Without a
                // further quote, end is the text's size and the loop ends with quoted still set.
                i = end - 1;
            }
            continue;
        }
        if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            // Kept because a missing closing quote shows only at the end of the file, far from the
            // row where it was opened.
            quoteRow = currentRow();
        } else if (c == separator) {
            if (!endCell())
                return failed(CsvRows::Failure::TooManyColumns, currentRow());
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end; a CR or an LF alone ends the row too. Without the
            // skip, each CR LF would add an empty row.
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            if (!endCell())
                return failed(CsvRows::Failure::TooManyColumns, currentRow());
            endRow();
        } else {
            // Up to the next separator or line end, in one piece: a quote
            // inside a cell that has begun is an ordinary character.
            qsizetype end = i + 1;
            while (end < size && text.at(end) != separator && text.at(end) != u'\r' &&
                   text.at(end) != u'\n')
                ++end;
            cell += all.sliced(i, end - i);
            cellStarted = true;
            i = end - 1;
        }
    }
    if (quoted)
        return failed(CsvRows::Failure::UnclosedQuote, quoteRow);
    // The last row may lack its line break. "a,b," at the end of the file still gets its third,
    // empty cell because the row has begun; a file that ends in a line break gets no extra row.
    if (cellStarted || !row.isEmpty()) {
        if (!endCell())
            return failed(CsvRows::Failure::TooManyColumns, currentRow());
        endRow();
    }
    return result;
}

// A file that is too large comes back as success with *tooLarge set and no bytes, so callers must
// look at that flag before they use the bytes.
files::Status ReadImportFile(const QString& path, QByteArray& bytes, bool* tooLarge)
{
    *tooLarge = false;
    QFile file(path);
    // Separates a path that exists but is no regular file, such as a folder, from one that does
    // not exist.
    if (!QFileInfo(path).isFile())
        return files::Status::Failure(
            QFileInfo::exists(path) ? files::Problem::NotATextFile : files::Problem::Missing, path);
    if (!file.open(QIODevice::ReadOnly))
        return files::Status::Failure(files::Problem::CannotOpen, path, file.errorString());
    // One byte more than allowed tells a file that is too large, whatever its size says.
    bytes = file.read(MaxImportBytes + 1);
    if (bytes.size() > MaxImportBytes) {
        *tooLarge = true;
        bytes.clear();
        return files::Status::Success();
    }
    // Asked after the read, since a read that breaks off midway still returns the bytes it got.
    if (file.error() != QFileDevice::NoError)
        return files::Status::Failure(files::Problem::CannotRead, path, file.errorString());
    return files::Status::Success();
}

namespace {

// The usual names of other programs' columns, folded, for each field.
struct Synonyms
{
    // A field number, or DateAndStartRole for a column that fills two fields.
    int role;
    std::initializer_list<const char16_t*> names;
};
// Written without units: ProposeRoles looks a caption up as it stands first and then without its
// "(unit)".
const Synonyms UsualNames[] = {
    {1, {u"date", u"day", u"datum", u"jour", u"dive date", u"flight date"}},
    {2,
     {u"start", u"begin", u"time in", u"off block", u"off blocks", u"departure time", u"start time",
      u"début", u"heure de début", u"départ", u"heure de départ"}},
    {3,
     {u"end", u"time out", u"on block", u"on blocks", u"arrival time", u"end time", u"fin",
      u"heure de fin", u"arrivée", u"heure d'arrivée"}},
    {store::DurationField,
     {u"duration", u"total time", u"dive time", u"bottom time", u"block time", u"flight time",
      u"durée", u"temps", u"temps de plongée", u"temps total"}},
    {4,
     {u"place", u"site", u"location", u"dive site", u"route", u"lieu", u"endroit",
      u"site de plongée", u"departure"}},
    {12, {u"arrival"}},
    {DateAndStartRole,
     {u"date and time", u"date/time", u"datetime", u"date time", u"start date", u"date et heure",
      u"date/heure"}},
    {5, {u"notes", u"note", u"comments", u"comment", u"remarks", u"commentaires", u"remarques"}},
    {14, {u"buddy", u"buddies", u"participants", u"crew", u"binôme", u"équipage", u"palanquée"}},
};

// The form in which captions are compared: trimmed, inner white space reduced to single spaces,
// case folded. "  Dive   Time" becomes "dive time".
QString Folded(QStringView caption)
{
    return caption.toString().simplified().toCaseFolded();
}

// A caption without a trailing "(unit)": "Dive time (min)" is "Dive time".
QString WithoutUnit(const QString& folded)
{
    if (folded.endsWith(u')')) {
        const qsizetype open = folded.lastIndexOf(u'(');
        // Greater than zero, so that a caption that is nothing but "(min)" stays whole instead of
        // becoming empty. Only the last pair of brackets goes: "depth (max) (m)" becomes "depth
        // (max)".
        if (open > 0)
            return folded.first(open).trimmed();
    }
    return folded;
}

// The start and the end, which are times of day; the duration is read in another way and tested
// for separately.
bool IsTimeField(int k)
{
    return k == 2 || k == 3;
}

// Fields 5 to 11.
bool IsNoteLine(int k)
{
    return k >= NotesField && k < NotesField + 7;
}

// The code point as it is named: "U+1F422".
QString CodePoint(char32_t c)
{
    // At least four digits, padded with zeros: a bell character gives "U+0007".
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A text's first character the files cannot hold, or that no file should:
// a control character other than tab and line breaks.
struct BadCharacter
{
    bool control = false;
    QString character; // the character itself, none for a control character
    QString code;      // "U+1F422"
};
// Reports the first bad character only, and nullopt when there is none.
std::optional<BadCharacter> FindBadCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f)
            continue; // the common case, checked first
        // The control characters below the space, DEL, and U+0080 to U+009F. The last range looks
        // like Windows-1252 bytes but is not: byte 0x85 there is the ellipsis, which is U+2026,
        // while U+0085 is a control character.
        if ((u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || u == 0x7f ||
            (u >= 0x80 && u < 0xa0))
            return BadCharacter{true, {}, CodePoint(u)};
        // Looked at before the test for lone surrogates, so that an emoji is reported as one
        // character with its full code rather than as half a pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t whole = QChar::surrogateToUcs4(c, text[i + 1]);
            return BadCharacter{false, QString::fromUcs4(&whole, 1), CodePoint(whole)};
        }
        if (c.isSurrogate() || !files::IsWindows1252(c))
            return BadCharacter{false, QString(c), CodePoint(u)};
    }
    return std::nullopt;
}

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

QString JoinedLines(const QString& text)
{
    QString joined = text;
    // CR LF goes first; replaced one by one, the two characters would leave two spaces.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    joined.replace(u'\r', u' ');
    joined.replace(u'\n', u' ');
    return joined;
}

// A field's text as the duplicates compare it.
QString Compared(int k, const QString& text)
{
    // Dates and times are compared by their value, so two spellings of the same day or time match.
    // Text that cannot be read that way falls through to the folded comparison at the end.
    if (k == 1) {
        if (const auto date = totals::ReadDate(text))
            return date->toString(Qt::ISODate);
    } else if (IsTimeField(k)) {
        if (const auto minutes = ReadClockTime(text))
            return QString::number(*minutes);
    } else if (k == store::DurationField) {
        if (const auto minutes = ReadDuration(text, DurationUnit::HoursMinutes))
            return QString::number(*minutes);
    }
    return text.simplified().toCaseFolded();
}

// The fields a column's role fills: the first field and the start for a
// date and a time, else its own (twice).
std::array<int, 2> FieldsOf(int role)
{
    // Two fields for every role, so that callers need no special case. They must test both before
    // marking either: for a plain role the second is the first again and would look taken already.
    return role == DateAndStartRole ? std::array<int, 2>{1, 2} : std::array<int, 2>{role, role};
}

// A date and a time of day in one cell, as spreadsheets and databases write
// them ("2025-01-03 08:00:00", "2025-01-03T08:00", "1/3/2025 8:00 AM"): the
// text before the first space or "T" after a digit, and the rest.
std::pair<QString, QString> SplitDateAndTime(const QString& cell)
{
    const QString text = cell.trimmed();
    // Starts at 1 because the character before is looked at. In "2025-01-03T08:00" the T at index
    // 10 follows a digit, which gives "2025-01-03" and "08:00". Without such a place the whole
    // text is the date and the time is empty.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if ((text[i] == u' ' || text[i] == u'T') && text[i - 1].isDigit())
            return {text.first(i), text.sliced(i + 1).trimmed()};
    }
    return {text, {}};
}

// An entry's times as the duplicates compare them: one side may give start
// and end, the other start and duration, for the same flight or dive.
store::Entry WithTimesCompleted(store::Entry entry)
{
    // Without a readable start neither of the other two can be worked out, and the entry is
    // compared as it stands.
    const auto start = ReadClockTime(entry.Field(2));
    if (!start)
        return entry;
    if (entry.Field(3).trimmed().isEmpty()) {
        // Wraps past midnight: 23:30 is 1410 minutes, and with 60 more that is 1470, which modulo
        // 1440 is 30, so the end becomes 00:30.
        if (const auto minutes =
                ReadDuration(entry.Field(store::DurationField), DurationUnit::HoursMinutes))
            entry.Field(3) = WriteMinutes((*start + *minutes) % (24 * 60));
    } else if (entry.Field(store::DurationField).trimmed().isEmpty() &&
               ReadClockTime(entry.Field(3))) {
        entry.Field(store::DurationField) = totals::ComputeDuration(entry.Field(2), entry.Field(3));
    }
    return entry;
}

// Both sides of a comparison must be keyed with the same list of fields. The unit separator U+001F
// after each field keeps "a" and "bc" apart from "ab" and "c". The completed times live in a copy;
// the given entry does not change.
QString DuplicateKey(const store::Entry& given, const std::vector<int>& fields)
{
    const store::Entry entry = WithTimesCompleted(given);
    QString key;
    for (const int k : fields)
        key += Compared(k, entry.Field(k)) + QChar(0x1f);
    return key;
}

} // namespace

// Captions for rows without a header of their own: "#1", "#2" and so on, up to the widest row.
// FindColumn takes names of the same form.
QStringList NumberedHeader(const CsvRows& rows)
{
    qsizetype columns = 0;
    for (const QStringList& row : rows.rows)
        columns = std::max(columns, row.size());
    QStringList header;
    for (qsizetype c = 1; c <= columns; ++c)
        header.append(QStringLiteral("#%1").arg(c));
    return header;
}

// Gives each column the role its caption is known by, or LeftOut. No field is given out twice: the
// first column from the left keeps it, and a later one is left out and marked in repeated, which
// must have an element for each column when it is passed.
std::vector<int> ProposeRoles(const QStringList& fileHeader, const QList<QStringList>& headers,
                              std::vector<bool>* repeated)
{
    // Each caption of the known headers names a column of the export: the
    // entry number (0), a field (1 to 15) or the print flag (16). The first
    // header to name a caption decides it; the usual names come last.
    QHash<QString, int> roles;
    // A later insert replaces an earlier one, so what goes in first counts least.
    for (const Synonyms& synonyms : UsualNames) {
        for (const char16_t* name : synonyms.names)
            roles.insert(Folded(QStringView(name)), synonyms.role);
    }
    for (auto header = headers.rbegin(); header != headers.rend(); ++header) {
        // In reverse order: the first header's captions are written last and stay.
        for (int column = 0; column < header->size() && column < ColumnsOfExport; ++column) {
            // The position of a caption in a known header is its role, which is why those headers
            // must keep the order of the export.
            roles.insert(Folded(header->at(column)), column);
            // The notes' caption alone, as a label file has it, names the first note line.
            if (column == NotesField) {
                // Header writes the first note line as the notes caption and " 1"; without those
                // two characters the bare caption is left. An empty one is not entered, or columns
                // without a caption would become notes.
                QString notes = header->at(column);
                notes.chop(2); // " 1"
                if (!notes.trimmed().isEmpty())
                    roles.insert(Folded(notes), column);
            }
        }
    }
    std::vector<int> result(static_cast<std::size_t>(fileHeader.size()), LeftOut);
    std::array<bool, ColumnsOfExport> taken{};
    for (int column = 0; column < fileHeader.size(); ++column) {
        const QString folded = Folded(fileHeader[column]);
        // The full caption comes first, so that a known caption which itself ends in brackets is
        // found before its shortened form.
        auto found = roles.constFind(folded);
        if (found == roles.constEnd())
            found = roles.constFind(WithoutUnit(folded));
        if (found == roles.constEnd())
            continue;
        // A date and a time in one column take the first field and the start.
        const std::array<int, 2> fields = FieldsOf(found.value());
        // A column with date and time is refused when either field is gone: after a "Date" column,
        // "Date and time" is left out as a whole.
        if (std::any_of(fields.begin(), fields.end(),
                        [&](int field) { return taken[static_cast<std::size_t>(field)]; })) {
            if (repeated)
                repeated->at(static_cast<std::size_t>(column)) = true;
            continue;
        }
        for (const int field : fields)
            taken[static_cast<std::size_t>(field)] = true;
        result[static_cast<std::size_t>(column)] = found.value();
    }
    return result;
}

// Gives an index from 0, or -1 when nothing matches. Of several columns with the same caption the
// first is taken.
int FindColumn(const QStringList& fileHeader, const QString& name)
{
    // "#3" is the third column, index 2. A name that begins with # is read as a number and nothing
    // else; it is not looked up among the captions.
    if (name.startsWith(u'#')) {
        bool number = false;
        const int k = name.sliced(1).toInt(&number);
        return number && k >= 1 && k <= fileHeader.size() ? k - 1 : -1;
    }
    const QString folded = Folded(name);
    for (int c = 0; c < fileHeader.size(); ++c) {
        if (Folded(fileHeader[c]) == folded)
            return c;
    }
    return -1;
}

// The same captions in the same order give the same key, whatever their case and spacing. A change
// to the folding, the separator or the digest changes every key, and choices kept under the
// earlier ones would no longer be found.
QString HeaderKey(const QStringList& fileHeader)
{
    QStringList folded;
    for (const QString& caption : fileHeader)
        folded.append(Folded(caption));
    return QStringLiteral("Columns ") +
           QString::fromLatin1(
               QCryptographicHash::hash(folded.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1)
                   .toHex()
                   .left(16));
}

// One number for each column, in column order; ReadRoles takes this form back.
QString WriteRoles(const std::vector<int>& roles)
{
    QStringList written;
    for (const int role : roles)
        written.append(QString::number(role));
    return written.join(QLatin1Char(','));
}

// Takes the whole list or none of it: a wrong count, a number out of range or a field given twice
// yields nullopt, so the roles returned can be used as they are.
std::optional<std::vector<int>> ReadRoles(const QString& text, int columns)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != columns)
        return std::nullopt;
    std::vector<int> roles;
    std::array<bool, ColumnsOfExport> taken{};
    for (const QString& part : parts) {
        bool ok = false;
        const int role = part.trimmed().toInt(&ok);
        // The range must be checked before the role is used as an index further down.
        if (!ok || role < LeftOut || role > DateAndStartRole)
            return std::nullopt;
        // Any number of columns may be left out, so LeftOut takes up no place.
        if (role != LeftOut) {
            const std::array<int, 2> fields = FieldsOf(role);
            for (const int field : fields) {
                if (taken[static_cast<std::size_t>(field)])
                    return std::nullopt;
            }
            for (const int field : fields)
                taken[static_cast<std::size_t>(field)] = true;
        }
        roles.push_back(role);
    }
    return roles;
}

// The order matters: the caller's own labels come first, because ProposeRoles lets the first
// header that names a caption decide its role.
QList<QStringList> KnownHeaders(const labels::LabelSet& labels)
{
    return {Header(labels), Header(labels::BuiltInLabels(QStringLiteral("F"))),
            Header(labels::BuiltInLabels(QStringLiteral("E")))};
}

// Works only on its arguments and returns everything it finds. A refusal ends the planning early,
// and the plan then holds just what was settled up to that point. A row with a problem is left out
// while the others go on; warnings leave their rows in.
ImportPlan PlanImport(const CsvRows& csv, const ImportTarget& target, const ImportChoices& choices)
{
    ImportPlan plan;
    plan.diveRows = choices.fromDiveLog;
    plan.blankCount = static_cast<int>(std::count(target.blank.begin(), target.blank.end(), true));
    switch (csv.failure) {
    case CsvRows::Failure::None:
        break;
    case CsvRows::Failure::NotText:
        plan.refusal = ImportPlan::Refusal::NotText;
        return plan;
    case CsvRows::Failure::UnclosedQuote:
        plan.refusal = ImportPlan::Refusal::UnclosedQuote;
        plan.refusalRow = csv.row;
        return plan;
    case CsvRows::Failure::TooManyColumns:
        plan.refusal = ImportPlan::Refusal::TooManyColumns;
        plan.refusalRow = csv.row;
        return plan;
    }
    // An empty list when there are no rows at all: no column then names a field, and the plan ends
    // in NoHeader.
    plan.fileHeader = csv.rows.value(0);
    const int columns = static_cast<int>(plan.fileHeader.size());
    std::vector<bool> repeated(static_cast<std::size_t>(columns), false);
    const std::vector<int> proposed = ProposeRoles(plan.fileHeader, target.headers, &repeated);
    // Chosen roles count only when there is one for each column of this file; otherwise the
    // proposed ones are used.
    const bool chosen = choices.roles && static_cast<int>(choices.roles->size()) == columns;
    plan.roles = chosen ? *choices.roles : proposed;
    plan.hasValues.assign(static_cast<std::size_t>(columns), false);
    for (int r = 1; r < csv.rows.size(); ++r) {
        // Stops at the header's width; cells beyond it have no caption and get their own warning
        // in the row loop.
        for (int column = 0; column < std::min<int>(columns, csv.rows[r].size()); ++column) {
            if (!QStringView(csv.rows[r][column]).trimmed().isEmpty())
                plan.hasValues[static_cast<std::size_t>(column)] = true;
        }
    }
    // The field of each role, and each field's column.
    std::array<int, ColumnsOfExport> columnOf{};
    // -1 means that no column fills the field; index 0 is a real column.
    columnOf.fill(-1);
    bool namesAField = false;
    for (int column = 0; column < columns; ++column) {
        const int role = plan.roles[static_cast<std::size_t>(column)];
        const QString& caption = plan.fileHeader[column];
        if (role == LeftOut) {
            const bool holds = plan.hasValues[static_cast<std::size_t>(column)];
            // A dive log's column without a value is no column of the file's.
            if (choices.fromDiveLog && !holds)
                continue;
            // A column whose caption the import knows, left out by a choice
            // (the dialog's, the command line's, the one kept for this
            // header), is said as left out, not as unknown.
            const bool known =
                choices.fromDiveLog || proposed[static_cast<std::size_t>(column)] != LeftOut;
            const ImportIssue::Kind kind = repeated[static_cast<std::size_t>(column)]
                                               ? ImportIssue::Kind::DuplicateColumn
                                           : chosen && known ? ImportIssue::Kind::ColumnLeftOut
                                                             : ImportIssue::Kind::UnknownColumn;
            // A column with neither caption nor values, as a trailing separator makes it, is
            // passed over without a word.
            if (!caption.trimmed().isEmpty() || holds)
                plan.warnings.push_back({kind, 1, caption, caption, 0, {}});
            continue;
        }
        // A date and a time in one column give the first field and the start.
        const std::array<int, 2> fields = FieldsOf(role);
        // Proposed roles never share a field, so this catches chosen ones that do.
        if (std::any_of(fields.begin(), fields.end(), [&](int field) {
                return columnOf[static_cast<std::size_t>(field)] >= 0;
            })) {
            plan.warnings.push_back(
                {ImportIssue::Kind::DuplicateColumn, 1, caption, caption, 0, {}});
            // Reset so that the row loop skips the column; its cells would otherwise overwrite
            // those of the column that came first.
            plan.roles[static_cast<std::size_t>(column)] = LeftOut;
            continue;
        }
        for (const int field : fields)
            columnOf[static_cast<std::size_t>(field)] = column;
        // Numbers and flags alone make no entry: at least one column must fill a field.
        if (role != NumberRole && role != FlagRole)
            namesAField = true;
    }
    if (!namesAField) {
        plan.refusal = ImportPlan::Refusal::NoHeader;
        return plan;
    }
    plan.hasDuration = columnOf[store::DurationField] >= 0;
    // Our own export: its columns in its order, each where the header put it.
    plan.ownExport =
        columns >= ColumnsOfExport &&
        std::any_of(target.headers.begin(), target.headers.end(), [&](const QStringList& known) {
            // Only a full header of 17 captions can be matched; the file itself may have more
            // columns after those.
            if (known.size() != ColumnsOfExport)
                return false;
            for (int c = 0; c < ColumnsOfExport; ++c)
                if (Folded(plan.fileHeader[c]) != Folded(known[c]))
                    return false;
            return true;
        });
    // The captions alone are not enough: a chosen role that departs from the export's order turns
    // this off, and the cells are then read like those of any other file.
    for (int c = 0; plan.ownExport && c < ColumnsOfExport; ++c)
        plan.ownExport = plan.roles[static_cast<std::size_t>(c)] == c;
    // The cells of a role's column below the header, empty text where a row is too short; an empty
    // list when no column has the role.
    const auto columnValues = [&](int role) {
        QStringList values;
        const int column = columnOf[static_cast<std::size_t>(role)];
        for (int r = 1; column >= 0 && r < csv.rows.size(); ++r)
            values.append(csv.rows[r].value(column));
        return values;
    };

    // How the dates read.
    const QStringList dates = columnValues(1);
    const DateOrderEvidence evidence = WeighDateOrder(dates);
    plan.dateOrderConflict = evidence.Conflicting();
    // A choice comes before the evidence, and the evidence before the locale. Only the last of
    // these marks the order as uncertain.
    if (choices.dateOrder) {
        plan.dateOrder = *choices.dateOrder;
    } else if (const auto certain = evidence.Certain()) {
        plan.dateOrder = *certain;
    } else {
        plan.dateOrder = target.localeOrder;
        plan.dateOrderCertain = false;
    }
    for (const QString& value : dates) {
        const auto read = ReadDateInOrder(value, plan.dateOrder);
        if (!read)
            continue;
        if (plan.dateExample.isEmpty() || !ReadDateInOrder(value, DateOrder::YearFirst)) {
            // The most useful example is one where the order matters: 03/04/2025 is 3 April or 4
            // March, while 04/04/2025 is the same day either way. The first readable date serves
            // until such a one turns up.
            const bool telling = !ReadDateInOrder(value, DateOrder::YearFirst) &&
                                 ReadDateInOrder(value, DateOrder::DayFirst) !=
                                     ReadDateInOrder(value, DateOrder::MonthFirst);
            if (plan.dateExample.isEmpty() || telling) {
                plan.dateExample = value.trimmed();
                plan.dateExampleRead = *read;
            }
            if (telling)
                break;
        }
    }
    if (plan.ownExport) {
        // Its dates go in as stored: no order to read them in.
        plan.dateOrderCertain = true;
        plan.dateOrderConflict = false;
        // Without an example DescribeReading says nothing about dates.
        plan.dateExample.clear();
    }
    const QString dateForm =
        target.dateForm.isEmpty() ? QStringLiteral("dd/MM/yyyy") : target.dateForm;
    // How the durations read: as chosen, as the header names them, as values
    // that read one way only show them, or as our own export and the label
    // file's caption write them; never a guess unseen.
    plan.durationUnitChosen = choices.durationUnit.has_value();
    if (plan.hasDuration) {
        const QStringList values = columnValues(store::DurationField);
        for (const QString& value : values) {
            if (!value.trimmed().isEmpty()) {
                plan.durationExample = value.trimmed();
                break;
            }
        }
        // hasDuration guarantees that the index is not -1.
        const QString& caption = plan.fileHeader[columnOf[store::DurationField]];
        const std::optional<DurationUnit> named = UnitOfHeader(caption, values);
        const std::optional<DurationUnit> shown = UnitOnlyValuesShow(values);
        const bool ours = std::any_of(
            target.headers.begin(), target.headers.end(), [&](const QStringList& known) {
                return Folded(known.value(store::DurationField)) == Folded(caption);
            });
        // The caption names one unit and the values can only be another. A choice settles it;
        // otherwise DescribePlan refuses the import.
        plan.durationUnitConflict = !plan.durationUnitChosen && named && shown && *named != *shown;
        // First match wins: the choice, the caption, the values, the logbook's own caption, and
        // last a guess, with hours and minutes when even that gives nothing.
        plan.durationUnit = choices.durationUnit ? *choices.durationUnit
                            : named              ? *named
                            : shown              ? *shown
                            : ours               ? DurationUnit::HoursMinutes
                                   : GuessDurationUnit(values).value_or(DurationUnit::HoursMinutes);
        // Uncertain only when it rests on a guess or on a conflict. With no duration in the file
        // there is nothing to doubt.
        plan.durationUnitCertain =
            !plan.durationUnitConflict &&
            (plan.durationUnitChosen || named || shown || ours || plan.durationExample.isEmpty());
    }

    // The note lines a notes column flows over: up to the next one placed.
    std::array<int, ColumnsOfExport> flowEnd{};
    // The end is exclusive. With columns for fields 5 and 8, the text of 5 may run over 5, 6 and 7
    // (end 8), and that of 8 over 8 to 11 (end 12).
    for (int k = NotesField; k < NotesField + 7; ++k) {
        int end = k + 1;
        while (end < NotesField + 7 && columnOf[static_cast<std::size_t>(end)] < 0)
            ++end;
        flowEnd[static_cast<std::size_t>(k)] = end;
    }
    // The fields the duplicates compare: every field a column fills.
    std::vector<int> compared;
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        // A note line without a column counts as filled when a notes column comes before it, since
        // that column's text may flow into it.
        const bool filled =
            columnOf[static_cast<std::size_t>(k)] >= 0 ||
            (IsNoteLine(k) && std::any_of(std::begin(columnOf) + NotesField,
                                          std::begin(columnOf) + k, [](int c) { return c >= 0; }));
        if (filled)
            compared.push_back(k);
    }
    // A second, looser key: date, start, end and field 4. It finds an entry whose other fields,
    // such as the notes, were changed since. It is used only when the file has dates and either
    // starts or field 4.
    std::vector<int> sameDay{1, 2, 3, 4};
    const bool bySameDay = columnOf[1] >= 0 && (columnOf[2] >= 0 || columnOf[4] >= 0);
    // The pointers lead into target.existing and serve only while planning; the plan gets copies
    // of what it needs from them.
    QHash<QString, const KnownEntry*> known;
    QHash<QString, const KnownEntry*> knownDays;
    for (const KnownEntry& entry : target.existing) {
        known.insert(DuplicateKey(entry.entry, compared), &entry);
        if (bySameDay && totals::ReadDate(entry.entry.Field(1)))
            knownDays.insert(DuplicateKey(entry.entry, sameDay), &entry);
    }

    // entries, numbers and rowsOf run in parallel: whatever adds to one must add to all three.
    std::vector<store::Entry> entries;
    std::vector<int> numbers; // each entry's number in the file, or 0
    std::vector<int> rowsOf;
    QHash<QString, int> startsSeen; // a dive log's dates and starts, with their first row
    // Row 0 is the header.
    for (int r = 1; r < csv.rows.size(); ++r) {
        const QStringList& cells = csv.rows[r];
        if (IsEmptyRow(cells))
            continue; // the empty rows a spreadsheet leaves at the end
        // The file's own row: below its header, or from 1 when the header was added.
        const int fileRow = choices.headerAdded ? r : r + 1;
        store::Entry entry;
        // A problem clears this but the row is read on, so that the user learns of all its
        // problems at once. The row is dropped further down.
        bool fits = true;
        // Set by cells that fill a field, not by a number or a flag.
        bool anything = false;
        // 0 when the file gives none, -1 when it gives one that cannot be used.
        int number = 0;
        QStringList intoNotes;   // times kept as note lines
        bool timeUnread = false; // then no duration is computed from the other
        const auto problem = [&](ImportIssue::Kind kind, const QString& caption,
                                 const QString& detail, int limit = 0) {
            plan.problems.push_back({kind, fileRow, caption, detail, limit, {}});
            fits = false;
        };
        const auto warn = [&](ImportIssue::Kind kind, const QString& caption, const QString& detail,
                              int limit = 0, const QString& extra = {}) {
            plan.warnings.push_back({kind, fileRow, caption, detail, limit, extra});
        };
        if (std::any_of(cells.begin() + std::min<qsizetype>(columns, cells.size()), cells.end(),
                        [](const QString& cell) { return !QStringView(cell).trimmed().isEmpty(); }))
            warn(ImportIssue::Kind::ExtraCells, {}, {});
        // Held apart from the entry until it has been compared with the start and the end.
        QString fileDuration;
        // Each cell with its role; a date and a time in one cell are two.
        struct Placed
        {
            int role;
            QString text;
            // Refers into plan.fileHeader, which must not change while a row is being read.
            const QString& caption;
        };
        std::vector<Placed> placedCells;
        for (int column = 0; column < std::min<int>(columns, cells.size()); ++column) {
            const int role = plan.roles[static_cast<std::size_t>(column)];
            const QString& caption = plan.fileHeader[column];
            if (role != DateAndStartRole) {
                placedCells.push_back({role, cells[column], caption});
                continue;
            }
            const auto [date, time] = SplitDateAndTime(cells[column]);
            placedCells.push_back({1, date, caption});
            placedCells.push_back({2, time, caption});
        }
        for (const Placed& cell : placedCells) {
            const int role = cell.role;
            const QString& text = cell.text;
            const QString& caption = cell.caption;
            if (role == LeftOut || QStringView(text).trimmed().isEmpty())
                continue;
            if (role == NumberRole) {
                bool ok = false;
                number = QStringView(text).trimmed().toInt(&ok);
                // Keeps usable numbers within 1 and the capacity; the placing below uses them as
                // indices.
                if (!ok || number < 1 || number > store::EntryCapacity)
                    number = -1;
                continue;
            }
            if (role == FlagRole) {
                // "1" sets the flag. Anything else leaves it as a new entry has it, with a warning
                // unless it is "0".
                const QString flag = text.trimmed();
                if (flag == QLatin1String("1"))
                    entry.printFlag = 1;
                else if (flag != QLatin1String("0"))
                    warn(ImportIssue::Kind::NotAFlag, caption, text);
                continue;
            }
            anything = true;
            if (plan.ownExport) {
                // As stored: only what no record can hold is refused.
                if (!files::EncodeWindows1252(text)) {
                    // Looks for the character to name; when none is found the whole text is shown
                    // instead.
                    const auto bad = FindBadCharacter(text);
                    problem(ImportIssue::Kind::Unencodable, caption, bad ? bad->character : text);
                } else if (text.size() > store::FieldWidth) {
                    problem(ImportIssue::Kind::TooLong, caption, QString::number(text.size()),
                            store::FieldWidth);
                } else {
                    entry.Field(role) = text;
                }
                continue;
            }
            if (const auto bad = FindBadCharacter(text)) {
                plan.problems.push_back({bad->control ? ImportIssue::Kind::ControlCharacter
                                                      : ImportIssue::Kind::Unencodable,
                                         fileRow, caption, bad->character, 0, bad->code});
                fits = false;
                continue;
            }
            const int k = role;
            if (IsNoteLine(k)) {
                // The text is broken into lines and laid into the fields from k on. The first line
                // that reaches end becomes a problem that quotes everything from there on, so
                // nothing is cut off in silence.
                const int end = flowEnd[static_cast<std::size_t>(k)];
                const QStringList lines = FlowText(text, store::EditLimit(k));
                for (int i = 0; i < lines.size(); ++i) {
                    if (k + i >= end) {
                        problem(ImportIssue::Kind::NotesOverflow, caption,
                                lines.mid(i).join(QLatin1Char(' ')));
                        break;
                    }
                    entry.Field(k + i) = lines[i];
                }
                continue;
            }
            if (IsTimeField(k) || k == store::DurationField) {
                const auto minutes = k == store::DurationField
                                         ? ReadDuration(text, plan.durationUnit)
                                         : ReadClockTime(text);
                // A time of day must lie below 1440 minutes, so 24:00 is no start or end; a
                // duration may be longer.
                if (minutes && (k == store::DurationField || *minutes < 24 * 60)) {
                    (k == store::DurationField ? fileDuration : entry.Field(k)) =
                        WriteMinutes(*minutes);
                } else if (choices.unreadTimesIntoNotes) {
                    timeUnread = true;
                    // The caption goes along so that the note still tells what it was: "Start:
                    // about noon".
                    intoNotes.append(caption.simplified() + QStringLiteral(": ") +
                                     JoinedLines(text).simplified());
                    warn(ImportIssue::Kind::TimeIntoNotes, caption, text);
                } else {
                    problem(k == store::DurationField ? ImportIssue::Kind::NotADuration
                                                      : ImportIssue::Kind::NotATime,
                            caption, text);
                }
                continue;
            }
            QString value = text;
            if (HasLineBreak(value)) {
                // Done before the date is read and the length is measured, so that both work on
                // the text that will be stored.
                value = JoinedLines(value);
                warn(ImportIssue::Kind::LineBreakJoined, caption, {});
            }
            if (k == 1) {
                if (const auto date = ReadDateInOrder(value, plan.dateOrder)) {
                    plan.twoDigitYears += HasTwoDigitYear(value) ? 1 : 0;
                    // Written in the logbook's own form. A date that cannot be read is kept as
                    // typed, with a warning.
                    value = WriteDate(*date, dateForm);
                } else
                    warn(ImportIssue::Kind::NotADate, caption, value);
            }
            // The hard limit: what exceeds the stored field is refused. The edit limit below is
            // softer, as the record can hold such a text; it refuses only a dive log's value and
            // otherwise warns.
            if (value.size() > store::FieldWidth) {
                problem(ImportIssue::Kind::TooLong, caption, QString::number(value.size()),
                        store::FieldWidth);
                continue;
            }
            if (value.size() > store::EditLimit(k)) {
                if (choices.fromDiveLog) {
                    problem(ImportIssue::Kind::LongerThanBox, caption,
                            QString::number(value.size()), store::EditLimit(k));
                    continue;
                }
                warn(ImportIssue::Kind::LongerThanBox, caption, QString::number(value.size()),
                     store::EditLimit(k));
            }
            entry.Field(k) = value;
        }
        // A row with just a number or a flag makes no entry and is not counted as read.
        if (!anything) {
            warn(ImportIssue::Kind::NothingToImport, {}, {});
            continue;
        }
        // Counted before the row is known to fit, so NoRows means that no row held anything, not
        // that all had problems.
        ++plan.rowsRead;
        if (choices.fromDiveLog && entry.Field(1).isEmpty())
            problem(ImportIssue::Kind::NoDate, {}, {});
        // An export goes back in as it was: no duration is computed or compared, and no duplicates
        // are looked for.
        if (plan.ownExport) {
            if (!fits)
                continue;
            entries.push_back(std::move(entry));
            numbers.push_back(number);
            rowsOf.push_back(fileRow);
            continue;
        }
        // Times kept as text go into the first empty note lines.
        for (const QString& note : intoNotes) {
            // Runs after all cells are in, so that a notes column further to the right has already
            // taken its lines.
            int k = NotesField;
            while (k < NotesField + 7 && !entry.Field(k).isEmpty())
                ++k;
            if (k == NotesField + 7 || note.size() > store::FieldWidth) {
                problem(ImportIssue::Kind::NotesOverflow, {}, note);
                break;
            }
            entry.Field(k) = note;
        }
        // The duration: as a leave computes it from the times, or the file's.
        const bool bothTimes = !entry.Field(2).isEmpty() && !entry.Field(3).isEmpty();
        if (!fileDuration.isEmpty()) {
            const QString fromTimes =
                bothTimes ? totals::ComputeDuration(entry.Field(2), entry.Field(3)) : QString();
            // Times of 08:00 and 09:30 give 01:30, so a file that says 01:35 disagrees. An empty
            // result from the times counts as zero and thus agrees with 00:00.
            const bool disagree =
                bothTimes && ReadDuration(fromTimes, DurationUnit::HoursMinutes).value_or(0) !=
                                 ReadDuration(fileDuration, DurationUnit::HoursMinutes);
            if (disagree) {
                ++plan.disagreements;
                // The limit serves as a flag here: 1 when the file's duration is kept, 0 when the
                // one from the times is. DescribePlan picks its sentence by it.
                warn(ImportIssue::Kind::DurationDisagrees,
                     plan.fileHeader[columnOf[store::DurationField]], fileDuration,
                     choices.durationFromFile ? 1 : 0,
                     fromTimes.isEmpty() ? QStringLiteral("00:00") : fromTimes);
            }
            entry.Field(store::DurationField) =
                disagree && !choices.durationFromFile ? fromTimes : fileDuration;
        } else if (!timeUnread) {
            // Reached only when the file gives no duration and each time given could be read; a
            // time moved into the notes must not lead to a duration from the other one.
            entry = totals::WithTypedTimes(std::move(entry), true, true);
        }
        if (!fits)
            continue;
        // Compared after the times are filled in, against the entries already in the logbooks and
        // not against other rows of this file.
        const KnownEntry* repeated =
            known.isEmpty() ? nullptr : known.value(DuplicateKey(entry, compared));
        if (!repeated && !knownDays.isEmpty() && totals::ReadDate(entry.Field(1)))
            repeated = knownDays.value(DuplicateKey(entry, sameDay));
        if (repeated) {
            ++plan.duplicates;
            if (!choices.keepDuplicates) {
                // For duplicates the detail is the logbook and the limit is the entry's number,
                // its position counted from 1.
                problem(ImportIssue::Kind::Duplicate, {}, repeated->logbook,
                        repeated->position + 1);
                continue;
            }
            warn(ImportIssue::Kind::DuplicateKept, {}, repeated->logbook, repeated->position + 1);
        }
        // Two dives of a dive log at the same date and time both go in (a
        // dive computer's and the diver's own record, perhaps): said.
        if (choices.fromDiveLog && !entry.Field(1).isEmpty() && !entry.Field(2).isEmpty()) {
            const QString when = entry.Field(1) + QChar(0x1f) + entry.Field(2);
            // 0 means not seen, as file rows start at 1. The warning takes one off because dives
            // are counted below the header: row 2 is dive 1.
            if (const int earlier = startsSeen.value(when, 0); earlier > 0)
                warn(ImportIssue::Kind::SameStart, {}, {}, earlier - 1);
            else
                startsSeen.insert(when, fileRow);
        }
        entries.push_back(std::move(entry));
        numbers.push_back(number);
        rowsOf.push_back(fileRow);
    }
    if (plan.rowsRead == 0) {
        plan.refusal = ImportPlan::Refusal::NoRows;
        return plan;
    }
    // Taken before any rows are cut, since the message for DoesNotFit names the full count.
    plan.rowsGoingIn = static_cast<int>(entries.size());

    // To their own numbers when the file has them and those entries are blank.
    if (columnOf[NumberRole] >= 0) {
        std::vector<bool> seen(store::EntryCapacity, false);
        plan.ownNumbers = true;
        // All or nothing: the first number that is missing, repeated or not blank ends the loop,
        // and the reason kept is that one. No entry then goes to its own number.
        for (std::size_t i = 0; i < entries.size() && plan.ownNumbers; ++i) {
            const int n = numbers[i];
            // Taken back for each entry and given again only when its number passes all three
            // tests.
            plan.ownNumbers = false;
            if (n <= 0) {
                plan.numbersUnused = ImportPlan::NumbersUnused::Unreadable;
                plan.numbersRow = rowsOf[i];
            } else if (seen[static_cast<std::size_t>(n - 1)]) {
                plan.numbersUnused = ImportPlan::NumbersUnused::Repeated;
                plan.numbersRow = rowsOf[i];
            } else if (!target.blank.at(static_cast<std::size_t>(n - 1))) {
                // The caller's list must cover every position up to the capacity: at throws for a
                // number beyond its end.
                plan.numbersUnused = ImportPlan::NumbersUnused::NotBlank;
                plan.numbersEntry = n;
            } else {
                seen[static_cast<std::size_t>(n - 1)] = true;
                plan.ownNumbers = true;
            }
        }
    }
    if (plan.ownNumbers) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            plan.placed.emplace_back(numbers[i] - 1, std::move(entries[i]));
        // By position, because EntryRanges joins neighbours and needs them in rising order.
        std::sort(plan.placed.begin(), plan.placed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return plan;
    }
    if (entries.size() > static_cast<std::size_t>(plan.blankCount)) {
        // With no blank entry at all there is nothing to fit, and the plan is refused whatever was
        // chosen.
        if (!choices.onlyWhatFits || plan.blankCount == 0) {
            plan.refusal = ImportPlan::Refusal::DoesNotFit;
            return plan;
        }
        // The first rows that fit go in; the rest wait for the next logbook.
        plan.leftForLater = static_cast<int>(entries.size()) - plan.blankCount;
        // With 120 rows and 100 blank entries, the first 100 stay and leftForLater is 20; that
        // count must be taken before this cut.
        entries.resize(static_cast<std::size_t>(plan.blankCount));
    }
    plan.placed.reserve(entries.size());
    std::size_t next = 0;
    // Fills the blank positions from the lowest up in the order of the file, stepping over those
    // in use.
    for (int p = 0; p < static_cast<int>(target.blank.size()) && next < entries.size(); ++p) {
        if (target.blank[static_cast<std::size_t>(p)])
            plan.placed.emplace_back(p, std::move(entries[next++]));
    }
    return plan;
}

// The short way from bytes to a plan, with default choices and no existing entries to compare
// with. The size is checked here because ReadCsv sets no limit of its own.
ImportPlan PlanImport(const QByteArray& bytes, const QList<QStringList>& headers,
                      const std::vector<int>& blankPositions)
{
    if (bytes.size() > MaxImportBytes) {
        ImportPlan plan;
        plan.refusal = ImportPlan::Refusal::TooLarge;
        return plan;
    }
    ImportTarget target;
    target.headers = headers;
    target.blank.assign(store::EntryCapacity, false);
    // Positions count from 0; one outside the capacity makes at throw.
    for (const int p : blankPositions)
        target.blank.at(static_cast<std::size_t>(p)) = true;
    return PlanImport(ReadCsv(bytes), target);
}

// Tells how dates and durations were understood, one sentence to a line; empty when the file gave
// neither.
QString DescribeReading(const ImportPlan& plan, const QString& languageCode)
{
    using M = labels::Message;
    const auto text = [&](M message, const QStringList& args = {}) {
        return labels::MessageText(message, languageCode, args);
    };
    QStringList lines;
    if (!plan.dateExample.isEmpty()) {
        const M order = plan.dateOrder == DateOrder::DayFirst     ? M::ImportDayFirst
                        : plan.dateOrder == DateOrder::MonthFirst ? M::ImportMonthFirst
                                                                  : M::ImportYearFirst;
        const QLocale locale(languageCode == QLatin1String("F") ? QLocale::French
                                                                : QLocale::English);
        lines.append(text(M::ImportDatesRead,
                          {text(order), plan.dateExample,
                           locale.toString(plan.dateExampleRead, QStringLiteral("d MMMM yyyy"))}));
        // A conflict is told in place of the uncertainty, not along with it.
        if (plan.dateOrderConflict)
            lines.append(text(M::ImportDatesConflict));
        else if (!plan.dateOrderCertain)
            lines.append(text(M::ImportDatesUncertain));
        if (plan.twoDigitYears > 0)
            lines.append(text(M::ImportTwoDigitYears, {QString::number(plan.twoDigitYears),
                                                       QString::number(totals::FirstTwoDigitYear),
                                                       QString::number(totals::LastTwoDigitYear)}));
    }
    if (plan.hasDuration) {
        const M unit = plan.durationUnit == DurationUnit::HoursMinutes ? M::ImportUnitHoursMinutes
                       : plan.durationUnit == DurationUnit::MinutesSeconds
                           ? M::ImportUnitMinutesSeconds
                       : plan.durationUnit == DurationUnit::Minutes ? M::ImportUnitMinutes
                                                                    : M::ImportUnitDecimalHours;
        lines.append(text(M::ImportDurationsRead, {text(unit)}));
        if (plan.durationUnitConflict)
            lines.append(text(M::ImportDurationUnitConflict, {plan.durationExample}));
        else if (!plan.durationUnitCertain) {
            // Shows the example beside what it was taken for, so a wrong unit is easy to see: "90"
            // read as minutes appears as 01:30.
            const std::optional<int> read = ReadDuration(plan.durationExample, plan.durationUnit);
            lines.append(text(M::ImportDurationUnitUncertain,
                              {plan.durationExample, read ? WriteMinutes(*read) : QString()}));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Most refusals return at once with a single sentence. The others go on to the numbers, the
// reading and the lists of problems and warnings. A negative listed shows every issue; otherwise
// it caps each list.
ImportReport DescribePlan(const ImportPlan& plan, const QString& fileName,
                          const QStringList& expectedHeader, const QString& languageCode,
                          int listed)
{
    using M = labels::Message;
    const auto text = [&](M message, const QStringList& args = {}) {
        return labels::MessageText(message, languageCode, args);
    };
    const QString file = labels::Shortened(fileName);
    ImportReport report;
    // Set beforehand, so that each early return below is a refusal; only the case without one may
    // clear it.
    report.refused = true;
    switch (plan.refusal) {
    case ImportPlan::Refusal::TooLarge:
        // The shift by 20 turns bytes into mebibytes: 5242880 becomes 5.
        report.text = text(M::ImportTooLarge, {file, QString::number(MaxImportBytes >> 20)});
        return report;
    case ImportPlan::Refusal::NotText:
        report.text = text(M::ImportNotText, {file});
        return report;
    case ImportPlan::Refusal::UnclosedQuote:
        report.text = text(M::ImportUnclosedQuote, {file, QString::number(plan.refusalRow)});
        return report;
    case ImportPlan::Refusal::TooManyColumns:
        report.text = text(M::ImportTooManyColumns, {file, QString::number(plan.refusalRow),
                                                     QString::number(MaxImportColumns)});
        return report;
    case ImportPlan::Refusal::NoHeader:
        report.text = text(M::ImportNoHeader, {file, expectedHeader.join(QStringLiteral(", "))});
        return report;
    case ImportPlan::Refusal::NoRows:
        report.text = text(M::ImportNoRows, {file});
        return report;
    case ImportPlan::Refusal::DoesNotFit:
        report.text = text(M::ImportDoesNotFit,
                           {QString::number(plan.rowsGoingIn), QString::number(plan.blankCount)});
        // No return here: the problems and warnings are still worth listing when the rows do not
        // fit.
        break;
    case ImportPlan::Refusal::None:
        // A header naming one unit over values of another: nothing is read as either.
        report.refused = plan.placed.empty() || plan.durationUnitConflict;
        if (report.refused)
            report.text = text(M::ImportNothingFits);
        else
            report.text = text(plan.ownNumbers ? M::ImportSummaryOwnNumbers : M::ImportSummary,
                               {QString::number(plan.placed.size()), EntryRanges(plan.placed)});
        if (!report.refused && plan.leftForLater > 0)
            report.text += QLatin1Char('\n') +
                           text(M::ImportLeftForLater, {QString::number(plan.leftForLater)});
        break;
    }
    // Tells why the file's own numbers were not used; a file without a column of numbers needs no
    // explanation.
    if (!plan.ownNumbers && plan.numbersUnused != ImportPlan::NumbersUnused::NoColumn) {
        switch (plan.numbersUnused) {
        case ImportPlan::NumbersUnused::NoColumn:
            break;
        case ImportPlan::NumbersUnused::Unreadable:
            report.text += QLatin1Char('\n') +
                           text(M::ImportNumbersUnreadable, {QString::number(plan.numbersRow)});
            break;
        case ImportPlan::NumbersUnused::Repeated:
            report.text += QLatin1Char('\n') +
                           text(M::ImportNumbersRepeated, {QString::number(plan.numbersRow)});
            break;
        case ImportPlan::NumbersUnused::NotBlank:
            report.text += QLatin1Char('\n') +
                           text(M::ImportNumbersNotBlank, {QString::number(plan.numbersEntry)});
            break;
        }
    }
    if (const QString reading = DescribeReading(plan, languageCode); !reading.isEmpty())
        report.text += QLatin1Char('\n') + reading;
    const auto shown = [](const QString& detail) { return labels::Shortened(detail, 40); };
    // What detail, limit and extra hold depends on the kind, so each case must match the place in
    // PlanImport where that kind is made.
    const auto why = [&](const ImportIssue& issue) {
        switch (issue.kind) {
        case ImportIssue::Kind::TooLong:
            return text(M::ImportTooLongWhy, {issue.detail, QString::number(issue.limit)});
        case ImportIssue::Kind::Unencodable:
            return text(M::ImportUnencodableWhy, {issue.detail, issue.extra});
        case ImportIssue::Kind::ControlCharacter:
            return text(M::ImportControlWhy, {issue.extra});
        case ImportIssue::Kind::NotATime:
            return text(M::ImportNotATimeWhy, {shown(issue.detail)});
        case ImportIssue::Kind::NotADuration:
            return text(M::ImportNotADurationWhy, {shown(issue.detail)});
        case ImportIssue::Kind::NotesOverflow:
            return text(M::ImportNotesOverflowWhy, {shown(issue.detail)});
        case ImportIssue::Kind::NoDate:
            return text(M::ImportNoDateWhy);
        case ImportIssue::Kind::Duplicate:
            return text(M::ImportDuplicateWhy, {issue.detail, QString::number(issue.limit)});
        case ImportIssue::Kind::LongerThanBox:
            return text(M::ImportLongerThanBoxWhy, {issue.detail, QString::number(issue.limit)});
        case ImportIssue::Kind::NotADate:
            return text(M::ImportNotADateWhy, {shown(issue.detail)});
        case ImportIssue::Kind::NotAFlag:
            return text(M::ImportNotAFlagWhy, {shown(issue.detail)});
        case ImportIssue::Kind::LineBreakJoined:
            return text(M::ImportLineBreakWhy);
        case ImportIssue::Kind::TimeIntoNotes:
            return text(M::ImportTimeIntoNotesWhy, {shown(issue.detail)});
        case ImportIssue::Kind::DurationDisagrees:
            return text(issue.limit ? M::ImportDisagreesKeptFileWhy
                                    : M::ImportDisagreesKeptTimesWhy,
                        {issue.detail, issue.extra});
        case ImportIssue::Kind::DuplicateKept:
            return text(M::ImportDuplicateKeptWhy, {issue.detail, QString::number(issue.limit)});
        case ImportIssue::Kind::SameStart:
            return text(M::ImportSameStartWhy, {QString::number(issue.limit)});
        case ImportIssue::Kind::ExtraCells:
            return text(M::ImportExtraCellsWhy);
        case ImportIssue::Kind::NothingToImport:
            return text(M::ImportNothingToImportWhy);
        case ImportIssue::Kind::UnknownColumn:
            return text(M::ImportUnknownColumnWhy);
        case ImportIssue::Kind::ColumnLeftOut:
            return text(M::ImportColumnLeftOutWhy);
        case ImportIssue::Kind::DuplicateColumn:
            return text(M::ImportDuplicateColumnWhy);
        }
        // The switch has no default: a new kind without a case ends here and is listed with an
        // empty reason.
        return QString();
    };
    const auto list = [&](M heading, const std::vector<ImportIssue>& issues) {
        if (issues.empty())
            return;
        report.text += QStringLiteral("\n\n") + text(heading);
        // With listed at 0 there is just the heading and the line that counts the rest.
        const std::size_t count =
            listed < 0 ? issues.size() : std::min(issues.size(), static_cast<std::size_t>(listed));
        for (std::size_t i = 0; i < count; ++i) {
            const ImportIssue& issue = issues[i];
            // A dive log's dives are counted from 1, below the header row.
            const QString row = QString::number(plan.diveRows ? issue.row - 1 : issue.row);
            // Row 1 is the header, so the issue concerns a whole column; a dive number would make
            // no sense there.
            const bool header = plan.diveRows && issue.row == 1; // a dive log's column
            report.text +=
                QLatin1Char('\n') +
                (header
                     ? text(M::ImportColumnLine, {labels::Shortened(issue.column, 40), why(issue)})
                 : issue.column.isEmpty()
                     ? text(plan.diveRows ? M::ImportDiveLine : M::ImportRowLine, {row, why(issue)})
                     : text(plan.diveRows ? M::ImportDiveCellLine : M::ImportCellLine,
                            {row, labels::Shortened(issue.column, 40), why(issue)}));
        }
        if (count < issues.size())
            report.text +=
                QLatin1Char('\n') + text(M::ImportMore, {QString::number(issues.size() - count)});
    };
    list(M::ImportProblems, plan.problems);
    list(M::ImportWarnings, plan.warnings);
    return report;
}

// Writes the positions as entry numbers counted from 1, with neighbours joined. Needs them in
// rising order: positions 0, 1, 2 and 5 give "1–3, 6".
QString EntryRanges(const std::vector<std::pair<int, store::Entry>>& placed)
{
    QStringList ranges;
    for (std::size_t i = 0; i < placed.size();) {
        std::size_t j = i;
        // Moves j to the last position that follows on without a gap; the next range starts right
        // after it.
        while (j + 1 < placed.size() && placed[j + 1].first == placed[j].first + 1)
            ++j;
        const int first = placed[i].first + 1;
        const int last = placed[j].first + 1;
        ranges.append(first == last ? QString::number(first)
                                    : QStringLiteral("%1–%2").arg(first).arg(last));
        i = j + 1;
    }
    return ranges.join(QStringLiteral(", "));
}

} // namespace csv
