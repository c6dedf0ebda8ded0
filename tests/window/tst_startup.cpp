// Start-up, the window's layout, and saving the displayed entry when the window closes.
#include "support/window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

#include "photos/picture_box.h"
#include "platform/termination.h"
#include "window/canvas.h"
#include "window/fitted_text.h"
#include "window/frame.h"

#include <csignal>

using test::WindowFixture;

// Starts the window on a temporary folder prepared with chosen files, drives its boxes and buttons
// as a user would, then checks what is shown and which bytes are on disk. Each test makes its own
// WindowFixture, so no folder, lock or window passes from one test to the next. Files must be
// written before Start(), which reads them, and window.reset() gives up the folder's lock before
// another start there. Messages and questions go to fake dialogs that record them, so a test can
// count them and pick the answer. Edits are checked in the file after close() or SaveBeforeEnd().
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyFolderGetsNewLogbook();
    void preparedFolderFromWindows();
    // Qt Test pairs a slot with the one of the same name plus "_data": that one fills a table
    // first, then the test runs once per row, with QFETCH reading the row's columns by name and
    // type. A renamed slot needs its partner renamed too.
    void layout_data();
    void layout();
    void editLimits_data();
    void editLimits();
    void charactersTheFilesCannotHoldAreRefused();
    void longFieldFromFileIsNotCut();
    void closeSavesTheEdit();
    void closeStoresTheDurationOfTimesTypedJustBefore();
    void failedSaveOnCloseKeepsTheEdit();
    void endedBySignalSavesTheEdit_data();
    void endedBySignalSavesTheEdit();
    void failedSaveAtTheEndIsKeptInAFile();
    void readOnlyLogbookIsToldOnce();
    void secondCopyOnTheSameFolderIsRefused();
    void lockThatIsNotALiveOne_data();
    void lockThatIsNotALiveOne();
    void logbookThatIsNotAFile_data();
    void logbookThatIsNotAFile();
    void lockLeftByAnotherMachine_data();
    void lockLeftByAnotherMachine();
    void badLogbookName_data();
    void badLogbookName();
    void unwritableFolder();
    void shortLabelFileToldOnce();
    void eraseModeCaption();
    void everyLabelLineReachesItsElement_data();
    void everyLabelLineReachesItsElement();
    void backgroundPicture();
    void captionsFitTheirPlace_data();
    void captionsFitTheirPlace();
    void controlCaptionsFitTheirPlace_data();
    void controlCaptionsFitTheirPlace();
};

// Pins what a first start makes of a folder with nothing in it: the files first, then the state of
// the boxes. Since no configuration is there to read, the captions expected below are those of the
// default French labels.
void StartupTest::emptyFolderGetsNewLogbook()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.dialogs.messages.isEmpty());
    // The logbook has a fixed size: 401 entries of 15 fields of 109 bytes, 655635 bytes in all,
    // and a new one is all zero bytes. An entry starts at its index times 1635 and a field at its
    // index times 109 after that, so a change to one of these numbers moves everything behind it.
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), QByteArray(401 * 15 * 109, '\0'));
    // The day's copy of the logbook.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(test::ReadBytes(f.Folder() + "BACKUP/Journal-" + today + ".DON").size(),
             401 * 15 * 109);
    QVERIFY(QFileInfo::exists(f.Folder() + "BACKUP/Journal-" + today + ".IMP"));
    // Two bytes for each of the 401 entries, zero meaning not marked; ImpYN shows the mark of the
    // displayed entry.
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.IMP"), QByteArray(802, '\0'));
    // First line the language letter, second the logo's file name, both ended by CR LF. Other
    // tests write this same text to fix the language before the first start.
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
    QVERIFY(QFileInfo::exists(f.Folder() + "Vantorix_E.CFG"));
    QVERIFY(QFileInfo::exists(f.Folder() + "PHOTOS/PHOTO.JPG"));

    QVERIFY(f.window->isVisible());
    // The logbook and its folder name the window, so that two windows are told apart.
    QCOMPARE(f.window->windowTitle(),
             QString::fromUtf8("Journal — %1 — Vantorix").arg(QDir(f.dir.path()).dirName()));
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    QCOMPARE(f.Box("Text11")->text(), QString("/  400"));
    // The bar counts from 0 and the boxes from 1, so value 0 shows entry 1 and 399 shows entry
    // 400. The file's 401st record can't be reached with the bar.
    QCOMPARE(f.Bar("HScroll1")->maximum(), 399);
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
    QVERIFY(f.Box("Text1")->text().isEmpty());
    QVERIFY(!f.Check("ImpYN")->isChecked());
    QVERIFY(f.IsEntryEmpty());
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QString("Mon carnet"));
    QCOMPARE(f.Find<QGroupBox>("Frame3")->title(), QString("Date"));
    QCOMPARE(f.Find<QGroupBox>("Frame1")->title(), QString::fromUtf8("Page n°"));
    QCOMPARE(f.Find<QPushButton>("Command2")->text(), QString("English"));
    QCOMPARE(f.Find<QLabel>("Label2")->text().size(), 18);
    QCOMPARE(f.Box("Total")->text(), QString(" 0:00"));
    QCOMPARE(f.Box("Text14")->text(), QString(" 0:00"));
    QCOMPARE(f.Box("Text15")->text(), QString("PHOTO.JPG"));
    QVERIFY(!f.Find<photos::PictureBox>("Image2")->Picture().isNull());
    QVERIFY(!f.Find<photos::PictureBox>("Image1")->Picture().isNull());
}

