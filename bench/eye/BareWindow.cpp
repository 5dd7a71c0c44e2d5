// The obvious alternative to compare the rest program with: a bare Qt window of the
// cover's size and title, optionally holding a fully decoded picture.
#include <QApplication>
#include <QImage>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QImage picture;
    if (argc > 1)
        picture = QImage(QString::fromLocal8Bit(argv[1])); // the whole picture, as a plain load would
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(130, 64);
    window.show();
    return app.exec();
}
