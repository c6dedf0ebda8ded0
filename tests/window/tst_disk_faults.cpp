// Faults where the disk is (full, read-only, failing reads), met by each
// command that touches the logbook: what the user is told, and that nothing
// already on disk is damaged.
#include "files/test_seams.h"
#include "support/window_fixture.h"

#include <QPushButton>
#include <QtTest>

using test::WindowFixture;

namespace {

enum class Fault
{
    FullDisk,       // every write past the first print flag fails
    ReadOnlyFile,   // the entry file refuses writing from the start
    ReadOnlyFolder, // nothing in the folder can be written from the start
    FailingReads,   // every read of the records and flags fails
};

enum class Command
{
    LeaveEditedEntry,
    ClickPrintFlag,
    Erase,
    Restore,
    Delete,
    Search,
    Print,
    Close,
    RefreshNamingOutsidePhoto,
};

// The logbook of every row: the second entry is the one displayed when the fault strikes.
QByteArray Logbook()
{
    return test::LogbookBytes(
        {{0, {"first"}}, {1, {"second"}}, {2, {"third"}}, {400, {"erased before"}}});
}

void Run(WindowFixture& f, Command command)
{
    const auto click = [&f](const char* name) { f.Find<QPushButton>(name)->click(); };
    switch (command) {
    case Command::LeaveEditedEntry:
        QTest::keyClicks(f.Box("Text7"), "typed");
        test::ScrollTo(f.Bar("HScroll1"), 2);
        break;
    case Command::ClickPrintFlag:
        f.Check("ImpYN")->click();
        break;
    case Command::Erase:
        click("Efface");
        break;
    case Command::Restore:
        click("Restore");
        break;
    case Command::Delete:
        f.Check("Efface1")->click();
        click("Efface");
        break;
    case Command::Search:
        f.Box("Text12")->setText("third");
        click("Rech");
        break;
    case Command::Print:
        test::SetChecked(f.Check("ImpT"), true);
        f.dialogs.printerAnswers = {f.Folder() + "out.pdf"};
        click("Impr");
        break;
    case Command::RefreshNamingOutsidePhoto:
        QTest::keyClicks(f.Box("Text7"), "typed");
        f.Box("Text10")->setText("../x.jpg");
        click("Rafrais");
        break;
    case Command::Close:
        QTest::keyClicks(f.Box("Text7"), "typed");
        f.dialogs.confirmAnswer = false; // do not close and lose the edit
        f.window->close();
        break;
    }
}

} // namespace

class DiskFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void faultIsToldAndDamagesNothing_data();
    void faultIsToldAndDamagesNothing();
    void writeCutShortTellsWhatTheFileHolds();
    void discardingAFailedEditMovesOn();
    void unreadEntryIsNeverSavedOver();
    void shortEntryFileIsToldOnce();
    void endedDuringAQuestionSavesOrRescuesThenAsksNothing();
};

void DiskFaultsTest::faultIsToldAndDamagesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("told"); // part of what the user reads, in French

    // clang-format off
    QTest::newRow("full disk: leave") << Fault::FullDisk << Command::LeaveEditedEntry << "toujours la page telle qu'elle était avant";
    QTest::newRow("full disk: print flag") << Fault::FullDisk << Command::ClickPrintFlag << "n'a pas été enregistrée";
    QTest::newRow("full disk: erase") << Fault::FullDisk << Command::Erase << "Journal.DON";
    QTest::newRow("full disk: restore") << Fault::FullDisk << Command::Restore << "n'a pas été enregistrée";
    QTest::newRow("full disk: delete") << Fault::FullDisk << Command::Delete << "BACKUP";
    QTest::newRow("full disk: close") << Fault::FullDisk << Command::Close << "Fermer quand même";
    QTest::newRow("full disk: refresh, a photo named outside") << Fault::FullDisk << Command::RefreshNamingOutsidePhoto << "n'a pas été enregistrée";
    QTest::newRow("read-only file: leave") << Fault::ReadOnlyFile << Command::LeaveEditedEntry << "lecture seule";
    QTest::newRow("read-only file: close") << Fault::ReadOnlyFile << Command::Close << "lecture seule";
    QTest::newRow("read-only folder: leave") << Fault::ReadOnlyFolder << Command::LeaveEditedEntry << "lecture seule";
    QTest::newRow("failing reads: leave") << Fault::FailingReads << Command::LeaveEditedEntry << "la lecture du fichier";
    QTest::newRow("failing reads: restore") << Fault::FailingReads << Command::Restore << "n'a pas pu être lue";
    QTest::newRow("failing reads: delete") << Fault::FailingReads << Command::Delete << "la lecture du fichier";
    QTest::newRow("failing reads: search") << Fault::FailingReads << Command::Search << "la lecture du fichier";
    QTest::newRow("failing reads: print") << Fault::FailingReads << Command::Print << "la lecture du fichier";
    // clang-format on
}

