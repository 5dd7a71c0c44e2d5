/*
 * Builds four small icons (a framed landscape with hills and a sun, a pair of joined notes, a
 * folder, and two opposite half-arrows) by handing a drawing lambda to drawn for each requested
 * size. Each lambda draws with a painter and a length s, and every coordinate, radius and pen
 * width is a fraction of s, so each picture keeps its proportions whatever s drawn passes in.
 */
#include "kewa/options/MediaIcons.h"

#include "DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kewa::options::icons {

QIcon picture(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        // The frame spans 0.1s to 0.9s across and 0.2s to 0.8s down; for s = 24 that is a 19.2 by
        // 14.4 rectangle at (2.4, 4.8).
        const QRectF frame(s * 0.1, s * 0.2, s * 0.8, s * 0.6);
        p.setPen(QPen(QColor(90, 70, 40), s / 14));
        p.setBrush(QColor(170, 210, 240));
        p.drawRect(frame);
        QPainterPath hills;
        // The hills start and end on the frame's bottom corners, with peaks at 35% and 80% of its
        // width and a dip at 60%; drawPath fills the open path as if it were closed along the
        // bottom edge.
        hills.moveTo(frame.left(), frame.bottom());
        hills.lineTo(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.45);
        hills.lineTo(frame.left() + frame.width() * 0.6, frame.top() + frame.height() * 0.7);
        hills.lineTo(frame.left() + frame.width() * 0.8, frame.top() + frame.height() * 0.5);
        hills.lineTo(frame.right(), frame.bottom());
        // Hills and sun are filled without an outline, so only the frame keeps the brown border.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 140, 60));
        p.drawPath(hills);
        p.setBrush(QColor(250, 210, 60));
        // The sun sits 0.15s in from the frame's top-right corner with radius 0.07s.
        p.drawEllipse(QPointF(frame.right() - s * 0.15, frame.top() + s * 0.15), s * 0.07, s * 0.07);
    });
}

QIcon music(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(40, 40, 120), s / 12, Qt::SolidLine, Qt::RoundCap));
        // Two stems and a slanted beam joining their tops, drawn with round caps so the joins look
        // closed.
        p.drawLine(QPointF(s * 0.38, s * 0.75), QPointF(s * 0.38, s * 0.2));
        p.drawLine(QPointF(s * 0.78, s * 0.65), QPointF(s * 0.78, s * 0.12));
        p.drawLine(QPointF(s * 0.38, s * 0.2), QPointF(s * 0.78, s * 0.12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 120));
        // Each head is centred 0.1s left of its stem's foot, so the stem meets the head's right
        // side.
        p.drawEllipse(QPointF(s * 0.28, s * 0.76), s * 0.12, s * 0.09);
        p.drawEllipse(QPointF(s * 0.68, s * 0.66), s * 0.12, s * 0.09);
    });
}

QIcon openFile(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(140, 100, 20), s / 14));
        p.setBrush(QColor(240, 200, 90));
        QPainterPath folder;
        // The outline rises into a tab between 0.4s and 0.48s; closeSubpath joins the last point
        // back to the start.
        folder.moveTo(s * 0.1, s * 0.25);
        folder.lineTo(s * 0.4, s * 0.25);
        folder.lineTo(s * 0.48, s * 0.35);
        folder.lineTo(s * 0.9, s * 0.35);
        folder.lineTo(s * 0.9, s * 0.82);
        folder.lineTo(s * 0.1, s * 0.82);
        folder.closeSubpath();
        p.drawPath(folder);
    });
}

QIcon replaceFile(int size)
{
    return drawn(size, [](QPainter& p, qreal s) {
        p.setPen(QPen(QColor(20, 110, 40), s / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The upper stroke points right and the lower one left; each carries only one slanted barb
        // at its tip.
        p.drawLine(QPointF(s * 0.15, s * 0.35), QPointF(s * 0.8, s * 0.35));
        p.drawLine(QPointF(s * 0.6, s * 0.18), QPointF(s * 0.8, s * 0.35));
        p.drawLine(QPointF(s * 0.85, s * 0.68), QPointF(s * 0.2, s * 0.68));
        p.drawLine(QPointF(s * 0.4, s * 0.85), QPointF(s * 0.2, s * 0.68));
    });
}

} // namespace kewa::options::icons
