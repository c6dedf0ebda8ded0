// Working folders from anywhere: names, markup, pictures and text files that are not what the
// program expects. For each, what the user sees, and that no file changed that the user did not.
#include "photos/picture_box.h"
#include "support/window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include <sys/stat.h>

using test::WindowFixture;

namespace {

// Puts unusual files into a working folder, starts the window on it and checks the captions, the
// messages and the files left behind. LabelFile builds a label file of 28 lines, of which a test
// chooses the first three: the logbook name, the carried total and the title; WriteFolder stores
// it beside a language file that selects French. These files have to be in place before Start,
// which reads them and opens or creates the logbook they name. The photo tests instead type a
// picture name into the running window and click the picture. Message counts are compared closely,
// since many cases must be told once and no more.
QByteArray LabelFile(const QByteArray& line1, const QByteArray& line2 = "0:00",
                     const QByteArray& line3 = "Title")
{
    QByteArray bytes = line1 + "\r\n" + line2 + "\r\n" + line3 + "\r\n";
    for (int n = 4; n <= 28; ++n)
        bytes += "Caption " + QByteArray::number(n) + "\r\n";
    return bytes;
}

// A QVERIFY that fails in here returns from this helper only. The test is marked as failed, but
// its caller carries on.
void WriteFolder(const WindowFixture& f, const QByteArray& labels)
{
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", labels));
}

// A PNG whose header claims 40000 x 40000 pixels, in 69 bytes.
const QByteArray HugePng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00"
                         "\x9c\x40\x00\x00\x9c\x40\x08\x02\x00\x00\x00\xde\x6e\x99\x52\x00\x00\x00"
                         "\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x80\x01\x00\x00\x0a\x00\x01\x7f\x80"
                         "\x74\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                         69);

} // namespace

// Qt Test calls the slot whose name ends in _data first, then runs the matching test once for each
// row it added.
class FilesFromAnywhereTest : public QObject
{
    Q_OBJECT

private slots:
    void labelFilesFromModernEditors_data();
    void labelFilesFromModernEditors();
    void logbookOfTheOlderReadingIsOpened();
    void missingLabelFileNeverOpensAnUnnamedLogbookSilently_data();
    void missingLabelFileNeverOpensAnUnnamedLogbookSilently();
    void logbookNameEndingInADot();
    void markupInCaptionsIsShownAsText();
    void labelFilesThatAreNotTextFiles_data();
    void labelFilesThatAreNotTextFiles();
    void longValuesAreCutAndToldOnce();
    void carriedTotalTooLargeToHold();
    void photoNamesWithAFolderPart();
    void pictureClaimingEnormousSize();
    void pastedLineBreaksBecomeSpaces();
    void percentSignsInNamesStayAsTheyAre();
};

// The rows hold the same text in four encodings, and the test expects identical results from each.
// The first line also carries a note after a semicolon, which must not become part of the logbook
// name.
void FilesFromAnywhereTest::labelFilesFromModernEditors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QString::fromUtf8("Plongée ; nom\r\n0:00\r\nCarnet de plongée\r\n");
    QTest::newRow("UTF-8 without a mark") << text.toUtf8();
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // FF FE is the little-endian byte order mark, so the loop writes the low byte of each
    // character before the high one: é, U+00E9, becomes E9 00.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : text)
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    QTest::newRow("UTF-16 as Notepad's Unicode") << utf16;
    // The literals are split after \xE9 because a hex escape takes in every hex digit that
    // follows, and the next letter, e, is one. In the resulting bytes E9 is followed by a plain e,
    // which is not valid UTF-8, so this row cannot be read like the first one.
    QTest::newRow("Windows-1252") << QByteArray("Plong\xE9"
                                                "e ; nom\r\n0:00\r\nCarnet de plong\xE9"
                                                "e\r\n");
}

void FilesFromAnywhereTest::labelFilesFromModernEditors()
{
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", bytes));
    QVERIFY(f.Start());
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString::fromUtf8("Plongée"));
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QString::fromUtf8("Carnet de plongée"));
    QVERIFY(QFileInfo::exists(f.Folder() + QString::fromUtf8("Plongée.DON")));
    // Exactly one logbook: a wrong reading of the name would have created a second one with
    // garbled letters.
    QCOMPARE(QDir(f.Folder()).entryList({"*.DON"}).size(), 1);
}

// The same bytes give two names. In UTF-8 é is C3 A9, and Windows-1252 reads those two bytes as Ã
// and ©, hence PlongÃ©e. When a logbook with that name is already there it must be opened, with
// one message, and no empty Plongée.DON may appear next to it.
void FilesFromAnywhereTest::logbookOfTheOlderReadingIsOpened()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG",
                             LabelFile(QString::fromUtf8("Plongée").toUtf8())));
    // The logbook an older version made from the same file, reading it as Windows-1252.
    const QString older = QString::fromUtf8("PlongÃ©e");
    QVERIFY(test::WriteBytes(f.Folder() + older + ".DON", test::LogbookBytes({{0, {"kept"}}})));
    QVERIFY(f.Start());
    QCOMPARE(f.Box("Text1")->text(), QString("kept"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), older);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(QDir(f.Folder()).entryList({"*.DON"}).size(), 1);
}

