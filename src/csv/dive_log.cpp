// UDDF and Subsurface XML read with Qt's stream reader: one pass, samples
// skipped, no DTD or entity ever loaded or expanded, nesting bounded.
#include "csv/dive_log.h"

#include "csv/import_values.h"
#include "labels/messages.h"
#include "store/entry.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace csv {
namespace {

using M = labels::Message;

// The notes fill entry fields 5 to 11, one field per line. MakeRows derives both ends of that
// range from these two constants: 5 is the role of the notes column, and 5 + 7 - 1 = 11 is the
// first field offered to depth, temperature, number and rating.
constexpr int FirstNoteLine = 5;
constexpr int NoteLines = 7;

// One dive as the file holds it, before it becomes a row.
struct Dive
{
    // Where the dive's element begins in the file; MakeRows reports this line when the dive links
    // to an id that does not exist.
    qint64 line = 0;
    QString date;
    QString start;                 // HH:MM as written, its offset left out
    // Value and text go in pairs here, as for depth and water below: a value that reads fills the
    // optional, one that does not is kept as its text. MakeRows prefers the value and otherwise
    // puts the text in the cell, so that the import can still show what the file said.
    std::optional<qint64> seconds; // the duration
    QString durationText;          // a duration that did not read, as written
    // Ids are kept unresolved until the whole file is read, since a site or buddy may be defined
    // after the dive that names it.
    QStringList links;             // UDDF: the ids its links name
    QString siteId;                // Subsurface: its divesiteid
    QString site;                  // a site named in the dive itself
    QStringList buddies;
    QStringList notes;              // paragraphs
    std::optional<double> maxDepth; // metres
    QString depthText;              // a depth that did not read
    std::optional<double> water;    // °C
    QString waterText;
    QString number;
    QString rating;
};

std::optional<double> ReadDecimal(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// A value with its unit after it, as Subsurface writes them: "24.1 m", "79 ft".
std::optional<double> ReadWithUnit(QStringView text, QStringView unit, double factor,
                                   double offset = 0)
{
    // The unit's letters are cut off and the rest must be a number by itself. A longer unit
    // therefore fails rather than being misread: "10 cm" ends in "m", but "10 c" is no number.
    const QStringView trimmed = text.trimmed();
    if (!trimmed.endsWith(unit, Qt::CaseInsensitive))
        return std::nullopt;
    const auto value = ReadDecimal(trimmed.chopped(unit.size()));
    if (!value)
        return std::nullopt;
    // The offset is added before scaling, the order Fahrenheit needs: 50 F gives (50 - 32) * 5 / 9
    // = 10 °C.
    return (*value + offset) * factor;
}

// Depth in metres from either unit: "79 ft" becomes 79 * 0.3048 = 24.08. A number without a unit
// gives nothing, as its scale would be a guess.
std::optional<double> SubsurfaceDepth(QStringView text)
{
    if (auto feet = ReadWithUnit(text, u"ft", 0.3048))
        return feet;
    return ReadWithUnit(text, u"m", 1.0);
}

// Degrees Celsius from either unit; as with depths, a bare number is refused.
std::optional<double> SubsurfaceTemperature(QStringView text)
{
    if (auto fahrenheit = ReadWithUnit(text, u"F", 5.0 / 9.0, -32.0))
        return fahrenheit;
    return ReadWithUnit(text, u"C", 1.0);
}

// "46:13 min", "46 min", "2773 sec": the seconds.
std::optional<qint64> SubsurfaceDuration(QStringView text)
{
    QStringView value = text.trimmed();
    if (value.endsWith(u"sec")) {
        bool ok = false;
        const qint64 seconds = value.chopped(3).trimmed().toLongLong(&ok);
        return ok && seconds >= 0 ? std::optional(seconds) : std::nullopt;
    }
    if (!value.endsWith(u"min"))
        return std::nullopt;
    // "46:13 min" leaves "46:13", which gives 46 * 60 + 13 = 2773 seconds. Without a colon the
    // whole text is minutes, so "46 min" gives 2760.
    value = value.chopped(3).trimmed();
    const qsizetype colon = value.indexOf(u':');
    bool ok = false;
    const qint64 minutes = (colon < 0 ? value : value.first(colon)).toLongLong(&ok);
    if (!ok || minutes < 0)
        return std::nullopt;
    qint64 seconds = 0;
    if (colon >= 0) {
        const QStringView rest = value.sliced(colon + 1);
        seconds = rest.toLongLong(&ok);
        // Seconds need two digits and stay below 60. "46:5 min" is refused because it could mean 5
        // or 50 seconds, and the caller then keeps the text as written.
        if (!ok || rest.size() != 2 || seconds < 0 || seconds > 59)
            return std::nullopt;
    }
    return minutes * 60 + seconds;
}

// "10:05:00", "10:05": HH:MM. A UTC offset or "Z" after it is left out
// (offset receives it); nothing when the text is no time of day.
std::optional<QString> ClockTime(QString text, QString& offset)
{
    // The text must hold the time alone: a date such as "2025-01-03" before it would be cut at its
    // first hyphen as if an offset began there. ReadUddfBefore splits at the "T" before calling.
    text = text.trimmed();
    qsizetype cut = text.indexOf(u'Z', 0, Qt::CaseInsensitive);
    if (cut < 0)
        cut = text.indexOf(u'+');
    if (cut < 0)
        cut = text.indexOf(u'-');
    if (cut >= 0) {
        // Set even when the time itself then fails to read, and left untouched when there is no
        // offset. Callers pass an empty string and test it afterwards.
        offset = text.sliced(cut);
        text.truncate(cut);
    }
    const auto minutes = ReadClockTime(text);
    // A text that reads as 24:00 or later is no time of day here, though ReadClockTime may return
    // such a value.
    if (!minutes || *minutes >= 24 * 60)
        return std::nullopt;
    return WriteMinutes(*minutes);
}

// One digit after a point in any locale, so 24.08 is written "24.1".
QString Decimal(double value)
{
    return QString::number(value, 'f', 1);
}

// Blank parts are dropped before joining, so a buddy without a middle name gets one space between
// the names, not two, and a list of nothing but blanks gives an empty text.
QString Joined(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            kept.append(part.trimmed());
    }
    return kept.join(separator);
}

// Walks the file once and turns it into a DiveLog. Read picks the format from the root element;
// the Uddf or Subsurface methods then gather dives, sites and buddies, and MakeRows resolves links
// and builds the rows at the end. All methods share one stream and m_depth. An element's method is
// called while its start is the current token and returns with its end consumed, so a new one must
// keep to that or its caller loses its place. The device is borrowed and must outlive the Reader.
class Reader
{
public:
    Reader(QIODevice& device, const QString& languageCode)
        : m_xml(&device), m_language(languageCode)
    {
    }

