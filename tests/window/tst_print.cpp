// Printing from the window: which entries, what is saved first, the dialog, failures, the preview.
#include "support/pdf_pages.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

using test::WindowFixture;

namespace {

// Entries 1 to 6 filled ("day1" ...), entry 8 blank, and the flags of entries 1 to 5 and 8 set.
void StartWithSelection(WindowFixture& f)
{
    // Thirteen fields are given for each entry, the last being its duration. Six entries of 0:30
    // make the 3:00 that the totals in the tests below build on.
    QMap<int, QStringList> entries;
    for (int p = 0; p < 6; ++p)
        entries[p] = {QStringLiteral("day%1").arg(p + 1),
                      "08:00",
                      "08:30",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "00:30"};
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(entries)));
    // Two bytes for each entry, the first of them set to 1 when the entry is chosen. Entry 6 is
    // filled but not chosen and entry 8 is chosen but blank, so a printout of the selection has to
    // leave out both.
    QByteArray flags(802, '\0');
    for (int p : {0, 1, 2, 3, 4, 7})
        flags[p * 2] = 1;
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.IMP", flags));
    QVERIFY(f.Start());
}

// Adds up the occurrences over all pages; a word that is not there gives 0, so the same call also
// serves to show that something was not printed.
int Count(const std::vector<test::PdfPage>& pages, const QString& word)
{
    int count = 0;
    for (const test::PdfPage& page : pages)
        count += static_cast<int>(test::Find(page, word).size());
    return count;
}

} // namespace

// The tests queue the answers of the dialogs in f.dialogs before they start a printout, then read
// the words back from the PDF file whose path was given as the printer's answer. A null path
// stands for a cancelled dialog.
class PrintTest : public QObject
{
    Q_OBJECT

private slots:
    void selectedEntriesFourToAPage();
    void printAllWithTheTotalLine();
    void editsTypedBeforePrintingArePrinted();
    void cancelledDialogPrintsNothing();
    void failingPrintoutIsToldOnce();
    void cancelledProgressLeavesNoFile();
    void previewAndKeysPaintTheSamePages();
    void nothingSelectedIsToldBeforeTheDialog();
    void pageTotalsChosenAndRemembered();
    void certifiedAndCodedPages();
    void columnsOnLandscapePages();
    void lastEntriesBringTheEarlierOnesForward();
    void pdfHasItsMetadataAndOrdinaryPermissions();
};

void PrintTest::selectedEntriesFourToAPage()
{
    WindowFixture f;
    StartWithSelection(f);
    // Shows an entry other than the first, so that a printout which moved the window would be
    // noticed.
    test::ScrollTo(f.Bar("HScroll1"), 2);
    // Both files are read after the move above, so whatever that move saves is not taken for a
    // change made by printing.
    const QByteArray logbook = test::ReadBytes(f.Folder() + "Journal.DON");
    const QByteArray flags = test::ReadBytes(f.Folder() + "Vantorix.IMP");
    f.dialogs.printerAnswers = {f.Folder() + "out.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.join('\n')));
    const auto pages = test::PdfWords(f.Folder() + "out.pdf");
    // Six entries are flagged, but the blank one is dropped: five are printed, four on the first
    // page and one on the second. The word "Date" occurs once in each printed entry, so it serves
    // to count them.
    QCOMPARE(pages.size(), std::size_t(2));
    QCOMPARE(test::Find(pages[0], "Date").size(), std::size_t(4));
    QCOMPARE(test::Find(pages[1], "Date").size(), std::size_t(1));
    QCOMPARE(test::Find(pages[1], "day5").size(), std::size_t(1));
    QCOMPARE(Count(pages, "day6"), 0); // not selected
    QCOMPARE(Count(pages, "Mon"), 2);  // the heading on every page
    QCOMPARE(Count(pages, "Total"), 0);
    // The window stays where it was; the selection and the files are as before.
    QCOMPARE(f.Bar("HScroll1")->value(), 2);
    QCOMPARE(f.Box("Text1")->text(), QString("day3"));
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), logbook);
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.IMP"), flags);
    // The progress counts the entries really printed, without the blank one.
    QCOMPARE(f.dialogs.progressMaximum, 5);
    // No file is left beside the printout.
    QCOMPARE(QDir(f.Folder()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden),
             QStringList{"out.pdf"});
}

