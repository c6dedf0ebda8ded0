// Erasing into the scratch entry, restoring it, and deleting an entry with the later ones moving
// up.
#include "support/window_fixture.h"

#include <QPushButton>
#include <QtTest>

using test::StoredField;
using test::StoredFlag;
using test::WindowFixture;

namespace {

// Positions count from 0, so the 400 entries a user sees are at 0 to 399 and the scratch entry
// follows directly after them.
constexpr int Scratch = 400;

// Entries 1 to 3 filled, with durations 01:00, 02:00 and 00:30; entry 2 selected for printing.
void StartWithThreeEntries(WindowFixture& f)
{
    QVERIFY(test::WriteBytes(
        f.Folder() + "Journal.DON",
        test::LogbookBytes(
            {{0, {"first", "08:00", "09:00", "", "", "", "", "", "", "", "", "", "01:00"}},
             {1, {"second", "10:00", "12:00", "", "", "", "", "", "", "", "", "", "02:00"}},
             {2, {"third", "13:00", "13:30", "", "", "", "", "", "", "", "", "", "00:30"}}})));
    // Two bytes of flag for each of the 401 positions, scratch entry included: 401 * 2 = 802.
    // Position p has its flag at byte 2 * p, so flags[2] belongs to entry 2.
    QByteArray flags(802, '\0');
    flags[2] = 1;
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.IMP", flags));
    QVERIFY(f.Start());
}

void Click(const WindowFixture& f, const char* button)
{
    f.Find<QPushButton>(button)->click();
}

} // namespace

// The tests work through the buttons and then read the files with StoredField and StoredFlag, so
// they check what was stored as well as what is displayed. Efface clears an entry into the scratch
// entry, or deletes it when Efface1 is checked. Bar positions count from 0 and the Record box from
// 1.
class EraseTest : public QObject
{
    Q_OBJECT

private slots:
    void eraseThenRestoreElsewhere();
    void onlyTheLastErasedEntryIsRestored();
    void unsavedEditsGoIntoTheScratchEntryOnErase();
    void eraseModeFollowsTheCheckBox();
    void deleteMovesLaterEntriesUp();
    void deleteThenRestoreGivesBlankEntry();
    void deleteLeavesTheLastPositionBlank_data();
    void deleteLeavesTheLastPositionBlank();
    void failedDeleteIsToldOnceAndChangesNothing();
};

