// The text search, the blank search and their keys.
#include "support/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using test::StoredField;
using test::WindowFixture;

namespace {

// A field list with text only in field k (counted from 1).
QStringList Only(int k, const QString& text)
{
    // Makes k empty fields, then fills the last: Only(4, "Lyon again") is three empty fields and
    // the text. k must be at least 1, as the index below is k - 1.
    QStringList fields(k);
    fields[k - 1] = text;
    return fields;
}

void StartWithEntries(WindowFixture& f)
{
    // "lyon" occurs at positions 0, 7 and 9, in different cases and fields. Positions 3 and 4 hold
    // text in fields 14 and 15 alone, which a search must pass over, and positions 5 and 6 hold
    // accented letters. The file has to exist before Start reads it.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"2026-01-01", "", "", "LYON"}},
                                                 {3, Only(14, "secret")},
                                                 {4, Only(15, "hidden.jpg")},
                                                 {5, Only(11, QString::fromUtf8("ÉTÉ"))},
                                                 {6, Only(12, QString::fromUtf8("Épave"))},
                                                 {7, Only(4, "Lyon again")},
                                                 {9, Only(12, "on lyon road")}})));
    QVERIFY(f.Start());
}

} // namespace

// The same button serves both searches: with text in Text12 it looks for that text, and with the
// box empty it looks for a blank entry.
class SearchTest : public QObject
{
    Q_OBJECT

private slots:
    void textSearch_data();
    void textSearch();
    void blankSearch_data();
    void blankSearch();
    void searchSavesTheDisplayedEntryWithItsDuration();
    void searchKeys();
    void searchGoesOn();
    void searchSaidAlikeHoweverStarted_data();
    void searchSaidAlikeHoweverStarted();
    void longNoticeWrapsWhole();
};

void SearchTest::textSearch_data()
{
    // start and found are values of the scroll bar, counted from 0.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // -1: not found
    // clang-format off
    QTest::newRow("lower case finds capitals") << 0 << "lyon" << 7;
    QTest::newRow("again continues after the match") << 7 << "lyon" << 9;
    QTest::newRow("accented letters in either case") << 0 << QString::fromUtf8("été") << 5;
    QTest::newRow("typed without accents") << 0 << "ete" << 5;
    // Case and accents are set aside on both sides, so these letters match the stored "Épave".
    QTest::newRow("accents typed on other letters") << 0 << QString::fromUtf8("ÈPÂVE") << 6;
    QTest::newRow("field 14 is not searched") << 0 << "secret" << -1;
    QTest::newRow("the photo list is not searched") << 0 << "hidden" << -1;
    QTest::newRow("from entry 400 nothing follows") << 399 << "lyon" << -1;
    // Position 0 would match, so -1 shows that the search ends at the last entry and does not
    // begin again at the first.
    QTest::newRow("never wraps round") << 9 << "lyon" << -1;
    // clang-format on
}

void SearchTest::textSearch()
{
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(int, found);
    WindowFixture f;
    StartWithEntries(f);
    test::ScrollTo(f.Bar("HScroll1"), start);
    f.Box("Text12")->setText(text);
    f.Find<QPushButton>("Rech")->click();
    // A search without a result leaves the window on the entry it started from.
    const int shown = found < 0 ? start : found;
    QCOMPARE(f.Bar("HScroll1")->value(), shown);
    QCOMPARE(f.Box("Record")->text(), QString::number(shown + 1) + " ");
    // The search text stays in the box after a match, ready to be used again, and is emptied when
    // nothing is found.
    QCOMPARE(f.Box("Text12")->text(), found < 0 ? QString() : text);
    QCOMPARE(f.dialogs.beeps, found < 0 ? 1 : 0);
    // The boxes are compared with the stored fields, so the number and the contents must belong to
    // the same entry. Text7 shows field 12.
    QCOMPARE(f.Box("Text1")->text(), StoredField(f.Folder(), shown, 1));
    QCOMPARE(f.Box("Text7")->text(), StoredField(f.Folder(), shown, 12));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void SearchTest::blankSearch_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<int>("found");
    QTest::newRow("entries 1 to 5 filled") << QList<int>{0, 1, 2, 3, 4} << 5;
    // Positions 0 and 2 are both blank here. The expected 2 is the place after the last filled
    // entry, and not the gap before it.
    QTest::newRow("a blank entry 1 is passed over") << QList<int>{1} << 2;
    QList<int> all;
    for (int p = 0; p < 400; ++p)
        all.append(p);
    // A full logbook has no place for a new entry: the window stays where it
    // was, with a beep and a word.
    QTest::newRow("none blank: stays, told full") << all << 30;
}

