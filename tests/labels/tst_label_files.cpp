// The language file, the label files, the shipped defaults and safe logbook names.
#include "files/file_names.h"
#include "files/text_file.h"
#include "files/windows1252.h"
#include "labels/defaults.h"
#include "labels/field_kinds.h"
#include "labels/folder_labels.h"
#include "labels/folder_settings.h"
#include "labels/label_files.h"
#include "labels/messages.h"
#include "support/file_faults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include <limits>
#include <unistd.h>

// Runs the label functions on small files in temporary folders and on the built-in resources, and
// compares both the values read and the exact bytes written. A slot whose name ends in _data fills
// a table, and Qt Test then calls the slot of the same name once per row, where QFETCH takes the
// columns by name. Tests that touch the disk each make their own QTemporaryDir, so no test depends
// on another having run. The writing tests also cover refusals: there the status must fail and the
// bytes on disk must stay what they were.
class LabelFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void labelValue_data();
    void labelValue();
    void labelFileLines_data();
    void labelFileLines();
    void languageFile_data();
    void languageFile();
    void languageFileWrittenWithCrLf();
    void labelValuesWritten_data();
    void labelValuesWritten();
    void defaultsInstalledWithoutOverwriting();
    void builtInLabelsPerLanguage();
    void builtInHelp_data();
    void builtInHelp();
    void fieldValues_data();
    void fieldValues();
    void fieldKindsKeptPerLogbook();
    void countsSpeakInTheirNumber_data();
    void countsSpeakInTheirNumber();
    void ownFilesNeverWrittenThroughALink_data();
    void ownFilesNeverWrittenThroughALink();
};

// The value of a label line is what stands before the first semicolon, less the spaces at its end.
// Spaces at the start belong to the value.
void LabelFilesTest::labelValue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    QTest::newRow("spaces before ;") << "Date      ; comment"
                                     << "Date";
    QTest::newRow("leading spaces kept") << "   Date ;"
                                         << "   Date";
    // Cut at the first semicolon, not the last: "a;b;c" gives "a", and "b" is already comment.
    QTest::newRow("two ;") << "a;b;c"
                           << "a";
    QTest::newRow("starts with ;") << "; nothing"
                                   << "";
    // Without a semicolon the whole line is the value, and its spaces at the end are still
    // dropped.
    QTest::newRow("no ; at all") << "Whole text   "
                                 << "Whole text";
    // Only spaces are dropped at the end. A general trim would take the tab too and fail here.
    QTest::newRow("tab before ; stays") << "Tab\t;"
                                        << "Tab\t";
    QTest::newRow("empty") << ""
                           << "";
}

void LabelFilesTest::labelValue()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QCOMPARE(labels::LabelValue(line), value);
}

void LabelFilesTest::labelFileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Counts the lines taken from the file itself, so it shows how much of the set came from the
    // fallback.
    QTest::addColumn<int>("linesFound");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("line28");
    QByteArray full;
    for (int n = 1; n <= 30; ++n)
        full += QByteArray("value ") + QByteArray::number(n) + " ; comment\r\n";
    QTest::newRow("CR LF, 30 lines") << full << 28 << "value 1"
                                     << "value 3"
                                     << "value 28";
    // The same text with bare LF must give the same count and values, with no CR left over in the
    // first file and none expected in the second.
    QByteArray lf = full;
    lf.replace("\r\n", "\n");
    QTest::newRow("LF alone") << lf << 28 << "value 1"
                              << "value 3"
                              << "value 28";
    QTest::newRow("short: built-in captions stay")
        << QByteArray("Voyages\r\n12:30\r\n") << 2 << "Voyages"
        << "fallback 3"
        << "fallback 28";
    QTest::newRow("last line without end")
        << QByteArray("Carnet;x\r\n1:00\r\nTitre \xE9t\xE9") << 3 << "Carnet"
        << QString::fromUtf8("Titre été") << "fallback 28";
}

