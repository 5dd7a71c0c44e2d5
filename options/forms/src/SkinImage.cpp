/*
 * Paints each piece of the window's skin with QPainter gradients and paths: SkinImage holds one
 * Part, and paintEvent dispatches to the painter function for that part at the widget's current
 * size. Corners, caption, bar and edges fill their whole rect and are marked opaque; the icon and
 * the three title buttons paint only part of it and let the parent show through. The buttons also
 * track a left press in m_pressed, draw themselves pressed and emit clicked only when the release
 * lands inside the widget.
 */
#include "kewa/options/SkinImage.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kewa::options {
namespace {

// The skin's colours: a blue caption over a darker blue frame, a pale button bar.
const QColor kCaptionTop(104, 148, 206);
const QColor kCaptionBottom(43, 85, 146);
const QColor kFrame(38, 74, 128);
const QColor kFrameDark(24, 50, 92);
const QColor kFrameLight(140, 176, 222);
const QColor kBarTop(236, 241, 248);
const QColor kBarBottom(196, 210, 230);

void paintCaptionBand(QPainter& p, const QRect& r)
{
    // The gradient spans y 0 to the caption height whatever r is, and the fill stops there too, so
    // a taller widget such as a corner gets caption colours only at its top.
    QLinearGradient g(0, 0, 0, SkinImage::kCaptionHeight);
    g.setColorAt(0, kCaptionTop);
    g.setColorAt(1, kCaptionBottom);
    p.fillRect(QRect(r.left(), 0, r.width(), std::min(r.height(), SkinImage::kCaptionHeight)), g);
    p.setPen(kFrameLight);
    p.drawLine(r.left(), 0, r.right(), 0);
}

void paintFrameBand(QPainter& p, const QRect& r)
{
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, kFrame);
    g.setColorAt(1, kFrameDark);
    p.fillRect(r, g);
}

// The upper corners: caption colours above, frame below, with a rounded outer corner
// and a light inner rim where the frame meets the button bar.
void paintCorner(QPainter& p, const QSize& size, bool left, bool outerEdge)
{
    // left picks the side for the rim and arc; outerEdge is true only for LeftUp and RightUp1, the
    // outermost piece of each pair, so rims appear on the window's outer sides only.
    const QRect all(QPoint(0, 0), size);
    paintCaptionBand(p, all);
    paintFrameBand(p, QRect(0, SkinImage::kCaptionHeight, size.width(), size.height() - SkinImage::kCaptionHeight));
    p.setPen(kFrameDark);
    // A dark line along the bottom separates the corner from what lies below it.
    p.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    if (outerEdge) {
        p.setPen(kFrameLight);
        const int x = left ? 0 : size.width() - 1;
        p.drawLine(x, 0, x, size.height() - 1);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath arc;
        // A 30-pixel circle inset 3 pixels from the outer top corner; Qt angles run
        // counterclockwise from 3 o'clock, so the left arc spans 90 to 180 degrees, the top-left
        // quarter, and the right arc 0 to 90, the top-right quarter.
        const QRectF circle = left ? QRectF(3, 3, 30, 30) : QRectF(size.width() - 33, 3, 30, 30);
        arc.arcMoveTo(circle, left ? 90 : 0);
        arc.arcTo(circle, left ? 90 : 0, 90);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
        p.drawPath(arc);
    }
}

void paintEdge(QPainter& p, const QSize& size, bool left)
{
    QLinearGradient g(0, 0, size.width(), 0);
    // The dark end faces outward: at x 0 for the left edge, at the far side for the right.
    g.setColorAt(left ? 0 : 1, kFrameDark);
    g.setColorAt(left ? 1 : 0, kFrame);
    p.fillRect(QRect(QPoint(0, 0), size), g);
    p.setPen(kFrameLight);
    const int outer = left ? 0 : size.width() - 1;
    p.drawLine(outer, 0, outer, size.height() - 1);
}

void paintBottom(QPainter& p, const QSize& size, int rimAt)
{
    paintFrameBand(p, QRect(QPoint(0, 0), size));
    p.setPen(kFrameLight);
    p.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    // rimAt is the x of a vertical rim: 0 for the left piece, width minus 1 for the right, and -1
    // for the middle, which then has none.
    if (rimAt >= 0)
        p.drawLine(rimAt, 0, rimAt, size.height() - 1);
}

void paintMenuBar(QPainter& p, const QSize& size)
{
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kBarTop);
    g.setColorAt(1, kBarBottom);
    p.fillRect(QRect(QPoint(0, 0), size), g);
    p.setPen(kFrameLight);
    p.drawLine(0, 0, size.width() - 1, 0);
    p.setPen(kFrame);
    p.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
}

