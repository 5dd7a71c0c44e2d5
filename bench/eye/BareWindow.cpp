// The obvious alternative to compare the rest program with: a bare Qt window of the
// cover's size and title, or with --full-screen one that covers the screen, optionally
// holding a fully decoded picture.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QImage picture;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1String("--")))
            picture = QImage(argument); // the whole picture, as a plain load would
    }
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Form1"));
    if (arguments.contains(QLatin1String("--full-screen")))
        window.setGeometry(QApplication::primaryScreen()->geometry());
    else
        window.resize(130, 64);
    window.show();
    return app.exec();
}
