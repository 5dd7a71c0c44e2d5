/*
 * Runs a headless sway compositor for tests in a private runtime folder. It runs as the calling
 * user, or, when the caller is root, as a separate display user. The constructor writes a config,
 * starts sway, and waits for its Wayland and IPC sockets and its first output. It then adds extra
 * outputs side by side, can read the XWayland display, and can start an input tool that takes line
 * commands. Queries go through swaymsg and screenshots through grim. stop ends the input tool
 * before sway.
 */
#include "kewa/testing/SwaySession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace kewa::testing {

namespace {

constexpr int kStartTimeoutMs = 20000;

struct Account {
    uid_t uid;
    gid_t gid;
};

// The user sway runs as: ourselves, or when we are root the display user, made if missing.
Account displayAccount()
{
    if (geteuid() != 0)
        return {geteuid(), getegid()};
    // As root, creates a system user without home or login shell when none exists. A failed
    // useradd is still accepted if the user exists afterwards.
    if (!getpwnam(SwaySession::kDisplayUser)) {
        const int status = QProcess::execute(QStringLiteral("useradd"),
                                             {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                              QStringLiteral("--home-dir"), QStringLiteral("/nonexistent"),
                                              QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                                              QString::fromLatin1(SwaySession::kDisplayUser)});
        if (status != 0 && !getpwnam(SwaySession::kDisplayUser))
            throw std::runtime_error("cannot create the user for sway");
    }
    const passwd* entry = getpwnam(SwaySession::kDisplayUser);
    return {entry->pw_uid, entry->pw_gid};
}

// Full path of the first matching entry that does not end in .lock, or an empty string.
// QDir::System is needed because sockets are not regular files.
QString firstEntry(const QString& folder, const QString& pattern)
{
    const QStringList found = QDir(folder).entryList({pattern}, QDir::System | QDir::Files);
    for (const QString& name : found) {
        if (!name.endsWith(QLatin1String(".lock")))
            return QDir(folder).filePath(name);
    }
    return {};
}

// Reads and discards lines until one, trimmed, equals expected. Each wait lasts at most 500 ms, so
// the process exiting is noticed soon; that case, like the timeout, returns false.
bool waitForLine(QProcess& process, const QByteArray& expected, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (process.canReadLine() || process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 500)))) {
            while (process.canReadLine()) {
                if (process.readLine().trimmed() == expected)
                    return true;
            }
        }
        if (process.state() != QProcess::Running)
            return false;
    }
    return false;
}

} // namespace

