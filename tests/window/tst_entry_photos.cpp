// The displayed entry's photos, adding a photo, choosing the logo, and the picture loader.
#include "photos/picture_box.h"
#include "support/window_fixture.h"
#include "window/folders.h"
#include "window/photo_viewer.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using test::WindowFixture;

namespace {

// The colour of the default photo. No other test picture uses it, so a grey centre tells that the
// window fell back to PHOTO.JPG.
const QColor Grey(128, 128, 128);

// Reads the picture the box holds, not what is painted on screen. A box without a picture gives an
// invalid QColor, which is no real colour. JPEG is lossy, so callers compare with test::Near
// instead of exact equality.
QColor CentreOf(const photos::PictureBox* box)
{
    const QImage image = box->Picture();
    return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
}

// A started window whose photo folder holds a grey default photo and red, green and blue pictures.
void StartWithPhotos(WindowFixture& f)
{
    // The folder and its pictures are written before Start, so the window already finds them when
    // it opens.
    QVERIFY(QDir(f.Folder()).mkdir("PHOTOS"));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/PHOTO.JPG", Grey));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/red.jpg", Qt::red));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/green.jpg", Qt::green));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/blue.jpg", Qt::blue));
    // The file exists but cannot be decoded. Tests use it beside gone.jpg, which is not on disk at
    // all, to check that both end with the default photo.
    QVERIFY(test::WriteBytes(f.Folder() + "PHOTOS/broken.jpg", "not a picture"));
    QVERIFY(f.Start());
}

} // namespace

// QtTest runs these slots in the order they are declared, and each function with a _data partner
// once per row of it. Each test builds its own WindowFixture, types a comma-separated photo list
// into Text10 and then clicks the photo, moves a scroll bar or presses a button. The checks look
// at the picture in the box, the name in Text15, the files on disk and the messages the fixture
// recorded.
class EntryPhotosTest : public QObject
{
    Q_OBJECT

private slots:
    void entryPhoto_data();
    void entryPhoto();
    void browsingTheList();
    void missingDefaultPhotoLeavesBoxEmpty();
    void cameraPhotoIsDecodedWithoutWaiting();
    void failedSaveKeepsThePhotoBrowser();
    void photosFollowNavigationOnlyWhenChecked();
    void addPhoto_data();
    void addPhoto();
    void renamedCopyAndFailedSaveTellTheFailure();
    void addPhotoRefused_data();
    void addPhotoRefused();
    void failedCopyChangesNothing();
    void chooseLogo();
    void chooseLogoRefused();
    void photosKeepTheirProportionsWhenChosen();
    void photoLarger();
};

// Two kinds of fallback are told apart by the name. A list without a dot holds no file name and
// shows PHOTO.JPG under its own name; a listed file that cannot be shown gives the same grey photo
// but an empty name.
void EntryPhotosTest::entryPhoto_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scrollMaximum"); // -1: HScroll2 hidden
    QTest::newRow("empty list") << "" << Grey << "PHOTO.JPG" << -1;
    QTest::newRow("no dot") << "nothing" << Grey << "PHOTO.JPG" << -1;
    QTest::newRow("one picture") << "red.jpg" << QColor(Qt::red) << "red.jpg" << -1;
    // The picture must be found although the file is red.jpg, and the name is shown as typed in
    // the list, not as on disk.
    QTest::newRow("other case") << "RED.JPG" << QColor(Qt::red) << "RED.JPG" << -1;
    QTest::newRow("one missing") << "gone.jpg" << Grey << "" << -1;
    QTest::newRow("not a picture") << "broken.jpg" << Grey << "" << -1;
    // Three names take positions 0 to 2, so the maximum is 2. A missing first photo must not make
    // the window skip ahead to green.jpg.
    QTest::newRow("three, first missing") << "gone.jpg,green.jpg,blue.jpg" << Grey << "" << 2;
    QTest::newRow("two") << "blue.jpg,red.jpg" << QColor(Qt::blue) << "blue.jpg" << 1;
    // The comma alone decides the count: an empty name follows it, so the list has two places, the
    // bar appears and its maximum is 1.
    QTest::newRow("ending with a comma") << "red.jpg," << QColor(Qt::red) << "red.jpg" << 1;
}

