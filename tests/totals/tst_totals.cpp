// Number reading, durations and totals.
#include "store/entry_store.h"
#include "totals/date_text.h"
#include "totals/time_text.h"
#include "totals/totals.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks how dates, times and numbers typed as text are read, how durations come from a start and
// an end, and how durations add up to totals. Qt Test pairs the slots by name: a slot ending in
// _data fills a table, and the slot without that ending then runs once per row, fetching its
// columns by name. A failed check ends only the current row. The functions tested with tables take
// plain values, so those rows share no state and can be added or moved freely. The last test
// instead writes entries to files in a temporary folder and totals them through the store.
class TotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_data();
    void readNumber();
    void roundHalfEven_data();
    void roundHalfEven();
    void duration_data();
    void duration();
    void formatHoursMinutes_data();
    void formatHoursMinutes();
    void totals_data();
    void totals();
    void totalsReadFromEntryFile();
    void readDate_data();
    void readDate();
    void readTypedTime_data();
    void readTypedTime();
    void withTypedTimes_data();
    void withTypedTimes();
};

void TotalsTest::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: not a date
    // clang-format off
    QTest::newRow("dd/mm/yyyy") << "05/04/2019" << QDate(2019, 4, 5);
    // Day and month may have a single digit, and a dot separates as well as a slash or a dash.
    QTest::newRow("d.m.yyyy") << "5.4.2019" << QDate(2019, 4, 5);
    // Two-digit years as spreadsheets read them: 00 to 29 this century, 30 to 99 the last.
    QTest::newRow("dd-mm-yy 29: 2029") << "31-12-29" << QDate(2029, 12, 31);
    // With the row above, this pins both sides of the century change: 29 gives 2029, 30 gives
    // 1930.
    QTest::newRow("dd/mm/yy 30: 1930") << "01/01/30" << QDate(1930, 1, 1);
    QTest::newRow("dd-mm-yy 69: 1969") << "31-12-69" << QDate(1969, 12, 31);
    QTest::newRow("dd/mm/yy 65: 1965") << "01/01/65" << QDate(1965, 1, 1);
    // This date exists only if 00 means 2000: 1900 was not a leap year, so a wrong century would
    // make the text unreadable.
    QTest::newRow("yy 00") << "29/02/00" << QDate(2000, 2, 29);
    QTest::newRow("yyyy-mm-dd") << "2026-12-13" << QDate(2026, 12, 13);
    QTest::newRow("blanks around") << "  13/12/2026 " << QDate(2026, 12, 13);
    QTest::newRow("impossible day") << "31/02/2024" << QDate();
    // Read month first, this would be 13 January. The row fails if a reader falls back to that
    // order when day first does not fit.
    QTest::newRow("month 13") << "01/13/2024" << QDate();
    // Each separator is accepted in rows of its own, but the second must be the same as the first.
    QTest::newRow("mixed separators") << "01/02-2024" << QDate();
    QTest::newRow("three-digit year") << "01/02/024" << QDate();
    QTest::newRow("words") << "Épave" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("a time") << "12:30" << QDate();
    // Year first is read with dashes, as in the 2026-12-13 row, not with slashes.
    QTest::newRow("year first with slashes") << "2024/04/05" << QDate();
    // In this row and the next two a full date is followed by something more. Reading must cover
    // the whole text, not stop once a date is found.
    QTest::newRow("four groups") << "05/04/2024/1" << QDate();
    QTest::newRow("five-digit year") << "05/04/20245" << QDate();
    QTest::newRow("a letter after the year") << "05/04/2024x" << QDate();
    // clang-format on
}

void TotalsTest::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // Whether a date was read is compared before its value: a row with an invalid date expects no
    // result at all, and the value may be looked at only when there is one.
    const std::optional<QDate> read = totals::ReadDate(text);
    QCOMPARE(read.has_value(), date.isValid());
    if (read)
        QCOMPARE(*read, date);
}

