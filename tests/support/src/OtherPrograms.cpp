/*
 * Runs the store tool built at KEWAREG_PATH against a given store through posix_spawn, and
 * collects its exit status and standard output. This lets a test see the store as a separate
 * process sees it. visitAndCloseStore and integerSeenByAnotherProgram build on it with the dump
 * and get commands.
 */
#include "kewa/testing/OtherPrograms.h"

#include <QFile>
#include <QRegularExpression>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kewa::testing {

// Returns run as default-constructed when the pipe or the spawn fails, and after that only when
// the child has been waited for.
ToolRun runStoreTool(const QString& storePath, const QStringList& arguments, const QProcessEnvironment& extra)
{
    // Built without the Qt event loop: store tests run without an application object.
    std::vector<QByteArray> words{QByteArrayLiteral(KEWAREG_PATH)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Later inserts win: extra overrides the inherited environment, and KEWA_STORE is set last, so
    // storePath overrides extra as well.
    environment.insert(extra);
    environment.insert(QStringLiteral("KEWA_STORE"), storePath);
    std::vector<QByteArray> settings;
    for (const QString& setting : environment.toStringList())
        settings.push_back(setting.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);

    ToolRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end. Otherwise read would never see end of file, and the loop
    // would block after the tool exits.
    close(out[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(out[0]);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = QString::fromUtf8(text);
    return run;
}

bool visitAndCloseStore(const QString& storePath)
{
    return runStoreTool(storePath, {QStringLiteral("dump")}).status == 0;
}

std::optional<qint32> integerSeenByAnotherProgram(const QString& storePath, const QString& name)
{
    const ToolRun run = runStoreTool(storePath, {QStringLiteral("get"), name});
    static const QRegularExpression dword(QStringLiteral("=dword:([0-9a-f]{8})"));
    const QRegularExpressionMatch match = dword.match(run.output);
    if (run.status != 0 || !match.hasMatch())
        return std::nullopt;
    // Eight hex digits are read as unsigned and then reinterpreted, so dword:ffffffff gives -1.
    return qint32(match.captured(1).toUInt(nullptr, 16));
}

} // namespace kewa::testing