    DiveLog Read();

private:
    bool Next(); // the next token; false at the end or a failure
    // The next element begun inside the element begun at depth (at any depth
    // below it); false once that element ends, or at a failure.
    bool NextStart(int depth);
    void Fail(DiveLog::Failure failure, const QString& detail = {});
    QString Text(); // the text of the element begun, nested elements' text joined
    void Skip();    // the element begun, unread
    // A set, so that a dive with thousands of samples notes "samples" once; EndDive adds it to the
    // log's counts.
    void LeaveOut(const QString& what) { m_diveLeftOut.insert(what); }

    void ReadUddf();
    void ReadUddfBuddy(const QString& id);
    void ReadUddfSite(const QString& id);
    void ReadUddfDive();
    void ReadUddfBefore(Dive& dive);
    void ReadUddfAfter(Dive& dive);

    void ReadSubsurface();
    void ReadSubsurfaceSite();
    void ReadSubsurfaceDive();
    void ReadSubsurfaceDetails(Dive& dive, bool computer);

    void NoteId();
    void EndDive(Dive dive);
    void MakeRows();

    QXmlStreamReader m_xml;
    QString m_language;
    DiveLog m_log;
    // Elements open at the current token. On a start it already includes that element; on an end
    // it no longer does. For an element begun at depth 3, the end of a child leaves 3 and its own
    // end leaves 2, which is why the loops test m_depth < depth.
    int m_depth = 0;
    // Ids of all kinds, also of elements that are skipped. It tells a link to something the import
    // does not use, which is passed over, from a link to nothing, which refuses the file.
    QSet<QString> m_ids;
    QHash<QString, QString> m_sites;   // id → name
    QHash<QString, QString> m_buddies; // id → name
    std::vector<Dive> m_dives;
    QSet<QString> m_diveLeftOut; // what the dive being read holds that goes into no field
};

// Every token is taken through here, so skipped content is still checked for nesting, declarations
// and ids. True means just that a token was read: it may be a comment or white space, so callers
// must test its kind.
bool Reader::Next()
{
    // After a failure no further token is given, which ends the loops of all the nested methods in
    // turn. They need no checks of their own, and a half-read dive they still store does no harm,
    // as Read then makes no rows.
    if (m_log.Failed())
        return false;
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    switch (token) {
    case QXmlStreamReader::Invalid:
        Fail(DiveLog::Failure::Malformed, m_xml.errorString());
        return false;
    case QXmlStreamReader::DTD:
    // The built-in references such as &amp; arrive as ordinary characters and are not affected.
    case QXmlStreamReader::EntityReference:
        // A dive log needs neither; one would be the way to a billion laughs
        // or to a file of this computer.
        Fail(DiveLog::Failure::Declaration);
        return false;
    case QXmlStreamReader::StartElement:
        NoteId();
        // The check comes at the start tag, before a method can descend into the element.
        if (++m_depth > MaxDiveLogDepth) {
            Fail(DiveLog::Failure::TooDeep, m_xml.name().toString());
            return false;
        }
        return true;
    case QXmlStreamReader::EndElement:
        --m_depth;
        return true;
    case QXmlStreamReader::EndDocument:
        return false;
    default:
        return true;
    }
}

bool Reader::NextStart(int depth)
{
    while (Next()) {
        // Must be tested on end tokens alone and before the next start is sought; otherwise the
        // search would run on into the siblings of the element being read.
        if (m_xml.isEndElement() && m_depth < depth)
            return false;
        if (m_xml.isStartElement())
            return true;
    }
    return false;
}

void Reader::Fail(DiveLog::Failure failure, const QString& detail)
{
    // The first failure is kept, with the position the stream had then; a later one would be a
    // consequence of it and name the wrong place.
    if (m_log.Failed())
        return;
    m_log.failure = failure;
    m_log.line = m_xml.lineNumber();
    m_log.column = m_xml.columnNumber();
    m_log.detail = detail;
}

void Reader::NoteId()
{
    // Called for each start element before its method sees it, which is why the methods for UDDF
    // need not record ids themselves.
    const QStringView id = m_xml.attributes().value(QLatin1String("id"));
    if (!id.isEmpty())
        m_ids.insert(id.toString());
}

// Consumes the element through its end. Views taken earlier from the stream, such as its name,
// must not be used after this call.
QString Reader::Text()
{
    QString text;
    const int depth = m_depth;
    while (Next()) {
        if (m_xml.isCharacters())
            text += m_xml.text();
        else if (m_xml.isEndElement() && m_depth < depth)
            break;
    }
    return text.trimmed();
}

void Reader::Skip()
{
    // Reads to the element's own end through Next, so ids inside it still count as targets for
    // links.
    const int depth = m_depth;
    while (Next()) {
        if (m_xml.isEndElement() && m_depth < depth)
            break;
    }
}

DiveLog Reader::Read()
{
    // Tested before the first token, so an oversized file costs no parsing.
    if (m_xml.device()->size() > MaxDiveLogBytes) {
        m_log.failure = DiveLog::Failure::TooLarge;
        return m_log;
    }
    while (Next()) {
        // Passes over what may stand before the root, such as the XML declaration and comments.
        if (!m_xml.isStartElement())
            continue;
        const QStringView root = m_xml.name();
        if (root == u"uddf") {
            m_log.format = DiveLog::Format::Uddf;
            ReadUddf();
        } else if (root == u"divelog") {
            m_log.format = DiveLog::Format::Subsurface;
            ReadSubsurface();
        } else {
            Fail(DiveLog::Failure::NotADiveLog, root.toString());
        }
        // A document has one root, and its method has consumed it to the end by now.
        break;
    }
    // Whatever follows the root is read to its end: a file cut short or
    // malformed there is refused all the same.
    while (Next()) {
    }
    if (!m_log.Failed() && m_xml.hasError())
        Fail(DiveLog::Failure::Malformed, m_xml.errorString());
    // Rows are made when the whole file has been read without failure, so a damaged file never
    // yields some of its dives.
    if (!m_log.Failed())
        MakeRows();
    return m_log;
}

// UDDF: buddies under <diver>, sites under <divesite>, dives anywhere under
// <profiledata> (in repetition groups), each linking its site and buddies.
void Reader::ReadUddf()
{
    const int depth = m_depth;
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        // Copied, not viewed: the methods called below advance the stream, and the attributes go
        // with the token.
        const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
        if (name == u"buddy")
            ReadUddfBuddy(id);
        else if (name == u"site")
            ReadUddfSite(id);
        else if (name == u"dive")
            ReadUddfDive();
        else if (name == u"samples" || name == u"gasdefinitions" || name == u"mediadata")
            Skip();
    }
}

