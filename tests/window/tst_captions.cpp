// Edit > Captions…: the label files' captions changed in a table, written
// value by value, relabelled at once and undone as one step.
#include "support/window_fixture.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using test::WindowFixture;

namespace {

constexpr int French = 3;
constexpr int English = 4;

QTableWidget* Table(QDialog& dialog)
{
    return dialog.findChild<QTableWidget*>("CaptionTable");
}

void SetCaption(QDialog& dialog, int line, int column, const QString& text)
{
    Table(dialog)->item(line - 1, column)->setText(text);
}

void Save(QDialog& dialog)
{
    dialog.findChild<QPushButton*>("SaveCaptions")->click();
}

QString Message(QDialog& dialog)
{
    return dialog.findChild<QLabel*>("CaptionMessage")->text();
}

// Types into a cell's editor as the user does; returns what the editor holds.
QString TypeInto(QDialog& dialog, int line, int column, const QString& text)
{
    QTableWidget* const table = Table(dialog);
    table->setCurrentCell(line - 1, column);
    table->editItem(table->item(line - 1, column));
    auto* const editor = table->findChild<QLineEdit*>("CaptionEditor");
    if (!editor)
        return QStringLiteral("(no editor)");
    editor->selectAll();
    test::Type(editor, text);
    const QString typed = editor->text();
    // Return hands the text to the table and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate closes it by a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return typed;
}

// The file with line's value replaced, as a hand edit would leave it.
QByteArray WithValue(QByteArray file, const QByteArray& oldValue, const QByteArray& newValue)
{
    const qsizetype at = file.indexOf(oldValue);
    return file.replace(at, oldValue.size(), newValue);
}

} // namespace

class CaptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void savedValueByValueAndUndoneAsOneStep()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        const QByteArray french = test::ReadBytes(f.Folder() + "Vantorix_F.CFG");
        const QByteArray english = test::ReadBytes(f.Folder() + "Vantorix_E.CFG");
        f.dialogs.duringDialog = [](QDialog& dialog) {
            QTableWidget* const table = Table(dialog);
            QCOMPARE(table->rowCount(), 28);
            // What each line labels, and the values of both files side by side.
            QCOMPARE(table->item(3, 1)->text(), QString("Frame3"));
            QCOMPARE(table->item(1, 1)->text(), QString("Text14"));
            QCOMPARE(table->item(3, English)->text(), QString("Date"));
            QCOMPARE(table->item(26, English)->text(), QString("Français"));
            // The logbook's name and carried total are the logbook commands'.
            QCOMPARE(table->item(0, French)->text(), QString("Journal"));
            QVERIFY(!(table->item(0, French)->flags() & Qt::ItemIsEditable));
            QVERIFY(!(table->item(1, English)->flags() & Qt::ItemIsEditable));
            SetCaption(dialog, 4, French, "Date du vol   ");
            SetCaption(dialog, 21, English, "Print it");
            Save(dialog);
        };
        f.Find<QAction>("Captions")->trigger();
        QCOMPARE(f.dialogs.dialogsRun, QStringList{"CaptionsDialog"});
        // Only the values changed: padding, comments, line ends and the rest kept.
        const QByteArray frenchSaved = test::ReadBytes(f.Folder() + "Vantorix_F.CFG");
        QVERIFY(frenchSaved.contains("\r\nDate du vol"));
        QCOMPARE(frenchSaved.size(), french.size() + 7);
        QCOMPARE(frenchSaved.mid(frenchSaved.indexOf("Date du vol") + 11, 3),
                 french.mid(french.indexOf("\r\nDate") + 6, 3));
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_E.CFG"),
                 WithValue(english, "\r\nPrint  ", "\r\nPrint it  "));
        // Relabelled at once; the notice offers the undo.
        QCOMPARE(f.Find<QGroupBox>("Frame3")->title().trimmed(), QString("Date du vol"));
        QVERIFY(f.Find<QPushButton>("NoticeUndo")->isVisible());

        f.Find<QAction>("Undo")->trigger();
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"), french);
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_E.CFG"), english);
        QCOMPARE(f.Find<QGroupBox>("Frame3")->title().trimmed(), QString("Date"));
        f.Find<QAction>("Redo")->trigger();
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"), frenchSaved);
        QCOMPARE(f.Find<QGroupBox>("Frame3")->title().trimmed(), QString("Date du vol"));

        // Changed by another program since: nothing is undone, and that is said.
        const QByteArray edited = WithValue(frenchSaved, "Date du vol", "Jour");
        QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_F.CFG", edited));
        f.dialogs.messages.clear();
        f.Find<QAction>("Undo")->trigger();
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"), edited);
        QVERIFY2(f.dialogs.FirstMessage().contains("Vantorix_F.CFG"),
                 qPrintable(f.dialogs.FirstMessage()));
    }

    void refusedWhereTyped()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        // The English file saved as UTF-8 by a modern editor holds any character.
        const QByteArray english = WithValue(test::ReadBytes(f.Folder() + "Vantorix_E.CFG"),
                                             "Fran\xe7"
                                             "ais",
                                             "Fran\xc3\xa7"
                                             "ais");
        QVERIFY(test::WriteBytes(f.Folder() + "Vantorix_E.CFG", english));
        const QByteArray french = test::ReadBytes(f.Folder() + "Vantorix_F.CFG");
        f.dialogs.duringDialog = [](QDialog& dialog) {
            QCOMPARE(TypeInto(dialog, 3, French, "Vol;1"), QString("Vol1"));
            QVERIFY2(Message(dialog).contains(";"), qPrintable(Message(dialog)));
            // Turned away whole: the keystroke leaves the caption as it was.
            QCOMPARE(TypeInto(dialog, 3, French, QString::fromUtf8("Ω")), QString("Vol1"));
            QVERIFY2(Message(dialog).contains(QString::fromUtf8("Ω")), qPrintable(Message(dialog)));
            QCOMPARE(TypeInto(dialog, 3, English, QString::fromUtf8("Ω log")),
                     QString::fromUtf8("Ω log"));
            Save(dialog);
        };
        f.Find<QAction>("Captions")->trigger();
        QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"),
                 WithValue(french, "Mon carnet", "Vol1"));
        const QByteArray saved = test::ReadBytes(f.Folder() + "Vantorix_E.CFG");
        QVERIFY(saved.startsWith(english.left(english.indexOf("My logbook"))));
        QVERIFY(saved.contains("\xce\xa9 log     "));
    }

    // One label file only: the other column is offered empty and its file
    // is made only when something is written in it.
    void otherFileMadeOnlyWhenFilled()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        QVERIFY(QFile::remove(f.Folder() + "Vantorix_E.CFG"));
        f.dialogs.duringDialog = [](QDialog& dialog) {
            QVERIFY2(Message(dialog).contains("Vantorix_E.CFG"), qPrintable(Message(dialog)));
            QCOMPARE(Table(dialog)->item(3, English)->text(), QString());
            // What lines 1 and 2 of the new file would say.
            QCOMPARE(Table(dialog)->item(0, English)->text(), QString("Journal"));
            QCOMPARE(Table(dialog)->item(1, English)->text(), QString("0:00"));
            SetCaption(dialog, 3, French, "Mon carnet");
            Save(dialog);
        };
        f.Find<QAction>("Captions")->trigger();
        QVERIFY(!QFileInfo::exists(f.Folder() + "Vantorix_E.CFG"));
        QCOMPARE(f.Find<QLabel>("Label1")->text().trimmed(), QString("Mon carnet"));

        f.dialogs.duringDialog = [](QDialog& dialog) {
            SetCaption(dialog, 3, English, "My flights");
            Save(dialog);
        };
        f.Find<QAction>("Captions")->trigger();
        const QByteArray made = test::ReadBytes(f.Folder() + "Vantorix_E.CFG");
        QVERIFY2(made.startsWith("Journal               ; name of the logbook"), made.constData());
        QVERIFY(made.contains("\r\n0:00                  ; total carried"));
        QVERIFY(made.contains("\r\nMy flights            ; title"));
        QVERIFY(made.contains("\r\nDate                  ;"));
        f.Find<QAction>("Undo")->trigger();
        QVERIFY(!QFileInfo::exists(f.Folder() + "Vantorix_E.CFG"));
    }

    // A file that refuses writing: said in the dialog, which keeps what was
    // typed; neither file changes, and a second try saves.
    void unwritableFileSaidNothingLost()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        const QString englishPath = f.Folder() + "Vantorix_E.CFG";
        const QByteArray french = test::ReadBytes(f.Folder() + "Vantorix_F.CFG");
        if (!test::MakeReadOnly(englishPath)) {
            test::MakeWritable(englishPath);
            QSKIP("files cannot be made read-only here");
        }
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            SetCaption(dialog, 3, French, "Mon carnet");
            SetCaption(dialog, 3, English, "My flights");
            Save(dialog);
            QVERIFY(dialog.result() != QDialog::Accepted);
            QVERIFY2(Message(dialog).contains("Vantorix_E.CFG"), qPrintable(Message(dialog)));
            QCOMPARE(test::ReadBytes(f.Folder() + "Vantorix_F.CFG"), french);
            QCOMPARE(Table(dialog)->item(2, English)->text(), QString("My flights"));
            test::MakeWritable(englishPath);
            Save(dialog);
        };
        f.Find<QAction>("Captions")->trigger();
        test::MakeWritable(englishPath);
        QVERIFY(test::ReadBytes(englishPath).contains("\r\nMy flights "));
        QVERIFY(test::ReadBytes(f.Folder() + "Vantorix_F.CFG").contains("\r\nMon carnet "));
    }
};

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
