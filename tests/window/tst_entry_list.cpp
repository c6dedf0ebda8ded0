// The list of entries: its rows follow the logbook, its filter ignores case
// and accents, its columns sort by value, and a row shows its entry.
#include "files/test_seams.h"
#include "labels/messages.h"
#include "support/window_fixture.h"
#include "window/entry_list.h"
#include "window/folders.h"
#include "window/placement.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <sys/stat.h>

using test::WindowFixture;

namespace {

QStringList Column(QTableView* table, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// The numbers of the entries the file holds that are not blank, as the list shows them.
QStringList FileRows(const WindowFixture& f)
{
    QStringList numbers;
    for (int p = 0; p < store::EntryCapacity; ++p) {
        for (int k = 1; k <= store::FieldsPerEntry; ++k) {
            if (!test::StoredField(f.Folder(), p, k).isEmpty()) {
                numbers.append(QString::number(p + 1));
                break;
            }
        }
    }
    return numbers;
}

void StartWithEntries(WindowFixture& f)
{
    QVERIFY(test::WriteBytes(
        f.Folder() + "Journal.DON",
        test::LogbookBytes({{0, {"05/04/2019", "09:00", "10:30", "Lyon"}},
                            {2, {"2018-12-31", "8:15", "09:00", QString::fromLatin1("\xC9pave")}},
                            {5, {"yesterday", "", "", "Paris"}},
                            {7,
                             {"1.2.20", "07:00", "12:00", "Nice", "", "", "", "", "", "", "", "",
                              "", "", "plongee.jpg"}}})));
    QVERIFY(f.Start());
    f.window->findChild<QAction*>("Entries")->trigger();
}

} // namespace

class EntryListTest : public QObject
{
    Q_OBJECT
private slots:
    void listsEntriesThatAreNotBlank();
    void followsTheLogbook();
    void filterIgnoresCaseAndAccents_data();
    void filterIgnoresCaseAndAccents();
    void sortsByValue();
    void rowShowsItsEntry();
    void displayedEntryIsTheCurrentRow();
    void unreadEntryIsARowSayingSo();
    void closesWithTheLogbookWindow();
    void anEntryChangedIsReadAlone();
    void columnsAndRowsSizedToTheirContent();
    void opensBesideTheLogbookWindow_data();
    void opensBesideTheLogbookWindow();
    void keepsItsSizeForTheNextTime();
    void rowsMatchTheFileAfterManyChanges();
    void listsTheWholeChain();
    void fieldsThatCountHaveColumns();
    void anotherLogbooksRowIsAVisit();
    void keysCloseItOrTheProgram();
};

void EntryListTest::listsEntriesThatAreNotBlank()
{
    WindowFixture f;
    StartWithEntries(f);
    QWidget* const list = f.Find("EntryList");
    QVERIFY(list->isVisible());
    auto* const table = f.Find<QTableView>("EntryTable");
    QCOMPARE(Column(table, 1), QStringList({"1", "3", "6", "8"}));
    QCOMPARE(Column(table, 6),
             QStringList({"Lyon", QString::fromLatin1("\xC9pave"), "Paris", "Nice"}));
    // The captions of the current language head the columns.
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QString("Date"));
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QString("Date"));
    QVERIFY(list->windowTitle().contains("Entries"));
}

