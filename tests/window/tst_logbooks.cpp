// Logbooks over the years: the next logbook, opening another, a full logbook,
// and the language of a new folder.
#include "support/window_fixture.h"

#include "session/session.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using test::WindowFixture;

namespace {

// Finds the action by object name, so a test works whatever language the menus show. The name must
// belong to an action in the window. Slots connected directly run before trigger() returns, so
// queue the dialog answers before calling this and check results straight after.
void Trigger(const WindowFixture& f, const char* name)
{
    f.window->findChild<QAction*>(name)->trigger();
}

// The bytes of a label file with the values of lines 1 and 2 replaced, all else kept.
QByteArray WithValues(QByteArray bytes, const QByteArray& oldName, const QByteArray& name,
                      const QByteArray& oldCarried, const QByteArray& carried)
{
    // A mismatch comes back as text in place of the file's bytes, so a QCOMPARE against the result
    // fails and prints which line was not as expected.
    if (!bytes.startsWith(oldName))
        return "line 1 does not start with " + oldName;
    bytes.replace(0, oldName.size(), name);
    const qsizetype line2 = bytes.indexOf('\n') + 1;
    if (bytes.mid(line2, oldCarried.size()) != oldCarried)
        return "line 2 does not start with " + oldCarried;
    bytes.replace(line2, oldCarried.size(), carried);
    return bytes;
}

// The language is the one-letter code, "F" or "E". The folder path already ends with its
// separator, here as in the other paths the tests build.
QString Label(const WindowFixture& f, const char* language)
{
    return f.Folder() + QStringLiteral("Vantorix_%1.CFG").arg(QLatin1String(language));
}

// A started folder whose logbook Journal holds two entries with durations (3:30 in all).
bool StartWithDurations(WindowFixture& f)
{
    // The first start gives the folder its files. The window is closed before Journal.DON is
    // replaced, and the second start then reads the new entries.
    if (!f.Start())
        return false;
    f.window->close();
    // Entries are keyed from 0, and the thirteenth field holds the duration: 02:00 and 01:30 make
    // the 3:30 that tests expect as the grand total.
    return test::WriteBytes(f.Folder() + "Journal.DON",
                            test::LogbookBytes({{0,
                                                 {"2024-01-02", "08:00", "10:00", "", "", "", "",
                                                  "", "", "", "", "", "02:00"}},
                                                {1,
                                                 {"2024-01-05", "09:00", "10:30", "", "", "", "",
                                                  "", "", "", "", "", "01:30"}}})) &&
           f.Start();
}

} // namespace

// QtTest runs each private slot as a test, and one with a _data partner once per row. Each test
// builds its own WindowFixture, queues answers in f.dialogs, triggers an action, then checks three
// things: what the dialogs recorded, what the window shows and what bytes the folder holds. Files
// are changed by hand before a start or between close() and the next start, so that the window
// reads them afresh.
class LogbooksTest : public QObject
{
    Q_OBJECT
private slots:
    void newLogbookCarriesTheTotalOn();
    void newLogbookGoesAfterTheLast();
    void numbersForLifeInTheWindow();
    void chainReorderedInItsDialog();
    void eachLanguageKeepsItsOwnLogbook();
    void otherLabelFileNamingItInAnotherCaseFollows();
    void newLogbookRefusals_data();
    void newLogbookRefusals();
    void newLogbookSaysTheSelectionGoes();
    void nextName_data();
    void nextName();
    void openAnotherLogbook();
    void fullLogbookOffersTheNextOnce();
    void fullLogbookDeclinedAsksOnlyWhenOpenedAnew();
    void fullLogbookThatAnotherFollowsGoesThere();
    void conflictCopiesSaidOnceAtStart();
    void newFolderSpeaksTheSystemLanguage_data();
    void newFolderSpeaksTheSystemLanguage();
};

