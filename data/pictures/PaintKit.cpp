/*
 * Supplies the building blocks the scenes combine: gradients, ridge skylines, glows, clouds, stars
 * and trees drawn through a caller's QPainter, and two whole-image passes, reflect and finish,
 * that rewrite pixels through scanLine. The painter helpers take the scene's Dice by reference, so
 * each call consumes values from one shared sequence in call order; finish seeds its own engine
 * instead. softLayer opens its own painter on the picture, and reflect and finish rewrite its
 * pixels directly.
 */
#include "PaintKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kewa::pictures {

void fillVertical(QPainter& p, const QRectF& rect, ColourStops stops)
{
    // Stop positions 0 and 1 map to the rect's top and bottom edges.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
    p.fillRect(rect, gradient);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Interpolation works per channel in floating point: red 0.2 to 0.6 at t = 0.5 gives 0.4.
    auto between = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(between(a.redF(), b.redF()), between(a.greenF(), b.greenF()),
                            between(a.blueF(), b.blueF()), between(a.alphaF(), b.alphaF()));
}

double Skyline::yAt(double x) const
{
    // Returns the nearest stored sample: x = 10 gives lround(2.5) = 3, the sample at x = 12. x
    // outside the ridge clamps to the end samples, and crest is expected to be non-empty.
    const int i = std::clamp(int(std::lround(x / kStep)), 0, int(crest.size()) - 1);
    return crest[size_t(i)];
}

Skyline ridge(double width, double baseY, double height, double bottomY, Dice& dice, double roughness)
{
    struct Wave {
        double length, amplitude, phase;
    };
    std::vector<Wave> waves;
    // The first wavelength lies between 0.625 and 1.25 times the width.
    double length = width / dice.between(0.8, 1.6);
    double amplitude = height;
    for (int octave = 0; octave < 6; ++octave) {
        waves.push_back({length, amplitude, dice.between(0, 2 * M_PI)});
        length /= dice.between(1.9, 2.4);
        // Each octave is about half as long as the one before. With height 100 and roughness 0.5
        // the amplitudes are 100, 55, 27.5 and 13.75.
        amplitude *= octave == 0 ? 0.55 : roughness;
    }
    Skyline skyline;
    // The path starts one step left of the picture at bottomY, so the closed shape fills down to
    // the foot across the full width.
    skyline.path.moveTo(-Skyline::kStep, bottomY);
    for (int x = -Skyline::kStep; x <= width + Skyline::kStep; x += Skyline::kStep) {
        double y = baseY;
        for (const Wave& w : waves)
            y -= w.amplitude * std::sin(2 * M_PI * x / w.length + w.phase);
        skyline.path.lineTo(x, y);
        // Only x ≥ 0 is stored, so crest[i] belongs to x = i·kStep, the mapping yAt relies on.
        if (x >= 0)
            skyline.crest.push_back(y);
    }
    skyline.path.lineTo(width + Skyline::kStep, bottomY);
    skyline.path.closeSubpath();
    return skyline;
}

void fillRidge(QPainter& p, const Skyline& ridge, const QColor& crest, const QColor& foot)
{
    const QPainterPath& path = ridge.path;
    // The gradient spans the bounding rect, so the crest colour sits at the highest peak and the
    // foot colour at bottomY.
    const QRectF bounds = path.boundingRect();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, crest);
    gradient.setColorAt(1, foot);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawPath(path);
}

void glow(QPainter& p, QPointF centre, double radius, const QColor& core, const QColor& rim)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, core);
    // The core colour holds up to a quarter of the radius. The fade then runs to a transparent
    // copy of rim, keeping its hue instead of fading towards black.
    gradient.setColorAt(0.25, rim);
    QColor clear = rim;
    clear.setAlpha(0);
    gradient.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, radius, radius);
}

void softLayer(QImage& picture, int shrink, const std::function<void(QPainter&, double scale)>& draw)
{
    // QSize division rounds, so 1280×960 with shrink 3 gives 427×320. The transparent fill lets
    // only the drawn parts cover the picture.
    QImage layer(picture.size() / shrink, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawing code keeps using full-size coordinates; the scale is also passed in for callers
        // that need it.
        p.scale(1.0 / shrink, 1.0 / shrink);
        draw(p, 1.0 / shrink);
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(picture.rect(), layer.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void cloud(QPainter& p, QPointF centre, double width, const QColor& colour, Dice& dice)
{
    // below(6) yields 0 to 5, giving 9 to 14 puffs.
    const int puffs = 9 + dice.below(6);
    for (int i = 0; i < puffs; ++i) {
        const double along = dice.between(-0.5, 0.5);
        // Puffs shrink towards the ends: along = 0 keeps the full radius, along = ±0.5 halves it.
        const double r = width * dice.between(0.12, 0.24) * (1.0 - std::abs(along));
        const QPointF at(centre.x() + along * width, centre.y() - dice.between(0, r * 0.8));
        QColor core = colour;
        core.setAlphaF(colour.alphaF() * dice.between(0.5, 0.9));
        // Passing the same colour as core and rim makes each puff even out to a quarter of its
        // radius and fade beyond.
        glow(p, at, r * 1.6, core, core);
    }
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void mistBand(QPainter& p, double width, double y, double halfHeight, const QColor& colour)
{
    QColor clear = colour;
    clear.setAlpha(0);
    QLinearGradient gradient(0, y - halfHeight, 0, y + halfHeight);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.5, colour);
    gradient.setColorAt(1, clear);
    p.fillRect(QRectF(0, y - halfHeight, width, 2 * halfHeight), gradient);
}

void stars(QPainter& p, const QRectF& area, int count, Dice& dice)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + dice.between(0, area.width()), area.top() + dice.between(0, area.height()));
        // Fainter towards the horizon, where the air is thicker.
        const double height = 1.0 - (at.y() - area.top()) / area.height();
        const double brightness = dice.between(0.25, 1.0) * (0.35 + 0.65 * height);
        // About one star in twelve gets radius 1.8. The between call happens only on the other
        // branch, so the number of draws per star varies.
        const double r = dice.below(12) == 0 ? 1.8 : dice.between(0.5, 1.1);
        p.setBrush(QColor(255, 250, 235, int(255 * brightness)));
        p.drawEllipse(at, r, r);
    }
}