void PrintTest::printAllWithTheTotalLine()
{
    WindowFixture f;
    StartWithSelection(f);
    // With this box ticked the flags no longer decide: all six filled entries are printed, entry 6
    // included, and blank ones are still left out.
    f.Check("ImpT")->click();
    f.dialogs.printerAnswers = {f.Folder() + "all.pdf"};
    f.Find<QPushButton>("Impr")->click();
    const auto pages = test::PdfWords(f.Folder() + "all.pdf");
    QCOMPARE(pages.size(), std::size_t(2));
    QCOMPARE(Count(pages, "Date"), 6);
    QCOMPARE(test::Find(pages[1], "Total").size(), std::size_t(1));
    // Six durations of 0:30 give 3:00, on the last page. The printout of a selection has no such
    // line.
    QCOMPARE(test::Find(pages[1], "3:00").size(), std::size_t(1));
    QVERIFY(f.Check("ImpT")->isChecked());
}

void PrintTest::editsTypedBeforePrintingArePrinted()
{
    WindowFixture f;
    StartWithSelection(f);
    QTest::keyClicks(f.Box("Text4"), "Typed");
    // The start is 08:00, so the new end gives 01:15. The total becomes five times 0:30 plus 1:15,
    // which is 3:45.
    f.Box("Text3")->setText("09:15");
    f.dialogs.printerAnswers = {f.Folder() + "out.pdf"};
    // The displayed entry is saved with its new duration before the pages are made, so paper, file
    // and total all agree.
    f.Find<QPushButton>("Impr")->click();
    const auto pages = test::PdfWords(f.Folder() + "out.pdf");
    QCOMPARE(Count(pages, "Typed"), 1);
    QCOMPARE(Count(pages, "01:15"), 1);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Typed"));
    QCOMPARE(test::StoredField(f.Folder(), 0, 13), QString("01:15"));
    QCOMPARE(f.Box("Total")->text(), QString(" 3:45"));
}

void PrintTest::cancelledDialogPrintsNothing()
{
    WindowFixture f;
    StartWithSelection(f);
    QTest::keyClicks(f.Box("Text4"), "kept");
    // A null string is the answer of a dialog that was cancelled.
    f.dialogs.printerAnswers = {QString()};
    f.Find<QPushButton>("Impr")->click();
    QCOMPARE(f.dialogs.printerDialogs, 1);
    QVERIFY(f.dialogs.progressLabels.isEmpty());
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(QDir(f.Folder()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden).isEmpty());
    // The entry is saved before the dialog opens, so cancelling the printout does not undo the
    // save.
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("kept"));
}

