#include "kewa/options/CaptionDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace kewa::options {

CaptionDrag::CaptionDrag(QWidget* handle, QWidget* window) : QObject(handle), m_handle(handle), m_window(window)
{
    m_handle->installEventFilter(this);
    // Moves without a button must reach the filter too: they end a drag whose release
    // went astray.
    m_handle->setMouseTracking(true);
}

bool CaptionDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_offset = mouse->globalPosition().toPoint() - m_window->pos();
            m_dragging = true;
            m_handle->grabMouse();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_dragging)
            break;
        // A release that went astray must not leave the window stuck to the pointer.
        if (!(mouse->buttons() & Qt::LeftButton))
            end();
        else
            m_window->move(mouse->globalPosition().toPoint() - m_offset);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            end();
        break;
    case QEvent::Hide:
        end();
        break;
    default:
        break;
    }
    return false; // the strip still sees its own mouse events
}

void CaptionDrag::end()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_handle->releaseMouse();
}

} // namespace kewa::options
