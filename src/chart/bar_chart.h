// The statistics window's bar chart, as the window sees it: what the bars
// show and what the chart does, without Qt Charts. The chart itself is made
// by the chart module (chart_module.h), which alone links Qt Charts.
#pragma once

#include <QList>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace chart {

struct Bars
{
    QString title;
    QString seriesName;     // what a bar's height is: "Hours"
    QStringList names;      // under each bar, each apart from the others
    QStringList wholeNames; // said when a bar is hovered (a name may be shortened under it)
    QList<double> values;
    bool wholeSteps = false; // counted things: the axis steps by whole numbers
};

// The widget is the chart's view; it belongs to its parent, as a widget does.
class BarChart
{
public:
    virtual QWidget* Widget() = 0;
    // Bars anew: the ones before go.
    virtual void Draw(const Bars& bars) = 0;
    // The chart as the view shows it, painted as large as room allows from
    // the painter's top left corner (a page of a PDF).
    virtual void Render(QPainter& painter, const QSize& room) = 0;

protected:
    ~BarChart() = default; // deleted as its widget, with its parent
};

// What the module gives: a new chart as a child of parent.
using MakeBarChart = BarChart* (*)(QWidget* parent);
inline constexpr char MakeBarChartName[] = "vantorix_make_bar_chart";

} // namespace chart