// Names on disk differ in case from those the program writes ("vantorix.imp" for "Vantorix.IMP"),
// which matters on a file system that tells cases apart: a lookup by exact name would miss them
// and install second copies beside the user's files.
void StartupTest::preparedFolderFromWindows()
{
    WindowFixture f;
    // Names in the cases a Windows folder may have them; English chosen by a word.
    QVERIFY(test::WriteBytes(f.Folder() + "langlogo.cfg", "English\r\nmissing.jpg\r\n"));
    QByteArray labels("Voyages ; name\r\n10:30 ; carried\r\nTravels\r\n");
    for (int n = 4; n <= 28; ++n)
        labels += "Caption " + QByteArray::number(n) + "\r\n";
    QVERIFY(test::WriteBytes(f.Folder() + "vantorix_e.cfg", labels));
    QVERIFY(QDir(f.Folder()).mkdir("Photos"));
    QByteArray flags(802, '\0');
    // Marks entry 0 through the first of its two bytes; ImpYN has to come up checked for it.
    flags[0] = 1;
    QVERIFY(test::WriteBytes(f.Folder() + "vantorix.imp", flags));
    QVERIFY(test::WriteBytes(f.Folder() + "voyages.don",
                             test::LogbookBytes({{0, {"2026-01-02", "08:00", "09:30", "Lyon"}}})));
    QVERIFY(f.Start());
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.join('\n')));
    // Nothing new was installed and no second logbook was made.
    QCOMPARE(QDir(f.Folder()).entryList(QDir::Files, QDir::Name),
             QStringList({"Vantorix.LCK", "langlogo.cfg", "vantorix.imp", "vantorix_e.cfg",
                          "voyages.don"}));
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QString("Travels"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Voyages"));
    QCOMPARE(f.Find<QGroupBox>("Frame3")->title(), QString("Caption 4"));
    QCOMPARE(f.Box("Text1")->text(), QString("2026-01-02"));
    QCOMPARE(f.Box("Text4")->text(), QString("Lyon"));
    QVERIFY(f.Check("ImpYN")->isChecked());
    // A missing logo leaves the logo box empty, without a message.
    QVERIFY(f.Find<photos::PictureBox>("Image2")->Picture().isNull());
    QCOMPARE(f.Box("Text14")->text(), QString(" 10:30"));
}

// Positions are in twips, counted from the canvas's top left corner even for boxes inside a frame:
// Text1 has its place in the window here, not its place within Frame3.
void StartupTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // left, top, width, height inside the window
    const auto row = [](const char* name, int l, int t, int w, int h) {
        QTest::newRow(name) << QString(name) << QRect(l, t, w, h);
    };
    row("Frame3", 120, 1320, 1455, 615);
    row("Text1", 240, 1560, 1215, 285);
    row("Text2", 240, 2280, 1815, 285);
    row("Text3", 2400, 2280, 1815, 285);
    row("Text4", 240, 3000, 3975, 285);
    row("Frame12", 4680, 2760, 1335, 525);
    row("Text8", 4920, 3000, 855, 200);
    row("Frame2", 120, 3480, 6135, 2055);
    row("Text5", 240, 3720, 5895, 285);
    row("Text19", 240, 5160, 5895, 285);
    row("Text7", 240, 5880, 11415, 285);
    row("Text10", 240, 6600, 3615, 285);
    row("Text9", 4800, 6600, 4695, 285);
    row("Image2", 4560, 1320, 1575, 1335);
    row("Image1", 6325, 1196, 5500, 4400);
    row("HScroll2", 6360, 5640, 5415, 255);
    row("OpenFile", 3960, 6480, 495, 495);
    row("Text15", 9840, 6600, 1815, 285);
    row("Record", 1800, 7320, 375, 200);
    row("Text11", 2160, 7320, 615, 200);
    row("Total", 3360, 7320, 735, 200);
    row("Text14", 5280, 7320, 855, 200);
    row("Efface1", 120, 7080, 255, 285);
    row("Efface", 360, 7080, 1215, 285);
    row("Restore", 120, 7440, 1455, 285);
    row("Rech", 120, 7800, 1455, 285);
    row("Text12", 1680, 7800, 2775, 285);
    row("HScroll1", 120, 8280, 4335, 255);
    row("Rafrais", 4680, 7680, 2055, 375);
    row("ImpYN", 4680, 8160, 1815, 375);
    row("ImpT", 6720, 8160, 1695, 375);
    row("Check1", 6960, 7680, 1935, 375);
    row("Impr", 8640, 8160, 975, 375);
    row("Command2", 9720, 7680, 1215, 375);
    row("Command1", 11040, 7680, 735, 375);
    row("Command3", 9840, 8160, 1815, 375);
    row("Label2", 6885, 6960, 4830, 615);
}

void StartupTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    WindowFixture f;
    QVERIFY(f.Start());
    // Boxes may sit inside a frame, so their own geometry is relative to that frame. mapTo() turns
    // it into canvas coordinates, which needs the canvas to be an ancestor of the element.
    QWidget* const canvas = f.Find("Form1Canvas");
    QWidget* const element = f.Find(name);
    QVERIFY(element);
    // Fifteen twips make one pixel, and adding 7 before the whole-number division rounds to the
    // nearest. Image1's left edge, 6325 twips, is 421.67 pixels and becomes 422, where plain
    // division would give 421. Left, top, width and height are rounded separately, so a right edge
    // isn't rounded on its own.
    const auto px = [](int t) { return (t + 7) / 15; };
    const QRect expected(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    QCOMPARE(QRect(element->mapTo(canvas, QPoint(0, 0)), element->size()), expected);
}

// How many characters each box takes from the keyboard. The 107 of Text7 and Text10 is the most a
// 109-byte field can hold after its two length bytes; the smaller limits are narrower than the
// file needs.
void StartupTest::editLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    const std::pair<const char*, int> limits[] = {
        {"Text1", 10},  {"Text2", 5},   {"Text3", 5},   {"Text4", 37},   {"Text5", 55},
        {"Text13", 55}, {"Text6", 55},  {"Text16", 55}, {"Text17", 55},  {"Text18", 55},
        {"Text19", 55}, {"Text7", 107}, {"Text9", 45},  {"Text10", 107}, {"Text12", 29}};
    for (const auto& [name, limit] : limits)
        QTest::newRow(name) << QString(name) << limit;
}

void StartupTest::editLimits()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    WindowFixture f;
    QVERIFY(f.Start());
    QLineEdit* const box = f.Box(name);
    box->setFocus();
    // Three keys more than fit: with the limit missing or too high the text comes out longer than
    // expected, and with it too low, shorter. Letters go into the time boxes as well, so it is the
    // length that is tested and not the form of a time.
    QTest::keyClicks(box, QString(limit + 3, 'w'));
    QCOMPARE(box->text().size(), limit);
}

// Typing and pasting are refused differently. A typed character that can't be stored is dropped
// alone, while a paste with one such character is dropped whole, so "x→y" doesn't leave "xy"
// behind.
void StartupTest::charactersTheFilesCannotHoldAreRefused()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QLineEdit* const box = f.Box("Text4");
    box->setFocus();
    // Omega has no place in the one-byte character set of the files, but the euro sign has. The
    // euro is what tells that set from Latin-1, which lacks it, so a check against Latin-1 would
    // refuse too much here.
    test::Type(box, QString::fromUtf8("aΩé€"));
    QCOMPARE(box->text(), QString::fromUtf8("aé€"));
    box->insert(QString::fromUtf8("x→y")); // a paste with one character the file cannot hold
    QCOMPARE(box->text(), QString::fromUtf8("aé€"));
    QVERIFY(f.Box("Text8")->isReadOnly());
}

// The limits hold for input, not for what a file already contains. The text here is longer than
// the ten characters Text1 takes from the keyboard, and it must be shown whole and survive a close
// byte for byte. QLineEdit's maxLength also cuts text set by code, so relying on it alone would
// lose the end of such a field.
void StartupTest::longFieldFromFileIsNotCut()
{
    WindowFixture f;
    const QByteArray logbook = test::LogbookBytes({{0, {"a field of twenty-two"}}});
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", logbook));
    QVERIFY(f.Start());
    QCOMPARE(f.Box("Text1")->text(), QString("a field of twenty-two"));
    f.window->close();
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), logbook);
}

void StartupTest::closeSavesTheEdit()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Box("Text4")->setFocus();
    test::Type(f.Box("Text4"), QString::fromUtf8("Forêt"));
    QVERIFY(f.window->close());
    const QByteArray file = test::ReadBytes(f.Folder() + "Journal.DON");
    // Text4 is the entry's fourth field, so it starts at 3 * 109 = 327. A field is a two-byte
    // length, low byte first, then the text with one byte per character: 5, 0, then "Forêt" with ê
    // as EA. The literal is split because F is a hex digit and would be read as part of the \x00
    // escape; the size 7 is given because the zero byte would end a plain C string.
    QCOMPARE(file.mid(3 * 109, 7), QByteArray("\x05\x00"
                                              "For\xEAt",
                                              7));
}

// No key or click leaves Text3 after the second time is typed, so the close itself has to work out
// the duration before it saves. From 09:00 to 09:45, field 13 gets "00:45"; StoredField counts
// entries from 0 and fields from 1.
void StartupTest::closeStoresTheDurationOfTimesTypedJustBefore()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text2"), "09:00");
    QTest::keyClicks(f.Box("Text3"), "09:45");
    QVERIFY(f.window->close());
    QCOMPARE(test::StoredField(f.Folder(), 0, 13), QString("00:45"));
}

