// Pictures through QImageReader.
#include "platform/pictures.h"

#include <QImageReader>

namespace platform {

QImage LoadPicture(const QString& path, const QSize& boxSize)
{
    QImageReader reader(path);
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
