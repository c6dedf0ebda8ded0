// Exporting the open logbook as CSV from the window.
#include "support/window_fixture.h"

#include <QAction>
#include <QDirIterator>
#include <QPushButton>
#include <QtTest>

using test::WindowFixture;

// Drives the main window through CSV and spreadsheet export, and through printing into a PDF, and
// checks both what is produced and what must stay untouched. Each test builds and starts its own
// WindowFixture, queues the answers the fake dialogs will give, then sets off the output by
// shortcut, menu action or button. The answers have to be queued before that trigger. After a
// successful export the typed text is expected in the logbook on disk as well. The refusal test
// runs once per row of its data table and compares the whole folder before and after the attempt.
class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void exportSavesTheDisplayedEntryFirst();
    void cancelledOrFailedExportChangesNothing();
    void spreadsheetFromTheMenu();
    void outputOntoTheProgramsOwnFilesIsRefused_data();
    void outputOntoTheProgramsOwnFilesIsRefused();
};

void ExportTest::exportSavesTheDisplayedEntryFirst()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so Ctrl+E below would do
    // nothing if sent before activation.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClicks(f.Box("Text1"), "first");
    QTest::keyClicks(f.Box("Text2"), "08:00");
    QTest::keyClicks(f.Box("Text3"), "08:20");
    f.dialogs.saveFileAnswers = {f.Folder() + "out.csv"};
    QTest::keyClick(f.Box("Text3"), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.dialogs.saveFileSuggestions, QStringList{f.Folder() + "Journal.csv"});
    const QByteArray csv = test::ReadBytes(f.Folder() + "out.csv");
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"
                           "Page n"));
    // The row opens with page number 1 and the three typed values. The 00:20 checked next was
    // never typed: it is 08:20 minus 08:00, and it is also expected in field 13 of the first
    // stored record, which shows that the entry was saved and not just exported.
    QVERIFY(csv.contains("\r\n1,first,08:00,08:20,"));
    QVERIFY(csv.contains(",00:20,"));
    QCOMPARE(test::StoredField(f.Folder(), 0, 13), QString("00:20"));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void ExportTest::cancelledOrFailedExportChangesNothing()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The answers are used in order, one per Ctrl+E: the null string stands for a cancelled dialog
    // and must bring no message, while the path in a missing folder must bring exactly one, naming
    // the file.
    f.dialogs.saveFileAnswers = {QString(), f.Folder() + "no such folder/out.csv"};
    QTest::keyClick(f.Box("Text1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(f.dialogs.messages.isEmpty());
    QTest::keyClick(f.Box("Text1"), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("out.csv"));
    // Hidden files are listed too, so a partly written CSV left under a dot name would also fail
    // the test.
    QVERIFY(QDir(f.Folder()).entryList({"*.csv"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The spreadsheet holds the displayed entry as saved; never onto the logbook.
void ExportTest::spreadsheetFromTheMenu()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text1"), "=cmd");
    // Two answers for two triggers of the same action. The second names the open logbook,
    // Journal.DON, in different letter case, so a refusal based on an exact match of names would
    // let it through.
    f.dialogs.saveFileAnswers = {f.Folder() + "out.xlsx", f.Folder() + "JOURNAL.don"};
    QAction* const action = f.window->findChild<QAction*>("ExportXlsx");
    action->trigger();
    QCOMPARE(f.dialogs.saveFileSuggestions, QStringList{f.Folder() + "Journal.xlsx"});
    // An .xlsx file is a ZIP archive, and ZIP archives start with the letters PK.
    QVERIFY(test::ReadBytes(f.Folder() + "out.xlsx").startsWith("PK"));
    QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("=cmd"));
    QVERIFY(f.dialogs.messages.isEmpty());
    // Read after the first export, because that export saved the typed entry into the logbook.
    // From here on the refused attempt must leave the bytes identical.
    const QByteArray logbook = test::ReadBytes(f.Folder() + "Journal.DON");
    action->trigger();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("fichiers du programme"));
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), logbook);
}

