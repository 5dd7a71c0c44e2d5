#pragma once
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <sys/types.h>

namespace kewa::testing {

// A private virtual X server for one test: started on a free display of the given size
// (24-bit), with -noreset so it keeps its state when the last client leaves, and stopped
// on destruction. The constructor throws std::runtime_error when the server cannot start.
class XvfbServer {
public:
    explicit XvfbServer(QSize size = QSize(1280, 1024));
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    QString display() const { return m_display; } // ":N"
    QSize size() const { return m_size; }

    // The process environment with DISPLAY on this server and Qt on its X11 platform,
    // for starting programs under test.
    QProcessEnvironment environment() const;
    // Points this process's DISPLAY (and Qt's platform) at the server; call it before
    // the QApplication is made.
    void exportToThisProcess() const;
    // Ends the server now, for tests of what its clients do when it goes.
    void stop();

private:
    QSize m_size;
    QString m_display;
    QString m_logPath;
    pid_t m_pid = -1;
};

} // namespace kewa::testing
