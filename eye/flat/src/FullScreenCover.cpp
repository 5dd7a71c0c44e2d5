#include "kewa/eye/FullScreenCover.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kewa::eye {

void keepAboveEverything(QWidget& window, bool bypassManager)
{
    Qt::WindowFlags flags = window.windowFlags() | Qt::WindowStaysOnTopHint;
    if (bypassManager)
        flags |= Qt::X11BypassWindowManagerHint;
    if (flags != window.windowFlags())
        window.setWindowFlags(flags);
}

void coverArea(QWidget& window, const QRect& area)
{
    // The screen first: a full-screen state applies to the screen the window is on.
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (screen)
        window.setScreen(screen);
    // The geometry as well as the state: a manager that ignores the state, or none at all,
    // leaves the window where it is put.
    window.setGeometry(area);
    // The state only for exactly a screen: a state would size the window to its screen.
    if (screen && screen->geometry() == area)
        window.setWindowState((window.windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
}

} // namespace kewa::eye