void DiskFaultsTest::faultIsToldAndDamagesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(Command, command);
    QFETCH(QString, told);
    WindowFixture f;
    // A first start installs the label files; the logbook is then put in place.
    QVERIFY(f.Start());
    f.window.reset();
    const QString entryFile = f.Folder() + "Journal.DON";
    const QString flagFile = f.Folder() + "Vantorix.IMP";
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    f.dialogs = {};

    bool refused = true;
    if (fault == Fault::ReadOnlyFile)
        refused = test::MakeReadOnly(entryFile);
    else if (fault == Fault::ReadOnlyFolder)
        refused = test::MakeFolderReadOnly(f.dir.path());
    const auto undo = qScopeGuard([&] {
        files::Seams().failRead = nullptr;
        test::MakeWritable(entryFile);
        test::MakeFolderWritable(f.dir.path());
    });
    if (!refused)
        QSKIP("this machine cannot make a file refuse writing");

    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    const QByteArray entriesBefore = test::ReadBytes(entryFile);
    const QByteArray flagsBefore = test::ReadBytes(flagFile);
    {
        std::optional<test::FileSizeLimit> full;
        if (fault == Fault::FullDisk)
            full.emplace(2);
        if (fault == Fault::FailingReads)
            files::Seams().failRead = [](const QString&, qint64) { return true; };
        Run(f, command);
        files::Seams().failRead = nullptr;
    }
    const QString said = (f.dialogs.messages + f.dialogs.questions).join('\n');
    QVERIFY2(said.contains(told), qPrintable(said));
    QVERIFY2(!said.contains("Unknown error"), qPrintable(said));
    // Told once: one message or one question for the fault, none repeated.
    QVERIFY2(f.dialogs.messages.size() + f.dialogs.questions.size() == 1, qPrintable(said));
    QCOMPARE(test::ReadBytes(entryFile), entriesBefore);
    QCOMPARE(test::ReadBytes(flagFile), flagsBefore);
}

void DiskFaultsTest::writeCutShortTellsWhatTheFileHolds()
{
    WindowFixture f;
    const QString entryFile = f.Folder() + "Journal.DON";
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    f.Box("Text7")->setText("changed notes");
    f.Box("Text9")->setText("changed free text");
    // The disk fails in the middle of the entry's records, after field 12.
    files::Seams().cutWrite = [](const QString&, qint64, qint64) { return 12 * 109 + 50; };
    test::ScrollTo(f.Bar("HScroll1"), 2);
    files::Seams().cutWrite = nullptr;
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY2(f.dialogs.FirstQuestion().contains("une partie de ses champs"),
             qPrintable(f.dialogs.FirstQuestion()));
    // A write cut short without an error of its own is a disk that filled up.
    QVERIFY2(f.dialogs.FirstQuestion().contains(qt_error_string(ENOSPC)),
             qPrintable(f.dialogs.FirstQuestion()));
    QCOMPARE(test::StoredField(f.Folder(), 1, 12), QString("changed notes"));
    QCOMPARE(test::StoredField(f.Folder(), 1, 14), QString());
    // Every other entry is as it was.
    QCOMPARE(test::ReadBytes(entryFile).left(15 * 109), Logbook().left(15 * 109));
    QCOMPARE(test::ReadBytes(entryFile).mid(2 * 15 * 109), Logbook().mid(2 * 15 * 109));
    // Kept editing: once the disk works again, the whole entry is saved.
    test::ScrollTo(f.Bar("HScroll1"), 2);
    QCOMPARE(test::StoredField(f.Folder(), 1, 14), QString("changed free text"));
}

