// Where a window of the program opens: beside the logbook window when the
// screen has room for it there, so that it hides none of the logbook's buttons.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace window {

// The top-left corner for a window of frame size beside owner's frame on a
// screen's available area: to its right, else to its left; nothing when
// neither side has room (the window then stays where it last was).
std::optional<QPoint> BesidePosition(const QRect& owner, const QSize& frame, const QRect& screen);

// Moves window beside owner when the screen has room (its frame as Qt knows it).
void PlaceBeside(QWidget& window, const QWidget& owner);

} // namespace window
