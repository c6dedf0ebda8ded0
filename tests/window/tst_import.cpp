// Importing a CSV from the window: what the user is asked, the entries
// written, the copy made first, and undo taking the whole import back.
#include "support/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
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
        QString question;
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            question = dialog.findChild<QPlainTextEdit*>("ImportReport")->toPlainText();
        };
        Import(f, f.Folder() + "in.csv");
        QCOMPARE(f.dialogs.dialogsRun, QStringList{"ImportDialog"});
        QVERIFY2(question.contains("3 lignes vont dans les pages vides 1, 3–4."),
                 qPrintable(question));
        QVERIFY(question.contains(
            "ligne 4, Lieu : le caractère « → » (U+2192) ne peut pas être enregistré"));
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
        QVERIFY(f.Find<QLabel>("NoticeText")->text().contains("3 lignes importées"));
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

    // A file in a language no header knows: every column shown as left out
    // and nothing to import until the user places them; the choice is
    // remembered for the next file with that header.
    void columnsChosenInTheDialog()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        QVERIFY(test::WriteBytes(f.Folder() + "in.csv",
                                 "Fecha,Lugar,Profundidad\n3/4/2024,Viena,12\n4/5/2024,Roma,9\n"));
        QStringList reports;
        bool importable = true;
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            const auto report = [&] {
                return dialog.findChild<QPlainTextEdit*>("ImportReport")->toPlainText();
            };
            auto* const import = dialog.findChild<QPushButton*>("ImportButton");
            importable = import->isEnabled();
            reports.append(report());
            auto* const date = dialog.findChild<QComboBox*>("ImportColumn1");
            auto* const place = dialog.findChild<QComboBox*>("ImportColumn2");
            date->setCurrentIndex(date->findText("Date"));
            place->setCurrentIndex(place->findText("Lieu"));
            reports.append(report());
            // A field chosen for a second column leaves the first.
            auto* const depth = dialog.findChild<QComboBox*>("ImportColumn3");
            depth->setCurrentIndex(depth->findText("Lieu"));
            QCOMPARE(place->currentData().toInt(), -1);
            depth->setCurrentIndex(0);
            place->setCurrentIndex(place->findText("Lieu"));
            // Every date reads both ways: the order is the user's to say.
            auto* const order = dialog.findChild<QComboBox*>("ImportDateOrder");
            order->setCurrentIndex(1);
            emit order->activated(1);
            reports.append(report());
            QVERIFY(import->isEnabled());
        };
        f.dialogs.confirmAnswer = true;
        Import(f, f.Folder() + "in.csv");
        QVERIFY(!importable);
        QVERIFY2(reports[0].contains("ne nomme aucune colonne"), qPrintable(reports[0]));
        QVERIFY2(reports[1].contains("2 lignes vont dans les pages vides 1–2."),
                 qPrintable(reports[1]));
        QVERIFY(reports[1].contains("ligne 1, Profundidad : colonne inconnue, laissée de côté"));
        QVERIFY(reports[1].contains("Chaque date du fichier se lit dans les deux ordres"));
        QVERIFY2(reports[2].contains("Dates lues mois en premier : 3/4/2024 → 4 mars 2024."),
                 qPrintable(reports[2]));
        QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("04/03/2024"));
        QCOMPARE(test::StoredField(f.Folder(), 1, 4), QString("Roma"));

        // The next file with that header: the columns as chosen.
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QComboBox*>("ImportColumn2")->currentText(), QString("Lieu"));
        };
        f.dialogs.confirmAnswer = false;
        Import(f, f.Folder() + "in.csv");
        QCOMPARE(f.dialogs.dialogsRun.size(), 2);
    }

    // A file without a header row: its first row is one of its rows once the
    // box says so, its columns named #1, #2 … for the user to place.
    void fileWithoutHeaderRow()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        QVERIFY(test::WriteBytes(f.Folder() + "bare.csv", "15/06/2024,Lyon\n16/06/2024,Nice\n"));
        QString report;
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            auto* const table = dialog.findChild<QTableWidget*>("ImportColumns");
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("15/06/2024"));
            dialog.findChild<QCheckBox*>("ImportNoHeader")->setChecked(true);
            QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("#2"));
            QCOMPARE(table->item(1, 1)->text(), QString("Lyon"));
            QCOMPARE(table->verticalHeaderItem(1)->text(), QString("1"));
            auto* const date = dialog.findChild<QComboBox*>("ImportColumn1");
            date->setCurrentIndex(date->findText("Date"));
            auto* const place = dialog.findChild<QComboBox*>("ImportColumn2");
            place->setCurrentIndex(place->findText("Lieu"));
            report = dialog.findChild<QPlainTextEdit*>("ImportReport")->toPlainText();
        };
        f.dialogs.confirmAnswer = true;
        Import(f, f.Folder() + "bare.csv");
        QVERIFY2(report.contains("2 lignes vont dans les pages vides 1–2."), qPrintable(report));
        QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Lyon"));
        QCOMPARE(test::StoredField(f.Folder(), 1, 1), QString("16/06/2024"));
    }

    // More rows than blank entries: the dialog offers the first that fit.
    void onlyWhatFitsOnAsking()
    {
        WindowFixture f;
        QMap<int, QStringList> filled;
        for (int p = 0; p < store::EntryCapacity - 2; ++p)
            filled.insert(p, {"kept"});
        QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", test::LogbookBytes(filled)));
        QVERIFY(f.Start());
        QVERIFY(test::WriteBytes(f.Folder() + "in.csv",
                                 "Date;Lieu\n01/05/2024;a\n02/05/2024;b\n03/05/2024;c\n"));
        QString report;
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            auto* const fits = dialog.findChild<QCheckBox*>("ImportWhatFits");
            auto* const import = dialog.findChild<QPushButton*>("ImportButton");
            QVERIFY(fits->isEnabled());
            QVERIFY(!import->isEnabled());
            fits->setChecked(true);
            QVERIFY(import->isEnabled());
            report = dialog.findChild<QPlainTextEdit*>("ImportReport")->toPlainText();
        };
        f.dialogs.confirmAnswer = true;
        Import(f, f.Folder() + "in.csv");
        QVERIFY2(report.contains("1 ligne ne tient plus dans ce journal"), qPrintable(report));
        QCOMPARE(test::StoredField(f.Folder(), 398, 4), QString("a"));
        QCOMPARE(test::StoredField(f.Folder(), 399, 4), QString("b"));
    }

    // A unit the values do not say is shown in bold beside an example, for the user to confirm.
    void durationUnitToConfirmIsShown()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        QVERIFY(test::WriteBytes(f.Folder() + "in.csv",
                                 "Date;Lieu;Temps\r\n05/04/2024;Lyon;45:00\r\n"));
        f.dialogs.confirmAnswer = false;
        QString unit;
        bool bold = false;
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            unit = dialog.findChild<QLabel*>("ImportUnitExample")->text();
            bold = dialog.findChild<QLabel*>("ImportUnitExample")->font().bold();
        };
        Import(f, f.Folder() + "in.csv");
        QCOMPARE(unit, QString("45:00 → 00:45"));
        QVERIFY(bold);
    }

    // A dive log, known by its content whatever its name: the dives go in,
    // the note lines given the values that count become fields of those
    // kinds, and one undo takes it all back.
    void diveLogImportedWithItsKinds()
    {
        WindowFixture f;
        QVERIFY(f.Start());
        const QByteArray before = Files(f);
        QVERIFY(
            test::WriteBytes(f.Folder() + "export.dat",
                             "<divelog program='subsurface' version='3'><divesites>"
                             "<site uuid='1a' name='Blue Hole' gps='28.5 34.5'/></divesites><dives>"
                             "<dive number='12' divesiteid='1a' date='2025-01-03' time='10:05:00' "
                             "duration='46:13 min'><buddy>Anna Berg</buddy><notes>Calm sea.</notes>"
                             "<cylinder size='12.0 l'/><divecomputer><depth max='79 ft'/>"
                             "<temperature water='64.4 F'/><sample time='0:10 min' depth='1.2 m'/>"
                             "</divecomputer></dive></dives></divelog>"));
        QString question;
        f.dialogs.confirmAnswer = true;
        f.dialogs.duringDialog = [&](QDialog& dialog) {
            question = dialog.findChild<QPlainTextEdit*>("ImportReport")->toPlainText();
        };
        Import(f, f.Folder() + "export.dat");
        QCOMPARE(f.dialogs.dialogsRun, QStringList{"ImportDialog"});
        for (const char* said : {"Profondeur max va à la ligne de notes 7, qui compte comme un "
                                 "nombre (m).",
                                 "Laissé de côté (dans aucun champ) : GPS (1), cylinder (1), "
                                 "samples (1)."})
            QVERIFY2(question.contains(QString::fromUtf8(said)), qPrintable(question));
        QCOMPARE(test::StoredField(f.Folder(), 0, 1), QString("03/01/2025"));
        QCOMPARE(test::StoredField(f.Folder(), 0, 3), QString("10:51"));
        QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("Blue Hole"));
        QCOMPARE(test::StoredField(f.Folder(), 0, 14), QString("Anna Berg"));
        QCOMPARE(test::StoredField(f.Folder(), 0, 11), QString("24.1 m"));
        QCOMPARE(test::StoredField(f.Folder(), 0, 10), QString::fromLatin1("18.0 \xB0"
                                                                           "C"));
        const QByteArray settings = test::ReadBytes(f.Folder() + "Vantorix.INI");
        QVERIFY2(settings.contains("Field11=number;Profondeur max;Max depth;m;0"),
                 settings.constData());
        QVERIFY(settings.contains("Field9=number;Num"));
        f.window->findChild<QAction*>("Undo")->trigger();
        QCOMPARE(Files(f), before);
    }

    // A file that is not a logbook's CSV is refused with one message, and nothing changes.
    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("a header alone") << QByteArray("Date,Lieu\n") << "aucune ligne";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10)
                                << "n'est pas un fichier texte";
        QTest::newRow("unbalanced quotes") << QByteArray("Date\n\"x\n") << "jamais fermé";
        QTest::newRow("XML of another kind")
            << QByteArray("<?xml version='1.0'?><html><body/></html>") << "d'une autre sorte";
        QTest::newRow("an entity")
            << QByteArray("<!DOCTYPE u [<!ENTITY a 'b'>]><uddf>&a;</uddf>") << "déclare une DTD";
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
        QVERIFY2(f.dialogs.FirstMessage().contains(told), qPrintable(f.dialogs.FirstMessage()));
        QVERIFY(f.dialogs.dialogsRun.isEmpty());
        QCOMPARE(Files(f), before);
        QVERIFY(!QFileInfo::exists(f.Folder() + "BACKUP/Journal-before-import.DON"));
    }
};

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
