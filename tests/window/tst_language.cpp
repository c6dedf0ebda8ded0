// Switching the language, editing the label file with an editor, and the help.
#include "support/window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using test::WindowFixture;

namespace {

// A label file naming a logbook and a carried total, with captions "<letter> <line>".
QByteArray LabelFile(const QByteArray& logbook, const QByteArray& carried, const QByteArray& letter)
{
    QByteArray bytes = logbook + " ; name\r\n" + carried + " ; carried\r\n";
    for (int n = 3; n <= 28; ++n)
        bytes += letter + " " + QByteArray::number(n) + "\r\n";
    return bytes;
}

// An editor for the tests: a script that runs the shell commands on the file it is given ($1).
QString Editor(const WindowFixture& f, const QByteArray& commands)
{
    // The script stands in the fixture's own folder, and the path returned is what the tests put
    // into VANTORIX_EDITOR. The commands must quote "$1", since the folder's path may hold spaces.
    const QString path = f.Folder() + "editor.sh";
    test::WriteBytes(path, "#!/bin/sh\n" + commands + "\n");
    // A file just written has no execute permission, and without it the script could not be
    // started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Sets the editor's command for the length of a scope. It must be built before Command3 is
// clicked. The destructor removes the variable even when a failed check returns early, so no later
// test inherits the editor; a value set before the test run is not put back.
class EditorVariable
{
public:
    explicit EditorVariable(const QString& command)
    {
        qputenv("VANTORIX_EDITOR", command.toLocal8Bit());
    }
    ~EditorVariable() { qunsetenv("VANTORIX_EDITOR"); }
};

// The help is a window of its own, so it is looked for among the top-level widgets and not below
// the logbook window. A help that is hidden does not count; with none visible the result is null,
// which callers check before using it.
QTextBrowser* HelpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "HelpBrowser" && widget->isVisible())
            return qobject_cast<QTextBrowser*>(widget);
    }
    return nullptr;
}

} // namespace

// Each test builds its own WindowFixture and the class has no fields, so the tests can run alone
// or in any order.
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void switchingTwiceReturnsToTheFirstLanguage();
    void languageLineNeitherEnglishNorFrenchSwitchesToEnglish();
    void missingLanguageFileSwitchesFromTheLanguageShown();
    void missingLabelFileKeepsEverything();
    // Qt Test pairs a slot with its rows by name, so a slot and its _data twin must be renamed
    // together.
    void otherLabelFileNamingAnotherLogbook_data();
    void otherLabelFileNamingAnotherLogbook();
    void editedLabelFileOpensTheLogbookItNames_data();
    void editedLabelFileOpensTheLogbookItNames();
    void logbookThatCannotBeOpenedKeepsTheOldOne();
    void logbookThatCannotBeOpenedIsToldAsSuch();
    void editorThatCannotStartChangesNothing_data();
    void editorThatCannotStartChangesNothing();
    void reloadNowWhileTheEditorRuns();
    void noticeUndoWaitsForTheLabelEdit();
    void helpInTheCurrentLanguage();
};

void LanguageTest::switchingTwiceReturnsToTheFirstLanguage()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    // Both files name the same logbook, so the switch raises no question. Only the letter and the
    // carried total differ, and these are what the checks below tell apart.
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", LabelFile("Journal", "1:00", "F")));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_E.CFG", LabelFile("Journal", "20:30", "E")));
    QVERIFY(f.Start());
    // The box shows the total with a space before it: "1:00" in the file reads " 1:00" here, and
    // "20:30" reads " 20:30".
    QCOMPARE(f.Box("Text14")->text(), QString(" 1:00"));
    auto* const language = f.Find<QPushButton>("Command2");
    language->click();
    // Only the language line may change; the logo's line after it has to survive each rewrite.
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("E\r\nLOGO.JPG\r\n"));
    QCOMPARE(f.Find<QPushButton>("Rech")->text(), QString("E 23"));
    QCOMPARE(f.Find<QGroupBox>("Frame3")->title(), QString("E 4"));
    QCOMPARE(f.Box("Text14")->text(), QString(" 20:30"));
    language->click();
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
    QCOMPARE(f.Find<QPushButton>("Rech")->text(), QString("F 23"));
    QCOMPARE(f.Box("Text14")->text(), QString(" 1:00"));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void LanguageTest::languageLineNeitherEnglishNorFrenchSwitchesToEnglish()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // The file is changed after the start, so the click meets a language line that the window has
    // not loaded.
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "Deutsch\r\nLOGO.JPG\r\n"));
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("E\r\nLOGO.JPG\r\n"));
    QCOMPARE(f.Find<QPushButton>("Command2")->text(), QString::fromUtf8("Français"));
}