void StartupTest::failedSaveOnCloseKeepsTheEdit()
{
    WindowFixture f;
    // A logbook one field long, so that saving the fifth field has to make the file grow. On a
    // file of full size the bytes would be there already and the size limit below would stop
    // nothing.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", QByteArray(109, '\0')));
    QVERIFY(f.Start());
    f.Box("Text5")->setFocus();
    QTest::keyClicks(f.Box("Text5"), "unsaved note");
    {
        // While this object lives, files can't grow past 109 bytes, and Text5's field starts at 4
        // * 109 = 436. The block ends the limit before the second close, which has to succeed.
        test::FileSizeLimit full(109);
        // close() returning false means that the window refused to close: after the failed save it
        // asks, and with the fixture's answer it stays open with the edit still in its box.
        QVERIFY(!f.window->close());
    }
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY(f.dialogs.FirstQuestion().contains("Journal.DON"));
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.Box("Text5")->text(), QString("unsaved note"));
    // With room again, closing saves it.
    QVERIFY(f.window->close());
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON").mid(4 * 109, 14),
             QByteArray("\x0C\x00unsaved note", 14));
}

void StartupTest::endedBySignalSavesTheEdit_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM: a shutdown") << SIGTERM;
    QTest::newRow("SIGHUP: the terminal closed") << SIGHUP;
    QTest::newRow("SIGINT: Ctrl+C in the terminal") << SIGINT;
}

// Covers the way from a signal to a saved entry: the watch turns the signal into a Qt signal, and
// the slot saves without any dialog, since nobody may be there to answer one.
void StartupTest::endedBySignalSavesTheEdit()
{
    QFETCH(int, signal);
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text2"), "10:00");
    QTest::keyClicks(f.Box("Text3"), "10:30");
    // Must exist before raise(): until the watch handles the signal, its default action would end
    // the whole test program. It is declared after the fixture, so it goes first, and with it the
    // connection whose lambda refers to the fixture's window.
    platform::TerminationWatch watch;
    bool ended = false;
    QObject::connect(&watch, &platform::TerminationWatch::terminationRequested, [&] {
        f.window->SaveBeforeEnd();
        ended = true;
    });
    ::raise(signal);
    // The slot may run only once the event loop turns, not inside raise(). QTRY_VERIFY keeps
    // handling events until it has run or the time is up; a plain QVERIFY could look too early.
    QTRY_VERIFY(ended);
    QCOMPARE(test::StoredField(f.Folder(), 0, 2), QString("10:00"));
    QCOMPARE(test::StoredField(f.Folder(), 0, 13), QString("00:30"));
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.questions.isEmpty());
}

// At a forced end there is no asking the user, so an entry that can't be saved goes to a text file
// beside the logbook. The test follows it from the failed save to the notice at the next start.
void StartupTest::failedSaveAtTheEndIsKeptInAFile()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", QByteArray(109, '\0')));
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.messages.size(), 1); // the short file
    // Emptied so that the checks after SaveBeforeEnd() see what that call says and nothing from
    // the start.
    f.dialogs.messages.clear();
    QTest::keyClicks(f.Box("Text7"), "typed before the end");
    {
        // A whole entry takes 15 * 109 = 1635 bytes, more than the 1000 allowed, while the short
        // text file stays below.
        test::FileSizeLimit full(1000); // room for the text file, not for the entry
        f.window->SaveBeforeEnd();
    }
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.questions.isEmpty());
    const QByteArray rescued = test::ReadBytes(f.Folder() + "Journal-unsaved-entry.txt");
    QVERIFY(rescued.contains("Remarques: typed before the end\r\n"));
    // The next start says where the entry is.
    f.window.reset();
    // The dialogs outlive the window and were empty before this start, which adds two messages:
    // the logbook is still too short, then the notice about the rescued entry. The order matters,
    // as the last one is checked.
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.LastMessage().contains("Journal-unsaved-entry.txt"));
}

