// Undo and redo from the window: every command that changes the logbook, the
// keys in a box, the notice after an erase, a restore or a delete, the times
// read when typed, and restoring a copy from BACKUP.
#include "files/test_seams.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using test::WindowFixture;

namespace {

// Drives the window through WindowFixture and checks undo, redo, the notice and restored copies
// mostly by comparing the logbook and print-flag files on disk. A test that needs prepared files
// starts the window, closes it, writes them and starts it again so that they are read. Typed text
// is saved when its entry is left, so tests scroll away before looking at what was stored.
// Messages, questions and answers set in advance go through f.dialogs. Scroll positions and
// StoredField entries count from 0, while StoredField fields, the Record box and page numbers
// count from 1.
enum class Change
{
    EditAndMove,
    PrintFlag,
    PrintAll,
    Erase,
    Restore,
    Delete,
    AddPhoto,
    Search,
};

// Both files are read from disk and joined, so one comparison covers entries and print flags
// together. Text typed but not yet saved does not show here.
QByteArray Files(const WindowFixture& f)
{
    return test::ReadBytes(f.Folder() + "Journal.DON") + '|' +
           test::ReadBytes(f.Folder() + "Vantorix.IMP");
}

// Uses the action itself, so neither focus nor a shortcut plays a part. The name must be that of
// an existing action, and a disabled action ignores the call.
void Trigger(const WindowFixture& f, const char* name)
{
    f.window->findChild<QAction*>(name)->trigger();
}

// A logbook of a few entries whose records have filler that is not zero,
// and a print-flag file without the scratch entry's flag (800 bytes).
bool WriteLogbook(const WindowFixture& f)
{
    // Index 400 is the scratch entry, one past the 400 ordinary ones. It gives Restore something
    // to bring back without an erase first.
    QByteArray entries = test::LogbookBytes({{0, {"first", "08:00", "09:00"}},
                                             {1, {"second"}},
                                             {2, {"third", "10:00", "11:00"}},
                                             {400, {"erased before"}}});
    // An entry is 15 fields of 109 bytes, so a step of three fields always lands on fields 1, 4,
    // 7, 10 and 13 of an entry. Undo must put these odd bytes back exactly, not just the text.
    for (qsizetype at = 0; at + 109 <= entries.size(); at += 109 * 3) {
        // The text starts after two bytes, the first of which gives its length. For "first" the
        // length is 5, the text takes bytes 2 to 6, and the filler runs from 7 to 108.
        const int length = static_cast<unsigned char>(entries[at]);
        for (qsizetype i = at + 2 + length; i < at + 109; ++i)
            entries[i] = 'f';
    }
    // 800 bytes for 400 entries make two bytes a flag, so byte 2 belongs to entry 2. Having one
    // flag set gives print all something to clear.
    QByteArray flags(800, '\0');
    flags[2] = 1;
    return test::WriteBytes(f.Folder() + "Journal.DON", entries) &&
           test::WriteBytes(f.Folder() + "Vantorix.IMP", flags);
}

} // namespace

// QtTest runs each private slot as a test, and a slot with the suffix _data first fills the table
// whose rows the test of the same name is run with. Each test builds its own fixture, so none
// depends on what another left behind.
class HistoryTest : public QObject
{
    Q_OBJECT
private slots:
    void everyChangeUndoneAndRedone_data();
    void everyChangeUndoneAndRedone();
    void readOnlyLogbookHasNothingToUndo();
    void failedUndoIsToldOnceAndKept();
    void undoInABoxAfterAMove();
    void undoPutsUnsavedTypingBackFirst();
    void noticeUndoesOnlyWhatItAnnounced_data();
    void noticeUndoesOnlyWhatItAnnounced();
    void undoAfterAnOutsideChangeIsTold();
    void noticeAfterDeleteOffersUndo();
    void eraseBoxSaysWhatItDoes_data();
    void eraseBoxSaysWhatItDoes();
    void typedTimes_data();
    void typedTimes();
    void browsedTimesStayAsStored();
    void restoreACopy();
    void noCopyToRestore();
    void dateOrderAsksFirst();
    void insertBlankHere();
};