void Reader::ReadUddfBuddy(const QString& id)
{
    const int depth = m_depth;
    QString first, middle, last;
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        if (name == u"firstname")
            first = Text();
        else if (name == u"middlename")
            middle = Text();
        else if (name == u"lastname")
            last = Text();
    }
    // Stored even when no name was found: a link to this buddy is then valid and Joined later
    // drops the blank name.
    m_buddies.insert(id, Joined({first, middle, last}, QStringLiteral(" ")));
}

void Reader::ReadUddfSite(const QString& id)
{
    const int depth = m_depth;
    QString name;
    bool gps = false;
    while (NextStart(depth)) {
        // A direct child only, since elements nested deeper in a site can have a <name> of their
        // own.
        if (m_xml.name() == u"name" && m_depth == depth + 1)
            name = Text();
        else if (m_xml.name() == u"latitude" || m_xml.name() == u"longitude")
            gps = true;
    }
    m_sites.insert(id, name);
    // Counted once per site, though latitude and longitude both set the flag.
    if (gps)
        m_log.leftOut[QStringLiteral("GPS")] += 1;
}

void Reader::ReadUddfDive()
{
    Dive dive;
    dive.line = m_xml.lineNumber();
    // Starts empty for each dive, as EndDive counts whatever the set holds.
    m_diveLeftOut.clear();
    const int depth = m_depth;
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        if (name == u"informationbeforedive")
            ReadUddfBefore(dive);
        else if (name == u"informationafterdive")
            ReadUddfAfter(dive);
        else {
            // The name must be copied before Skip moves the stream on. Samples end up here too,
            // since a dive's children are read by this loop and not by ReadUddf.
            LeaveOut(name.toString());
            Skip();
        }
    }
    EndDive(std::move(dive));
}

