// The command table: the menu bar above the form, the keys and buttons that
// trigger the same commands, and what the program sets never running one.
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using test::WindowFixture;

class CommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void menuBarAboveAnUnchangedForm();
    void menusSpeakTheCurrentLanguage();
    void menuItemsRunTheButtonsCommands();
    void quitSavesAsACloseDoes();
    void aboutNamesVersionAndLicence();
    void valuesSetByTheProgramRunNothing();
    void noMnemonicTwiceInAMenu();
    void noCommandWarns();
};

void CommandsTest::menuBarAboveAnUnchangedForm()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QWidget* const canvas = f.Find("Form1Canvas");
    QMenuBar* const bar = f.window->menuBar();
    // The form is 11880 x 8595 twips, 15 twips to a pixel; only the menu bar is added, above it.
    QCOMPARE(canvas->size(), QSize(792, 573));
    QCOMPARE(canvas->mapTo(f.window.get(), QPoint(0, 0)).y(), bar->height());
    QCOMPARE(f.window->height(), bar->height() + canvas->height());
    QCOMPARE(f.window->width(), canvas->width());
}

void CommandsTest::menusSpeakTheCurrentLanguage()
{
    WindowFixture f;
    QVERIFY(f.Start());
    const auto titles = [&f] {
        QStringList texts;
        for (QAction* menu : f.window->menuBar()->actions())
            texts.append(menu->text());
        return texts;
    };
    QCOMPARE(titles(),
             QStringList({"&Fichier", QString::fromUtf8("É&dition"), "&Affichage", "A&ide"}));
    QCOMPARE(f.window->findChild<QAction*>("Quit")->text(), QString("&Quitter"));
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(titles(), QStringList({"&File", "&Edit", "&View", "&Help"}));
    QCOMPARE(f.window->findChild<QAction*>("Quit")->text(), QString("&Quit"));
    QCOMPARE(f.window->findChild<QAction*>("Quit")->shortcut(), QKeySequence("Ctrl+Q"));
}

void CommandsTest::menuItemsRunTheButtonsCommands()
{
    WindowFixture f;
    // Entry indexes count from 0 here, while the Record box counts from 1: index 6 is shown as "7
    // ".
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON",
                             test::LogbookBytes({{0, {"first"}}, {6, {"seventh"}}})));
    QVERIFY(f.Start());
    QTest::keyClicks(f.Box("Text2"), "08:00");
    QTest::keyClicks(f.Box("Text3"), "09:15");
    // Edit > Calculate and refresh does what the button does.
    f.window->findChild<QAction*>("Refresh")->trigger();
    QCOMPARE(f.Box("Text8")->text(), QString("01:15"));
    // Read from the file without leaving the entry: the refresh saves as well as calculates 09:15
    // - 08:00.
    QCOMPARE(test::StoredField(f.Folder(), 0, 13), QString("01:15"));
    // Find puts the cursor in the search box; Find next searches the last text.
    f.window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Focus starts in another box, so that Find has to move it.
    f.Box("Text1")->setFocus();
    f.window->findChild<QAction*>("Find")->trigger();
    QCOMPARE(QApplication::focusWidget(), f.Box("Text12"));
    f.Box("Text12")->setText("SEVENTH");
    f.Find<QPushButton>("Rech")->click();
    QCOMPARE(f.Box("Record")->text(), QString("7 "));
    // Back to the first entry: otherwise "7 " would still be there from the button's search and
    // prove nothing about FindNext.
    test::ScrollTo(f.Bar("HScroll1"), 0);
    f.window->findChild<QAction*>("FindNext")->trigger();
    QCOMPARE(f.Box("Record")->text(), QString("7 "));
    QVERIFY(f.dialogs.messages.isEmpty());
}

void CommandsTest::quitSavesAsACloseDoes()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // A window never shown is not visible either, so without this the check after Quit would pass
    // whatever Quit did.
    f.window->show();
    QTest::keyClicks(f.Box("Text4"), "kept");
    f.window->findChild<QAction*>("Quit")->trigger();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("kept"));
}

