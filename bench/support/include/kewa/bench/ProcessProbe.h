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

// User plus system clock ticks of each thread by thread name and id ("eye 1234").
std::map<std::string, long> threadCpuTicks(pid_t pid);

} // namespace kewa::bench