void EntryListTest::followsTheLogbook()
{
    WindowFixture f;
    StartWithEntries(f);
    auto* const table = f.Find<QTableView>("EntryTable");
    // An edit saved on leave adds its row; an erase removes it; a delete moves the rest up.
    // The filter, on before the edit, reads the rows as they are now.
    f.Box("EntryFilter")->setText("lille");
    QCOMPARE(Column(table, 1), QStringList());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QTest::keyClicks(f.Box("Text4"), "Lille");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QCOMPARE(Column(table, 1), QStringList({"2"}));
    test::ScrollTo(f.Bar("HScroll1"), 1);
    f.Box("Text4")->selectAll();
    QTest::keyClicks(f.Box("Text4"), "Lilles");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    f.Box("EntryFilter")->setText("lilles");
    QCOMPARE(Column(table, 1), QStringList({"2"}));
    f.Box("EntryFilter")->clear();
    QCOMPARE(Column(table, 1), QStringList({"1", "2", "3", "6", "8"}));
    QCOMPARE(Column(table, 6).at(1), QString("Lilles"));
    f.Find<QPushButton>("Efface")->click(); // erase entry 1
    QCOMPARE(Column(table, 1), QStringList({"2", "3", "6", "8"}));
    f.Check("Efface1")->click();
    f.Find<QPushButton>("Efface")->click(); // delete entry 1: the others move up
    QCOMPARE(Column(table, 1), QStringList({"1", "2", "5", "7"}));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void EntryListTest::filterIgnoresCaseAndAccents_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("without accents") << "epave" << QStringList{"3"};
    QTest::newRow("other case") << "LYON" << QStringList{"1"};
    QTest::newRow("a time") << "09:00" << QStringList{"1", "3"};
    QTest::newRow("nothing typed") << "" << QStringList{"1", "3", "6", "8"};
    QTest::newRow("longer than any field") << QString(120, 'a') << QStringList{};
    QTest::newRow("characters no file holds") << QString::fromUtf8("Ω") << QStringList{};
    QTest::newRow("a photo's name: not a text of the entry") << "plongee" << QStringList{};
}

void EntryListTest::filterIgnoresCaseAndAccents()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, kept);
    WindowFixture f;
    StartWithEntries(f);
    f.Box("EntryFilter")->setText(filter);
    QCOMPARE(Column(f.Find<QTableView>("EntryTable"), 1), kept);
    // The list says what it shows.
    QCOMPARE(f.Find<QLabel>("EntryCount")->text(),
             filter.isEmpty() ? QString("4 sur 4 pages")
                              : QString("%1 sur 4 pages contiennent « %2 »")
                                    .arg(kept.size())
                                    .arg(labels::Shortened(filter, 40)));
}

void EntryListTest::sortsByValue()
{
    WindowFixture f;
    StartWithEntries(f);
    auto* const table = f.Find<QTableView>("EntryTable");
    // Dates by their value, whatever their form; what is no date after, in text order.
    table->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(Column(table, 1), QStringList({"3", "1", "8", "6"}));
    // Times by their value: 7:00, 8:15, 9:00; none after.
    table->sortByColumn(3, Qt::AscendingOrder);
    QCOMPARE(Column(table, 1), QStringList({"8", "3", "1", "6"}));
    // The end by the end: 9:00, 10:30, 12:00.
    table->sortByColumn(4, Qt::AscendingOrder);
    QCOMPARE(Column(table, 1), QStringList({"3", "1", "8", "6"}));
}

void EntryListTest::rowShowsItsEntry()
{
    WindowFixture f;
    StartWithEntries(f);
    QTest::keyClicks(f.Box("Text7"), "typed");
    auto* const table = f.Find<QTableView>("EntryTable");
    table->setCurrentIndex(table->model()->index(2, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(f.Box("Record")->text(), QString("6 "));
    QCOMPARE(f.Box("Text4")->text(), QString("Paris"));
    // Shown as a move shows it: the entry left was saved.
    QCOMPARE(test::StoredField(f.Folder(), 0, 12), QString("typed"));
}

void EntryListTest::displayedEntryIsTheCurrentRow()
{
    WindowFixture f;
    StartWithEntries(f);
    auto* const table = f.Find<QTableView>("EntryTable");
    const auto currentNumber = [table] {
        const QModelIndexList rows = table->selectionModel()->selectedRows(1);
        return rows.size() == 1 ? rows.first().data().toString() : QString("none");
    };
    QCOMPARE(currentNumber(), QString("1")); // as it opens
    test::ScrollTo(f.Bar("HScroll1"), 5);    // entry 6
    QTRY_COMPARE(currentNumber(), QString("6"));
    // Sorted otherwise, the row is found where it now is.
    table->sortByColumn(2, Qt::AscendingOrder); // by date
    test::ScrollTo(f.Bar("HScroll1"), 2);
    QTRY_COMPARE(currentNumber(), QString("3"));
    // A blank entry has no row; nor has one the filter leaves out.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QTRY_COMPARE(currentNumber(), QString("none"));
    f.Find<QLineEdit>("EntryFilter")->setText("Nice");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QTest::qWait(20);
    QCOMPARE(currentNumber(), QString("none"));
    test::ScrollTo(f.Bar("HScroll1"), 7);
    QTRY_COMPARE(currentNumber(), QString("8"));
}

void EntryListTest::unreadEntryIsARowSayingSo()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes({{0, {"first"}}})));
    QVERIFY(f.Start());
    // The third entry's records sit on a bad sector.
    files::Seams().failRead = [](const QString& path, qint64 offset) {
        return path.endsWith("Journal.DON") &&
               (offset == 0 || (offset >= 2 * 15 * 109 && offset < 3 * 15 * 109));
    };
    f.window->findChild<QAction*>("Entries")->trigger();
    files::Seams().failRead = nullptr;
    auto* const table = f.Find<QTableView>("EntryTable");
    QCOMPARE(Column(table, 1), QStringList({"1", "3"}));
    QVERIFY(Column(table, 2).at(1).contains("illisible"));
}

