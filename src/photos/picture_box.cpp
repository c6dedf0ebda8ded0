// The photo and logo boxes.
#include "photos/picture_box.h"

#include "platform/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace photos {
namespace {

// One thread for the photos: a request that comes while another is still
// waiting to start replaces it, so moving fast through entries never queues
// a decode for each entry passed over.
QThreadPool& PhotoThread()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

qint64 ClaimedPixels(const QString& path)
{
    const QSize size = QImageReader(path).size();
    return size.isValid() ? static_cast<qint64>(size.width()) * size.height() : 0;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

// A decode still running finishes on its thread and its result is dropped.
PictureBox::~PictureBox() = default;

const PictureBox::Decoded* PictureBox::Remembered(const QString& path) const
{
    const QFileInfo file(path);
    for (const Decoded& decoded : m_recent) {
        if (!decoded.image.isNull() && decoded.path == path &&
            decoded.modified == file.lastModified() && decoded.size == file.size())
            return &decoded;
    }
    return nullptr;
}

void PictureBox::Show(Decoded decoded)
{
    m_picture = decoded.image;
    m_path = decoded.path;
    if (m_recent[0].path != decoded.path) {
        m_recent[1] = std::move(m_recent[0]);
        m_recent[0] = std::move(decoded);
    } else {
        m_recent[0] = std::move(decoded);
    }
    update();
}

void PictureBox::CancelPending()
{
    // The watcher goes, and with it the delivery of a result still to come.
    m_pending.reset();
}

bool PictureBox::ShowPicture(const QString& path)
{
    CancelPending();
    if (const Decoded* known = Remembered(path)) {
        Show(*known);
        return true;
    }
    const QFileInfo file(path);
    QImage image = platform::LoadPicture(path, PictureSize(), m_keepProportions);
    if (image.isNull())
        return false;
    Show({path, file.lastModified(), file.size(), std::move(image)});
    return true;
}

void PictureBox::RequestPicture(const QString& path, const QString& meanwhile,
                                std::function<void(bool shown)> ready)
{
    const qint64 pixels = Remembered(path) ? 0 : ClaimedPixels(path);
    if (pixels <= DecodedAtOnce || pixels > platform::MaxPicturePixels) {
        // Small ones at once; those too large to decode are refused at once too.
        ready(ShowPicture(path));
        return;
    }
    if (meanwhile.isEmpty() || !ShowPicture(meanwhile))
        RemovePicture();
    const QFileInfo file(path);
    Decoded decoded{path, file.lastModified(), file.size(), {}};
    m_pending = std::make_unique<QFutureWatcher<QImage>>();
    QFutureWatcher<QImage>* const watcher = m_pending.get();
    connect(watcher, &QFutureWatcher<QImage>::finished, this,
            [this, watcher, decoded = std::move(decoded), ready = std::move(ready)]() mutable {
                decoded.image = watcher->result();
                m_pending.reset(); // the watcher is done: no later request is waiting on it
                const bool shown = !decoded.image.isNull();
                if (shown)
                    Show(std::move(decoded));
                ready(shown);
            });
    PhotoThread().clear();
    watcher->setFuture(QtConcurrent::run(&PhotoThread(), platform::LoadPicture, path, PictureSize(),
                                         m_keepProportions));
}

void PictureBox::RemovePicture()
{
    CancelPending();
    m_picture = QImage();
    m_path.clear();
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
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_keepProportions) {
        // Stretched to the box, the aspect ratio not kept.
        painter.drawImage(contentsRect(), m_picture);
        return;
    }
    // Whole and centred, at the proportions it was decoded at.
    const QSize shown = m_picture.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), shown);
    target.moveCenter(contentsRect().center());
    painter.drawImage(target, m_picture);
}

void PictureBox::SetKeepProportions(bool keep)
{
    if (keep == m_keepProportions)
        return;
    m_keepProportions = keep;
    // The pictures remembered were decoded the other way.
    m_recent = {};
    const QString path = m_path;
    if (!path.isEmpty() && !ShowPicture(path))
        RemovePicture();
    update();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit activated();
    QFrame::mouseDoubleClickEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit activated();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace photos