void EntryPhotosTest::entryPhoto()
{
    QFETCH(QString, list);
    QFETCH(QColor, shown);
    QFETCH(QString, name);
    QFETCH(int, scrollMaximum);
    WindowFixture f;
    StartWithPhotos(f);
    f.Box("Text10")->setText(list);
    // Setting the text does not have to show anything by itself; the click makes the window read
    // the list as it now stands in Text10.
    f.Find<photos::PictureBox>("Image1")->clicked();
    QVERIFY(test::Near(CentreOf(f.Find<photos::PictureBox>("Image1")), shown));
    QCOMPARE(f.Box("Text15")->text(), name);
    QCOMPARE(f.Bar("HScroll2")->isVisible(), scrollMaximum >= 0);
    if (scrollMaximum >= 0)
        QCOMPARE(f.Bar("HScroll2")->maximum(), scrollMaximum);
    // A newly read list starts at its first photo.
    QCOMPARE(f.Bar("HScroll2")->value(), 0);
    // A photo that is missing or unreadable is shown by the fallback only, without a message to
    // interrupt the user.
    QVERIFY(f.dialogs.messages.isEmpty());
}

void EntryPhotosTest::browsingTheList()
{
    WindowFixture f;
    StartWithPhotos(f);
    auto* const image = f.Find<photos::PictureBox>("Image1");
    // Four places because of the last comma: gone.jpg at 0, green.jpg at 1, blue.jpg at 2 and an
    // empty name at 3.
    f.Box("Text10")->setText("gone.jpg,green.jpg,blue.jpg,");
    f.Find<photos::PictureBox>("Image1")->clicked();
    QScrollBar* const photos = f.Bar("HScroll2");
    test::ScrollTo(photos, 1);
    QVERIFY(test::Near(CentreOf(image), Qt::green));
    QCOMPARE(f.Box("Text15")->text(), QString("green.jpg"));
    test::ScrollTo(photos, 2);
    QVERIFY(test::Near(CentreOf(image), Qt::blue));
    test::ScrollTo(photos, 3); // the empty name after the last comma
    QVERIFY(test::Near(CentreOf(image), Grey));
    QCOMPARE(f.Box("Text15")->text(), QString());
    // The list grows shorter while the bar stands past its end: the default photo.
    f.Box("Text10")->setText("red.jpg,blue.jpg");
    f.Find<photos::PictureBox>("Image1")->clicked();
    QCOMPARE(photos->maximum(), 1);
    // The bar stood at 3 and the new maximum is 1. Merely limiting the value would leave it at 1
    // and show blue.jpg; it must go back to 0 and show red.jpg.
    QCOMPARE(photos->value(), 0);
    QVERIFY(test::Near(CentreOf(image), Qt::red));
    QCOMPARE(f.Box("Text15")->text(), QString("red.jpg"));
    // Moving to another entry hides the bar.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    QVERIFY(!photos->isVisible());
}

void EntryPhotosTest::failedSaveKeepsThePhotoBrowser()
{
    WindowFixture f;
    QVERIFY(QDir(f.Folder()).mkdir("PHOTOS"));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/red.jpg", Qt::red));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/blue.jpg", Qt::blue));
    // A short entry file: saving the edit must grow it, and the disk is full.
    const QByteArray logbook = test::LogbookBytes({}).left(109);
    // The file is cut to 109 bytes, the size of one stored field. The photo list is stored 14
    // fields further, from byte 14 * 109 = 1526, so it cannot be saved without making the file
    // longer.
    QVERIFY(test::WriteBytes(f.Folder() + "Journal.DON", logbook));
    QVERIFY(f.Start());
    f.dialogs.messages.clear(); // the short file was told
    f.Box("Text10")->setText("red.jpg,blue.jpg");
    f.Find<photos::PictureBox>("Image1")->clicked();
    // The second photo is chosen on purpose: if the failed move reset the browser, the value would
    // be 0 and the picture red, and the checks below would notice.
    test::ScrollTo(f.Bar("HScroll2"), 1);
    {
        // The limit equals the present size of the file, so any growth fails. The block keeps the
        // limit to the scroll and the save it sets off.
        test::FileSizeLimit full(logbook.size());
        test::ScrollTo(f.Bar("HScroll1"), 1);
    }
    QCOMPARE(f.dialogs.questions.size(), 1); // kept editing
    // Moving saves the edited entry first. As that fails and editing goes on, the bar must return
    // to the entry still displayed, and its photo browser must stay as it was.
    QCOMPARE(f.Bar("HScroll1")->value(), 0);
    QVERIFY(f.Bar("HScroll2")->isVisible());
    QCOMPARE(f.Bar("HScroll2")->value(), 1);
    QCOMPARE(f.Box("Text15")->text(), QString("blue.jpg"));
    QVERIFY(test::Near(CentreOf(f.Find<photos::PictureBox>("Image1")), Qt::blue));
}