void LogbooksTest::newLogbookCarriesTheTotalOn()
{
    WindowFixture f;
    QVERIFY(StartWithDurations(f));
    test::ScrollTo(f.Bar("HScroll1"), 1);
    // Typed into the second entry and not saved here, so the stored field checked below shows that
    // creating a logbook saves the pending edit first.
    f.Box("Text4")->setText("saved first");
    // Taken before the action, since the expected label files are these bytes with two values
    // replaced.
    const QByteArray french = test::ReadBytes(Label(f, "F"));
    const QByteArray english = test::ReadBytes(Label(f, "E"));
    const QByteArray flags = test::ReadBytes(f.Folder() + "Vantorix.IMP");

    // One inner list answers one form, in the order of its fields: the name, then the carried
    // total.
    f.dialogs.valueAnswers = {{"Journal 2", "3:30"}};
    Trigger(f, "NewLogbook");
    QCOMPARE(f.dialogs.forms.size(), 1);
    // Proposed: the next name and the open logbook's grand total.
    QCOMPARE(f.dialogs.forms[0].values, QStringList({"Journal 2", "3:30"}));
    QVERIFY(f.dialogs.messages.isEmpty());

    // The old logbook is kept, with the edit saved before.
    QCOMPARE(test::StoredField(f.Folder(), 1, 4), QString("saved first"));
    // The new file has its full size from the start, 655,635 zero bytes, and does not grow as
    // entries are added.
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal 2.DON"), QByteArray(401 * 15 * 109, '\0'));
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.IMP"), flags); // nothing was selected
    // Only the values of lines 1 and 2 changed, in both files that named Journal.
    QCOMPARE(test::ReadBytes(Label(f, "F")),
             WithValues(french, "Journal", "Journal 2", "0:00", "3:30"));
    QCOMPARE(test::ReadBytes(Label(f, "E")),
             WithValues(english, "Journal", "Journal 2", "0:00", "3:30"));
    // The new logbook is open at entry 1, its grand total carried on.
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal 2"));
    // Total counts this logbook's own durations, none yet, while Text14 adds the carried total:
    // 3:30 + 0:00 = 3:30.
    QCOMPARE(f.Box("Total")->text().trimmed(), QString("0:00"));
    QCOMPARE(f.Box("Text14")->text().trimmed(), QString("3:30"));
    QVERIFY(f.window->windowTitle().startsWith("Journal 2 — "));
    // The language button keeps to it: the other label file names it too.
    Trigger(f, "SwitchLanguage");
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal 2"));
    QCOMPARE(f.Box("Text14")->text().trimmed(), QString("3:30"));
}

// The chain's order is kept from the first change on: a new logbook goes
// after the last one, whatever its carried total or its name.
void LogbooksTest::newLogbookGoesAfterTheLast()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Zeta.DON", test::LogbookBytes({})));
    // Zeta carries 9:00, while the new Alpha will carry 0:00 and comes first by name. Sorting by
    // either would put Alpha ahead of Zeta, so the expected order can only come from the kept
    // chain.
    QVERIFY(
        test::WriteBytes(f.Folder() + "Vantorix.INI", "[Logbook Zeta]\r\nCarriedTotal=9:00\r\n"));
    QVERIFY(f.Start());
    f.dialogs.valueAnswers = {{"Alpha", "0:00"}};
    Trigger(f, "NewLogbook");
    QVERIFY(f.dialogs.messages.isEmpty());
    // A separate session reads the order back from the folder's files, which shows it was stored
    // and not just held by the window.
    session::Session folder(f.Folder(), "F");
    QVERIFY(folder.FindLogbook().done);
    QStringList order;
    for (const session::Session::ChainLink& link : folder.Chain())
        order.append(link.name);
    QCOMPARE(order, QStringList({"Journal", "Zeta", "Alpha"}));
    // A link is stored as the name of the logbook that comes before.
    QVERIFY(test::ReadBytes(f.Folder() + "Vantorix.INI").contains("Follows=Zeta\r\n"));
    // The settings file as it stood before the chain was first written is kept in BACKUP, byte for
    // byte.
    QCOMPARE(test::ReadBytes(f.Folder() + "BACKUP/Vantorix-before-chain.INI"),
             QByteArray("[Logbook Zeta]\r\nCarriedTotal=9:00\r\n"));
}