void HistoryTest::everyChangeUndoneAndRedone_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("an edit saved on leave") << Change::EditAndMove;
    QTest::newRow("a print flag") << Change::PrintFlag;
    QTest::newRow("print all clearing the flags") << Change::PrintAll;
    QTest::newRow("an erase") << Change::Erase;
    QTest::newRow("a restore") << Change::Restore;
    QTest::newRow("a delete") << Change::Delete;
    QTest::newRow("a photo added to the list") << Change::AddPhoto;
    QTest::newRow("a search landing on an entry") << Change::Search;
}

// One path serves every kind of change: take the bytes before, give the command on entry 2, take
// the bytes after, then expect undo and redo to swap exactly between the two.
void HistoryTest::everyChangeUndoneAndRedone()
{
    QFETCH(Change, change);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(WriteLogbook(f));
    QVERIFY(test::WriteJpeg(f.dir.filePath("outside.jpg"), Qt::red));
    QVERIFY(f.Start());
    // Every command starts from entry 2, which is neither the first entry nor the one shown at
    // start, so the later check of the Record box proves that undo came back to it.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    const QByteArray before = Files(f);
    switch (change) {
    case Change::EditAndMove:
        QTest::keyClicks(f.Box("Text4"), "typed");
        // Leaving the entry is what saves the typing and makes it a step that can be undone.
        test::ScrollTo(f.Bar("HScroll1"), 2);
        break;
    case Change::PrintFlag:
        f.Check("ImpYN")->click();
        break;
    case Change::PrintAll:
        f.Check("ImpT")->click();
        break;
    case Change::Erase:
        // The tick decides what the Efface button does: ticked it erases and keeps a copy,
        // unticked it deletes the entry and the later ones move up.
        test::SetChecked(f.Check("Efface1"), true);
        f.Find<QPushButton>("Efface")->click();
        break;
    case Change::Restore:
        test::SetChecked(f.Check("Efface1"), true);
        f.Find<QPushButton>("Restore")->click();
        break;
    case Change::Delete:
        test::SetChecked(f.Check("Efface1"), false);
        f.Find<QPushButton>("Efface")->click();
        break;
    case Change::AddPhoto:
        f.dialogs.openFileAnswers = {f.dir.filePath("outside.jpg")};
        f.Find<QPushButton>("OpenFile")->click();
        break;
    case Change::Search:
        QTest::keyClicks(f.Box("Text4"), "typed"); // saved as the search leaves the entry
        // "third" is in entry 3, so the search moves away from entry 2 and undo has to come back
        // from there.
        f.Box("Text12")->setText("third");
        f.Find<QPushButton>("Rech")->click();
        break;
    }
    const QByteArray after = Files(f);
    // Without this, a command that did nothing would pass, since undo would then have nothing to
    // put back.
    QVERIFY(after != before);
    QVERIFY(f.dialogs.messages.isEmpty());

    Trigger(f, "Undo");
    QCOMPARE(Files(f), before);
    QCOMPARE(f.Box("Record")->text(), QString("2 ")); // the entry concerned is shown
    Trigger(f, "Redo");
    QCOMPARE(Files(f), after);
    // Undone again, then the program ended: the files stay as undone.
    Trigger(f, "Undo");
    f.window->close();
    QCOMPARE(Files(f), before);
    QVERIFY(f.dialogs.messages.isEmpty());
}

