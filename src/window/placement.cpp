// Placing the list and statistics windows beside the logbook window.
#include "window/placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace window {

std::optional<QPoint> BesidePosition(const QRect& owner, const QSize& frame, const QRect& screen)
{
    const int top = std::clamp(owner.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    if (owner.right() + 1 + frame.width() <= screen.right() + 1)
        return QPoint(owner.right() + 1, top);
    if (owner.left() - frame.width() >= screen.left())
        return QPoint(owner.left() - frame.width(), top);
    return std::nullopt;
}

void PlaceBeside(QWidget& window, const QWidget& owner)
{
    const QScreen* const screen = owner.screen();
    if (!screen)
        return;
    // Before its first show a window has no frame yet: its size stands for it.
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    if (const std::optional<QPoint> at =
            BesidePosition(owner.frameGeometry(), frame, screen->availableGeometry()))
        window.move(*at);
}

} // namespace window
