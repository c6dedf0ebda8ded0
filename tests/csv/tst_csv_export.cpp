// The CSV export: quoting, the header in both languages, the rows, and the
// command line, with its PDF printout.
#include "csv/csv_export.h"
#include "labels/defaults.h"
#include "store/entry_store.h"
#include "support/file_faults.h"
#include "support/pdf_pages.h"
#include "support/program_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The rows of an RFC 4180 text: fields split at commas, quoted fields with doubled quotes.
QList<QStringList> ParseCsv(const QString& text)
{
    // One pass with a single state, quoted: inside quotes, commas and line breaks are text;
    // outside, they end a field or a row.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote has to be tested before a single one, else its first half would
            // close the field. The text "say ""hi""" gives say "hi", with the second quote of each
            // pair skipped by the extra ++i.
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.append(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            // A row is stored only here, at a CR LF outside quotes. The last line must therefore
            // end with CR LF too, or it would be missing from the row count that roundTrip
            // compares.
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            // A CR or LF standing alone outside quotes is kept as a character, so an export with
            // the wrong line ends shows up as wrong fields or too few rows.
            field += c;
        }
    }
    return rows;
}

// A record of an entry file: 16-bit length, the bytes, filler.
void PutField(QByteArray& file, int p, int k, const QByteArray& text)
{
    // p counts entries from 0 and k counts fields from 1; an entry is 15 records of 109 bytes.
    // Field 13 of entry 2 starts at (2 * 15 + 12) * 109 = 4578.
    const qsizetype at = (static_cast<qsizetype>(p) * 15 + k - 1) * 109;
    // The low byte of the length comes first and the high byte stays 0. A record has 109 - 2 = 107
    // bytes for text, so a longer text would run into the next field.
    file[at] = static_cast<char>(text.size());
    file[at + 1] = 0;
    // Exactly as many bytes are replaced as are put in, so the file keeps its size and the records
    // after this one stay in place.
    file.replace(at + 2, text.size(), text);
}

// A working folder whose logbook "Journal" holds entries 1, 3 and the scratch entry.
void MakeLogbookFolder(const QString& folder)
{
    // A QVERIFY that fails in this helper marks the test as failed but returns only from the
    // helper; the calling test runs on with a half-made folder.
    QVERIFY(test::WriteBytes(folder + "/LANGLOGO.CFG", "E\r\nLOGO.JPG\r\n"));
    QFile::copy(":/defaults/Vantorix_E.CFG", folder + "/Vantorix_E.CFG");
    // A copy of a Qt resource comes out read-only. Write permission is needed because commandLine
    // rewrites this file for its "older name" row.
    QFile::setPermissions(folder + "/Vantorix_E.CFG", QFile::ReadOwner | QFile::WriteOwner);
    // 401 entries of 15 records: indexes 0 to 399 are the numbered entries 1 to 400, and index 400
    // is the scratch entry.
    QByteArray file(401 * 15 * 109, '\0');
    PutField(file, 0, 1, "2026-01-02");
    PutField(file, 0, 4, "Lyon, \"old town\"");
    PutField(file, 0, 5, "line\r\nbreak"); // a damaged file may hold one
    // The bytes are Windows-1252: E9 is é and 80 is the euro sign. roundTrip expects both as UTF-8
    // in the export, which a plain copy of the bytes would not give.
    PutField(file, 0, 12, "caf\xE9 5 \x80");
    // Index 2 is entry 3. Index 1 stays blank, so the export has to skip an entry and still give
    // the right number to the next one.
    PutField(file, 2, 13, "01:30");
    PutField(file, 400, 1, "erased");
    QVERIFY(test::WriteBytes(folder + "/Journal.DON", file));
    // Two bytes for each of the 401 entries, low byte first. Byte 4 is thus the flag of index 2,
    // and entry 3 is the one selected for printing.
    QByteArray flags(802, '\0');
    flags[4] = 1;
    QVERIFY(test::WriteBytes(folder + "/Vantorix.IMP", flags));
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds. The first
// tests call the csv functions directly; commandLine and printCommand start the built program and
// judge it by its exit code, its output and the files it leaves. Each test that needs files makes
// its own temporary folders, so no state passes from one to another.
class CsvExportTest : public QObject
{
    Q_OBJECT

private slots:
    void quoted_data();
    void quoted();
    void header_data();
    void header();
    void roundTrip();
    void failedWriteLeavesTheOldFile();
    void commandLine_data();
    void commandLine();
    void printCommand_data();
    void printCommand();
};

void CsvExportTest::quoted_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Lyon"
                           << "Lyon";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    // An empty field stays empty and is not written as a pair of quotes; only a comma, a quote or
    // a line break in these rows brings quotes.
    QTest::newRow("empty") << ""
                           << "";
}