// On a read-only logbook neither typing nor moving may leave a step behind, so undo and redo
// change no byte and the user hears a beep instead.
void HistoryTest::readOnlyLogbookHasNothingToUndo()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(test::MakeReadOnly(f.Folder() + "Journal.DON"));
    QVERIFY(f.Start());
    const QByteArray before = Files(f);
    QTest::keyClicks(f.Box("Text4"), "typed"); // a read-only box takes nothing
    test::ScrollTo(f.Bar("HScroll1"), 1);
    Trigger(f, "Undo");
    Trigger(f, "Redo");
    QCOMPARE(Files(f), before);
    QVERIFY(f.dialogs.beeps >= 1);
    test::MakeWritable(f.Folder() + "Journal.DON");
}

// An undo that cannot be written must leave the files as they were, give one message and keep its
// step, so that the same undo works once writing is possible again.
void HistoryTest::failedUndoIsToldOnceAndKept()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(WriteLogbook(f));
    QVERIFY(f.Start());
    const QByteArray before = Files(f);
    test::SetChecked(f.Check("Efface1"), false);
    f.Find<QPushButton>("Efface")->click();
    const QByteArray after = Files(f);
    // Emptied so that the counts below cover only what the undo says.
    f.dialogs.messages.clear();

    // With this in place no byte of a write gets through. It is set for one undo only and taken
    // away at once, because the next undo has to succeed.
    files::Seams().cutWrite = [](const QString&, qint64, qint64) { return 0; };
    Trigger(f, "Undo");
    files::Seams().cutWrite = nullptr;
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().startsWith("L'annulation n'a pas pu être faite"));
    QCOMPARE(Files(f), after);
    // The step was kept, so this second try succeeds, and the message count stays at 1 because
    // success is silent.
    Trigger(f, "Undo");
    QCOMPARE(Files(f), before);
    QCOMPARE(f.dialogs.messages.size(), 1);
}

// Follows one step through the keyboard to show who gets Ctrl+Z: the box while it has typing of
// its own to take back, otherwise the window's history.
void HistoryTest::undoInABoxAfterAMove()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    // Key presses sent to a box act on focus and shortcuts as a user's would only once the window
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.Box("Text4")->setFocus();
    QTest::keyClicks(f.Box("Text4"), "kept");
    QTest::keyClick(f.Box("Text4"), Qt::Key_PageDown);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("kept"));
    // Ctrl+Z right after Page Down, the cursor in a box with nothing of its own to undo.
    QTest::keyClick(f.Box("Text4"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString());
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    // Typing in a box is the box's own to undo first.
    QTest::keyClicks(f.Box("Text4"), "ab");
    QTest::keyClick(f.Box("Text4"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.Box("Text4")->text(), QString());
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString());
    // Redo with the keys of both habits, from a box with nothing of its own to redo.
    f.Box("Text5")->setFocus();
    QTest::keyClick(f.Box("Text5"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("kept"));
    QTest::keyClick(f.Box("Text5"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString());
    QTest::keyClick(f.Box("Text5"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("kept"));
}

// Unsaved text counts as the newest change: the first undo puts all boxes of the entry back to
// what is stored and leaves the file alone, and only the second undoes the saved edit.
void HistoryTest::undoPutsUnsavedTypingBackFirst()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Box("Text4")->setText("saved");
    // Going to entry 2 saves "saved", and coming back shows entry 1 again with that text as its
    // stored state.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    test::ScrollTo(f.Bar("HScroll1"), 0);
    f.Box("Text4")->setText("not yet saved");
    f.Box("Text7")->setText("nor this");
    // One undo clears both boxes at once, not one box at a time.
    Trigger(f, "Undo");
    QCOMPARE(f.Box("Text4")->text(), QString("saved"));
    QCOMPARE(f.Box("Text7")->text(), QString());
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("saved"));
    Trigger(f, "Undo");
    QCOMPARE(f.Box("Text4")->text(), QString());
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString());
}