void roundTree(QPainter& p, QPointF base, double height, const QColor& crown, const QColor& trunk, Dice& dice)
{
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    // The trunk is a trapezoid 0.16 height wide at the foot, narrowing to 0.08 at 0.55 height.
    const double trunkWidth = height * 0.08;
    QPainterPath stem(QPointF(base.x() - trunkWidth * 0.8, base.y()));
    stem.lineTo(base.x() - trunkWidth * 0.4, base.y() - height * 0.55);
    stem.lineTo(base.x() + trunkWidth * 0.4, base.y() - height * 0.55);
    stem.lineTo(base.x() + trunkWidth * 0.8, base.y());
    stem.closeSubpath();
    p.drawPath(stem);
    const double r = height * 0.36;
    // The crown's centre sits one radius below the tree's top.
    const QPointF centre(base.x(), base.y() - height + r);
    for (int i = 0; i < 9; ++i) {
        const QPointF at(centre.x() + dice.between(-r * 0.55, r * 0.55), centre.y() + dice.between(-r * 0.3, r * 0.4));
        const double size = r * dice.between(0.5, 0.72);
        // Lit from above: the upper puffs are lighter.
        const double light = 1.0 + 0.25 * (centre.y() - at.y()) / r;
        QRadialGradient gradient(at - QPointF(size * 0.3, size * 0.4), size * 1.3);
        gradient.setColorAt(0, crown.lighter(int(100 * light + 12)));
        gradient.setColorAt(1, crown.darker(125));
        p.setBrush(gradient);
        p.drawEllipse(at, size, size * 0.9);
    }
}

void pine(QPainter& p, QPointF base, double height, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(140));
    p.drawRect(QRectF(base.x() - height * 0.025, base.y() - height * 0.15, height * 0.05, height * 0.15));
    p.setBrush(colour);
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        // Tier bottoms sit at 0.1, 0.3, 0.5 and 0.7 of the height, with half-widths 0.22, 0.176,
        // 0.132 and 0.088. The top tier's apex reaches 0.99 height.
        const double bottom = base.y() - height * (0.1 + 0.2 * i);
        const double half = height * 0.22 * (1.0 - 0.2 * i);
        QPainterPath tier(QPointF(base.x() - half, bottom));
        // The control point above the corners bows each tier's lower edge upward.
        tier.quadTo(base.x(), bottom - height * 0.06, base.x() + half, bottom);
        tier.lineTo(base.x(), bottom - height * (0.35 - 0.02 * i));
        tier.closeSubpath();
        p.drawPath(tier);
    }
}

void reflect(QImage& picture, int horizonY, const QColor& water, double tint, Dice& dice)
{
    const QImage source = picture.copy();
    const int w = picture.width();
    const double phase = dice.between(0, 2 * M_PI);
    for (int y = horizonY; y < picture.height(); ++y) {
        // Depth is 0 on the horizon row and approaches 1 at the bottom; if horizonY equals the
        // height, the loop never runs.
        const double depth = double(y - horizonY) / (picture.height() - horizonY);
        // Ripples grow towards the viewer; the mirror image fades into the water colour.
        const double shift = (1.5 + 9.0 * depth) * std::sin(y * 0.35 + phase) * std::sin(y * 0.05);
        // The horizon row mirrors row horizonY - 1, and horizonY + 10 mirrors horizonY - 11; rows
        // deeper than twice the horizon clamp to row 0.
        const int mirrored = std::clamp(2 * horizonY - y - 1, 0, picture.height() - 1);
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(mirrored));
        QRgb* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // With tint 0.3 the water colour's share rises from 0.3 to 0.75 at the bottom; the cap at
        // 1 only applies for tints above 0.55.
        const double mix = std::min(1.0, tint + 0.45 * depth);
        for (int x = 0; x < w; ++x) {
            const QRgb c = from[std::clamp(int(x + shift), 0, w - 1)];
            // Example: channel 200, water 50, mix 0.5 gives 200·0.5·0.92 + 25 = 117.
            auto blend = [&](int channel, int target) { return int(channel * (1 - mix) * 0.92 + target * mix); };
            to[x] = qRgb(blend(qRed(c), water.red()), blend(qGreen(c), water.green()), blend(qBlue(c), water.blue()));
        }
    }
}

void finish(QImage& picture, unsigned seed, int grain, double vignette)
{
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> noise(-grain, grain);
    const double cx = picture.width() / 2.0, cy = picture.height() / 2.0;
    // Half the diagonal puts each corner at d = 1, where keep is 1 - vignette: 78 % with 0.22.
    const double reach = std::hypot(cx, cy);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const double d = std::hypot(x - cx, y - cy) / reach;
            const double keep = 1.0 - vignette * d * d;
            // One noise value per pixel goes to all three channels, so the grain is grey rather
            // than coloured.
            const int n = noise(engine);
            auto shade = [&](int channel) { return std::clamp(int(channel * keep) + n, 0, 255); };
            line[x] = qRgb(shade(qRed(line[x])), shade(qGreen(line[x])), shade(qBlue(line[x])));
        }
    }
}

} // namespace kewa::pictures