void ExportTest::outputOntoTheProgramsOwnFilesIsRefused_data()
{
    QTest::addColumn<bool>("pdf");       // a printout into a PDF file, or the CSV export
    QTest::addColumn<QString>("target"); // relative to the working folder
    QTest::addColumn<QString>("told");
    // clang-format off
    QTest::newRow("CSV onto the open logbook") << false << "Journal.DON" << "fichiers du programme";
    // On a file system that distinguishes case this exact spelling need not exist, so the refusal
    // has to ignore case and cannot rest on finding the file.
    QTest::newRow("CSV onto the print flags, another case") << false << "vantorix.imp" << "fichiers du programme";
    QTest::newRow("CSV onto the language file through a link") << false << "link.csv" << "fichiers du programme";
    // No x.csv exists there beforehand: the folder alone is the reason for refusing.
    QTest::newRow("CSV into the copies' folder") << false << "BACKUP/x.csv" << "fichiers du programme";
    QTest::newRow("CSV onto a folder") << false << "PHOTOS" << "c'est un dossier";
    QTest::newRow("PDF onto the label file") << true << "Vantorix_F.CFG" << "fichiers du programme";
    QTest::newRow("PDF onto the lock") << true << "Vantorix.LCK" << "fichiers du programme";
    QTest::newRow("PDF into the photos' folder") << true << "PHOTOS/print.pdf" << "fichiers du programme";
    QTest::newRow("CSV through a link onto the day's copy") << false << "copy-link.csv" << "fichiers du programme";
    // The target of this link does not exist, so it gets a message of its own instead of the one
    // about the program's files.
    QTest::newRow("CSV through a link to a new file in the copies' folder") << false << "new-link.csv" << "un lien vers un fichier qui n'existe pas";
    QTest::newRow("PDF through a link onto a photo") << true << "photo-link.pdf" << "fichiers du programme";
    // clang-format on
}

void ExportTest::outputOntoTheProgramsOwnFilesIsRefused()
{
    QFETCH(bool, pdf);
    QFETCH(QString, target);
    QFETCH(QString, told);
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(QFile::link(f.Folder() + "LANGLOGO.CFG", f.Folder() + "link.csv"));
    // Links whose own folder is the working folder, pointing into the copies and the photos.
    const QStringList copies = QDir(f.Folder() + "BACKUP").entryList(QDir::Files);
    // Starting the window has already put a copy into BACKUP. The check also guards first() below,
    // which must not be called on an empty list.
    QVERIFY(!copies.isEmpty());
    QVERIFY(QFile::link(f.Folder() + "BACKUP/" + copies.first(), f.Folder() + "copy-link.csv"));
    QVERIFY(QFile::link(f.Folder() + "BACKUP/new.csv", f.Folder() + "new-link.csv"));
    QVERIFY(QFile::link(f.Folder() + "PHOTOS/PHOTO.JPG", f.Folder() + "photo-link.pdf"));
    QTest::keyClicks(f.Box("Text1"), "typed");
    // Describes the folder as sorted "path:hash" lines, subfolders and hidden files included, so
    // that a file added, removed or given other contents makes two snapshots differ. Sorting is
    // needed because QDirIterator promises no order, and the hashes only have to agree within one
    // run.
    const auto snapshot = [&f] {
        QStringList state;
        QDirIterator it(f.Folder(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            state.append(path + ":" + QString::number(qHash(test::ReadBytes(path))));
        }
        state.sort();
        return state;
    };
    // Both steps come before the first snapshot, so that what they write to disk is not mistaken
    // for a change made by the refused output.
    test::SetChecked(f.Check("ImpT"), true);
    f.Find<QPushButton>("Rafrais")->click(); // the typed entry saved first
    const QStringList before = snapshot();
    if (pdf) {
        // Printing asks for its target through the printer dialog, the CSV export through the save
        // dialog, so each branch fills a different queue.
        f.dialogs.printerAnswers = {f.Folder() + target};
        f.Find<QPushButton>("Impr")->click();
    } else {
        f.dialogs.saveFileAnswers = {f.Folder() + target};
        f.window->findChild<QAction*>("ExportCsv")->trigger();
    }
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.FirstMessage().contains(told), qPrintable(f.dialogs.FirstMessage()));
    // Nothing is written, nothing replaced.
    QCOMPARE(snapshot(), before);
    // The window still writes into the logbook it shows.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("typed"));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(ExportTest)
#include "tst_export.moc"
