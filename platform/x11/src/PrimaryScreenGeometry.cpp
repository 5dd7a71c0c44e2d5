#include "kewa/platform/PrimaryScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace kewa::platform {

QSize PrimaryScreenGeometry::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace kewa::platform