void LabelFilesTest::labelFileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, linesFound);
    QFETCH(QString, line1);
    QFETCH(QString, line3);
    QFETCH(QString, line28);
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix_F.CFG"), bytes));
    // Each fallback value carries its own line number, so a value taken from the wrong line would
    // show. The array counts from 0 while Line() counts from 1, hence n - 1.
    labels::LabelSet fallback;
    for (int n = 1; n <= labels::LabelLineCount; ++n)
        fallback.values[n - 1] = QString("fallback %1").arg(n);
    labels::LabelSet values;
    QVERIFY(labels::ReadLabelFile(dir.filePath("Vantorix_F.CFG"), fallback, values).Succeeded());
    QCOMPARE(values.linesFound, linesFound);
    QCOMPARE(values.Line(1), line1);
    QCOMPARE(values.Line(3), line3);
    QCOMPARE(values.Line(28), line28);
}

void LabelFilesTest::languageFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("logo");
    QTest::newRow("letter") << QByteArray("E\r\nLOGO.JPG\r\n") << "E"
                            << "LOGO.JPG";
    // A whole word is accepted: "English" is cut down to "E". The space inside the logo's name
    // stays.
    QTest::newRow("word English") << QByteArray("English\r\nmy logo.jpg\r\n") << "E"
                                  << "my logo.jpg";
    // The logo line has no comment syntax, unlike a label line: its leading space and its
    // semicolon are part of the name.
    QTest::newRow("lines taken whole") << QByteArray("F ; x\r\n logo.jpg ;\r\n") << "F"
                                       << " logo.jpg ;";
    // A missing second line gives an empty logo name, and the read still succeeds.
    QTest::newRow("no logo line") << QByteArray("F\n") << "F"
                                  << "";
}

void LabelFilesTest::languageFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    QFETCH(QString, logo);
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("LANGLOGO.CFG"), bytes));
    labels::LanguageSettings settings;
    QVERIFY(labels::ReadLanguageFile(dir.filePath("LANGLOGO.CFG"), settings).Succeeded());
    QCOMPARE(settings.languageCode, code);
    QCOMPARE(settings.logoFile, logo);
}

// Writing uses CR LF and Windows-1252, so "é" is the single byte E9 on disk. Reading the file back
// must give the same two values.
void LabelFilesTest::languageFileWrittenWithCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LANGLOGO.CFG");
    QVERIFY(labels::WriteLanguageFile(path, {"E", QString::fromUtf8("logo été.jpg")}).Succeeded());
    QCOMPARE(test::ReadBytes(path), QByteArray("E\r\nlogo \xE9t\xE9.jpg\r\n"));
    labels::LanguageSettings back;
    QVERIFY(labels::ReadLanguageFile(path, back).Succeeded());
    QCOMPARE(back.languageCode, QString("E"));
    QCOMPARE(back.logoFile, QString::fromUtf8("logo été.jpg"));
    // A name the file cannot hold is refused and the old file stays.
    QCOMPARE(labels::WriteLanguageFile(path, {"E", QString::fromUtf8("Ω.jpg")}).problem,
             files::Problem::Unencodable);
    QCOMPARE(test::ReadBytes(path), QByteArray("E\r\nlogo \xE9t\xE9.jpg\r\n"));
}

