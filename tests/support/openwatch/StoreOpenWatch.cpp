/* Preloaded into a program under test: notes every descriptor of the store's files
 * ($KEWA_STORE and its -wal and -shm) that is opened by anything but SQLite. Closing such a
 * descriptor would drop the locks that the program's SQLite connections hold on the file.
 * Each such open appends "<opener's library> <path>" to $KEWA_OPEN_WATCH_LOG.
 *
 * The opener is known by the return address of the call: SQLite's own opens come from
 * inside libsqlite3. glibc's fopen opens inside glibc, so fopen is watched by itself. */
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The next openat after this library, found on first use inside note. The log is opened through
// it, so writing a note does not go back through this library's own openat wrapper and into note
// again.
int (*realOpenat)(int, const char*, int, ...);

// Returns 1 when fd refers to the store, its -wal file or its -shm file. Files are compared by
// device and inode rather than by path, so an open through a symlink or a relative name still
// counts. Returns 0 when KEWA_STORE is unset or empty, fd is negative (a failed open), fstat
// fails, or no such file now exists with that identity.
int isStoreFile(int fd)
{
    const char* store = getenv("KEWA_STORE");
    struct stat opened;
    if (!store || !*store || fd < 0 || fstat(fd, &opened) != 0)
        return 0;
    // The empty suffix checks the store itself. With KEWA_STORE=store.db, the paths checked are
    // store.db, store.db-wal and store.db-shm.
    static const char* const suffixes[] = {"", "-wal", "-shm"};
    for (size_t i = 0; i < sizeof suffixes / sizeof *suffixes; ++i) {
        char path[4096];
        struct stat file;
        snprintf(path, sizeof path, "%s%s", store, suffixes[i]);
        if (stat(path, &file) == 0 && file.st_dev == opened.st_dev && file.st_ino == opened.st_ino)
            return 1;
    }
    return 0;
}

