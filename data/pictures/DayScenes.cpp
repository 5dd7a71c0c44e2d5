// The daylight landscapes: dawn, sea, meadow, snow and autumn.
#include "PaintKit.h"
#include "Scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace kewa::pictures {

QImage dawnHills(QSize size)
{
    QImage image = blank(size);
    Dice dice(101);
    const double w = size.width(), h = size.height();
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        fillVertical(p, QRectF(0, 0, w, h),
                     {{0, QColor(112, 128, 184)}, {0.32, QColor(190, 172, 200)}, {0.5, QColor(248, 200, 172)},
                      {1, QColor(252, 222, 192)}});
        glow(p, QPointF(w * 0.32, h * 0.5), h * 0.4, QColor(255, 248, 226), QColor(255, 214, 172, 150));
        // Five ridges, the far ones paled by the morning haze.
        const QColor farColour(178, 166, 196), nearColour(34, 54, 74);
        // For ridge i, the base runs from 0.5h to 0.9h in steps of 0.1h and the height from 0.04h
        // to 0.12h. The mix weight i/4 goes 0, 0.25, … 1 from the far colour to the near one.
        for (int i = 0; i < 5; ++i) {
            const QColor crest = mix(farColour, nearColour, i / 4.0);
            const double base = h * (0.5 + 0.1 * i);
            fillRidge(p, ridge(w, base, h * (0.04 + 0.02 * i), h, dice, 0.42), crest, mix(crest, nearColour, 0.35));
            // Each mist band lies 0.07h below its ridge's base. Its alpha falls by 15 per ridge,
            // from 120 to 60, so the haze thins towards the front.
            mistBand(p, w, base + h * 0.07, h * 0.05, QColor(252, 228, 216, 120 - 15 * i));
        }
    }
    softLayer(image, 4, [&](QPainter& p, double) {
        for (int i = 0; i < 6; ++i) // long thin streaks of cloud lit from below
            cloud(p, QPointF(dice.between(0, w), h * dice.between(0.08, 0.3)), w * dice.between(0.25, 0.45),
                  QColor(255, 222, 214, 70), dice);
    });
    finish(image, 1);
    return image;
}

QImage seaAndClouds(QSize size)
{
    QImage image = blank(size);
    Dice dice(202);
    // The horizon at 0.56h divides the sky gradient from the water gradient.
    const double w = size.width(), h = size.height(), horizon = h * 0.56;
    {
        QPainter p(&image);
        fillVertical(p, QRectF(0, 0, w, horizon), {{0, QColor(54, 112, 188)}, {1, QColor(184, 216, 238)}});
        fillVertical(p, QRectF(0, horizon, w, h - horizon),
                     {{0, QColor(70, 136, 178)}, {0.4, QColor(38, 102, 150)}, {1, QColor(26, 84, 128)}});
    }
    softLayer(image, 4, [&](QPainter& p, double) {
        for (int i = 0; i < 7; ++i) {
            const double y = h * dice.between(0.1, 0.42);
            // Clouds shrink towards the horizon.
            cloud(p, QPointF(dice.between(0, w), y), w * (0.34 - 0.45 * (y / h - 0.1)), QColor(255, 255, 255, 210),
                  dice);
        }
    });
    // The island and the glints are painted after the soft cloud layer, with a fresh painter on
    // the finished sky.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath island(QPointF(w * 0.06, horizon + 1));
    island.cubicTo(w * 0.1, horizon - h * 0.05, w * 0.2, horizon - h * 0.035, w * 0.3, horizon + 1);
    p.setBrush(QColor(92, 128, 140));
    p.drawPath(island);
    // Glints on the water, more and longer nearer the shore.
    for (int i = 0; i < 500; ++i) {
        const double depth = dice.between(0, 1);
        // Squaring `depth` crowds the glints near the horizon. With h = 600 (horizon 336), depth
        // 0.5 lands at row 378, a quarter of the way down the 153-row span to 0.82h. Length and
        // pen width grow with depth, giving 6 to 46 px lines.
        const double y = horizon + 3 + depth * depth * (h * 0.82 - horizon);
        const double length = 6 + 40 * depth * dice.between(0.3, 1);
        p.setPen(QPen(QColor(230, 244, 250, int(40 + 80 * dice.between(0, 1))), 1 + depth * 1.5));
        const double x = dice.between(0, w);
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    p.setPen(Qt::NoPen);
    QPainterPath beach(QPointF(0, h));
    beach.lineTo(0, h * 0.9);
    beach.cubicTo(w * 0.3, h * 0.86, w * 0.6, h * 0.84, w, h * 0.76);
    beach.lineTo(w, h);
    beach.closeSubpath();
    QLinearGradient sand(0, h * 0.76, 0, h);
    sand.setColorAt(0, QColor(226, 208, 172));
    sand.setColorAt(1, QColor(238, 222, 190));
    p.setBrush(sand);
    p.drawPath(beach);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 5)); // the last wave's foam
    QPainterPath foam(QPointF(0, h * 0.9 - 3));
    // The foam uses the beach's control points lifted by 3 px, so the white line runs along the
    // sand's edge.
    foam.cubicTo(w * 0.3, h * 0.86 - 3, w * 0.6, h * 0.84 - 3, w, h * 0.76 - 3);
    p.drawPath(foam);
    p.end();
    finish(image, 2);
    return image;
}

