#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kewa::testing {

// The openbox window manager on one display (a private XvfbServer) for one test: started
// without a session manager and with the packaged default configuration (the user's own
// is kept out). The constructor returns once openbox owns the window manager selection,
// has announced itself on the root window and answers requests, so windows mapped from
// then on are managed; it throws std::runtime_error when openbox is missing or does not
// take the display. Stopped on destruction.
class OpenboxSession {
public:
    explicit OpenboxSession(const QString& display);
    ~OpenboxSession();
    OpenboxSession(const OpenboxSession&) = delete;
    OpenboxSession& operator=(const OpenboxSession&) = delete;

    // Whether a window manager (any) manages the display's default screen now.
    static bool isManaged(const QString& display);

private:
    void stop();
    QString log() const;

    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace kewa::testing
