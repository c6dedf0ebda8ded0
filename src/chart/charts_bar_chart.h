// The bar chart drawn by Qt Charts: what the chart module holds.
#pragma once

#include "chart/bar_chart.h"

namespace chart {

BarChart* MakeChartsBarChart(QWidget* parent);

} // namespace chart
