#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace kewa::testing {

// A program of the desktop around a rest (a panel, a window manager without the EWMH) on
// one display for one test, with a home and configuration folder of its own, so it runs
// on its packaged defaults whoever runs the tests. The constructor returns once `ready`
// holds (checked every 20 ms, up to 15 s) and throws std::runtime_error when the program is
// missing, ends, or never gets ready. Stopped on destruction.
class DesktopProgram {
public:
    DesktopProgram(const QString& display, const QString& program, const QStringList& arguments,
                   const std::function<bool()>& ready);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    bool isRunning() const { return m_process.state() == QProcess::Running; }

private:
    void stop();

    QTemporaryDir m_home;
    QProcess m_process;
};

// Whether some client redirects the root window's map requests: a window manager,
// EWMH or not, runs on the display.
bool windowManagerRuns(const QString& display);

} // namespace kewa::testing
