// Texts from the label file in places of a fixed size: they shrink to fit,
// down to a readable size, and are shown whole in their tooltip and
// accessible name when they still cannot.
#pragma once

#include <QString>

class QLabel;

namespace window {

// The smallest size a fitted text shrinks to, in points.
inline constexpr qreal SmallestFittedPointSize = 14;

// Puts text into label, sized to it, at most room pixels wide: the label's
// own font first (as the layout gave it), smaller when the text needs it;
// cut with "…" below the smallest size. The whole text stays the label's
// accessible name, and its tooltip when it is not shown whole.
void FitText(QLabel& label, const QString& text, int room);

} // namespace window
