// The entry file and the print-flag file, byte for byte.
#include "files/test_seams.h"
#include "files/windows1252.h"
#include "store/entry_store.h"
#include "support/file_faults.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using store::Entry;
using store::EntryStore;

// Checks the store's two files by raw bytes as well as through its own readers, so a mistake made
// alike in writing and reading still shows. An entry takes fifteen records of 109 bytes in the
// entry file, each a two-byte length with the low byte first and then 107 bytes of text, and one
// two-byte record in the print-flag file. Entry positions count from 0 and fields from 1;
// positions 0 to 399 are the logbook and the scratch entry follows them. Each test works in its
// own temporary folder, opens the flag file before the entry file, and then writes, damages or
// limits the files and compares the result.
class EntryStoreTest : public QObject
{
    Q_OBJECT

private:
    // A store with a new logbook in a fresh folder.
    void OpenNew(EntryStore& entries, const QString& folder)
    {
        // The flag file comes first because creating a new entry file also writes the flags of its
        // blank entries. A QVERIFY that fails here returns from this helper only; the calling test
        // is marked failed but runs on.
        QVERIFY(entries.OpenPrintFlagFile(folder + "/Vantorix.IMP").Succeeded());
        QVERIFY(entries.OpenEntryFile(folder + "/Book.DON").Succeeded());
    }

private slots:
    void newLogbookIsBlankAndFlagsAreZero();
    void existingLogbookKeepsFlags();
    // Qt Test calls the slot of the same name once for each row that the _data slot adds, and does
    // not run the _data slot as a test of its own.
    void fieldBytes_data();
    void fieldBytes();
    void entryRoundTripAndFillerKept();
    void printFlagWrittenAsSixteenBits();
    void printFlagCutAfterItsFirstByteReadsAlikeEverywhere();
    void blankEntryZeroesWholeRecords();
    void shortFilesReadEmptyAndGrowWithZeros();
    void damagedLengthReadsFirst107Bytes();
    void refusedFieldsWriteNothing_data();
    void refusedFieldsWriteNothing();
    void newEntriesGoInRunsOverFiller();
    void stillHoldsSeesEveryChange();
    void readOnlyFileCanBeReadNotChanged();
    void failedWriteIsReported();
    void onlyWhatChangedIsWritten();
    void deleteMovesEntriesUpKeepingFiller();
    void deleteFailingPartWayIsReported();
    void spanReadsStoredBytes();
};

// The flag file grows in two steps: opening it alone gives 400 records, 800 bytes, and creating
// the entry file adds the scratch entry's record, which makes 802. The entry file is 401 * 15 *
// 109 = 655635 bytes of zeros.
void EntryStoreTest::newLogbookIsBlankAndFlagsAreZero()
{
    QTemporaryDir dir;
    EntryStore entries;
    // An empty print-flag file gets 400 records of 0.
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), {}));
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")), QByteArray(800, '\0'));
    // A missing entry file becomes 401 blank entries; their flags, the scratch
    // entry's included, are written too.
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")), QByteArray(401 * 15 * 109, '\0'));
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")), QByteArray(802, '\0'));
    QCOMPARE(entries.ReadEntry(0), Entry{});
    QCOMPARE(entries.ReadEntry(store::ScratchEntry), Entry{});
}

// Opening a logbook that exists must write to neither file. The flag file is given 800 bytes,
// without the scratch entry's record, so the comparison of the whole file would show an added
// record as well as a cleared flag.
void EntryStoreTest::existingLogbookKeepsFlags()
{
    QTemporaryDir dir;
    const QByteArray logbook(401 * 15 * 109, '\0');
    QByteArray flags(800, '\0');
    flags[2 * 7] = 1; // entry position 7 selected, for another logbook
    QVERIFY(test::WriteBytes(dir.filePath("Book.DON"), logbook));
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), flags));
    EntryStore entries;
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")), flags);
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")), logbook);
    QCOMPARE(entries.ReadPrintFlag(7), 1);
}

