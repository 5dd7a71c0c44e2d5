#pragma once
// Starting a program under measurement without Qt in between: fork and exec, so its pid
// can be waited for with wait4, which reports the finished child's peak resident set.
#include <QByteArray>

#include <sys/types.h>

#include <vector>

namespace kewa::bench {

// Starts argv[0] with these arguments and exactly this environment ("NAME=value" each);
// the child's pid.
pid_t startProgram(const std::vector<QByteArray>& argv, const std::vector<QByteArray>& environment);

// This process's own environment, "NAME=value" each.
std::vector<QByteArray> ownEnvironment();

} // namespace kewa::bench
