/*
 * Helpers for tests that inspect and drive an X display named by a string such as ":99". Most
 * functions open their own Xlib connection through connect, which closes it on scope exit, and
 * report a failed connection or request as an empty value, nullopt, 0 or false rather than
 * throwing. Requests about other clients' windows run with ignoreErrors swapped in and the
 * previous handler restored afterwards, in most cases after XSync has flushed pending errors.
 * Screen captures pass through toImage into a QImage. xdotool, xprop and the monitor helpers
 * instead run external tools through runTool, which throws when a tool fails or runs longer than
 * 10 seconds.
 */
#include "kewa/testing/XvfbTools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace kewa::testing {

namespace {

// Deleter that makes a Connection call XCloseDisplay; unique_ptr does not call it for a null
// pointer, so a failed connect needs no special handling on destruction.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

Connection connect(const QString& display)
{
    // XOpenDisplay returns null when the display cannot be reached; callers test the Connection
    // for that.
    return Connection(XOpenDisplay(display.toLocal8Bit().constData()));
}

// The value of a pixel's channel, scaled to 0-255, whatever the visual's layout.
int channel(unsigned long pixel, unsigned long mask)
{
    // A visual without this channel gives 0 instead of a division by zero below.
    if (mask == 0)
        return 0;
    // Example: green mask 0xff00 gives shift 8 and maximum 0xff, so pixel 0x12ab34 yields 0xab; a
    // 5-bit mask 0xf800 gives maximum 31, so 31 becomes 255 and 16 becomes 131.
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

QImage toImage(XImage* image)
{
    QImage result(image->width, image->height, QImage::Format_RGB32);
    // The fast path applies when pixels are 32 bits, stored least significant byte first, with
    // red, green and blue in the bit positions a QRgb uses; rows are then copied whole.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst
                        && image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < image->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        if (direct) {
            // Source rows may be padded, so each one starts at y * bytes_per_line and only width *
            // 4 bytes are copied.
            std::memcpy(line, image->data + y * image->bytes_per_line, static_cast<size_t>(image->width) * 4);
            continue;
        }
        for (int x = 0; x < image->width; ++x) {
            // Any other layout is converted pixel by pixel through XGetPixel and channel.
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x] = qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                           channel(pixel, image->blue_mask));
        }
    }
    return result;
}

QString textProperty(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length of 1024 counts 32-bit units, so at most 4096 bytes of the property are read and a
    // longer name is cut.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &remaining, &data) != Success || !data)
        return {};
    // Only 8-bit data is decoded, as UTF-8; a property in 16- or 32-bit format gives an empty
    // string.
    QString text = format == 8 ? QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count))
                               : QString();
    XFree(data);
    return text;
}

bool matches(Display* display, Window window, const QString& nameOrClass)
{
    // Tries _NET_WM_NAME as UTF8_STRING, then WM_NAME of any type, then both parts of WM_CLASS;
    // the first exact match wins.
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    if (textProperty(display, window, netName, utf8) == nameOrClass
        || textProperty(display, window, XA_WM_NAME, AnyPropertyType) == nameOrClass)
        return true;
    // XGetClassHint fills both strings, and each must be freed with XFree.
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool found = QString::fromUtf8(hint.res_name) == nameOrClass || QString::fromUtf8(hint.res_class) == nameOrClass;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return found;
}

// Depth-first search below parent for the first viewable window whose name or class matches,
// taking children in the order XQueryTree returns them.
Window findViewable(Display* display, Window parent, const QString& nameOrClass)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // A child that is not viewable is skipped together with its whole subtree, so windows
        // under a hidden branch are never found.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // A matching child is the result itself; otherwise its descendants are searched, and the
        // loop stops at the first hit.
        found = matches(display, children[i], nameOrClass) ? children[i] : findViewable(display, children[i], nameOrClass);
    }
    if (children)
        XFree(children);
    return found;
}

