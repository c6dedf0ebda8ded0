// The photo and logo boxes.
#include "photos/picture_box.h"

#include "platform/pictures.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>

namespace photos {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setScaledContents(true);
}

bool PictureBox::ShowPicture(const QString& path)
{
    const QFileInfo file(path);
    if (path == m_path && file.lastModified() == m_modified && file.size() == m_fileSize)
        return true;
    const QImage image = platform::LoadPicture(path, PictureSize());
    if (image.isNull())
        return false;
    setPixmap(QPixmap::fromImage(image));
    m_path = path;
    m_modified = file.lastModified();
    m_fileSize = file.size();
    return true;
}

void PictureBox::Clear()
{
    QLabel::clear();
    m_path.clear();
    m_fileSize = -1;
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

} // namespace photos
