// The yardstick of the command-line printout: a program of its own that starts
// a QGuiApplication on the offscreen platform and writes one empty PDF page
// with QPdfWriter, and nothing else.
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QPdfWriter writer(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bare.pdf"));
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("bare"));
    return painter.end() ? 0 : 1;
}
