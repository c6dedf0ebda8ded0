// The statistics window's bar chart, painted with QPainter.
#include "chart/bar_chart.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

// 1, 2 or 5 times a power of ten: the least one at or above x (ceiling), or the nearest.
double NiceNumber(double x, bool ceiling)
{
    // Dividing by the power of ten at or below x leaves q from 1 up to 10, so a few comparisons
    // settle the answer: 23 gives power 10 and q 2.3, hence 50 with ceiling and 20 without. x must
    // be above zero, or log10 has no finite value.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    double nice = 10;
    if (ceiling)
        nice = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
    else
        nice = q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10;
    return nice * power;
}

const QColor BarColour(0x20, 0x9f, 0xdf);
const QColor GridColour(0xe2, 0xe2, 0xe2);
const QColor AxisColour(0x8c, 0x8c, 0x8c);
const QColor TextColour(0x40, 0x40, 0x40);
// Many groups: their names stand upright, rather than cut short.
constexpr int LevelNames = 8;
// Of the width each group has, its bar takes half.
constexpr double BarShare = 0.5;

} // namespace

// For bars from 0 to 37 the widened top is 40.7, the nice range 50, a quarter of it 12.5 and the
// step 10; the top is then rounded up to 50, with ticks 0, 10 and so on to 50.
Scale ScaleFor(double lowest, double highest, bool wholeSteps)
{
    constexpr int Ticks = 5;
    lowest = std::min(lowest, 0.0);
    highest = std::max(highest, 0.0);
    double min = lowest * 1.1;
    // With no bars, or only bars of zero, the top becomes 1, so that the range stays above zero
    // for NiceNumber here and for the division in Layout::Y.
    double max = highest > 0 || lowest < 0 ? highest * 1.1 : 1;
    const double step = NiceNumber(NiceNumber(max - min, true) / (Ticks - 1), false);
    min = std::floor(min / step) * step;
    max = std::ceil(max / step) * step;
    Scale scale;
    scale.min = min;
    scale.max = max;
    // A step of 0.5 takes one decimal, 0.02 takes two. The 1e-9 keeps a step such as 0.1 from
    // gaining a decimal through a rounding error in log10.
    const int decimals =
        step >= 1 ? 0 : std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 3);
    // Counted things with a highest of 1 get a step of 0.5 and a top of 1.5; the ticks then go by
    // 1 from the first whole number in the range, here 0 and 1, while min and max stay as they
    // are.
    const double tickStep = wholeSteps && decimals > 0 ? 1 : step;
    const double first = wholeSteps && decimals > 0 ? std::ceil(min - 1e-9) : min;
    // Adding the step again and again gathers rounding errors; the slack of a millionth of a step
    // keeps the topmost tick from being lost to them.
    for (double tick = first; tick <= max + tickStep * 1e-6; tick += tickStep) {
        const double value = std::abs(tick) < tickStep * 1e-6 ? 0 : tick; // never "-0"
        scale.ticks.append(value);
        scale.labels.append(QString::number(value, 'f', wholeSteps ? 0 : decimals));
    }
    return scale;
}

// Built anew by LayoutIn for each use and not kept, so painting and hovering work out the same
// places from the same area.
struct BarChart::Layout
{
    QRectF card;  // the white ground of the chart
    QRectF title; // above the bars
    QRectF plot;  // the bars and the lines of the value axis
    bool upright = false;
    double min = 0;
    double max = 1;

    double Y(double value) const
    {
        // y grows downwards, so values are measured up from the bottom: on an axis from 0 to 50, a
        // value of 25 lies halfway up the plot. max must be above min, which ScaleFor sees to.
        return plot.bottom() - (value - min) / (max - min) * plot.height();
    }
};

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // say nothing.
    setMouseTracking(true);
    // Qt then does not clear the widget before a paint, so Paint has to cover the whole area
    // itself, as its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarChart::Draw(const Bars& bars)
{
    m_bars = bars;
    double lowest = 0;
    double highest = 0;
    for (const double value : bars.values) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The scale is worked out here once; LayoutIn and Paint only read it, so bars and scale must
    // change together.
    m_scale = ScaleFor(lowest, highest, bars.wholeSteps);
    // The old tip may name a bar that is gone, and no mouse move need follow to clear it.
    setToolTip(QString());
    update();
}

// The plot is what remains once the margins, the widest tick label, the title and the names have
// taken their room. The texts are measured in the widget's own font, so Paint must draw with that
// font too.
BarChart::Layout BarChart::LayoutIn(const QRectF& area) const
{
    const QFontMetricsF metrics(font());
    Layout layout;
    layout.min = m_scale.min;
    layout.max = m_scale.max;
    // Eight names still lie level; a ninth turns them upright.
    layout.upright = m_bars.names.size() > LevelNames;
    layout.card = area.adjusted(9, 9, -9, -9);
    const QRectF inside = layout.card.adjusted(12, 10, -16, -10);
    double labelWidth = 0;
    for (const QString& label : m_scale.labels)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    double namesHeight = metrics.height();
    // An upright name needs as much height as it is wide, so the longest one sets the room under
    // the plot.
    if (layout.upright) {
        for (const QString& name : m_bars.names)
            namesHeight = std::max(namesHeight, metrics.horizontalAdvance(name));
    }
    const double titleHeight = m_bars.title.isEmpty() ? 0 : metrics.height() + 12;
    layout.title = QRectF(inside.left(), inside.top(), inside.width(), titleHeight);
    // The half text height above the plot holds the upper half of the topmost label, which is
    // centred on its line.
    layout.plot =
        inside.adjusted(labelWidth + 8, titleHeight + metrics.height() / 2, 0, -(namesHeight + 8));
    // A very small area could leave a negative height or width, which would turn the bars and the
    // axis inside out.
    if (layout.plot.height() < 1)
        layout.plot.setHeight(1);
    if (layout.plot.width() < 1)
        layout.plot.setWidth(1);
    return layout;
}