void CommandsTest::aboutNamesVersionAndLicence()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->findChild<QAction*>("About")->trigger();
    // Stops the test here if nothing was recorded, before first() is called on an empty list.
    QCOMPARE(f.dialogs.abouts.size(), 1);
    QVERIFY(f.dialogs.abouts.first().contains("Vantorix 1."));
    QVERIFY(f.dialogs.abouts.first().contains("GPL-3.0-or-later"));
}

void CommandsTest::valuesSetByTheProgramRunNothing()
{
    WindowFixture f;
    QVERIFY(f.Start());
    // Both files are read after Start(), so anything the start itself writes does not count as a
    // change.
    const QByteArray entries = test::ReadBytes(f.Folder() + "Journal.DON");
    const QByteArray flags = test::ReadBytes(f.Folder() + "Vantorix.IMP");
    // An unsaved edit makes a stray move visible: it would save "typed" to the file and show entry
    // 6 in place of entry 1.
    QTest::keyClicks(f.Box("Text1"), "typed");
    // Values set from code, not by the user: no move, no save.
    f.Bar("HScroll1")->setValue(5);
    f.Check("ImpYN")->setChecked(true);
    f.Check("ImpT")->setChecked(true);
    QCOMPARE(f.Box("Record")->text(), QString("1 "));
    QCOMPARE(f.Box("Text1")->text(), QString("typed"));
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), entries);
    QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix.IMP"), flags);
}

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"

// Alt and a letter reach one item of a menu, in both languages: no mnemonic twice.
void CommandsTest::noMnemonicTwiceInAMenu()
{
    WindowFixture f;
    QVERIFY(f.Start());
    for (int language = 0; language < 2; ++language) {
        const auto mnemonic = [](const QString& text) {
            const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
            return at < 0 ? QChar() : text.at(at + 1).toLower();
        };
        QSet<QChar> bar;
        for (QAction* item : f.window->menuBar()->actions()) {
            const QChar key = mnemonic(item->text());
            QVERIFY2(key.isNull() || !bar.contains(key), qPrintable(item->text()));
            bar.insert(key);
            QSet<QChar> taken;
            for (QAction* action : item->menu()->actions()) {
                if (action->isSeparator())
                    continue;
                const QChar letter = mnemonic(action->text());
                QVERIFY2(!letter.isNull(), qPrintable(action->text()));
                QVERIFY2(!taken.contains(letter), qPrintable(item->text() + ": " + action->text()));
                taken.insert(letter);
            }
        }
        f.Find<QPushButton>("Command2")->click();
    }
}

namespace {

QStringList g_warnings; // what the program's code said on standard error

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // The platform's own words are set aside: the offscreen plugin, a
    // missing runtime folder, the font configuration.
    if (type == QtDebugMsg || type == QtInfoMsg || text.contains("This plugin does not support") ||
        text.contains("XDG_RUNTIME_DIR") || text.contains("Fontconfig") ||
        text.contains("QPainter::begin"))
        return;
    g_warnings.append(text);
}

} // namespace

// Every command of the window, each answered as a user who cancels would:
// none makes the program's code warn on standard error.
void CommandsTest::noCommandWarns()
{
    qputenv("VANTORIX_EDITOR", "true");
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    g_warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(KeepWarnings);
    QStringList run;
    for (QAction* action : f.window->actions()) {
        const QString name = action->objectName();
        if (name == "Quit" || name.isEmpty())
            continue;
        run.append(name);
        action->trigger();
        // The label file handed to an editor: the user comes back at once.
        if (auto* reload = f.window->findChild<QAction*>("ReloadLabels"))
            reload->trigger();
        QCoreApplication::processEvents();
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != f.window.get() && other->isVisible())
                other->close();
    }
    f.window->findChild<QAction*>("Quit")->trigger();
    qInstallMessageHandler(before);
    qunsetenv("VANTORIX_EDITOR");
    QVERIFY(run.size() > 40);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}
