// The program: one logbook window on the folder that is current at start.
#include "platform/qt_dialogs.h"
#include "window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));

    platform::QtDialogs dialogs;
    window::MainWindow window(dialogs, QDir::currentPath());
    dialogs.SetParent(&window);
    // Centred on the screen, as the window opens.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    if (!window.Start())
        return 1;
    return QApplication::exec();
}
