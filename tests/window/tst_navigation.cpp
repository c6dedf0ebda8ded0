// Moving between entries with save on leave, refreshing, and the print check boxes.
#include "support/window_fixture.h"

#include <QPushButton>
#include <QtTest>

using test::WindowFixture;

namespace {

// Entry p is counted from 0, like the scroll bar's value, and field k from 1. What is typed into
// Text2 of the first entry is therefore read back as entry 0, field 2.
QString StoredField(const WindowFixture& f, int p, int k)
{
    return test::StoredField(f.Folder(), p, k);
}

// The file is read again at each call, so a test compares what is on disk and not what the window
// holds. An entry takes two bytes: entry p, counted from 0, starts at byte 2 * p.
QByteArray Flags(const WindowFixture& f)
{
    return test::ReadBytes(f.Folder() + "Vantorix.IMP");
}

} // namespace

// Each test builds its own WindowFixture, acts on the window's widgets by object name, then
// compares both the boxes and the files in the fixture's folder. The functions ending in _data
// supply the rows for the test of the same name.
class NavigationTest : public QObject
{
    Q_OBJECT

private slots:
    void movingStoresDurationAndTotal();
    void totalsAtStartUp();
    void movingToTheSameValueSavesNothing();
    void entryKeysWorkFromAnyBox_data();
    void entryKeysWorkFromAnyBox();
    void draggingMovesOnceWhereReleased();
    void tabGoesThroughTheBoxesTopToBottom();
    void refreshComputesAndSaves();
    void printFlagClickSaves();
    void printAllClearsEverySelection();
    void failedSaveKeepsTheEntryOnScreen();
    void checkBoxTogglesAnywhereInItsArea();
    void typedEntryNumber_data();
    void typedEntryNumber();
    void untouchedFieldsKeepTheirBytes();
    void controlEndGoesToTheLastEntryWritten();
};

void NavigationTest::movingStoresDurationAndTotal()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Box("Text2")->setFocus();
    QTest::keyClicks(f.Box("Text2"), "08:15");
    QTest::keyClicks(f.Box("Text3"), "10:05");
    // Nothing asks for a save here: leaving the entry is what computes its duration and writes it.
    // 10:05 less 08:15 gives the 01:50 expected in field 13.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(StoredField(f, 0, 2), QString("08:15"));
    QCOMPARE(StoredField(f, 0, 13), QString("01:50"));
    // The comparisons include the blanks: the entry number is the scroll bar's value plus one with
    // a space after it, and the total has a space before it.
    QCOMPARE(f.Box("Record")->text(), QString("2 "));
    QCOMPARE(f.Box("Total")->text(), QString(" 1:50"));
    QVERIFY(f.Box("Text2")->text().isEmpty());
    // A second entry crossing midnight adds its two hours.
    QTest::keyClicks(f.Box("Text2"), "23:00");
    QTest::keyClicks(f.Box("Text3"), "01:00");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    // The end is earlier than the start, so it is taken as the next day: 23:00 to 01:00 is 02:00,
    // and 1:50 + 2:00 gives the total of 3:50.
    QCOMPARE(StoredField(f, 1, 13), QString("02:00"));
    QCOMPARE(f.Box("Total")->text(), QString(" 3:50"));
    QCOMPARE(f.Box("Text8")->text(), QString("01:50"));
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
}

void NavigationTest::totalsAtStartUp()
{
    WindowFixture f;
    // The files are written before Start, because the totals checked here are those worked out
    // when the window opens.
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QByteArray labels = "Journal\r\n100:50\r\n";
    for (int n = 3; n <= 28; ++n)
        labels += "x\r\n";
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", labels));
    QStringList entry(13, QString());
    // Index 12 of the list is field 13, the duration.
    entry[12] = "00:45";
    QStringList other = entry;
    other[12] = "00:30";
    // Position 399 is the last entry and counts; position 400 lies past it and must not. 0:45 +
    // 0:30 gives 1:15, where counting the extra one would give 1:45. With the carried total,
    // 100:50 + 1:15 makes 102:05.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{3, entry}, {399, other}, {400, other}})));
    QVERIFY(f.Start());
    QCOMPARE(f.Box("Total")->text(), QString(" 1:15"));
    QCOMPARE(f.Box("Text14")->text(), QString(" 102:05"));
}

