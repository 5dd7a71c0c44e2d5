#include "kewa/options/ClickPanel.h"

#include <QMouseEvent>

namespace kewa::options {

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a double click is no click of its own.
    const bool secondRelease = m_doubleClickReleasing;
    m_doubleClickReleasing = false;
    if (event->button() == Qt::LeftButton && !secondRelease && rect().contains(event->position().toPoint()))
        emit clicked();
    BevelPanel::mouseReleaseEvent(event);
}

void ClickPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_doubleClickReleasing = true;
        emit doubleClicked();
    }
    BevelPanel::mouseDoubleClickEvent(event);
}

} // namespace kewa::options

#include "kewa/options/moc_ClickPanel.cpp"