void SearchTest::blankSearch()
{
    QFETCH(QList<int>, filled);
    QFETCH(int, found);
    WindowFixture f;
    QMap<int, QStringList> entries;
    for (int p : filled)
        entries[p] = Only(3, "12:00");
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(entries)));
    QVERIFY(f.Start());
    // Starting beyond the expected places shows that this search does not begin at the displayed
    // entry, as the text search does: from 30 it has to come back to 5 or 2.
    test::ScrollTo(f.Bar("HScroll1"), 30);
    // Text12 has been left empty, which makes this a search for a blank entry.
    f.Find<QPushButton>("Rech")->click();
    QCOMPARE(f.Bar("HScroll1")->value(), found);
    QCOMPARE(f.Box("Record")->text(), QString::number(found + 1) + " ");
    // A blank entry shows an empty box. In the row with the full logbook the window still shows
    // entry 31 and its 12:00.
    QCOMPARE(f.Box("Text3")->text(), filled.contains(found) ? QString("12:00") : QString());
    const bool full = filled.size() == 400;
    QCOMPARE(f.dialogs.beeps, full ? 1 : 0);
    QCOMPARE(f.dialogs.messages.size(), full ? 1 : 0);
    if (full)
        QVERIFY(f.dialogs.FirstMessage().contains("400"));
}

void SearchTest::searchSavesTheDisplayedEntryWithItsDuration()
{
    WindowFixture f;
    // This entry has its two times but no stored duration, so a save of it would show as 00:45 in
    // field 13.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{6, {"seventh", "10:00", "10:45"}}})));
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text2"), "08:00");
    QTest::keyClicks(f.Box("Text3"), "09:30");
    f.Box("Text12")->setText("SEVENTH");
    // The search leaves the displayed entry, so it saves it first, as a move does: 08:00 to 09:30
    // is stored as 01:30.
    f.Find<QPushButton>("Rech")->click();
    QCOMPARE(StoredField(f.Folder(), 0, 13), QString("01:30"));
    // The found entry is shown as a move shows it: as stored, nothing of it written.
    QCOMPARE(f.Bar("HScroll1")->value(), 6);
    QCOMPARE(StoredField(f.Folder(), 6, 13), QString());
    // The total adds up stored durations: the found entry has none and contributes nothing,
    // although its times are filled.
    QCOMPARE(f.Box("Total")->text(), QString(" 1:30"));
}

void SearchTest::searchKeys()
{
    WindowFixture f;
    StartWithEntries(f);
    f.window->activateWindow();
    // Without an active window neither the shortcuts nor the focus checked below would work.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QLineEdit* const search = f.Box("Text12");
    search->setText("lyon");
    f.Box("Text4")->setFocus();
    QTest::keyClick(f.Box("Text4"), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), search);
    // The old text is selected, so typing replaces it and Return searches for it again.
    QCOMPARE(search->selectedText(), QString("lyon"));

    // From position 0 the next match is 7, and F3 goes on from there to 9.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(f.Bar("HScroll1")->value(), 7);
    QTest::keyClick(search, Qt::Key_F3);
    QCOMPARE(f.Bar("HScroll1")->value(), 9);
    QTest::keyClick(search, Qt::Key_F3); // none after: a beep, and the box is emptied
    QCOMPARE(f.Bar("HScroll1")->value(), 9);
    QCOMPARE(f.dialogs.beeps, 1);
    QVERIFY(search->text().isEmpty());
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QTest::keyClick(f.Box("Text1"), Qt::Key_F3); // F3 remembers the text the box lost
    QCOMPARE(f.Bar("HScroll1")->value(), 7);

    QTest::keyClicks(f.Box("Text2"), "10:00");
    QTest::keyClicks(f.Box("Text3"), "10:20");
    // Ctrl+S computes and stores without a move: 10:00 to 10:20 gives 00:20, written to position
    // 7, the entry F3 has just reached.
    QTest::keyClick(f.Box("Text3"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.Box("Text8")->text(), QString("00:20"));
    QCOMPARE(StoredField(f.Folder(), 7, 13), QString("00:20"));
}

