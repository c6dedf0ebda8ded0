// Pictures through QImageReader.
#include "platform/pictures.h"

#include <QImageReader>

namespace platform {

QImage LoadPicture(const QString& path, const QSize& boxSize, bool keepProportions)
{
    QImageReader reader(path);
    // A small file can claim an enormous picture: one above the limit is not
    // decoded (it would freeze the window and take gigabytes).
    const QSize claimed = reader.size();
    if (!claimed.isValid() ||
        static_cast<qint64>(claimed.width()) * claimed.height() > MaxPicturePixels)
        return {};
    reader.setAutoTransform(true);
    QSize size = boxSize;
    // The size applies before the picture is turned upright: a picture
    // stored on its side is decoded at the box size turned the same way.
    const bool onItsSide = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (keepProportions && size.isValid() && !size.isEmpty()) {
        const QSize upright = onItsSide ? claimed.transposed() : claimed;
        size = upright.scaled(boxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    if (size.isValid() && !size.isEmpty())
        reader.setScaledSize(onItsSide ? size.transposed() : size);
    QImage image = reader.read();
    if (!image.isNull() && size.isValid() && !size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace platform