void EntryListTest::closesWithTheLogbookWindow()
{
    WindowFixture f;
    StartWithEntries(f);
    QWidget* const list = f.Find("EntryList");
    QVERIFY(!list->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(f.window->close());
    QVERIFY(!list->isVisible());
}

void EntryListTest::anEntryChangedIsReadAlone()
{
    WindowFixture f;
    StartWithEntries(f);
    QList<qint64> offsets;
    files::Seams().failRead = [&offsets](const QString&, qint64 offset) {
        offsets.append(offset);
        return false;
    };
    f.Find<window::EntryList>("EntryList")->Model().Update(5, 5);
    files::Seams().failRead = nullptr;
    // The records of entry 6 and its flag: nothing else.
    QCOMPARE(offsets, QList<qint64>({5 * 15 * 109, 5 * 2}));
}

void EntryListTest::columnsAndRowsSizedToTheirContent()
{
    window::ProgramSettings().remove("EntryList");
    WindowFixture f;
    StartWithEntries(f);
    auto* const table = f.Find<QTableView>("EntryTable");
    QHeaderView* const header = table->horizontalHeader();
    // Each column at least as wide as what it shows; the notes take the rest.
    const int place = table->fontMetrics().horizontalAdvance(QString::fromLatin1("\xC9pave"));
    QVERIFY(header->sectionSize(logbook::EntryTableModel::Place) >= place);
    QVERIFY(header->sectionSize(logbook::EntryTableModel::Notes) >=
            header->sectionSize(logbook::EntryTableModel::Place));
    // Rows a line of text high, as in a spreadsheet: as many entries as fit.
    QVERIFY2(table->rowHeight(0) <= table->fontMetrics().height() + 8,
             qPrintable(QString::number(table->rowHeight(0))));
}

void EntryListTest::opensBesideTheLogbookWindow_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("expected"); // (-1, -1): where it was
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("room on the right") << QRect(100, 50, 800, 600) << QPoint(900, 50);
    QTest::newRow("room on the left only") << QRect(1000, 50, 800, 600) << QPoint(100, 50);
    QTest::newRow("no room either side") << QRect(600, 50, 800, 600) << QPoint(-1, -1);
    QTest::newRow("kept on the screen") << QRect(100, 700, 800, 300) << QPoint(900, 180);
}

void EntryListTest::opensBesideTheLogbookWindow()
{
    QFETCH(QRect, owner);
    QFETCH(QPoint, expected);
    const std::optional<QPoint> at =
        window::BesidePosition(owner, QSize(900, 900), QRect(0, 0, 1920, 1080));
    QCOMPARE(at.value_or(QPoint(-1, -1)), expected);
}

void EntryListTest::keepsItsSizeForTheNextTime()
{
    {
        WindowFixture f;
        StartWithEntries(f);
        f.Find("EntryList")->resize(640, 333);
        f.Find<QTableView>("EntryTable")->horizontalHeader()->resizeSection(5, 171);
        QVERIFY(f.window->close());
    }
    WindowFixture f;
    StartWithEntries(f);
    QCOMPARE(f.Find("EntryList")->size(), QSize(640, 333));
    QCOMPARE(f.Find<QTableView>("EntryTable")->horizontalHeader()->sectionSize(5), 171);
}

