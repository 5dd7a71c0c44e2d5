/*
 * Starts programs with posix_spawn in a process group or session of their own, with standard input
 * and output on /dev/null. Each child is watched by a pidfd or, where there is none, by a
 * one-second poll. When a watch fires, collect reaps the child with waitpid, drops its watch and
 * emits ended. endGroup scans /proc before sending TERM, and the destructor only stops watching.
 */
#include "kewa/platform/DetachedChildren.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace kewa::platform {
namespace {

// Process group and session of a process, from /proc/<pid>/stat; false when it is gone.
bool groupAndSession(const QString& pid, qint64& group, qint64& session)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // After the command's closing parenthesis: state, parent, group, session.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 4)
        return false;
    group = fields[2].toLongLong();
    session = fields[3].toLongLong();
    return true;
}

bool groupInOurSession(qint64 id)
{
    const qint64 ourSession = ::getsid(0);
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        qint64 group = 0;
        qint64 session = 0;
        // Only numeric /proc entries are processes, and one match in our session is enough.
        if (pid.front().isDigit() && groupAndSession(pid, group, session) && group == id && session == ourSession)
            return true;
    }
    return false;
}

} // namespace

DetachedChildren::DetachedChildren(QObject* parent) : QObject(parent) {}

DetachedChildren::~DetachedChildren()
{
    // Releasing closes pidfds and deletes watches without signalling or waiting on any child.
    for (QObject* watch : std::as_const(m_watches))
        release(watch);
}

qint64 DetachedChildren::start(const QString& program, const QStringList& arguments, Apart apart)
{
    if (program.isEmpty())
        return 0;
    // The program name is encoded with QFile::encodeName and the arguments in the local 8-bit
    // encoding. texts must outlive argv, whose pointers go into its buffers.
    QList<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // The empty mask means the child starts with no signals blocked.
    posix_spawnattr_setsigmask(&attributes, &none);
    // What we ignore or catch (ends of the session, broken pipes) is the child's to decide.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (apart == Apart::Session) {
        flags |= POSIX_SPAWN_SETSID;
    } else {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 makes the child's group id equal its pid, so the id returned also names its
        // group for endGroup.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Only standard input and output are redirected; standard error is inherited.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH; any failure returns 0.
    const int failed = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0 || pid <= 0)
        return 0;

    // A pidfd turns readable when the child ends; until we collect it, its id stays ours.
    // Kernels before 5.3 have none: there we look once a second.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    QObject* watch = nullptr;
    if (pidfd >= 0) {
        ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
        auto* notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, pid] { collect(pid); });
        watch = notifier;
    } else {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, pid] { collect(pid); });
        poll->start(1000);
        watch = poll;
    }
    m_watches.insert(pid, watch);
    return pid;
}

void DetachedChildren::collect(qint64 id)
{
    int status = 0;
    // With WNOHANG, 0 means the child still runs, so the watch stays. Any other result, an error
    // included, drops the watch.
    if (::waitpid(pid_t(id), &status, WNOHANG) == 0)
        return; // still running
    QObject* watch = m_watches.take(id);
    // A later activation after take finds no watch and returns.
    if (!watch)
        return;
    release(watch);
    emit ended(id);
}

void DetachedChildren::release(QObject* watch)
{
    if (auto* notifier = qobject_cast<QSocketNotifier*>(watch)) {
        notifier->setEnabled(false);
        ::close(int(notifier->socket()));
    }
    // deleteLater is used because release can run from within the watch's own signal.
    watch->deleteLater();
}

bool DetachedChildren::endGroup(qint64 id)
{
    // Ids 0 and 1 are refused, since kill with 0 or -1 would signal our own group or every process
    // we may signal.
    if (id <= 1 || !groupInOurSession(id))
        return false;
    // The negated id sends TERM to the whole group.
    return ::kill(-pid_t(id), SIGTERM) == 0;
}

} // namespace kewa::platform

#include "kewa/platform/moc_DetachedChildren.cpp"
