// A bordered box that shows a picture stretched to its size and reports clicks.
#pragma once

#include <QDateTime>
#include <QLabel>

namespace photos {

class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture of a file, decoded at the size of the box; false (and
    // the box left as it was) when the file is missing or not a picture.
    bool ShowPicture(const QString& path);
    void Clear();
    // The file of the picture shown, or an empty text.
    QString PicturePath() const { return m_path; }
    // The size pictures are decoded at: the inside of the border.
    QSize PictureSize() const { return contentsRect().size(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_path;
    QDateTime m_modified; // of the file shown, so that an unchanged file is not decoded again
    qint64 m_fileSize = -1;
};

} // namespace photos