void EntryPhotosTest::cameraPhotoIsDecodedWithoutWaiting()
{
    WindowFixture f;
    StartWithPhotos(f);
    // At 2000 by 1200 the picture is large enough to be decoded in the background, unlike the
    // small ones, which other tests check right after the click.
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/camera.jpg", Qt::red, QSize(2000, 1200)));
    auto* const image = f.Find<photos::PictureBox>("Image1");
    f.Box("Text10")->setText("camera.jpg");
    image->clicked();
    // The name at once, the default photo until the picture is ready.
    QCOMPARE(f.Box("Text15")->text(), QString("camera.jpg"));
    QVERIFY(image->IsDecoding());
    QVERIFY(test::Near(CentreOf(image), Grey));
    // QTRY_VERIFY keeps the event loop running while it repeats the check, which lets the decoded
    // picture reach the box. A plain QVERIFY would still see grey.
    QTRY_VERIFY(test::Near(CentreOf(image), Qt::red));
    QVERIFY(!image->IsDecoding());

    // The newest request wins: a photo asked for later is not replaced by an
    // older one that finishes late.
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/other.jpg", Qt::green, QSize(2000, 1200)));
    f.Box("Text10")->setText("other.jpg");
    image->clicked();
    f.Box("Text10")->setText("blue.jpg");
    // No events are handled between the two clicks, so the green picture is still outstanding when
    // blue.jpg is asked for.
    image->clicked();
    QVERIFY(test::Near(CentreOf(image), Qt::blue));
    // A fixed wait is needed here. Blue is already shown, so QTRY_VERIFY would succeed at once and
    // never give the late green picture time to arrive.
    QTest::qWait(300);
    QVERIFY(test::Near(CentreOf(image), Qt::blue));
    QCOMPARE(f.Box("Text15")->text(), QString("blue.jpg"));
}

void EntryPhotosTest::missingDefaultPhotoLeavesBoxEmpty()
{
    WindowFixture f;
    StartWithPhotos(f);
    // Without PHOTO.JPG there is nothing to fall back to. The box must then hold a null picture,
    // and neither the click nor moving between entries may bring up a message.
    QVERIFY(QFile::remove(f.Folder() + "PHOTOS/PHOTO.JPG"));
    f.Box("Text10")->setText("gone.jpg");
    f.Find<photos::PictureBox>("Image1")->clicked();
    QVERIFY(f.Find<photos::PictureBox>("Image1")->Picture().isNull());
    test::ScrollTo(f.Bar("HScroll1"), 1);
    test::ScrollTo(f.Bar("HScroll1"), 2);
    QVERIFY(f.Find<photos::PictureBox>("Image1")->Picture().isNull());
    QVERIFY(f.dialogs.messages.isEmpty());
}

void EntryPhotosTest::photosFollowNavigationOnlyWhenChecked()
{
    WindowFixture f;
    StartWithPhotos(f);
    auto* const image = f.Find<photos::PictureBox>("Image1");
    test::ScrollTo(f.Bar("HScroll1"), 1);
    // The list is typed at position 1 and leaves the screen with the next scroll, which stores it.
    // Position 2 gets blue.jpg in the same way, so the two entries can be told apart by colour.
    f.Box("Text10")->setText("red.jpg");
    test::ScrollTo(f.Bar("HScroll1"), 2);
    f.Box("Text10")->setText("blue.jpg");
    test::ScrollTo(f.Bar("HScroll1"), 1);
    // Nobody clicked the photo: with Check1 checked, as it is at the start, moving to the entry is
    // enough to show it.
    QVERIFY(test::Near(CentreOf(image), Qt::red));
    f.Check("Check1")->click(); // unchecked: the photo stays
    QVERIFY(test::Near(CentreOf(image), Qt::red));
    test::ScrollTo(f.Bar("HScroll1"), 2);
    // Position 2 lists blue.jpg, yet red stays because the photo no longer follows the entry.
    QVERIFY(test::Near(CentreOf(image), Qt::red));
    f.Check("Check1")->click(); // checked again: this entry's photo
    QVERIFY(test::Near(CentreOf(image), Qt::blue));
}

