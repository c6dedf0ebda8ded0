// A bordered box that shows a picture stretched to its size and reports clicks.
#pragma once

#include <QDateTime>
#include <QFrame>
#include <QFutureWatcher>
#include <QImage>

#include <array>
#include <functional>
#include <memory>

namespace photos {

// A frame that paints its picture itself: there is no inherited way to change
// the picture behind the box's back, so the file it remembers is always the
// one it shows.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Pictures up to this many pixels are decoded at once; larger ones (a
    // camera's) on another thread, so that the window never waits for them.
    static constexpr qint64 DecodedAtOnce = 2'000'000;

    // Shows the picture of a file, decoded at the size of the box; false (and
    // the box left as it was) when the file is missing or not a picture.
    [[nodiscard]] bool ShowPicture(const QString& path);
    // Shows the picture of a file as ShowPicture does, but a large one is
    // decoded on another thread while the box shows meanwhile (a file decoded
    // at once). ready is called on the window's thread with whether the
    // picture is shown, unless a newer request or RemovePicture came first:
    // the newest request wins.
    void RequestPicture(const QString& path, const QString& meanwhile,
                        std::function<void(bool shown)> ready);
    void RemovePicture();
    // The picture shown, at the size it was decoded; null when there is none.
    const QImage& Picture() const { return m_picture; }
    // The file of the picture shown, or an empty text.
    QString PicturePath() const { return m_path; }
    // The size pictures are decoded within: the inside of the border.
    QSize PictureSize() const { return contentsRect().size(); }
    // Pictures shown whole with their own proportions, centred, instead of
    // stretched to the box (the original's way, and the default). The
    // picture shown is decoded again at once.
    void SetKeepProportions(bool keep);
    bool KeepsProportions() const { return m_keepProportions; }
    // Whether a picture is still being decoded for the box.
    bool IsDecoding() const { return m_pending != nullptr; }

signals:
    void clicked();
    // A double-click, or Return and Enter while it has the focus.
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A decoded picture and the file it came from, as the file stood then.
    struct Decoded
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    };
    // The picture of path from the last ones shown, when the file is unchanged.
    const Decoded* Remembered(const QString& path) const;
    void Show(Decoded decoded);
    void CancelPending();

    QImage m_picture;
    QString m_path;
    bool m_keepProportions = false;
    // The last two pictures shown (an entry's photo and the default photo, as
    // the entries alternate), so that showing one again decodes nothing.
    std::array<Decoded, 2> m_recent;
    std::unique_ptr<QFutureWatcher<QImage>> m_pending;
};

} // namespace photos
