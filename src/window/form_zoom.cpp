/*
 * Scales a canvas of widgets by a factor, working from values kept as dynamic properties on the
 * widgets themselves. ScaleForm keeps each geometry, font, style sheet and base size the first
 * time it meets it and multiplies the kept value from then on, so rounding does not add up over
 * repeated zooms. NextZoom and FitFactor are plain arithmetic that yields a factor and touches no
 * widget.
 */
#include "window/form_zoom.h"

#include <QCheckBox>
#include <QFont>
#include <QRect>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace window {
namespace {

// The designed values, kept on each widget the first time the form is scaled.
constexpr const char* DesignedGeometry = "designedGeometry";
constexpr const char* DesignedFont = "designedFont";
// Values the program's own code grows from, scaled with the rest.
constexpr const char* FontProperties[] = {"fittedBaseFont"};
constexpr const char* SizeProperties[] = {"baseWidth", "baseHeight"};

// The prefix keeps the designed value apart from the live one: fittedBaseFont is overwritten at
// each scaling, designed_fittedBaseFont is not.
QByteArray DesignedName(const char* property)
{
    return QByteArray("designed_") + property;
}

int Scaled(int value, qreal factor)
{
    return static_cast<int>(std::lround(value * factor));
}

QFont ScaledFont(QFont font, qreal factor)
{
    // A QFont is sized in points or in pixels, and the unit not in use reads -1. Only the one in
    // use is scaled: 10 points at 1.25 give 12.5, while pixels are rounded.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(Scaled(font.pixelSize(), factor));
    return font;
}

// The widget's designed value of a property, kept at first sight.
QVariant Designed(QWidget& widget, const char* property, const QVariant& now)
{
    const QByteArray name = DesignedName(property);
    // Once a value is kept, now is ignored, so the first call must see the designed value.
    if (!widget.property(name.constData()).isValid())
        widget.setProperty(name.constData(), now);
    return widget.property(name.constData());
}

// A child that is a window of its own is placed on the screen, not in the canvas, so it is left
// out too.
bool IsFormElement(const QWidget& widget)
{
    // Qt's own parts of a control (a line edit's clear button, a scroll bar's
    // pieces) follow their control.
    return !widget.objectName().startsWith(QLatin1String("qt_")) && !widget.isWindow();
}

} // namespace

qreal NextZoom(qreal current, Zoom direction)
{
    if (direction == Zoom::ActualSize)
        return ZoomSteps[0];
    // A fitted factor may lie between two steps: from 1.3, In gives 1.5 and Out gives 1.25. The
    // tolerance keeps a factor that is a step, but for rounding, from being returned as its own
    // neighbour.
    if (direction == Zoom::In) {
        for (const qreal step : ZoomSteps)
            if (step > current + 1e-6)
                return step;
        // Fitting can go past the last step; zooming in from 3.4 stays there instead of shrinking
        // to 3.
        return std::max(current, ZoomSteps[std::size(ZoomSteps) - 1]);
    }
    if (direction == Zoom::Out) {
        for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
            if (*it < current - 1e-6)
                return *it;
        return ZoomSteps[0];
    }
    return current;
}

qreal FitFactor(const QSize& designed, const QSize& room)
{
    if (designed.isEmpty())
        return 1;
    // The tighter side decides: 800 x 600 in a room of 1200 x 750 gives 1.5 and 1.25, so 1.25.
    const qreal factor = std::min(static_cast<qreal>(room.width()) / designed.width(),
                                  static_cast<qreal>(room.height()) / designed.height());
    return std::max<qreal>(1, factor);
}

QSize DesignedSize(const QWidget& canvas)
{
    // The elements' extent, with the same margin below and right as above
    // and left, as the layout gives them.
    QRect extent;
    // Direct children only: a nested widget's geometry is relative to its parent, not to the
    // canvas.
    for (QWidget* child : canvas.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!IsFormElement(*child))
            continue;
        const QVariant designed = child->property(DesignedGeometry);
        extent |= designed.isValid() ? designed.toRect() : child->geometry();
    }
    if (extent.isEmpty())
        return canvas.size();
    // QRect's right() is left + width - 1, hence the + 1: elements from x = 10 over 780 pixels end
    // at 789, and 789 + 1 + 10 gives 800.
    return QSize(extent.right() + 1 + std::max(0, extent.left()),
                 extent.bottom() + 1 + std::max(0, extent.top()));
}

void ScaleForm(QWidget& canvas, qreal factor, QPoint offset)
{
    for (QWidget* widget : canvas.findChildren<QWidget*>()) {
        if (!IsFormElement(*widget))
            continue;
        const QRect designed = Designed(*widget, DesignedGeometry, widget->geometry()).toRect();
        QRect scaled(Scaled(designed.x(), factor), Scaled(designed.y(), factor),
                     Scaled(designed.width(), factor), Scaled(designed.height(), factor));
        // Nested widgets move with their parent, so the offset goes to direct children alone.
        if (widget->parentWidget() == &canvas)
            scaled.translate(offset);
        widget->setGeometry(scaled);
        widget->setFont(
            ScaledFont(Designed(*widget, DesignedFont, widget->font()).value<QFont>(), factor));
        // A check box's square grows too (the style's own size at the designed one).
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            const QString sheet = Designed(*widget, "styleSheet", check->styleSheet()).toString();
            const int square =
                Designed(*widget, "indicatorSize",
                         check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check))
                    .toInt();
            // The rule is appended to the kept sheet, not the current one, or each zoom would add
            // another. A square of 13 at 1.5 becomes 20.
            check->setStyleSheet(
                factor == 1
                    ? sheet
                    : sheet + QStringLiteral(" QCheckBox::indicator { width: %1px; height: %1px; }")
                                  .arg(Scaled(square, factor)));
        }
        for (const char* property : FontProperties) {
            const QVariant now = widget->property(property);
            // A widget without the property is skipped, so none is given a base font or size it
            // did not have.
            if (now.isValid())
                widget->setProperty(
                    property, ScaledFont(Designed(*widget, property, now).value<QFont>(), factor));
        }
        for (const char* property : SizeProperties) {
            const QVariant now = widget->property(property);
            if (now.isValid())
                widget->setProperty(property,
                                    Scaled(Designed(*widget, property, now).toInt(), factor));
        }
    }
}

} // namespace window
