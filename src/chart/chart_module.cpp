// Loading the chart module.
#include "chart/chart_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace chart {
namespace {

// While this is null, ModuleMaker goes to the module.
MakeBarChart g_maker = nullptr;

} // namespace

MakeBarChart LoadModule(const QString& folder, QString* problem)
{
    // Never unloaded: the charts it made live on.
    QLibrary module(QDir(folder).filePath(QStringLiteral("vantorix_chart")));
    // resolve() loads the library first if need be, so a null here covers both a library that does
    // not load and one without the function.
    auto maker = reinterpret_cast<MakeBarChart>(module.resolve(MakeBarChartName));
    if (!maker && problem)
        *problem = module.errorString();
    return maker;
}

MakeBarChart ModuleMaker(QString* problem)
{
    // Looked at on each call, so UseMaker still counts after the module has been loaded.
    if (g_maker)
        return g_maker;
    static QString failure;
    // The static runs the search once, and a failed search is remembered as well: later calls
    // repeat its result and its reason. Only the second folder's reason is kept.
    static const MakeBarChart loaded = [] {
        const QString program = QCoreApplication::applicationDirPath();
        QString beside;
        if (MakeBarChart maker = LoadModule(program, &beside))
            return maker;
        QString installed;
        if (MakeBarChart maker = LoadModule(
                QDir(program).filePath(QStringLiteral(VANTORIX_CHART_MODULE_FROM_PROGRAM)),
                &installed))
            return maker;
        failure = installed;
        return MakeBarChart();
    }();
    if (!loaded && problem)
        *problem = failure;
    return loaded;
}

void UseMaker(MakeBarChart maker)
{
    g_maker = maker;
}

} // namespace chart