void Reader::ReadUddfBefore(Dive& dive)
{
    const int depth = m_depth;
    QString year, month, day, hour, minute;
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        if (name == u"link") {
            // Site and buddies are linked alike; MakeRows finds out which is which. A link without
            // a ref adds an empty id, which NoteId never records, so it counts as a link to
            // nothing.
            dive.links.append(m_xml.attributes().value(QLatin1String("ref")).toString());
            Skip();
        } else if (name == u"datetime") {
            const QString when = Text();
            // "2025-01-03T10:05:00+01:00" gives the date "2025-01-03", the start "10:05" and the
            // offset "+01:00". Without a "T" the whole text is the date and the start stays empty.
            const qsizetype t = when.indexOf(u'T');
            dive.date = t < 0 ? when : when.first(t);
            if (t >= 0) {
                QString offset;
                const auto start = ClockTime(when.sliced(t + 1), offset);
                // A time that does not read stays as written, so that the import can report it
                // rather than find an empty cell.
                dive.start = start.value_or(when.sliced(t + 1));
                if (!offset.isEmpty()) {
                    // The count is compared before it grows, so the example is the first such time
                    // in the file.
                    if (m_log.offsetsLeftOut++ == 0)
                        m_log.offsetExample = when;
                }
            }
        } else if (name == u"date" || name == u"time") {
            // UDDF 2: <date><year/><month/><day/></date> <time><hour/><minute/></time>
            const int inner = m_depth;
            // One loop serves both elements, as their parts have different names. The values are
            // put together after the outer loop, when date and time have both been seen in
            // whichever order.
            while (NextStart(inner)) {
                const QStringView part = m_xml.name();
                QString* const target = part == u"year"     ? &year
                                        : part == u"month"  ? &month
                                        : part == u"day"    ? &day
                                        : part == u"hour"   ? &hour
                                        : part == u"minute" ? &minute
                                                            : nullptr;
                if (target)
                    *target = Text();
                else
                    Skip();
            }
        } else if (name == u"divenumber") {
            dive.number = Text();
        } else {
            LeaveOut(name.toString());
            Skip();
        }
    }
    // Year 2025, month 1, day 3 become "2025-01-03". This replaces a date taken from <datetime> if
    // the dive has both forms.
    if (!year.isEmpty())
        dive.date = QStringLiteral("%1-%2-%3")
                        .arg(year, month.rightJustified(2, u'0'), day.rightJustified(2, u'0'));
    // The hour decides whether there is a start. A missing minute is padded to "00", so hour 9
    // alone gives "09:00".
    if (!hour.isEmpty())
        dive.start = QStringLiteral("%1:%2").arg(hour.rightJustified(2, u'0'),
                                                 minute.rightJustified(2, u'0'));
}