QTEST_MAIN(EntryListTest)
#include "tst_entry_list.moc"

// The rows follow what the file holds after a change of many entries (an
// undo, an import), and a print flag ticked on a blank entry adds no row.
void EntryListTest::rowsMatchTheFileAfterManyChanges()
{
    WindowFixture f;
    StartWithEntries(f);
    auto* const table = f.Find<QTableView>("EntryTable");
    f.Check("Efface1")->click();
    f.Find<QPushButton>("Efface")->click(); // delete entry 1: the others move up
    f.window->findChild<QAction*>("Undo")->trigger();
    QCOMPARE(Column(table, 1), FileRows(f));
    QCOMPARE(Column(table, 1), QStringList({"1", "3", "6", "8"}));

    QVERIFY(test::WriteBytes(f.Folder() + "in.csv", "Date;Lieu\r\n21/04/2024;Arles\r\n"
                                                    "22/04/2024;Nancy\r\n23/04/2024;Brest\r\n"));
    f.dialogs.openFileAnswers = {f.Folder() + "in.csv"};
    f.dialogs.confirmAnswer = true;
    f.window->findChild<QAction*>("ImportCsv")->trigger();
    QCOMPARE(Column(table, 1), FileRows(f));
    QCOMPARE(Column(table, 1), QStringList({"1", "2", "3", "4", "5", "6", "8"}));
    f.window->findChild<QAction*>("Undo")->trigger();
    QCOMPARE(Column(table, 1), QStringList({"1", "3", "6", "8"}));

    // A blank entry selected for printing is still blank: no row.
    test::ScrollTo(f.Bar("HScroll1"), 3);
    f.Check("ImpYN")->click();
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QCOMPARE(test::StoredFlag(f.Folder(), 3), 1);
    QCOMPARE(Column(table, 1), QStringList({"1", "3", "6", "8"}));
}

// Over every logbook of the folder: the logbook's name first, in the chain's
// order; a logbook that cannot be read is one row saying so; a row of
// another logbook opens it, without asking, at that entry.
void EntryListTest::listsTheWholeChain()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Older.DON",
                             test::LogbookBytes({{4, {"01/03/2020", "", "", "Brest"}}})));
    QVERIFY(test::WriteBytes(
        f.Folder() + "Vantorix.INI",
        "[Logbook Older]\r\nCarriedTotal=-1\r\n[Logbook Zz]\r\nCarriedTotal=900:00\r\n"));
    QCOMPARE(::mkfifo(QFile::encodeName(f.Folder() + "Zz.DON").constData(), 0600), 0);
    StartWithEntries(f);
    auto* const table = f.Find<QTableView>("EntryTable");
    auto* const scope = f.Find<QComboBox>("EntryScope");
    QVERIFY(table->isColumnHidden(0));
    scope->setCurrentIndex(1);
    emit scope->activated(1);
    QVERIFY(!table->isColumnHidden(0));
    QCOMPARE(Column(table, 0),
             QStringList({"Older", "Journal", "Journal", "Journal", "Journal", "Zz"}));
    QCOMPARE(Column(table, 1), QStringList({"5", "1", "3", "6", "8", ""}));
    // The numbers in the whole history run through the chain.
    QCOMPARE(Column(table, logbook::EntryTableModel::History),
             QStringList({"1", "2", "3", "4", "5", ""}));
    // The open logbook alone: its numbers follow the logbook before it.
    scope->setCurrentIndex(0);
    emit scope->activated(0);
    QCOMPARE(Column(table, logbook::EntryTableModel::History), QStringList({"2", "3", "4", "5"}));
    scope->setCurrentIndex(1);
    emit scope->activated(1);
    // The displayed entry's row is the open logbook's, not another's of the same number.
    const QModelIndexList marked = table->selectionModel()->selectedRows(0);
    QCOMPARE(marked.size(), 1);
    QCOMPARE(marked.first().data().toString(), QString("Journal"));
    QCOMPARE(marked.first().siblingAtColumn(1).data().toString(), QString("1"));
    QVERIFY(Column(table, logbook::EntryTableModel::Notes).last().contains("n'a pas pu être lu"));
    QCOMPARE(f.Find<QLabel>("EntryCount")->text(), QString("6 sur 6 pages"));
    // The filter works over the chain, and stays when another logbook opens.
    f.Box("EntryFilter")->setText("brest");
    QCOMPARE(Column(table, 0) + Column(table, 1), QStringList({"Older", "5"}));
    table->setCurrentIndex(table->model()->index(0, 1));
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY2(f.dialogs.forms.isEmpty(), "no carried total asked");
    QCOMPARE(f.Box("Text4")->text(), QString("Brest"));
    QCOMPARE(f.Box("Record")->text().trimmed(), QString("5"));
    QCOMPARE(f.Box("EntryFilter")->text(), QString("brest"));
    QCOMPARE(Column(table, 1), QStringList({"5"}));
    QCOMPARE(f.Find<QLabel>("EntryCount")->text(), QString("1 sur 6 pages contiennent « brest »"));
    // The scope is remembered.
    f.Find("EntryList")->close();
    QVERIFY(f.window->close());
    WindowFixture again;
    StartWithEntries(again);
    QCOMPARE(again.Find<QComboBox>("EntryScope")->currentIndex(), 1);
    QVERIFY(!again.Find<QTableView>("EntryTable")->isColumnHidden(0));
    again.Find<QComboBox>("EntryScope")->setCurrentIndex(0);
    emit again.Find<QComboBox>("EntryScope")->activated(0);
}