// With no language file, the switch goes by what the window shows: English is shown, so French is
// next. Treating a missing file like the unknown line of the test above would give English again
// and fail here.
void LanguageTest::missingLanguageFileSwitchesFromTheLanguageShown()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Find<QPushButton>("Command2")->click(); // English
    QVERIFY(QFile::remove(f.Folder() + "LANGLOGO.CFG"));
    f.Find<QPushButton>("Command2")->click();
    // The file is made anew with both its lines, the logo's included.
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
    QCOMPARE(f.Find<QPushButton>("Command2")->text(), QString("English"));
}

void LanguageTest::missingLabelFileKeepsEverything()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(QFile::remove(f.Folder() + "Vantorix_E.CFG"));
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("Vantorix_E.CFG"));
    // The language file still says F, so the next start does not look for the label file that is
    // gone. A switch that wrote the language before loading the labels would fail here.
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
    QCOMPARE(f.Find<QPushButton>("Command2")->text(), QString("English"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
}

void LanguageTest::otherLabelFileNamingAnotherLogbook_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("edited");     // the position of the entry typed into before the switch
    QTest::addColumn<QString>("answer"); // to the question which logbook stands
    // clang-format off
    QTest::newRow("that exists, switched to: it is opened")           << true  << 3 << "switch";
    // Position 0 is a case of its own: the logbook switched to also opens at entry 1, so the
    // scroll bar's value does not change. A save that relied on the bar moving would lose this
    // edit.
    QTest::newRow("that exists, from entry 1: its edit is saved")     << true  << 0 << "switch";
    QTest::newRow("that exists, this one kept: that file names it")   << true  << 3 << "keep";
    QTest::newRow("that exists, the question left: nothing changes")  << true  << 3 << "leave";
    // The answer is empty because no question is asked when the other logbook has no file.
    QTest::newRow("that does not exist: nothing is created")          << false << 3 << "";
    // clang-format on
}