void Reader::ReadUddfAfter(Dive& dive)
{
    const int depth = m_depth;
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        if (name == u"greatestdepth") {
            const QString text = Text();
            dive.maxDepth = ReadDecimal(text);
            if (!dive.maxDepth)
                dive.depthText = text;
        } else if (name == u"diveduration") {
            const QString text = Text();
            // A negative duration is treated as unread and kept as text. Fractions are rounded to
            // whole seconds here; rounding to minutes waits for MakeRows.
            if (const auto seconds = ReadDecimal(text); seconds && *seconds >= 0)
                dive.seconds = std::llround(*seconds);
            else
                dive.durationText = text;
        } else if (name == u"lowesttemperature") {
            // Kelvin, as every temperature of UDDF.
            const QString text = Text();
            // 283.15 K becomes 10 °C.
            if (const auto kelvin = ReadDecimal(text))
                dive.water = *kelvin - 273.15;
            else
                dive.waterText = text;
        } else if (name == u"notes") {
            const int inner = m_depth;
            // Next rather than NextStart, because text may stand directly in <notes> as well as in
            // <para>, and NextStart would pass over it.
            while (Next()) {
                if (m_xml.isEndElement() && m_depth < inner)
                    break;
                // The line breaks and indents between paragraphs are characters too; without the
                // white space test each would become a note.
                if (m_xml.isCharacters() && m_depth == inner && !m_xml.isWhitespace())
                    dive.notes.append(m_xml.text().toString());
                if (!m_xml.isStartElement())
                    continue;
                if (m_xml.name() == u"para")
                    dive.notes.append(Text());
                else {
                    LeaveOut(m_xml.name().toString());
                    Skip();
                }
            }
        } else if (name == u"rating") {
            const int inner = m_depth;
            // The rating is either the element's own text or that of a <ratingvalue> in it; if
            // several are found, the last one stands.
            while (Next()) {
                if (m_xml.isEndElement() && m_depth < inner)
                    break;
                if (m_xml.isStartElement() && m_xml.name() == u"ratingvalue")
                    dive.rating = Text();
                else if (m_xml.isCharacters() && !m_xml.isWhitespace())
                    dive.rating = m_xml.text().trimmed().toString();
            }
        } else {
            LeaveOut(name.toString());
            Skip();
        }
    }
}

// Subsurface: sites in <divesites>, dives in <dives> (in trips or not), their
// values in attributes with their units, depth and temperature in each dive
// computer (or, in older files, in the dive itself).
void Reader::ReadSubsurface()
{
    const int depth = m_depth;
    // As in ReadUddf, names not listed are entered, so dives are found inside a trip as well as
    // directly in <dives>.
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        if (name == u"site")
            ReadSubsurfaceSite();
        else if (name == u"dive")
            ReadSubsurfaceDive();
        else if (name == u"settings" || name == u"filterpresets")
            Skip();
    }
}