// The displayed entry's number in the whole history: after the entries of
// the logbooks before it in the chain; a blank entry has none.
void LogbooksTest::numbersForLifeInTheWindow()
{
    WindowFixture f;
    // Numbers count filled entries, not positions. The only entry of 2023 sits at index 5 and is
    // still number 1, so Journal's entries at 0 and 2 become 2 and 3, and the blank at 1 gets
    // none.
    QVERIFY(test::WriteBytes(f.Folder() + "2023.DON", test::LogbookBytes({{5, {"old"}}})));
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"first"}}, {2, {"third"}}})));
    QVERIFY(f.Start());
    QVERIFY2(f.window->windowTitle().startsWith(QString::fromUtf8("Journal (n° 2) — ")),
             qPrintable(f.window->windowTitle()));
    QVERIFY(f.Box("Record")->accessibleName().contains(QString::fromUtf8("n° 2 de l'historique")));
    test::ScrollTo(f.Bar("HScroll1"), 1);
    // The dash straight after the name shows that the title has no number part for a blank entry.
    QVERIFY(f.window->windowTitle().startsWith("Journal — "));
    QVERIFY(f.Box("Record")->toolTip().isEmpty());
    test::ScrollTo(f.Bar("HScroll1"), 2);
    QVERIFY(f.Box("Record")->toolTip().contains(QString::fromUtf8("n° 3 de l'historique")));
    QVERIFY(f.window->windowTitle().startsWith(QString::fromUtf8("Journal (n° 3) — ")));
}

// File > Logbooks of the folder…: a logbook moved shows the numbers that
// follow; the order is kept only when asked, and the window follows it.
void LogbooksTest::chainReorderedInItsDialog()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "2023.DON", test::LogbookBytes({{5, {"old"}}})));
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"first"}}, {2, {"third"}}})));
    QVERIFY(f.Start());
    QStringList shown;
    // Called while the dialog is open, on both triggers below. The first run is cancelled, so the
    // second finds 2023 on top again and repeats the same move. A failed QCOMPARE in here leaves
    // only the lambda, though QtTest still records the failure.
    f.dialogs.duringDialog = [&](QDialog& dialog) {
        auto* const table = dialog.findChild<QTableWidget*>("ChainTable");
        QCOMPARE(table->item(0, 1)->text(), QString("2023"));
        QCOMPARE(table->item(1, 3)->text(), QString("2")); // Journal's first number
        table->selectRow(1);
        dialog.findChild<QPushButton*>("ChainUp")->click();
        // Read after the move and before the dialog closes: Journal, with two entries, now starts
        // at 1, which pushes the first number of 2023 to 3.
        for (int c : {1, 3, 4})
            shown.append(table->item(0, c)->text());
        shown.append(table->item(1, 3)->text());
    };
    // Answers the dialog itself with a refusal, so the move shown in the table must not reach the
    // settings file.
    f.dialogs.confirmAnswer = false;
    Trigger(f, "Chain");
    QCOMPARE(shown, QStringList({"Journal", "1", "2", "3"}));
    QVERIFY(!QFileInfo::exists(f.Folder() + "Vantorix.INI")); // cancelled: nothing kept
    f.dialogs.confirmAnswer = true;
    Trigger(f, "Chain");
    session::Session folder(f.Folder(), "F");
    QVERIFY(folder.FindLogbook().done);
    QStringList order;
    for (const session::Session::ChainLink& link : folder.Chain())
        order.append(link.name);
    QCOMPARE(order, QStringList({"Journal", "2023"}));
    // The open window is renumbered without a restart: the displayed entry was number 2 while 2023
    // came first.
    QVERIFY2(f.window->windowTitle().startsWith(QString::fromUtf8("Journal (n° 1) — ")),
             qPrintable(f.window->windowTitle()));
}

void LogbooksTest::eachLanguageKeepsItsOwnLogbook()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QByteArray english = test::ReadBytes(Label(f, "E"));
    // The English label file now names a logbook of its own, so it no longer points to the one the
    // French window has open.
    english = WithValues(english, "Journal", "Diving", "0:00", "10:00");
    QVERIFY(test::WriteBytes(Label(f, "E"), english));
    QVERIFY(f.Start());
    f.dialogs.valueAnswers = {{"Voile", "0:00"}};
    Trigger(f, "NewLogbook");
    // Only label files naming the logbook being left are rewritten. This one names Diving and must
    // stay identical, its 10:00 included.
    QCOMPARE(test::ReadBytes(Label(f, "E")), english);
    QVERIFY(test::ReadBytes(Label(f, "F")).startsWith("Voile "));
}

