// Draws the nine bundled landscapes into a folder as 1.jpg .. 9.jpg.
#include "Scenes.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    // Large enough for a full 1280-wide screen; quality 85 keeps each file a few hundred KB.
    const QSize size(1280, 960);
    for (int number = 1; number <= kewa::pictures::kSceneCount; ++number) {
        const QString path = folder.filePath(QStringLiteral("%1.jpg").arg(number));
        if (!kewa::pictures::drawScene(number, size).save(path, "JPG", 85)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
