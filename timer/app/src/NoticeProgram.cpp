/*
 * Starts the notice program from the install folder, detached, for a warning bar or the work log;
 * the timer never waits for it.
 */
#include "kewa/timer/NoticeProgram.h"

#include "kewa/platform/ProcessStarter.h"

#include <QDir>

namespace kewa::timer {

NoticeProgram::NoticeProgram(platform::ProcessStarter& processes, QString installFolder)
    : m_processes(processes), m_installFolder(std::move(installFolder))
{
}

void NoticeProgram::showWarning(const QString& text)
{
    startProgram(QStringLiteral("restnotice"), {QStringLiteral("--warning"), text});
}

void NoticeProgram::showWorkLog()
{
    startProgram(QStringLiteral("restnotice"), {QStringLiteral("--worklog")});
}

bool NoticeProgram::startProgram(const QString& name, const QStringList& arguments)
{
    // Returns whether the starter could launch it; both show methods ignore the result.
    return m_processes.startDetached(QDir(m_installFolder).filePath(name), arguments);
}

} // namespace kewa::timer