void EntryStoreTest::fieldBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("record"); // length prefix and text
    // The size is passed with each literal because a QByteArray made from a plain C string ends at
    // the first zero byte, and here the high byte of the length is zero.
    QTest::newRow("empty") << QString() << QByteArray("\x00\x00", 2);
    QTest::newRow("Total") << "Total" << QByteArray("\x05\x00Total", 7);
    QTest::newRow("e acute is one byte") << QString::fromUtf8("é") << QByteArray("\x01\x00\xE9", 3);
    // The literal is split after the length because a hex escape takes in every hex digit that
    // follows: joined, \x00 and 5 would become one character. The euro sign is the single byte
    // 0x80 in Windows-1252, so the length is 3.
    QTest::newRow("euro sign") << QString::fromUtf8("5 €")
                               << QByteArray("\x03\x00"
                                             "5 \x80",
                                             5);
    // 107 is 0x6B, the longest text a record can hold; with the two length bytes it leaves no byte
    // of the 109 unused.
    QTest::newRow("107 characters fill the record")
        << QString(107, 'x') << QByteArray("\x6B\x00", 2) + QByteArray(107, 'x');
}

// Writes one field and looks for it at its computed place in the file, so a wrong record size,
// field order or base shows even if the store could read its own text back.
void EntryStoreTest::fieldBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, record);
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry entry;
    entry.Field(4) = text;
    QVERIFY(entries.WriteEntry(2, entry).Succeeded());
    // Field 4 of entry position 2 is record 2 * 15 + 4, at byte (34 - 1) * 109.
    const QByteArray file = test::ReadBytes(dir.filePath("Book.DON"));
    QCOMPARE(file.mid(33 * 109, record.size()), record);
    // The rest of the record must still be zero, as the logbook is new: after "Total", with 7
    // bytes used, that is 102 zeros. For the row of 107 characters nothing is left and both sides
    // are empty.
    QCOMPARE(file.mid(33 * 109 + record.size(), 109 - record.size()),
             QByteArray(109 - record.size(), '\0'));
    QCOMPARE(entries.ReadField(2, 4), text);
}

// Uses position 399, the last before the scratch entry, with a different text in each field so
// that swapped fields would show. The texts repeat one to four times and the longest has 36
// characters, well inside the 107 allowed.
void EntryStoreTest::entryRoundTripAndFillerKept()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry entry;
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        entry.Field(k) = QString("field %1 ").arg(k).repeated(k % 4 + 1);
    entry.printFlag = 1;
    QVERIFY(entries.WriteEntry(399, entry).Succeeded());
    QCOMPARE(entries.ReadEntry(399), entry);
    // A shorter text leaves the old bytes behind it as filler; readers ignore them.
    Entry shorter = entry;
    shorter.Field(1) = "ab";
    QVERIFY(entries.WriteEntry(399, shorter).Succeeded());
    const QByteArray record = test::ReadBytes(dir.filePath("Book.DON")).mid(399 * 15 * 109, 109);
    QCOMPARE(record.left(4), QByteArray("\x02\x00"
                                        "ab",
                                        4));
    // Record byte 4 is character 2 of the old text, since two length bytes come first. Field 1
    // held "field 1 field 1 ", so after "ab" the old "eld 1" must still follow.
    QCOMPARE(record.mid(4, 5), entry.Field(1).toLatin1().mid(2, 5));
    QCOMPARE(entries.ReadEntry(399), shorter);
}

void EntryStoreTest::printFlagWrittenAsSixteenBits()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry entry;
    entry.printFlag = 1;
    QVERIFY(entries.WriteEntry(4, entry).Succeeded());
    // Position 4's flag lies at byte 4 * 2 = 8, low byte first.
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")).mid(8, 2), QByteArray("\x01\x00", 2));
    // Readers take the low byte only.
    QByteArray flags = test::ReadBytes(dir.filePath("Vantorix.IMP"));
    // Bytes 10 and 11 are position 5's record. As a sixteen-bit number they would be 257, but the
    // flag must read as 1. The open store has to see this change although it was made to the file
    // directly.
    flags[10] = 1;
    flags[11] = 1;
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), flags));
    QCOMPARE(entries.ReadPrintFlag(5), 1);
    QVERIFY(entries.ResetPrintFlags().Succeeded());
    QCOMPARE(entries.ReadPrintFlag(4), 0);
    // Only the 400 records of the logbook are compared, not the scratch entry's. The high byte set
    // above must be cleared too, not just the low byte that readers use.
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")).left(800), QByteArray(800, '\0'));
}

