// Windows-1252 text, file names without regard to case, and which names are safe.
#include "files/conflict_copies.h"
#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/windows1252.h"
#include "support/file_faults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The slots run in the order declared here, whatever the order of their definitions below. Those
// ending in _data fill the table for the slot of the same name, and the others stand alone.
class FilesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyByteSurvivesDecodeAndEncode();
    void everyCharacterEncodedWhereverItStands();
    void plainFileName_data();
    void plainFileName();
    void lookupIgnoresCase();
    void rootFolderGetsOneSeparator();
    void workingFolderDeletedUnderTheProgram();
    void folded_data();
    void folded();
    void dailyCopyName_data();
    void dailyCopyName();
    void conflictCopyName_data();
    void conflictCopyName();
};

// The copies in BACKUP are told apart by the exact names the program gives them.
void FilesTest::dailyCopyName_data()
{
    QTest::addColumn<QString>("logbook");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("date");
    // clang-format off
    QTest::newRow("a daily copy")          << "Journal"   << "Journal-2026-12-14.DON"   << "2026-12-14";
    // The logbook's name has a blank and a digit of its own; the date is what stands between that
    // whole name with its dash and the suffix.
    QTest::newRow("a name with a dash")    << "Journal 2" << "Journal 2-2026-01-02.DON" << "2026-01-02";
    // Only the shape of the date is checked, digits and dashes in their places. Month 13 passes,
    // and the text is given back as it stands.
    QTest::newRow("no such day, a name")   << "Journal"   << "Journal-2026-13-45.DON"   << "2026-13-45";
    // The file name begins with "Journal", but a blank follows instead of the dash, so the copy
    // belongs to the logbook "Journal 2".
    QTest::newRow("another logbook")       << "Journal"   << "Journal 2-2026-12-14.DON" << "";
    QTest::newRow("a copy before delete")  << "Journal"   << "Journal-before-delete.DON" << "";
    QTest::newRow("a letter in the date")  << "Journal"   << "Journal-2026-1a-14.DON"   << "";
    // The suffix is compared with regard to case, unlike the lookup in lookupIgnoresCase.
    QTest::newRow("the suffix in capitals") << "Journal"  << "Journal-2026-12-14.don"   << "";
    QTest::newRow("the print flags")       << "Journal"   << "Journal-2026-12-14.IMP"   << "";
    QTest::newRow("one digit short")       << "Journal"   << "Journal-2026-12-1.DON"    << "";
    // clang-format on
}

void FilesTest::dailyCopyName()
{
    QFETCH(QString, logbook);
    QFETCH(QString, file);
    QFETCH(QString, date);
    // An empty date is the answer for a name that is no daily copy of this logbook.
    QCOMPARE(files::names::DailyCopyDate(logbook, file), date);
}

void FilesTest::everyByteSurvivesDecodeAndEncode()
{
    // Each byte stands at the index equal to its value, so text.at(0x80) below is what byte 0x80
    // decodes to.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = files::DecodeWindows1252(all);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9C), QChar(0x0153)); // œ
    QCOMPARE(text.at(0xE9), QChar(0x00E9)); // é
    // The full circle covers the bytes Windows-1252 assigns no character to as well, such as 0x81.
    // If encoding failed, the empty array would differ from all and the test would fail.
    QCOMPARE(files::EncodeWindows1252(text).value_or(QByteArray()), all);
    // A character without a byte makes the whole encoding fail; no question mark is put in its
    // place.
    QVERIFY(!files::EncodeWindows1252(QString::fromUtf8("Ω")));
    // Capitals made byte by byte are those of the whole text.
    QString capitals;
    // The capitals are text and not bytes, because some have no byte in Windows-1252: the capital
    // of the micro sign is the Greek letter U+039C.
    files::AppendCapitals(all, capitals);
    QCOMPARE(capitals, text.toUpper());
    // So is the folded form, and it is the folded form of the capitals: a
    // search in it finds whatever a search in capitals finds.
    QByteArray folded;
    files::AppendFolded(all, folded);
    // AppendFolded writes UTF-8 and Folded gives a QString, hence the conversion before the two
    // are compared.
    QCOMPARE(QString::fromUtf8(folded), files::Folded(text));
    QCOMPARE(files::FoldedUtf8(capitals), folded);
    // Byte by byte: each byte's form is the folded form of its character.
    for (int b = 0; b < 256; ++b) {
        // A fresh array for each byte, since AppendFolded adds to what is already there.
        QByteArray one;
        files::AppendFolded(all.mid(b, 1), one);
        QCOMPARE(one, files::FoldedUtf8(text.mid(b, 1)));
        // No byte may fold to nothing, and MostFoldedBytes has to cover the longest form. A change
        // to the folding that makes one longer needs the constant raised.
        QVERIFY(one.size() >= 1 && one.size() <= files::MostFoldedBytes);
    }
}