// The language file asks for French in each row while Vantorix_F.CFG is absent. What stands in for
// it depends on whether the English label file is there, and whether a message is due depends on
// what the folder holds.
void FilesFromAnywhereTest::missingLabelFileNeverOpensAnUnnamedLogbookSilently_data()
{
    QTest::addColumn<bool>("otherLanguage");
    QTest::addColumn<bool>("otherLogbook");
    QTest::addColumn<QString>("said"); // in the one message, "" for none
    QTest::addColumn<QString>("opened");
    QTest::newRow("the other language stands in") << true << true << "Vantorix_F.CFG"
                                                  << "Travels";
    QTest::newRow("the shipped file, the folder's logbooks named") << false << true << "Travels.DON"
                                                                   << "Journal";
    QTest::newRow("the shipped file in an empty folder") << false << false << ""
                                                         << "Journal";
}

void FilesFromAnywhereTest::missingLabelFileNeverOpensAnUnnamedLogbookSilently()
{
    QFETCH(bool, otherLanguage);
    QFETCH(bool, otherLogbook);
    QFETCH(QString, said);
    QFETCH(QString, opened);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    if (otherLanguage)
        QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_E.CFG",
                                 LabelFile("Travels", "0:00", "Travel log")));
    if (otherLogbook)
        QVERIFY(
            test::WriteBytes(f.Folder() + "Travels.DON", test::LogbookBytes({{0, {"abroad"}}})));
    QVERIFY(f.Start());
    // An empty "said" means that the start must be silent, as in a new folder where no existing
    // logbook could be overlooked.
    QCOMPARE(f.dialogs.messages.size(), said.isEmpty() ? 0 : 1);
    if (!said.isEmpty())
        QVERIFY2(f.dialogs.FirstMessage().contains(said), qPrintable(f.dialogs.FirstMessage()));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), opened);
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
    // The French label file is created only when no other language could stand in. With the
    // English file present the folder must still be without it, and the language file checked
    // above keeps its F in each case.
    QCOMPARE(QFileInfo::exists(f.Folder() + "Vantorix_F.CFG"), !otherLanguage);
}

void FilesFromAnywhereTest::logbookNameEndingInADot()
{
    WindowFixture f;
    WriteFolder(f, LabelFile("Vol No. ; name"));
    QVERIFY(f.Start());
    QVERIFY(f.dialogs.messages.isEmpty());
    // The name keeps its own final dot and the extension adds another, so "Vol No." is stored as
    // "Vol No..DON".
    QVERIFY(QFileInfo::exists(f.Folder() + "Vol No..DON"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Vol No."));
}

void FilesFromAnywhereTest::markupInCaptionsIsShownAsText()
{
    WindowFixture f;
    WriteFolder(f, LabelFile("Book", "0:00", "<img src=\"/etc/logo.png\">"));
    QVERIFY(f.Start());
    for (const char* name : {"Label1", "Label3"}) {
        // A QLabel left on its automatic format would take text like this title for rich text and
        // try to load the picture it names. With PlainText the tag is shown letter by letter.
        QCOMPARE(f.Find<QLabel>(name)->textFormat(), Qt::PlainText);
    }
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QString("<img src=\"/etc/logo.png\">"));
}

void FilesFromAnywhereTest::labelFilesThatAreNotTextFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("larger than 1 MB") << "large";
    QTest::newRow("a folder") << "folder";
}

void FilesFromAnywhereTest::labelFilesThatAreNotTextFiles()
{
    QFETCH(QString, kind);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    const QString label = f.Folder() + "Vantorix_F.CFG";
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a plain open would hang the start.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(label).constData(), 0600), 0);
    else if (kind == "large")
        QVERIFY(test::WriteBytes(label, LabelFile("Big") + QByteArray(2 * 1024 * 1024, 'x')));
    else
        QVERIFY(QDir().mkdir(label));
    QVERIFY(f.Start()); // returns at once: nothing waits on the file
    QVERIFY(!f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.FirstMessage().contains("Vantorix_F.CFG"));
}

void FilesFromAnywhereTest::longValuesAreCutAndToldOnce()
{
    WindowFixture f;
    // The title is 300 characters long, 100 over the limit. The accessible name is measured
    // because the visible text may be shortened further to fit the label.
    WriteFolder(f, LabelFile("Journal", "0:00", QByteArray(300, 't')));
    QVERIFY(f.Start());
    // Kept to 200 characters (shown with an ellipsis where it does not fit, said whole).
    QCOMPARE(f.Find<QLabel>("Label1")->accessibleName().size(), 200);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("200"));
}

