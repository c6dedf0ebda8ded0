// The backup copies: one a day, the newest ten kept, and one before each delete.
#include "store/backup.h"
#include "support/file_faults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

store::LogbookFiles Logbook(const QTemporaryDir& dir)
{
    return {dir.path() + "/", "Journal", dir.filePath("Journal.DON"), dir.filePath("Vantorix.IMP")};
}

QStringList Copies(const QTemporaryDir& dir)
{
    return QDir(dir.filePath("BACKUP")).entryList(QDir::Files, QDir::Name);
}

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

private slots:
    void oneCopyADayTheNewestTenKept();
    void copyBeforeDeleteIsReplaced();
    void failedCopyLeavesNoHalfFile();
};

void BackupTest::oneCopyADayTheNewestTenKept()
{
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "entries"));
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), "flags"));
    bool made = false;
    const QDate first(2026, 12, 1);
    QVERIFY(store::MakeDailyBackup(Logbook(dir), first, &made).Succeeded());
    QVERIFY(made);
    QCOMPARE(Copies(dir), QStringList({"Journal-2026-12-01.DON", "Journal-2026-12-01.IMP"}));
    QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/Journal-2026-12-01.DON")), QByteArray("entries"));
    // The same day again: nothing more.
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "changed"));
    QVERIFY(store::MakeDailyBackup(Logbook(dir), first, &made).Succeeded());
    QVERIFY(!made);
    QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/Journal-2026-12-01.DON")), QByteArray("entries"));
    // Twelve more days: the newest ten stay; another logbook's copies are left alone.
    QVERIFY(test::WriteBytes(dir.filePath("BACKUP/Other-2026-01-01.DON"), "other"));
    for (int day = 1; day <= 12; ++day)
        QVERIFY(store::MakeDailyBackup(Logbook(dir), first.addDays(day), &made).Succeeded());
    const QStringList copies = Copies(dir);
    QCOMPARE(copies.filter(QRegularExpression("^Journal-.*\\.DON$")).size(), 10);
    QCOMPARE(copies.first(), QString("Journal-2026-12-04.DON"));
    QVERIFY(copies.contains("Journal-2026-12-13.IMP"));
    QVERIFY(copies.contains("Other-2026-01-01.DON"));
}

void BackupTest::copyBeforeDeleteIsReplaced()
{
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "first"));
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), "flags"));
    QVERIFY(store::MakeBackupBeforeDelete(Logbook(dir)).Succeeded());
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "second"));
    QVERIFY(store::MakeBackupBeforeDelete(Logbook(dir)).Succeeded());
    QCOMPARE(Copies(dir), QStringList({"Journal-before-delete.DON", "Journal-before-delete.IMP"}));
    QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/Journal-before-delete.DON")),
             QByteArray("second"));
}

void BackupTest::failedCopyLeavesNoHalfFile()
{
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), QByteArray(5000, 'x')));
    files::Status status;
    {
        test::FileSizeLimit full(1000);
        status = store::MakeDailyBackup(Logbook(dir), QDate(2026, 12, 1));
    }
    QCOMPARE(status.problem, files::Problem::CannotWrite);
    QVERIFY(Copies(dir).isEmpty());
}

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