// Not found after the displayed entry: the Part's outcome, then a notice that
// says where the text does occur, whose button goes there.
void SearchTest::searchGoesOn()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + QString::fromUtf8("Plongées 2.DON"),
                             test::LogbookBytes({{86, {"2027-05-01", "", "", "wreck"}}})));
    // The string is cut in two after \xA9 because a hex escape takes in all the hex digits that
    // follow it, and the "e" of the name is one.
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.INI", "[Logbook Plong\xC3\xA9"
                                                          "es 2]\r\nCarriedTotal=12:00\r\n"));
    // This call starts the window, so the second logbook and its settings have to be in the folder
    // by now.
    StartWithEntries(f);
    auto* const notice = f.Find<QFrame>("Notice");
    auto* const noticeText = f.Find<QLabel>("NoticeText");
    test::ScrollTo(f.Bar("HScroll1"), 9);
    f.Box("Text12")->setText("lyon");
    f.Find<QPushButton>("Rech")->click();
    QCOMPARE(f.dialogs.beeps, 1);
    QVERIFY(f.Box("Text12")->text().isEmpty());
    QCOMPARE(f.Bar("HScroll1")->value(), 9);
    QVERIFY(notice->isVisible());
    // Both position 0 and position 7 lie before the displayed entry; the notice names the first of
    // them, as page 1.
    QCOMPARE(noticeText->text(), QString::fromUtf8("Trouvé plus haut, en page 1."));
    QCOMPARE(f.Find<QPushButton>("NoticeUndo")->text(), QString("Y aller"));
    f.Find<QPushButton>("NoticeUndo")->click();
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    // Shift+F3 searches backwards: none before entry 1, the last one said.
    f.window->findChild<QAction*>("FindPrevious")->trigger();
    QCOMPARE(f.dialogs.beeps, 2);
    QCOMPARE(noticeText->text(), QString::fromUtf8("Trouvé plus loin, en page 10."));
    // Backwards from entry 10: entry 8.
    test::ScrollTo(f.Bar("HScroll1"), 9);
    // Going backwards from position 9, the nearest match is 7, shown as entry 8.
    f.window->findChild<QAction*>("FindPrevious")->trigger();
    QCOMPARE(f.Box("Record")->text(), QString("8 "));
    // In another logbook of the folder: opened there, its carried total as kept.
    f.Box("Text12")->setText("WRECK");
    // The open logbook does not contain this word at all, so the notice turns to the folder's
    // other one, where position 86 is page 87.
    f.Find<QPushButton>("Rech")->click();
    QCOMPARE(noticeText->text(), QString::fromUtf8("Trouvé dans le journal Plongées 2, page 87."));
    f.Find<QPushButton>("NoticeUndo")->click();
    QCOMPARE(f.Find<QLabel>("Label3")->accessibleName(), QString::fromUtf8("Plongées 2"));
    QCOMPARE(f.Box("Record")->text(), QString("87 "));
    QCOMPARE(f.Box("Text4")->text(), QString("wreck"));
    // The wreck entry has no duration, so the total shown is the carried one alone, taken from the
    // settings written above.
    QCOMPARE(f.Box("Text14")->text().trimmed(), QString("12:00"));
    // Changing to the other logbook must ask nothing and report nothing.
    QVERIFY(f.dialogs.questions.isEmpty());
    QVERIFY(f.dialogs.messages.isEmpty());
}