// The store offers four ways to read a flag: alone, with one entry, in a span and with several
// entries. All of them must treat a half record the same way, taking the low byte that is there.
void EntryStoreTest::printFlagCutAfterItsFirstByteReadsAlikeEverywhere()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    entries.CloseEntryFile();
    // The flag file ends after the low byte of position 5's record.
    QByteArray flags(11, '\0');
    flags[10] = 1;
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), flags));
    EntryStore reread;
    QVERIFY(
        reread.OpenForReading(dir.filePath("Book.DON"), dir.filePath("Vantorix.IMP")).Succeeded());
    QCOMPARE(reread.ReadPrintFlag(5), 1);
    Entry entry;
    QVERIFY(reread.ReadEntry(5, entry).Succeeded());
    QCOMPARE(entry.printFlag, 1);
    store::EntrySpan span;
    // The arguments are a first position and a count, so this covers positions 4 and 5. The span
    // is then asked by logbook position, not by an index that starts at 0.
    QVERIFY(reread.ReadSpan(4, 2, span).Succeeded());
    QCOMPARE(span.PrintFlag(5), 1);
    QCOMPARE(span.PrintFlag(4), 0);
    std::vector<Entry> several;
    QVERIFY(reread.ReadEntries(5, 2, several).Succeeded());
    QCOMPARE(several.at(0).printFlag, 1);
    // Position 6 lies wholly past the end of the flag file and reads as 0, without making the read
    // fail.
    QCOMPARE(several.at(1).printFlag, 0);
}

// Unlike writing a shorter text, which leaves filler behind, blanking an entry must clear all 15 *
// 109 bytes. The fields are filled to their full width first, so one byte left over anywhere would
// break the comparison.
void EntryStoreTest::blankEntryZeroesWholeRecords()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry entry;
    entry.fields.fill(QString(107, 'z'));
    entry.printFlag = 1;
    QVERIFY(entries.WriteEntry(10, entry).Succeeded());
    QVERIFY(entries.WriteBlankEntry(10).Succeeded());
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")), QByteArray(401 * 15 * 109, '\0'));
    QCOMPARE(entries.ReadPrintFlag(10), 0);
}

// Whatever lies past the end of either file reads as empty text or flag 0. The first write out
// there must then fill the gap with zeros and leave whole records behind it.
void EntryStoreTest::shortFilesReadEmptyAndGrowWithZeros()
{
    QTemporaryDir dir;
    // A logbook cut short after entry position 0, and a flag file without record 401.
    QByteArray logbook(15 * 109, '\0');
    logbook.replace(0, 5,
                    QByteArray("\x03\x00"
                               "abc",
                               5));
    QVERIFY(test::WriteBytes(dir.filePath("Book.DON"), logbook));
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), QByteArray(800, '\0')));
    EntryStore entries;
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    QCOMPARE(entries.ReadField(0, 1), QString("abc"));
    // The list covers the 400 logbook positions and leaves out the scratch entry. Only position 0
    // is in the file; the other 399 must come back as empty strings, not be dropped.
    const QStringList firstFields = entries.ReadFieldOfEveryEntry(1);
    QCOMPARE(firstFields.size(), 400);
    QCOMPARE(firstFields.first(), QString("abc"));
    QCOMPARE(firstFields.count(QString()), 399);
    QCOMPARE(entries.ReadEntry(store::ScratchEntry), Entry{});
    QCOMPARE(entries.ReadPrintFlag(store::ScratchEntry), 0);

    Entry entry;
    entry.Field(15) = "x.jpg";
    // An unflagged entry gets its flag record too, as an erase into the scratch entry writes it.
    QVERIFY(entries.WriteEntry(store::ScratchEntry, entry).Succeeded());
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")), QByteArray(802, '\0'));
    entry.printFlag = 1;
    QVERIFY(entries.WriteEntry(store::ScratchEntry, entry).Succeeded());
    const QByteArray file = test::ReadBytes(dir.filePath("Book.DON"));
    // The entry's records are written whole: the file ends with complete records.
    QCOMPARE(file.size(), 401 * 15 * 109);
    // The range starts after position 0 and takes in positions 1 to 399 and fields 1 to 14 of the
    // scratch entry, 653891 bytes in all. It stops just before field 15, the one record written
    // with text.
    QCOMPARE(file.mid(15 * 109, 400 * 15 * 109 - 15 * 109 + 14 * 109).count('\0'),
             400 * 15 * 109 - 15 * 109 + 14 * 109);
    QCOMPARE(test::ReadBytes(dir.filePath("Vantorix.IMP")).size(), 802);
    QCOMPARE(entries.ReadEntry(store::ScratchEntry), entry);
}