void NavigationTest::movingToTheSameValueSavesNothing()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // Read after Start, so the comparison covers just the typing and the scroll to the value the
    // bar already has. No entry is left, hence no save, and the typed text has to stay in its box.
    const QByteArray before = test::ReadBytes(f.Folder() + "Journal.DON");
    QTest::keyClicks(f.Box("Text1"), "edit");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), before);
    QCOMPARE(f.Box("Text1")->text(), QString("edit"));
}

void NavigationTest::entryKeysWorkFromAnyBox_data()
{
    // A row gives the box that receives the key, the scroll bar's value before it, the key with
    // its modifiers, and the value expected after it. Both values count from 0.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("entry");
    const Qt::KeyboardModifiers none = Qt::NoModifier, control = Qt::ControlModifier;
    // clang-format off
    QTest::newRow("page down") << "Text4" << 0 << Qt::Key_PageDown << none << 1;
    QTest::newRow("page up") << "Text7" << 5 << Qt::Key_PageUp << none << 4;
    QTest::newRow("page up at the first") << "Text1" << 0 << Qt::Key_PageUp << none << 0;
    // 399 is the highest value, so the key has nowhere to go and the entry must stay, as page up
    // does at 0.
    QTest::newRow("page down at the last") << "Text1" << 399 << Qt::Key_PageDown << none << 399;
    QTest::newRow("ctrl end: the entry typed into is the last") << "Text5" << 3 << Qt::Key_End << control << 3;
    QTest::newRow("ctrl home") << "Text12" << 30 << Qt::Key_Home << control << 0;
    QTest::newRow("plain home stays in the box") << "Text4" << 7 << Qt::Key_Home << none << 7;
    // clang-format on
}

void NavigationTest::entryKeysWorkFromAnyBox()
{
    QFETCH(QString, box);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, entry);
    WindowFixture f;
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), start);
    QLineEdit* const target = f.Box(box);
    // The text goes into Text4 whichever box gets the key, so that a move has something to save
    // and field 4 can tell whether a save took place.
    QTest::keyClicks(f.Box("Text4"), "typed");
    QTest::keyClick(target, key, modifiers);
    QCOMPARE(f.Bar("HScroll1")->value(), entry);
    QCOMPARE(f.Box("Record")->text(), QString::number(entry + 1) + " ");
    // When the key leads nowhere, the typed text is still unsaved and field 4 on disk is empty;
    // after a real move it holds the text.
    QCOMPARE(StoredField(f, start, 4), start == entry ? QString() : QString("typed"));
}

void NavigationTest::draggingMovesOnceWhereReleased()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text1"), "first");
    QScrollBar* const bar = f.Bar("HScroll1");
    // This stands for holding the slider with the mouse. While it is down, Qt passes the position
    // on to value() only if tracking is on, so a value still at 0 after fifty steps shows that a
    // drag does not load or save the entries it passes.
    bar->setSliderDown(true);
    for (int position = 1; position <= 50; ++position)
        bar->setSliderPosition(position);
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
    QCOMPARE(f.Box("Text1")->text(), QString("first"));
    // Releasing the slider makes Qt take over its last position as the value: one move from 0 to
    // 50, which saves the first entry.
    bar->setSliderDown(false);
    QCOMPARE(f.Bar("HScroll1")->value(), 50);
    QCOMPARE(f.Box("Record")->text(), QString("51 "));
    QCOMPARE(StoredField(f, 0, 1), QString("first"));
}