// Each row gives the list before, the file picked in the dialog, the list expected after, the
// colour then displayed and whether a message is expected.
void EntryPhotosTest::addPhoto_data()
{
    QTest::addColumn<QString>("listBefore");
    QTest::addColumn<QString>("chosen"); // relative to the working folder
    QTest::addColumn<QString>("listAfter");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<bool>("told");
    // clang-format off
    QTest::newRow("from elsewhere, copied") << "" << "outside/yellow.jpg" << "yellow.jpg" << QColor(Qt::yellow) << false;
    // The new name goes to the end, and the box shows the first photo of the list, so the colour
    // stays red although yellow.jpg was added.
    QTest::newRow("appended after a comma") << "red.jpg" << "outside/yellow.jpg" << "red.jpg,yellow.jpg" << QColor(Qt::red) << false;
    QTest::newRow("already in the photo folder") << "" << "PHOTOS/green.jpg" << "green.jpg" << QColor(Qt::green) << false;
    QTest::newRow("the same picture from elsewhere: linked") << "" << "outside/copy of green/green.jpg" << "green.jpg" << QColor(Qt::green) << false;
    // The outside blue.jpg is magenta, so it differs from the one in PHOTOS. It is copied as
    // blue-2.jpg and the user is told, since the name is not the one picked.
    QTest::newRow("another picture of the same name: a free name") << "" << "outside/blue.jpg" << "blue-2.jpg" << QColor(Qt::magenta) << true;
    // clang-format on
}

void EntryPhotosTest::addPhoto()
{
    QFETCH(QString, listBefore);
    QFETCH(QString, chosen);
    QFETCH(QString, listAfter);
    QFETCH(QColor, shown);
    QFETCH(bool, told);
    WindowFixture f;
    StartWithPhotos(f);
    QVERIFY(QDir(f.Folder()).mkpath("outside/copy of green"));
    QVERIFY(test::WriteJpeg(f.Folder() + "outside/yellow.jpg", Qt::yellow));
    QVERIFY(test::WriteJpeg(f.Folder() + "outside/blue.jpg", Qt::magenta));
    // A file copy has exactly the same bytes as PHOTOS/green.jpg, which a second WriteJpeg would
    // not show as plainly. The window should link the existing picture and not store it twice.
    QVERIFY(QFile::copy(f.Folder() + "PHOTOS/green.jpg",
                        f.Folder() + "outside/copy of green/green.jpg"));
    // Kept to prove that adding another blue.jpg never overwrites the photo already there.
    const QByteArray blueBefore = test::ReadBytes(f.Folder() + "PHOTOS/blue.jpg");
    const int photosBefore = QDir(f.Folder() + "PHOTOS").entryList(QDir::Files).size();
    f.Box("Text10")->setText(listBefore);
    f.dialogs.openFileAnswers = {f.Folder() + chosen};
    f.Find<QPushButton>("OpenFile")->click();

    QCOMPARE(f.dialogs.openFileFolders, QStringList{f.Folder() + "PHOTOS/"});
    QCOMPARE(f.Box("Text10")->text(), listAfter);
    // Reads the first entry's photo list straight from the file: it is the field with index 14,
    // and each field takes 109 bytes.
    const QByteArray stored = test::ReadBytes(f.Folder() + "Journal.DON").mid(14 * 109, 109);
    // A field starts with two bytes of length, followed by up to 107 characters. The low byte is
    // enough, as 107 fits in it; the unsigned cast keeps it from turning negative.
    QCOMPARE(stored.mid(2, static_cast<unsigned char>(stored.at(0))), listAfter.toLatin1());
    // The last name in the list is the one just added: from "red.jpg,yellow.jpg" this takes
    // "yellow.jpg".
    QVERIFY(QFileInfo::exists(f.Folder() + "PHOTOS/" + listAfter.section(',', -1)));
    QCOMPARE(test::ReadBytes(f.Folder() + "PHOTOS/blue.jpg"), blueBefore);
    QVERIFY(test::Near(CentreOf(f.Find<photos::PictureBox>("Image1")), shown));
    QCOMPARE(f.dialogs.messages.size(), told ? 1 : 0);
    // True for the yellow and magenta pictures only. The row from PHOTOS and the identical green
    // picture must leave the number of files as it was.
    const bool copied = chosen.startsWith("outside/") && !chosen.contains("copy of green");
    QCOMPARE(QDir(f.Folder() + "PHOTOS").entryList(QDir::Files).size(),
             photosBefore + (copied ? 1 : 0));
}