// Gathers all results first and checks them after the file is writable again. A failing QVERIFY
// returns from the function at once, and in between it would leave the read-only file behind.
void StartupTest::readOnlyLogbookIsToldOnce()
{
    WindowFixture f;
    QVERIFY(
        test::WriteBytes(f.Folder() + "Journal.DON",
                         test::LogbookBytes({{0, {"kept", "08:00", "09:00"}}, {1, {"second"}}})));
    const QString path = f.Folder() + "Journal.DON";
    // Removing the write permission doesn't stop every user: a superuser can write all the same.
    // The test is skipped then, after the permission is put back.
    if (!test::MakeReadOnly(path)) {
        test::MakeWritable(path);
        QSKIP("this machine cannot make a file refuse writing");
    }
    const QByteArray before = test::ReadBytes(path);
    const bool started = f.Start();
    // Browsing, searching and closing never try to save: no message after the first.
    const QString first = f.Box("Text1")->text();
    const bool boxesLocked = f.Box("Text1")->isReadOnly() && f.Box("Text7")->isReadOnly();
    const bool writersOff = !f.Check("ImpYN")->isEnabled() && !f.Check("ImpT")->isEnabled() &&
                            !f.Find<QPushButton>("Efface")->isEnabled() &&
                            !f.Find<QPushButton>("OpenFile")->isEnabled();
    // The commands that rewrite the entries are off, and say why.
    QAction* const dateOrder = f.window->findChild<QAction*>("DateOrder");
    QAction* const insert = f.window->findChild<QAction*>("InsertBlank");
    const bool rewritersOff = !dateOrder->isEnabled() && !insert->isEnabled();
    const QString whyOff = insert->toolTip();
    const QString title = f.window->windowTitle();
    test::ScrollTo(f.Bar("HScroll1"), 1);
    const QString second = f.Box("Text1")->text();
    f.Box("Text12")->setText("kept");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    f.Find<QPushButton>("Rech")->click();
    const bool closed = f.window->close();
    const QStringList messages = f.dialogs.messages;
    f.window.reset();
    test::MakeWritable(path);
    QVERIFY(started);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains("Journal.DON"));
    QCOMPARE(first, QString("kept"));
    QCOMPARE(second, QString("second"));
    QVERIFY(boxesLocked);
    QVERIFY(writersOff);
    QVERIFY(rewritersOff);
    QVERIFY2(whyOff.contains("lecture seule") && whyOff.contains("Journal.DON"),
             qPrintable(whyOff));
    QVERIFY(title.contains("lecture seule"));
    QVERIFY(closed);
    QCOMPARE(test::ReadBytes(path), before);
}

// Two windows on one folder would overwrite each other's entries, so the second start must fail
// and leave the logbook as it was. The second window has its own dialogs, which keeps its message
// apart from those of the first.
void StartupTest::secondCopyOnTheSameFolderIsRefused()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // Ten characters, as many as Text1 takes. They are not saved before the first window closes,
    // so the copy of the file read next is what the refused start must leave untouched.
    QTest::keyClicks(f.Box("Text1"), "first copy");
    const QByteArray logbook = test::ReadBytes(f.Folder() + "Journal.DON");
    FakeDialogs dialogs;
    window::MainWindow second(dialogs, f.launcher, f.dir.path());
    QVERIFY(!second.Start());
    QCOMPARE(dialogs.messages.size(), 1);
    // In the folder's language (French here), although the lock comes before the labels.
    QVERIFY2(dialogs.FirstMessage().contains(QString::fromUtf8("déjà ouvert")),
             qPrintable(dialogs.FirstMessage()));
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), logbook);
    // The first copy goes on, and its lock goes with it.
    QVERIFY(f.window->close());
    f.window.reset();
    FakeDialogs later;
    // Starts only because reset() destroyed the first window and its lock went too. That the typed
    // text is in the file shows that the first copy could still save after the second was turned
    // away.
    window::MainWindow third(later, f.launcher, f.dir.path());
    QVERIFY(third.Start());
    QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("first copy"));
}

// Three outcomes: an unreadable lock that is old is taken over, one just written counts as another
// copy starting and stops the start, and something that isn't a plain file lets the logbook open
// for reading, as it can be neither used as a lock nor replaced.
void StartupTest::lockThatIsNotALiveOne_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");    // whether the window starts
    QTest::addColumn<bool>("writable"); // whether the logbook can be changed
    QTest::addColumn<QString>("told");
    // clang-format off
    QTest::newRow("empty, a minute old: taken over") << "empty old" << true << true << "repris";
    QTest::newRow("garbled, a minute old: taken over") << "garbled old" << true << true << "repris";
    QTest::newRow("empty, just written: a copy starting") << "empty new" << false << false << QString::fromUtf8("déjà ouvert");
    QTest::newRow("a folder: read-only, told what to remove") << "folder" << true << false << "un dossier";
    QTest::newRow("a link: read-only, told what to remove") << "link" << true << false << "un lien";
    QTest::newRow("a FIFO: never opened, read-only") << "fifo" << true << false << "FIFO";
    // clang-format on
}