void EraseTest::eraseThenRestoreElsewhere()
{
    WindowFixture f;
    StartWithThreeEntries(f);
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QVERIFY(f.Check("ImpYN")->isChecked());
    Click(f, "Efface");
    QVERIFY(f.IsEntryEmpty());
    QVERIFY(!f.Check("ImpYN")->isChecked());
    QCOMPARE(StoredField(f.Folder(), 1, 1), QString());
    QCOMPARE(StoredFlag(f.Folder(), 1), 0);
    // The erased entry goes to the scratch entry together with its print flag, so that Restore can
    // bring both back.
    QCOMPARE(StoredField(f.Folder(), Scratch, 1), QString("second"));
    QCOMPARE(StoredFlag(f.Folder(), Scratch), 1);
    // Without the 02:00 of entry 2, 01:00 and 00:30 remain. Restoring it at position 19 makes the
    // total 3:30.
    QCOMPARE(f.Box("Total")->text(), QString(" 1:30"));
    QCOMPARE(f.Box("Record")->text(), QString("2 "));

    test::ScrollTo(f.Bar("HScroll1"), 19);
    Click(f, "Restore");
    QCOMPARE(f.Box("Text1")->text(), QString("second"));
    QVERIFY(f.Check("ImpYN")->isChecked());
    QCOMPARE(StoredField(f.Folder(), 19, 1), QString("second"));
    QCOMPARE(StoredField(f.Folder(), 19, 13), QString("02:00"));
    QCOMPARE(StoredFlag(f.Folder(), 19), 1);
    QCOMPARE(StoredField(f.Folder(), 1, 1), QString());
    QCOMPARE(f.Box("Total")->text(), QString(" 3:30"));
    // The scratch entry keeps its copy: it can be restored once more.
    test::ScrollTo(f.Bar("HScroll1"), 20);
    Click(f, "Restore");
    QCOMPARE(StoredField(f.Folder(), 20, 1), QString("second"));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void EraseTest::onlyTheLastErasedEntryIsRestored()
{
    WindowFixture f;
    StartWithThreeEntries(f);
    Click(f, "Efface");
    test::ScrollTo(f.Bar("HScroll1"), 2);
    // There is one scratch entry, so this second erase replaces "first" with "third".
    Click(f, "Efface");
    test::ScrollTo(f.Bar("HScroll1"), 10);
    Click(f, "Restore");
    QCOMPARE(StoredField(f.Folder(), 10, 1), QString("third"));
}

void EraseTest::unsavedEditsGoIntoTheScratchEntryOnErase()
{
    WindowFixture f;
    StartWithThreeEntries(f);
    f.Box("Text1")->clear();
    // Typed with key events, as a user would, and not saved before the erase. The scratch entry
    // must receive the text on screen, not the "first" still in the file.
    QTest::keyClicks(f.Box("Text1"), "edited");
    Click(f, "Efface");
    QCOMPARE(StoredField(f.Folder(), Scratch, 1), QString("edited"));
    QCOMPARE(StoredField(f.Folder(), 0, 1), QString());
    Click(f, "Restore");
    QCOMPARE(f.Box("Text1")->text(), QString("edited"));
}

void EraseTest::eraseModeFollowsTheCheckBox()
{
    WindowFixture f;
    QVERIFY(f.Start());
    auto* const erase = f.Find<QPushButton>("Efface");
    QCOMPARE(erase->text(), QString("Effacer"));
    QVERIFY(f.Find<QPushButton>("Restore")->isEnabled());
    f.Check("Efface1")->click();
    QCOMPARE(erase->text(), QString("Supprimer"));
    // A delete puts nothing into the scratch entry, so Restore is switched off in that mode.
    QVERIFY(!f.Find<QPushButton>("Restore")->isEnabled());
    f.Check("Efface1")->click();
    QCOMPARE(erase->text(), QString("Effacer"));
}

void EraseTest::deleteMovesLaterEntriesUp()
{
    WindowFixture f;
    StartWithThreeEntries(f);
    // An unsaved edit of the entry about to be deleted. It must go with it and not end up in the
    // entry that moves into its place.
    QTest::keyClicks(f.Box("Text4"), "lost with the entry");
    f.Check("Efface1")->click();
    Click(f, "Efface");
    QCOMPARE(StoredField(f.Folder(), 0, 1), QString("second"));
    QCOMPARE(StoredField(f.Folder(), 1, 1), QString("third"));
    QCOMPARE(StoredField(f.Folder(), 2, 1), QString());
    // The flags move up with their entries: the one set for entry 2 is now at position 0.
    QCOMPARE(StoredFlag(f.Folder(), 0), 1);
    QCOMPARE(StoredFlag(f.Folder(), 1), 0);
    QCOMPARE(f.Box("Text1")->text(), QString("second"));
    QVERIFY(f.Check("ImpYN")->isChecked());
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    // What is left is 02:00 and 00:30.
    QCOMPARE(f.Box("Total")->text(), QString(" 2:30"));
    QCOMPARE(StoredField(f.Folder(), Scratch, 1), QString());
    QVERIFY(!test::ReadBytes(f.Folder() + "Journal.DON").contains("lost with the entry"));
    QVERIFY(f.dialogs.messages.isEmpty());
    // The files as they were before the delete are kept in BACKUP.
    QCOMPARE(test::StoredField(f.Folder() + "BACKUP/", 0, 1, "Journal-before-delete"),
             QString("first"));
    QCOMPARE(test::ReadBytes(f.Folder() + "BACKUP/Journal-before-delete.IMP").mid(2, 1),
             QByteArray("\x01"));
}

void EraseTest::deleteThenRestoreGivesBlankEntry()
{
    WindowFixture f;
    StartWithThreeEntries(f);
    Click(f, "Efface"); // entry 1 into the scratch entry
    f.Check("Efface1")->click();
    test::ScrollTo(f.Bar("HScroll1"), 2);
    Click(f, "Efface");
    // Unchecked again, because Restore is disabled while the delete mode is on.
    f.Check("Efface1")->click();
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(f.Box("Text1")->text(), QString("second"));
    // The delete has emptied the scratch entry, so "first" can no longer come back. Restore puts a
    // blank entry over "second", on screen and in the file.
    Click(f, "Restore");
    QVERIFY(f.IsEntryEmpty());
    QCOMPARE(StoredField(f.Folder(), 1, 1), QString());
}

// The two ends of the range: deleting at 0 moves all later entries, deleting at 399 leaves none to
// move.
void EraseTest::deleteLeavesTheLastPositionBlank_data()
{
    QTest::addColumn<int>("displayed");
    QTest::newRow("entry 1") << 0;
    QTest::newRow("entry 400") << 399;
}

void EraseTest::deleteLeavesTheLastPositionBlank()
{
    QFETCH(int, displayed);
    WindowFixture f;
    QMap<int, QStringList> full;
    // The scratch entry is filled as well, with "e401". If the move took it along, that text would
    // appear at position 399, which must be blank.
    for (int p = 0; p <= 400; ++p)
        full[p] = {QStringLiteral("e%1").arg(p + 1)};
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(full)));
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), displayed);
    f.Check("Efface1")->click();
    Click(f, "Efface");
    // After deleting entry 1, "e400" has moved from 399 to 398. After deleting entry 400, position
    // 398 keeps its own "e399".
    QCOMPARE(StoredField(f.Folder(), 398, 1), displayed == 0 ? QString("e400") : QString("e399"));
    QCOMPARE(StoredField(f.Folder(), 399, 1), QString());
    QCOMPARE(StoredField(f.Folder(), Scratch, 1), QString());
    QCOMPARE(f.Box("Text1")->text(), displayed == 0 ? QString("e2") : QString());
}

void EraseTest::failedDeleteIsToldOnceAndChangesNothing()
{
    WindowFixture f;
    // A short entry file: the delete has to grow it, and the disk is full.
    const QByteArray logbook =
        test::LogbookBytes({{0, {"first"}}, {1, {"second"}}}).left(3 * 15 * 109);
    // Cut to three entries of 15 fields of 109 bytes, 4905 bytes in all. The limit below is the
    // same number, so the file cannot grow.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", logbook));
    QVERIFY(f.Start());
    f.dialogs.messages.clear(); // the short file was told
    f.Check("Efface1")->click();
    {
        test::FileSizeLimit full(logbook.size());
        Click(f, "Efface");
    }
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("Journal.DON"));
    // The comparison covers the 4905 bytes that were there before: both entries must still be in
    // their old places after the failed delete.
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON").left(logbook.size()), logbook);
    QCOMPARE(f.Box("Text1")->text(), QString("first"));
}

QTEST_MAIN(EraseTest)
#include "tst_erase.moc"
