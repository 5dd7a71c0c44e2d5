/*
 * Starts openbox on an X display with a private config and cache folder and one log file, and
 * stops it on destruction. The constructor first waits for isManaged, which checks the WM_Sn
 * selection owner and the _NET_SUPPORTING_WM_CHECK window. It then waits for answersRequests to
 * show that openbox's event loop is running. Both waits share one 15 s deadline. On failure the
 * constructor stops openbox and throws with the tail of its log.
 */
#include "kewa/testing/OpenboxSession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

namespace kewa::testing {

namespace {

constexpr int kStartTimeoutMs = 15000;

// Deleter for unique_ptr, so every early return closes the X connection.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Reads one window id from a property of type WINDOW and format 32. It returns None when the
// request fails, or the property is missing, of another type, or of another length. Xlib hands
// back 32-bit items as longs, hence the unsigned long read.
Window windowProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Window value = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success
        && data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            value = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return value;
}

// Swallows X errors, for example when the check window named on the root no longer exists. The
// check then returns false instead of the default handler ending the program.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Asks for zero bytes: only whether the property exists (type != None) matters.
bool hasProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &remaining, &data)
                           == Success
                       && type != None;
    if (data)
        XFree(data);
    return found;
}

// Openbox takes the display before it reads its events: a window mapped in between is
// never managed. It answers a request for a window's frame extents only from its event
// loop, so an answer means that it also deals with whatever comes next. A request it
// dropped is made again.
bool answersRequests(const QString& display, QDeadlineTimer deadline)
{
    const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(display.toLocal8Bit().constData()));
    if (!connection)
        return false;
    Display* d = connection.get();
    const Window root = DefaultRootWindow(d);
    XSetWindowAttributes attributes{};
    // A 1x1 input-only window at -10,-10 that is never mapped. It only carries the request and
    // receives the answering property.
    const Window probe = XCreateWindow(d, root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = probe;
        event.xclient.message_type = request;
        event.xclient.format = 32;
        // Sent to the root with the redirect and notify masks, the way a client message reaches a
        // window manager.
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(d, False);
        // Each attempt waits at most 200 ms, or less when the overall deadline is nearer. It polls
        // every 10 ms for _NET_FRAME_EXTENTS on the probe before sending the request again.
        const QDeadlineTimer attempt(qMin<qint64>(200, deadline.remainingTime()));
        while (!(answered = hasProperty(d, probe, extents)) && !attempt.hasExpired())
            QThread::msleep(10);
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
    return answered;
}

} // namespace

OpenboxSession::OpenboxSession(const QString& display)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        throw std::runtime_error("openbox is not installed (scripts/setup.sh installs it)");
    if (!m_home.isValid())
        throw std::runtime_error("cannot create a folder for openbox");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("XAUTHORITY"));
    // An empty configuration folder of its own: openbox falls back to the packaged
    // rc.xml, whatever the user running the tests has configured.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    m_process.setProcessEnvironment(environment);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(m_home.filePath(QStringLiteral("openbox.log")));
    // Both streams go into openbox.log. Standard error appends, so it does not cut off what
    // standard output writes.
    m_process.setStandardErrorFile(m_home.filePath(QStringLiteral("openbox.log")), QIODevice::Append);
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted(kStartTimeoutMs))
        throw std::runtime_error("openbox did not start: " + m_process.errorString().toStdString());

    const QDeadlineTimer deadline(kStartTimeoutMs);
    bool managed = false;
    while (!(managed = isManaged(display)) && m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QThread::msleep(20);
    // answersRequests runs only once the display is managed, and it continues the same deadline
    // rather than starting a new one.
    if (!managed || !answersRequests(display, deadline)) {
        const std::string output = log().toStdString();
        stop();
        throw std::runtime_error("openbox did not take the display: " + output);
    }
}

OpenboxSession::~OpenboxSession()
{
    stop();
}

bool OpenboxSession::isManaged(const QString& display)
{
    const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(display.toLocal8Bit().constData()));
    if (!connection)
        return false;
    Display* d = connection.get();
    const auto previousHandler = XSetErrorHandler(ignoreErrors);
    // One selection per screen: WM_S0 for screen 0, owned by whichever client manages that screen.
    const QByteArray selection = "WM_S" + QByteArray::number(DefaultScreen(d));
    const bool owned = XGetSelectionOwner(d, XInternAtom(d, selection.constData(), False)) != None;
    // The manager announces itself last: the root names a check window that names itself.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Window checkWindow = windowProperty(d, DefaultRootWindow(d), check);
    const bool announced = checkWindow != None && windowProperty(d, checkWindow, check) == checkWindow;
    // Delivers any errors from the requests above while ignoreErrors is still the handler.
    XSync(d, False);
    XSetErrorHandler(previousHandler);
    return owned && announced;
}

void OpenboxSession::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString OpenboxSession::log() const
{
    QFile file(m_home.filePath(QStringLiteral("openbox.log")));
    // Only the last 2000 bytes, to keep the exception message short. Empty when there is no log.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(2000)) : QString();
}

} // namespace kewa::testing