void StartupTest::lockThatIsNotALiveOne()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QFETCH(bool, writable);
    QFETCH(QString, told);
    WindowFixture f;
    // A logbook made by a first start, then closed.
    QVERIFY(f.Start());
    // Also removes the lock file, which leaves the name free: mkdir, link and mkfifo below would
    // fail if it were still there.
    f.window.reset();
    const QString lock = f.Folder() + "Vantorix.LCK";
    if (kind.startsWith("empty") || kind.startsWith("garbled")) {
        QVERIFY(test::WriteBytes(lock, kind.startsWith("empty") ? "" : "\x01garbled\xFF"));
        if (kind.endsWith("old")) {
            QFile file(lock);
            // Setting a file's time needs it open, and ReadWrite keeps the content. WriteOnly
            // alone would empty it and turn the garbled case into the empty one.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Sixty seconds back, which is enough to count as left behind. The time has to be set
            // after the content is written, because writing makes the file new again.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
    } else if (kind == "folder") {
        QVERIFY(QDir(f.Folder()).mkdir("Vantorix.LCK"));
    } else if (kind == "link") {
        QVERIFY(QFile::link(f.Folder() + "elsewhere.lck", lock));
    } else {
        // Opening a FIFO for reading waits until something opens the other end. Here nothing does,
        // so a start that opened it without looking at its type would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    }
    QCOMPARE(f.Start(), opens);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.FirstMessage().contains(told), qPrintable(f.dialogs.FirstMessage()));
    if (!opens)
        return;
    QCOMPARE(f.Box("Text1")->isReadOnly(), !writable);
    // For the read-only outcomes the message must name the lock too, since the user has to remove
    // it by hand to be able to write again.
    if (!writable)
        QVERIFY(f.dialogs.FirstMessage().contains("Vantorix.LCK"));
}

void StartupTest::logbookThatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("a FIFO: never opened, nothing hangs") << "fifo"
                                                         << "FIFO";
    QTest::newRow("a link to nothing: nothing made elsewhere") << "dangling"
                                                               << "un lien";
    QTest::newRow("a folder") << "folder"
                              << "un dossier";
}

// Unlike an odd lock, an odd logbook stops the start: there are no entries to show. A first start
// prepares the folder, so the logbook is the one thing wrong with it at the second.
void StartupTest::logbookThatIsNotAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QTemporaryDir elsewhere;
    WindowFixture f;
    QVERIFY(f.Start());
    f.window.reset();
    const QString logbook = f.Folder() + "Journal.DON";
    // The new object takes the same name, so the real file has to go first.
    QVERIFY(QFile::remove(logbook));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(logbook).constData(), 0600), 0);
    else if (kind == "dangling")
        QVERIFY(QFile::link(elsewhere.filePath("made.DON"), logbook));
    else
        QVERIFY(QDir(f.Folder()).mkdir("Journal.DON"));
    QVERIFY(!f.Start());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.FirstMessage().contains(told), qPrintable(f.dialogs.FirstMessage()));
    // The link points to a file in this folder that doesn't exist. Creating a logbook through the
    // link would make it there, outside the user's folder, so the folder must still be empty.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void StartupTest::lockLeftByAnotherMachine_data()
{
    QTest::addColumn<bool>("takeOver");
    QTest::newRow("taken over") << true;
    QTest::newRow("left alone") << false;
}

// Whether a program still runs on another machine can't be seen from here, so the user is asked,
// with the machine's name from the lock's third line. On "no" the start ends before a logbook is
// made; on "yes" it goes on as usual.
void StartupTest::lockLeftByAnotherMachine()
{
    QFETCH(bool, takeOver);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.LCK", "4242\nvantorix\nfar-away-laptop\n"));
    f.dialogs.confirmAnswer = takeOver;
    QCOMPARE(f.Start(), takeOver);
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY(f.dialogs.FirstQuestion().contains("far-away-laptop"));
    QCOMPARE(QFileInfo::exists(f.Folder() + "Journal.DON"), takeOver);
}

void StartupTest::badLogbookName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent folder") << QByteArray("../outside");
    QTest::newRow("absolute path") << QByteArray("/tmp/outside");
    QTest::newRow("device name") << QByteArray("CON");
    QTest::newRow("empty") << QByteArray("");
}

// The first label line becomes a file name, so it has to be a plain one. "../outside" would give
// "../outside.DON", above the folder, and "/tmp/outside" a file in a fixed place; both spots are
// checked as well as the folder itself. "CON" is a reserved name on Windows and is refused on
// other systems too, which keeps folders movable.
void StartupTest::badLogbookName()
{
    QFETCH(QByteArray, name);
    WindowFixture f;
    QDir(f.Folder()).mkdir("work");
    f.dir.setAutoRemove(true);
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    // The label file has to be the one for the language set in LANGLOGO.CFG, F here, or the name
    // would not be read at all.
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", name + " ; name\r\n"));
    QVERIFY(!f.Start());
    QCOMPARE(f.dialogs.messages.size(), 2); // the short label file, then the name
    QVERIFY(f.dialogs.LastMessage().contains("Vantorix_F.CFG"));
    QVERIFY(!QFileInfo::exists(f.Folder() + "../outside.DON"));
    QVERIFY(!QFileInfo::exists("/tmp/outside.DON"));
    QVERIFY(QDir(f.Folder()).entryList({"*.DON"}).isEmpty());
}

