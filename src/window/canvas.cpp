// The window's background.
#include "window/canvas.h"

#include <QPainter>

namespace window {

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    // The form has colours of its own, light ones: its texts stay dark and
    // its boxes white whatever the desktop's theme, a dark one included.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::WindowText, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::ButtonText, Qt::black);
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
        colours.setColor(group, QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60));
    }
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x70));
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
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
