// The evening and night landscapes: moonlit sea, sunset lake, dunes at dusk, aurora.
#include "PaintKit.h"
#include "Scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace kewa::pictures {
namespace {

void moonDisc(QPainter& p, QPointF centre, double r, Dice& dice)
{
    // Centring the gradient a third of a radius up and to the left, with radius 1.4r, puts the
    // brightest point upper left and keeps the far stop outside the disc.
    QRadialGradient face(centre - QPointF(r * 0.3, r * 0.3), r * 1.4);
    face.setColorAt(0, QColor(255, 252, 236));
    face.setColorAt(1, QColor(226, 222, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(centre, r, r);
    for (int i = 0; i < 6; ++i) { // the darker seas of the moon
        const QPointF at = centre + QPointF(dice.between(-0.5, 0.5) * r, dice.between(-0.5, 0.5) * r);
        // An alpha of 22 means overlapping blotches darken the face only a little at a time.
        p.setBrush(QColor(170, 168, 150, 22));
        p.drawEllipse(at, r * dice.between(0.12, 0.3), r * dice.between(0.1, 0.25));
    }
}

// Short strokes of light on water below a light source at x, widening towards the viewer.
void lightPath(QPainter& p, double x, double fromY, double toY, double halfWidth, const QColor& colour, int strokes,
               Dice& dice)
{
    // Depth is uniform in 0..1 and maps y from fromY to toY. The sideways spread reaches 0.3
    // halfWidth at depth 0 and 1.3 halfWidth at depth 1, and strokes grow from 4 to at most 34
    // long, so the path fans out and thickens towards the bottom.
    for (int i = 0; i < strokes; ++i) {
        const double depth = dice.between(0, 1);
        const double y = fromY + depth * (toY - fromY);
        const double spread = halfWidth * (0.3 + depth) * dice.between(-1, 1);
        const double length = 4 + 30 * depth * dice.between(0.3, 1);
        QColor c = colour;
        // Strokes fade away from the centre line: with halfWidth 100 and spread 100 the factor is
        // 1 - 100/131, about 0.24. The +1 keeps the divisor above zero when halfWidth is 0.
        c.setAlphaF(colour.alphaF() * dice.between(0.3, 1) * (1 - std::abs(spread) / (halfWidth * 1.3 + 1)));
        p.setPen(QPen(c, 1 + 1.5 * depth));
        p.drawLine(QPointF(x + spread - length / 2, y), QPointF(x + spread + length / 2, y));
    }
}

} // namespace

QImage moonOverSea(QSize size)
{
    QImage image = blank(size);
    // The fixed seed gives the same picture on every run, but only while the dice calls below keep
    // their order.
    Dice dice(303);
    const double w = size.width(), h = size.height(), horizon = h * 0.6;
    const QPointF moon(w * 0.62, h * 0.37);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, horizon),
                 {{0, QColor(8, 14, 40)}, {0.7, QColor(22, 38, 80)}, {1, QColor(40, 60, 104)}});
    stars(p, QRectF(0, 0, w, horizon * 0.9), 320, dice);
    // At 960 rows the halo reaches about 307 px, around a moon of about 53 px radius.
    glow(p, moon, h * 0.32, QColor(200, 210, 230, 120), QColor(120, 140, 190, 60));
    moonDisc(p, moon, h * 0.055, dice);
    QPainterPath island(QPointF(w * 0.04, horizon + 1));
    island.cubicTo(w * 0.12, horizon - h * 0.07, w * 0.26, horizon - h * 0.05, w * 0.38, horizon + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 18, 34));
    p.drawPath(island);
    // The sea is filled after the island, so it covers the island's flat base one pixel below the
    // horizon.
    fillVertical(p, QRectF(0, horizon, w, h - horizon), {{0, QColor(20, 32, 64)}, {1, QColor(6, 12, 30)}});
    lightPath(p, moon.x(), horizon + 2, h, w * 0.09, QColor(236, 232, 204, 200), 900, dice);
    // The painter is ended before finish rewrites pixels directly through scanLine.
    p.end();
    finish(image, 3, 2, 0.22);
    return image;
}