// The child of the root that holds the window: its frame under a window manager.
Window topLevelOf(Display* display, Window window)
{
    // Climbs parent by parent and returns the first window whose parent is the root; given the
    // root itself, its parent is 0 and the root comes back.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // A failed query, for example on a destroyed window, gives 0.
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

// Windows of other clients may vanish between two requests: such errors are expected.
int ignoreErrors(Display*, XErrorEvent*)
{
    // Returning 0 lets the Xlib call report failure instead of the default handler, which ends the
    // process.
    return 0;
}

} // namespace

bool windowIsNamed(Display* display, unsigned long window, const QString& nameOrClass)
{
    // Uses the caller's connection, so no error handler is installed here.
    return matches(display, Window(window), nameOrClass);
}

std::optional<QPoint> pointerPosition(const QString& display)
{
    const Connection connection = connect(display);
    if (!connection)
        return std::nullopt;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    // The root-relative coordinates are the result; the window-relative ones are discarded.
    if (!XQueryPointer(connection.get(), DefaultRootWindow(connection.get()), &root, &child, &rootX, &rootY, &x, &y,
                       &mask))
        return std::nullopt;
    return QPoint(rootX, rootY);
}

QImage grabScreen(const QString& display)
{
    // A null QRect makes grabArea take the whole screen.
    return grabArea(display, QRect());
}

QImage grabArea(const QString& display, const QRect& area)
{
    const Connection connection = connect(display);
    if (!connection)
        return {};
    Display* d = connection.get();
    const int screen = DefaultScreen(d);
    const QRect whole(0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen));
    // A null area means the whole screen; any other area is clipped to it, so one partly off
    // screen shrinks and one wholly off screen gives a null image.
    const QRect part = area.isNull() ? whole : area.intersected(whole);
    if (part.isEmpty())
        return {};
    // An error from XGetImage is swallowed and shows up as a null image.
    const auto previous = XSetErrorHandler(ignoreErrors);
    XImage* image = XGetImage(d, RootWindow(d, screen), part.x(), part.y(), static_cast<unsigned>(part.width()),
                              static_cast<unsigned>(part.height()), AllPlanes, ZPixmap);
    XSetErrorHandler(previous);
    if (!image)
        return {};
    // toImage copies the pixels, so the XImage can be destroyed before returning.
    QImage result = toImage(image);
    XDestroyImage(image);
    return result;
}

