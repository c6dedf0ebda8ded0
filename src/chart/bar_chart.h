// The statistics window's bar chart: one bar a group, a value axis with
// round steps, painted by the program itself (on the screen, into a picture
// or onto a PDF page) with Qt Widgets alone.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace chart {

struct Bars
{
    QString title;
    QStringList names;      // under each bar
    QStringList wholeNames; // said when a bar is hovered (a name may be shortened under it)
    QList<double> values;
    bool wholeSteps = false; // counted things: the axis steps by whole numbers
};

// The value axis: from min to max, a tick at each value of ticks, each
// labelled with its own value (never "1, 1, 2" for steps of a half).
struct Scale
{
    double min = 0;
    double max = 1;
    QList<double> ticks;
    QStringList labels;
};

// The axis for bars from lowest to highest (zero among them): the range
// widened by a tenth and rounded to 1, 2 or 5 times a power of ten, in
// about four steps; whole steps for counted things.
Scale ScaleFor(double lowest, double highest, bool wholeSteps);

class BarChart : public QWidget
{
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    // Bars anew: the ones before go.
    void Draw(const Bars& bars);
    const Bars& Shown() const { return m_bars; }
    const Scale& ValueScale() const { return m_scale; }

    // The chart painted in area, on any painter: the view, a picture, a PDF page.
    void Paint(QPainter& painter, const QRectF& area) const;
    // Where bar index stands when the chart fills area (empty for a bar of zero).
    QRectF BarRect(int index, const QRectF& area) const;

    QSize sizeHint() const override { return {560, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Layout;
    Layout LayoutIn(const QRectF& area) const;
    QRectF BarRectIn(int index, const Layout& layout) const;

    Bars m_bars;
    Scale m_scale;
};

} // namespace chart
