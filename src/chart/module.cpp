// The chart module: the one function the program looks up in it.
#include "chart/charts_bar_chart.h"

extern "C" Q_DECL_EXPORT chart::BarChart* vantorix_make_bar_chart(QWidget* parent)
{
    return chart::MakeChartsBarChart(parent);
}