// A length of 0xFFFF is more than a record can hold, so the reader must stop at 107 bytes. Field 3
// is given its own text to show that the damaged record before it does not shift or spill into it.
void EntryStoreTest::damagedLengthReadsFirst107Bytes()
{
    QTemporaryDir dir;
    QByteArray logbook(401 * 15 * 109, '\0');
    QByteArray damaged = QByteArray("\xFF\xFF", 2) + QByteArray(107, 'd');
    logbook.replace(109, 109, damaged); // field 2 of position 0
    logbook.replace(2 * 109, 4,
                    QByteArray("\x02\x00"
                               "ok",
                               4));
    QVERIFY(test::WriteBytes(dir.filePath("Book.DON"), logbook));
    EntryStore entries;
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    const Entry entry = entries.ReadEntry(0);
    QCOMPARE(entry.Field(2), QString(107, 'd'));
    QCOMPARE(entry.Field(3), QString("ok"));
    // Opening and reading must not repair the damaged length on disk.
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")), logbook);
}

void EntryStoreTest::refusedFieldsWriteNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("problem");
    // One character more than the 107 that fit.
    QTest::newRow("photo list of 108") << 15 << QString(108, 'p') << int(files::Problem::TooLong);
    QTest::newRow("omega") << 4 << QString::fromUtf8("Ω") << int(files::Problem::Unencodable);
    QTest::newRow("emoji") << 1 << QString::fromUtf8("🙂") << int(files::Problem::Unencodable);
    // This text is both too long and impossible to encode in Windows-1252. The expected answer
    // fixes which of the two is reported: the character problem comes before the length.
    QTest::newRow("200 Greek letters")
        << 9 << QString(200, QChar(0x3A9)) << int(files::Problem::Unencodable);
}

// A refusal must come before the first byte is written, for one entry as well as for a batch.
void EntryStoreTest::refusedFieldsWriteNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, problem);
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    const QByteArray before = test::ReadBytes(dir.filePath("Book.DON"));
    Entry entry;
    // A good field and a set flag go with the refused field, so a store that wrote as it checked
    // would leave a trace in one of the files. In the emoji row the next line replaces this text,
    // as the refused field is field 1 itself.
    entry.Field(1) = "first";
    entry.Field(field) = text;
    entry.printFlag = 1;
    const files::Status status = entries.WriteEntry(0, entry);
    QCOMPARE(int(status.problem), problem);
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")), before);
    QCOMPARE(entries.ReadPrintFlag(0), 0);

    // Many new entries: one refused field, in the second of three, writes none.
    Entry fine;
    fine.Field(1) = "fine";
    fine.printFlag = 1;
    // Positions 0 and 5 would be accepted by themselves. Position 1 is refused, so even the entry
    // placed before it must not reach the files: the whole batch has to be checked first.
    const std::vector<std::pair<int, Entry>> placed{{0, fine}, {1, entry}, {5, fine}};
    QCOMPARE(int(entries.WriteEntries(placed).problem), problem);
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")), before);
    QCOMPARE(entries.CountPrintFlags(), 0);
}