// Our emblem: an open eye, for a program that rests the eyes.
void paintIcon(QPainter& p, const QSize& size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The eye outline is two quadratic curves bulging 3 pixels past the box's top and bottom; iris
    // radius 5, pupil 2.2 and a highlight up and right, all around the box centre, which is 10,10
    // for a 20-pixel widget.
    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 240));
    QPainterPath eye;
    eye.moveTo(box.left(), box.center().y());
    eye.quadTo(box.center().x(), box.top() - 3, box.right(), box.center().y());
    eye.quadTo(box.center().x(), box.bottom() + 3, box.left(), box.center().y());
    p.drawPath(eye);
    p.setBrush(QColor(46, 139, 87));
    p.drawEllipse(box.center(), 5, 5);
    p.setBrush(QColor(20, 30, 40));
    p.drawEllipse(box.center(), 2.2, 2.2);
    p.setBrush(Qt::white);
    p.drawEllipse(box.center() + QPointF(1.6, -1.6), 1, 1);
}

void paintButton(QPainter& p, const QSize& size, SkinImage::Part part, bool down)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient g(0, 0, 0, size.height());
    const bool close = part == SkinImage::Part::CloseButton;
    const QColor top = close ? QColor(230, 120, 100) : QColor(130, 168, 220);
    const QColor bottom = close ? QColor(170, 50, 40) : QColor(40, 80, 140);
    // Pressing swaps the gradient ends, so the button looks sunk while m_pressed is true.
    g.setColorAt(0, down ? bottom : top);
    g.setColorAt(1, down ? top : bottom);
    p.setBrush(g);
    p.setPen(QColor(255, 255, 255, 160));
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // For the 18-pixel buttons the box is 17 wide, so the glyph square is 7 pixels wide at
    // 5.5,5.5.
    const QRectF glyph = box.adjusted(5, 5, -5, -5);
    switch (part) {
    case SkinImage::Part::MinButton:
        p.drawLine(QPointF(glyph.left(), glyph.bottom()), glyph.bottomRight());
        break;
    case SkinImage::Part::SizeButton:
        p.drawRect(glyph);
        break;
    // Any other part draws a cross; from paintEvent only CloseButton reaches this case.
    default:
        p.drawLine(glyph.topLeft(), glyph.bottomRight());
        p.drawLine(glyph.bottomLeft(), glyph.topRight());
        break;
    }
}

bool isButton(SkinImage::Part part)
{
    return part == SkinImage::Part::MinButton || part == SkinImage::Part::SizeButton
           || part == SkinImage::Part::CloseButton;
}

} // namespace

SkinImage::SkinImage(Part part, QWidget* parent) : QWidget(parent), m_part(part)
{
    // Opaque parts paint every pixel, so Qt does not erase behind them; the icon and the buttons
    // leave corners unpainted and need the parent drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent, part != Part::SysIcon && !isButton(part));
}

void SkinImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QSize s = size();
    switch (m_part) {
    case Part::LeftUp: paintCorner(p, s, true, true); break;
    case Part::LeftUp1: paintCorner(p, s, true, false); break;
    case Part::RightUp: paintCorner(p, s, false, false); break;
    case Part::RightUp1: paintCorner(p, s, false, true); break;
    // The caption band's height is capped at kCaptionHeight, so any taller part of this widget
    // stays unpainted.
    case Part::Caption: paintCaptionBand(p, rect()); break;
    case Part::MenuBar: paintMenuBar(p, s); break;
    case Part::SysIcon: paintIcon(p, s); break;
    case Part::MinButton:
    case Part::SizeButton:
    case Part::CloseButton: paintButton(p, s, m_part, m_pressed); break;
    case Part::LeftDown: paintBottom(p, s, 0); break;
    case Part::DownMid: paintBottom(p, s, -1); break;
    case Part::RightDown: paintBottom(p, s, s.width() - 1); break;
    case Part::Left: paintEdge(p, s, true); break;
    case Part::Right: paintEdge(p, s, false); break;
    }
}

void SkinImage::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears m_pressed, so it can never lead to a click.
    m_pressed = event->button() == Qt::LeftButton;
    // Only buttons repaint, since no other part draws m_pressed.
    if (isButton(m_part))
        update();
}

void SkinImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside this widget; dragging out before
    // releasing cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (isButton(m_part))
        update();
    // clicked is emitted last, after m_pressed is reset, so a slot that closes or hides the window
    // leaves no pressed state behind.
    if (click)
        emit clicked();
}

} // namespace kewa::options

#include "kewa/options/moc_SkinImage.cpp"
