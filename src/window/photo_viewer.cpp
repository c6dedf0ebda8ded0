/*
 * Shows one photo of a list at a time in a top-level window, with a caption and a title that
 * follow it. The constructor and the Left and Right keys all go through Show, which sets m_shown.
 * It relies on m_names never being empty and on the index being inside it; the constructor ensures
 * both before the first call.
 */
#include "window/photo_viewer.h"

#include "files/file_names.h"
#include "photos/photo_list.h"
#include "photos/picture_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace window {

PhotoViewer::PhotoViewer(const QString& folder, const QStringList& names, int shown,
                         const QString& defaultPhoto, const QString& notShown, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(folder), m_names(names), m_defaultPhoto(defaultPhoto),
      m_notShown(notShown), m_picture(new photos::PictureBox(this)), m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("PhotoViewer"));
    // Closing destroys the object, so it must be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    m_picture->setObjectName(QStringLiteral("LargerPhoto"));
    m_picture->SetKeepProportions(true);
    m_caption->setObjectName(QStringLiteral("LargerPhotoName"));
    // A file name containing markup characters is shown as written.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_caption);
    // At the size of the screen the window is on.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // One empty name stands for an empty list: it shows the default photo, and keeps the clamp
    // below and the keys' modulo from working with a count of 0.
    if (m_names.isEmpty())
        m_names = {QString()};
    Show(std::clamp(shown, 0, static_cast<int>(m_names.size()) - 1));
}

QString PhotoViewer::Caption() const
{
    return m_caption->text();
}

void PhotoViewer::Show(int index)
{
    m_shown = index;
    const QString& name = m_names.at(index);
    const QString path = files::PathInFolder(m_folder, name);
    // Names of the photo folder only; one that cannot be read gives the default photo, named.
    const bool shown = !name.isEmpty() && !photos::HasFolderPart(name) &&
                       files::IsExistingFile(path) && m_picture->ShowPicture(path);
    // Tried only when the named photo failed; if the default fails too, the box is emptied so that
    // the previous photo does not stay under a new caption.
    if (!shown && !m_picture->ShowPicture(files::PathInFolder(m_folder, m_defaultPhoto)))
        m_picture->RemovePicture();
    QString caption = shown || name.isEmpty() ? name : m_notShown.arg(name);
    // Index 1 of 3 adds "(2 / 3)". The counter is completed before it is appended, so a "%1" in a
    // file name is not taken for a placeholder.
    if (m_names.size() > 1)
        caption += QStringLiteral("  (%1 / %2)").arg(index + 1).arg(m_names.size());
    m_caption->setText(caption);
    setWindowTitle(name.isEmpty() ? m_defaultPhoto : name);
}

void PhotoViewer::keyPressEvent(QKeyEvent* event)
{
    const int count = static_cast<int>(m_names.size());
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Right:
        Show((m_shown + 1) % count);
        return;
    case Qt::Key_Left:
        // Adding count first avoids a negative remainder: with 3 photos, Left from 0 gives (0 + 3
        // - 1) % 3 = 2.
        Show((m_shown + count - 1) % count);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace window