void CsvExportTest::quoted()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(csv::Quoted(field), written);
}

void CsvExportTest::header_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    // 17 columns: the entry number, the 15 fields in file order, then the print flag. Column k of
    // a row is therefore field k for 1 to 15, which roundTrip relies on.
    QTest::newRow("French") << "F"
                            << QStringList{QString::fromUtf8("Page n°"),
                                           "Date",
                                           QString::fromUtf8("Début"),
                                           "Fin",
                                           "Lieu",
                                           "Notes 1",
                                           "Notes 2",
                                           "Notes 3",
                                           "Notes 4",
                                           "Notes 5",
                                           "Notes 6",
                                           "Notes 7",
                                           "Remarques",
                                           QString::fromUtf8("Durée"),
                                           "Participants",
                                           "Photos",
                                           "Imprimer Oui/Non"};
    QTest::newRow("English") << "E"
                             << QStringList{"Entry #",     "Date",     "Start",        "End",
                                            "Place",       "Notes 1",  "Notes 2",      "Notes 3",
                                            "Notes 4",     "Notes 5",  "Notes 6",      "Notes 7",
                                            "Remarks",     "Duration", "Participants", "Photos",
                                            "Print Yes/No"};
}

void CsvExportTest::header()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    QCOMPARE(csv::Header(labels::BuiltInLabels(language)), expected);
}

void CsvExportTest::roundTrip()
{
    QTemporaryDir dir;
    MakeLogbookFolder(dir.path());
    store::EntryStore entries;
    QVERIFY(entries.OpenForReading(dir.filePath("Journal.DON"), dir.filePath("Vantorix.IMP"))
                .Succeeded());
    // The target lies in the logbook folder itself, so the file count at the end is the four files
    // MakeLogbookFolder wrote plus out.csv. A fifth file beside them would be something the
    // reading had created.
    const QString target = dir.filePath("out.csv");
    QVERIFY(
        csv::ExportLogbook(entries, csv::Header(labels::BuiltInLabels("E")), target).Succeeded());

    const QByteArray bytes = test::ReadBytes(target);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The three bytes of the byte-order mark, checked just above, are cut off so that the first
    // header cell can be compared as it stands.
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(bytes.mid(3)));
    QCOMPARE(rows.size(),
             3); // the header, entries 1 and 3; not the blank ones, not the scratch entry
    QCOMPARE(rows[0].first(), QString("Entry #"));
    QCOMPARE(rows[1].size(), 17);
    QCOMPARE(rows[1][0], QString("1"));
    QCOMPARE(rows[1][1], QString("2026-01-02"));
    QCOMPARE(rows[1][4], QString("Lyon, \"old town\""));
    QCOMPARE(rows[1][5], QString("line\r\nbreak"));
    QCOMPARE(rows[1][12], QString::fromUtf8("café 5 €"));
    QCOMPARE(rows[1][16], QString("0"));
    // The second data row carries 3, not 2: the number is the entry's place in the logbook, not a
    // count of the rows written.
    QCOMPARE(rows[2][0], QString("3"));
    QCOMPARE(rows[2][13], QString("01:30"));
    QCOMPARE(rows[2][16], QString("1"));
    // Reading changed nothing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