// Each row writes the logbook name and the carried total into an existing file and gives the bytes
// expected afterwards. Only the values may change: comments, spacing, line ends, encoding and
// further lines stay.
void LabelFilesTest::labelValuesWritten_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after"); // empty: refused, the file untouched
    // A third line that no value is written to. It must come out as it went in.
    const QByteArray rest = "Titre    ; ligne 3\r\n";
    // The run of spaces before the semicolon keeps its length, so the comment moves with the
    // value: "Journal 2" is two characters longer than "Journal", and its semicolon ends up two
    // columns further right.
    QTest::newRow("padding and comments kept")
        << "Journal        ; nom du journal\r\n0:00    ; report\r\n" + rest << "Journal 2"
        << "Journal 2        ; nom du journal\r\n1520:35    ; report\r\n" + rest;
    // The file's own line ends are kept: a file with LF gets no CR from the write.
    QTest::newRow("no comment, LF line ends")
        << QByteArray("Journal\n12:00\nTitre\n") << "Journal 2"
        << QByteArray("Journal 2\n1520:35\nTitre\n");
    // The "e" after E9 is written as \x65 because a hex escape takes in every hex digit that
    // follows, and a plain "e" is one.
    QTest::newRow("Windows-1252 kept")
        << QByteArray("Plong\xE9\x65 ; nom\r\n0:00\r\n\xC9t\xE9\r\n")
        << QString::fromUtf8("Plongée 2")
        << QByteArray("Plong\xE9\x65 2 ; nom\r\n1520:35\r\n\xC9t\xE9\r\n");
    // There is no mark at the start, so the encoding has to show in the bytes: "é" is C3 A9 before
    // and must be C3 A9 after, not E9.
    QTest::newRow("UTF-8 kept") << QByteArray("Plong\xC3\xA9\x65 ; nom\r\n0:00\r\n")
                                << QString::fromUtf8("Plongée 2")
                                << QByteArray("Plong\xC3\xA9\x65 2 ; nom\r\n1520:35\r\n");
    // A UTF-8 file can hold "Ω", which is written as CE A9. The three mark bytes stay in front,
    // and do not count as part of the name.
    QTest::newRow("UTF-8 with a mark")
        << QByteArray("\xEF\xBB\xBFJournal;x\r\n0:00\r\n") << QString::fromUtf8("Ω 2")
        << QByteArray("\xEF\xBB\xBF\xCE\xA9 2;x\r\n1520:35\r\n");
    // The lengths are given because the text is full of zero bytes: 2 for the mark and 7
    // characters of 2 bytes make 16, and 2 plus 13 times 2 make 28. The literals are split because
    // \0 followed by a digit such as 5 would be read as one octal escape.
    QTest::newRow("UTF-16 as Notepad writes it") << QByteArray("\xFF\xFEJ\0;\0\r\0\n\0"
                                                               "0\0\r\0\n\0",
                                                               16)
                                                 << "K"
                                                 << QByteArray("\xFF\xFEK\0;\0\r\0\n\0"
                                                               "1\0"
                                                               "5\0"
                                                               "2\0"
                                                               "0\0:\0"
                                                               "3\0"
                                                               "5\0\r\0\n\0",
                                                               28);
    QTest::newRow("lines added, the last one left open")
        << QByteArray("Journal") << "J2" << QByteArray("J2\r\n1520:35\r\n");
    QTest::newRow("last line without its end stays so")
        << QByteArray("Journal\r\n0:00\r\nTitre") << "J2" << QByteArray("J2\r\n1520:35\r\nTitre");
    // Plain ASCII bytes with no mark are handled as Windows-1252, not as UTF-8, so "Ω" has no
    // place in this file.
    QTest::newRow("a character Windows-1252 cannot hold")
        << QByteArray("Journal\r\n0:00\r\n") << QString::fromUtf8("Ω") << QByteArray();
}

void LabelFilesTest::labelValuesWritten()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("Vantorix_F.CFG");
    QVERIFY(test::WriteBytes(path, before));
    // Asked before the write, the answer must match what the write then does, so that a caller can
    // rely on it to warn early.
    QCOMPARE(labels::LabelFileCanStore(path, name), !after.isEmpty());
    // Both values go in one call. When the name is refused, the total is not written either,
    // although it could be encoded: the last check expects the old bytes for the whole file.
    const files::Status written =
        labels::WriteLabelValues(path, {{labels::LogbookNameLine, name},
                                        {labels::CarriedTotalLine, QStringLiteral("1520:35")}});
    QCOMPARE(written.Succeeded(), !after.isEmpty());
    QCOMPARE(test::ReadBytes(path), after.isEmpty() ? before : after);
}

