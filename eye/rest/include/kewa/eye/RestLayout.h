#pragma once
#include <QPoint>
#include <QRect>

#include <optional>

namespace kewa::eye {

// Where the rest screen and its moving controls go at one screen width. Tops are in the
// window's client area; the ellipse is in window coordinates (left, top, right, bottom
// with right and bottom outside, as the region is built).
struct RestLayout {
    std::optional<QPoint> windowPosition; // none: centred on the screen
    int progressTop;
    int label2Top;
    int playerTop;
    int edit1Top;
    QRect ellipse;
    bool cream; // all three windows cream instead of light blue
};

RestLayout restLayoutFor(int screenWidth);

// Cover window, rest screen and message board are cream at widths 1024 and 1280.
bool usesCreamColours(int screenWidth);

} // namespace kewa::eye