void CsvExportTest::failedWriteLeavesTheOldFile()
{
    QTemporaryDir dir;
    MakeLogbookFolder(dir.path());
    store::EntryStore entries;
    QVERIFY(entries.OpenForReading(dir.filePath("Journal.DON"), dir.filePath("Vantorix.IMP"))
                .Succeeded());
    const QString target = dir.filePath("out.csv");
    QVERIFY(test::WriteBytes(target, "an older export"));
    // Hidden files are listed too, so a temporary file left behind by the failed export would make
    // the two lists differ.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Declared outside the braces because the limit object is destroyed at their end, before the
    // target and the folder are examined, while the result is still needed.
    files::Status status;
    {
        test::FileSizeLimit full(100); // the disk fills up part way
        status = csv::ExportLogbook(entries, csv::Header(labels::BuiltInLabels("E")), target);
    }
    QVERIFY(!status.Succeeded());
    QCOMPARE(test::ReadBytes(target), QByteArray("an older export"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// OUT, LINK and WORK are placeholders that commandLine replaces with real paths. Exit code 2
// stands for a command line that cannot be understood, 1 for a folder or target that is refused.
// Besides the folders named below, "older name" and "logbook elsewhere" are set up as well.
void CsvExportTest::commandLine_data()
{
    QTest::addColumn<QString>("folder"); // "logbook", "empty" or "missing logbook"
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // in the output, or on standard error when it failed
    QTest::newRow("export") << "logbook" << QStringList{"--export-csv", "OUT"} << 0 << "";
    QTest::newRow("help") << "logbook" << QStringList{"--help"} << 0 << "--export-csv FILE";
    QTest::newRow("no file named") << "logbook" << QStringList{"--export-csv"} << 2 << "--help";
    QTest::newRow("not a logbook folder")
        << "empty" << QStringList{"--export-csv", "OUT"} << 1 << "LANGLOGO.CFG";
    QTest::newRow("the named logbook is missing")
        << "missing logbook" << QStringList{"--export-csv", "OUT"} << 1 << "Journal.DON";
    QTest::newRow("a UTF-8 label file beside the logbook older versions named")
        << "older name" << QStringList{"--export-csv", "OUT"} << 0 << "";
    QTest::newRow("option and value in one argument")
        << "logbook" << QStringList{"--export-csv=OUT"} << 0 << "";
    QTest::newRow("standard output")
        << "logbook" << QStringList{"--export-csv", "-"} << 0 << "2026-01-02";
    QTest::newRow("Qt's own options let through")
        << "logbook" << QStringList{"-session", "1234", "-style", "fusion", "--export-csv", "OUT"}
        << 0 << "";
    // The program is started in the other temporary folder, so it can find the logbook only
    // through the folder argument.
    QTest::newRow("the folder given, not the current one")
        << "logbook elsewhere" << QStringList{"WORK", "--export-csv", "OUT"} << 0 << "";
    QTest::newRow("version") << "logbook" << QStringList{"--version"} << 0 << "Vantorix 1.";
    QTest::newRow("unknown option")
        << "logbook" << QStringList{"--exportcsv", "OUT"} << 2 << "--exportcsv";
    QTest::newRow("two folders") << "logbook" << QStringList{"a", "b", "--export-csv", "OUT"} << 2
                                 << "a, b";
    QTest::newRow("onto the open logbook")
        << "logbook" << QStringList{"--export-csv", "WORK/Journal.DON"} << 1
        << "Journal.DON is one of the program's own files";
    // The name differs from the logbook's in case only. Where file names are case-sensitive no
    // such file exists yet, so the refusal has to come from the name and not from finding the
    // file.
    QTest::newRow("onto a new file named like a logbook")
        << "logbook" << QStringList{"--export-csv", "WORK/journal.don"} << 1 << "own files";
    QTest::newRow("onto the label file through a link")
        << "logbook" << QStringList{"--export-csv", "LINK"} << 1 << "own files";
    QTest::newRow("into the copies' folder")
        << "logbook" << QStringList{"--export-csv", "WORK/BACKUP/x.csv"} << 1 << "own files";
    // PHOTOS/.. leads back to the working folder, so the path names a folder although it does not
    // look like one.
    QTest::newRow("onto a folder")
        << "logbook" << QStringList{"--export-csv", "WORK/PHOTOS/.."} << 1 << "it is a folder";
    QTest::newRow("onto a pipe") << "logbook" << QStringList{"--export-csv", "/dev/stdout"} << 1
                                 << "give - as the file";
    QTest::newRow("onto a device")
        << "logbook" << QStringList{"--export-csv", "/dev/null"} << 1 << "it is a device";
    QTest::newRow("target folder missing")
        << "logbook" << QStringList{"--export-csv", "OUT/none/x.csv"} << 1 << "x.csv";
}

void CsvExportTest::commandLine()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    if (folder != "empty")
        MakeLogbookFolder(work.path());
    // Both folders exist before the listing below is taken. PHOTOS must exist for the path
    // PHOTOS/.. to resolve, and BACKUP for the check that nothing was put into it.
    QVERIFY(QDir(work.path()).mkpath("BACKUP") && QDir(work.path()).mkpath("PHOTOS"));
    if (folder == "missing logbook")
        QVERIFY(QFile::remove(work.filePath("Journal.DON")));
    if (folder == "older name") {
        // Line 1 says "Plongée" in UTF-8; older versions read it as Windows-1252
        // and made the logbook "PlongÃ©e", which the window opens.
        QByteArray labels = test::ReadBytes(work.filePath("Vantorix_E.CFG"));
        // The literal is split because e is a hex digit: written in one piece, the escape would
        // read as \xA9e instead of the byte A9 followed by a letter.
        labels = "Plong\xC3\xA9"
                 "e ; name" +
                 labels.mid(labels.indexOf("\r\n"));
        QVERIFY(test::WriteBytes(work.filePath("Vantorix_E.CFG"), labels));
        QVERIFY(QFile::rename(work.filePath("Journal.DON"),
                              work.filePath(QString::fromUtf8("PlongÃ©e.DON"))));
    }
    // Taken after all the setup and just before the run, so a difference afterwards can come only
    // from the program.
    const QStringList before = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QByteArray logbook = test::ReadBytes(work.filePath("Journal.DON"));
    const QByteArray labelFile = test::ReadBytes(work.filePath("Vantorix_E.CFG"));
    // The link is made outside the logbook folder so as not to disturb its listing. For the
    // "empty" row it points to a label file that does not exist, which a symbolic link allows.
    QVERIFY(QFile::link(work.filePath("Vantorix_E.CFG"), elsewhere.filePath("link.csv")));
    // The replacement works anywhere within an argument, so "--export-csv=OUT" and
    // "WORK/BACKUP/x.csv" are filled in too. It is case-sensitive and leaves the option names
    // alone.
    for (QString& argument : arguments) {
        argument.replace("OUT", elsewhere.filePath("out.csv"));
        argument.replace("LINK", elsewhere.filePath("link.csv"));
        argument.replace("WORK", work.path());
    }

    const test::ProgramRun run =
        test::RunProgram(VANTORIX_PROGRAM,
                         folder == "logbook elsewhere" ? elsewhere.path() : work.path(), arguments);
    QVERIFY(run.finished);
    const QString& output = run.output;
    const QString& errors = run.errors;
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2((exitCode == 0 ? output : errors).contains(said), qPrintable(output + errors));
    // Every text contains an empty string, so for these rows the check above proves nothing; the
    // exported file is read instead.
    if (exitCode == 0 && said.isEmpty())
        QVERIFY(test::ReadBytes(elsewhere.filePath("out.csv")).contains("2026-01-02"));
    // The logbook folder is never changed.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), logbook);
    QCOMPARE(test::ReadBytes(work.filePath("Vantorix_E.CFG")), labelFile);
    // The listing above names BACKUP but does not look inside it, hence a check of its own.
    QVERIFY(QDir(work.filePath("BACKUP")).isEmpty());
}

// The words are matched whole: "1:30" in the second row is not satisfied by "01:30" and has to be
// printed as a word by itself. The pages column is compared only when a PDF is expected, so
// failing rows and the help row give 0.
void CsvExportTest::printCommand_data()
{
    QTest::addColumn<QString>("folder"); // "logbook", "empty", "full" or "nothing selected"
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said"); // words of the PDF, or on standard error when it failed
    QTest::addColumn<int>("pages");
    QTest::newRow("the selection")
        << "logbook" << QStringList{"--print-pdf", "PDF"} << 0 << QStringList{"01:30"} << 1;
    QTest::newRow("every entry") << "logbook" << QStringList{"--print-pdf", "PDF", "--all"} << 0
                                 << QStringList{"2026-01-02", "01:30", "1:30"} << 1;
    QTest::newRow("every entry, with totals")
        << "logbook" << QStringList{"--print-pdf", "PDF", "--all", "--totals"} << 0
        << QStringList{"page", "3", "2026-01-02"} << 1;
    // 400 entries on 100 pages, four to a page; finding "e400" shows that the last entry was
    // reached.
    QTest::newRow("a full logbook")
        << "full" << QStringList{"--print-pdf", "PDF", "--all"} << 0 << QStringList{"e400"} << 100;
    QTest::newRow("not a logbook folder")
        << "empty" << QStringList{"--print-pdf", "PDF"} << 1 << QStringList{"LANGLOGO.CFG"} << 0;
    QTest::newRow("nothing selected") << "nothing selected" << QStringList{"--print-pdf", "PDF"}
                                      << 1 << QStringList{"No entry is selected"} << 0;
    QTest::newRow("onto the logbook") << "logbook" << QStringList{"--print-pdf", "WORK/Journal.DON"}
                                      << 1 << QStringList{"own files"} << 0;
    QTest::newRow("an unwritable folder")
        << "logbook" << QStringList{"--print-pdf", "LOCKED"} << 1 << QStringList{"out.pdf"} << 0;
    QTest::newRow("no file named")
        << "logbook" << QStringList{"--print-pdf"} << 2 << QStringList{"--print-pdf FILE"} << 0;
    QTest::newRow("the help names it")
        << "logbook" << QStringList{"--help"} << 0 << QStringList{} << 0;
}

void CsvExportTest::printCommand()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);
    QFETCH(int, pages);
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    if (folder != "empty")
        MakeLogbookFolder(work.path());
    // Replaces the small logbook with one whose entries 1 to 400 hold "e1" to "e400" in field 1.
    // Index 400, the scratch entry, stays blank.
    if (folder == "full") {
        QByteArray file(401 * 15 * 109, '\0');
        for (int p = 0; p < 400; ++p)
            PutField(file, p, 1, QByteArray("e") + QByteArray::number(p + 1));
        QVERIFY(test::WriteBytes(work.filePath("Journal.DON"), file));
    }
    // All flags zero undoes the selection of entry 3, while the entries themselves remain.
    if (folder == "nothing selected")
        QVERIFY(test::WriteBytes(work.filePath("Vantorix.IMP"), QByteArray(802, '\0')));
    QVERIFY(QDir(elsewhere.path()).mkpath("locked"));
    const bool locked = test::MakeFolderReadOnly(elsewhere.filePath("locked"));
    const QStringList before = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QByteArray logbook = test::ReadBytes(work.filePath("Journal.DON"));
    for (QString& argument : arguments) {
        // Case-sensitive, so the option --print-pdf keeps its name and only the placeholder PDF
        // becomes a path.
        argument.replace("PDF", elsewhere.filePath("out.pdf"));
        argument.replace("LOCKED", elsewhere.filePath("locked/out.pdf"));
        argument.replace("WORK", work.path());
    }
    // A child process inherits the mask. A file created with 0666 under mask 022 ends as 0644:
    // read and write for the owner, read for group and others, as the permission check below
    // expects. The old mask is put back right after the run.
    const mode_t mask = ::umask(022); // the child's, as a user's session sets it
    const test::ProgramRun run = test::RunProgram(VANTORIX_PROGRAM, work.path(), arguments);
    ::umask(mask);
    // Done before the first check, because a failing QVERIFY leaves the function at once and the
    // folder would stay read-only.
    test::MakeFolderWritable(elsewhere.filePath("locked"));
    QVERIFY(run.finished);
    // Where the folder still accepts files, the program would succeed and the row's expected
    // failure could not be tested.
    if (!locked && arguments.last().endsWith("locked/out.pdf"))
        QSKIP("this machine cannot make a folder refuse writing");
    const QString& output = run.output;
    const QString& errors = run.errors;
    QCOMPARE(run.exitCode, exitCode);
    // The help writes no PDF, so this row returns before the checks that would look for one.
    if (arguments == QStringList{"--help"}) {
        QVERIFY(output.contains("--print-pdf FILE") && output.contains("--all") &&
                output.contains("--totals"));
        return;
    }
    const QString pdf = elsewhere.filePath("out.pdf");
    if (exitCode != 0) {
        for (const QString& text : said)
            QVERIFY2(errors.contains(text), qPrintable(errors));
        QVERIFY(!QFileInfo::exists(pdf));
    } else {
        const std::vector<test::PdfPage> words = test::PdfWords(pdf);
        QCOMPARE(int(words.size()), pages);
        // The words of all pages go into one list, so a text may stand on any page; the page count
        // has already been compared.
        QStringList all;
        for (const test::PdfPage& page : words)
            for (const test::PdfWord& word : page)
                all.append(word.text);
        for (const QString& text : said)
            QVERIFY2(all.contains(text), qPrintable(text));
        // A new file's permissions, whatever the temporary file had.
        QCOMPARE(QFileInfo(pdf).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ReadUser | QFile::WriteUser |
                                                            QFile::ReadGroup | QFile::ReadOther);
    }
    // Nothing is left beside the target, and the logbook folder is never changed.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             exitCode == 0 ? QStringList{"out.pdf"} : QStringList{});
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(test::ReadBytes(work.filePath("Journal.DON")), logbook);
}

// The test itself needs no GUI application: the PDF is printed by the program it starts, in a
// process of its own.
QTEST_GUILESS_MAIN(CsvExportTest)
#include "tst_csv_export.moc"
