/*
 * A widget that paints one stored image at a stored offset.
 */
#include "kewa/eye/PictureBox.h"

#include <QPainter>

namespace kewa::eye {

// Schedules a repaint so the new image shows.
void PictureBox::setPicture(const QImage& image, QPoint offset)
{
    m_image = image;
    m_offset = offset;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    // With no image, nothing is drawn over the background.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(m_offset, m_image);
}

} // namespace kewa::eye

#include "kewa/eye/moc_PictureBox.cpp"
