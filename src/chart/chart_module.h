// Where the program finds the chart: the chart module, loaded when the
// statistics window first draws one, so that a start never loads Qt Charts.
#pragma once

#include "chart/bar_chart.h"

#include <QString>

namespace chart {

// The module's maker, loaded once: from the program's own folder (a build,
// Windows) or its library folder (an install). Null when it is missing or
// cannot be loaded; *problem then says why. A maker put in place by
// UseMaker comes first.
MakeBarChart ModuleMaker(QString* problem = nullptr);

// The module in folder: its maker, or null and why.
MakeBarChart LoadModule(const QString& folder, QString* problem = nullptr);

// A maker to use instead of the module's (tests link the chart in; null: the module again).
void UseMaker(MakeBarChart maker);

} // namespace chart
