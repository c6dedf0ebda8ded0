// The window's background.
#include "window/canvas.h"

#include <QPainter>

namespace window {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    setPalette(colours);
}

void Canvas::SetBackground(const QPixmap& picture)
{
    m_background = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

} // namespace window
