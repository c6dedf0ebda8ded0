// The program: one logbook window on the folder that is current at start.
#include "app/command_line.h"
#include "files/file_names.h"
#include "labels/messages.h"
#include "platform/font_warm_up.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_launcher.h"
#include "platform/termination.h"
#include "window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSessionManager>

int main(int argc, char* argv[])
{
    // The tasks without a window come first: no display is needed for them.
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;

    platform::FontWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));
    fonts.Wait();

    platform::QtDialogs dialogs;
    // The folder given, made when missing, or the current one. A folder
    // deleted under the program would make it take the root for its folder.
    if (!commandLine.folder.isEmpty() &&
        (!QDir().mkpath(commandLine.folder) || !QDir::setCurrent(commandLine.folder))) {
        dialogs.ShowMessage(
            labels::MessageText(labels::Message::WorkingFolderMissing, QStringLiteral("F")));
        return 1;
    }
    const QString folder = files::WorkingFolder();
    if (folder.isEmpty()) {
        dialogs.ShowMessage(
            labels::MessageText(labels::Message::WorkingFolderMissing, QStringLiteral("F")));
        return 1;
    }
    platform::QtLauncher launcher;
    window::MainWindow window(dialogs, launcher, folder);
    dialogs.SetParent(&window);
    // Centred on the screen, as the window opens.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    if (!window.Start())
        return 1;
    // Ended from outside: the displayed entry is saved as a close saves it.
    platform::TerminationWatch termination;
    QObject::connect(&termination, &platform::TerminationWatch::terminationRequested, &window,
                     [&window] {
                         window.SaveBeforeEnd();
                         // Every event loop ends, a question's included: the
                         // window asks nothing more once the entry is saved or rescued.
                         QApplication::exit(0);
                     });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.SaveBeforeEnd(); });
    return QApplication::exec();
}