SwaySession::SwaySession(Options options)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty())
        throw std::runtime_error("sway is not installed");
    if (!m_runtime.isValid())
        throw std::runtime_error("cannot create a runtime folder for sway");
    const Account account = displayAccount();
    const QString folder = m_runtime.path();
    // sway runs as the account user, so it must own the runtime folder. Access is then limited to
    // the owner, as an XDG runtime folder requires.
    if (chown(QFile::encodeName(folder).constData(), account.uid, account.gid) != 0)
        throw std::runtime_error("cannot hand the runtime folder to sway's user");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QStringList config{
        QStringLiteral("output HEADLESS-1 resolution %1x%2 position 0 0")
            .arg(options.size.width())
            .arg(options.size.height()),
        options.xwayland ? QStringLiteral("xwayland enable") : QStringLiteral("xwayland disable"),
        // No bar, no border: a screenshot shows only what clients draw.
        QStringLiteral("default_border none"),
        QStringLiteral("default_floating_border none"),
        // Documented as the default, yet sway 1.7 lets no client confine the pointer until
        // some seat block says it.
        QStringLiteral("seat * pointer_constraint enable"),
    };
    if (options.xwayland) {
        // XWayland admits only its own user: root's programs under test are let in first.
        const QString admitRoot =
            geteuid() == 0 ? QStringLiteral("xhost +si:localuser:root >/dev/null && ") : QString();
        // The exec'd shell writes the DISPLAY that sway gives it into xdisplay in the runtime
        // folder. The constructor reads that file further down.
        config << QStringLiteral("exec \"%1echo $DISPLAY > %2/xdisplay\"").arg(admitRoot, folder);
    }
    config << options.configLines;
    const QString configPath = QDir(folder).filePath(QStringLiteral("config"));
    QFile configFile(configPath);
    if (!configFile.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write sway's configuration");
    configFile.write(config.join(u'\n').toUtf8() + '\n');
    configFile.close();
    // The file belongs to the creating user, who may be root. Others get read access so sway's
    // user can read it.
    QFile::setPermissions(configPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    // Built empty rather than copied, so none of the caller's session variables, such as
    // WAYLAND_DISPLAY or DISPLAY, reach sway.
    QProcessEnvironment swayEnvironment;
    swayEnvironment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    swayEnvironment.insert(QStringLiteral("HOME"), folder);
    swayEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    swayEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    swayEnvironment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    swayEnvironment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    m_sway.setProcessEnvironment(swayEnvironment);
    m_sway.setWorkingDirectory(folder);
    m_sway.setStandardOutputFile(QDir(folder).filePath(QStringLiteral("sway.log")));
    m_sway.setStandardErrorFile(QDir(folder).filePath(QStringLiteral("sway.log")), QIODevice::Append);
    // Runs in the child before sway starts. Groups are dropped before the gid, and the gid is set
    // before the uid, because after setuid the process can no longer change them. A failed switch
    // exits with 126.
    m_sway.setChildProcessModifier([account] {
        // Stops with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0))
            _exit(126);
    });
    // Without direct scan-out: the headless backend would take a full-screen window's own
    // buffer as the output's, and grim's copy of such an output shows what was composed
    // before (the desktop), not the window.
    m_sway.start(QStringLiteral("sway"),
                 {QStringLiteral("-D"), QStringLiteral("noscanout"), QStringLiteral("-c"), configPath});
    if (!m_sway.waitForStarted())
        throw std::runtime_error("sway does not start");

    QDeadlineTimer deadline(kStartTimeoutMs);
    // Polls every 50 ms until both sockets exist and get_outputs lists at least one output, sway
    // exits, or 20 s pass.
    while (!deadline.hasExpired() && m_sway.state() == QProcess::Running) {
        m_waylandSocket = firstEntry(folder, QStringLiteral("wayland-*"));
        m_ipcSocket = firstEntry(folder, QStringLiteral("sway-ipc.*.sock"));
        if (!m_waylandSocket.isEmpty() && !m_ipcSocket.isEmpty() && !outputNames().isEmpty())
            break;
        QThread::msleep(50);
    }
    // Checked again after the loop, which also ends on timeout or exit. outputNames is empty while
    // the IPC socket is unknown.
    if (outputNames().isEmpty()) {
        const QString text = log();
        stop();
        throw std::runtime_error(("sway does not come up: " + text.right(2000)).toStdString());
    }

    m_layout = options.size;
    // Each extra output is created, awaited for up to 5 s, and placed to the right of the ones
    // before it. Since names sort in creation order, the newest is last. For 1920x1080 plus
    // 1280x1024, the second output sits at x=1920 and m_layout becomes 3200x1080.
    for (const QSize& size : options.extraOutputs) {
        const int before = int(outputNames().size());
        message({QStringLiteral("create_output")});
        QDeadlineTimer made(5000);
        while (outputNames().size() == before && !made.hasExpired())
            QThread::msleep(20);
        if (outputNames().size() == before)
            throw std::runtime_error("sway does not make another output");
        message({QStringLiteral("output"), outputNames().constLast(), QStringLiteral("resolution"),
                 QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("position"),
                 QString::number(m_layout.width()), QStringLiteral("0")});
        m_layout = QSize(m_layout.width() + size.width(), qMax(m_layout.height(), size.height()));
    }
    // Waits up to 5 s for the file. If it never appears, m_xDisplay stays empty and environment()
    // removes DISPLAY.
    if (options.xwayland) {
        QDeadlineTimer written(5000);
        while (m_xDisplay.isEmpty() && !written.hasExpired()) {
            QFile file(QDir(folder).filePath(QStringLiteral("xdisplay")));
            if (file.open(QIODevice::ReadOnly))
                m_xDisplay = QString::fromLocal8Bit(file.readAll().trimmed());
            if (m_xDisplay.isEmpty())
                QThread::msleep(20);
        }
    }

    if (!options.inputDevices)
        return;
    m_input.setProcessEnvironment(environment());
    m_input.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_input.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_input.start(QStringLiteral(KEWA_WAYLAND_INPUT_TOOL), {});
    // The tool must print ready within 10 s, otherwise sway is stopped too before the throw.
    if (!waitForLine(m_input, "ready", 10000)) {
        stop();
        throw std::runtime_error("the virtual keyboard and pointer do not come up");
    }
}

SwaySession::~SwaySession()
{
    stop();
}

void SwaySession::stop()
{
    // The input tool is given end of input and 3 s to finish before it is killed. Only then is
    // sway terminated.
    if (m_input.state() != QProcess::NotRunning) {
        m_input.closeWriteChannel();
        if (!m_input.waitForFinished(3000)) {
            m_input.kill();
            m_input.waitForFinished(3000);
        }
    }
    if (m_sway.state() != QProcess::NotRunning) {
        m_sway.terminate();
        if (!m_sway.waitForFinished(5000)) {
            m_sway.kill();
            m_sway.waitForFinished(3000);
        }
    }
}

QProcessEnvironment SwaySession::environment() const
{
    // The caller's environment pointed at this session. Unlike exportToThisProcess, it removes
    // QT_QPA_PLATFORM instead of setting it to wayland.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandSocket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("SWAYSOCK"), m_ipcSocket);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (m_xDisplay.isEmpty())
        environment.remove(QStringLiteral("DISPLAY"));
    else
        environment.insert(QStringLiteral("DISPLAY"), m_xDisplay);
    return environment;
}

void SwaySession::exportToThisProcess() const
{
    const QProcessEnvironment session = environment();
    for (const QString& name : {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("XDG_SESSION_TYPE"),
                                QStringLiteral("SWAYSOCK")})
        qputenv(name.toLocal8Bit().constData(), session.value(name).toLocal8Bit());
    if (m_xDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", m_xDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "wayland");
}

QByteArray SwaySession::message(const QStringList& arguments) const
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-s"), m_ipcSocket} + arguments);
    // Empty on a timeout, a crash or a non-zero exit, so query then parses nothing and callers see
    // an empty document.
    if (!swaymsg.waitForFinished(10000) || swaymsg.exitStatus() != QProcess::NormalExit || swaymsg.exitCode() != 0)
        return {};
    return swaymsg.readAllStandardOutput();
}

QJsonDocument SwaySession::query(const QString& type) const
{
    return QJsonDocument::fromJson(message({QStringLiteral("-r"), QStringLiteral("-t"), type}));
}

QStringList SwaySession::outputNames() const
{
    QStringList names;
    if (m_ipcSocket.isEmpty())
        return names;
    for (const QJsonValue& output : query(QStringLiteral("get_outputs")).array())
        names << output.toObject().value(QLatin1String("name")).toString();
    names.sort(); // HEADLESS-1, HEADLESS-2, ...: the order they were made
    return names;
}

QString SwaySession::focusedWorkspace() const
{
    for (const QJsonValue& workspace : query(QStringLiteral("get_workspaces")).array()) {
        if (workspace.toObject().value(QLatin1String("focused")).toBool())
            return workspace.toObject().value(QLatin1String("name")).toString();
    }
    return {};
}

QImage SwaySession::screenshot(const QString& output, bool withCursor) const
{
    // One fixed file in the runtime folder, removed once it is loaded. An empty image comes back
    // when grim fails or runs past 15 s.
    const QString file = QDir(m_runtime.path()).filePath(QStringLiteral("screenshot.ppm"));
    QProcess grim;
    grim.setProcessEnvironment(environment());
    QStringList arguments{QStringLiteral("-o"), output, QStringLiteral("-t"), QStringLiteral("ppm"), file};
    if (withCursor)
        arguments.prepend(QStringLiteral("-c"));
    grim.start(QStringLiteral("grim"), arguments);
    if (!grim.waitForFinished(15000) || grim.exitCode() != 0)
        return {};
    QImage image(file, "PPM");
    QFile::remove(file);
    return image;
}

std::optional<QRect> SwaySession::cursorImage(const QString& output) const
{
    // Pictures without the cursor before and after the one with it: what changed on the
    // output meanwhile differs between those two and is left out.
    const QImage before = screenshot(output, false).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = screenshot(output, true).convertToFormat(QImage::Format_RGB32);
    const QImage after = screenshot(output, false).convertToFormat(QImage::Format_RGB32);
    if (before.isNull() || before.size() != drawn.size() || before.size() != after.size())
        return std::nullopt;
    // Bounding box of every pixel that differs in the picture with the cursor but matches between
    // the two without it. A pixel that changed from before to after, say in an animation, is left
    // out. None when nothing differs.
    QRect cursor;
    for (int y = 0; y < before.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* c = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            if (a[x] == c[x] && a[x] != b[x])
                cursor |= QRect(x, y, 1, 1);
        }
    }
    return cursor.isEmpty() ? std::nullopt : std::optional<QRect>(cursor);
}

