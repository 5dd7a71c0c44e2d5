/*
 * Starts a program with fork and execve, with an argument list and an environment list built from
 * QByteArrays, and can copy the current process's environment into such a list.
 */
#include "kewa/bench/ProgramStart.h"

#include <unistd.h>

namespace kewa::bench {

namespace {

// The pointers point into the QByteArrays' own data, so they are valid only while `texts` lives
// and is unchanged. The trailing null ends the list, as execve requires.
std::vector<char*> pointers(const std::vector<QByteArray>& texts)
{
    std::vector<char*> list;
    for (const QByteArray& text : texts)
        list.push_back(const_cast<char*>(text.constData()));
    list.push_back(nullptr);
    return list;
}

} // namespace

pid_t startProgram(const std::vector<QByteArray>& argv, const std::vector<QByteArray>& environment)
{
    // Made before the fork: the child only execs.
    std::vector<char*> args = pointers(argv);
    std::vector<char*> envp = pointers(environment);
    const pid_t pid = fork();
    if (pid == 0) {
        // execve does not search PATH, so `argv[0]` must name the file by its path.
        execve(args[0], args.data(), envp.data());
        // This line is reached only if execve failed. Exit code 127 marks that failure, and
        // `_exit` leaves the child without running exit handlers or flushing stdio buffers it
        // copied from the parent.
        _exit(127);
    }
    return pid;
}

std::vector<QByteArray> ownEnvironment()
{
    std::vector<QByteArray> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

} // namespace kewa::bench
