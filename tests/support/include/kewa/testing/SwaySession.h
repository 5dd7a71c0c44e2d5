#pragma once
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace kewa::testing {

// A headless sway for one test, with a virtual keyboard and a virtual pointer held on its
// seat. sway refuses to run as root: run as root, the test starts it as the unprivileged
// user kDisplayUser (created when missing); root's programs still connect to its sockets.
// The constructor returns once sway answers on its IPC socket with every output made and
// the input devices are on the seat; it throws std::runtime_error when sway is missing or
// does not come up. Stopped on destruction.
class SwaySession {
public:
    struct Options {
        QSize size{1280, 1024};
        QList<QSize> extraOutputs; // right of the first, in this order
        bool xwayland = false;
        bool inputDevices = true; // the virtual keyboard and pointer
        QStringList configLines; // key bindings and the like
    };

    static constexpr const char* kDisplayUser = "kewa-wayland";

    explicit SwaySession(Options options);
    SwaySession() : SwaySession(Options{}) {}
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    QString waylandDisplay() const { return m_waylandSocket; } // an absolute socket path
    // For programs under test: on this Wayland session (XDG_SESSION_TYPE=wayland), DISPLAY
    // on its XWayland or unset, no Qt platform chosen.
    QProcessEnvironment environment() const;
    // Points this process at the session (Qt on its Wayland platform); call it before the
    // QApplication is made.
    void exportToThisProcess() const;

    // swaymsg with these arguments; its output, or an empty text when it failed.
    QByteArray message(const QStringList& arguments) const;
    QJsonDocument query(const QString& type) const; // -t get_outputs, get_workspaces, get_tree ...
    QStringList outputNames() const;                // in the order made
    QString focusedWorkspace() const;
    // The output's picture; with the cursor drawn in when asked.
    QImage screenshot(const QString& output, bool withCursor = false) const;
    // Where the cursor's image lies on the output: where a picture with it differs from
    // pictures without it (taken before and after, so what changed meanwhile is left out).
    // None when no cursor is drawn there.
    std::optional<QRect> cursorImage(const QString& output) const;
    // The place of the first window with this title (a view's rectangle in the layout).
    std::optional<QRect> windowRect(const QString& title) const;
    QList<QRect> windowRects(const QString& title) const; // of every window with this title

    // Input through the held virtual devices; each returns once sway has handled it.
    bool keys(const QList<int>& evdevCodes); // a chord: pressed in order, released in reverse
    bool movePointer(double dx, double dy);
    bool pointerTo(int x, int y); // in the layout of all outputs
    bool click();

    QString log() const;

private:
    bool send(const QByteArray& command);
    void stop();

    QTemporaryDir m_runtime;
    QProcess m_sway;
    QProcess m_input;
    QString m_waylandSocket;
    QString m_ipcSocket;
    QString m_xDisplay;
    QSize m_layout;
};

} // namespace kewa::testing
