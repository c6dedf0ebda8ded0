// Exporting the open logbook as CSV from the window.
#include "support/window_fixture.h"

#include <QtTest>

using test::WindowFixture;

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void exportSavesTheDisplayedEntryFirst();
    void cancelledOrFailedExportChangesNothing();
};

void ExportTest::exportSavesTheDisplayedEntryFirst()
{
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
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
    f.dialogs.saveFileAnswers = {QString(), f.Folder() + "no such folder/out.csv"};
    QTest::keyClick(f.Box("Text1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(f.dialogs.messages.isEmpty());
    QTest::keyClick(f.Box("Text1"), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.first().contains("out.csv"));
    QVERIFY(QDir(f.Folder()).entryList({"*.csv"}, QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
