// The rules for a new photo or logo: its name, and its place in the photo folder.
#include "photos/new_photo.h"
#include "support/file_faults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using photos::NameProblem;

class NewPhotoTest : public QObject
{
    Q_OBJECT

private slots:
    void photoName_data();
    void photoName();
    void logoName();
    void intoPhotoFolder();
};

void NewPhotoTest::photoName_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameProblem>("problem");
    QTest::newRow("first of the list") << ""
                                       << "a.jpg" << NameProblem::None;
    QTest::newRow("list reaching 107 exactly") << QString(101, 'x') << "a.jpg" << NameProblem::None;
    QTest::newRow("list passing 107") << QString(102, 'x') << "a.jpg" << NameProblem::ListTooLong;
    QTest::newRow("comma in the name") << ""
                                       << "a,b.jpg" << NameProblem::Comma;
    QTest::newRow("character the files cannot hold")
        << "" << QString::fromUtf8("фото.jpg") << NameProblem::Unencodable;
    QTest::newRow("accent the files can hold")
        << "" << QString::fromUtf8("été.jpg") << NameProblem::None;
}

void NewPhotoTest::photoName()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(NameProblem, problem);
    QCOMPARE(photos::CheckNewPhotoName(list, name), problem);
}

void NewPhotoTest::logoName()
{
    QCOMPARE(photos::CheckLogoName("a,b.jpg"), NameProblem::None);
    QCOMPARE(photos::CheckLogoName(QString::fromUtf8("标志.jpg")), NameProblem::Unencodable);
}

void NewPhotoTest::intoPhotoFolder()
{
    QTemporaryDir dir;
    const QString photos = dir.filePath("PHOTOS/");
    QVERIFY(QDir().mkpath(photos));
    QVERIFY(test::WriteBytes(dir.filePath("new.jpg"), "new picture"));
    QVERIFY(test::WriteBytes(dir.filePath("Old.JPG"), "other picture"));
    QVERIFY(test::WriteBytes(dir.filePath("Same.JPG"), "same picture"));
    QVERIFY(test::WriteBytes(photos + "old.jpg", "old picture"));
    QVERIFY(test::WriteBytes(photos + "same.jpg", "same picture"));
    QString placed;
    // A picture from elsewhere is copied in.
    QVERIFY(photos::IntoPhotoFolder(dir.filePath("new.jpg"), photos, placed).Succeeded());
    QCOMPARE(placed, photos + "new.jpg");
    QCOMPARE(test::ReadBytes(placed), QByteArray("new picture"));
    // A name the folder has, whatever its case, holding the same bytes: that file.
    bool renamed = true;
    QVERIFY(
        photos::IntoPhotoFolder(dir.filePath("Same.JPG"), photos, placed, &renamed).Succeeded());
    QCOMPARE(placed, photos + "same.jpg");
    QVERIFY(!renamed);
    // Another picture of the same name (two cameras' DSC_0001): copied under a free name.
    QVERIFY(photos::IntoPhotoFolder(dir.filePath("Old.JPG"), photos, placed, &renamed).Succeeded());
    QCOMPARE(placed, photos + "Old-2.JPG");
    QVERIFY(renamed);
    QCOMPARE(test::ReadBytes(placed), QByteArray("other picture"));
    QCOMPARE(test::ReadBytes(photos + "old.jpg"), QByteArray("old picture"));
    QVERIFY(photos::IntoPhotoFolder(dir.filePath("Old.JPG"), photos, placed, &renamed).Succeeded());
    QCOMPARE(placed, photos + "Old-2.JPG"); // the same bytes again: the copy made before
    // A copy that cannot be made is a failure, naming the file it would have made.
    const files::Status failed = photos::IntoPhotoFolder(dir.filePath("none.jpg"), photos, placed);
    QCOMPARE(failed.problem, files::Problem::CannotWrite);
    QCOMPARE(failed.path, photos + "none.jpg");
}

QTEST_GUILESS_MAIN(NewPhotoTest)
#include "tst_new_photo.moc"
