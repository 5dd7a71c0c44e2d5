#pragma once
// Looking at a running child through /proc: its resident memory, where that memory lies,
// and the processor time of each of its threads.
#include <sys/types.h>

#include <map>
#include <string>

namespace kewa::bench {

// A field of /proc/PID/status in KiB ("VmHWM", "VmRSS"); -1 when the process is gone.
long statusKiB(pid_t pid, const char* field);

// Resident KiB by kind of mapping: "window images (shared memory)", "heap and anonymous",
// "Qt libraries", "audio libraries", "other libraries", "fonts", "other files", "stack".
using Breakdown = std::map<std::string, long>;
Breakdown residentBreakdown(pid_t pid);

// Processor time of each thread in nanoseconds, by thread name and id ("eye 1234"), from
// the scheduler's statistics: exact, where /proc/PID/stat counts 10 ms clock ticks, which
// over a quiet stretch of seconds are too few to tell 0.1 % from 0.2 %.
std::map<std::string, double> threadCpuNs(pid_t pid);

// The sum over all threads.
double processCpuNs(pid_t pid);

} // namespace kewa::bench
