/*
 * Draws the tray icon in code: a square picture of an eye, sampled 4 by 4 times per pixel for
 * smooth edges. Pixels are written row by row as alpha, red, green, blue bytes, matching
 * DBusImage.
 */
#include "kewa/timer/EyeIcon.h"

#include <algorithm>
#include <cmath>

namespace kewa::timer {
namespace {

constexpr int kSamples = 4; // per side of a pixel, for smooth edges

struct Argb {
    double a, r, g, b;
};

// The colour at a point of the unit square: an eye-shaped white ellipse with a teal rim
// and a teal pupil.
Argb colourAt(double x, double y)
{
    const Argb teal{1, 0, 128, 128};
    const Argb white{1, 255, 255, 255};
    const double dx = x - 0.5;
    const double dy = y - 0.5;
    // Pupil: a circle of radius 0.16 of the side around the centre, tested first so it covers the
    // white.
    if (std::hypot(dx, dy) <= 0.16)
        return teal;
    // Outer ellipse with half-axes 0.44 by 0.26; outside it is transparent. Between it and the
    // inner one lies the teal rim: at x 0.9, y 0.5, outer is 0.83 and inner 1.17, so teal.
    const double outer = (dx * dx) / (0.44 * 0.44) + (dy * dy) / (0.26 * 0.26);
    if (outer > 1.0)
        return {0, 0, 0, 0};
    const double inner = (dx * dx) / (0.37 * 0.37) + (dy * dy) / (0.19 * 0.19);
    return inner > 1.0 ? teal : white;
}

} // namespace

DBusImage eyeIcon(int size)
{
    DBusImage image;
    image.width = size;
    image.height = size;
    // Four bytes per pixel.
    image.pixels.reserve(size * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Argb sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Each pixel is sampled at sub-pixel offsets 0.125, 0.375, 0.625 and 0.875
                    // along each axis, then scaled into the unit square.
                    const Argb c = colourAt((column + (sx + 0.5) / kSamples) / size,
                                            (row + (sy + 0.5) / kSamples) / size);
                    sum.a += c.a;
                    // Colours are weighted by alpha, and channel() divides by the summed alpha, so
                    // transparent samples do not darken edges: 8 teal and 8 transparent samples
                    // give alpha 0.5 and green 128.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                }
            }
            const double n = kSamples * kSamples;
            const double alpha = sum.a / n;
            auto channel = [&](double total) {
                return char(std::clamp<int>(int(std::lround(sum.a > 0 ? total / sum.a : 0)), 0, 255));
            };
            // Straight alpha, not premultiplied: 0.5 becomes lround(127.5) = 128.
            image.pixels.append(char(std::lround(alpha * 255)));
            image.pixels.append(channel(sum.r));
            image.pixels.append(channel(sum.g));
            image.pixels.append(channel(sum.b));
        }
    }
    return image;
}

} // namespace kewa::timer