// A field that counts has a column of its own, sorted by value; the filter
// takes a comparison on it by its name; a value that does not read is marked.
void EntryListTest::fieldsThatCountHaveColumns()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.INI",
                             "[Logbook Journal]\r\nField5=number;Profondeur;Depth;m;0\r\n"
                             "Field14=time;Nuit;Night;;1\r\n"));
    QVERIFY(test::WriteBytes(
        f.Folder() + "Journal.DON",
        test::LogbookBytes(
            {{0, {"1", "", "", "Lyon", "32 m", "calm", "", "", "", "", "", "", "", "0:45"}},
             {1, {"2", "", "", "Nice", "9,5 m", "", "", "", "", "", "", "", "", "1:30"}},
             {2, {"3", "", "", "Brest", "deep", "", "", "", "", "", "", "", "", "night"}}})));
    QVERIFY(f.Start());
    f.window->findChild<QAction*>("Entries")->trigger();
    auto* const table = f.Find<QTableView>("EntryTable");
    const int depth = logbook::EntryTableModel::ColumnCount;
    QCOMPARE(table->model()->headerData(depth, Qt::Horizontal).toString(),
             QString("Profondeur (m)"));
    QCOMPARE(table->model()->headerData(depth + 1, Qt::Horizontal).toString(),
             QString("Nuit (H:MM)"));
    // The note line that counts leaves the joined notes.
    QCOMPARE(Column(table, logbook::EntryTableModel::Notes), QStringList({"calm", "", ""}));
    table->sortByColumn(depth, Qt::AscendingOrder);
    QCOMPARE(Column(table, logbook::EntryTableModel::Place),
             QStringList({"Nice", "Lyon", "Brest"}));
    QCOMPARE(table->model()->index(2, depth).data(Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::darkRed));
    QVERIFY(!table->model()->index(0, depth).data(Qt::ForegroundRole).isValid());
    f.Box("EntryFilter")->setText("depth > 10");
    QCOMPARE(Column(table, logbook::EntryTableModel::Place), QStringList({"Lyon"}));
    // At a bound: the equal entry is kept by <= and >=, left by < and >.
    for (const auto& [filter, kept] :
         std::initializer_list<std::pair<QString, QStringList>>{{"depth <= 32", {"Nice", "Lyon"}},
                                                                {"depth >= 32", {"Lyon"}},
                                                                {"depth < 32", {"Nice"}},
                                                                {"depth > 32", {}},
                                                                {"depth = 32", {"Lyon"}},
                                                                {"depth <> 32", {"Nice"}}}) {
        f.Box("EntryFilter")->setText(filter);
        QCOMPARE(Column(table, logbook::EntryTableModel::Place), kept);
    }
    f.Box("EntryFilter")->setText("NUIT <= 1:00");
    QCOMPARE(Column(table, logbook::EntryTableModel::Place), QStringList({"Lyon"}));
    f.Box("EntryFilter")->setText("nuit <> 0:45");
    QCOMPARE(Column(table, logbook::EntryTableModel::Place), QStringList({"Nice"}));
    // A name that no field has is a text to find.
    f.Box("EntryFilter")->setText("calm");
    QCOMPARE(Column(table, logbook::EntryTableModel::Place), QStringList({"Lyon"}));
}

