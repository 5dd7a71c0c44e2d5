#include "kewa/eye/RestLayout.h"

namespace kewa::eye {
namespace {

QRect ellipse(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

bool usesCreamColours(int screenWidth)
{
    return screenWidth == 1024 || screenWidth == 1280;
}

RestLayout restLayoutFor(int screenWidth)
{
    switch (screenWidth) {
    case 640: return {QPoint(0, 0), 300, 310, 316, 320, ellipse(40, 25, 600, 420), false};
    case 800: return {QPoint(76, 38), 352, 358, 376, 380, ellipse(5, 34, 640, 480), false};
    case 1024: return {QPoint(180, 120), 352, 360, 381, 386, ellipse(5, 34, 640, 480), true};
    case 1280: return {QPoint(320, 200), 352, 360, 386, 391, ellipse(5, 34, 640, 480), true};
    default:
        // Other widths keep the designed places, centred; they get the common shape, so
        // the frame the design hides is hidden there too.
        return {std::nullopt, 352, 360, 386, 391, ellipse(5, 34, 640, 480), false};
    }
}

} // namespace kewa::eye
