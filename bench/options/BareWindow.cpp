// The yardstick for start-up: the least a Qt program does to show a window of the
// settings window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(491, 346);
    window.move(198, 128);
    window.show();
    return app.exec();
}