// Another logbook's row is a visit: the typing saved first, the label files
// untouched, the title and the bar say so, Back and the next start return to
// the logbook in use; refused while the label file is in the editor.
void EntryListTest::anotherLogbooksRowIsAVisit()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(
        f.Folder() + "Older.DON",
        test::LogbookBytes(
            {{4, {"01/03/2020", "", "", "Brest", "", "", "", "", "", "", "", "", "02:00"}}})));
    QVERIFY(
        test::WriteBytes(f.Folder() + "Vantorix.INI", "[Logbook Older]\r\nCarriedTotal=10:00\r\n"));
    StartWithEntries(f);
    const QByteArray labels = test::ReadBytes(f.Folder() + "Vantorix_F.CFG");
    test::ScrollTo(f.Bar("HScroll1"), 2);
    f.Box("Text7")->setText("typed before the visit");
    auto* const scope = f.Find<QComboBox>("EntryScope");
    scope->setCurrentIndex(1);
    emit scope->activated(1);
    auto* const table = f.Find<QTableView>("EntryTable");
    f.Box("EntryFilter")->setText("brest");
    table->setCurrentIndex(table->model()->index(0, 1));
    QTest::keyClick(table, Qt::Key_Return);
    // The typing went into the logbook it was typed in.
    QCOMPARE(test::StoredField(f.Folder(), 2, 12), QString("typed before the visit"));
    QCOMPARE(f.Box("Text4")->text(), QString("Brest"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Older"));
    QVERIFY(f.window->windowTitle().startsWith("Older (visite)"));
    QVERIFY(f.Find("VisitBar")->isVisible());
    QVERIFY(f.Find<QLabel>("VisitText")->text().contains("Journal"));
    // Its own grand total: its kept carried total and its durations.
    QCOMPARE(f.Box("Text14")->text().trimmed(), QString("12:00"));
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"), labels);
    // It is edited as the logbook in use is: saved on every move.
    QTest::keyClicks(f.Box("Text9"), "seen again");
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QCOMPARE(test::StoredField(f.Folder(), 4, 14, "Older"), QString("seen again"));
    // Back: the logbook in use, at the entry it showed.
    f.Find<QPushButton>("VisitBack")->click();
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
    QCOMPARE(f.Box("Record")->text().trimmed(), QString("3"));
    QVERIFY(!f.Find("VisitBar")->isVisible());
    QVERIFY(!f.window->findChild<QAction*>("BackToLogbook")->isEnabled());
    // A visit again, then the next start: the logbook in use, the label files as they were.
    table->setCurrentIndex(table->model()->index(0, 1));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Older"));
    f.Find("EntryList")->close();
    QVERIFY(f.window->close());
    f.window.reset();
    QVERIFY(f.Start());
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"), labels);
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
    window::ProgramSettings().setValue("EntryList/allLogbooks", false);
}

// Escape and Ctrl+W close the list; Ctrl+Q there ends the program, as in the logbook window.
void EntryListTest::keysCloseItOrTheProgram()
{
    WindowFixture f;
    StartWithEntries(f);
    f.window->show();
    QWidget* const list = f.Find("EntryList");
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        f.window->findChild<QAction*>("Entries")->trigger();
        QVERIFY(list->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(list));
        QTest::keySequence(list, keys);
        QTRY_VERIFY(!list->isVisible());
    }
    f.window->findChild<QAction*>("Entries")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(list));
    QTest::keySequence(list, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTRY_VERIFY(!f.window->isVisible());
}