void PrintTest::failingPrintoutIsToldOnce()
{
    WindowFixture f;
    StartWithSelection(f);
    // The folder in this path does not exist, so the file cannot be created. One message naming
    // the file is expected, however many entries were to be printed.
    f.dialogs.printerAnswers = {f.Folder() + "no such folder/out.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("out.pdf"));
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
}

void PrintTest::cancelledProgressLeavesNoFile()
{
    WindowFixture f;
    StartWithSelection(f);
    // Cancels at the second of five steps. No third step may follow, no message may appear, since
    // a cancel is not a failure, and no part of the file may stay behind, hidden files included.
    f.dialogs.cancelProgressAt = 2;
    f.dialogs.printerAnswers = {f.Folder() + "out.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QCOMPARE(f.dialogs.progressSteps, QList<int>({1, 2}));
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(QDir(f.Folder()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden).isEmpty());
}

void PrintTest::previewAndKeysPaintTheSamePages()
{
    WindowFixture f;
    StartWithSelection(f);
    f.window->activateWindow();
    // Key shortcuts reach the window only while it is active.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The preview's pages go to a file too, so they can be counted like a printout: five entries
    // both times. The preview must do this without opening the printer dialog.
    f.dialogs.previewPath = f.Folder() + "preview.pdf";
    QTest::keyClick(f.Box("Text1"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Count(test::PdfWords(f.Folder() + "preview.pdf"), "Date"), 5);
    QCOMPARE(f.dialogs.printerDialogs, 0);
    f.dialogs.printerAnswers = {f.Folder() + "keys.pdf"};
    QTest::keyClick(f.Box("Text1"), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(f.dialogs.printerDialogs, 1);
    QCOMPARE(Count(test::PdfWords(f.Folder() + "keys.pdf"), "Date"), 5);
}

void PrintTest::nothingSelectedIsToldBeforeTheDialog()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Find<QPushButton>("Impr")->click();
    // The check comes before the dialog, so the user is not made to choose a printer for nothing.
    QCOMPARE(f.dialogs.printerDialogs, 0);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().startsWith("Aucune page n'est choisie"));
    // The preview says the same, and shows no blank page.
    f.window->findChild<QAction*>("PrintPreview")->trigger();
    // Still empty after the button and the preview: neither got as far as offering print options.
    // The message count goes from 1 to 2, one for each attempt.
    QVERIFY(f.dialogs.printOptions.isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.LastMessage().startsWith("Aucune page n'est choisie"));
}

void PrintTest::pageTotalsChosenAndRemembered()
{
    WindowFixture f;
    StartWithSelection(f);
    QAction* const item = f.window->findChild<QAction*>("PrintWithTotals");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    // Chosen in the printer dialog's tab: the pages have their totals.
    f.dialogs.pageTotalsAnswer = true;
    f.dialogs.printerAnswers = {f.Folder() + "totals.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QCOMPARE(f.dialogs.printOptions.first().caption, QString("Imprimer avec les totaux des pages"));
    // What the dialog offered is recorded apart from the answer, so the first offer is unticked
    // although the answer ticked it.
    QVERIFY(!f.dialogs.printOptions.first().pageTotals);
    const auto pages = test::PdfWords(f.Folder() + "totals.pdf");
    QCOMPARE(pages.size(), std::size_t(2));
    QCOMPARE(Count(pages, "page"), 4); // "page 1 / 2" and "Total de la page" on each
    QCOMPARE(Count(pages, "Report"), 2);
    QVERIFY(item->isChecked());
    // Remembered for the next start, and offered checked.
    f.window.reset();
    QVERIFY(f.Start());
    QVERIFY(f.window->findChild<QAction*>("PrintWithTotals")->isChecked());
    // Unticked from the menu: the default printout again.
    f.window->findChild<QAction*>("PrintWithTotals")->trigger();
    // Without an answer the dialog keeps what it was offered, so this printout shows the effect of
    // the menu alone.
    f.dialogs.pageTotalsAnswer.reset();
    f.dialogs.printerAnswers = {f.Folder() + "plain.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QCOMPARE(Count(test::PdfWords(f.Folder() + "plain.pdf"), "page"), 0);
    f.window.reset();
    QVERIFY(f.Start());
    QVERIFY(!f.window->findChild<QAction*>("PrintWithTotals")->isChecked());
}

// The line to sign asks for its name once a folder, and is printed on every
// page with the page's code; both options are remembered.
void PrintTest::certifiedAndCodedPages()
{
    WindowFixture f;
    StartWithSelection(f);
    f.dialogs.certifyAnswer = true;
    f.dialogs.pageCodesAnswer = true;
    // The blanks around the name are there on purpose: the settings file must hold it trimmed.
    f.dialogs.valueAnswers = {{"  Sam Diver "}};
    f.dialogs.printerAnswers = {f.Folder() + "signed.pdf"};
    f.Find<QPushButton>("Impr")->click();
    // One form was shown, the one asking for the name. The count must still be 1 after the second
    // printout.
    QCOMPARE(f.dialogs.forms.size(), 1);
    QVERIFY(test::ReadBytes(f.Folder() + "Vantorix.INI").contains("CertifyName=Sam Diver"));
    const auto pages = test::PdfWords(f.Folder() + "signed.pdf");
    QCOMPARE(pages.size(), std::size_t(2));
    for (const test::PdfPage& page : pages) {
        QCOMPARE(test::Find(page, "certifie").size(), std::size_t(1));
        QCOMPARE(test::Find(page, "Diver").size(), std::size_t(1));
        QCOMPARE(test::Find(page, "Signature").size(), std::size_t(1));
        QCOMPARE(test::Find(page, "Code").size(), std::size_t(1)); // "Code de la feuille : …"
    }
    // Remembered, and the name is not asked again.
    f.window.reset();
    QVERIFY(f.Start());
    // Both answers are withdrawn, so the ticks found in the last dialog can come only from the
    // stored choices.
    f.dialogs.certifyAnswer.reset();
    f.dialogs.pageCodesAnswer.reset();
    f.dialogs.printerAnswers = {f.Folder() + "again.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QVERIFY(f.dialogs.printOptions.last().certify);
    QVERIFY(f.dialogs.printOptions.last().pageCodes);
    QCOMPARE(f.dialogs.forms.size(), 1);
}

// One line per entry, chosen in the printer dialog: landscape pages of columns.
void PrintTest::columnsOnLandscapePages()
{
    WindowFixture f;
    StartWithSelection(f);
    f.dialogs.columnsAnswer = true;
    f.dialogs.printerAnswers = {f.Folder() + "columns.pdf"};
    f.Find<QPushButton>("Impr")->click();
    const auto pages = test::PdfWords(f.Folder() + "columns.pdf");
    // The same five entries take two pages in the default layout and one in columns.
    QCOMPARE(pages.size(), std::size_t(1));
    QStringList words;
    for (const test::PdfWord& word : pages[0])
        words.append(word.text);
    // The heading is not plain ASCII, so it is converted from UTF-8 for the comparison. If it is
    // missing, the words that were found are printed.
    QVERIFY2(words.contains(QString::fromUtf8("N°")), qPrintable(words.join(' ')));
    const QImage page = test::PdfPageImage(f.Folder() + "columns.pdf", 1, 20);
    // Only the proportions of the picture matter: wider than high means landscape.
    QVERIFY2(page.width() > page.height(), qPrintable(QString::number(page.width())));
    f.window.reset();
    QVERIFY(f.Start());
    f.dialogs.columnsAnswer.reset();
    f.dialogs.printerAnswers = {f.Folder() + "again.pdf"};
    f.Find<QPushButton>("Impr")->click();
    QVERIFY(f.dialogs.printOptions.last().columns); // remembered
}

void PrintTest::pdfHasItsMetadataAndOrdinaryPermissions()
{
    WindowFixture f;
    StartWithSelection(f);
    f.dialogs.printerAnswers = {f.Folder() + "out.pdf"};
    // The umask belongs to the whole process and decides the rights of new files. It is set to a
    // known value for this printout and put back right after it, so the result does not depend on
    // the user's settings.
    const mode_t mask = ::umask(022);
    f.Find<QPushButton>("Impr")->click();
    ::umask(mask);
    // A new file asks for 0666, and the umask 022 leaves 0644. A file made for its owner alone and
    // then renamed would lack the read rights of group and others. Qt reports the owner and the
    // current user apart, hence both pairs.
    QCOMPARE(QFileInfo(f.Folder() + "out.pdf").permissions() & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                 QFile::ReadGroup | QFile::ReadOther);
    QProcess info;
    // Needs the pdfinfo program on the search path; the test fails if it cannot be run.
    info.start("pdfinfo", {f.Folder() + "out.pdf"});
    QVERIFY(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The pattern allows for the varying number of spaces with which the tool lines up its output,
    // and asks for the end of the line, so nothing may follow the title.
    QVERIFY2(text.contains(QRegularExpression("Title: +Mon carnet Journal\\n")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("Creator: +Vantorix 1\\.")), qPrintable(text));
    QVERIFY(!text.contains("Author:"));
}

// The last test is defined below this line and runs as well, being declared as a slot in the
// class.
QTEST_MAIN(PrintTest)
#include "tst_print.moc"

// Printing the last entries with their totals: the entries before them are
// brought forward, and the printed entries' own total is said once.
void PrintTest::lastEntriesBringTheEarlierOnesForward()
{
    WindowFixture f;
    StartWithSelection(f);
    QByteArray flags(802, '\0');
    // Entries 5 and 6 have positions 4 and 5, so their flags start at bytes 8 and 10.
    flags[4 * 2] = 1; // entries 5 and 6 of 6, each 0:30
    flags[5 * 2] = 1;
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.IMP", flags));
    // The running window has read the earlier flags; a new start makes it read these.
    f.window.reset();
    QVERIFY(f.Start());
    f.dialogs.pageTotalsAnswer = true;
    f.dialogs.printerAnswers = {f.Folder() + "last.pdf"};
    f.Find<QPushButton>("Impr")->click();
    const auto pages = test::PdfWords(f.Folder() + "last.pdf");
    QCOMPARE(pages.size(), std::size_t(1));
    QStringList words;
    for (const test::PdfWord& word : pages.front())
        words.append(word.text);
    // The PDF gives separate words, so they are joined with spaces before looking for whole
    // phrases.
    const QString text = words.join(' ');
    // Brought forward are entries 1 to 4, four times 0:30 or 2:00. The two printed entries add
    // 1:00, which gives 3:00 overall and 1:00 for the printed pages.
    QVERIFY2(text.contains("Report : 2:00"), qPrintable(text));
    QVERIFY2(text.contains("Total cumulé : 3:00"), qPrintable(text));
    QVERIFY2(text.contains("Total des pages imprimées : 1:00"), qPrintable(text));
}