void DiskFaultsTest::discardingAFailedEditMovesOn()
{
    WindowFixture f;
    const QString entryFile = f.Folder() + "Journal.DON";
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    f.dialogs.chooseFirst = false; // discard the change
    {
        test::FileSizeLimit full(15 * 109);
        QTest::keyClicks(f.Box("Text7"), "lost on purpose");
        test::ScrollTo(f.Bar("HScroll1"), 2);
        QCOMPARE(f.Box("Record")->text(), QString("3 "));
        QCOMPARE(f.Box("Text1")->text(), QString("third"));
        // Browsing on while the disk is still full writes nothing and asks nothing.
        test::ScrollTo(f.Bar("HScroll1"), 1);
        test::ScrollTo(f.Bar("HScroll1"), 0);
    }
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.dialogs.choices.first(),
             QStringList({"Continuer la saisie", "Abandonner la modification"}));
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(test::ReadBytes(entryFile), Logbook());
}

void DiskFaultsTest::unreadEntryIsNeverSavedOver()
{
    WindowFixture f;
    const QString entryFile = f.Folder() + "Journal.DON";
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    QVERIFY(f.Start());
    // The second entry's records sit on a bad sector.
    files::Seams().failRead = [](const QString& path, qint64 offset) {
        return path.endsWith("Journal.DON") && offset >= 15 * 109 && offset < 2 * 15 * 109;
    };
    test::ScrollTo(f.Bar("HScroll1"), 1);
    files::Seams().failRead = nullptr;
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("La page 2 n'a pas pu être lue"));
    // Shown empty and locked: nothing typed, erased or restored reaches the file.
    QVERIFY(f.IsEntryEmpty());
    QVERIFY(f.Box("Text1")->isReadOnly());
    QVERIFY(!f.Find<QPushButton>("Efface")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("Restore")->isEnabled());
    QVERIFY(!f.Check("ImpYN")->isEnabled());
    // The erase box ticked off and on again does not unlock Restore.
    f.Check("Efface1")->click();
    f.Check("Efface1")->click();
    QVERIFY(!f.Find<QPushButton>("Restore")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("Efface")->isEnabled());
    QTest::keyClicks(f.Box("Text1"), "x");
    f.Find<QPushButton>("Rafrais")->click();
    test::ScrollTo(f.Bar("HScroll1"), 2);
    QVERIFY(f.window->close());
    f.window.reset();
    QCOMPARE(test::ReadBytes(entryFile), Logbook());
    // Read again, the entry is back and can be changed.
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(f.Box("Text1")->text(), QString("second"));
    QVERIFY(!f.Box("Text1")->isReadOnly());
}

void DiskFaultsTest::shortEntryFileIsToldOnce()
{
    WindowFixture f;
    // Cut by a copy in the middle of the fourth entry.
    const QByteArray cut = Logbook().left(3 * 15 * 109 + 200);
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", cut));
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("pages entières : 3 sur 400"));
    // Browsing past the end reads blank entries and neither writes nor tells.
    test::ScrollTo(f.Bar("HScroll1"), 10);
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(f.Box("Text1")->text(), QString("second"));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), cut);
}

void DiskFaultsTest::endedDuringAQuestionSavesOrRescuesThenAsksNothing()
{
    WindowFixture f;
    const QString entryFile = f.Folder() + "Journal.DON";
    QVERIFY(test::WriteBytes(entryFile, Logbook()));
    QVERIFY(f.Start());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QTest::keyClicks(f.Box("Text7"), "typed");
    // The program is ended from outside while it asks whether to keep the edit.
    f.dialogs.duringQuestion = [&f] { f.window->SaveBeforeEnd(); };
    // The logbook's disk fails (the rescue file beside it can still be written).
    files::Seams().cutWrite = [](const QString&, qint64, qint64) { return 0; };
    const auto undo = qScopeGuard([] { files::Seams().cutWrite = nullptr; });
    test::ScrollTo(f.Bar("HScroll1"), 2);
    // Nothing more is asked, and the window closes without a word.
    QVERIFY(f.window->close());
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(test::ReadBytes(entryFile), Logbook());
    const QByteArray rescued = test::ReadBytes(f.Folder() + "Journal-unsaved-entry.txt");
    QVERIFY2(rescued.contains("typed"), rescued.constData());
    // Whatever the question's answer, the edit stays out of the file: it is in the rescue file.
    f.window.reset();
    QCOMPARE(test::ReadBytes(entryFile), Logbook());
}

QTEST_MAIN(DiskFaultsTest)
#include "tst_disk_faults.moc"
