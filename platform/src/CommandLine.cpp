/*
 * Handles the common command line before a program starts. It installs a SIGPIPE handler, answers
 * --help or --version when given as the only argument, and refuses arguments the program does not
 * accept with status 2.
 */
#include "kewa/platform/CommandLine.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace kewa::platform {
namespace {

void ignoreSignal(int) {}

// A handler rather than SIG_IGN: an ignored signal stays ignored in the programs this one
// starts, a handler does not outlive exec.
void surviveClosedOutput()
{
    // With SA_RESTART, calls interrupted by the signal resume instead of failing; a write to a
    // closed pipe then fails with EPIPE.
    struct sigaction action {};
    action.sa_handler = ignoreSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* const argv[], const ProgramUsage& program, bool accepted)
{
    surviveClosedOutput();
    // --help and --version count only as the sole argument; beside other arguments they fall
    // through to the accepted check.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(program.usage, stdout);
        std::fputs(program.summary, stdout);
        std::fputs("  --help     show this text and exit\n"
                   "  --version  show the version and exit\n",
                   stdout);
        std::fflush(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        // KEWA_VERSION must be defined at build time.
        std::printf("%s (kewa) %s\n", program.name, KEWA_VERSION);
        std::fflush(stdout);
        return 0;
    }
    if (!accepted) {
        std::fputs(program.usage, stderr);
        std::fprintf(stderr, "Try '%s --help' for more information.\n", program.name);
        return 2;
    }
    return std::nullopt;
}

} // namespace kewa::platform
