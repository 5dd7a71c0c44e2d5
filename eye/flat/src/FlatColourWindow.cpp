#include "kewa/eye/FlatColourWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

// Xlib after Qt: its macros (None, KeyPress, ...) would garble Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kewa::eye {
namespace {

Display* qtX11Display()
{
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->display() : nullptr;
}

bool pixelFor(Display* display, const QColor& colour, unsigned long& pixel)
{
    XColor x{};
    x.red = quint16(colour.red() * 257);
    x.green = quint16(colour.green() * 257);
    x.blue = quint16(colour.blue() * 257);
    x.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &x))
        return false;
    pixel = x.pixel;
    return true;
}

// The image as a pixmap on the server, in the default visual (24-bit true colour).
Pixmap serverPixmap(Display* display, Window window, const QImage& image)
{
    const int screen = DefaultScreen(display);
    const int depth = DefaultDepth(display, screen);
    if (depth != 24 && depth != 32)
        return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    XImage* x = XCreateImage(display, DefaultVisual(display, screen), uint(depth), ZPixmap, 0,
                             const_cast<char*>(reinterpret_cast<const char*>(rgb.constBits())), uint(rgb.width()),
                             uint(rgb.height()), 32, int(rgb.bytesPerLine()));
    if (!x)
        return 0;
    x->byte_order = LSBFirst; // QImage's RGB32 in memory on this little-endian host
    const Pixmap pixmap = XCreatePixmap(display, window, uint(rgb.width()), uint(rgb.height()), uint(depth));
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, x, 0, 0, 0, 0, uint(rgb.width()), uint(rgb.height()));
    XFreeGC(display, gc);
    x->data = nullptr; // the QImage owns the pixels
    XDestroyImage(x);
    return pixmap;
}

} // namespace

FlatColourWindow::FlatColourWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window)
    , m_serverPainted(qtX11Display() != nullptr)
{
    if (m_serverPainted) {
        // Qt paints nothing on screen for this window, so it keeps no image of the
        // window's size; the X server fills it with the background pixel on every expose.
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
    } else {
        setAutoFillBackground(true);
    }
}

FlatColourWindow::~FlatColourWindow()
{
    Display* display = qtX11Display();
    for (const ShownLabel& shown : std::as_const(m_labels)) {
        if (display && shown.window)
            XDestroyWindow(display, shown.window);
    }
}

QPaintEngine* FlatColourWindow::paintEngine() const
{
    return m_serverPainted ? nullptr : QWidget::paintEngine();
}

void FlatColourWindow::setFlatColour(const QColor& colour)
{
    m_colour = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    applyBackgroundPixel();
    refreshLabels(); // their fill follows the colour
}

void FlatColourWindow::addLabel(QLabel* label)
{
    if (m_serverPainted) {
        // Never painted by Qt (a hidden widget is rendered on request all the same).
        label->setVisible(false);
    }
    ShownLabel shown;
    shown.label = label;
    m_labels.append(shown);
}

void FlatColourWindow::refreshLabels()
{
    for (ShownLabel& shown : m_labels)
        showLabel(shown, false);
}

bool FlatColourWindow::event(QEvent* event)
{
    // A new native window starts without our background.
    if (event->type() == QEvent::WinIdChange) {
        applyBackgroundPixel();
        for (ShownLabel& shown : m_labels)
            shown.window = 0; // went with the old window
    }
    return QWidget::event(event);
}

void FlatColourWindow::paintEvent(QPaintEvent* event)
{
    if (!m_serverPainted)
        QWidget::paintEvent(event);
}

void FlatColourWindow::showEvent(QShowEvent* event)
{
    // Sent before this window is mapped: the labels appear with it.
    applyBackgroundPixel();
    for (ShownLabel& shown : m_labels)
        showLabel(shown, true);
    QWidget::showEvent(event);
}

void FlatColourWindow::applyBackgroundPixel()
{
    Display* display = qtX11Display();
    unsigned long pixel = 0;
    if (!m_serverPainted || !display || !testAttribute(Qt::WA_WState_Created) || !m_colour.isValid()
        || !pixelFor(display, m_colour, pixel))
        return;
    const Window window = Window(internalWinId());
    XSetWindowBackground(display, window, pixel);
    XClearWindow(display, window); // repaints what is already on screen
    XFlush(display);
}

void FlatColourWindow::showLabel(ShownLabel& shown, bool force)
{
    Display* display = qtX11Display();
    QLabel* label = shown.label;
    if (!m_serverPainted || !display || !label || !testAttribute(Qt::WA_WState_Created))
        return;
    const QRect geometry = label->geometry();
    const QString text = label->text();
    const QColor colour = m_colour;
    if (!force && shown.window && geometry == shown.geometry && text == shown.text && colour == shown.colour)
        return;
    // A hidden window's labels are drawn when it is shown (showEvent forces them): in the
    // blue-screen modes the board ticks all rest long without ever being seen.
    if (!force && !isVisible())
        return;
    if (!shown.window) {
        unsigned long pixel = 0;
        pixelFor(display, m_colour, pixel);
        shown.window = XCreateSimpleWindow(display, Window(internalWinId()), geometry.x(), geometry.y(), 1, 1, 0, 0,
                                           pixel);
    }
    const bool empty = text.isEmpty() || geometry.width() <= 0 || geometry.height() <= 0;
    if (empty) {
        XUnmapWindow(display, shown.window);
    } else {
        // The label as Qt draws it over the window's colour, kept by the server.
        const QImage image = label->grab().toImage();
        if (const Pixmap pixmap = serverPixmap(display, shown.window, image)) {
            XSetWindowBackgroundPixmap(display, shown.window, pixmap);
            XFreePixmap(display, pixmap); // the window holds its own reference
        }
        XMoveResizeWindow(display, shown.window, geometry.x(), geometry.y(), uint(image.width()), uint(image.height()));
        XClearWindow(display, shown.window);
        XMapWindow(display, shown.window);
    }
    XFlush(display);
    shown.geometry = geometry;
    shown.text = text;
    shown.colour = colour;
}

} // namespace kewa::eye

#include "kewa/eye/moc_FlatColourWindow.cpp"
