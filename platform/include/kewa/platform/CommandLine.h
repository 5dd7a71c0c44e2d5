#pragma once
#include <optional>

namespace kewa::platform {

// What a program says about its command line.
struct ProgramUsage {
    const char* name;    // as started: "resttimer"
    const char* usage;   // its usage line(s), each ending in a line feed
    const char* summary; // what it does and what its own options mean, for --help
};

// The first thing main() does, before anything is started or opened. `accepted` says
// whether the program takes the arguments it was given. Answers --help and --version
// (given alone) on standard output with status 0, and refuses arguments that are not
// accepted with the usage on standard error and status 2: the status to exit with. Nothing
// means the program goes on. From here on a closed standard output or error fails the
// write instead of ending the program through SIGPIPE.
std::optional<int> answerCommandLine(int argc, char* const argv[], const ProgramUsage& program, bool accepted);

} // namespace kewa::platform
