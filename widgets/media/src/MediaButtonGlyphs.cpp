/*
 * Paints one media button's symbol centred in a rectangle, with no outline, in that button's
 * colour or in grey when disabled. The painter's state is saved and restored around the drawing,
 * so the caller's pen and brush survive.
 */
#include "MediaButtonGlyphs.h"

#include <QPainter>
#include <QPolygonF>

namespace kewa::media::detail {

namespace {

QColor glyphColour(MediaButton button)
{
    switch (button) {
    case MediaButton::Play:
        return QColor(0, 128, 0);
    case MediaButton::Pause:
        return QColor(160, 128, 0);
    case MediaButton::Stop:
        return QColor(176, 0, 0);
    case MediaButton::Next:
    case MediaButton::Prev:
        return QColor(0, 0, 160);
    }
    // Reached only for a value outside the five enumerators.
    return Qt::black;
}

// The base is a vertical edge at x = base, spanning tip.y() ± half. A tip to the right of the base
// points the triangle right.
QPolygonF triangle(QPointF tip, qreal base, qreal half)
{
    return QPolygonF({QPointF(base, tip.y() - half), tip, QPointF(base, tip.y() + half)});
}

} // namespace

void drawMediaGlyph(QPainter& painter, MediaButton button, const QRect& rect, bool enabled)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? glyphColour(button) : QColor(150, 150, 150));
    const QPointF c = QRectF(rect).center();
    // For a 28 x 30 rect, s = 28 * 0.22 = 6.16, so the symbol is about 12.3 pixels high.
    const qreal s = qMin(rect.width(), rect.height()) * 0.22; // half the symbol's height
    switch (button) {
    case MediaButton::Play:
        painter.drawPolygon(triangle(QPointF(c.x() + s, c.y()), c.x() - s * 0.8, s));
        break;
    case MediaButton::Pause:
        painter.drawRect(QRectF(c.x() - s * 0.9, c.y() - s, s * 0.6, 2 * s));
        painter.drawRect(QRectF(c.x() + s * 0.3, c.y() - s, s * 0.6, 2 * s));
        break;
    case MediaButton::Stop:
        painter.drawRect(QRectF(c.x() - s * 0.85, c.y() - s * 0.85, s * 1.7, s * 1.7));
        break;
    case MediaButton::Next:
        // The bar starts exactly at the triangle's tip, so the two touch; Prev mirrors this with
        // the bar ending at its tip.
        painter.drawPolygon(triangle(QPointF(c.x() + s * 0.5, c.y()), c.x() - s, s));
        painter.drawRect(QRectF(c.x() + s * 0.5, c.y() - s, s * 0.45, 2 * s));
        break;
    case MediaButton::Prev:
        painter.drawPolygon(triangle(QPointF(c.x() - s * 0.5, c.y()), c.x() + s, s));
        painter.drawRect(QRectF(c.x() - s * 0.95, c.y() - s, s * 0.45, 2 * s));
        break;
    }
    painter.restore();
}

} // namespace kewa::media::detail