// Positions 0 and 1 are neighbours and 5 stands apart, so the batch has a gap. The test checks the
// new entries and also that the write does not touch what lies in the gap or after the last entry.
void EntryStoreTest::newEntriesGoInRunsOverFiller()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    // Positions that held text once: their records keep it as filler.
    Entry old;
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        old.Field(k) = QString(store::FieldWidth, 'x');
    for (const int p : {0, 1, 5})
        QVERIFY(entries.WriteEntry(p, old).Succeeded());
    for (const int p : {0, 1, 5})
        QVERIFY(entries.WriteBlankEntry(p).Succeeded());
    // Position 3 is filled with text between the positions to be written; one write stretched from
    // 0 to 5 would have to carry these bytes along or destroy them.
    QVERIFY(entries.WriteEntry(3, old).Succeeded());
    const QByteArray before = test::ReadBytes(dir.filePath("Book.DON"));

    std::vector<std::pair<int, Entry>> placed;
    for (const int p : {0, 1, 5}) {
        Entry entry;
        // "né 0" has four characters and takes four bytes in Windows-1252, where é is one byte.
        // That is why the length below is 4 and the zeros start at byte 6.
        entry.Field(1) = QString::fromUtf8("né %1").arg(p);
        entry.Field(13) = "1:30";
        entry.printFlag = p == 1 ? 1 : 0;
        placed.emplace_back(p, entry);
    }
    QVERIFY(entries.WriteEntries(placed).Succeeded());
    const QByteArray after = test::ReadBytes(dir.filePath("Book.DON"));
    QCOMPARE(after.size(), before.size());
    constexpr int EntrySize = store::FieldsPerEntry * store::RecordSize;
    for (const auto& [p, entry] : placed) {
        QCOMPARE(entries.ReadEntry(p), entry);
        // The length, the text, then zeros over the old filler.
        const QByteArray record = after.mid(p * EntrySize, store::RecordSize);
        QCOMPARE(record.left(2), QByteArray("\x04\0", 2));
        QCOMPARE(record.mid(2, 4), *files::EncodeWindows1252(entry.Field(1)));
        QCOMPARE(record.mid(6), QByteArray(store::RecordSize - 6, '\0'));
    }
    // Entry 3, between the runs, and everything past entry 5 are as they were.
    QCOMPARE(after.mid(2 * EntrySize, 3 * EntrySize), before.mid(2 * EntrySize, 3 * EntrySize));
    QCOMPARE(after.mid(6 * EntrySize), before.mid(6 * EntrySize));
    QCOMPARE(entries.CountPrintFlags(), 1);
    QCOMPARE(entries.ReadPrintFlag(1), 1);
}

// Takes a snapshot of parts of the files with ReadBytes, then makes one change at a time and
// expects StillHolds to notice it. StillHolds succeeding only means that the files could be
// compared; the answer is in same.
void EntryStoreTest::stillHoldsSeesEveryChange()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry entry;
    entry.Field(1) = "kept";
    QVERIFY(entries.WriteEntry(2, entry).Succeeded());
    store::FileBytes bytes;
    // The first run covers positions 1 to 3 with their records, the second only the flag of
    // position 7. The two empty members are left for ReadBytes to fill.
    bytes.runs = {{1, 3, true, {}, {}}, {7, 1, false, {}, {}}};
    QVERIFY(entries.ReadBytes(bytes).Succeeded());
    bool same = false;
    QVERIFY(entries.StillHolds(bytes, same).Succeeded());
    QVERIFY(same);

    // A changed text, a changed flag (of a run of flags alone), a longer file.
    const std::vector<std::function<void()>> changes{
        [&] {
            // One letter changes case and the length stays the same, so only a comparison of the
            // text bytes can see it.
            entry.Field(1) = "kepT";
            QVERIFY(entries.WriteEntry(2, entry).Succeeded());
        },
        [&] {
            QVERIFY(entries.WriteEntry(7, Entry{{}, 1}).Succeeded());
        },
        [&] {
            // The added byte lies outside both runs, so it is the size of the file that gives it
            // away. It reaches the disk when the QFile closes at the end of the lambda, before
            // StillHolds looks.
            QFile file(dir.filePath("Book.DON"));
            QVERIFY(file.open(QIODevice::Append));
            file.write("z");
        },
    };
    for (const auto& change : changes) {
        change();
        QVERIFY(entries.StillHolds(bytes, same).Succeeded());
        QVERIFY(!same);
        // A new snapshot makes the next change the only difference; without it the later checks
        // would still see the earlier change and prove nothing.
        QVERIFY(entries.ReadBytes(bytes).Succeeded());
        QVERIFY(entries.StillHolds(bytes, same).Succeeded());
        QVERIFY(same);
    }
}