void LogbooksTest::otherLabelFileNamingItInAnotherCaseFollows()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QByteArray english = test::ReadBytes(Label(f, "E"));
    // The name differs from the open logbook's only by case and must still count as the same.
    // Otherwise the English file would keep the old name and the language switch below would leave
    // Voile.
    english = WithValues(english, "Journal", "journal", "0:00", "0:00");
    QVERIFY(test::WriteBytes(Label(f, "E"), english));
    QVERIFY(f.Start());
    f.dialogs.valueAnswers = {{"Voile", "0:00"}};
    Trigger(f, "NewLogbook");
    QVERIFY(test::ReadBytes(Label(f, "E")).startsWith("Voile "));
    // A language switch keeps to the new logbook.
    Trigger(f, "SwitchLanguage");
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Voile"));
}

void LogbooksTest::newLogbookRefusals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("reason");
    // A name made only of spaces counts as empty, while a real name with a space at its end gets
    // its own refusal below.
    QTest::newRow("empty") << QStringList{"  ", "0:00"} << "Donnez un nom";
    QTest::newRow("semicolon") << QStringList{"A;B", "0:00"} << "« ; »";
    QTest::newRow("ends with a space") << QStringList{"Voile ", "0:00"} << "finir par une espace";
    QTest::newRow("not a file name")
        << QStringList{"a/b", "0:00"} << "ne peut pas nommer un fichier";
    // The folder holds Journal.DON, and names are compared without regard to case.
    QTest::newRow("an existing logbook, another case")
        << QStringList{"JOURNAL", "0:00"} << "contient déjà un journal « JOURNAL »";
    QTest::newRow("a character the label file cannot store")
        << QStringList{"Ωmega", "0:00"} << "ne peut pas garder un caractère";
    // "." and ".." hold no forbidden character, so looking for characters such as "/" would not be
    // enough to refuse them.
    QTest::newRow("the folder itself")
        << QStringList{".", "0:00"} << "ne peut pas nommer un fichier";
    QTest::newRow("the folder above")
        << QStringList{"..", "0:00"} << "ne peut pas nommer un fichier";
    QTest::newRow("a dot at the end")
        << QStringList{"Journal.", "0:00"} << "ne peut pas nommer un fichier";
    // In UTF-8 each é takes two bytes, so the name is 240 bytes and 244 with .DON. That fits the
    // 255 bytes many file systems allow, but leaves little room for the longer name of a copy.
    QTest::newRow("too long for its copies' names")
        << QStringList{QString(120, QChar(0xE9)), "0:00"} << "trop long";
    // The expected "1520:35" is the sample time in the refusal message; hours may go far past 24.
    QTest::newRow("carried total not a time") << QStringList{"Voile", "beaucoup"} << "1520:35";
    // This has the shape of a time, so the range of the minutes must be checked as well.
    QTest::newRow("carried minutes past 59") << QStringList{"Voile", "12:75"} << "1520:35";
}

void LogbooksTest::newLogbookRefusals()
{
    QFETCH(QStringList, values);
    QFETCH(QString, reason);
    WindowFixture f;
    QVERIFY(f.Start());
    // Compared again after the refusal: it must leave no new file in the folder, and the French
    // label file must be unchanged. entryList sorts by name, so the two lists can be compared
    // directly.
    const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
    const QByteArray french = test::ReadBytes(Label(f, "F"));
    f.dialogs.valueAnswers = {values};
    Trigger(f, "NewLogbook");
    QCOMPARE(f.dialogs.refusals.size(), 1);
    QVERIFY2(f.dialogs.refusals.first().contains(reason), qPrintable(f.dialogs.refusals.first()));
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
    QCOMPARE(test::ReadBytes(Label(f, "F")), french);
}

void LogbooksTest::newLogbookSaysTheSelectionGoes()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // Selects the displayed entry for printing, which gives the "1 page" that the form's
    // explanation must mention.
    f.Check("ImpYN")->click();
    f.dialogs.valueAnswers = {{"Journal 2", "0:00"}};
    Trigger(f, "NewLogbook");
    QVERIFY(f.dialogs.forms[0].explanation.contains("1 page est choisie pour l'impression"));
    // A new logbook starts with the folder's print selection cleared.
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.IMP"), QByteArray(802, '\0'));
}