void EntryPhotosTest::renamedCopyAndFailedSaveTellTheFailure()
{
    WindowFixture f;
    StartWithPhotos(f);
    QVERIFY(QDir(f.Folder()).mkpath("outside"));
    QVERIFY(test::WriteJpeg(f.Folder() + "outside/blue.jpg", Qt::magenta));
    // Position 10 starts at byte 10 * 15 * 109 = 16350, beyond the limit of 8192 set below, while
    // the small picture stays under it. So the copy succeeds and the save fails.
    test::ScrollTo(f.Bar("HScroll1"), 10);
    const QByteArray before = test::ReadBytes(f.Folder() + "Journal.DON");
    f.dialogs.openFileAnswers = {f.Folder() + "outside/blue.jpg"};
    {
        // The picture can be copied; the entry, far into its file, cannot be saved.
        test::FileSizeLimit full(8 * 1024);
        f.Find<QPushButton>("OpenFile")->click();
    }
    // One click, one message: the failed save, not the free name of the copy.
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.FirstMessage().contains("n'a pas été enregistrée"),
             qPrintable(f.dialogs.FirstMessage()));
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), before);
    // The new name stays in the box although the entry was not stored, so the user can still save
    // it later.
    QCOMPARE(f.Box("Text10")->text(), QString("blue-2.jpg"));
}

void EntryPhotosTest::addPhotoRefused_data()
{
    QTest::addColumn<QString>("listBefore");
    QTest::addColumn<QString>("chosenName"); // "": the dialog is cancelled
    QTest::addColumn<bool>("told");
    QTest::newRow("cancelled") << "red.jpg"
                               << "" << false;
    // The list has 104 characters already. A comma and the 10 of "yellow.jpg" would make 115, more
    // than the 107 a field can hold.
    QTest::newRow("list would pass 107") << QString(100, 'a') + ".jpg"
                                         << "yellow.jpg" << true;
    // The comma separates names in the list, so "a,b.jpg" would be read back as two photos.
    QTest::newRow("comma in the name") << ""
                                       << "a,b.jpg" << true;
}

void EntryPhotosTest::addPhotoRefused()
{
    QFETCH(QString, listBefore);
    QFETCH(QString, chosenName);
    QFETCH(bool, told);
    WindowFixture f;
    StartWithPhotos(f);
    QVERIFY(QDir(f.Folder()).mkdir("outside"));
    if (!chosenName.isEmpty())
        QVERIFY(test::WriteJpeg(f.Folder() + "outside/" + chosenName, Qt::yellow));
    f.Box("Text10")->setText(listBefore);
    // Both the entry file and the photo folder are recorded before the click. The refusal must
    // come before the picture is copied, or an unused file would stay in PHOTOS.
    const QByteArray logbook = test::ReadBytes(f.Folder() + "Journal.DON");
    const QStringList photosBefore = QDir(f.Folder() + "PHOTOS").entryList(QDir::Files);
    // An empty answer stands for a cancelled dialog, which must change nothing and bring no
    // message.
    f.dialogs.openFileAnswers = {chosenName.isEmpty() ? QString()
                                                      : f.Folder() + "outside/" + chosenName};
    f.Find<QPushButton>("OpenFile")->click();
    QCOMPARE(f.Box("Text10")->text(), listBefore);
    QCOMPARE(test::ReadBytes(f.Folder() + "Journal.DON"), logbook);
    QCOMPARE(QDir(f.Folder() + "PHOTOS").entryList(QDir::Files), photosBefore);
    QCOMPARE(f.dialogs.messages.size(), told ? 1 : 0);
}

