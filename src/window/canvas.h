// The inside of the window: its colour and, when the folder has one, its background picture.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace window {

class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent);
    // Drawn at its own size from the top-left corner; a null pixmap removes it.
    void SetBackground(const QPixmap& picture);
    bool HasBackground() const { return !m_background.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
};

} // namespace window