QImage meadowTrees(QSize size)
{
    QImage image = blank(size);
    Dice dice(404);
    const double w = size.width(), h = size.height();
    {
        QPainter p(&image);
        fillVertical(p, QRectF(0, 0, w, h * 0.6), {{0, QColor(104, 164, 222)}, {1, QColor(214, 232, 240)}});
    }
    softLayer(image, 4, [&](QPainter& p, double) {
        for (int i = 0; i < 5; ++i)
            cloud(p, QPointF(dice.between(0, w), h * dice.between(0.08, 0.3)), w * dice.between(0.18, 0.3),
                  QColor(255, 255, 255, 200), dice);
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillRidge(p, ridge(w, h * 0.5, h * 0.05, h, dice, 0.4), QColor(134, 170, 168), QColor(150, 184, 160));
    // The middle and front skylines are kept, not just painted, so the trees and flowers can be
    // placed on them with `yAt`.
    const Skyline middle = ridge(w, h * 0.6, h * 0.05, h, dice, 0.3);
    fillRidge(p, middle, QColor(118, 170, 86), QColor(96, 150, 70));
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.05 + 0.11 * i) + dice.between(-20, 20);
        // Adding 6 to `middle.yAt(x)` sets each tree's foot a little below the crest. The x
        // positions step by 0.11w from 0.05w, moved up to 20 px either way.
        roundTree(p, QPointF(x, middle.yAt(x) + 6), h * dice.between(0.07, 0.11), QColor(62, 118, 56),
                  QColor(84, 64, 44), dice);
    }
    const Skyline front = ridge(w, h * 0.76, h * 0.04, h, dice, 0.25);
    fillRidge(p, front, QColor(132, 184, 80), QColor(176, 196, 92));
    roundTree(p, QPointF(w * 0.2, front.yAt(w * 0.2) + 12), h * 0.36, QColor(52, 110, 48), QColor(78, 58, 40), dice);
    roundTree(p, QPointF(w * 0.3, front.yAt(w * 0.3) + 10), h * 0.24, QColor(70, 126, 54), QColor(78, 58, 40), dice);
    // Scattered flowers in the grass.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const double x = dice.between(0, w);
        // Flowers are placed only below the front crest plus 10 px. Their radius grows with y, 2.1
        // at 0.85h and 3.2 at the bottom edge, so nearer flowers look larger.
        const double y = dice.between(front.yAt(x) + 10, h);
        p.setBrush(dice.below(2) ? QColor(250, 240, 170, 200) : QColor(255, 255, 255, 180));
        const double r = 1 + 2.2 * (y - h * 0.7) / (h * 0.3);
        p.drawEllipse(QPointF(x, y), r, r * 0.8);
    }
    p.end();
    finish(image, 4);
    return image;
}

