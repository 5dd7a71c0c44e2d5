/*
 * Paints a square, transparent, antialiased pixmap through the caller's drawing function and wraps
 * it as an icon.
 */
#include "DrawnIcon.h"

#include <QPixmap>

namespace kewa::options::icons {

QIcon drawn(int size, const std::function<void(QPainter&, qreal)>& draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, qreal(size));
    return QIcon(pixmap);
}

} // namespace kewa::options::icons