QRectF BarChart::BarRect(int index, const QRectF& area) const
{
    return BarRectIn(index, LayoutIn(area));
}

QRectF BarChart::BarRectIn(int index, const Layout& layout) const
{
    if (index < 0 || index >= m_bars.values.size())
        return {};
    // Each bar has an equal slot and stands in its middle: with a slot of 100, bar 1 starts 125
    // from the plot's left edge and is 50 wide.
    const double slot = layout.plot.width() / static_cast<double>(m_bars.values.size());
    const double value = m_bars.values.at(index);
    // A bar reaches from its value to the zero line, so one below zero hangs under that line, and
    // top stays at or above bottom.
    const double top = layout.Y(std::max(value, 0.0));
    const double bottom = layout.Y(std::min(value, 0.0));
    return QRectF(layout.plot.left() + slot * (index + (1 - BarShare) / 2), top, slot * BarShare,
                  bottom - top);
}

// Later strokes cover earlier ones: ground, card, grid, axes, then bars. The painter belongs to
// the caller, so its state is saved first and restored at the end.
void BarChart::Paint(QPainter& painter, const QRectF& area) const
{
    const Layout layout = LayoutIn(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.fillRect(area, palette().window());
    QPainterPath card;
    card.addRoundedRect(layout.card, 6, 6);
    painter.fillPath(card, Qt::white);

    const QFontMetricsF metrics(font());
    painter.setPen(TextColour);
    painter.drawText(layout.title, Qt::AlignHCenter | Qt::AlignTop, m_bars.title);

    // The value axis: a line and a label at each tick.
    for (qsizetype i = 0; i < m_scale.ticks.size(); ++i) {
        const double y = layout.Y(m_scale.ticks.at(i));
        painter.setPen(QPen(GridColour, 1));
        painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
        painter.setPen(TextColour);
        const QRectF label(layout.card.left(), y - metrics.height() / 2,
                           layout.plot.left() - 6 - layout.card.left(), metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, m_scale.labels.at(i));
    }
    painter.setPen(QPen(AxisColour, 1));
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.topLeft());
    // When bars go below zero, the zero line lies above the plot's bottom edge, so it is placed by
    // value.
    const double zero = layout.Y(0);
    painter.drawLine(QPointF(layout.plot.left(), zero), QPointF(layout.plot.right(), zero));

    // The bars, and each group's name under its own.
    const qsizetype count = m_bars.values.size();
    const double slot = count > 0 ? layout.plot.width() / static_cast<double>(count) : 0;
    for (qsizetype i = 0; i < count; ++i) {
        painter.fillRect(BarRectIn(static_cast<int>(i), layout), BarColour);
        // value() gives an empty text when there are fewer names than values.
        const QString name = m_bars.names.value(i);
        const double centre = layout.plot.left() + slot * (static_cast<double>(i) + 0.5);
        painter.setPen(TextColour);
        if (layout.upright) {
            painter.save();
            // The origin moves just under the bar's centre and turns a quarter to the left, so a
            // name reads upwards. Aligned right against the origin, names of different lengths all
            // end at the same distance from the axis.
            painter.translate(centre, layout.plot.bottom() + 6);
            painter.rotate(-90);
            painter.drawText(QRectF(-metrics.horizontalAdvance(name), -metrics.height() / 2,
                                    metrics.horizontalAdvance(name), metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, name);
            painter.restore();
        } else {
            // A name wider than its slot is still drawn whole, reaching into its neighbours' room.
            painter.drawText(
                QRectF(centre - slot / 2, layout.plot.bottom() + 4, slot, metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, name);
        }
    }
    painter.restore();
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect());
}

void BarChart::mouseMoveEvent(QMouseEvent* event)
{
    // A bar hovered says its group whole.
    QString said;
    // The same rectangle as in paintEvent, so the bars tested are where the bars were painted.
    const Layout layout = LayoutIn(rect());
    for (int i = 0; i < m_bars.values.size(); ++i) {
        if (BarRectIn(i, layout).contains(event->position())) {
            said = m_bars.wholeNames.value(i);
            break;
        }
    }
    // Between bars the text is empty, which takes the last bar's tip away.
    setToolTip(said);
    QWidget::mouseMoveEvent(event);
}

void BarChart::leaveEvent(QEvent* event)
{
    setToolTip(QString());
    QWidget::leaveEvent(event);
}

} // namespace chart
