// Draws the stand-by picture: a quiet evening lake under soft hills.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// Takes exactly one argument, the output path; any other count exits with 2. The exit code is 0
// when the JPEG is saved and 1 when saving fails.
int main(int argc, char** argv)
{
    // Qt chooses its platform when the QGuiApplication is constructed, so the variable must be set
    // before that; "offscreen" lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const int w = 800, h = 600;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The sky covers the top 60 %, rows 0 to 359 of 600, and the lake is painted from row 360
    // down.
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(58, 96, 140));
    sky.setColorAt(0.6, QColor(160, 180, 200));
    sky.setColorAt(1, QColor(246, 214, 170));
    p.fillRect(0, 0, w, int(h * 0.6), sky);

    QRadialGradient sun(w * 0.68, h * 0.46, 60);
    sun.setColorAt(0, QColor(255, 244, 214));
    sun.setColorAt(0.5, QColor(255, 226, 170, 200));
    sun.setColorAt(1, QColor(255, 226, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.68, h * 0.46), 60, 60);

    // Each hill is a path from the left edge at the horizon, through points every 8 px whose
    // height is the base less two sines, then back along the horizon. The first hill's crest stays
    // within 312 ± 45 px; the second reaches down to row 369, and the lake painted afterwards
    // covers the part below row 360.
    auto hill = [&](double base, double amp, double phase, QColor colour) {
        QPainterPath path(QPointF(0, h * 0.6));
        for (int x = 0; x <= w; x += 8)
            path.lineTo(x, h * base - amp * std::sin(x / 140.0 + phase) - amp * 0.5 * std::sin(x / 53.0));
        path.lineTo(w, h * 0.6);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    hill(0.52, 30, 0.3, QColor(96, 118, 140));
    hill(0.57, 18, 2.0, QColor(70, 96, 110));

    QLinearGradient lake(0, h * 0.6, 0, h);
    lake.setColorAt(0, QColor(190, 190, 190));
    lake.setColorAt(0.15, QColor(120, 150, 170));
    lake.setColorAt(1, QColor(40, 66, 92));
    p.fillRect(0, int(h * 0.6), w, h - int(h * 0.6), lake);
    p.setPen(QPen(QColor(255, 240, 210, 120), 2));
    // The sun's reflection: nine strokes centred under it, 14 px apart from row 372. Their
    // half-widths shrink by 6 px each, from 70 down to 22.
    for (int i = 0; i < 9; ++i) {
        const double y = h * 0.62 + i * 14;
        const double half = 70 - i * 6;
        p.drawLine(QPointF(w * 0.68 - half, y), QPointF(w * 0.68 + half, y));
    }
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 88) ? 0 : 1;
}