QColor pixelColour(const QString& display, const QPoint& point)
{
    // A 1x1 grab; a point off screen gives an invalid QColor.
    const QImage pixel = grabArea(display, QRect(point, QSize(1, 1)));
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

QString saveScreenshot(const QString& display, const QString& name)
{
    const QImage image = grabScreen(display);
    if (image.isNull())
        return {};
    // Screenshots go to the folder named by KEWA_ARTIFACTS or, when it is unset or empty, to
    // "artifacts" under the current directory, which is created as needed.
    QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
    if (folder.isEmpty())
        folder = QStringLiteral("artifacts");
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // An empty string reports any failure: no display, no folder or a failed write.
    return image.save(path, "PNG") ? path : QString();
}

unsigned long waitForMappedWindow(const QString& display, const QString& nameOrClass, int timeoutMs)
{
    const Connection connection = connect(display);
    if (!connection)
        return 0;
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    // Polls until findViewable sees a matching window or timeoutMs has passed, returning the
    // window or 0; each pass searches the whole tree again from the root.
    const QDeadlineTimer deadline(timeoutMs);
    Window found = 0;
    while (!(found = findViewable(connection.get(), DefaultRootWindow(connection.get()), nameOrClass))
           && !deadline.hasExpired()) {
        // The window may belong to this very process.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    XSetErrorHandler(previousHandler);
    return found;
}

std::optional<QRect> windowGeometry(const QString& display, unsigned long window)
{
    const Connection connection = connect(display);
    if (!connection)
        return std::nullopt;
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give size and border width; the translation gives the window's origin, inside
    // its border, in root coordinates.
    const bool known = XGetWindowAttributes(connection.get(), window, &attributes)
                       && XTranslateCoordinates(connection.get(), window, DefaultRootWindow(connection.get()), 0, 0,
                                                &x, &y, &child);
    // Flushes any pending error while ignoreErrors is still in place.
    XSync(connection.get(), False);
    XSetErrorHandler(previousHandler);
    if (!known)
        return std::nullopt;
    // The border is added on every side: a 200x100 window with border 2 whose origin is (10,20)
    // gives (8,18) at 204x104.
    return QRect(x - attributes.border_width, y - attributes.border_width,
                 attributes.width + 2 * attributes.border_width, attributes.height + 2 * attributes.border_width);
}

QStringList atomListProperty(const QString& display, unsigned long window, const QString& property)
{
    const Connection connection = connect(display);
    if (!connection)
        return {};
    Display* d = connection.get();
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QStringList names;
    // Reads up to 1024 entries of the named property; XInternAtom with False creates the atom if
    // the server does not have it yet.
    if (XGetWindowProperty(d, window, XInternAtom(d, property.toLatin1().constData(), False), 0, 1024, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        // Names are read only when the data is a 32-bit list of type ATOM; anything else gives an
        // empty list. Xlib hands 32-bit data back as longs, so indexing it as Atom matches.
        for (unsigned long i = 0; type == XA_ATOM && format == 32 && i < count; ++i) {
            char* name = XGetAtomName(d, atoms[i]);
            if (name) {
                names << QString::fromLatin1(name);
                XFree(name);
            }
        }
        XFree(data);
    }
    XSync(d, False);
    XSetErrorHandler(previousHandler);
    return names;
}

std::optional<bool> isStackedAbove(const QString& display, unsigned long window, unsigned long other)
{
    const Connection connection = connect(display);
    if (!connection)
        return std::nullopt;
    Display* d = connection.get();
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    // Compares the children of the root that hold each window, since under a window manager the
    // client windows are not siblings.
    const Window upper = topLevelOf(d, window);
    const Window lower = topLevelOf(d, other);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<bool> above;
    if (upper && lower && XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        // Bottom-most first.
        int upperIndex = -1;
        int lowerIndex = -1;
        for (unsigned i = 0; i < count; ++i) {
            if (children[i] == upper)
                upperIndex = static_cast<int>(i);
            if (children[i] == lower)
                lowerIndex = static_cast<int>(i);
        }
        // Stays nullopt unless both windows are found among the root's children; then it is true
        // when window's top level comes later, so higher, and false for the same window twice.
        if (upperIndex >= 0 && lowerIndex >= 0)
            above = upperIndex > lowerIndex;
    }
    if (children)
        XFree(children);
    XSync(d, False);
    XSetErrorHandler(previousHandler);
    return above;
}

namespace {

// Runs the tool with DISPLAY set, waits up to 10 seconds and returns its standard output; a failed
// start, a time-out, a crash or a non-zero exit throws with the tool's standard error.
QString runTool(const QString& tool, const QString& display, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(tool.toStdString() + " " + arguments.join(QLatin1Char(' ')).toStdString()
                                 + " failed: " + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString xdotool(const QString& display, const QStringList& arguments)
{
    return runTool(QStringLiteral("xdotool"), display, arguments);
}

QString xprop(const QString& display, const QStringList& arguments)
{
    return runTool(QStringLiteral("xprop"), display, arguments);
}

namespace {

// xrandr's form of a monitor's geometry, with a size in millimetres at 96 dots per inch.
QString monitorGeometry(const QRect& area)
{
    // Millimetres are pixels * 254 / 960, that is 25.4 mm per inch at 96 pixels, so a 1920x1080
    // area at (0,0) gives "1920/508x1080/285+0+0".
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
        .arg(area.width())
        .arg(area.width() * 254 / 960)
        .arg(area.height())
        .arg(area.height() * 254 / 960)
        .arg(area.x())
        .arg(area.y());
}

} // namespace

void setMonitors(const QString& display, const QList<QRect>& monitors, int primary)
{
    const QString xrandr = QStringLiteral("xrandr");
    // An output belongs to one monitor at a time: the monitors set before go first. The
    // server's own (automatic, marked +) goes by itself when one takes its output.
    const QString listed = runTool(xrandr, display, {QStringLiteral("--listmonitors")});
    for (const QString& line : listed.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        // A monitor line has a first field ending in ':'; a name starting with '+' belongs to the
        // server's automatic monitor and is left in place.
        if (fields.size() < 2 || !fields.at(0).endsWith(QLatin1Char(':')) || fields.at(1).startsWith(QLatin1Char('+')))
            continue;
        QString name = fields.at(1);
        name.remove(QLatin1Char('*')); // the primary's mark
        // Each remaining monitor is deleted by name once the primary mark is removed.
        runTool(xrandr, display, {QStringLiteral("--delmonitor"), name});
    }
    // New monitors are named M0, M1 and so on; the one at index primary takes the output named
    // screen, the others take none.
    for (int i = 0; i < monitors.size(); ++i) {
        runTool(xrandr, display,
                {QStringLiteral("--setmonitor"), QStringLiteral("M%1").arg(i), monitorGeometry(monitors.at(i)),
                 i == primary ? QStringLiteral("screen") : QStringLiteral("none")});
    }
    // Making the output named screen primary makes the monitor that holds it primary.
    runTool(xrandr, display, {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--primary")});
}

void addMonitor(const QString& display, const QString& name, const QRect& area)
{
    // Adds one monitor without an output and leaves existing ones in place; removeMonitor deletes
    // one by name.
    runTool(QStringLiteral("xrandr"), display,
            {QStringLiteral("--setmonitor"), name, monitorGeometry(area), QStringLiteral("none")});
}

void removeMonitor(const QString& display, const QString& name)
{
    runTool(QStringLiteral("xrandr"), display, {QStringLiteral("--delmonitor"), name});
}

bool isViewable(const QString& display, unsigned long window)
{
    const Connection connection = connect(display);
    if (!connection)
        return false;
    // A vanished window answers with an error, which must not end the test.
    const auto previous = XSetErrorHandler(ignoreErrors);
    XWindowAttributes attributes{};
    // Status 0 means the window could not be read, for example because it no longer exists;
    // IsViewable also requires all its ancestors to be mapped.
    const Status status = XGetWindowAttributes(connection.get(), window, &attributes);
    XSync(connection.get(), False);
    XSetErrorHandler(previous);
    return status != 0 && attributes.map_state == IsViewable;
}

QList<unsigned long> childWindows(const QString& display, unsigned long window)
{
    const Connection connection = connect(display);
    QList<unsigned long> children;
    if (!connection)
        return children;
    // 0 stands for the root window of the default screen.
    if (window == 0)
        window = DefaultRootWindow(connection.get());
    Window root = 0;
    Window parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection.get(), window, &root, &parent, &list, &count) == 0)
        return children;
    // Children keep XQueryTree's order, bottom-most first.
    for (unsigned int i = 0; i < count; ++i)
        children.append(list[i]);
    if (list)
        XFree(list);
    return children;
}

// Scans /proc for processes whose argv[0] equals program exactly, so a full path does not match a
// bare name, and whose environment from start has the given DISPLAY; processes whose files cannot
// be opened are skipped.
QList<qint64> programsOnDisplay(const QString& program, const QString& display)
{
    QList<qint64> found;
    const QByteArray wantedProgram = program.toLocal8Bit();
    const QByteArray wantedDisplay = "DISPLAY=" + display.toLocal8Bit();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        // A zombie has no command line left.
        if (cmdline.readAll().split('\0').value(0) != wantedProgram)
            continue;
        // Exact entry match, so "DISPLAY=:9" does not match "DISPLAY=:99".
        if (environ.readAll().split('\0').contains(wantedDisplay))
            found.append(pid);
    }
    return found;
}

} // namespace kewa::testing