// Files already there count whatever the case of their names. Only what is missing is installed,
// and it goes into the folder that exists.
void LabelFilesTest::defaultsInstalledWithoutOverwriting()
{
    QTemporaryDir dir;
    // The slash at the end matters: the folder is joined to file names by plain concatenation,
    // here and in the expected paths.
    const QString folder = dir.path() + "/";
    // A folder copied from Windows: its photo folder and label file in other cases.
    QVERIFY(QDir(folder).mkdir("Photos"));
    QVERIFY(test::WriteBytes(folder + "Photos/photo.jpg", "mine"));
    QVERIFY(test::WriteBytes(folder + "vantorix_e.cfg", "Mine;\r\n"));
    QStringList installed;
    QVERIFY(labels::InstallDefaults(folder, &installed).Succeeded());
    // Only new files are listed, in the order they are made. The English label file and the photo
    // are missing from the list because vantorix_e.cfg and photo.jpg stand for them, and the logo
    // goes into the existing Photos.
    QCOMPARE(installed, QStringList({folder + "LANGLOGO.CFG", folder + "Vantorix_F.CFG",
                                     folder + "Photos/LOGO.JPG"}));
    QCOMPARE(test::ReadBytes(folder + "Photos/photo.jpg"), QByteArray("mine"));
    QCOMPARE(test::ReadBytes(folder + "vantorix_e.cfg"), QByteArray("Mine;\r\n"));
    // Where names are case-sensitive, a second folder PHOTOS could stand beside Photos and split
    // the user's pictures.
    QVERIFY(!QFileInfo::exists(folder + "PHOTOS"));
    // The program rewrites this file when the language or logo changes, so an installed copy must
    // not be read-only.
    QVERIFY(QFileInfo(folder + "LANGLOGO.CFG").isWritable());
    QCOMPARE(test::ReadBytes(folder + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
}

void LabelFilesTest::builtInLabelsPerLanguage()
{
    const labels::LabelSet french = labels::BuiltInLabels("F");
    const labels::LabelSet english = labels::BuiltInLabels("E");
    // A built-in set counts as complete, as a full label file does.
    QCOMPARE(french.linesFound, 28);
    QCOMPARE(english.linesFound, 28);
    // Both languages name the same logbook, so a switch keeps the same entry file.
    QCOMPARE(french.Line(1), english.Line(1));
    QCOMPARE(french.Line(labels::EraseCaptionLine), QString("Effacer"));
    QCOMPARE(english.Line(labels::EraseCaptionLine), QString("Erase"));
    QCOMPARE(labels::BuiltInLabels("X").Line(3), english.Line(3));
}

void LabelFilesTest::builtInHelp_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("French") << "F"
                            << ":/help/help_F.html";
    QTest::newRow("English") << "E"
                             << ":/help/help_E.html";
    QTest::newRow("any other letter") << "X"
                                      << ":/help/help_E.html";
}

void LabelFilesTest::builtInHelp()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    // The same resource has two spellings: ":/help/help_F.html" for QFile and
    // "qrc:/help/help_F.html" for a URL. The table holds the first, and "qrc" is put before it.
    QCOMPARE(labels::HelpPage(language), QUrl("qrc" + page));
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Every line of the label file is explained, and every link inside the page leads somewhere.
    for (int line = 1; line <= labels::LabelLineCount; ++line)
        QVERIFY2(html.contains(QStringLiteral("<tr><td>%1</td>").arg(line)),
                 qPrintable(QString::number(line)));
    // Matches links inside the page whose anchor is made of lower-case letters only. An anchor
    // with a digit or a capital would not be checked.
    const QRegularExpression link(QStringLiteral("href=\"#([a-z]+)\""));
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
        const QString anchor = it.next().captured(1);
        QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(anchor)), qPrintable(anchor));
    }
    // Without a lower bound a page with no links, or a pattern that no longer matches, would pass
    // the loop above unnoticed.
    QVERIFY(links >= 11);
}