void Reader::ReadSubsurfaceSite()
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    const QString uuid = attributes.value(QLatin1String("uuid")).toString().trimmed();
    m_ids.insert(uuid);
    m_sites.insert(uuid, attributes.value(QLatin1String("name")).toString());
    if (attributes.hasAttribute(QLatin1String("gps")))
        m_log.leftOut[QStringLiteral("GPS")] += 1;
    // The attributes hold what is needed; the children are read past so that the stream stands at
    // the site's end.
    Skip();
}

void Reader::ReadSubsurfaceDive()
{
    Dive dive;
    dive.line = m_xml.lineNumber();
    m_diveLeftOut.clear();
    // Nothing in this loop moves the stream, so the views of names stay valid. An attribute
    // without a field of its own is noted as left out.
    for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
        const QStringView name = attribute.name();
        const QString value = attribute.value().toString();
        if (name == u"number") {
            dive.number = value;
        } else if (name == u"rating") {
            dive.rating = value;
        } else if (name == u"date") {
            dive.date = value.trimmed();
        } else if (name == u"time") {
            QString offset;
            dive.start = ClockTime(value, offset).value_or(value);
            // The empty test comes first, so a time without an offset does not raise the count.
            if (!offset.isEmpty() && m_log.offsetsLeftOut++ == 0)
                m_log.offsetExample = value;
        } else if (name == u"duration") {
            dive.seconds = SubsurfaceDuration(value);
            if (!dive.seconds)
                dive.durationText = value;
        } else if (name == u"divesiteid") {
            dive.siteId = value.trimmed();
        } else {
            LeaveOut(name.toString());
        }
    }
    // Depth, temperature, buddies and notes are child elements; this call also consumes the dive's
    // end, so the dive is complete when it goes to EndDive.
    ReadSubsurfaceDetails(dive, false);
    EndDive(std::move(dive));
}

// Runs for the dive itself and again, with computer set, for each dive computer in it. Buddies,
// notes and site are taken from the dive alone; inside a computer, elements of those names are
// noted as left out.
void Reader::ReadSubsurfaceDetails(Dive& dive, bool computer)
{
    const int depth = m_depth;
    while (NextStart(depth)) {
        const QStringView name = m_xml.name();
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (name == u"depth") {
            const QString max = attributes.value(QLatin1String("max")).toString();
            if (!max.isEmpty()) {
                if (const auto metres = SubsurfaceDepth(max))
                    dive.maxDepth = std::max(dive.maxDepth.value_or(*metres), *metres);
                else
                    dive.depthText = max;
            }
            Skip();
        } else if (name == u"temperature") {
            const QString water = attributes.value(QLatin1String("water")).toString();
            if (!water.isEmpty()) {
                // Unlike depth, a later reading replaces an earlier one, so the last computer that
                // gives a water temperature decides.
                if (const auto celsius = SubsurfaceTemperature(water))
                    dive.water = *celsius;
                else
                    dive.waterText = water;
            }
            if (attributes.hasAttribute(QLatin1String("air")))
                LeaveOut(QStringLiteral("air temperature"));
            Skip();
        } else if (name == u"divecomputer" && !computer) {
            // The flag stops the recursion at one level: a computer inside a computer falls
            // through to the last branch and is skipped.
            ReadSubsurfaceDetails(dive, true);
        } else if (name == u"sample") {
            LeaveOut(QStringLiteral("samples"));
            Skip();
        } else if (name == u"buddy" && !computer) {
            dive.buddies.append(Text());
        } else if (name == u"notes" && !computer) {
            dive.notes.append(Text());
        } else if (name == u"location" && !computer) {
            // Older files name the site in the dive.
            if (attributes.hasAttribute(QLatin1String("gps")))
                LeaveOut(QStringLiteral("GPS"));
            dive.site = Text();
        } else {
            LeaveOut(name.toString());
            Skip();
        }
    }
}

void Reader::EndDive(Dive dive)
{
    // Each kind adds one per dive, so these counts are dives, not occurrences. "GPS" is also
    // raised once per site by the site methods, so its number can mix both.
    for (const QString& what : std::as_const(m_diveLeftOut))
        m_log.leftOut[what] += 1;
    m_dives.push_back(std::move(dive));
}