void EntryPhotosTest::failedCopyChangesNothing()
{
    WindowFixture f;
    StartWithPhotos(f);
    QVERIFY(QDir(f.Folder()).mkdir("outside"));
    QVERIFY(test::WriteJpeg(f.Folder() + "outside/yellow.jpg", Qt::yellow));
    f.Box("Text10")->setText("red.jpg");
    const QString photoFolder = f.Folder() + "PHOTOS";
    if (!test::MakeFolderReadOnly(photoFolder)) {
        // QSKIP leaves the function at once, so the folder is made writable again first.
        test::MakeFolderWritable(photoFolder);
        QSKIP("this machine cannot make a folder refuse writing");
    }
    // One answer for each dialog: the first for adding a photo, the second for choosing the logo.
    // Both need a copy into the folder that refuses writing.
    f.dialogs.openFileAnswers = {f.Folder() + "outside/yellow.jpg",
                                 f.Folder() + "outside/yellow.jpg"};
    f.Find<QPushButton>("OpenFile")->click();
    f.Find<photos::PictureBox>("Image2")->clicked();
    // Done before the checks, because a failing QCOMPARE returns at once and would leave the
    // folder read-only.
    test::MakeFolderWritable(photoFolder);
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.FirstMessage().contains("yellow.jpg"));
    QCOMPARE(f.Box("Text10")->text(), QString("red.jpg"));
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nLOGO.JPG\r\n"));
    // The logo the window keeps is still the old one: a switch writes it back.
    f.Find<QPushButton>("Command2")->click();
    // The switch changes F to E and writes both lines again from what the window holds. A logo
    // name changed in memory but not on disk would show up here as yellow.jpg.
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("E\r\nLOGO.JPG\r\n"));
}

void EntryPhotosTest::chooseLogo()
{
    WindowFixture f;
    StartWithPhotos(f);
    QVERIFY(QDir(f.Folder()).mkdir("outside"));
    QVERIFY(test::WriteJpeg(f.Folder() + "outside/mark.jpg", Qt::cyan));
    auto* const logo = f.Find<photos::PictureBox>("Image2");
    f.dialogs.openFileAnswers = {f.Folder() + "outside/mark.jpg"};
    logo->clicked();
    QVERIFY(QFileInfo::exists(f.Folder() + "PHOTOS/mark.jpg"));
    // The file has two lines, the language letter and the logo's file name without its folder,
    // each ended by CR LF.
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("F\r\nmark.jpg\r\n"));
    QVERIFY(test::Near(CentreOf(logo), Qt::cyan));
    // The next start shows it.
    f.window.reset();
    QVERIFY(f.Start());
    // The box is looked up again because the logo pointer belonged to the window that was
    // destroyed.
    QVERIFY(test::Near(CentreOf(f.Find<photos::PictureBox>("Image2")), Qt::cyan));
}

void EntryPhotosTest::chooseLogoRefused()
{
    WindowFixture f;
    StartWithPhotos(f);
    const QByteArray language = test::ReadBytes(f.Folder() + "LANGLOGO.CFG");
    auto* const logo = f.Find<photos::PictureBox>("Image2");
    const QColor before = CentreOf(logo);
    // The answers are used in order: the first click is cancelled, the second picks a file that
    // exists but cannot be decoded. Only the second is told.
    f.dialogs.openFileAnswers = {QString(), f.Folder() + "PHOTOS/broken.jpg"};
    logo->clicked(); // cancelled
    logo->clicked(); // not a picture
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), language);
    // The logo the window keeps is still the old one: a switch writes it back.
    f.Find<QPushButton>("Command2")->click();
    QCOMPARE(test::ReadBytes(f.Folder() + "LANGLOGO.CFG"), QByteArray("E\r\nLOGO.JPG\r\n"));
    QCOMPARE(CentreOf(logo), before);
}