void HistoryTest::noticeAfterDeleteOffersUndo()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(WriteLogbook(f));
    QVERIFY(f.Start());
    f.window->show();
    // Size and box position are kept from before the notice, to show that it appears without
    // resizing the window or shifting the boxes.
    const QSize size = f.window->size();
    const QRect first = f.Box("Text1")->geometry();
    test::ScrollTo(f.Bar("HScroll1"), 1);
    const QByteArray before = Files(f);
    test::SetChecked(f.Check("Efface1"), false);
    f.Find<QPushButton>("Efface")->click();
    auto* const notice = f.Find<QFrame>("Notice");
    QVERIFY(notice->isVisible());
    QCOMPARE(f.Find<QLabel>("NoticeText")->text(), QString("Page 2 supprimée."));
    QCOMPARE(f.window->size(), size);
    QCOMPARE(f.Box("Text1")->geometry(), first);
    // Each rectangle is relative to its own parent, so the comparison means something only while
    // the notice and the container of the boxes have the same parent.
    QVERIFY(!notice->geometry().intersects(f.Box("Text1")->parentWidget()->geometry()));
    // A button that took the focus would make the user leave the box being typed in.
    QCOMPARE(f.Find<QPushButton>("NoticeUndo")->focusPolicy(), Qt::NoFocus);
    QVERIFY(f.dialogs.messages.isEmpty()); // nothing to click away
    f.Find<QPushButton>("NoticeUndo")->click();
    QCOMPARE(Files(f), before);
    QVERIFY(!notice->isVisible());
    // It stays, whatever time passes, until the next move.
    test::SetChecked(f.Check("Efface1"), true);
    f.Find<QPushButton>("Efface")->click();
    QCOMPARE(f.Find<QLabel>("NoticeText")->text(), QString("Page 2 effacée."));
    QTest::qWait(50);
    QVERIFY(notice->isVisible());
    test::ScrollTo(f.Bar("HScroll1"), 2);
    QVERIFY(!notice->isVisible());
}

// Entry 1 is dated after entry 2, so sorting swaps them. The test declines, accepts, undoes and
// redoes, then asks again once the order is right.
void HistoryTest::dateOrderAsksFirst()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"03/01/2025", "", "", "Nice"}},
                                                 {1, {"01/01/2025", "", "", "Lyon"}}})));
    QVERIFY(f.Start());
    f.window->show();
    // Typed before: saved first, and it moves with its entry.
    f.Box("Text4")->end(false);
    QTest::keyClicks(f.Box("Text4"), " sud");
    f.dialogs.confirmAnswer = false;
    f.window->findChild<QAction*>("DateOrder")->trigger();
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY2(f.dialogs.FirstQuestion().contains("2 pages"), qPrintable(f.dialogs.FirstQuestion()));
    QVERIFY(f.dialogs.FirstQuestion().contains("Journal-before-reorder.DON"));
    // Declining leaves the order alone, yet the typing was already saved before the question was
    // put.
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Nice sud"));
    QCOMPARE(test::StoredField(f.Folder(), 1, 4), QString("Lyon"));
    f.dialogs.confirmAnswer = true;
    f.window->findChild<QAction*>("DateOrder")->trigger();
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Lyon"));
    QCOMPARE(test::StoredField(f.Folder(), 1, 4), QString("Nice sud"));
    QVERIFY(QFileInfo::exists(f.Folder() + "BACKUP/Journal-before-reorder.DON"));
    // The window shows the entry now at its position, and says what was done.
    QCOMPARE(f.Box("Text4")->text(), QString("Lyon"));
    QCOMPARE(f.Find<QLabel>("NoticeText")->text(),
             QString("2 pages mises dans l'ordre des dates."));
    f.Find<QPushButton>("NoticeUndo")->click();
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Nice sud"));
    // In order: said, nothing asked.
    f.window->findChild<QAction*>("Redo")->trigger();
    f.window->findChild<QAction*>("DateOrder")->trigger();
    // Still 2, one declined and one accepted: a logbook already in order brings a message and no
    // question.
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.LastMessage(), QString("Les pages sont déjà dans l'ordre des dates."));
}