void LanguageTest::otherLabelFileNamingAnotherLogbook()
{
    QFETCH(bool, exists);
    QFETCH(int, edited);
    QFETCH(QString, answer);
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "LANGLOGO.CFG", "F\r\nLOGO.JPG\r\n"));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", LabelFile("Journal", "0:00", "F")));
    QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_E.CFG", LabelFile("Travels", "0:00", "E")));
    if (exists)
        QVERIFY(
            test::WriteBytes(f.Folder() + "Travels.DON", test::LogbookBytes({{0, {"abroad"}}})));
    QVERIFY(f.Start());
    // The move comes before the typing, so the text belongs to the entry at this position and is
    // still unsaved when the language is switched.
    test::ScrollTo(f.Bar("HScroll1"), edited);
    QTest::keyClicks(f.Box("Text1"), "fourth");
    // Both answers are set before the click, because the question is asked and answered within it.
    // Choosing first means keeping the logbook that is open; with neither flag set the other one
    // is opened.
    f.dialogs.chooseFirst = answer == "keep";
    f.dialogs.leaveQuestion = answer == "leave";
    f.Find<QPushButton>("Command2")->click();
    // Never a silent switch: the user was asked which logbook stands.
    QCOMPARE(f.dialogs.questions.size(), exists ? 1 : 0);
    if (exists)
        QVERIFY(f.dialogs.FirstQuestion().contains("Travels"));
    // Keeping the logbook still changes the language: "keep" counts as switched, and only "leave"
    // or a logbook without a file stays in French.
    const bool switched = exists && answer != "leave";
    QCOMPARE(f.Find<QPushButton>("Rech")->text(), switched ? QString("E 23") : QString("F 23"));
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"),
             QByteArray(switched ? "E\r\nLOGO.JPG\r\n" : "F\r\nLOGO.JPG\r\n"));
    if (answer == "switch") {
        // The edit went into the logbook it was typed in, whatever its entry.
        QCOMPARE(test::StoredField(f.Folder(), edited, 1), QString("fourth"));
        QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Travels"));
        // The logbook just opened starts at entry 1, even when the edit was made at position 3.
        QCOMPARE(f.Bar("HScroll1")->value(), 0);
        QCOMPARE(f.Box("Text1")->text(), QString("abroad"));
        QVERIFY(f.dialogs.messages.isEmpty());
    } else if (answer == "keep") {
        // The other file names this logbook now, its other bytes as they were.
        QByteArray expected = LabelFile("Travels", "0:00", "E");
        // "Travels" and "Journal" both have seven letters, so replacing the first seven bytes
        // changes the name and nothing else.
        expected.replace(0, 7, "Journal");
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_E.CFG"), expected);
        QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
        // The logbook stays open at the same entry, and its edit is in the file all the same.
        QCOMPARE(f.Bar("HScroll1")->value(), edited);
        QCOMPARE(test::StoredField(f.Folder(), edited, 1), QString("fourth"));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.FirstMessage().contains("Vantorix_E.CFG"));
    } else if (answer == "leave") {
        QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_E.CFG"), LabelFile("Travels", "0:00", "E"));
    } else {
        QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
        QCOMPARE(f.Box("Text1")->text(), QString("fourth"));
        QCOMPARE(f.dialogs.messages.size(), 1);
        // It names the label file, the logbook it names, and the way on.
        QVERIFY(f.dialogs.FirstMessage().contains("Travels"));
        QVERIFY(f.dialogs.FirstMessage().contains("Vantorix_E.CFG"));
        QVERIFY(f.dialogs.FirstMessage().contains("Journal"));
        QVERIFY(!QFileInfo::exists(f.Folder() + "Travels.DON"));
        // The next start opens the same logbook, in the same language.
        QVERIFY(f.window->close());
        // The old window is destroyed before the second start, so what is checked next comes from
        // the files and not from what the window remembered.
        f.window.reset();
        QVERIFY(f.Start());
        QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
        QVERIFY(!QFileInfo::exists(f.Folder() + "Travels.DON"));
    }
}

void LanguageTest::editedLabelFileOpensTheLogbookItNames_data()
{
    QTest::addColumn<int>("edited"); // the position of the entry typed into before the edit
    QTest::newRow("from entry 5") << 4;
    QTest::newRow("from entry 1: its edit is saved") << 0;
}

