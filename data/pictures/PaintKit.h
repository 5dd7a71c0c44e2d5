// Small drawing helpers the bundled landscapes are made of.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace kewa::pictures {

// One fixed seed per scene, so every build draws the same pictures.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_engine); }
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};

using ColourStops = std::initializer_list<std::pair<double, QColor>>;

// A black picture of the given size, the canvas every scene starts from.
QImage blank(QSize size);

// A top-to-bottom gradient over rect.
void fillVertical(QPainter& p, const QRectF& rect, ColourStops stops);

// The colour a share t of the way from a to b (alpha included).
QColor mix(const QColor& a, const QColor& b, double t);

// A skyline across the whole width: summed sine waves of random phase around baseY,
// closed down to bottomY. roughness adds the finer waves of rocky ridges.
struct Skyline {
    QPainterPath path;
    std::vector<double> crest; // the crest's height every kStep pixels from x = 0
    static constexpr int kStep = 4;
    double yAt(double x) const;
};
Skyline ridge(double width, double baseY, double height, double bottomY, Dice& dice, double roughness = 0.5);

// A ridge filled with a vertical gradient from its crest colour to its foot colour.
void fillRidge(QPainter& p, const Skyline& ridge, const QColor& crest, const QColor& foot);

// A round light (sun, moon glow) that fades to nothing at radius.
void glow(QPainter& p, QPointF centre, double radius, const QColor& core, const QColor& rim);

// Draws on a layer at 1/shrink of the size and lays it over the picture scaled up smoothly:
// whatever is drawn there comes out soft-edged, like haze, clouds or an aurora.
void softLayer(QImage& picture, int shrink, const std::function<void(QPainter&, double scale)>& draw);

// A heap of soft puffs around centre, about width wide.
void cloud(QPainter& p, QPointF centre, double width, const QColor& colour, Dice& dice);

// A horizontal band of mist, densest at y and fading over halfHeight either side.
void mistBand(QPainter& p, double width, double y, double halfHeight, const QColor& colour);

void stars(QPainter& p, const QRectF& area, int count, Dice& dice);

// A broad-leaved tree and a pine standing on base (their foot), height tall.
void roundTree(QPainter& p, QPointF base, double height, const QColor& crown, const QColor& trunk, Dice& dice);
void pine(QPainter& p, QPointF base, double height, const QColor& colour);

// Mirrors what lies above horizonY into the water below it, rippled, darkened and tinted.
void reflect(QImage& picture, int horizonY, const QColor& water, double tint, Dice& dice);

// Fine grain against banding in the gradients, and a gentle darkening of the corners.
void finish(QImage& picture, unsigned seed, int grain = 3, double vignette = 0.18);

} // namespace kewa::pictures