// The one reading of a field that counts: a number alone (with its unit), or H:MM.
void LabelFilesTest::fieldValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number"); // NaN: none
    QTest::addColumn<int>("minutes");   // -1: none
    const double none = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    QTest::newRow("32")            << "32"       << 32.0  << -1;
    // A unit may follow the number, with a space or without, and is not checked against a list: "2
    // paliers" reads as 2.
    QTest::newRow("32 m")          << "32 m"     << 32.0  << -1;
    QTest::newRow("7m")            << "7m"       << 7.0   << -1;
    QTest::newRow("2 paliers")     << "2 paliers" << 2.0  << -1;
    QTest::newRow("-8")            << "-8"       << -8.0  << -1;
    // The sign must touch its digits.
    QTest::newRow("- 8")           << "- 8"      << none  << -1;
    // The comma is a decimal mark like the point, whatever the language. It may stand only once,
    // so "1,5,3" below is no number.
    QTest::newRow("1,5")           << "1,5"      << 1.5   << -1;
    QTest::newRow(".5")            << ".5"       << 0.5   << -1;
    // Exponents are not read, nor are they taken as the number 1 with a unit "e3".
    QTest::newRow("1e3")           << "1e3"      << none  << -1;
    // A space does not group thousands. The result is none, rather than a 12 that would silently
    // count wrong.
    QTest::newRow("12 000")        << "12 000"   << none  << -1;
    QTest::newRow("\" 7\"")        << " 7"       << 7.0   << -1;
    QTest::newRow("\"7 \"")        << "7 "       << 7.0   << -1;
    QTest::newRow("NaN")           << "NaN"      << none  << -1;
    QTest::newRow("inf")           << "inf"      << none  << -1;
    QTest::newRow("-2 °C")         << "-2 °C"    << -2.0  << -1;
    QTest::newRow("12 %")          << "12 %"     << 12.0  << -1;
    // The number must come first: words before it make the field text.
    QTest::newRow("max 32,5 m")    << "max 32,5 m" << none << -1;
    QTest::newRow("1,5,3")         << "1,5,3"    << none  << -1;
    QTest::newRow("0:45")          << "0:45"     << none  << 45;
    // Minutes need two digits and must be below 60, so "12:5" and "1:60" are no times.
    QTest::newRow("12:5")          << "12:5"     << none  << -1;
    QTest::newRow("1:60")          << "1:60"     << none  << -1;
    // Hours are not limited to a day: this row gives 5999999 minutes.
    QTest::newRow("99999:59")      << "99999:59" << none  << 99999 * 60 + 59;
    QTest::newRow("-2:00")         << "-2:00"    << none  << -1;
    // Spaces around a time are ignored: 123 * 60 + 45 = 7425.
    QTest::newRow(" 123:45 ")      << " 123:45 " << none  << 7425;
    QTest::newRow("text")          << "deep"     << none  << -1;
    QTest::newRow("empty")         << ""         << none  << -1;
    // clang-format on
}

void LabelFilesTest::fieldValues()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(int, minutes);
    const std::optional<double> read = labels::ReadNumberValue(text);
    // NaN equals nothing, itself included, so the missing number is tested with isnan, and the
    // values are compared only where there is one.
    QCOMPARE(read.has_value(), !std::isnan(number));
    if (read)
        QCOMPARE(*read, number);
    // The value -1 can stand for "none" because no time reads as negative: "-2:00" is refused.
    QCOMPARE(labels::ReadTimeValue(text).value_or(-1), minutes);
}

