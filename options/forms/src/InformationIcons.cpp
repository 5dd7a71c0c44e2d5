/*
 * Draws three small icons in code through drawn(). Every coordinate and pen width is a fraction of
 * the size s, so each picture keeps its shape at any size.
 */
#include "InformationIcons.h"

#include "DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace kewa::options::icons {

QIcon globe(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        const QPointF c(s / 2, s / 2);
        // The radius is 0.42 of the size, leaving room for the pen: at 14 pixels r is about 5.9
        // around the centre 7,7.
        const qreal r = s * 0.42;
        p.setPen(QPen(QColor(20, 70, 140), s / 14));
        p.setBrush(QColor(120, 180, 235));
        p.drawEllipse(c, r, r);
        p.setBrush(Qt::NoBrush);
        // A narrower ellipse of full height gives a meridian; the two lines then add the equator
        // and the axis.
        p.drawEllipse(c, r * 0.45, r);
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    });
}

QIcon teacup(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(110, 60, 20), s / 14));
        p.setBrush(QColor(245, 235, 215));
        p.drawRoundedRect(QRectF(s * 0.15, s * 0.35, s * 0.5, s * 0.45), s * 0.08, s * 0.08);
        p.setBrush(Qt::NoBrush);
        // The small ellipse to the right of the cup's body forms the handle, and the two slanted
        // lines above it the steam.
        p.drawEllipse(QRectF(s * 0.6, s * 0.45, s * 0.22, s * 0.2));
        p.drawLine(QPointF(s * 0.3, s * 0.25), QPointF(s * 0.33, s * 0.1));
        p.drawLine(QPointF(s * 0.45, s * 0.25), QPointF(s * 0.48, s * 0.1));
    });
}

QIcon logBook(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(60, 60, 60), s / 16));
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(s * 0.2, s * 0.1, s * 0.6, s * 0.8));
        for (int line = 0; line < 4; ++line) {
            // The four rules fall at 0.3, 0.45, 0.6 and 0.75 of the size.
            const qreal y = s * (0.3 + 0.15 * line);
            p.drawLine(QPointF(s * 0.3, y), QPointF(s * 0.7, y));
        }
    });
}

} // namespace kewa::options::icons