// Each name is put in the label file as the open logbook. A final number goes up by one, even
// without a space before it (Vol9, Vol10), and a name without a number gets " 2". For Journal that
// name is taken, so the proposal moves on to 3.
void LogbooksTest::nextName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("next");
    QTest::newRow("no number") << "Logbook"
                               << "Logbook 2";
    QTest::newRow("a year") << "Logbook 2026"
                            << "Logbook 2027";
    QTest::newRow("a number glued on") << "Vol9"
                                       << "Vol10";
    QTest::newRow("taken names passed over") << "Journal"
                                             << "Journal 3";
}

void LogbooksTest::nextName()
{
    QFETCH(QString, name);
    QFETCH(QString, next);
    WindowFixture f;
    QVERIFY(f.Start());
    // Written for every row, though only the Journal row meets it. Ten bytes are no full logbook
    // and the case differs, so a name counts as taken as soon as such a file exists.
    QVERIFY(test::WriteBytes(f.Folder() + "journal 2.don", QByteArray(10, '\0')));
    // No answer is queued because only the values proposed by the form are checked.
    f.dialogs.valueAnswers = {};
    f.window->close();
    QByteArray french = test::ReadBytes(Label(f, "F"));
    QVERIFY(test::WriteBytes(Label(f, "F"),
                             WithValues(french, "Journal", name.toLatin1(), "0:00", "0:00")));
    QVERIFY(f.Start());
    Trigger(f, "NewLogbook");
    QCOMPARE(f.dialogs.forms.last().values.first(), next);
}

void LogbooksTest::openAnotherLogbook()
{
    WindowFixture f;
    QVERIFY(StartWithDurations(f));
    // Entries at index 0 and 4 with blanks between: the table must count 2, take the dates from
    // the first and last filled ones, and total 10:15.
    QVERIFY(test::WriteBytes(
        f.Folder() + "Voile 2019.DON",
        test::LogbookBytes(
            {{0, {"2019-06-01"}},
             {4, {"2019-09-30", "", "", "", "", "", "", "", "", "", "", "", "10:15"}}})));
    const QByteArray french = test::ReadBytes(Label(f, "F"));
    f.dialogs.rowAnswers = {0};
    // Not used by the first trigger, which opens no form because Journal is already open. It still
    // waits for the second one, where row 1 is chosen.
    f.dialogs.valueAnswers = {{"1000"}};
    Trigger(f, "OpenLogbook");
    // This reference is used only before the next trigger, which records another table and may
    // move the list's storage.
    const platform::Dialogs::Table& table = f.dialogs.tables.first();
    QCOMPARE(table.headers.size(), 5);
    QCOMPARE(table.rows.size(), 2);
    QCOMPARE(table.rows[0], QStringList({"Journal", "2", "2024-01-02", "2024-01-05", "3:30"}));
    QCOMPARE(table.rows[1], QStringList({"Voile 2019", "2", "2019-06-01", "2019-09-30", "10:15"}));
    // The open one chosen: nothing to do.
    QVERIFY(f.dialogs.forms.isEmpty());
    QCOMPARE(test::ReadBytes(Label(f, "F")), french);

    f.dialogs.rowAnswers = {1};
    Trigger(f, "OpenLogbook");
    // Its carried total is asked, proposing the label file's.
    QCOMPARE(f.dialogs.forms.size(), 1);
    QCOMPARE(f.dialogs.forms[0].values, QStringList({"0:00"}));
    // The carried total is stored as typed, "1000" without minutes, and read as 1000:00. With the
    // logbook's own 10:15 the window shows 1010:15.
    QCOMPARE(test::ReadBytes(Label(f, "F")),
             WithValues(french, "Journal", "Voile 2019", "0:00", "1000"));
    QCOMPARE(f.Box("Text1")->text(), QString("2019-06-01"));
    QCOMPARE(f.Box("Text14")->text().trimmed(), QString("1010:15"));
    QVERIFY(f.dialogs.messages.isEmpty());

    // Each logbook keeps its own carried total in the folder settings file,
    // proposed when it is opened again; the label files' other lines stay.
    const QByteArray settings = test::ReadBytes(f.Folder() + "Vantorix.INI");
    QVERIFY2(settings.contains("[Logbook Journal]\r\nCarriedTotal=0:00\r\n"), settings.constData());
    QVERIFY2(settings.contains("[Logbook Voile 2019]\r\nCarriedTotal=1000"), settings.constData());
    // Going back to Journal sets the label file's carried total to 0:00 again. When Voile 2019 is
    // then reopened, the proposed 1000 can only come from its own section of the settings file.
    f.dialogs.rowAnswers = {0};
    f.dialogs.valueAnswers = {{"0:00"}};
    Trigger(f, "OpenLogbook");
    QCOMPARE(f.dialogs.forms.last().values, QStringList({"0:00"}));
    QCOMPARE(f.Box("Text14")->text().trimmed(), QString("3:30"));
    f.dialogs.rowAnswers = {1};
    f.dialogs.valueAnswers = {{"1000"}};
    Trigger(f, "OpenLogbook");
    QCOMPARE(f.dialogs.forms.last().values, QStringList({"1000"}));
    // The same bytes as after the first opening: going back and forth leaves no trace in the rest
    // of the label file.
    QCOMPARE(test::ReadBytes(Label(f, "F")),
             WithValues(french, "Journal", "Voile 2019", "0:00", "1000"));
}

