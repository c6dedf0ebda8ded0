// Loading pictures: decoded at the box size and turned upright.
#include "platform/pictures.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Whether two colours are alike within JPEG's error.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureDecodedAtBoxSizeAndUpright();
};

void PicturesTest::pictureDecodedAtBoxSizeAndUpright()
{
    QTemporaryDir dir;
    // A landscape picture, left half red and right half blue, stored with the
    // orientation tag of a camera held upright (turn 90 degrees clockwise to view).
    QImage stored(400, 300, QImage::Format_RGB32);
    stored.fill(Qt::red);
    for (int y = 0; y < 300; ++y)
        for (int x = 200; x < 400; ++x)
            stored.setPixelColor(x, y, Qt::blue);
    QImageWriter writer(dir.filePath("portrait.jpg"));
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(stored));

    const QImage shown = platform::LoadPicture(dir.filePath("portrait.jpg"), QSize(90, 120));
    QCOMPARE(shown.size(), QSize(90, 120));
    // Upright, the red half is on top.
    QVERIFY(Near(shown.pixelColor(45, 20), Qt::red));
    QVERIFY(Near(shown.pixelColor(45, 100), Qt::blue));

    QVERIFY(platform::LoadPicture(dir.filePath("none.jpg"), QSize(10, 10)).isNull());
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