QImage sunsetLake(QSize size)
{
    QImage image = blank(size);
    // Separate painter scopes are needed because softLayer and reflect open their own painter on
    // the image or rewrite its pixels, so each local painter must be finished first.
    Dice dice(505);
    const double w = size.width(), h = size.height();
    const int horizon = int(h * 0.56);
    // At 960 rows the horizon is row 537 and the sun sits at y 508.2, just above it.
    const QPointF sun(w * 0.5, horizon - h * 0.03);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        fillVertical(p, QRectF(0, 0, w, horizon),
                     {{0, QColor(46, 40, 96)}, {0.45, QColor(164, 84, 116)}, {0.8, QColor(246, 146, 82)},
                      {1, QColor(255, 206, 140)}});
        glow(p, sun, h * 0.45, QColor(255, 236, 190, 220), QColor(255, 170, 100, 120));
        glow(p, sun, h * 0.05, QColor(255, 250, 226), QColor(255, 236, 180));
    }
    // Clouds are drawn at a quarter of the size and scaled back up, which blurs their edges; the
    // dice is captured by reference, so the sequence continues.
    softLayer(image, 4, [&](QPainter& p, double) {
        for (int i = 0; i < 9; ++i) { // flat evening clouds, lit pink from below
            const double y = h * dice.between(0.1, 0.4);
            p.save();
            p.translate(dice.between(0, w), y);
            // Translating before scaling keeps each cloud at its chosen spot while its puffs are
            // squashed to 30 % height; restore undoes both for the next cloud.
            p.scale(1, 0.3);
            // y lies between 0.1h and 0.4h, so t runs from 0.25 to 1: a cloud at 0.2h gets t =
            // 0.5, and lower clouds are pinker.
            const QColor colour = mix(QColor(120, 70, 130, 150), QColor(250, 150, 130, 150), y / (h * 0.4));
            cloud(p, QPointF(0, 0), w * dice.between(0.25, 0.45), colour, dice);
            p.restore();
        }
    });
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        // The clip keeps ridge and pine feet, drawn at horizon + 2, out of the water, which
        // reflect fills afterwards from the rows above.
        p.setClipRect(QRectF(0, 0, w, horizon));
        fillRidge(p, ridge(w, horizon - h * 0.015, h * 0.02, horizon, dice, 0.4), QColor(86, 52, 86),
                  QColor(70, 40, 70));
        // Pines on both shores.
        for (double x = -10; x < w * 0.28; x += dice.between(10, 22))
            pine(p, QPointF(x, horizon + 2), h * dice.between(0.08, 0.2) * (1.2 - x / (w * 0.28)), QColor(30, 20, 40));
        // Left-shore pines shrink from a factor of 1.2 at x = 0 to 0.2 at 0.28w. Right-shore pines
        // grow from 0.6 at 0.8w to 1.6 at the right edge, so the tallest trees frame the picture.
        for (double x = w * 0.8; x < w + 10; x += dice.between(10, 22))
            pine(p, QPointF(x, horizon + 2), h * dice.between(0.06, 0.16) * (0.6 + (x - w * 0.8) / (w * 0.2)),
                 QColor(30, 20, 40));
        p.restore();
    }
    reflect(image, horizon, QColor(50, 36, 70), 0.22, dice);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sun's path is drawn after reflect, which would otherwise overwrite these strokes with
    // mirrored sky.
    lightPath(p, sun.x(), horizon + 2, h, w * 0.06, QColor(255, 226, 170, 170), 500, dice);
    p.end();
    finish(image, 5);
    return image;
}

