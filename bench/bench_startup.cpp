// Start-up as a user meets it: from a fresh process to the first paint of its
// window, the logbook window on a full logbook against a bare Qt window (the
// program bench_bare_window, beside this one).
//   bench_startup [benchmark flags]   runs both, a fresh process each time
//   bench_startup --child window      one start of the logbook window, in the current folder
// Uses the display of the environment (DISPLAY, or QT_QPA_PLATFORM; offscreen without either).
#include "files/folder_files.h"
#include "first_paint.h"
#include "full_logbook.h"
#include "labels/label_files.h"
#include "platform/font_warm_up.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_launcher.h"
#include "window/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {

QString g_program;    // this program, whose --child window starts the logbook window
QString g_bareWindow; // the bare window's program, beside this one

// A working folder with the shipped files and a logbook of 400 filled entries.
const QString& Folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        bench::WriteFullLogbook(dir.path());
        // A first start installs the shipped files: the timed starts find them there.
        QProcess first;
        first.setWorkingDirectory(dir.path());
        first.start(g_program, {QStringLiteral("--child"), QStringLiteral("window")});
        first.waitForFinished(30000);
        return dir.path();
    }();
    return path;
}

// The logbook window, started as main() starts it.
int WindowChild(int argc, char** argv)
{
    platform::FontWarmUp fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    // Any widget of the window: its first paint is part of the window's first.
    bench::FirstPaint watcher(QDir::current().filePath(files::names::LockFile()));
    application.installEventFilter(&watcher);
    platform::QtDialogs dialogs;
    platform::QtLauncher launcher;
    window::MainWindow window(dialogs, launcher, QDir::currentPath());
    dialogs.SetParent(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    if (!window.Start())
        return 1;
    return QApplication::exec();
}

void StartupToFirstPaint(benchmark::State& state, bool logbookWindow)
{
    const QString folder = Folder();
    for (auto _ : state) {
        QProcess child;
        child.setWorkingDirectory(folder);
        QElapsedTimer clock;
        clock.start();
        if (logbookWindow)
            child.start(g_program, {QStringLiteral("--child"), QStringLiteral("window")});
        else
            child.start(g_bareWindow, QStringList());
        child.waitForReadyRead(30000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        child.waitForFinished(30000);
        if (!child.readAllStandardOutput().contains("painted")) {
            state.SkipWithError("the window was not painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(StartupToFirstPaint, window, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartupToFirstPaint, bare, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child" && QByteArray(argv[2]) == "window")
        return WindowChild(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Absolute: the children run in the logbook's folder.
    const QFileInfo program(QString::fromLocal8Bit(argv[0]));
    g_program = program.absoluteFilePath();
    g_bareWindow = program.absoluteDir().filePath(QStringLiteral("bench_bare_window"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
