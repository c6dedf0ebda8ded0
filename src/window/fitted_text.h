// Texts from the label file in places of a fixed size: they shrink to fit,
// down to a readable size, and are shown whole in their tooltip and
// accessible name when they still cannot.
#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;
class QLabel;

namespace window {

// The smallest size a fitted text shrinks to, in points.
inline constexpr qreal SmallestFittedPointSize = 14;

// Puts text into label, sized to it, at most room pixels wide: the label's
// own font first (as the layout gave it), smaller when the text needs it;
// cut with "…" below the smallest size. The whole text stays the label's
// accessible name, and its tooltip when it is not shown whole.
void FitText(QLabel& label, const QString& text, int room);

// The smallest size a control's caption (a frame's, a button's, a check box's)
// shrinks to, in points.
inline constexpr qreal SmallestCaptionPointSize = 7;

// A text in the room it has: the base font, or a smaller one down to
// smallest, and the text cut with "…" when even that is too wide.
struct Fitted
{
    QFont font;
    QString shown;
    bool whole = true;    // shown is the whole text
    bool smaller = false; // the font is smaller than the base one
};
Fitted FitInto(const QFont& base, const QString& text, int room, qreal smallest);

// A button's or check box's caption, fitted to the room its frame leaves:
// the whole text stays its accessible name, and its tooltip when it is not
// shown whole at the base size.
void FitCaption(QAbstractButton& button, const QString& text);

} // namespace window
