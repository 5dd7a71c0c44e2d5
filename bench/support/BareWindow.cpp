// The obvious alternative the programs are measured against: the least a Qt program does
// to show a window. A frameless window titled Form1 (as the rest's cover is), 130 x 64
// unless --size WxH gives another size or --full-screen covers the screen; an argument
// that is not an option names a picture, loaded whole as a plain program would.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QImage picture;
    QSize size(130, 64);
    bool fullScreen = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--full-screen")) {
            fullScreen = true;
        } else if (argument == QLatin1String("--size") && i + 1 < arguments.size()) {
            const QStringList sides = arguments.at(++i).split(QLatin1Char('x'));
            if (sides.size() == 2)
                size = QSize(sides.at(0).toInt(), sides.at(1).toInt());
        } else if (!argument.startsWith(QLatin1String("--"))) {
            picture = QImage(argument);
        }
    }
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Form1"));
    if (fullScreen)
        window.setGeometry(QApplication::primaryScreen()->geometry());
    else
        window.setFixedSize(size);
    window.show();
    return app.exec();
}