void LanguageTest::editedLabelFileOpensTheLogbookItNames()
{
    QFETCH(int, edited);
    WindowFixture f;
    QVERIFY(f.Start());
    // The pattern .* also takes the carriage return at the line's end, so each replacement puts \r
    // back and the file keeps its line ends.
    const EditorVariable editor(
        Editor(f, "sed -i -e '1s/.*/Voyages ; name\\r/' -e '2s/.*/10:00\\r/' \"$1\""));
    test::ScrollTo(f.Bar("HScroll1"), edited);
    QTest::keyClicks(f.Box("Text1"), "fifth");
    f.Find<QPushButton>("Command3")->click();
    // Entry 1 is shown while the editor has the file; nothing else can run.
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
    // The edit is stored before the editor is done: with position 4 the bar has gone from 4 to 0,
    // and "fifth" is already in the file.
    QCOMPARE(test::StoredField(f.Folder(), edited, 1), QString("fifth"));
    QVERIFY(!f.Box("Text1")->isEnabled());
    QVERIFY(!f.Bar("HScroll1")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("Rech")->isEnabled());
    QVERIFY(f.Find("EditorWait")->isVisible());

    QTRY_COMPARE(f.Find<QLabel>("Label3")->text(), QString("Voyages"));
    QVERIFY(!f.Find("EditorWait")->isVisible());
    QVERIFY(f.Box("Text1")->isEnabled());
    // Unlike a switch of language, an edited name creates its logbook: 401 entries of 15 records
    // of 109 bytes, 655,635 zero bytes in all.
    QCOMPARE(test::ReadBytes(f.Folder() + "Voyages.DON"), QByteArray(401 * 15 * 109, '\0'));
    QVERIFY(f.IsEntryEmpty());
    QCOMPARE(f.Box("Total")->text(), QString(" 0:00"));
    QCOMPARE(f.Box("Text14")->text(), QString(" 10:00"));
    // The logbook is named here because Voyages is the open one by now, while the edit belongs in
    // Journal.
    QCOMPARE(test::StoredField(f.Folder(), edited, 1, "Journal"), QString("fifth"));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void LanguageTest::logbookThatCannotBeOpenedKeepsTheOldOne()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text1"), "kept");
    // The sed command uses | as its delimiter, since the new name holds a slash.
    const EditorVariable editor(Editor(f, "sed -i '1s|.*|../outside ; name\\r|' \"$1\""));
    f.Find<QPushButton>("Command3")->click();
    QTRY_VERIFY(f.Box("Text1")->isEnabled());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("../outside"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
    QCOMPARE(f.Box("Text1")->text(), QString("kept"));
    QVERIFY(!QFileInfo::exists(f.Folder() + "../outside.DON"));
    // The old logbook is still the open one.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    // Going to entry 2 and back fills the box again, so the last check does not merely read text
    // left standing in it.
    test::ScrollTo(f.Bar("HScroll1"), 0);
    QCOMPARE(f.Box("Text1")->text(), QString("kept"));
}

void LanguageTest::logbookThatCannotBeOpenedIsToldAsSuch()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(QDir(f.Folder()).mkdir("Voyages.DON")); // a folder in the logbook's place
    const EditorVariable editor(Editor(f, "sed -i '1s|.*|Voyages ; name\\r|' \"$1\""));
    f.Find<QPushButton>("Command3")->click();
    QTRY_VERIFY(f.Box("Text1")->isEnabled());
    QCOMPARE(f.dialogs.messages.size(), 1);
    // The program carries on with the open logbook, and says so.
    QVERIFY2(f.dialogs.FirstMessage().contains("Le journal ouvert reste affiché"),
             qPrintable(f.dialogs.FirstMessage()));
    // The message gives the reason too: a folder has the logbook's name.
    QVERIFY(f.dialogs.FirstMessage().contains("un dossier"));
    QCOMPARE(f.Find<QLabel>("Label3")->text(), QString("Journal"));
}

void LanguageTest::editorThatCannotStartChangesNothing_data()
{
    QTest::addColumn<QString>("command"); // VANTORIX_EDITOR; FOLDER is the working folder
    QTest::addColumn<bool>("started");    // the editor's program started, and ended badly
    QTest::addColumn<QString>("said");    // in the program's own words, in French
    QTest::newRow("a program that does not exist")
        << "FOLDER/no such editor" << false << "est introuvable ou ne peut pas être exécuté";
    QTest::newRow("empty quotes") << "\"\"" << false << "ne contient pas de commande";
    QTest::newRow("a lone quote") << "\"" << false << "ne contient pas de commande";
    // The command false does nothing but end with code 1, so here the start succeeds and only the
    // exit code tells of the failure.
    QTest::newRow("a program that fails at once")
        << "false" << true << "false a rendu le code de sortie 1";
}

void LanguageTest::editorThatCannotStartChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, started);
    QFETCH(QString, said);
    WindowFixture f;
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text1"), "kept");
    const EditorVariable editor(QString(command).replace("FOLDER/", f.Folder()));
    f.Find<QPushButton>("Command3")->click();
    // Only a program that did start ends later, so only that row waits. In the others the message
    // has to be there as soon as the click returns.
    if (started)
        QTRY_VERIFY(!f.Find("EditorWait")->isVisible());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.FirstMessage().contains("VANTORIX_EDITOR"));
    // No text of the system's, which speaks the system's language.
    QVERIFY2(f.dialogs.FirstMessage().contains(said), qPrintable(f.dialogs.FirstMessage()));
    QVERIFY(!f.dialogs.FirstMessage().contains("No such file"));
    QVERIFY(f.Box("Text1")->isEnabled());
    QVERIFY(!f.Find("EditorWait")->isVisible());
    // The edit of entry 1 is in its file, and the program goes on.
    QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("kept"));
    QVERIFY(f.window->close());
}

