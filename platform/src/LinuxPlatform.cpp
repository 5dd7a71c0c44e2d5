/*
 * Linux versions of small platform services: wall-clock time, the uptime since boot, the user's
 * full name from the password database, and starting programs detached, as a whole process group
 * where they may need ending.
 */
#include "kewa/platform/LinuxPlatform.h"

#include <QProcess>

#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace kewa::platform {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

quint32 BootUptime::milliseconds() const
{
    timespec ts{};
    // CLOCK_BOOTTIME also counts time spent suspended; only if it fails is the monotonic clock
    // read instead.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    const quint64 ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
    return quint32(ms); // wraps like the 32-bit count it stands for
}

QString PasswdOwnerName::ownerName() const
{
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_gecos)
        return {};
    // The GECOS field holds comma-separated parts, and only the first is kept and trimmed: "Full
    // Name,Room,," gives "Full Name"; no entry or no field gives an empty string.
    return QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0).trimmed();
}

bool DetachedProcessStarter::startDetached(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

qint64 DetachedProgramControl::start(const QString& program, const QStringList& arguments)
{
    return m_children.start(program, arguments, DetachedChildren::Apart::Group);
}

void DetachedProgramControl::end(qint64 id, const QString&)
{
    // The whole group: a script or a launcher ends with what it started.
    DetachedChildren::endGroup(id);
}

} // namespace kewa::platform
