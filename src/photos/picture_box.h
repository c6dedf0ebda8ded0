// A bordered box that shows a picture stretched to its size and reports clicks.
#pragma once

#include <QDateTime>
#include <QFrame>
#include <QImage>

namespace photos {

// A frame that paints its picture itself: there is no inherited way to change
// the picture behind the box's back, so the file it remembers is always the
// one it shows.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture of a file, decoded at the size of the box; false (and
    // the box left as it was) when the file is missing or not a picture.
    [[nodiscard]] bool ShowPicture(const QString& path);
    void RemovePicture();
    // The picture shown, at the size it was decoded; null when there is none.
    const QImage& Picture() const { return m_picture; }
    // The file of the picture shown, or an empty text.
    QString PicturePath() const { return m_path; }
    // The size pictures are decoded at: the inside of the border.
    QSize PictureSize() const { return contentsRect().size(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QString m_path;
    QDateTime m_modified; // of the file shown, so that an unchanged file is not decoded again
    qint64 m_fileSize = -1;
};

} // namespace photos