// The blank takes the place of the entry shown and pushes it down: "two" goes from index 1 to 2,
// while the window stays on page 2, now empty.
void HistoryTest::insertBlankHere()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"one"}}, {1, {"two"}}})));
    QVERIFY(f.Start());
    f.window->show();
    test::ScrollTo(f.Bar("HScroll1"), 1);
    f.window->findChild<QAction*>("InsertBlank")->trigger();
    QCOMPARE(test::StoredField(f.Folder(), 1, 1), QString());
    QCOMPARE(test::StoredField(f.Folder(), 2, 1), QString("two"));
    QVERIFY(QFileInfo::exists(f.Folder() + "BACKUP/Journal-before-reorder.DON"));
    QCOMPARE(f.Box("Text1")->text(), QString());
    QCOMPARE(f.Box("Record")->text(), QString("2 "));
    QVERIFY(f.Find<QLabel>("NoticeText")->text().startsWith("Page vide insérée en page 2"));
    QVERIFY(f.dialogs.messages.isEmpty());
}

// The test looks for "move" and "type" inside these words, so the third row takes both branches.
// It moves to entry 3, types there, then moves to entry 1.
void HistoryTest::noticeUndoesOnlyWhatItAnnounced_data()
{
    QTest::addColumn<QString>("then"); // what the user does after the delete
    QTest::newRow("types into another entry") << "type";
    QTest::newRow("moves on") << "move";
    QTest::newRow("types, then moves on") << "type and move";
}

void HistoryTest::noticeUndoesOnlyWhatItAnnounced()
{
    QFETCH(QString, then);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(WriteLogbook(f));
    QVERIFY(f.Start());
    f.window->show();
    test::ScrollTo(f.Bar("HScroll1"), 1);
    test::SetChecked(f.Check("Efface1"), false);
    f.Find<QPushButton>("Efface")->click();
    auto* const notice = f.Find<QFrame>("Notice");
    QVERIFY(notice->isVisible());
    // The state the delete left, against which the end of the test tells whether anything more was
    // written.
    const QByteArray deleted = Files(f);
    if (then.contains("move"))
        test::ScrollTo(f.Bar("HScroll1"), 2);
    if (then.contains("type"))
        QTest::keyClicks(f.Box("Text4"), "kept");
    if (then == "type and move")
        test::ScrollTo(f.Bar("HScroll1"), 0);
    // The next change, move or keystroke ends the notice ...
    QVERIFY(!notice->isVisible());
    const QByteArray before = Files(f);
    const QString typed = f.Box("Text4")->text();
    // ... and its button, pressed all the same, undoes nothing else.
    f.Find<QPushButton>("NoticeUndo")->click();
    QCOMPARE(Files(f), before);
    QCOMPARE(f.Box("Text4")->text(), typed);
    if (then == "type") {
        // The typing is never thrown away: it is saved on leave, the delete kept.
        test::ScrollTo(f.Bar("HScroll1"), 3);
        QCOMPARE(test::StoredField(f.Folder(), 1, 4), QString("kept"));
        QCOMPARE(test::StoredField(f.Folder(), 1, 1), QString("third"));
    } else {
        // Moving alone writes nothing, so the files still equal those after the delete. In the
        // third row "kept" was saved on leaving entry 3, so they must differ.
        QCOMPARE(Files(f) == deleted, then == "move");
    }
}

