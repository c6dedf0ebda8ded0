// The yardstick of the start-up benchmark: a program that shows a bare Qt
// window of the logbook window's size, linked with Qt Widgets alone.
#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    bench::FirstPaint watcher;
    application.installEventFilter(&watcher);
    QMainWindow window;
    window.resize(792, 573);
    window.show();
    return QApplication::exec();
}
