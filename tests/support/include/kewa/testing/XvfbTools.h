#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

typedef struct _XDisplay Display;

// Looking at an X server from a test: each call opens its own short connection to the
// given display (XvfbServer::display(), or the DISPLAY a test runner provides).
namespace kewa::testing {

std::optional<QPoint> pointerPosition(const QString& display);

// The whole root window as it is shown now; a null image when the display cannot be read.
QImage grabScreen(const QString& display);
// A part of it (clipped to the screen), and one pixel (invalid when outside or unreadable):
// cheaper than the whole root of a wide screen of several monitors.
QImage grabArea(const QString& display, const QRect& area);
QColor pixelColour(const QString& display, const QPoint& point);

// Saves grabScreen() as $KEWA_ARTIFACTS/<name>.png (artifacts/ in the working folder when
// the variable is unset) and returns the file's path, or an empty text on failure.
QString saveScreenshot(const QString& display, const QString& name);

// Waits until a viewable window whose title or class (either part of WM_CLASS) equals
// `nameOrClass` exists, processing Qt events while waiting. Returns its id, 0 on time-out.
unsigned long waitForMappedWindow(const QString& display, const QString& nameOrClass,
                                  int timeoutMs = 10000);

// Whether the window's title or class (either part of WM_CLASS) equals `nameOrClass`, on a
// connection of the caller's (for those that watch events themselves).
bool windowIsNamed(Display* display, unsigned long window, const QString& nameOrClass);

// The window's outer rectangle in root coordinates.
std::optional<QRect> windowGeometry(const QString& display, unsigned long window);

// The names of the atoms a window's ATOM-list property holds (_NET_WM_STATE,
// _NET_WM_WINDOW_TYPE); empty when the window or the property is absent.
QStringList atomListProperty(const QString& display, unsigned long window, const QString& property);

// Whether `window` is stacked above `other` among the root window's children (a window
// manager's frames, or the windows themselves without one); nullopt when either is gone.
std::optional<bool> isStackedAbove(const QString& display, unsigned long window, unsigned long other);

// Whether the window exists and is viewable (mapped, with all its ancestors).
bool isViewable(const QString& display, unsigned long window);

// The direct children of a window (0: the root window), bottom of the stack first.
QList<unsigned long> childWindows(const QString& display, unsigned long window);

// The live processes (zombies do not count) running `program` with DISPLAY set to
// `display`, so tests on other servers do not get in the way.
QList<qint64> programsOnDisplay(const QString& program, const QString& display);

// Runs xdotool against the display and returns its standard output; throws
// std::runtime_error when it fails or takes longer than 10 seconds.
QString xdotool(const QString& display, const QStringList& arguments);

// Divides the server's screen into RandR monitors named M0, M1, ... at the given rectangles,
// monitor `primary` the primary one (it takes the server's output); Qt sees each as a
// screen. Throws like xdotool() when xrandr fails.
void setMonitors(const QString& display, const QList<QRect>& monitors, int primary);
// Plugs in one more monitor, or unplugs one by name, as a running program sees it.
void addMonitor(const QString& display, const QString& name, const QRect& area);
void removeMonitor(const QString& display, const QString& name);

// Runs xprop against the display and returns what it prints, for properties the calls
// above do not read ("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"); throws like xdotool().
QString xprop(const QString& display, const QStringList& arguments);

} // namespace kewa::testing
