// Loading pictures from files.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Pictures above this many pixels are not decoded: treated as unreadable.
inline constexpr qint64 MaxPicturePixels = 100'000'000;

// The picture in a file, upright as its EXIF orientation says. With a box size,
// the picture is decoded straight at that size (stretched, aspect ratio not
// kept), which for a JPEG lets the decoder skip most of the work and memory of
// a full-size decode. A null image when the file is missing or not a readable picture.
// keepProportions: decoded at the largest size that fits the box with the
// picture's own proportions, instead of stretched to the box.
QImage LoadPicture(const QString& path, const QSize& boxSize = QSize(),
                   bool keepProportions = false);

} // namespace platform