void LogbooksTest::fullLogbookOffersTheNextOnce()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QMap<int, QStringList> entries;
    // Fills all 400 entries, e1 to e400, so that no blank one is left to open on.
    for (int p = 0; p < 400; ++p)
        entries.insert(p, {QStringLiteral("e%1").arg(p + 1)});
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(entries)));
    // Accepts the offer made during the start, and the queued values then answer the form for the
    // new logbook.
    f.dialogs.confirmAnswer = true;
    f.dialogs.valueAnswers = {{"Journal 2", "0:00"}};
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.dialogs.FirstQuestion(),
             QString("Le journal est plein (400 pages). Commencer le suivant ?"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal 2"));

    // Back on the full one, the blank search only says it, once asked already.
    f.dialogs.rowAnswers = {0}; // in the language's order: "Journal", then "Journal 2"
    f.dialogs.valueAnswers = {{"0:00"}};
    Trigger(f, "OpenLogbook");
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
    f.Find<QPushButton>("Rech")->click();
    // Still the one question from the start: neither reopening the full logbook nor the search
    // asked again.
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY(f.dialogs.LastMessage().startsWith("Le journal est plein (400 entrées)"));
}

void LogbooksTest::fullLogbookDeclinedAsksOnlyWhenOpenedAnew()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QMap<int, QStringList> entries;
    for (int p = 0; p < 400; ++p)
        entries.insert(p, {QStringLiteral("e%1").arg(p + 1)});
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(entries)));
    // A blank second logbook gives somewhere to go, so that Journal can be left and opened anew.
    // Opening it raises no question of its own.
    QVERIFY(test::WriteBytes(f.Folder() + "Autre.DON", test::LogbookBytes({})));
    // Stays false for the whole test, so the question asked at the end is declined too.
    f.dialogs.confirmAnswer = false;
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.questions.size(), 1);
    // Declined: the next starts do not ask.
    f.window->close();
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.questions.size(), 1);
    // The refusal is kept in the folder's settings, which is how it outlasts closing the window.
    QVERIFY(test::ReadBytes(f.Folder() + "Vantorix.INI").contains("NextLogbookDeclined=1"));
    // Opened anew from Open logbook: it asks again.
    f.dialogs.rowAnswers = {0}; // "Autre"
    f.dialogs.valueAnswers = {{"0:00"}};
    Trigger(f, "OpenLogbook");
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Autre"));
    QCOMPARE(f.dialogs.questions.size(), 1);
    f.dialogs.rowAnswers = {1}; // "Journal"
    f.dialogs.valueAnswers = {{"0:00"}};
    Trigger(f, "OpenLogbook");
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
    QCOMPARE(f.dialogs.questions.size(), 2);
    QVERIFY(f.dialogs.LastQuestion().startsWith("Le journal est plein"));
}