void EntryStoreTest::readOnlyFileCanBeReadNotChanged()
{
    QTemporaryDir dir;
    {
        EntryStore entries;
        OpenNew(entries, dir.path());
        Entry entry;
        entry.Field(1) = "kept";
        QVERIFY(entries.WriteEntry(0, entry).Succeeded());
    }
    const QString path = dir.filePath("Book.DON");
    // Some accounts can write to a file whatever its permissions say, and then there is nothing to
    // test. The file is made writable again before the skip so that the temporary folder can be
    // removed.
    if (!test::MakeReadOnly(path)) {
        test::MakeWritable(path);
        QSKIP("this machine cannot make a file refuse writing");
    }
    EntryStore entries;
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    // The results are collected first and checked only after the file is writable again. A QVERIFY
    // that fails returns at once, and here it would leave a read-only file in the temporary
    // folder.
    const files::Status opened = entries.OpenEntryFile(path);
    const bool readOnly = entries.IsEntryFileReadOnly();
    const Entry stored = entries.ReadEntry(0);
    Entry same = stored;
    Entry changed = stored;
    changed.Field(2) = "08:00";
    const files::Status sameWrite = entries.WriteEntry(0, same);
    const files::Status changedWrite = entries.WriteEntry(0, changed);
    entries.CloseEntryFile();
    test::MakeWritable(path);

    QVERIFY(opened.Succeeded());
    QVERIFY(readOnly);
    QCOMPARE(stored.Field(1), QString("kept"));
    // Writing back the stored values succeeds even on a read-only file, because nothing differs
    // and so nothing has to be written.
    QVERIFY(sameWrite.Succeeded());
    QCOMPARE(changedWrite.problem, files::Problem::ReadOnly);
}

// The file holds a single record, so writing the entry's 15 records must make it grow from 109 to
// 1635 bytes, which the limit forbids. The status has to name the entry file, not the flag file.
void EntryStoreTest::failedWriteIsReported()
{
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Book.DON"), QByteArray(109, '\0')));
    EntryStore entries;
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    Entry entry;
    entry.Field(5) = "notes";
    files::Status status;
    {
        test::FileSizeLimit full(109); // the file cannot grow: a full disk
        status = entries.WriteEntry(0, entry);
    }
    QCOMPARE(status.problem, files::Problem::CannotWrite);
    QCOMPARE(status.path, dir.filePath("Book.DON"));
}

void EntryStoreTest::onlyWhatChangedIsWritten()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    int writes = 0;
    // The hook is shared by the whole process and refers to a local variable, so it must be taken
    // away before this function returns.
    files::Seams().afterWrite = [&writes] { ++writes; };
    const auto writesOf = [&](const Entry& entry) {
        writes = 0;
        const bool saved = entries.WriteEntry(3, entry).Succeeded();
        // A failed write gives -1, so it cannot be mistaken for a save that had nothing to write
        // and gives 0.
        return saved ? writes : -1;
    };
    Entry entry;
    entry.Field(2) = "08:00";
    // The four counts are kept and compared only after the hook is cleared, since a QCOMPARE that
    // fails returns at once and would leave the hook pointing at a variable that is gone.
    const int first = writesOf(entry);
    const int unchanged = writesOf(entry);
    entry.printFlag = 1;
    const int flagOnly = writesOf(entry);
    entry.Field(2) = "09:00";
    const int fieldOnly = writesOf(entry);
    files::Seams().afterWrite = nullptr;
    QCOMPARE(first, 1);     // the 15 records, in one write; the flag stays 0
    QCOMPARE(unchanged, 0); // what the files hold is not written again
    QCOMPARE(flagOnly, 1);
    QCOMPARE(fieldOnly, 1);
    QCOMPARE(entries.ReadEntry(3), entry);
}

