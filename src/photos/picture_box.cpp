// The photo and logo boxes.
#include "photos/picture_box.h"

#include "platform/pictures.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace photos {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

bool PictureBox::ShowPicture(const QString& path)
{
    const QFileInfo file(path);
    if (path == m_path && file.lastModified() == m_modified && file.size() == m_fileSize)
        return true;
    QImage image = platform::LoadPicture(path, PictureSize());
    if (image.isNull())
        return false;
    m_picture = std::move(image);
    m_path = path;
    m_modified = file.lastModified();
    m_fileSize = file.size();
    update();
    return true;
}

void PictureBox::RemovePicture()
{
    m_picture = QImage();
    m_path.clear();
    m_fileSize = -1;
    update();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(event);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    // Stretched to the box, the aspect ratio not kept.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(contentsRect(), m_picture);
}

} // namespace photos
