// The backup copies: one a day, the newest ten kept, and one before each delete.
#include "store/backup.h"
#include "support/file_faults.h"

#include <QDir>
#include <QRegularExpression>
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
    void aClockOnceWrong_data();
    void aClockOnceWrong();
    void onlyItsOwnCopiesAreRemoved();
    void namedCopyIsReplaced_data();
    void namedCopyIsReplaced();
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

void BackupTest::aClockOnceWrong_data()
{
    QTest::addColumn<int>("daysAhead"); // the date of a start whose clock was wrong
    QTest::newRow("400 days ahead") << 400;
    QTest::newRow("one day ahead") << 1;
}

void BackupTest::aClockOnceWrong()
{
    QFETCH(int, daysAhead);
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "entries"));
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), "flags"));
    const QDate today(2026, 12, 13);
    const QString future = "Journal-" + today.addDays(daysAhead).toString(Qt::ISODate) + ".DON";
    bool made = false;
    QVERIFY(store::MakeDailyBackup(Logbook(dir), today.addDays(daysAhead), &made).Succeeded());
    // The clock put right: today's copy is made all the same, every day, and the
    // future copy neither stands for it nor pushes it out of the newest ten.
    for (int day = 0; day < 12; ++day) {
        QVERIFY(store::MakeDailyBackup(Logbook(dir), today.addDays(day - 11), &made).Succeeded());
        QVERIFY(made);
    }
    const QStringList copies = Copies(dir).filter(QRegularExpression("^Journal-.*\\.DON$"));
    QVERIFY(copies.contains(future));
    QVERIFY(copies.contains("Journal-2026-12-13.DON"));
    QCOMPARE(copies.size(), 11); // ten up to today, and the future one
}

void BackupTest::onlyItsOwnCopiesAreRemoved()
{
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "entries"));
    QVERIFY(QDir(dir.path()).mkpath("BACKUP"));
    // A name the program never gives (another case) is the user's, and kept.
    QVERIFY(test::WriteBytes(dir.filePath("BACKUP/journal-2020-01-01.don"), "the user's"));
    bool made = false;
    for (int day = 0; day < 12; ++day)
        QVERIFY(store::MakeDailyBackup(Logbook(dir), QDate(2026, 1, 1).addDays(day), &made)
                    .Succeeded());
    QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/journal-2020-01-01.don")),
             QByteArray("the user's"));
}

void BackupTest::namedCopyIsReplaced_data()
{
    QTest::addColumn<bool>("import"); // the import's copy, left unflushed; else the delete's
    QTest::newRow("before a delete") << false;
    QTest::newRow("before an import, unflushed") << true;
}

void BackupTest::namedCopyIsReplaced()
{
    QFETCH(bool, import);
    const auto copy = [import](const store::LogbookFiles& files) {
        return import ? store::MakeBackupBeforeImport(files) : store::MakeBackupBeforeDelete(files);
    };
    const QString stem = import ? "Journal-before-import" : "Journal-before-delete";
    QTemporaryDir dir;
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "first"));
    QVERIFY(test::WriteBytes(dir.filePath("Vantorix.IMP"), "flags"));
    QVERIFY(copy(Logbook(dir)).Succeeded());
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), "second"));
    QVERIFY(copy(Logbook(dir)).Succeeded());
    QCOMPARE(Copies(dir), QStringList({stem + ".DON", stem + ".IMP"}));
    QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/" + stem + ".DON")), QByteArray("second"));

    // A disk that fills up leaves the copy before as it was, and no half file beside it.
    QVERIFY(test::WriteBytes(dir.filePath("Journal.DON"), QByteArray(5000, 'x')));
    files::Status status;
    {
        test::FileSizeLimit full(1000);
        status = copy(Logbook(dir));
    }
    QCOMPARE(status.problem, files::Problem::CannotWrite);
    QCOMPARE(Copies(dir), QStringList({stem + ".DON", stem + ".IMP"}));
    QCOMPARE(test::ReadBytes(dir.filePath("BACKUP/" + stem + ".DON")), QByteArray("second"));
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
