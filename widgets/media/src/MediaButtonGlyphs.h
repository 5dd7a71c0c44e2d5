#pragma once
#include "kewa/media/MediaTypes.h"

class QPainter;
class QRect;

namespace kewa::media::detail {

// Draws a button's symbol (triangle, bars, square, ...) centred in rect; grey when disabled.
void drawMediaGlyph(QPainter& painter, MediaButton button, const QRect& rect, bool enabled);

} // namespace kewa::media::detail