void TotalsTest::readTypedTime_data()
{
    // What a time box or an imported time column may hold; empty: not a time.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("time");
    QTest::newRow("H") << "9"
                       << "09:00";
    QTest::newRow("HH") << "12"
                        << "12:00";
    // Without a separator the last two digits are the minutes and what precedes them is the hour:
    // 930 is 9 and 30, 2359 is 23 and 59.
    QTest::newRow("HMM") << "930"
                         << "09:30";
    QTest::newRow("HHMM") << "2359"
                          << "23:59";
    QTest::newRow("H:MM") << "7:05"
                          << "07:05";
    QTest::newRow("HH:MM with spaces") << " 07:05\t"
                                       << "07:05";
    QTest::newRow("midnight") << "0"
                              << "00:00";
    // As French writes times, and the import reads them.
    QTest::newRow("9h30") << "9h30"
                          << "09:30";
    QTest::newRow("09H30") << "09H30"
                           << "09:30";
    QTest::newRow("9h") << "9h"
                        << "09:00";
    // After the h come two minute digits or none: 9h is nine o'clock, but 9h5 is refused rather
    // than taken as 09:05 or 09:50.
    QTest::newRow("9h5") << "9h5"
                         << "";
    QTest::newRow("h30") << "h30"
                         << "";
    QTest::newRow("hour 24") << "24:00"
                             << "";
    // Splits into 12 and 60. The minutes are out of range, and they are not carried over to make
    // 13:00.
    QTest::newRow("minute 60") << "1260"
                               << "";
    QTest::newRow("one minute digit") << "1:5"
                                      << "";
    QTest::newRow("three hour digits") << "123:45"
                                       << "";
    QTest::newRow("no hour") << ":30"
                             << "";
    QTest::newRow("five digits") << "12345"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letters") << "1a"
                             << "";
    QTest::newRow("sign") << "-1:30"
                          << "";
    // These are the digits 1 and 2 in another script. Unicode counts them as digits, so a test
    // such as QChar::isDigit would let them through; only 0 to 9 may count.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢") << "";
}

void TotalsTest::readTypedTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, time);
    // A refused text gives no value, which becomes an empty string here so that one column can
    // serve for both outcomes.
    QCOMPARE(totals::ReadTypedTime(typed).value_or(QString()), time);
}

void TotalsTest::withTypedTimes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("storedStart");
    QTest::addColumn<QString>("storedEnd");
    QTest::addColumn<QString>("duration");
    // Takes plain literals to keep the rows short; Qt Test stores a const char* put in a row as a
    // QString, which matches the column types.
    const auto row = [](const char* name, const char* start, const char* end,
                        const char* storedStart, const char* storedEnd, const char* duration) {
        QTest::newRow(name) << start << end << storedStart << storedEnd << duration;
    };
    row("HH:MM", "08:00", "09:30", "08:00", "09:30", "01:30");
    row("H:MM and HMM", "8:05", "930", "08:05", "09:30", "01:25");
    row("HHMM and H", "0745", "9", "07:45", "09:00", "01:15");
    // The end is earlier than the start, so it falls on the next day: from 23:00 to 01:00 is
    // 02:00.
    row("HH, blanks around", " 23 ", "1", "23:00", "01:00", "02:00");
    // A text that is not a time is stored as typed, so the user's input is not lost. The other
    // time is still put in HH:MM form, and the duration is emptied.
    row("letters: no duration", "ab", "7", "ab", "07:00", "");
    row("hour 24", "24:00", "09:00", "24:00", "09:00", "");
    row("minutes 60", "08:00", "0960", "08:00", "0960", "");
    row("one minute digit", "7:5", "09:00", "7:5", "09:00", "");
    row("end left empty", "7", "", "07:00", "", "");
    // Differs from ComputeDuration, which gives nothing for an empty start (see duration_data).
    // Here a lone end is taken as the duration itself.
    row("start left empty: the end is the duration", "", "02:30", "", "02:30", "02:30");
}

void TotalsTest::withTypedTimes()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, storedStart);
    QFETCH(QString, storedEnd);
    QFETCH(QString, duration);
    store::Entry entry;
    entry.Field(2) = start;
    entry.Field(3) = end;
    entry.Field(13) = QStringLiteral("99:99"); // whatever was stored before
    // The result goes to a separate entry because the last check uses the first one again and
    // needs its 99:99 untouched. No row expects 99:99, so a duration left over from before cannot
    // pass for a computed one.
    const store::Entry typed = totals::WithTypedTimes(entry, true, true);
    QCOMPARE(typed.Field(2), storedStart);
    QCOMPARE(typed.Field(3), storedEnd);
    QCOMPARE(typed.Field(13), duration);
    // Times that were not typed: the entry as it is, its stored duration kept.
    QCOMPARE(totals::WithTypedTimes(entry, false, false).Field(13), QString("99:99"));
}

