/*
 * Builds the options pages' small icons as vector drawings. Each function hands drawn() a lambda
 * that paints with a painter and a side length s, so every coordinate and pen width is a fraction
 * of s and the picture scales with the requested size. The functions share no state.
 */
#include "kewa/options/PageIcons.h"

#include "DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kewa::options::icons {

QIcon clock(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        const QPointF c(s / 2, s / 2);
        p.setPen(QPen(QColor(0, 90, 90), s / 14));
        p.setBrush(QColor(250, 250, 235));
        // A face radius of 0.42s leaves room for the s/14 rim inside the square; at size 24 the
        // radius is about 10 and the rim under 2 pixels.
        p.drawEllipse(c, s * 0.42, s * 0.42);
        p.setPen(QPen(QColor(40, 40, 40), s / 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(0, -s * 0.28));
        p.drawLine(c, c + QPointF(s * 0.2, s * 0.08));
    });
}

QIcon key(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(140, 100, 10), s / 12, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(235, 190, 60));
        p.drawEllipse(QPointF(s * 0.3, s * 0.3), s * 0.18, s * 0.18);
        // The shaft starts at 0.42s, about where the ring's edge crosses the diagonal (0.3s +
        // 0.18s × 0.71 ≈ 0.43s).
        p.drawLine(QPointF(s * 0.42, s * 0.42), QPointF(s * 0.85, s * 0.85));
        p.drawLine(QPointF(s * 0.7, s * 0.7), QPointF(s * 0.6, s * 0.8));
        p.drawLine(QPointF(s * 0.8, s * 0.8), QPointF(s * 0.7, s * 0.9));
    });
}

QIcon clear(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(170, 40, 40), s / 8, Qt::SolidLine, Qt::RoundCap));
        QPainterPath arrow;
        arrow.moveTo(s * 0.75, s * 0.3);
        // Qt counts arc angles counter-clockwise from three o'clock, so the arc sweeps 270 degrees
        // and leaves a gap; arcTo first joins the current point to the arc's start.
        arrow.arcTo(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6), 30, 270);
        p.drawPath(arrow);
        p.drawLine(QPointF(s * 0.75, s * 0.3), QPointF(s * 0.78, s * 0.08));
    });
}

QIcon confirm(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        // Round joins keep the tick's corner from spiking under the thick s/7 pen.
        p.setPen(QPen(QColor(20, 130, 40), s / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(s * 0.15, s * 0.55);
        tick.lineTo(s * 0.4, s * 0.8);
        tick.lineTo(s * 0.85, s * 0.2);
        p.drawPath(tick);
    });
}

} // namespace kewa::options::icons