void LanguageTest::reloadNowWhileTheEditorRuns()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // The sleep keeps the editor running after its change is in the file, which leaves time to
    // press ReloadNow.
    const EditorVariable editor(Editor(f, "sed -i '3s/.*/Edited title\\r/' \"$1\"; sleep 1"));
    f.Find<QPushButton>("Command3")->click();
    QTRY_COMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG").left(7), QByteArray("Journal"));
    // The reload must not come before the script has written, or it would read the old title.
    QTRY_VERIFY(test::ReadBytes(f.Folder() + "Vantorix_F.CFG").contains("Edited title"));
    f.Find<QPushButton>("ReloadNow")->click();
    QCOMPARE(f.Find<QLabel>("Label1")->text(), QString("Edited title"));
    QVERIFY(f.Box("Text1")->isEnabled());
    // This is typed while the script should still be asleep. If the editor's end loaded the labels
    // and the entry a second time, the text could be lost, and the stored field below would show
    // it. The wait of 1200 ms outlasts the script's one second.
    QTest::keyClicks(f.Box("Text4"), "typed");
    // The editor ending later changes nothing more; closing saves as always.
    QTest::qWait(1200);
    QVERIFY(f.window->close());
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("typed"));
}

// While the label file is in the editor, the notice's Undo waits, as every
// command but the help does.
void LanguageTest::noticeUndoWaitsForTheLabelEdit()
{
    WindowFixture f;
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"first"}}, {1, {"second"}}})));
    QVERIFY(f.Start());
    // With Efface1 unticked, Efface deletes the entry and the next ones move up, so "second" comes
    // to stand at position 0.
    test::SetChecked(f.Check("Efface1"), false);
    f.Find<QPushButton>("Efface")->click(); // entry 1 deleted, the notice says so
    const QByteArray deleted = test::ReadBytes(f.Folder() + "Journal.DON");
    QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("second"));
    const EditorVariable editor(Editor(f, "sleep 1"));
    f.Find<QPushButton>("Command3")->click();
    QVERIFY(f.Find("EditorWait")->isVisible());
    f.Find<QPushButton>("NoticeUndo")->click();
    // An undo that ran would bring "first" back and change these bytes.
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), deleted);
    // ReloadNow ends the wait while the script is still asleep.
    f.Find<QPushButton>("ReloadNow")->click();
    QVERIFY(!f.Find("EditorWait")->isVisible());
    QTest::qWait(1200); // the editor ends
    QVERIFY(f.window->close());
}

void LanguageTest::helpInTheCurrentLanguage()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.Find<QPushButton>("Command1")->click();
    QTextBrowser* help = HelpWindow();
    QVERIFY(help);
    QCOMPARE(help->source(), QUrl("qrc:/help/help_F.html"));
    // Closing the logbook window ends the program, the help open or not.
    QVERIFY(!help->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(
        help->toPlainText().contains(QString::fromUtf8("Les 28 lignes du fichier de libellés")));
    f.Find<QPushButton>("Command2")->click();
    // The help window opened earlier may be the active one, and F1 has to reach the logbook
    // window.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.Box("Text1"), Qt::Key_F1);
    // The window is looked up again, so the test does not depend on the help being the same object
    // in both languages.
    help = HelpWindow();
    QVERIFY(help);
    QCOMPARE(help->source(), QUrl("qrc:/help/help_E.html"));
    QVERIFY(help->toPlainText().contains("The 28 lines of the label file"));
    // Titled apart from the logbook window, and closed by Escape.
    QCOMPARE(help->windowTitle(), QString::fromUtf8("Vantorix help — Vantorix"));
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

// The plain Qt Test main is enough here, since this program never starts itself again as a child.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