// Logs one open when its caller lies outside libsqlite3 and fd is a store file. caller is the
// return address taken inside a wrapper, so it points into the code that made the call. The
// library test runs first, so SQLite's own opens cost no stat calls.
void note(int fd, const char* path, const void* caller)
{
    Dl_info where;
    // dladdr gives the path of the shared object that holds the address. An address it cannot
    // place, or one without a file name, is logged as "?". "?" never matches libsqlite3, so such
    // an open is still checked against the store.
    const char* opener = dladdr(caller, &where) && where.dli_fname ? where.dli_fname : "?";
    if (strstr(opener, "libsqlite3") || !isStoreFile(fd))
        return;
    const char* logPath = getenv("KEWA_OPEN_WATCH_LOG");
    // Looked up only when a line is actually to be written. If the lookup fails, or the log
    // variable is unset, the open goes unrecorded and the program carries on as normal.
    if (!realOpenat)
        realOpenat = reinterpret_cast<decltype(realOpenat)>(dlsym(RTLD_NEXT, "openat"));
    if (!logPath || !realOpenat)
        return;
    // O_APPEND makes every write go to the end of the log, so lines from several processes or
    // threads do not overwrite each other. O_CLOEXEC keeps this descriptor out of programs started
    // by exec. A log that cannot be opened silently drops the note.
    const int log = realOpenat(AT_FDCWD, logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (log < 0)
        return;
    char line[8192];
    // snprintf returns the length the whole line would have had. A line of 9000 bytes is therefore
    // written as its first 8191 bytes, without the newline.
    const int length = snprintf(line, sizeof line, "%s %s\n", opener, path);
    if (length > 0)
        (void)!write(log, line, size_t(length) < sizeof line ? size_t(length) : sizeof line - 1);
    close(log);
}

// Fetches the variadic mode only when the flags say one was passed: O_CREAT, or every bit of
// __O_TMPFILE. The equality test means flags that share only some of those bits do not count.
// Otherwise 0 is forwarded, and the kernel ignores it.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

extern "C" {


// Defines a replacement for open or open64. It forwards path, flags and mode to the next
// definition in lookup order (RTLD_NEXT), then hands the result and its own return address to
// note. Because that address lies in the wrapper's caller, a store open made from libsqlite3 is
// dropped, while one made from any other object is logged.
#define WATCH_OPEN(name)                                                                                \
    int name(const char* path, int flags, ...)                                                          \
    {                                                                                                   \
        static int (*real)(const char*, int, ...);                                                      \
        if (!real)                                                                                      \
            real = reinterpret_cast<decltype(real)>(dlsym(RTLD_NEXT, #name));                           \
        va_list arguments;                                                                              \
        va_start(arguments, flags);                                                                     \
        const mode_t mode = modeOf(flags, arguments);                                                   \
        va_end(arguments);                                                                              \
        const int fd = real(path, flags, mode);                                                         \
        note(fd, path, __builtin_return_address(0));                                                    \
        return fd;                                                                                      \
    }
// The same pattern wraps open64, then openat and openat64, the fortified __open_2 family, and
// fopen and fopen64. Each wrapper keeps its own cached real pointer, looked up on its first call.
// The fopen wrappers pass -1 to note when the open fails, and isStoreFile rejects -1 before doing
// any stat.
WATCH_OPEN(open)
WATCH_OPEN(open64)

#define WATCH_OPENAT(name)                                                                              \
    int name(int folder, const char* path, int flags, ...)                                              \
    {                                                                                                   \
        static int (*real)(int, const char*, int, ...);                                                 \
        if (!real)                                                                                      \
            real = reinterpret_cast<decltype(real)>(dlsym(RTLD_NEXT, #name));                           \
        va_list arguments;                                                                              \
        va_start(arguments, flags);                                                                     \
        const mode_t mode = modeOf(flags, arguments);                                                   \
        va_end(arguments);                                                                              \
        const int fd = real(folder, path, flags, mode);                                                 \
        note(fd, path, __builtin_return_address(0));                                                    \
        return fd;                                                                                      \
    }
WATCH_OPENAT(openat)
WATCH_OPENAT(openat64)

// The checked variants that fortified code calls.
#define WATCH_OPEN_2(name)                                                                              \
    int name(const char* path, int flags)                                                               \
    {                                                                                                   \
        static int (*real)(const char*, int);                                                           \
        if (!real)                                                                                      \
            real = reinterpret_cast<decltype(real)>(dlsym(RTLD_NEXT, #name));                           \
        const int fd = real(path, flags);                                                               \
        note(fd, path, __builtin_return_address(0));                                                    \
        return fd;                                                                                      \
    }
WATCH_OPEN_2(__open_2)
WATCH_OPEN_2(__open64_2)

#define WATCH_OPENAT_2(name)                                                                            \
    int name(int folder, const char* path, int flags)                                                   \
    {                                                                                                   \
        static int (*real)(int, const char*, int);                                                      \
        if (!real)                                                                                      \
            real = reinterpret_cast<decltype(real)>(dlsym(RTLD_NEXT, #name));                           \
        const int fd = real(folder, path, flags);                                                       \
        note(fd, path, __builtin_return_address(0));                                                    \
        return fd;                                                                                      \
    }
WATCH_OPENAT_2(__openat_2)
WATCH_OPENAT_2(__openat64_2)

#define WATCH_FOPEN(name)                                                                               \
    FILE* name(const char* path, const char* mode)                                                      \
    {                                                                                                   \
        static FILE* (*real)(const char*, const char*);                                                 \
        if (!real)                                                                                      \
            real = reinterpret_cast<decltype(real)>(dlsym(RTLD_NEXT, #name));                           \
        FILE* file = real(path, mode);                                                                  \
        note(file ? fileno(file) : -1, path, __builtin_return_address(0));                              \
        return file;                                                                                    \
    }
WATCH_FOPEN(fopen)
WATCH_FOPEN(fopen64)

} // extern "C"