void NavigationTest::tabGoesThroughTheBoxesTopToBottom()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the walk
    // cannot begin before this.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The order follows the places of the boxes and not their numbers: Text13, for example, comes
    // between Text5 and Text6.
    const QStringList order = {"Text1",  "Text2",    "Text3",  "Text4",  "Text5",  "Text13",
                               "Text6",  "Text16",   "Text17", "Text18", "Text19", "Text7",
                               "Text10", "OpenFile", "Text9",  "Text12"};
    f.Box("Text1")->setFocus();
    for (const QString& name : order) {
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
        // Each Tab leads to the name checked in the next round. Where the last one leads, from
        // Text12, is left unchecked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void NavigationTest::refreshComputesAndSaves()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text2"), "8:30");
    QTest::keyClicks(f.Box("Text3"), "10:00");
    // No move takes place, so the button alone must compute, show and store. An hour of one digit
    // is accepted: 8:30 to 10:00 gives 01:30, written with two digits in the field and as 1:30 in
    // the total.
    f.Find<QPushButton>("Rafrais")->click();
    QCOMPARE(f.Box("Text8")->text(), QString("01:30"));
    QCOMPARE(StoredField(f, 0, 13), QString("01:30"));
    QCOMPARE(f.Box("Total")->text(), QString(" 1:30"));
    QCOMPARE(f.Box("Text15")->text(), QString("PHOTO.JPG"));
}

void NavigationTest::printFlagClickSaves()
{
    WindowFixture f;
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 4);
    QTest::keyClicks(f.Box("Text1"), "fifth");
    f.Check("ImpYN")->click();
    // Entry 5 has position 4, so its flag is at bytes 8 and 9, low byte first. The length 2 is
    // given because a QByteArray made from a plain string would end before the zero byte.
    QCOMPARE(Flags(f).mid(8, 2), QByteArray("\x01\x00", 2));
    // The click saves the whole entry along with the flag, without a move.
    QCOMPARE(StoredField(f, 4, 1), QString("fifth"));
    // Going away and back shows that the check box follows the displayed entry's own flag.
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QVERIFY(!f.Check("ImpYN")->isChecked());
    test::ScrollTo(f.Bar("HScroll1"), 4);
    QVERIFY(f.Check("ImpYN")->isChecked());
}

void NavigationTest::printAllClearsEverySelection()
{
    WindowFixture f;
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 4);
    f.Check("ImpYN")->click();
    test::ScrollTo(f.Bar("HScroll1"), 9);
    f.Check("ImpYN")->click();
    // Entry 10 has position 9, hence bytes 18 and 19.
    QCOMPARE(Flags(f).mid(18, 2), QByteArray("\x01\x00", 2));

    // Printing everything makes single choices pointless: the entry's box is disabled, and all 400
    // flags of two bytes, 800 in all, are zeroed on disk at once.
    f.Check("ImpT")->click();
    QVERIFY(!f.Check("ImpYN")->isEnabled());
    QVERIFY(!f.Check("ImpYN")->isChecked());
    QCOMPARE(Flags(f).left(800), QByteArray(800, '\0'));
    // Unticking enables the entry's box again but does not bring the old choices back, neither
    // here nor on entry 5 below.
    f.Check("ImpT")->click();
    QVERIFY(f.Check("ImpYN")->isEnabled());
    QVERIFY(!f.Check("ImpYN")->isChecked());
    QCOMPARE(Flags(f).left(800), QByteArray(800, '\0'));
    test::ScrollTo(f.Bar("HScroll1"), 4);
    QVERIFY(!f.Check("ImpYN")->isChecked());
}

void NavigationTest::failedSaveKeepsTheEntryOnScreen()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", QByteArray(109, '\0')));
    QVERIFY(f.Start());
    f.dialogs.messages.clear(); // the short file was told
    QTest::keyClicks(f.Box("Text7"), "not lost");
    {
        // The file already has the 109 bytes allowed, so saving a whole logbook cannot succeed.
        // The braces end the limit before the second move, which has to go through.
        test::FileSizeLimit full(109);
        test::ScrollTo(f.Bar("HScroll1"), 1);
    }
    // One question, no message: keep editing (the answer given) or discard.
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY(f.dialogs.FirstQuestion().contains("Journal.DON"));
    QVERIFY(f.dialogs.FirstQuestion().contains("contient toujours la page telle qu"));
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    QCOMPARE(f.Box("Text7")->text(), QString("not lost"));
    // Once the disk has room the move goes through and the entry is stored.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(f.Box("Record")->text(), QString("2 "));
    // Box numbers and field numbers differ: Text7 is stored as field 12.
    QCOMPARE(StoredField(f, 0, 12), QString("not lost"));
}