// Deleting position 5 moves each later entry up by one with its flag and leaves position 399
// blank. The move rewrites lengths and texts as they are read, not whole records, so filler stays
// with the place and not with the entry.
void EntryStoreTest::deleteMovesEntriesUpKeepingFiller()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry longer;
    longer.Field(1) = QString(20, 'x');
    QVERIFY(entries.WriteEntry(5, longer).Succeeded());
    Entry next;
    next.Field(1) = "next";
    next.printFlag = 1;
    QVERIFY(entries.WriteEntry(6, next).Succeeded());
    Entry last;
    last.Field(15) = "last.jpg";
    QVERIFY(entries.WriteEntry(399, last).Succeeded());
    // A damaged length at position 7 reads as its first 107 bytes, and moves so.
    QByteArray file = test::ReadBytes(dir.filePath("Book.DON"));
    // Only the low byte is set, which makes the length 255, still more than 107. The text bytes
    // behind it are zeros.
    file[7 * 15 * 109] = char(0xFF);
    QVERIFY(test::WriteBytes(dir.filePath("Book.DON"), file));

    QVERIFY(entries.DeleteEntry(5).Succeeded());
    QCOMPARE(entries.ReadEntry(5), next);
    const QByteArray record = test::ReadBytes(dir.filePath("Book.DON")).mid(5 * 15 * 109, 109);
    QCOMPARE(record.left(6), QByteArray("\x04\x00next", 6));
    // The 20 x of the deleted entry filled bytes 2 to 21. "next" covers four of them, which leaves
    // 16 from byte 6 on.
    QCOMPARE(record.mid(6, 16), QByteArray(16, 'x')); // the filler stays as it was
    // The damaged record came from position 7 as 107 zero characters, and its length is now a
    // valid 107, 0x6B, in place of 255.
    QCOMPARE(entries.ReadField(6, 1), QString(107, QChar(0)));
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")).mid(6 * 15 * 109, 2),
             QByteArray("\x6B\x00", 2));
    QCOMPARE(entries.ReadEntry(398), last);
    QCOMPARE(test::ReadBytes(dir.filePath("Book.DON")).mid(399 * 15 * 109, 15 * 109),
             QByteArray(15 * 109, '\0'));
    QCOMPARE(entries.ReadPrintFlag(5), 1);
    // Position 6 now has the flag that position 7 had, so the set flag moved with its entry and
    // was not copied.
    QCOMPARE(entries.ReadPrintFlag(6), 0);
}

void EntryStoreTest::deleteFailingPartWayIsReported()
{
    QTemporaryDir dir;
    // Two entries' worth of file: the delete must grow it and the disk is full.
    QVERIFY(test::WriteBytes(dir.filePath("Book.DON"), QByteArray(2 * 15 * 109, 'a')));
    EntryStore entries;
    QVERIFY(entries.OpenPrintFlagFile(dir.filePath("Vantorix.IMP")).Succeeded());
    QVERIFY(entries.OpenEntryFile(dir.filePath("Book.DON")).Succeeded());
    files::Status status;
    {
        // The file has two entries, 3270 bytes, and the limit leaves room for just one more, so
        // the delete cannot write the blank last entry at position 399.
        test::FileSizeLimit full(3 * 15 * 109);
        status = entries.DeleteEntry(0);
    }
    QCOMPARE(status.problem, files::Problem::CannotWrite);
    QCOMPARE(status.path, dir.filePath("Book.DON"));
}

void EntryStoreTest::spanReadsStoredBytes()
{
    QTemporaryDir dir;
    EntryStore entries;
    OpenNew(entries, dir.path());
    Entry entry;
    entry.Field(12) = QString::fromUtf8("Straße");
    QVERIFY(entries.WriteEntry(3, entry).Succeeded());
    store::EntrySpan span;
    // 398 entries from position 2 on reach exactly to position 399.
    QVERIFY(entries.ReadSpan(2, 398, span).Succeeded());
    // A span gives the text as stored, without length or padding: ß is the one byte 0xDF. The
    // literal is split so that the e is not read as a further hex digit.
    QCOMPARE(span.FieldBytes(3, 12), QByteArrayView("Stra\xDF"
                                                    "e"));
    QVERIFY(span.IsBlank(2));
    QVERIFY(!span.IsBlank(3));
    QString capitals;
    files::AppendCapitals(span.FieldBytes(3, 12), capitals);
    // Capitals can be longer than the stored text: ß becomes SS, so six bytes give seven
    // characters.
    QCOMPARE(capitals, QString("STRASSE"));
}

// This main makes an application object without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(EntryStoreTest)
#include "tst_entry_store.moc"