void TotalsTest::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("two digits") << "08" << 8.0;
    QTest::newRow("stops at colon") << "8:" << 8.0;
    QTest::newRow("leading blanks") << "  45" << 45.0;
    // Blanks are skipped between digits too, so a number with grouped thousands reads whole: 1 and
    // 234 make 1234, and the colon ends it.
    QTest::newRow("blanks inside") << " 1 234:00" << 1234.0;
    QTest::newRow("sign") << "-5" << -5.0;
    QTest::newRow("decimal point") << "2.5h" << 2.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    // Below 2 to the power 53 (about 9.007e15), so a double holds this number exactly.
    QTest::newRow("sixteen digits") << "1234567890123456" << 1234567890123456.0;
    QTest::newRow("sign after digits stops") << "12-3" << 12.0;
    // A sign counts only as the first character. The second one ends the reading before any digit,
    // which leaves 0.
    QTest::newRow("second sign stops") << "+-4" << 0.0;
    QTest::newRow("no number") << "ab" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
}

void TotalsTest::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    // QCOMPARE allows doubles a tiny relative difference, but with an expected 0 there is no such
    // margin: the result must be exactly 0.
    QCOMPARE(totals::ReadNumber(text), number);
}

void TotalsTest::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // This row and the -2.5 one tell half-to-even from std::round, which would give 3 and -3. For
    // 3.5 and 27.5 both rules agree.
    QTest::newRow("2.5 down") << 2.5 << 2.0;
    QTest::newRow("3.5 up") << 3.5 << 4.0;
    QTest::newRow("-2.5 to -2") << -2.5 << -2.0;
    QTest::newRow("27.5 to 28") << 27.5 << 28.0;
    QTest::newRow("2.4") << 2.4 << 2.0;
    QTest::newRow("2.6") << 2.6 << 3.0;
}

void TotalsTest::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(totals::RoundHalfEven(value), rounded);
}

void TotalsTest::duration_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("duration");
    QTest::newRow("morning") << "08:15"
                             << "10:05"
                             << "01:50";
    QTest::newRow("three quarters") << "09:00"
                                    << "09:45"
                                    << "00:45";
    // A length of zero is given as no text, not as 00:00.
    QTest::newRow("equal times") << "09:00"
                                 << "09:00"
                                 << "";
    QTest::newRow("both empty") << ""
                                << ""
                                << "";
    QTest::newRow("no leading zero") << "8:30"
                                     << "10:00"
                                     << "01:30";
    QTest::newRow("crosses midnight") << "23:00"
                                      << "01:00"
                                      << "02:00";
    // In minutes: 10 - 1370 = -1360, and adding a day of 1440 gives 80, which is 01:20.
    QTest::newRow("crosses midnight with minutes") << "22:50"
                                                   << "00:10"
                                                   << "01:20";
    QTest::newRow("end empty") << "08:00"
                               << ""
                               << "";
    QTest::newRow("start empty") << ""
                                 << "17:00"
                                 << "";
    QTest::newRow("start blank") << "  "
                                 << "17:00"
                                 << "";
    // 1440 minutes wrap to 0, which then counts as equal times and gives no text.
    QTest::newRow("24 hours wrap") << "00:00"
                                   << "24:00"
                                   << "";
    // 1590 - 60 = 1530 minutes; taking off a day of 1440 leaves 90, which is 01:30. An hour above
    // 24 is thus accepted here, unlike in ReadTypedTime.
    QTest::newRow("past 24 hours") << "01:00"
                                   << "26:30"
                                   << "01:30";
    // Letters count as 0:00, so the whole end time remains. An empty or blank start gives no
    // duration instead, so the two cases must stay apart.
    QTest::newRow("not a time") << "ab"
                                << "10:00"
                                << "10:00";
}

void TotalsTest::duration()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, duration);
    QCOMPARE(totals::ComputeDuration(start, end), duration);
}