// As with the read-only logbook, results are collected before the folder is made writable again
// and checked after. A check failing in between would leave a folder that the fixture could not
// empty.
void StartupTest::unwritableFolder()
{
    WindowFixture f;
    if (!test::MakeFolderReadOnly(f.dir.path())) {
        test::MakeFolderWritable(f.dir.path());
        QSKIP("this machine cannot make a folder refuse writing");
    }
    const bool started = f.Start();
    const QStringList messages = f.dialogs.messages;
    const QStringList created = QDir(f.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    test::MakeFolderWritable(f.dir.path());
    QVERIFY(!started);
    QVERIFY(created.isEmpty());
    QVERIFY2(messages.size() >= 2, qPrintable(messages.join('\n')));
    // In the language a new folder gets, from the first message on.
    QVERIFY(messages.first().contains(QString::fromUtf8("n'ont pas pu être installés")));
    QVERIFY(messages.last().contains("Vantorix.IMP"));
}

// A label file with 2 of its 28 lines still works: it gives what it has, the built-in captions
// fill in the rest, and the user is told once. Its lines end in LF alone, which must read like CR
// LF.
void StartupTest::shortLabelFileToldOnce()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "E\r\n\r\n"));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_E.CFG", "Journal;\n12:30   \n"));
    // The switch goes through French, so that file is put there whole; otherwise its own message
    // could disturb the count.
    QVERIFY(QFile::copy(":/defaults/Vantorix_F.CFG", f.Folder() + "Vantorix_F.CFG"));
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("Vantorix_E.CFG"));
    QVERIFY(f.dialogs.FirstMessage().contains("2 of its 28"));
    // A line without ";" is its whole text less the trailing spaces.
    QCOMPARE(f.Box("Text14")->text(), QString(" 12:30"));
    // Captions of the lines it lacks are the built-in English ones.
    QCOMPARE(f.Find<QPushButton>("Rech")->text(), QString("Search"));
    // Reading the same file again, after two switches, tells nothing new.
    f.Find<QPushButton>("Command2")->click();
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(f.Find<QPushButton>("Rech")->text(), QString("Search"));
    QCOMPARE(f.dialogs.messages.size(), 1);
}

// Efface has two captions and Efface1 chooses between them; while Efface1 is checked, Restore is
// off. Changing the language reads all captions again, and the new one must be that of the current
// mode: "Delete", not the English word for "Effacer".
void StartupTest::eraseModeCaption()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QPushButton* const erase = f.Find<QPushButton>("Efface");
    QCOMPARE(erase->text(), QString("Effacer"));
    QVERIFY(f.Find<QPushButton>("Restore")->isEnabled());
    f.Check("Efface1")->click();
    QCOMPARE(erase->text(), QString("Supprimer"));
    QVERIFY(!f.Find<QPushButton>("Restore")->isEnabled());
    // Captions read anew follow the mode too.
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(erase->text(), QString("Delete"));
    QVERIFY(!f.Find<QPushButton>("Restore")->isEnabled());
}

void StartupTest::everyLabelLineReachesItsElement_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("element");
    const std::pair<int, const char*> captions[] = {
        {1, "Label3"},   {3, "Label1"},   {4, "Frame3"},  {5, "Frame4"},    {6, "Frame11"},
        {7, "Frame5"},   {8, "Frame12"},  {9, "Frame2"},  {10, "Frame10"},  {11, "Frame8"},
        {12, "Frame7"},  {13, "Frame15"}, {14, "Efface"}, {16, "Frame1"},   {17, "Frame9"},
        {18, "Frame14"}, {19, "Rafrais"}, {20, "Check1"}, {21, "Impr"},     {22, "Restore"},
        {23, "Rech"},    {24, "ImpYN"},   {25, "ImpT"},   {26, "Command1"}, {27, "Command2"},
        {28, "Command3"}};
    for (const auto& [line, element] : captions)
        QTest::newRow(element) << line << QString(element);
}

void StartupTest::everyLabelLineReachesItsElement()
{
    QFETCH(int, line);
    QFETCH(QString, element);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QByteArray labels = "Book\r\n0:00\r\n";
    for (int n = 3; n <= 28; ++n)
        labels += "Line " + QByteArray::number(n) + "\r\n";
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", labels));
    QVERIFY(f.Start());
    const QString expected = line == 1 ? QString("Book") : QStringLiteral("Line %1").arg(line);
    QWidget* const widget = f.Find(element);
    // Frames keep their caption as a title and labels as text; QAbstractButton is the common base
    // of push buttons and check boxes. Fewer cases would leave some elements unread.
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(frame->title(), expected);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), expected);
    else
        QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), expected);
}

void StartupTest::captionsFitTheirPlace_data()
{
    QTest::addColumn<QString>("name");  // line 1: the logbook's name, left of the logo
    QTest::addColumn<QString>("title"); // line 3: the title, up to the window's edge
    QTest::addColumn<bool>("whole");    // both shown whole (smaller if need be)
    QTest::newRow("short") << "Journal"
                           << "Titre" << true;
    QTest::newRow("a name that shrinks") << "Plong\u00E9es 2"
                                         << "Carnet de plong\u00E9e" << true;
    QTest::newRow("too long for any readable size")
        << QString("Plong\u00E9es du Finist\u00E8re nord 2026") << QString(60, 'W') << false;
}

