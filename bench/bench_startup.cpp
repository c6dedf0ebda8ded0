// Start-up as a user meets it: from a fresh process to the first paint of its
// window, the logbook window on a full logbook against a bare Qt window.
//   bench_startup [benchmark flags]   runs both, a fresh process each time
// Uses the display of the environment (DISPLAY, or QT_QPA_PLATFORM; offscreen without either).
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
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

QString g_program;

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

// Paints once, then ends the process at once: what follows the first paint is
// not timed. The lock file goes as a closed window removes it, so that the next
// start is an ordinary one, not a start after a crash.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QString lockFile = {}) : m_lockFile(std::move(lockFile)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && (m_seen = true))
            QTimer::singleShot(0, [this] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                if (!m_lockFile.isEmpty())
                    QFile::remove(m_lockFile);
                _exit(0);
            });
        return false;
    }

private:
    QString m_lockFile;
    bool m_seen = false;
};

int Child(int argc, char** argv, const QString& kind)
{
    if (kind == QLatin1String("bare")) {
        QApplication application(argc, argv);
        FirstPaint watcher;
        application.installEventFilter(&watcher);
        QMainWindow window;
        window.resize(792, 573);
        window.show();
        return QApplication::exec();
    }
    // As main() does it.
    platform::FontWarmUp fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    // Any widget of the window: its first paint is part of the window's first.
    FirstPaint watcher(QDir::current().filePath(labels::BaseName + QStringLiteral(".LCK")));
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

void StartupToFirstPaint(benchmark::State& state, const char* kind)
{
    const QString folder = Folder();
    for (auto _ : state) {
        QProcess child;
        child.setWorkingDirectory(folder);
        QElapsedTimer clock;
        clock.start();
        child.start(g_program, {QStringLiteral("--child"), QLatin1String(kind)});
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
BENCHMARK_CAPTURE(StartupToFirstPaint, window, "window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartupToFirstPaint, bare, "bare")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return Child(argc, argv, QString::fromLatin1(argv[2]));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Absolute: the children run in the logbook's folder.
    g_program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
