// The form at a size of the user's: every element of the canvas placed and
// sized in proportion to the layout's own values, its fonts too, so that the
// form grows as a whole, never below the size it was designed at.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace window {

// What the View menu's size commands ask for.
enum class Zoom
{
    In,         // one step larger
    Out,        // one step smaller, down to the designed size
    ActualSize, // the designed size
    Fit,        // the "fit the form to the window" option was turned on or off
};

// The sizes the zoom steps through, as factors of the designed size.
inline constexpr qreal ZoomSteps[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The step after current in the direction asked (current itself at either end).
qreal NextZoom(qreal current, Zoom direction);

// The factor at which a form of designed size fills room, keeping its
// proportions: never below 1.
qreal FitFactor(const QSize& designed, const QSize& room);

// The size the canvas's elements were designed to fill.
QSize DesignedSize(const QWidget& canvas);

// Places and sizes every element of canvas at factor times its designed
// geometry, shifted by offset, with its fonts (and the base fonts and sizes
// that fitted captions and the notice grow from) scaled alike. The designed
// values are kept on the widgets the first time, so scaling never drifts.
void ScaleForm(QWidget& canvas, qreal factor, QPoint offset);

} // namespace window
