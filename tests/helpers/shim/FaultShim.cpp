// A preloaded library (LD_PRELOAD) that makes the N-th write, fsync or
// rename of a program fail, as a full disk or a failing disk would, inside
// whatever code does it: our file writers, Qt's QSaveFile, the C library.
// Only calls on files under TRAKON_FAULT_DIR count, so the program's other
// output (its terminal, its journal) runs as ever.
//
//   TRAKON_FAULT_DIR    absolute folder whose files count
//   TRAKON_FAULT_AT     the counted call that fails (1 the first); 0 or
//                       unset: none fails, the calls are only counted
//   TRAKON_FAULT_COUNT  file that gets the number of counted calls and the
//                       kind of each ("write", "fsync", "rename") at exit
//
// A failing write returns ENOSPC, a failing fsync or rename EIO. Calls of
// the program and of Qt reach us through the dynamic linker; the C
// library's calls inside itself (stdio flushing a FILE) do not, and no
// writer of user data uses stdio.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

struct Config {
    std::string dir;
    long failAt = 0;
    std::string countFile;
    Config()
    {
        if (const char* d = std::getenv("TRAKON_FAULT_DIR"))
            dir = d;
        if (const char* n = std::getenv("TRAKON_FAULT_AT"))
            failAt = std::atol(n);
        if (const char* c = std::getenv("TRAKON_FAULT_COUNT"))
            countFile = c;
    }
};

// Never destroyed: the count is written at exit, after static objects go.
Config& config()
{
    static Config* c = new Config;
    return *c;
}

std::atomic<long> counted{0};
// The kinds of the counted calls in order, for the count file.
char kinds[1 << 16];

bool under(const char* path)
{
    const std::string& dir = config().dir;
    return !dir.empty() && path && std::strncmp(path, dir.c_str(), dir.size()) == 0;
}

bool fdUnder(int fd)
{
    if (config().dir.empty())
        return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = 0;
    return under(target);
}

// Counts a call on one of our files; true when this one is to fail.
bool fails(char kind)
{
    const long n = ++counted;
    if (n <= long(sizeof kinds))
        kinds[n - 1] = kind;
    return config().failAt > 0 && n == config().failAt;
}

template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct CountAtExit {
    ~CountAtExit()
    {
        if (config().countFile.empty())
            return;
        if (FILE* f = std::fopen(config().countFile.c_str(), "w")) {
            const long n = counted;
            std::fprintf(f, "%ld\n", n);
            for (long k = 0; k < n && k < long(sizeof kinds); ++k)
                std::fprintf(f, "%s\n", kinds[k] == 'w' ? "write" : kinds[k] == 's' ? "fsync" : "rename");
            std::fclose(f);
        }
    }
} countAtExit;

} // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count)
{
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (fdUnder(fd) && fails('w')) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, buf, count);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset)
{
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (fdUnder(fd) && fails('w')) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, buf, count, offset);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    return pwrite64(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt)
{
    static auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (fdUnder(fd) && fails('w')) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, iov, iovcnt);
}

int fsync(int fd)
{
    static auto next = real<int (*)(int)>("fsync");
    if (fdUnder(fd) && fails('s')) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

int fdatasync(int fd)
{
    static auto next = real<int (*)(int)>("fdatasync");
    if (fdUnder(fd) && fails('s')) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

int rename(const char* from, const char* to)
{
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if ((under(from) || under(to)) && fails('r')) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    static auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    if ((under(from) || under(to)) && fails('r')) {
        errno = EIO;
        return -1;
    }
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    static auto next = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if ((under(from) || under(to)) && fails('r')) {
        errno = EIO;
        return -1;
    }
    return next(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    // Qt names an unnamed temporary file (O_TMPFILE) by linking it before
    // the rename that puts it in place: a step of the rename.
    static auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (under(to) && fails('r')) {
        errno = EIO;
        return -1;
    }
    return next(fromDir, from, toDir, to, flags);
}

} // extern "C"
