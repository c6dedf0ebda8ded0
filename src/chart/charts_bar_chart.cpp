// The bar chart drawn by Qt Charts.
#include "chart/charts_bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

class ChartsBarChart final : public QChartView, public BarChart
{
public:
    explicit ChartsBarChart(QWidget* parent) : QChartView(new QChart(), parent)
    {
        setRenderHint(QPainter::Antialiasing);
        chart()->legend()->hide();
    }

    QWidget* Widget() override { return this; }

    void Draw(const Bars& bars) override
    {
        QChart* const chart = this->chart();
        chart->removeAllSeries();
        // A removed axis is handed back to us.
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        auto* const set = new QBarSet(bars.seriesName);
        double highest = 0;
        double lowest = 0; // a field that counts may go below zero (a temperature)
        for (const double value : bars.values) {
            set->append(value);
            highest = std::max(highest, value);
            lowest = std::min(lowest, value);
        }
        auto* const series = new QBarSeries;
        series->append(set);
        connect(set, &QBarSet::hovered, this,
                [this, wholeNames = bars.wholeNames](bool entered, int index) {
                    setToolTip(entered ? wholeNames.value(index) : QString());
                });
        chart->addSeries(series);
        auto* const xAxis = new QBarCategoryAxis;
        xAxis->append(bars.names);
        // Many groups: their names stand upright, rather than cut to "...".
        constexpr int LevelLabels = 8;
        if (bars.names.size() > LevelLabels)
            xAxis->setLabelsAngle(-90);
        xAxis->setTruncateLabels(false);
        chart->addAxis(xAxis, Qt::AlignBottom);
        series->attachAxis(xAxis);
        auto* const yAxis = new QValueAxis;
        // From zero, or from below the lowest bar when one goes under it.
        yAxis->setRange(lowest * 1.1, highest > 0 || lowest < 0 ? highest * 1.1 : 1);
        yAxis->applyNiceNumbers();
        // Each tick labelled with its own value: a step of 0.5 hours shows one
        // decimal, never "1, 1, 2, 2"; counted things go in whole steps.
        const double step = (yAxis->max() - yAxis->min()) / std::max(yAxis->tickCount() - 1, 1);
        const int decimals =
            step >= 1 ? 0 : std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 3);
        if (!bars.wholeSteps) {
            yAxis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) +
                                  QLatin1Char('f'));
        } else {
            yAxis->setLabelFormat(QStringLiteral("%.0f"));
            if (decimals > 0) {
                yAxis->setTickType(QValueAxis::TicksDynamic);
                yAxis->setTickAnchor(0);
                yAxis->setTickInterval(1);
            }
        }
        chart->addAxis(yAxis, Qt::AlignLeft);
        series->attachAxis(yAxis);
        chart->setTitle(bars.title);
    }

    void Render(QPainter& painter, const QSize& room) override
    {
        QSize size = viewport()->size();
        size.scale(room, Qt::KeepAspectRatio);
        render(&painter, QRectF(QPointF(0, 0), size), viewport()->rect());
    }
};

} // namespace

BarChart* MakeChartsBarChart(QWidget* parent)
{
    return new ChartsBarChart(parent);
}

} // namespace chart