// Runs once, after the whole file, when all sites, buddies and ids are known. It builds the header
// and one row per dive, then decides from what the columns hold which entry field each goes into.
void Reader::MakeRows()
{
    QStringList header;
    for (int column = 0; column < DiveColumnCount; ++column)
        header.append(labels::DiveColumnName(column, m_language, true));
    m_log.rows.rows.append(header);
    // A link to nothing: the file is refused whole, no dive read.
    const auto missing = [this](const Dive& dive, const QString& id) {
        m_log.failure = DiveLog::Failure::MissingLink;
        m_log.line = dive.line;
        m_log.column = 0;
        m_log.detail = id;
        // Rows already built are thrown away, so a refused log holds none, not even the header.
        // Roles and kinds are still empty at this point.
        m_log.rows = {};
    };
    int noteLines = 0;
    bool has[DiveColumnCount] = {};
    for (const Dive& dive : m_dives) {
        QString site = dive.site;
        QStringList buddies = dive.buddies;
        if (!dive.siteId.isEmpty()) {
            if (!m_sites.contains(dive.siteId))
                return missing(dive, dive.siteId);
            // A site given by id takes the place of one named in the dive.
            site = m_sites.value(dive.siteId);
        }
        for (const QString& link : dive.links) {
            if (!m_ids.contains(link))
                return missing(dive, link);
            // The first linked site with a name wins; further sites are passed over. A link to
            // neither a site nor a buddy is valid but adds nothing.
            if (m_sites.contains(link) && site.isEmpty())
                site = m_sites.value(link);
            else if (m_buddies.contains(link))
                buddies.append(m_buddies.value(link));
        }
        QStringList row(DiveColumnCount);
        row[DiveDate] = dive.date;
        row[DiveStart] = dive.start;
        if (dive.seconds) {
            // Rounded to the nearest minute: 2773 s gives 2803 / 60 = 46, while 2790 s gives 2820
            // / 60 = 47.
            const qint64 minutes = (*dive.seconds + 30) / 60;
            row[DiveDuration] = WriteMinutes(static_cast<int>(minutes));
            // The end is computed from the rounded minutes, so that start, end and duration agree
            // in the row. It wraps at midnight: 23:40 is minute 1420, plus 46 is 1466, and modulo
            // 1440 that is 26, or 00:26. Without a start that reads, the end stays empty.
            if (const auto start = ReadClockTime(dive.start))
                row[DiveEnd] = WriteMinutes(static_cast<int>((*start + minutes) % (24 * 60)));
        } else {
            row[DiveDuration] = dive.durationText;
        }
        row[DiveSite] = site.trimmed();
        row[DiveBuddies] = Joined(buddies, QStringLiteral(", "));
        row[DiveNotes] = Joined(dive.notes, QStringLiteral("\n"));
        row[DiveMaxDepth] =
            dive.maxDepth ? Decimal(*dive.maxDepth) + QStringLiteral(" m") : dive.depthText;
        row[DiveWaterTemperature] =
            dive.water ? Decimal(*dive.water) + QStringLiteral(" °C") : dive.waterText;
        row[DiveNumber] = dive.number.trimmed();
        row[DiveRating] = dive.rating.trimmed();
        // Marks columns that hold something in at least one dive. The others keep LeftOut, so an
        // empty column takes no field.
        for (int column = 0; column < DiveColumnCount; ++column)
            has[column] = has[column] || !row[column].trimmed().isEmpty();
        // The lines the longest notes need once broken to the width of a note field; all dives
        // share one set of roles, so the longest decides for all.
        noteLines = std::max<int>(
            noteLines,
            static_cast<int>(FlowText(row[DiveNotes], store::EditLimit(FirstNoteLine)).size()));
        m_log.rows.rows.append(row);
    }
    // Where each column goes; the values that count take the note lines the
    // longest notes leave free, from the seventh upward.
    m_log.roles.assign(DiveColumnCount, LeftOut);
    m_log.kinds.assign(DiveColumnCount, labels::FieldKind{});
    // Indexed by column, so the order must match that of the columns from DiveDate to DiveNotes.
    const int fields[] = {1, 2, 3, store::DurationField, 4, 14, FirstNoteLine};
    for (int column = DiveDate; column <= DiveNotes; ++column)
        m_log.roles[static_cast<std::size_t>(column)] = has[column] ? fields[column] : LeftOut;
    int free = FirstNoteLine + NoteLines - 1;
    // The lowest field the values may take. If the longest notes need 4 lines, this is 5 + 4 = 9,
    // so the first three columns with values get 11, 10 and 9 and a further one stays left out.
    // Notes of 7 lines or more make it at least 12, and no value gets a field.
    const int lowest = FirstNoteLine + std::max(noteLines, has[DiveNotes] ? 1 : 0);
    for (int column = DiveMaxDepth; column <= DiveRating; ++column) {
        if (!has[column] || free < lowest)
            continue;
        m_log.roles[static_cast<std::size_t>(column)] = free--;
        labels::FieldKind& kind = m_log.kinds[static_cast<std::size_t>(column)];
        kind.kind = labels::ValueKind::Number;
        // Named in both languages, whatever language the header row was made in.
        kind.nameF = labels::DiveColumnName(column, QStringLiteral("F"), false);
        kind.nameE = labels::DiveColumnName(column, QStringLiteral("E"), false);
        kind.unit = column == DiveMaxDepth           ? QStringLiteral("m")
                    : column == DiveWaterTemperature ? QStringLiteral("°C")
                                                     : QString();
    }
}

} // namespace

