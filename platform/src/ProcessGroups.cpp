/*
 * Starts programs with null input and output, each as the leader of its own process group, and
 * ends each group as a whole by signal. The group id, equal to the child's pid, is stored as a
 * property on its QProcess. forget() drops a process from the list, clears that property, and
 * emits ended and then, when none are left, allEnded. endAll() sends SIGTERM and later SIGKILL
 * without blocking; endAllAndWait(), also run by the destructor, blocks up to the grace time.
 */
#include "kewa/platform/ProcessGroups.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>
#include <QVariant>

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace kewa::platform {
namespace {

const char* const kGroupProperty = "kewaProcessGroup";

qint64 groupOf(const QProcess* process)
{
    return process->property(kGroupProperty).toLongLong();
}

// The whole group; its leader alone while the group does not exist yet.
void signalGroup(const QProcess* process, int signal)
{
    // A cleared or never-set property reads as 0, so a forgotten or never-started process is not
    // signalled.
    const auto group = pid_t(groupOf(process));
    if (group <= 0)
        return;
    // The fallback to the bare pid is taken only while QProcess still reports the child as
    // running.
    if (::kill(-group, signal) != 0 && errno == ESRCH && process->state() != QProcess::NotRunning)
        ::kill(group, signal);
}

} // namespace

ProcessGroups::ProcessGroups(QObject* parent) : QObject(parent) {}

ProcessGroups::~ProcessGroups()
{
    endAllAndWait();
}

qint64 ProcessGroups::start(const QString& program, const QStringList& arguments)
{
    auto* process = new QProcess(this);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child between fork and exec: it becomes leader of a new group and gets SIGTERM
    // when its parent dies.
    process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    connect(process, &QProcess::finished, this, [this, process] {
        // What the program left behind in its group goes with it.
        signalGroup(process, SIGKILL);
        forget(process);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A program that failed to start never emits finished, so it is forgotten here instead.
        if (error == QProcess::FailedToStart)
            forget(process);
    });
    m_processes.append(process);
    process->start();
    const qint64 id = process->processId();
    // forget() returns early for a process that errorOccurred has already removed, so both paths
    // can run.
    if (id <= 0) {
        forget(process);
        return 0;
    }
    process->setProperty(kGroupProperty, id);
    // Also here, so the group exists before the child has run: it may be asked to end
    // at once. Fails harmlessly once the child has started its program.
    ::setpgid(pid_t(id), pid_t(id));
    return id;
}

void ProcessGroups::endAll()
{
    for (QProcess* process : std::as_const(m_processes)) {
        signalGroup(process, SIGTERM);
        // The timer is parented to the process and goes when the process is deleted; SIGKILL
        // follows only if the leader still runs.
        QTimer::singleShot(kGraceMs, process, [process] {
            if (process->state() != QProcess::NotRunning)
                signalGroup(process, SIGKILL);
        });
    }
}

void ProcessGroups::endAllAndWait()
{
    // A copy, because forget() removes entries from m_processes during the loop.
    const QList<QProcess*> processes = m_processes;
    for (QProcess* process : processes)
        signalGroup(process, SIGTERM);
    // One deadline for all processes: the grace time bounds the whole wait, not each process.
    const QDeadlineTimer deadline(kGraceMs);
    for (QProcess* process : processes) {
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(int(deadline.remainingTime()))) {
            signalGroup(process, SIGKILL);
            process->waitForFinished(kGraceMs);
        }
        // Kills what the rest of the group still runs, even when the leader ended in time, before
        // forget() clears the group id.
        signalGroup(process, SIGKILL);
        forget(process);
    }
}

QList<qint64> ProcessGroups::running() const
{
    QList<qint64> ids;
    for (const QProcess* process : m_processes)
        ids.append(groupOf(process));
    return ids;
}

void ProcessGroups::forget(QProcess* process)
{
    if (!m_processes.removeOne(process))
        return;
    const qint64 id = groupOf(process);
    process->setProperty(kGroupProperty, QVariant());
    process->deleteLater();
    if (id > 0)
        emit ended(id);
    if (m_processes.isEmpty())
        emit allEnded();
}

} // namespace kewa::platform

#include "kewa/platform/moc_ProcessGroups.cpp"