// The class is declared in this .cpp file, so the moc output has to be included here too. The two
// tests defined further down belong to the same class and run with the others.
QTEST_MAIN(EntryPhotosTest)
#include "tst_entry_photos.moc"

// Stretched to the box by default, as the original; with the View option
// (remembered), whole and centred with its proportions.
void EntryPhotosTest::photosKeepTheirProportionsWhenChosen()
{
    // The option is remembered beyond the life of a window. It is removed here so that an earlier
    // choice cannot decide the test, and again at the end so that later ones start from the
    // default.
    window::ProgramSettings().remove("Photos");
    WindowFixture f;
    QVERIFY(QDir(f.Folder()).mkdir("PHOTOS"));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/PHOTO.JPG", Grey));
    QVERIFY(test::WriteJpeg(f.Folder() + "PHOTOS/wide.jpg", Qt::red, {400, 100}));
    QVERIFY(f.Start());
    f.window->show();
    auto* const image = f.Find<photos::PictureBox>("Image1");
    f.Box("Text10")->setText("wide.jpg");
    image->clicked();
    // Grabs the box as painted and takes the pixel in the middle, 12 rows from the top. A
    // stretched picture covers that row; a wide one kept in proportion leaves it free.
    const auto topMiddle = [image] {
        const QImage shown = image->grab().toImage();
        return shown.pixelColor(shown.width() / 2, 12);
    };
    QVERIFY(test::Near(topMiddle(), Qt::red)); // stretched over the whole box
    QAction* const keep = f.window->findChild<QAction*>("KeepProportions");
    QVERIFY(keep->isCheckable() && !keep->isChecked());
    keep->trigger();
    QVERIFY(image->KeepsProportions());
    QVERIFY(!test::Near(topMiddle(), Qt::red)); // a band of 366 x 92 across the middle
    QCOMPARE(image->Picture().width() / image->Picture().height(), 4);
    // Remembered for the next start.
    f.window->close();
    f.window.reset();
    QVERIFY(f.Start());
    QVERIFY(f.window->findChild<QAction*>("KeepProportions")->isChecked());
    QVERIFY(f.Find<photos::PictureBox>("Image1")->KeepsProportions());
    window::ProgramSettings().remove("Photos");
}

// The photo shown, larger, in a window of its own: the entry's other photos
// a key away, one that cannot be read named with the default photo in its
// place, Escape to close.
void EntryPhotosTest::photoLarger()
{
    WindowFixture f;
    StartWithPhotos(f);
    f.Box("Text10")->setText("red.jpg,broken.jpg,blue.jpg");
    f.Find<photos::PictureBox>("Image1")->clicked();
    // The viewer is opened from the third photo, so it has to take over the photo shown and not
    // simply begin with the first.
    test::ScrollTo(f.Bar("HScroll2"), 2);
    f.window->findChild<QAction*>("LargerPhoto")->trigger();
    auto* const viewer = f.Find<window::PhotoViewer>("PhotoViewer");
    QVERIFY(viewer->isVisible());
    auto* const large = viewer->findChild<photos::PictureBox*>("LargerPhoto");
    QCOMPARE(viewer->Shown(), 2);
    QVERIFY(test::Near(CentreOf(large), Qt::blue));
    QVERIFY(large->KeepsProportions());
    QTest::keyClick(viewer, Qt::Key_Right); // round to the first
    QVERIFY(test::Near(CentreOf(large), Qt::red));
    QTest::keyClick(viewer, Qt::Key_Right);
    QVERIFY(test::Near(CentreOf(large), Grey));
    QVERIFY(viewer->Caption().startsWith("broken.jpg ne peut pas"));
    // A QPointer becomes null when its object is deleted, which proves that Escape destroys the
    // viewer and does not just hide it. The deletion may come a little later, hence QTRY_VERIFY.
    QPointer<window::PhotoViewer> open(viewer);
    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(!open);
    // A double-click on the photo opens it too.
    QTest::mouseDClick(f.Find<photos::PictureBox>("Image1"), Qt::LeftButton);
    QVERIFY(f.window->findChild<window::PhotoViewer*>("PhotoViewer"));
}