void FilesTest::folded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("form");
    // clang-format off
    QTest::newRow("accents") << QString::fromUtf8("Épave éèêë àâä ç") << "EPAVE EEEE AAA C";
    // Folding can lengthen a text: these 11 characters become 15, so positions in the folded form
    // are not positions in the original.
    QTest::newRow("ligatures") << QString::fromUtf8("Œuvre œ æ Æ") << "OEUVRE OE AE AE";
    QTest::newRow("sharp s") << QString::fromUtf8("Straße") << "STRASSE";
    // Unicode does not split these letters into a base letter and an accent, so decomposing them
    // and dropping the marks would leave them as they are. Each needs a replacement of its own.
    QTest::newRow("letters without a decomposable accent") << QString::fromUtf8("Øre ð þ") << "ORE D TH";
    // The small letter is in Latin-1, but its capital is one of the characters Windows-1252 adds,
    // at byte 0x9F. Both must fold alike.
    QTest::newRow("y with diaeresis") << QString::fromUtf8("ÿ Ÿ") << "Y Y";
    QTest::newRow("plain") << "abc 12:30" << "ABC 12:30";
    // clang-format on
}

// Checks both ways to the folded form, from the text and from its Windows-1252 bytes. Every text
// in the table must therefore be encodable, or the second comparison gets an empty form.
void FilesTest::folded()
{
    QFETCH(QString, text);
    QFETCH(QString, form);
    QCOMPARE(files::Folded(text), form);
    QByteArray appended;
    files::AppendFolded(files::EncodeWindows1252(text).value_or(QByteArray()), appended);
    QCOMPARE(QString::fromUtf8(appended), form);
}

// Each of the 65,536 UTF-16 characters, at each place of a group of four
// (texts are encoded four characters at a time), among Latin-1 ones.
void FilesTest::everyCharacterEncodedWhereverItStands()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = files::DecodeWindows1252(all);
    // The expected byte for each character, taken from the decoder. A character missing here has
    // no byte, and encoding it must fail.
    QHash<char16_t, char> byteOf;
    for (int b = 0; b < 256; ++b)
        byteOf.insert(decoded.at(b).unicode(), static_cast<char>(b));
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end. Lone surrogates are among the values and must be refused like any other character
    // without a byte.
    for (int u = 0; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        // Places 0 to 3 are those of the first group of four, and 4 is the first place of the
        // second group.
        for (int at = 0; at < 5; ++at) {
            // Eight characters and the inserted one make nine: two full groups and one left over,
            // so the remainder is encoded too.
            QString text = QStringLiteral("abcdéfgh");
            text.insert(at, QChar(c));
            // Room for more than the nine bytes written. The length is taken from the text, not
            // from a closing zero.
            char out[16] = {};
            const bool encoded = files::EncodeWindows1252(text, out);
            // Compared by hand, with QFAIL only on a difference: the loops make 65,536 x 5 =
            // 327,680 encodings, and the message has to name the character and its place.
            if (encoded != byteOf.contains(c))
                QFAIL(qPrintable(QString("U+%1 at %2").arg(u, 4, 16, QChar('0')).arg(at)));
            if (encoded && files::DecodeWindows1252(QByteArray(out, text.size())) != text)
                QFAIL(qPrintable(QString("U+%1 at %2: bytes").arg(u, 4, 16, QChar('0')).arg(at)));
            // One character gives one byte, so the byte for c stands at the very index where c was
            // inserted.
            if (encoded && out[at] != byteOf.value(c))
                QFAIL(qPrintable(QString("U+%1 at %2: byte").arg(u, 4, 16, QChar('0')).arg(at)));
        }
    }
}

void FilesTest::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("ordinary") << "Journal" << true;
    QTest::newRow("accents and spaces") << QString::fromUtf8("Vols été 2026") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent folder") << "../Journal" << false;
    // Windows separators, drive colons and device names are refused on every system, not only on
    // Windows.
    QTest::newRow("backslash") << "C:\\Journal" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("question mark") << "a?" << false;
    // Device names count without regard to case, and the next row shows that an extension does not
    // make one an ordinary name.
    QTest::newRow("device") << "con" << false;
    QTest::newRow("device with extension") << "LPT1.txt" << false;
    // Only the whole name before the extension is compared with the devices, not how it begins.
    QTest::newRow("device-like word") << "CONSOLE" << true;
    // Windows drops dots and blanks at the end of a name, so "Journal." would open the file
    // "Journal".
    QTest::newRow("trailing dot") << "Journal." << false;
    QTest::newRow("trailing space") << "Journal " << false;
}

void FilesTest::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(files::IsPlainFileName(name), plain);
}

