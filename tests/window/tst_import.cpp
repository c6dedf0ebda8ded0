// Importing a CSV from the window: what the user is asked, the entries
// written, the copy made first, and undo taking the whole import back.
#include "support/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using test::WindowFixture;

namespace {

QByteArray Files(const WindowFixture& f)
{
    return test::ReadBytes(f.Folder() + "Journal.DON") + '|' +
           test::ReadBytes(f.Folder() + "Vantorix.IMP");
}

void Import(WindowFixture& f, const QString& file)
{
    f.dialogs.openFileAnswers = {file};
    f.window->findChild<QAction*>("ImportCsv")->trigger();
}

} // namespace

class ImportTest : public QObject
{
    Q_OBJECT

private slots:
    // Entry 2 is not blank: the rows go into entries 1, 3 and 4, after the
    // user has seen where and what is left out; one undo takes them all back.
    void importedAfterAskingAndUndoneInOneStep()
    {
        WindowFixture f;
        QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes({{1, {"kept"}}})));
        QVERIFY(f.Start());
        const QByteArray before = Files(f);
        QVERIFY(test::WriteBytes(f.Folder() + "in.csv",
                                 "Date;Lieu;Début;Fin;Imprimer Oui/Non\r\n"
                                 "05/04/2024;Lyon;8:00;9:30;1\r\n"
                                 "06/04/2024;Nice;;;0\r\n"
                                 "07/04/2024;\xE2\x86\x92;;;0\r\n" // cannot be stored
                                 "08/04/2024;Paris;;;\r\n"));
        f.dialogs.confirmAnswer = false;
        Import(f, f.Folder() + "in.csv");
        QCOMPARE(f.dialogs.questions.size(), 1);
        const QString question = f.dialogs.questions.first();
        QVERIFY2(question.contains("3 ligne(s) vont dans les pages vides 1, 3–4."),
                 qPrintable(question));
        QVERIFY(
            question.contains("ligne 4, Lieu : le caractère « → » (U+2192) ne peut pas être enregistré"));
        QCOMPARE(Files(f), before); // declined: nothing written

        f.dialogs.confirmAnswer = true;
        Import(f, f.Folder() + "in.csv");
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Lyon"));
        QCOMPARE(test::StoredField(f.Folder(), 0, 13), QString("01:30"));
        QCOMPARE(test::StoredFlag(f.Folder(), 0), 1);
        QCOMPARE(test::StoredField(f.Folder(), 1, 1), QString("kept"));
        QCOMPARE(test::StoredField(f.Folder(), 2, 4), QString("Nice"));
        QCOMPARE(test::StoredField(f.Folder(), 3, 4), QString("Paris"));
        QCOMPARE(f.Box("Text4")->text(), QString("Lyon")); // the first entry filled is shown
        QCOMPARE(f.Box("Text14")->text().trimmed(), QString("1:30"));
        QVERIFY(f.Find<QLabel>("NoticeText")->text().contains("3 ligne(s) importée(s)"));
        // The notice grows to its text: shown whole.
        auto* const notice = f.Find<QLabel>("NoticeText");
        QVERIFY(notice->toolTip().isEmpty());
        QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width());
        QVERIFY(notice->text().endsWith(notice->accessibleName().right(5)));
        // The logbook as it was is kept in BACKUP and offered among the copies.
        QCOMPARE(test::ReadBytes(f.Folder() + "BACKUP/Journal-before-import.DON"),
                 before.left(before.indexOf('|')));

        f.window->findChild<QAction*>("Undo")->trigger();
        QCOMPARE(Files(f), before);
        f.window->findChild<QAction*>("Redo")->trigger();
        QCOMPARE(test::StoredField(f.Folder(), 3, 4), QString("Paris"));
    }

    // A file that is not a logbook's CSV is refused with one message, and nothing changes.
    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("third language")
            << QByteArray("Fecha,Lugar\n1,2\n") << "ne nomme aucune colonne";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10)
                                << "n'est pas un fichier texte";
        QTest::newRow("unbalanced quotes") << QByteArray("Date\n\"x\n") << "jamais fermé";
    }

    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        WindowFixture f;
        QVERIFY(f.Start());
        const QByteArray before = Files(f);
        QVERIFY(test::WriteBytes(f.Folder() + "in.csv", bytes));
        f.dialogs.confirmAnswer = true;
        Import(f, f.Folder() + "in.csv");
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.first().contains(told), qPrintable(f.dialogs.messages.first()));
        QVERIFY(f.dialogs.questions.isEmpty());
        QCOMPARE(Files(f), before);
        QVERIFY(!QFileInfo::exists(f.Folder() + "BACKUP/Journal-before-import.DON"));
    }
};

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