// Undo must not overwrite what another program wrote: it leaves the file alone, names the day's
// copy in BACKUP and drops the history.
void HistoryTest::undoAfterAnOutsideChangeIsTold()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(WriteLogbook(f));
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QTest::keyClicks(f.Box("Text4"), "typed");
    test::ScrollTo(f.Bar("HScroll1"), 2);
    // Another program writes the same entry.
    QByteArray entries = test::ReadBytes(f.Folder() + "Journal.DON");
    // Skips the 15 fields of entry 1 and three fields of entry 2, then the two bytes before the
    // text: 18 * 109 + 2 = 1964. "OTHER" is as long as "typed", so the stored length still fits.
    entries.replace(15 * 109 + 3 * 109 + 2, 5, "OTHER");
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", entries));
    Trigger(f, "Undo");
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), entries);
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QString& told = f.dialogs.FirstMessage();
    QVERIFY2(told.contains("modifié en dehors du programme") && told.contains("BACKUP") &&
                 told.contains("Journal-" + QDate::currentDate().toString(Qt::ISODate) + ".DON"),
             qPrintable(told));
    // The history started afresh: nothing more to undo.
    const int beeps = f.dialogs.beeps;
    Trigger(f, "Undo");
    QCOMPARE(f.dialogs.beeps, beeps + 1);
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), entries);
}

void HistoryTest::eraseBoxSaysWhatItDoes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("said");
    QTest::newRow("English") << "E"
                             << "Erase keeps a copy for Restore; unticked, the button deletes "
                                "the entry";
    QTest::newRow("French") << "F"
                            << "Effacer garde une copie pour Restaurer ; décochée, le bouton "
                               "supprime la page";
}

// The window starts in French, so only the English row switches. The box has no text of its own,
// which is why the tooltip and the accessible name must both explain it.
void HistoryTest::eraseBoxSaysWhatItDoes()
{
    QFETCH(QString, language);
    QFETCH(QString, said);
    WindowFixture f;
    QVERIFY(f.Start());
    if (language == "E")
        Trigger(f, "SwitchLanguage");
    QCOMPARE(f.Check("Efface1")->text(), QString());
    QCOMPARE(f.Check("Efface1")->toolTip(), said);
    QCOMPARE(f.Check("Efface1")->accessibleName(), said);
}

// How each typed time is read is the model's (tst_totals); here, that the
// window reads the boxes when left, marks what is not a time and stores it.
void HistoryTest::typedTimes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("storedStart");
    QTest::addColumn<QString>("storedEnd");
    QTest::addColumn<QString>("duration");
    QTest::newRow("H:MM and HMM") << "8:05"
                                  << "930"
                                  << "08:05"
                                  << "09:30"
                                  << "01:25";
    // A start that is no time is stored as typed. The end is still read, "7" as 07:00, but no
    // duration can be worked out.
    QTest::newRow("letters") << "ab"
                             << "7"
                             << "ab"
                             << "07:00"
                             << "";
    QTest::newRow("end left empty") << "7"
                                    << ""
                                    << "07:00"
                                    << ""
                                    << "";
}

void HistoryTest::typedTimes()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, storedStart);
    QFETCH(QString, storedEnd);
    QFETCH(QString, duration);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    QTest::keyClicks(f.Box("Text2"), start);
    QTest::keyClicks(f.Box("Text3"), end);
    // Left, the box shows the time as read, or keeps the text and says why.
    f.Box("Text4")->setFocus();
    // Sent by hand because the test does not wait for the window to be active, without which
    // moving the focus may not count as leaving the box.
    emit f.Box("Text2")->editingFinished();
    QCOMPARE(f.Box("Text2")->text(), storedStart);
    // Text that changed when stored was read as a time, as "8:05" became "08:05". A time typed in
    // its stored form would look unchanged, so 08:00 is named apart. Only a start that is not a
    // time gets a tooltip.
    const bool startIsTime = storedStart != start || start == "08:00";
    QCOMPARE(f.Box("Text2")->toolTip().isEmpty(), startIsTime);
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(test::StoredField(f.Folder(), 0, 2), storedStart);
    QCOMPARE(test::StoredField(f.Folder(), 0, 3), storedEnd);
    QCOMPARE(test::StoredField(f.Folder(), 0, 13), duration);
    // Back on the entry, nothing is marked: it was not typed since shown.
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QVERIFY(f.Box("Text2")->toolTip().isEmpty());
}