bool LooksLikeXml(QByteArrayView start)
{
    // A UTF-8 byte-order mark may come before the first tag and is not white space to the loop
    // below.
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    for (const char c : start) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // The first byte that is not white space decides. An empty or blank start gives false, as
        // does UTF-16 text, whose byte-order mark is not "<".
        return c == '<';
    }
    return false;
}

// The Reader lives for this one call; it is used once, since its depth, ids and dives are never
// reset.
DiveLog ReadDiveLog(QIODevice& device, const QString& languageCode)
{
    return Reader(device, languageCode).Read();
}

QString DescribeDiveLogFailure(const DiveLog& log, const QString& fileName,
                               const QString& languageCode)
{
    const auto text = [&](M message, const QStringList& args = {}) {
        return labels::MessageText(message, languageCode, args);
    };
    const QString file = labels::Shortened(fileName);
    const QString line = QString::number(log.line);
    const QString column = QString::number(log.column);
    // The detail can come from the file, such as an element's name or an id, and may be of any
    // length, so it is cut to keep the message readable.
    const QString detail = labels::Shortened(log.detail, 80);
    switch (log.failure) {
    case DiveLog::Failure::None:
        return {};
    case DiveLog::Failure::TooLarge:
        // The shift by 20 turns bytes into units of 1024 * 1024.
        return text(M::DiveLogTooLarge, {file, QString::number(MaxDiveLogBytes >> 20)});
    case DiveLog::Failure::Malformed:
        return text(M::DiveLogMalformed, {file, line, column, detail});
    case DiveLog::Failure::Declaration:
        return text(M::DiveLogDeclaration, {file, line});
    case DiveLog::Failure::TooDeep:
        return text(M::DiveLogTooDeep, {file, line, QString::number(MaxDiveLogDepth)});
    case DiveLog::Failure::NotADiveLog:
        return text(M::DiveLogNotOne, {file, detail});
    case DiveLog::Failure::MissingLink:
        return text(M::DiveLogMissingLink, {file, line, detail});
    }
    return {};
}

QString DescribeLeftOut(const DiveLog& log, const QString& languageCode)
{
    const auto text = [&](M message, const QStringList& args = {}) {
        return labels::MessageText(message, languageCode, args);
    };
    QStringList lines;
    if (!log.leftOut.isEmpty()) {
        QStringList items;
        // Gives items such as "GPS (3)", the name followed by its count.
        for (auto it = log.leftOut.cbegin(); it != log.leftOut.cend(); ++it)
            items.append(QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value()));
        lines.append(text(M::DiveLogLeftOut, {items.join(QStringLiteral(", "))}));
    }
    if (log.offsetsLeftOut > 0)
        lines.append(text(M::DiveLogOffsetsLeftOut,
                          {QString::number(log.offsetsLeftOut), log.offsetExample}));
    // One line, two or none: the text is empty when nothing was left out, so a caller can test for
    // that.
    return lines.join(QLatin1Char('\n'));
}

} // namespace csv
