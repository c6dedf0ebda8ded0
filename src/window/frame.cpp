// Frames filled with their colour, the border running through the caption's middle.
#include "window/frame.h"

#include <QPainter>

namespace window {

Frame::Frame(const QColor& colour, QWidget* parent) : QGroupBox(parent), m_colour(colour) {}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    const QRect border(0, lineY, width() - 2, height() - lineY - 2);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border);
    painter.setPen(Qt::white);
    painter.drawRect(border.translated(1, 1));
    if (title().isEmpty())
        return;
    const QRect caption(7, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(caption, m_colour);
    painter.setPen(Qt::black);
    painter.drawText(caption, Qt::AlignCenter, title());
}

} // namespace window
