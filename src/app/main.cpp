// The program: one logbook window on the folder that is current at start.
#include "app/command_line.h"
#include "files/file_names.h"
#include "labels/messages.h"
#include "platform/folder_beacon.h"
#include "platform/font_warm_up.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_language.h"
#include "platform/qt_launcher.h"
#include "platform/termination.h"
#include "window/folders.h"
#include "window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSessionManager>

#include <memory>

int main(int argc, char* argv[])
{
    // The tasks without a window come first: no display is needed for them.
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;

    platform::FontWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));
    // The desktop entry this window belongs to: its icon and name in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantorix.Vantorix"));
    fonts.Wait();

    // Qt's own dialogs speak the system's language from the first one on (the
    // first-start question's folder chooser); a folder's own language follows.
    (void)platform::UseQtLanguage(window::SystemLanguage());
    platform::QtDialogs dialogs;
    // The folder given, made when missing, or the current one. A folder
    // deleted under the program would make it take the root for its folder.
    const auto enter = [&dialogs](const QString& folder) {
        if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
            dialogs.ShowMessage(labels::MessageText(labels::Message::WorkingFolderMissing,
                                                    window::SystemLanguage()));
            return false;
        }
        return true;
    };
    if (!commandLine.folder.isEmpty() && !enter(commandLine.folder))
        return 1;
    QString folder = files::WorkingFolder();
    if (folder.isEmpty()) {
        dialogs.ShowMessage(
            labels::MessageText(labels::Message::WorkingFolderMissing, window::SystemLanguage()));
        return 1;
    }
    // Started without a folder in the home folder (a desktop menu does so):
    // never filled with a logbook's files.
    if (commandLine.folder.isEmpty()) {
        const std::optional<QString> start = window::StartFolder(folder, QDir::homePath(), dialogs);
        if (!start)
            return 0;
        if (*start != folder) {
            if (!enter(*start))
                return 1;
            folder = files::WorkingFolder();
        }
    }
    // A window of this user already shows the folder: it comes forward, and
    // this start ends there, without a word.
    if (platform::FolderBeacon::CallWindowOf(folder))
        return 0;
    platform::FolderBeacon beacon;
    platform::QtLauncher launcher;
    std::unique_ptr<window::MainWindow> window;
    // Another folder, chosen in the window: a window of its own opens there
    // first, holding that folder's lock; the one before then closes.
    window::MainWindow::FolderOpener openFolder = [&](const QString& other) {
        auto next = std::make_unique<window::MainWindow>(dialogs, launcher,
                                                         files::WithTrailingSeparator(other));
        next->SetFolderOpener(openFolder);
        next->SetOpenedFromAnotherWindow();
        next->move(window->pos());
        dialogs.SetParent(next.get());
        if (!next->Start()) {
            dialogs.SetParent(window.get());
            return false;
        }
        QDir::setCurrent(other);
        (void)beacon.Listen(other);
        // The window before is closing inside one of its commands: it goes
        // once that command is over.
        window.release()->deleteLater();
        window = std::move(next);
        return true;
    };
    window = std::make_unique<window::MainWindow>(dialogs, launcher, folder);
    window->SetFolderOpener(openFolder);
    dialogs.SetParent(window.get());
    // Centred on the screen, as the window opens.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    if (!window->Start())
        return 1;
    // Without the socket, a second start meets the lock as before: nothing to tell.
    (void)beacon.Listen(folder);
    QObject::connect(&beacon, &platform::FolderBeacon::comeForward, &app, [&window] {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
    // Ended from outside: the displayed entry is saved as a close saves it.
    platform::TerminationWatch termination;
    QObject::connect(&termination, &platform::TerminationWatch::terminationRequested, &app,
                     [&window] {
                         window->SaveBeforeEnd();
                         // Every event loop ends, a question's included: the
                         // window asks nothing more once the entry is saved or rescued.
                         QApplication::exit(0);
                     });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&window](QSessionManager&) { window->SaveBeforeEnd(); });
    return QApplication::exec();
}
