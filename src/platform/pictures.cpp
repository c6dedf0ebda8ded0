// Pictures through QImageReader.
#include "platform/pictures.h"

#include <QImageReader>

namespace platform {

QImage LoadPicture(const QString& path, const QSize& boxSize)
{
    QImageReader reader(path);
    // A small file can claim an enormous picture: one above the limit is not
    // decoded (it would freeze the window and take gigabytes).
    const QSize claimed = reader.size();
    if (!claimed.isValid() ||
        static_cast<qint64>(claimed.width()) * claimed.height() > MaxPicturePixels)
        return {};
    reader.setAutoTransform(true);
    if (boxSize.isValid() && !boxSize.isEmpty()) {
        // The size applies before the picture is turned upright: a picture
        // stored on its side is decoded at the box size turned the same way.
        const bool onItsSide = reader.transformation() & QImageIOHandler::TransformationRotate90;
        reader.setScaledSize(onItsSide ? boxSize.transposed() : boxSize);
    }
    QImage image = reader.read();
    if (!image.isNull() && boxSize.isValid() && !boxSize.isEmpty() && image.size() != boxSize)
        image = image.scaled(boxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace platform