QImage duneDusk(QSize size)
{
    QImage image = blank(size);
    Dice dice(808);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, h * 0.66),
                 {{0, QColor(36, 34, 84)}, {0.5, QColor(140, 90, 132)}, {0.85, QColor(240, 156, 112)},
                  {1, QColor(250, 198, 150)}});
    // Stars stay in the top 30 %, above the sunset glow.
    stars(p, QRectF(0, 0, w, h * 0.3), 90, dice);
    // A thin crescent: a disc with a slightly shifted disc taken away.
    const QPointF moon(w * 0.38, h * 0.38);
    const double r = h * 0.04;
    QPainterPath disc, bite;
    disc.addEllipse(moon, r, r);
    // Moving the bite 0.35r right and 0.15r up leaves a crescent that is widest on its lower left.
    bite.addEllipse(moon + QPointF(r * 0.35, -r * 0.15), r, r);
    // The glow goes down before the crescent so the disc is painted over it.
    glow(p, moon, r * 5, QColor(255, 240, 220, 60), QColor(255, 220, 200, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 246, 222));
    p.drawPath(disc.subtracted(bite));
    // Dunes: each lit face with a shadowed lee side behind its crest.
    const QColor lit[] = {QColor(214, 150, 118), QColor(226, 150, 96), QColor(236, 162, 98), QColor(224, 142, 84)};
    // The dunes are drawn far to near, at bases 0.6h, 0.7h, 0.8h and 0.9h with growing amplitude,
    // so each nearer dune covers the foot of the one behind.
    for (int i = 0; i < 4; ++i) {
        const double base = h * (0.6 + 0.1 * i);
        const Skyline dune = ridge(w, base, h * (0.03 + 0.015 * i), h, dice, 0.18);
        fillRidge(p, dune, lit[i], lit[i].darker(125));
        p.save();
        p.setClipPath(dune.path);
        p.setBrush(QColor(90, 50, 70, 90));
        // Inside the clip, a translucent copy shifted right and down darkens the dune, except for
        // the thin band just below the crest that the shifted outline leaves uncovered.
        p.drawPath(dune.path.translated(w * 0.03, h * 0.012));
        p.restore();
    }
    p.end();
    finish(image, 8);
    return image;
}

QImage auroraLake(QSize size)
{
    QImage image = blank(size);
    Dice dice(909);
    const double w = size.width(), h = size.height();
    const int horizon = int(h * 0.6);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        fillVertical(p, QRectF(0, 0, w, horizon),
                     {{0, QColor(4, 10, 22)}, {0.7, QColor(10, 30, 44)}, {1, QColor(20, 52, 60)}});
        stars(p, QRectF(0, 0, w, horizon), 260, dice);
    }
    // The aurora is drawn at a third of the size, so the rays blur into curtains when scaled up.
    softLayer(image, 3, [&](QPainter& p, double) {
        for (int band = 0; band < 3; ++band) {
            // There are three bands, based at 0.3h, 0.37h and 0.44h, each with its own random
            // phase.
            const double baseY = h * (0.3 + 0.07 * band), phase = dice.between(0, 2 * M_PI);
            const double reach = h * dice.between(0.14, 0.24);
            // Rays 3 px wide, placed every 3 px from 20 px past either edge, touch each other and
            // cover the full width.
            for (double x = -20; x < w + 20; x += 3) {
                // Curtains: a sinuous lower edge with rays rising from it.
                const double y =
                    baseY + h * 0.06 * std::sin(x / w * 5 + phase) + h * 0.02 * std::sin(x / w * 17 + phase);
                // strength swings between 0 and 1 along x, so the base alpha ranges from 20 to 90
                // before flicker scales it.
                const double strength = 0.5 + 0.5 * std::sin(x / w * 9 + phase * 2);
                QLinearGradient ray(x, y, x, y - reach);
                const double flicker = dice.between(0.35, 1.0);
                ray.setColorAt(0, QColor(110, 255, 170, int((20 + 70 * strength) * flicker)));
                ray.setColorAt(0.6, QColor(60, 200, 170, int(24 * strength * flicker)));
                // The top stop is fully transparent, so each ray fades out at its full reach.
                ray.setColorAt(1, QColor(140, 80, 200, 0));
                p.setPen(QPen(QBrush(ray), 3));
                p.drawLine(QPointF(x, y), QPointF(x, y - reach));
            }
        }
    });
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // No restore is needed here: the painter and its clip end with this scope.
        p.setClipRect(QRectF(0, 0, w, horizon));
        fillRidge(p, ridge(w, horizon - h * 0.06, h * 0.07, horizon, dice, 0.6), QColor(12, 22, 30), QColor(8, 16, 22));
        for (double x = -10; x < w + 10; x += dice.between(8, 18))
            pine(p, QPointF(x, horizon + 2), h * dice.between(0.03, 0.07), QColor(4, 10, 14));
    }
    // A tint of 0.3 makes this water darker than the sunset lake's 0.22.
    reflect(image, horizon, QColor(6, 18, 26), 0.3, dice);
    finish(image, 9, 2, 0.22);
    return image;
}

} // namespace kewa::pictures
