/*
 * Paints a panel filled with its colour, then up to two one-pixel bevel frames, outer first, each
 * shrinking the area by one pixel per side. The caption is centred in the area that remains. Each
 * setter stores its value and schedules a repaint.
 */
#include "kewa/widgets/BevelPanel.h"

#include <QPainter>

namespace kewa::widgets {
namespace {

const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// Draws one bevel line on the rectangle's edge and returns the rectangle inside it.
QRect drawBevel(QPainter& painter, const QRect& rect, BevelPanel::Bevel bevel)
{
    // Without a bevel no pixel is used, so the next bevel, or the caption area, starts at the same
    // edge.
    if (bevel == BevelPanel::Bevel::None)
        return rect;
    // A raised bevel lights the top and left edges and shades the bottom and right; a lowered one
    // swaps the two colours.
    const bool raised = bevel == BevelPanel::Bevel::Raised;
    const QColor topLeft = raised ? kHighlight : kShadow;
    const QColor bottomRight = raised ? kShadow : kHighlight;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The shade lines are drawn last, so the top-right and bottom-left corner pixels take the
    // bottom-right colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    // For example, a 100x40 panel with both bevels leaves a 96x36 caption area.
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {}

void BevelPanel::setBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void BevelPanel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void BevelPanel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    QRect inside = drawBevel(painter, rect(), m_outer);
    inside = drawBevel(painter, inside, m_inner);
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignCenter, m_caption);
    }
}

} // namespace kewa::widgets

#include "kewa/widgets/moc_BevelPanel.cpp"