// The kinds are kept in the logbook's section of the folder settings, the
// other lines as they were; a line that does not read is text.
void LabelFilesTest::fieldKindsKeptPerLogbook()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // Field4 holds a line that does not read as a kind. It has to survive the writes below until
    // the user changes that very field.
    QVERIFY(test::WriteBytes(
        folder + "Vantorix.INI",
        "; mine\r\n[Logbook Journal]\r\nCarriedTotal=12:00\r\nField4=colour;x\r\n"));
    // The section is found although the name is given in lower case here and with a capital in the
    // file.
    const labels::FieldKinds shown = labels::ReadFieldKinds(folder, "journal");
    labels::FieldKinds kinds = shown;
    QVERIFY(std::none_of(kinds.begin(), kinds.end(),
                         [](const labels::FieldKind& kind) { return kind.IsCounted(); }));
    // The array counts from 0 and the file from 1: index 4 is kept as Field5. The five parts are
    // the kind, the French and the English caption, the unit, and a switch written as 0 or 1.
    kinds[4] = {labels::ValueKind::Number, "Profondeur max", "Max depth", "m", false};
    kinds[13] = {labels::ValueKind::Time, "Nuit", "Night", "", true};
    kinds[2] = {labels::ValueKind::Number, "x", "x", "", true}; // the end time never counts
    // Takes the kinds as they were shown and as they are now, so that it can write only the fields
    // the user changed.
    QVERIFY(labels::KeepFieldKinds(folder, "Journal", shown, kinds).Succeeded());
    // New lines go right under the section's header, and the old ones follow in their order. There
    // is no Field3 line: the kind given to the end time was dropped.
    QCOMPARE(test::ReadBytes(folder + "Vantorix.INI"),
             QByteArray("; mine\r\n[Logbook Journal]\r\nField14=time;Nuit;Night;;1\r\n"
                        "Field5=number;Profondeur max;Max depth;m;0\r\nCarriedTotal=12:00\r\n"
                        "Field4=colour;x\r\n"));
    const labels::FieldKinds read = labels::ReadFieldKinds(folder, "Journal");
    QCOMPARE(read[4], kinds[4]);
    QCOMPARE(read[13], kinds[13]);
    QVERIFY(!read[2].IsCounted());
    // The caption follows the language asked for. A number shows its unit in brackets, a time the
    // form H:MM instead.
    QCOMPARE(read[4].Placeholder("F"), QString("Profondeur max (m)"));
    QCOMPARE(read[13].Placeholder("E"), QString("Night (H:MM)"));
    // Back to text: said once, nothing written again when nothing changes.
    const labels::FieldKinds shownAgain = read;
    kinds[4] = {};
    QVERIFY(labels::KeepFieldKinds(folder, "Journal", shownAgain, kinds).Succeeded());
    QVERIFY(!labels::ReadFieldKinds(folder, "Journal")[4].IsCounted());
    const QByteArray kept = test::ReadBytes(folder + "Vantorix.INI");
    QVERIFY(kept.contains("Field5=text\r\n"));
    // The kinds passed as shown are out of date here, since Field5 is already text in the file.
    // What is wanted is there, so no byte changes.
    QVERIFY(labels::KeepFieldKinds(folder, "Journal", shownAgain, kinds).Succeeded());
    QCOMPARE(test::ReadBytes(folder + "Vantorix.INI"), kept);

    // Another program changes a line while the dialog shows the kinds: kept
    // unchanged, nothing is written over it; changed, it is said and left.
    const labels::FieldKinds seen = labels::ReadFieldKinds(folder, "Journal");
    QByteArray newer = kept;
    newer.replace("Field14=time;Nuit;Night;;1", "Field14=number;Atterrissages;Landings;;1");
    QVERIFY(test::WriteBytes(folder + "Vantorix.INI", newer));
    QList<int> outside;
    // The same kinds are passed twice: the user changed nothing, so the other program's line is
    // neither overwritten nor reported.
    QVERIFY(labels::KeepFieldKinds(folder, "Journal", seen, seen, &outside).Succeeded());
    QVERIFY(outside.isEmpty());
    QCOMPARE(test::ReadBytes(folder + "Vantorix.INI"), newer);
    labels::FieldKinds changed = seen;
    // The user changes two fields. Field14 was changed in the file meanwhile and is left; Field4
    // was not, and is written in place of its unreadable line. One conflict neither stops the
    // other field nor makes the call fail.
    changed[13] = {};
    changed[3] = {labels::ValueKind::Number, "Lieu", "Place", "", false};
    QVERIFY(labels::KeepFieldKinds(folder, "Journal", seen, changed, &outside).Succeeded());
    // Fields are reported by the number used in the file: index 13 is 14.
    QCOMPARE(outside, QList<int>{14});
    const QByteArray after = test::ReadBytes(folder + "Vantorix.INI");
    QVERIFY(after.contains("Field14=number;Atterrissages;Landings;;1\r\n"));
    QVERIFY(after.contains("Field4=number;Lieu;Place;;0\r\n"));
}

// No widget or window is needed, so the tests run under a QCoreApplication. The slots defined
// below are run too, since the list comes from the class.
QTEST_GUILESS_MAIN(LabelFilesTest)
// A message that counts something says it in the singular or the plural as
// each language does: "1 row", "2 rows"; "0 ligne", "1 ligne", "2 lignes".
void LabelFilesTest::countsSpeakInTheirNumber_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("English 1") << "E" << "1" << "1 row imported into entry 4.";
    QTest::newRow("English 2") << "E" << "2" << "2 rows imported into entries 4.";
    QTest::newRow("English 0") << "E" << "0" << "0 rows imported into entries 4.";
    // French uses the singular for 0 as well as for 1, where English says "0 rows".
    QTest::newRow("French 0")  << "F" << "0" << "0 ligne importée dans la page 4.";
    QTest::newRow("French 1")  << "F" << "1" << "1 ligne importée dans la page 4.";
    QTest::newRow("French 2")  << "F" << "2" << "2 lignes importées dans les pages 4.";
    // clang-format on
}

void LabelFilesTest::countsSpeakInTheirNumber()
{
    QFETCH(QString, language);
    QFETCH(QString, count);
    QFETCH(QString, said);
    // The first value chooses the form of the whole sentence, "entry" or "entries" included. The
    // second is put in as it stands, which is why "entries 4" is expected for a count of 2.
    QCOMPARE(labels::MessageText(labels::Message::ImportDone, language, {count, "4"}), said);
}

