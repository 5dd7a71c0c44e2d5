/*
 * Writes a shell script into its own temporary folder; each run notes its arguments in a file
 * named by its process id, then sleeps until ended, and processAlive reads /proc to tell live
 * processes from zombies.
 */
#include "FakeHack.h"

#include <QFile>

namespace kewa::testing {

FakeHack::FakeHack()
{
    QFile script(path());
    script.open(QIODevice::WriteOnly);
    // The notes file is named by $$; exec makes sleep keep that same pid, so the id the starter
    // sees finds the notes, and ending it ends the sleep.
    script.write("#!/bin/sh\nprintf '%s' \"$*\" > \"$(dirname \"$0\")/arguments.$$\"\nexec sleep 600\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString FakeHack::argumentsOf(qint64 id) const
{
    QFile noted(m_dir.filePath(QStringLiteral("arguments.%1").arg(id)));
    if (!noted.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(noted.readAll());
}

bool processAlive(qint64 id)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    // The state letter follows the last ')' because the command name in parentheses may itself
    // hold spaces or ')'; a missing stat file or state Z counts as not alive.
    const qsizetype end = fields.lastIndexOf(')');
    return end >= 0 && fields.mid(end + 2, 1) != "Z";
}

} // namespace kewa::testing