// The first line of the language file is the letter of the chosen language. French gives F;
// German, which has no label file in these tests, gives E just as English does.
void LogbooksTest::newFolderSpeaksTheSystemLanguage_data()
{
    QTest::addColumn<QLocale::Language>("system");
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QString>("dateCaption");
    QTest::newRow("French") << QLocale::French << QByteArray("F\r\nLOGO.JPG\r\n") << "Date";
    QTest::newRow("German") << QLocale::German << QByteArray("E\r\nLOGO.JPG\r\n") << "Date";
    QTest::newRow("English") << QLocale::English << QByteArray("E\r\nLOGO.JPG\r\n") << "Date";
}

void LogbooksTest::newFolderSpeaksTheSystemLanguage()
{
    QFETCH(QLocale::Language, system);
    QFETCH(QByteArray, languageFile);
    WindowFixture f;
    // Set before the start, because that is when a new folder gets its language. The default
    // locale belongs to the whole process, not to this fixture.
    QLocale::setDefault(QLocale(system));
    QVERIFY(f.Start());
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), languageFile);
    const bool french = languageFile.startsWith('F');
    QCOMPARE(f.window->findChild<QAction*>("Quit")->text(),
             french ? QString("&Quitter") : QString("&Quit"));
    // A folder that has its language keeps it, whatever the system's.
    f.window->close();
    // The opposite language is chosen on purpose: if the system were asked again, the file would
    // get the other letter and the last comparison would fail.
    QLocale::setDefault(QLocale(french ? QLocale::English : QLocale::French));
    QVERIFY(f.Start());
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), languageFile);
}

// Makes the main() that runs the tests. The .moc include is needed because the Q_OBJECT class is
// declared in a .cpp file; slots may still be defined after it, as the class is already complete.
QTEST_MAIN(LogbooksTest)
#include "tst_logbooks.moc"

// A full logbook that another follows in the chain never starts a new one:
// the window offers the one that follows, which becomes the logbook in use.
void LogbooksTest::fullLogbookThatAnotherFollowsGoesThere()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    QMap<int, QStringList> entries;
    for (int p = 0; p < 400; ++p)
        entries.insert(p, {QStringLiteral("e%1").arg(p + 1)});
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(entries)));
    QVERIFY(test::WriteBytes(f.Folder() + "Journal 3.DON", test::LogbookBytes({{0, {"later"}}})));
    // The carried total of 100:00 places Journal 3 after Journal in the chain, without any stored
    // link.
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix.INI",
                             "[Logbook Journal 3]\r\nCarriedTotal=100:00\r\n"));
    f.dialogs.confirmAnswer = true;
    QVERIFY(f.Start());
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY2(f.dialogs.FirstQuestion().contains("Journal 3"),
             qPrintable(f.dialogs.FirstQuestion()));
    QCOMPARE(f.dialogs.forms.size(), 0); // no new logbook asked for
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal 3"));
    QVERIFY(test::ReadBytes(Label(f, "F")).startsWith("Journal 3"));
    // Journal 2 is the name a new logbook would have been offered, so its absence confirms that
    // none was created.
    QVERIFY(!QFileInfo::exists(f.Folder() + "Journal 2.DON"));
}

// Another computer's versions of the folder's files are said once at start, kept as they are.
void LogbooksTest::conflictCopiesSaidOnceAtStart()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->close();
    const QString copy = f.Folder() + "Journal.sync-conflict-20260102-101500-ABCDEFG.DON";
    // The copy holds an entry, so when the table leaves it out, that is because of its name and
    // not because it is empty.
    QVERIFY(test::WriteBytes(copy, test::LogbookBytes({{0, {"elsewhere"}}})));
    const QByteArray bytes = test::ReadBytes(copy);
    QVERIFY(f.Start());
    // Messages add up over both starts. The first had no copy to report, so the single message
    // comes from the second.
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("Journal.sync-conflict-20260102-101500-ABCDEFG.DON"));
    QVERIFY(f.dialogs.FirstMessage().contains("Journal.DON"));
    // Never a logbook to open.
    Trigger(f, "OpenLogbook");
    QCOMPARE(f.dialogs.tables.size(), 1);
    // Only Journal is listed, although the copy has the .DON ending too.
    QCOMPARE(f.dialogs.tables.first().rows.size(), 1);
    // Checked last, so it covers both the start that reports the copy and the listing that passes
    // over it.
    QCOMPARE(test::ReadBytes(copy), bytes);
}