void FilesTest::lookupIgnoresCase()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QVERIFY(test::WriteBytes(folder + "journal.don", "x"));
    // The path comes back with the spelling found on disk, not the one asked for; on a file system
    // that minds case, only that one opens the file.
    QCOMPARE(files::PathInFolder(folder, "Journal.DON"), folder + "journal.don");
    // With no match the name is used as given, so the result can still serve as the path of a new
    // file.
    QCOMPARE(files::PathInFolder(folder, "Other.DON"), folder + "Other.DON");
    QVERIFY(files::FindInFolder(folder, "").isEmpty());
}

void FilesTest::rootFolderGetsOneSeparator()
{
    QCOMPARE(files::WithTrailingSeparator("/"), QString("/"));
    QCOMPARE(files::WithTrailingSeparator("C:/"), QString("C:/"));
    // A backslash already counts as a separator, so no slash is added after it.
    QCOMPARE(files::WithTrailingSeparator("C:\\"), QString("C:\\"));
    QCOMPARE(files::WithTrailingSeparator("/home/me"), QString("/home/me/"));
}

void FilesTest::workingFolderDeletedUnderTheProgram()
{
    // The working folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    const QString before = QDir::currentPath();
    QTemporaryDir parent;
    const QString folder = parent.filePath("work");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QDir::setCurrent(folder));
    QCOMPARE(files::WorkingFolder(), folder + "/");
    // Removes the folder the process is standing in, which needs a system that allows it, as Linux
    // does.
    QVERIFY(QDir().rmdir(folder));
    // Not the root, nor any other folder: none at all.
    const QString after = files::WorkingFolder();
    // Put back before the result is compared: a failing QCOMPARE returns at once and would leave
    // the process in a folder that is gone.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(after, QString());
}

QTEST_GUILESS_MAIN(FilesTest)
// The conflict copies of sync programs by their names; a name that only looks
// like one (no date) is a file of its own.
void FilesTest::conflictCopyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original"); // empty: no conflict copy
    QTest::addColumn<QDateTime>("made");
    const QDateTime morning(QDate(2026, 1, 2), QTime(10, 15));
    // The Dropbox names carry a date but no time, so the copy counts as made at midnight.
    const QDateTime day(QDate(2026, 1, 2), QTime(0, 0));
    // clang-format off
    QTest::newRow("Syncthing")               << "Dives 3.sync-conflict-20260102-101500-ABCDEFG.DON" << "Dives 3.DON" << morning;
    QTest::newRow("Nextcloud")               << "Dives 3 (conflicted copy 2026-01-02 101500).DON"   << "Dives 3.DON" << morning;
    // The user's name may stand between the words and the date, and must end up in neither the
    // original's name nor the time.
    QTest::newRow("Nextcloud, with a user")  << "Dives 3 (conflicted copy jean 2026-01-02 101500).DON" << "Dives 3.DON" << morning;
    QTest::newRow("ownCloud")                << "Dives 3_conflict-20260102-101500.DON"               << "Dives 3.DON" << morning;
    QTest::newRow("Dropbox")                 << "Dives 3 (Jean's conflicted copy 2026-01-02).DON"    << "Dives 3.DON" << day;
    // The count of a further copy sits inside the brackets after the date and is dropped with
    // them.
    QTest::newRow("Dropbox, a second one")   << "Dives 3 (Jean's conflicted copy 2026-01-02 (1)).DON" << "Dives 3.DON" << day;
    // The original keeps the suffix of the copy, so files other than logbooks are recognised too.
    QTest::newRow("a label file")            << "Vantorix_E.sync-conflict-20260102-101500-ABCDEFG.CFG" << "Vantorix_E.CFG" << morning;
    QTest::newRow("no date: a logbook")      << "Dives (conflicted).DON"                             << "" << QDateTime();
    // Month 13 and day 99: here the date has to exist, whereas DailyCopyDate looks at its shape
    // only.
    QTest::newRow("no such day")             << "Dives.sync-conflict-20261399-101500-ABCDEFG.DON"    << "" << QDateTime();
    QTest::newRow("a plain logbook")         << "Dives 3.DON"                                        << "" << QDateTime();
    // clang-format on
}

void FilesTest::conflictCopyName()
{
    QFETCH(QString, name);
    QFETCH(QString, original);
    QFETCH(QDateTime, made);
    const std::optional<files::ConflictCopy> copy = files::ReadConflictCopy(name);
    // An empty original in the table means that no copy may be recognised; the time in such a row
    // is not compared.
    QCOMPARE(copy.has_value(), !original.isEmpty());
    if (copy) {
        QCOMPARE(copy->original, original);
        QCOMPARE(copy->made, made);
    }
}

#include "tst_files.moc"