namespace {

// Walks nodes and floating_nodes depth first. Only nodes with a pid, meaning client windows,
// count, so a container or workspace of the same name is not matched. Each rect is given as sway
// reports it.
void findWindows(const QJsonObject& node, const QString& title, QList<QRect>& found)
{
    // sway shows the application's display name after a window's own title.
    const QString name = node.value(QLatin1String("name")).toString();
    if ((name == title || name.startsWith(title + QStringLiteral(" \u2014 "))) && node.contains(QLatin1String("pid"))) {
        const QJsonObject rect = node.value(QLatin1String("rect")).toObject();
        found << QRect(rect.value(QLatin1String("x")).toInt(), rect.value(QLatin1String("y")).toInt(),
                       rect.value(QLatin1String("width")).toInt(), rect.value(QLatin1String("height")).toInt());
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            findWindows(child.toObject(), title, found);
    }
}

} // namespace

QList<QRect> SwaySession::windowRects(const QString& title) const
{
    QList<QRect> found;
    findWindows(query(QStringLiteral("get_tree")).object(), title, found);
    return found;
}

std::optional<QRect> SwaySession::windowRect(const QString& title) const
{
    const QList<QRect> found = windowRects(title);
    // The first match in tree order.
    return found.isEmpty() ? std::nullopt : std::optional<QRect>(found.first());
}

bool SwaySession::send(const QByteArray& command)
{
    if (m_input.state() != QProcess::Running)
        return false;
    m_input.write(command + '\n');
    // Writes one command line and waits for ok. Returns false when the tool is not running or no
    // ok arrives within 10 s.
    return waitForLine(m_input, "ok", 10000);
}

bool SwaySession::keys(const QList<int>& evdevCodes)
{
    QByteArray command("keys");
    for (const int code : evdevCodes)
        command += ' ' + QByteArray::number(code);
    return send(command);
}

bool SwaySession::movePointer(double dx, double dy)
{
    return send("move " + QByteArray::number(dx) + ' ' + QByteArray::number(dy));
}

bool SwaySession::pointerTo(int x, int y)
{
    // Sends the absolute point together with the whole layout size, which spans every output.
    return send("to " + QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
                QByteArray::number(m_layout.width()) + ' ' + QByteArray::number(m_layout.height()));
}

bool SwaySession::click()
{
    return send("click");
}

QString SwaySession::log() const
{
    QFile file(QDir(m_runtime.path()).filePath(QStringLiteral("sway.log")));
    // The whole log, unlike OpenboxSession's, which keeps only its tail.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace kewa::testing