void FilesFromAnywhereTest::carriedTotalTooLargeToHold()
{
    WindowFixture f;
    // The value has 193 characters, 190 nines and ":30", so it stays under the 200-character cut
    // and reaches the conversion whole. Its hours are far beyond any built-in integer, and the
    // total is expected to fall back to 0:00 with a message saying so.
    WriteFolder(f, LabelFile("Journal", QByteArray(190, '9') + ":30"));
    QVERIFY(f.Start());
    QCOMPARE(f.Box("Text14")->text(), QString(" 0:00"));
    QVERIFY2(f.dialogs.messages.size() == 1, qPrintable(f.dialogs.messages.join("\n")));
    QVERIFY(f.dialogs.FirstMessage().contains("0:00"));
    // Told once: moving on recomputes the totals without another word.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(f.dialogs.messages.size(), 1);
}

void FilesFromAnywhereTest::photoNamesWithAFolderPart()
{
    WindowFixture f;
    QVERIFY(QDir(f.Folder()).mkdir("PHOTOS"));
    // A real picture one level above PHOTOS, so that "../outside.jpg" would find something to show
    // if the folder part were followed.
    QVERIFY(test::WriteJpeg(f.Folder() + "outside.jpg", Qt::red));
    QVERIFY(f.Start());
    // The three forms are a step up, an absolute Unix path and a Windows drive path. Each must be
    // refused on its own account, with one message per name, which gives the three counted after
    // the loop.
    for (const char* name : {"../outside.jpg", "/etc/x.jpg", "C:\\x.jpg"}) {
        f.Box("Text10")->setText(name);
        f.Find<photos::PictureBox>("Image1")->clicked();
        QVERIFY(!f.Find<photos::PictureBox>("Image1")->PicturePath().contains("outside"));
        QCOMPARE(f.Box("Text15")->text(), QString());
    }
    QCOMPARE(f.dialogs.messages.size(), 3);
    // Once a name and a session: another visit says nothing more.
    f.Find<photos::PictureBox>("Image1")->clicked();
    QCOMPARE(f.dialogs.messages.size(), 3);
}

void FilesFromAnywhereTest::pictureClaimingEnormousSize()
{
    WindowFixture f;
    QVERIFY(QDir(f.Folder()).mkdir("PHOTOS"));
    QVERIFY(test::WriteBytes(f.Folder() + "PHOTOS/huge.png", HugePng));
    QVERIFY(f.Start());
    f.Box("Text10")->setText("huge.png");
    QElapsedTimer clock;
    clock.start();
    // The header promises 1.6 billion pixels, about 6.4 GB at four bytes each. The time limit
    // below catches an attempt to decode them, and the box must go on showing PHOTO.JPG.
    f.Find<photos::PictureBox>("Image1")->clicked();
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(f.Box("Text15")->text(), QString());
    QVERIFY(f.Find<photos::PictureBox>("Image1")->PicturePath().endsWith("PHOTO.JPG"));
}

void FilesFromAnywhereTest::pastedLineBreaksBecomeSpaces()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Box("Text7")->insert("first line\r\nsecond\nthird");
    // The carriage return and the line feed are replaced one by one, so "\r\n" leaves two spaces
    // and the lone "\n" leaves one.
    QCOMPARE(f.Box("Text7")->text(), QString("first line  second third"));
    test::ScrollTo(f.Bar("HScroll1"), 1);
    // Box numbers and stored field numbers differ: what is typed in Text7 is kept as field 12.
    QCOMPARE(test::StoredField(f.Folder(), 0, 12), QString("first line  second third"));
}

// The folder and the logbook name both contain what QString::arg takes for place markers. If the
// message were built by chained arg calls, a later value could be inserted into an earlier one, so
// both must come through unaltered. The name also has a folder part, "../", which is why Start
// must fail.
void FilesFromAnywhereTest::percentSignsInNamesStayAsTheyAre()
{
    WindowFixture f;
    QVERIFY(QDir(f.Folder()).mkdir("run%1x"));
    QVERIFY(f.dir.isValid());
    // Neither fixture is started: f provides the temporary folder and g the dialogs that record
    // the message. The window is built by hand because it has to open the subfolder run%1x.
    WindowFixture g;
    const QString folder = f.Folder() + "run%1x/";
    QVERIFY(test::WriteBytes(folder + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QVERIFY(test::WriteBytes(folder + "Vantorix_F.CFG", LabelFile("../%2 ; name")));
    platform::QtLauncher launcher;
    window::MainWindow window(g.dialogs, launcher, folder);
    QVERIFY(!window.Start());
    QCOMPARE(g.dialogs.messages.size(), 1);
    QVERIFY2(g.dialogs.FirstMessage().contains("../%2"), qPrintable(g.dialogs.FirstMessage()));
    QVERIFY(g.dialogs.FirstMessage().contains("run%1x"));
}

QTEST_MAIN(FilesFromAnywhereTest)
#include "tst_files_from_anywhere.moc"