// The entry holds times that typing would have turned into 07:00 or marked. Passing through it
// must leave them as they are.
void HistoryTest::browsedTimesStayAsStored()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{1, {"old", "ab", "7"}}})));
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    test::ScrollTo(f.Bar("HScroll1"), 2);
    // Only browsed: nothing of the entry is written, its missing duration included.
    QCOMPARE(test::StoredField(f.Folder(), 1, 2), QString("ab"));
    QCOMPARE(test::StoredField(f.Folder(), 1, 3), QString("7"));
    QCOMPARE(test::StoredField(f.Folder(), 1, 13), QString());
}

void HistoryTest::restoreACopy()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QVERIFY(WriteLogbook(f));
    // The first start ran on another logbook. Clearing the folder leaves the next start to make
    // the only copy, so the list below has exactly one row.
    QVERIFY(QDir(f.Folder() + "BACKUP").removeRecursively());
    QVERIFY(f.Start()); // the day's copy, of the logbook as written
    const QByteArray copied = Files(f);
    Trigger(f, "SwitchLanguage"); // which saves entry 1's duration
    f.Box("Text1")->setText("changed later");
    test::ScrollTo(f.Bar("HScroll1"), 3);
    const QByteArray changed = Files(f);
    QVERIFY(changed != copied);

    // Cancelled: nothing changes.
    Trigger(f, "RestoreCopy");
    QCOMPARE(f.dialogs.tables.size(), 1);
    // This is a reference into the list of tables, so it is used only before the next RestoreCopy
    // adds another table and may move the storage.
    const platform::Dialogs::Table& table = f.dialogs.tables.first();
    QCOMPARE(table.headers, QStringList({"Copy", "Date and time", "Entries used", "Total"}));
    QCOMPARE(table.rows.size(), 1);
    QCOMPARE(table.rows[0][0], QString("daily copy"));
    QCOMPARE(table.rows[0][2], QString("3"));    // the erased entry is not one of them
    QCOMPARE(table.rows[0][3], QString("0:00")); // no duration was stored yet
    QVERIFY(table.explanation.contains("BACKUP"));
    QCOMPARE(Files(f), changed);

    // The answer is the index of the row chosen, here the only one.
    f.dialogs.rowAnswers = {0};
    Trigger(f, "RestoreCopy");
    QCOMPARE(Files(f), copied);
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    QCOMPARE(f.Box("Text1")->text(), QString("first"));
    QVERIFY(f.dialogs.messages.isEmpty());
    // The logbook as it stood is kept, and a restore of that copy undoes the restore.
    QCOMPARE(test::ReadBytes(f.Folder() + "BACKUP/Journal-before-restore.DON") + '|' +
                 test::ReadBytes(f.Folder() + "BACKUP/Journal-before-restore.IMP"),
             changed);
    QVERIFY(!f.window->findChild<QAction*>("Redo")->isEnabled());
    Trigger(f, "Undo"); // the history ended with the restore
    QCOMPARE(Files(f), copied);
    f.dialogs.rowAnswers = {0}; // the newest first: the copy made before the restore
    Trigger(f, "RestoreCopy");
    QCOMPARE(f.dialogs.tables.last().rows[0][0], QString("before the last restore"));
    QCOMPARE(Files(f), changed);
    // The files are open again: a change is saved into them.
    f.Box("Text1")->setText("after");
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("after"));
}

// With BACKUP gone the command gives one message and shows no empty list. The language is switched
// because the text expected is the English one.
void HistoryTest::noCopyToRestore()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(QDir(f.Folder() + "BACKUP").removeRecursively());
    Trigger(f, "SwitchLanguage");
    Trigger(f, "RestoreCopy");
    QVERIFY(f.dialogs.tables.isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("holds no copy of the logbook \"Journal\""));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
