/*
 * Reads a running process's figures from /proc: single fields of its status file, resident memory
 * from smaps summed by kind of mapping, and each thread's processor time from the scheduler's
 * statistics. `residentBreakdown` keeps the path of the latest mapping header and passes it, with
 * each following Rss line, to `kindOf`, which sorts paths into named kinds. `processCpuNs` is the
 * sum of `threadCpuNs`. Every call opens its /proc files anew, so each result is a snapshot of the
 * moment it was taken.
 */
#include "kewa/bench/ProcessProbe.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kewa::bench {
namespace {

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The music output (ALSA and WildMIDI for MIDI, SDL_mixer for the rest) and what Debian's
// SDL_mixer brings with it: the synthesizer and codec tree.
bool isAudioLibrary(const std::string& path)
{
    // Parts match anywhere in the path, so each entry is chosen to be specific: "libXi." keeps its
    // dot so that libXinerama, where an "n" follows "libXi", is not counted.
    static const char* const kParts[] = {"SDL2", "modplug", "fluidsynth", "vorbis", "FLAC", "mpg123", "opus",
                                         "libogg", "asound", "pulse", "samplerate", "jack", "instpatch",
                                         "gobject", "gmodule", "sndfile", "readline", "libdb-", "mp3lame",
                                         "libtinfo", "asyncns", "libXss", "libdrm", "libgbm", "wayland",
                                         "libdecor", "libXcursor", "libXi.", "libXrandr", "WildMidi"};
    return std::any_of(std::begin(kParts), std::end(kParts), [&](const char* p) { return contains(path, p); });
}

std::string kindOf(const std::string& path)
{
    // The order of tests decides the kind: shared-memory paths are taken first, and the empty path
    // is handled before `path.front()`, which would be undefined on an empty string.
    if (contains(path, "SYSV") || contains(path, "memfd:") || contains(path, "/dev/shm"))
        return "window images (shared memory)";
    if (path.empty() || path == "[heap]" || contains(path, "[anon"))
        return "heap and anonymous";
    if (path == "[stack]")
        return "stack";
    if (path.front() == '[')
        return "other";
    if (contains(path, ".tt") || contains(path, ".otf") || contains(path, ".pcf") || contains(path, "fontconfig"))
        return "fonts";
    if (contains(path, "libQt6"))
        return "Qt libraries";
    // Only paths that contain ".so" go on to the audio test; any other file mapping stops here.
    if (!contains(path, ".so"))
        return "other files";
    return isAudioLibrary(path) ? "audio libraries (ALSA, WildMIDI, SDL and what they bring)" : "other libraries";
}

} // namespace

// `rfind(prefix, 0) == 0` is a starts-with test. `strtol` skips the spaces after the colon and
// stops at " kB". Returns -1 both when the file cannot be opened and when no line has the field.
long statusKiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

Breakdown residentBreakdown(pid_t pid)
{
    Breakdown kinds;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    std::string path;
    while (std::getline(smaps, line)) {
        // A mapping's header line starts with its address range; its fields follow it.
        const auto dash = line.find('-');
        // Telling a header from a field line: in "Rss:   12 kB" the colon comes before the first
        // space, so the test fails; in "7f12-7f34 r-xp 00000000 08:01 ..." the dash is within the
        // first 17 characters and the first colon, in the device, comes after a space. A line with
        // no colon gives npos, which passes the last test.
        if (dash != std::string::npos && dash < 17 && line.find(':') > line.find(' ')) {
            std::istringstream header(line);
            std::string range, perms, offset, device, inode;
            header >> range >> perms >> offset >> device >> inode;
            // The rest of the header after the inode is the path, which is empty for anonymous
            // mappings. It is kept across the field lines that follow, until the next header.
            std::getline(header >> std::ws, path);
            continue;
        }
        if (line.rfind("Rss:", 0) == 0)
            kinds[kindOf(path)] += std::strtol(line.c_str() + 4, nullptr, 10);
    }
    return kinds;
}

// The name and the thread id are joined into each key, so two threads with the same name get
// separate entries. A thread whose schedstat cannot be read is left out, and a task folder that
// cannot be opened gives an empty map.
std::map<std::string, double> threadCpuNs(pid_t pid)
{
    std::map<std::string, double> times;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return times;
    while (const dirent* entry = readdir(folder)) {
        // Skips "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream comm(task + "/comm");
        std::string name;
        std::getline(comm, name);
        // The first field: time spent on a processor, in nanoseconds.
        std::ifstream schedstat(task + "/schedstat");
        double ns = 0;
        if (schedstat >> ns)
            times[name + " " + entry->d_name] = ns;
    }
    closedir(folder);
    return times;
}

// Counts only the threads present at the moment of the call.
double processCpuNs(pid_t pid)
{
    double total = 0;
    for (const auto& [thread, ns] : threadCpuNs(pid))
        total += ns;
    return total;
}

} // namespace kewa::bench