// A caption too wide for its place is first made smaller, down to SmallestFittedPointSize, and
// then cut. In every case the accessible name keeps the full text, and a tooltip gives it once the
// label no longer shows it plainly.
void StartupTest::captionsFitTheirPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(bool, whole);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QByteArray labels = name.toLatin1() + "\r\n0:00\r\n" + title.toLatin1() + "\r\n";
    for (int n = 4; n <= 28; ++n)
        labels += "Line " + QByteArray::number(n) + "\r\n";
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", labels));
    QVERIFY(f.Start());
    auto* const logbook = f.Find<QLabel>("Label3");
    auto* const heading = f.Find<QLabel>("Label1");
    QWidget* const logo = f.Find<QWidget>("Image2");
    // Within their room: the name left of the logo, the title inside the window.
    QVERIFY(logbook->geometry().right() < logo->x());
    QVERIFY(heading->geometry().right() < heading->parentWidget()->width());
    for (auto [label, text] : {std::pair{logbook, name}, std::pair{heading, title}}) {
        QVERIFY(label->font().pointSizeF() >= window::SmallestFittedPointSize);
        QCOMPARE(label->accessibleName(), text);
        QCOMPARE(label->text() == text, whole);
        // Shrunk or cut, the tooltip says it whole.
        if (label->text() != text ||
            label->font() != QFont(label->property("fittedBaseFont").value<QFont>()))
            QCOMPARE(label->toolTip(), text);
    }
    if (name == "Journal")
        QVERIFY(logbook->toolTip().isEmpty());
}

// One caption at a time is made long. The "smaller" rows must keep all their text in a smaller
// font, and the "cut" rows lose some even at the smallest size.
void StartupTest::controlCaptionsFitTheirPlace_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("whole");
    // clang-format off
    QTest::newRow("a frame, fitting") << 4 << "Frame3" << "Date" << true;
    QTest::newRow("a frame, smaller") << 4 << "Frame3" << "Date de la plongée" << true;
    QTest::newRow("a frame, cut") << 4 << "Frame3" << "Date de la plongée et heure de mise à l'eau" << false;
    QTest::newRow("a button, smaller") << 19 << "Rafrais" << "Calculer et rafraîchir tout" << true;
    QTest::newRow("a button, cut") << 22 << "Restore" << "Restaurer la page effacée par erreur hier" << false;
    QTest::newRow("a check box, cut") << 24 << "ImpYN" << "Imprimer cette page avec toutes les autres" << false;
    // clang-format on
}

void StartupTest::controlCaptionsFitTheirPlace()
{
    QFETCH(int, line);
    QFETCH(QString, element);
    QFETCH(QString, caption);
    QFETCH(bool, whole);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QByteArray labels = "Book\r\n0:00\r\n";
    for (int n = 3; n <= 28; ++n)
        labels += n == line ? caption.toLatin1() + "\r\n" : "L\r\n";
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", labels));
    QVERIFY(f.Start());
    QWidget* const widget = f.Find(element);
    // A frame and a button cut in different places. The frame keeps the full caption as its title
    // and shortens only what it paints, so the test works out the fit itself with FitInto().
    // Frame3 is 1455 twips or 97 pixels wide, which leaves 82 for the caption.
    if (auto* frame = qobject_cast<window::Frame*>(widget)) {
        // The caption is the frame's whole title; what is painted fits the frame.
        QCOMPARE(frame->title(), caption);
        const window::Fitted fitted = window::FitInto(frame->font(), caption, frame->width() - 15,
                                                      window::SmallestCaptionPointSize);
        QCOMPARE(fitted.whole, whole);
        // True for the cut row as well: a caption is cut only after it has been made smaller.
        QCOMPARE(fitted.smaller, caption != "Date");
        QCOMPARE(frame->toolTip().isEmpty(), caption == "Date");
        return;
    }
    auto* const button = qobject_cast<QAbstractButton*>(widget);
    QVERIFY(button->font().pointSizeF() >= window::SmallestCaptionPointSize);
    // A button's own text is the shortened one, so it can be measured as it stands, in the
    // button's current font.
    QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width());
    QCOMPARE(button->text() == caption, whole);
    QCOMPARE(button->accessibleName(), caption);
    // Shrunk or cut, the tooltip says it whole (the buttons with keys say their command).
    if (button->shortcut().isEmpty() && element != "Rafrais")
        QCOMPARE(button->toolTip(), caption);
}

// PHOTOS/fond.jpg becomes the canvas's background if it is there at the start. The second fixture
// has its own folder without the picture and shows that a default installation brings none.
void StartupTest::backgroundPicture()
{
    WindowFixture f;
    QVERIFY(QDir(f.Folder()).mkdir("PHOTOS"));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/fond.jpg", Qt::blue));
    QVERIFY(f.Start());
    QVERIFY(f.Find<window::Canvas>("Form1Canvas")->HasBackground());
    WindowFixture plain;
    QVERIFY(plain.Start());
    QVERIFY(!plain.Find<window::Canvas>("Form1Canvas")->HasBackground());
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