QImage snowMountains(QSize size)
{
    QImage image = blank(size);
    Dice dice(606);
    const double w = size.width(), h = size.height();
    // This scene uses one painter throughout, ended only just before `finish`.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, h * 0.7), {{0, QColor(108, 150, 206)}, {1, QColor(226, 236, 246)}});
    // Two ranges of peaks, snow on what lies above the snow line.
    for (int range = 0; range < 2; ++range) {
        const double base = h * (0.42 + 0.1 * range);
        const Skyline peaks = ridge(w, base, h * (0.13 - 0.04 * range), h, dice, 0.5);
        const QColor rock = range == 0 ? QColor(122, 138, 166) : QColor(88, 104, 132);
        fillRidge(p, peaks, rock, rock.darker(115));
        p.save();
        // Clipping to the range's own path keeps the snow gradient and the shade inside the peaks.
        // The restore lifts the clip before the mist band, which spans the full width.
        p.setClipPath(peaks.path);
        const double snowLine = base + h * 0.06;
        // The gradient covers 0.41h, from 0.35h above the base down to the snow line at base +
        // 0.06h. It is near opaque for three quarters of that span and then fades to transparent,
        // so the snow ends softly on the rock.
        fillVertical(p, QRectF(0, base - h * 0.35, w, snowLine - (base - h * 0.35)),
                     {{0, QColor(250, 252, 255)}, {0.75, QColor(232, 240, 250, 230)}, {1, QColor(232, 240, 250, 0)}});
        // Shadowed flanks: a second, shifted skyline darkens one side of every peak.
        const Skyline shade = ridge(w, base + h * 0.03, h * (0.13 - 0.04 * range), h, dice, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 90, 140, 45));
        p.drawPath(shade.path);
        p.restore();
        mistBand(p, w, base + h * 0.12, h * 0.05, QColor(226, 236, 246, 140));
    }
    // A band of pine forest, hazier at the back.
    for (int row = 0; row < 3; ++row) {
        // Rows sit at 0.72h, 0.755h and 0.79h; the mix weights 0, 0.5 and 1 darken them towards
        // the front. Pine heights are scaled by 1, 1.25 and 1.5.
        const double base = h * (0.72 + 0.035 * row);
        const QColor colour = mix(QColor(96, 120, 128), QColor(26, 56, 46), row / 2.0);
        // Starting between -20 and 0 and stepping 14 to 30 px past w + 20 lets each row of pines
        // run off both edges.
        for (double x = dice.between(-20, 0); x < w + 20; x += dice.between(14, 30))
            pine(p, QPointF(x, base + dice.between(-6, 6)), h * dice.between(0.07, 0.12) * (1 + 0.25 * row), colour);
    }
    QPainterPath field(QPointF(0, h));
    field.lineTo(0, h * 0.82);
    field.cubicTo(w * 0.35, h * 0.78, w * 0.7, h * 0.86, w, h * 0.8);
    field.lineTo(w, h);
    field.closeSubpath();
    QLinearGradient snow(0, h * 0.78, 0, h);
    snow.setColorAt(0, QColor(240, 244, 250));
    snow.setColorAt(1, QColor(196, 212, 234));
    p.setPen(Qt::NoPen);
    p.setBrush(snow);
    // The snowfield is painted last, over the foot of the nearest pines.
    p.drawPath(field);
    p.end();
    finish(image, 6, 3, 0.12);
    return image;
}

QImage autumnField(QSize size)
{
    QImage image = blank(size);
    Dice dice(707);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, h * 0.62),
                 {{0, QColor(132, 170, 206)}, {0.6, QColor(214, 214, 204)}, {1, QColor(246, 224, 184)}});
    glow(p, QPointF(w * 0.82, h * 0.18), h * 0.3, QColor(255, 250, 232), QColor(255, 232, 190, 140));
    fillRidge(p, ridge(w, h * 0.54, h * 0.04, h, dice, 0.45), QColor(146, 154, 178), QColor(170, 168, 170));
    mistBand(p, w, h * 0.58, h * 0.03, QColor(246, 228, 196, 120));
    const Skyline middle = ridge(w, h * 0.62, h * 0.035, h, dice, 0.3);
    fillRidge(p, middle, QColor(226, 176, 88), QColor(206, 146, 62));
    for (int i = 0; i < 6; ++i) {
        // Trees on the middle field are kept to the left 2–55 % of the width; the large tree at
        // 0.68w stands alone to their right.
        const double x = w * dice.between(0.02, 0.55);
        roundTree(p, QPointF(x, middle.yAt(x) + 4), h * dice.between(0.05, 0.08), QColor(206, 110, 44),
                  QColor(90, 60, 40), dice);
    }
    const Skyline front = ridge(w, h * 0.74, h * 0.03, h, dice, 0.25);
    fillRidge(p, front, QColor(214, 160, 72), QColor(168, 104, 46));
    // Furrows following the slope of the front field.
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i < 14; ++i) {
        // The drop below the front crest grows faster than i: at i = 1 it is 0.0194h, at i = 5
        // 0.126h, and at i = 9 0.279h. The gaps widen towards the viewer, as do the pens, from
        // 1.25 to 4.25 px.
        const double drop = h * 0.018 * i * (1 + i * 0.08);
        QPainterPath furrow;
        for (double x = 0; x <= w; x += 8) {
            const QPointF at(x, front.yAt(x) + drop);
            // x starts at exactly 0.0 and is compared before any step is added, so this test picks
            // out the first point of each furrow.
            if (x == 0)
                furrow.moveTo(at);
            else
                furrow.lineTo(at);
        }
        p.setPen(QPen(QColor(140, 84, 36, 70), 1 + i * 0.25));
        p.drawPath(furrow);
    }
    // Painted after the furrows, so this tree stands over the front field rather than under its
    // lines.
    roundTree(p, QPointF(w * 0.68, middle.yAt(w * 0.68) + 10), h * 0.3, QColor(222, 112, 40), QColor(86, 56, 36),
              dice);
    p.end();
    finish(image, 7);
    return image;
}

} // namespace kewa::pictures
