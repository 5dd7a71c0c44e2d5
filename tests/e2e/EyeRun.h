#pragma once
#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"

#include <QProcess>
#include <QRect>

#include <memory>

namespace kewa::testing {

// The real rest program on a private virtual screen of its own size, over a temporary
// store, with the install folder of the build and a tick of the given length; with the
// openbox window manager on the screen when asked for. Without installedStore the store's
// path holds nothing yet.
class EyeRun {
public:
    EyeRun(QSize screen, int tickMs, bool windowManager = false, bool installedStore = true);
    ~EyeRun();

    // Divides the screen into monitors (see setMonitors); call before start().
    void divideScreen(const QList<QRect>& monitors, int primary);
    // Starts the program; call after setting up the store. `extra` adds to (or replaces) its
    // environment.
    bool start(const QProcessEnvironment& extra = {},
               QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels);
    QString display() const { return m_server.display(); }
    const TempStore& store() const { return m_store; }
    QProcess& process() { return m_process; }

    // Moves the pointer to (x, y) the way a user's mouse would and says where it ended.
    QPoint movePointer(int x, int y);
    // Whether another client can take the keyboard (nobody holds a grab on it).
    bool keyboardIsFree();

private:
    XvfbServer m_server;
    std::unique_ptr<OpenboxSession> m_windowManager;
    TempStore m_store;
    int m_tickMs;
    QProcess m_process;
};

// Label2's rectangle on the screen at the widths of the layout table.
QRect label2OnScreen(int screenWidth);

} // namespace kewa::testing