void NavigationTest::checkBoxTogglesAnywhereInItsArea()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QCheckBox* const print = f.Check("ImpYN");
    // Past the end of the caption, at the right of the box's area.
    QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(print->width() - 3, print->height() / 2));
    QVERIFY(print->isChecked());
    QCOMPARE(test::StoredFlag(f.Folder(), 0), 1);
    QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(print->width() / 2, print->height() - 2));
    QVERIFY(!print->isChecked());
}

void NavigationTest::typedEntryNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown"); // the entry number shown afterwards
    QTest::addColumn<int>("beeps");
    // Numbers from 1 to 400 are accepted, with blanks around them ignored. In the refused rows the
    // number shown goes back to 1, the entry the test starts on, with one beep.
    QTest::newRow("237") << "237" << 237 << 0;
    QTest::newRow("400") << "400" << 400 << 0;
    QTest::newRow("0") << "0" << 1 << 1;
    QTest::newRow("401") << "401" << 1 << 1;
    QTest::newRow("letters") << "ab" << 1 << 1;
    QTest::newRow("nothing") << "" << 1 << 1;
    QTest::newRow("a space before") << " 7" << 7 << 0;
    QTest::newRow("a space after") << "12 " << 12 << 0;
}

void NavigationTest::typedEntryNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(int, beeps);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClicks(f.Box("Text1"), "first");
    // Ctrl+G selects the entry number; what is typed replaces it.
    QTest::keyClick(f.Box("Text1"), Qt::Key_G, Qt::ControlModifier);
    QLineEdit* const record = f.Box("Record");
    QVERIFY(record->hasFocus());
    // Removes the selected number. Without it the row that types nothing would send Return with
    // the old number still in the box.
    QTest::keyClick(record, Qt::Key_Backspace);
    QTest::keyClicks(record, typed);
    QTest::keyClick(record, Qt::Key_Return);
    QCOMPARE(record->text(), QString::number(shown) + " ");
    QCOMPARE(f.Bar("HScroll1")->value(), shown - 1);
    QCOMPARE(f.dialogs.beeps, beeps);
    // A move saves the entry it leaves; a refused number moves nowhere.
    if (shown != 1)
        QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("first"));
    else
        QCOMPARE(f.Box("Text1")->text(), QString("first"));
}

// The tests defined below this line run as well, since QtTest finds them through the slots
// declared in the class. The .moc file is included because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"

// A field the user did not touch keeps its bytes, a line break or a byte no
// box can show included, when another box of the entry is edited.
void NavigationTest::untouchedFieldsKeepTheirBytes()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // The window is closed before its logbook is replaced, and the second Start reads the bytes
    // written here.
    f.window->close();
    QVERIFY(test::WriteBytes(
        f.Folder() + "Journal.DON",
        test::LogbookBytes({{0, {"first", "", "", "", "line one\r\nline two", "a\tb"}}})));
    QVERIFY(f.Start());
    // Only Text4 is edited. A save that took every field from its box would change field 5, since
    // a single-line box does not show the line break as such.
    QTest::keyClicks(f.Box("Text4"), "Lyon");
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(StoredField(f, 0, 4), QString("Lyon"));
    QCOMPARE(StoredField(f, 0, 5), QString("line one\r\nline two"));
    QCOMPARE(StoredField(f, 0, 6), QString("a\tb"));
    // Typed into, the box's text is what is stored.
    test::ScrollTo(f.Bar("HScroll1"), 0);
    // setText() clears a QLineEdit's own modified mark, so the window cannot rely on that mark
    // alone to see that the text has changed.
    f.Box("Text5")->setText("one line");
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(StoredField(f, 0, 5), QString("one line"));
}

// Ctrl+End goes to the last entry that is not blank, where the next one is
// written; not to entry 400.
void NavigationTest::controlEndGoesToTheLastEntryWritten()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    // Positions 2 to 4 are left blank between written entries: the key must pass over the gap to
    // 5, and not stop at 1.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"a"}}, {1, {"b"}}, {5, {"f"}}})));
    QVERIFY(f.Start());
    QTest::keyClick(f.Box("Text4"), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.Bar("HScroll1")->value(), 5);
}
