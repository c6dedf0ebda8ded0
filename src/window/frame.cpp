// Frames filled with their colour, the border running through the caption's middle.
#include "window/frame.h"

#include "window/fitted_text.h"

#include <QPainter>

namespace window {

// Draws a group box entirely by itself: background, two-tone border and caption, without calling
// QGroupBox's own painting. SetCaption keeps the whole text as the title, and paintEvent fits it
// again at each painting, so the drawn caption follows the frame's width.
Frame::Frame(const QColor& colour, QWidget* parent) : QGroupBox(parent), m_colour(colour) {}

void Frame::SetCaption(const QString& text)
{
    setTitle(text);
    const Fitted fitted = FitInto(font(), text, CaptionRoom(), SmallestCaptionPointSize);
    // The tooltip is decided here only, from the present width, so the frame should have its size
    // before the caption is set.
    setToolTip(fitted.whole && !fitted.smaller ? QString() : text);
    update();
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    // The 2 pixels left free make room for the white copy, drawn one pixel right and down.
    const QRect border(0, lineY, width() - 2, height() - lineY - 2);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border);
    painter.setPen(Qt::white);
    painter.drawRect(border.translated(1, 1));
    if (title().isEmpty())
        return;
    const Fitted fitted = FitInto(font(), title(), CaptionRoom(), SmallestCaptionPointSize);
    const QFontMetrics captionMetrics(fitted.font);
    const QRect caption(7, 0, captionMetrics.horizontalAdvance(fitted.shown) + 4, metrics.height());
    // Covers the border behind the caption, so it must come after the border and before the text.
    painter.fillRect(caption, m_colour);
    painter.setPen(Qt::black);
    painter.setFont(fitted.font);
    painter.drawText(caption, Qt::AlignCenter, fitted.shown);
}

} // namespace window