void TotalsTest::formatHoursMinutes_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("text");
    // The text starts with a blank where a negative number has its minus sign. Hours are not
    // padded, minutes have two digits.
    QTest::newRow("twelve five") << 12.0 << 5.0 << " 12:05";
    QTest::newRow("zero") << 0.0 << 0.0 << " 0:00";
    // 135 minutes are 2 hours and 15 minutes, and the 2 is added to the given hour.
    QTest::newRow("minutes carry") << 1.0 << 135.0 << " 3:15";
    QTest::newRow("nine minutes: one leading zero") << 1.0 << 9.0 << " 1:09";
    QTest::newRow("ten minutes") << 0.0 << 10.0 << " 0:10";
    QTest::newRow("many hours") << 12345.0 << 59.0 << " 12345:59";
    QTest::newRow("negative hours") << -3.0 << 0.0 << "-3:00";
}

void TotalsTest::formatHoursMinutes()
{
    QFETCH(double, hours);
    QFETCH(double, minutes);
    QFETCH(QString, text);
    QCOMPARE(totals::FormatHoursMinutes(hours, minutes), text);
}

void TotalsTest::totals_data()
{
    QTest::addColumn<QStringList>("durations");
    QTest::addColumn<QString>("carried");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("grandTotal");
    // 45 + 30 = 75 minutes, shown as 1:15. The empty duration between them adds nothing.
    QTest::newRow("two entries") << QStringList{"00:45", "", "00:30"} << "0:00"
                                 << " 1:15"
                                 << " 1:15";
    // The carried text may hold more than 59 minutes: 10 hours and 75 minutes become 11:15. It
    // goes into the grand total only, so the total stays at 0:00.
    QTest::newRow("nothing stored") << QStringList{"", ""} << "10:75"
                                    << " 0:00"
                                    << " 11:15";
    QTest::newRow("carried adds") << QStringList{"02:40"} << "120:30"
                                  << " 2:40"
                                  << " 123:10";
    // Without a colon the whole text is hours: 250 + 1 = 251.
    QTest::newRow("carried without colon") << QStringList{"01:00"} << "250"
                                           << " 1:00"
                                           << " 251:00";
    QTest::newRow("carried empty") << QStringList{"01:05"} << ""
                                   << " 1:05"
                                   << " 1:05";
    QTest::newRow("long carried hours") << QStringList{} << "12345:07"
                                        << " 0:00"
                                        << " 12345:07";
}

void TotalsTest::totals()
{
    QFETCH(QStringList, durations);
    QFETCH(QString, carried);
    QFETCH(QString, total);
    QFETCH(QString, grandTotal);
    const totals::Totals result = totals::TotalsOf(durations, carried);
    QCOMPARE(result.total, total);
    QCOMPARE(result.grandTotal, grandTotal);
}

void TotalsTest::totalsReadFromEntryFile()
{
    // Declared before the store so that it is destroyed after it: the folder must outlive the
    // object that works on its files.
    QTemporaryDir dir;
    store::EntryStore entries;
    // The folder starts empty, so both calls must succeed for files that do not exist yet.
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    // The first and last positions, and both sides of a boundary between reads.
    const std::pair<int, QString> durations[] = {
        {0, "10:30"}, {39, "01:05"}, {40, "02:10"}, {399, "10:30"}};
    for (const auto& [position, duration] : durations) {
        // A new entry each time, with nothing but its duration set; the positions in between are
        // never written and must add nothing.
        store::Entry entry;
        entry.Field(store::DurationField) = duration;
        QVERIFY(entries.WriteEntry(position, entry).Succeeded());
    }
    // The scratch entry is never counted.
    store::Entry scratch;
    scratch.Field(store::DurationField) = "10:30";
    QVERIFY(entries.WriteEntry(store::ScratchEntry, scratch).Succeeded());
    const totals::Totals result = totals::ComputeTotals(entries, "1:00");
    // 10:30 + 01:05 + 02:10 + 10:30 is 23 hours and 75 minutes, so 24:15. Counting the scratch
    // entry would give 34:45, and missing a position would give less. The carried 1:00 then makes
    // 25:15.
    QCOMPARE(result.total, QString(" 24:15"));
    QCOMPARE(result.grandTotal, QString(" 25:15"));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because Q_OBJECT stands in a source file, and it needs the class defined
// first.
QTEST_GUILESS_MAIN(TotalsTest)
#include "tst_totals.moc"