// The outcome of a search is told the same whether it came from the button,
// Return in the search box or F3.
void SearchTest::searchSaidAlikeHoweverStarted_data()
{
    // All rows do the same search from entry 10 and expect the same notice; only the way of
    // starting it differs.
    QTest::addColumn<QString>("how");
    QTest::newRow("the button") << "button";
    QTest::newRow("Return in the box") << "return";
    QTest::newRow("F3") << "F3";
}

void SearchTest::searchSaidAlikeHoweverStarted()
{
    QFETCH(QString, how);
    WindowFixture f;
    StartWithEntries(f);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    test::ScrollTo(f.Bar("HScroll1"), 9);
    f.Box("Text12")->setText("lyon");
    if (how == "button") {
        f.Find<QPushButton>("Rech")->click();
    } else if (how == "return") {
        f.Box("Text12")->setFocus();
        QTest::keyClick(f.Box("Text12"), Qt::Key_Return);
    } else {
        // F3 searches the last text again: searched once, then again after a move.
        f.Find<QPushButton>("Rech")->click();
        // Position 12 is blank and has no match after it, so the second search fails like the
        // first. The move also has to hide the first notice, or the check at the end could be met
        // by the old one.
        test::ScrollTo(f.Bar("HScroll1"), 12);
        QVERIFY(!f.Find<QFrame>("Notice")->isVisible());
        f.Box("Text12")->setFocus();
        QTest::keyClick(f.Box("Text12"), Qt::Key_F3);
    }
    // The F3 row searches twice without a match, so it beeps twice.
    QCOMPARE(f.dialogs.beeps, how == "F3" ? 2 : 1);
    // QTRY_VERIFY keeps processing events and checks again until its time runs out, so the notice
    // need not be visible at once.
    QTRY_VERIFY(f.Find<QFrame>("Notice")->isVisible());
    QCOMPARE(f.Find<QLabel>("NoticeText")->text(),
             QString::fromUtf8("Trouvé plus haut, en page 1."));
}

// A notice longer than the window's width wraps and grows: never cut, the
// entry number whole.
void SearchTest::longNoticeWrapsWhole()
{
    WindowFixture f;
    // The name is long so that the sentence containing it cannot fit on one line of the narrow
    // window.
    const QString name = QString::fromUtf8("Plongées en Méditerranée et ailleurs");
    QVERIFY(test::WriteBytes(f.Folder() + name + ".DON",
                             test::LogbookBytes({{151, {"2027-05-01", "", "", "wreck"}}})));
    StartWithEntries(f);
    f.window->resize(360, f.window->height()); // a narrow window: the notice cannot grow wide
    f.Box("Text12")->setText("wreck");
    f.Find<QPushButton>("Rech")->click();
    auto* const notice = f.Find<QFrame>("Notice");
    auto* const text = f.Find<QLabel>("NoticeText");
    QVERIFY(notice->isVisible());
    // The label must hold the full text, with the name not shortened and position 151 given as
    // page 152.
    QCOMPARE(text->text(), QString::fromUtf8("Trouvé dans le journal %1, page 152.").arg(name));
    QVERIFY(text->wordWrap()); // wider than the window: on more lines
    // The frame may not reach past the right edge of the window, so a long text can gain room only
    // in height.
    QVERIFY(notice->geometry().right() <= f.window->width());
    // heightForWidth() gives the height the wrapped text needs at its present width. If the label
    // were lower than that, the last lines would be cut off.
    QVERIFY(text->heightForWidth(text->width()) <= text->height());
    // The text has grown, but it may not run under the button that leads to the found page.
    QVERIFY(!text->geometry().intersects(f.Find<QPushButton>("NoticeUndo")->geometry()));
}

// QTEST_MAIN creates the application object that widgets need and runs the slots declared in the
// class.
QTEST_MAIN(SearchTest)
#include "tst_search.moc"
