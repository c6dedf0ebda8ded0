// The entry's photo, larger: a window of its own at the size of the screen,
// the photo whole with its proportions, the entry's other photos a key away
// (Left and Right) and Escape to close.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

namespace photos {
class PictureBox;
}

namespace window {

class PhotoViewer : public QWidget
{
    Q_OBJECT
public:
    // folder: the photo folder (ending with "/"); names: the entry's photos,
    // shown from shown; defaultPhoto: what stands for one that cannot be read;
    // notShown: the caption of such a photo ("%1" its name).
    PhotoViewer(const QString& folder, const QStringList& names, int shown,
                const QString& defaultPhoto, const QString& notShown, QWidget* parent);

    int Shown() const { return m_shown; }
    QString Caption() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(int index);

    QString m_folder;
    QStringList m_names;
    int m_shown = 0;
    QString m_defaultPhoto;
    QString m_notShown;
    photos::PictureBox* m_picture;
    QLabel* m_caption;
};

} // namespace window