// The settings, the language file and a label file, each a link (or another
// name) for one of the program's other files: what it reaches stays byte for
// byte; a link to a file of the user's own is written through.
void LabelFilesTest::ownFilesNeverWrittenThroughALink_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reaches");
    QTest::addColumn<bool>("written");
    // clang-format off
    const QStringList own = {"Vantorix.INI", "LANGLOGO.CFG", "Vantorix_E.CFG"};
    // Three files of the program, each with eight targets: 24 rows. The names are tried as written
    // in the folder, with the extension in either case.
    for (const QString& file : own) {
        QTest::addRow("%s to the open logbook", qPrintable(file))        << file << "Journal.DON"             << false;
        QTest::addRow("%s to another logbook", qPrintable(file))         << file << "Dives 2.don"             << false;
        QTest::addRow("%s to a copy in BACKUP", qPrintable(file))        << file << "BACKUP/Journal-before-delete.DON" << false;
        QTest::addRow("%s to the print flags", qPrintable(file))         << file << "Vantorix.IMP"            << false;
        QTest::addRow("%s to a photo", qPrintable(file))                 << file << "PHOTOS/PHOTO.JPG"        << false;
        // A hard link is an ordinary file to the system, with no target to follow: only comparing
        // the files themselves can tell that it is a logbook.
        QTest::addRow("%s as another name of a logbook", qPrintable(file)) << file << "hard:Journal.DON"      << false;
        // The target does not exist yet. Writing through the link would create it, as a logbook
        // made of settings text.
        QTest::addRow("%s to a logbook not made yet", qPrintable(file))  << file << "missing:Dives 3.DON"     << false;
        QTest::addRow("%s to a file of the user's", qPrintable(file))    << file << "../mine.txt"             << true;
    }
    // clang-format on
}

void LabelFilesTest::ownFilesNeverWrittenThroughALink()
{
    QFETCH(QString, file);
    QFETCH(QString, reaches);
    QFETCH(bool, written);
    QTemporaryDir dir;
    // The logbook folder is one level down, so that "../mine.txt" is outside it but still inside
    // the temporary folder that is removed at the end.
    const QString folder = dir.path() + "/Logbook/";
    QVERIFY(QDir().mkpath(folder + "BACKUP") && QDir().mkpath(folder + "PHOTOS"));
    const QByteArray bytes = "\x05\x00Total, and more bytes that are not text \x00\x01\xFF";
    const bool hard = reaches.startsWith("hard:");
    const bool missing = reaches.startsWith("missing:");
    // Takes what follows the last colon: "hard:Journal.DON" gives "Journal.DON", and a name
    // without a prefix is left whole.
    const QString target = folder + reaches.section(':', -1);
    if (!missing)
        QVERIFY(test::WriteBytes(target, bytes));
    const QString path = folder + file;
    // The hard link needs the system call, since QFile::link makes a symbolic one. encodeName
    // turns the paths into the bytes the file system uses.
    if (hard)
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
                 0);
    else
        QVERIFY(QFile::link(target, path));

    files::Status status;
    // Each file has its own writer, and each must make the check. The settings writer gets the
    // folder and finds Vantorix.INI in it by itself.
    if (file == "Vantorix.INI")
        status = labels::KeepFolderSetting(folder, "Import", "a;b", "1,4");
    else if (file == "LANGLOGO.CFG")
        status = labels::WriteLanguageFile(path, {"E", "LOGO.JPG"});
    else
        status = labels::WriteLabelValues(path, {{1, "Journal"}});
    QCOMPARE(status.Succeeded(), written);
    if (written) {
        QVERIFY(test::ReadBytes(target) != bytes);
        QVERIFY(QFileInfo(path).isSymLink()); // written through, the link kept
        return;
    }
    QCOMPARE(status.problem, files::Problem::ReachesOther);
    // A refused write must not have created the missing target, nor removed one that was there.
    QCOMPARE(QFileInfo::exists(target), !missing);
    if (!missing)
        QCOMPARE(test::ReadBytes(target), bytes);
}

#include "tst_label_files.moc"
