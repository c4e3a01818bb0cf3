// Stand-ins for file calls that a test preloads into its child processes (LD_PRELOAD), so that
// they meet the file systems and the failing disks the program meets:
//   KALMORA_SLOW_UNLINK=1: each unlink waits 20 to 50 ms before it runs, as on a network share;
//   KALMORA_NO_FLOCK=<error number>: every flock fails with it, as on a share without file locks;
//   KALMORA_FAIL_UNDER=<folder>: the faults below meet only files below that folder (a stick that
//   fails while the rest of the computer works); without it they meet none;
//   KALMORA_FAIL_NAMES=<part>[:<part>…]: of those, only files whose name holds one of the parts (the
//   blocks of the database's files gone bad, while a small new file still finds good ones):
//   KALMORA_FAIL_FSYNC=<error number>: fsync and fdatasync fail with it (EIO: a disk that cannot write
//   its blocks back);
//   KALMORA_FAIL_FSYNCS_FROM=<n>: that fault meets only from the n-th flush of such a file or folder on
//   (counted from 1, only flushes below the failing folder counting): a disk that takes a new file's
//   blocks and fails the flush of the folder that names it;
//   KALMORA_FAIL_WRITE=<error number>: write, pwrite and writev fail with it;
//   KALMORA_FAIL_RENAME=<error number>: rename, renameat and renameat2 onto such a file fail with it
//   (EXDEV: a file system that refuses to put one file in the place of another);
//   KALMORA_FAIL_RENAMEAT2=<error number>: only renameat2 onto such a file fails with it (the rename that
//   must replace nothing, which the toolkit's save of a file never makes);
//   KALMORA_FAIL_REPLACING_RENAME=<error number>: only a rename onto such a file that is there fails
//   with it (a file system that takes a new name but refuses to put one file in the place of another);
//   KALMORA_FAIL_STAT=<error number>: every look at such a file (stat, lstat, fstat, fstatat, statx)
//   fails with it (ENOTCONN: a medium that went away answers so);
//   KALMORA_FAIL_STATX=<error number>: only statx (the toolkit's look) fails with it;
//   KALMORA_FAIL_FSTATAT=<error number>: only the looks the C library makes through fstatat (stat,
//   lstat, fstat, fstatat: the program's own look) fail with it;
//   KALMORA_SWAP_AT_OPEN=<name>: each open of an entry of that name that follows no link (O_NOFOLLOW)
//   meets a link there (to KALMORA_SWAP_LINK, else "/"), gone again before the next look: another
//   account exchanging his link with the entry exactly between every look and open of the program;
//   KALMORA_NO_OPENAT2=1: the kernel's one-call walk (openat2) is refused as a sandbox refuses it, so
//   that a walk goes folder by folder through the opens above;
//   KALMORA_FAIL_LOOKS_FROM=<n>: each of the three faults of a look meets only from the n-th look of
//   its kind at such a file on (counted from 1, each kind on its own, only looks below the failing
//   folder counting): a medium that goes away while the program runs, at the same step of the same
//   work however much the rest of the computer looks meanwhile;
//   KALMORA_FAIL_LOOKS_AFTER_EXCHANGE=1: those faults of a look meet only once an exchange of two names
//   (renameat2 with RENAME_EXCHANGE) onto such a file went through: a medium that goes away right after
//   the program put its new file in the old one's place.
//   KALMORA_KILL_AT_STEP=<n> with KALMORA_KILL_UNDER=<folder>[:<folder>…]: the process ends at once (exit
//   code 9, as a kill leaves it) right before its n-th rename, removal or flush below those folders.
// And a kill: KALMORA_KILL_WRITING=<path> ends the process (SIGKILL) at its KALMORA_KILL_AT_WRITE-th write
// (counted from 1, from the moment the variable is set, default 1) into the file at exactly that path, before
// anything of that write reaches it: the program killed, or the power gone, while it writes that file.
// And a witness: KALMORA_HELD_AT_REPLACE=1 says on the error output, before each rename onto a file that
// a descriptor of the process still holds open, "offen beim Ersetzen: <file>" (what is written through
// that descriptor afterwards is lost, and on a FAT stick through fusefat lands in the new file).
// Built only for the tests; the real calls are found with dlsym(RTLD_NEXT).
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

void waitAsOnAShare()
{
    if (!std::getenv("KALMORA_SLOW_UNLINK"))
        return;
    static unsigned seed = unsigned(::getpid());
    const long ms = 20 + long(::rand_r(&seed) % 31);
    const timespec pause{0, ms * 1000000L};
    ::nanosleep(&pause, nullptr);
}

template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The error number that the fault named by variable gives, 0 when it is not set.
int faultOf(const char* variable)
{
    const char* error = std::getenv(variable);
    return error ? std::atoi(error) : 0;
}

// Whether the name at the end of path holds one of the failing names' parts, or none are given.
bool named(const char* path)
{
    const char* parts = std::getenv("KALMORA_FAIL_NAMES");
    if (!parts || !*parts)
        return true;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* part = parts; *part;) {
        const char* end = std::strchr(part, ':');
        const size_t n = end ? size_t(end - part) : std::strlen(part);
        for (const char* at = name; n > 0 && *at; ++at)
            if (std::strncmp(at, part, n) == 0)
                return true;
        part += n + (end ? 1 : 0);
    }
    return false;
}

// Whether path lies below the failing folder (and is named as KALMORA_FAIL_NAMES asks).
bool below(const char* path)
{
    const char* folder = std::getenv("KALMORA_FAIL_UNDER");
    if (!folder || !*folder || !path)
        return false;
    const size_t n = std::strlen(folder);
    return std::strncmp(path, folder, n) == 0 &&
           (path[n] == '/' || path[n] == '\0' || folder[n - 1] == '/') && named(path);
}

// The name the kernel keeps for the file open as fd, in path (PATH_MAX bytes); false where it tells none.
bool pathOf(int fd, char* path)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    static const auto readlinkCall = real<ssize_t (*)(const char*, char*, size_t)>("readlink");
    const ssize_t n = readlinkCall(link, path, PATH_MAX - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return true;
}

// The path of name, relative to the folder open as folder (or the working folder), in path (PATH_MAX bytes).
bool pathAt(int folder, const char* name, char* path)
{
    if (!name)
        return false;
    if (name[0] == '/') {
        std::snprintf(path, PATH_MAX, "%s", name);
        return true;
    }
    if (folder == AT_FDCWD ? !::getcwd(path, PATH_MAX) : !pathOf(folder, path))
        return false;
    const size_t used = std::strlen(path);
    std::snprintf(path + used, PATH_MAX - used, "/%s", name);
    return true;
}

// Whether the file open as fd lies below the failing folder, by the name the kernel keeps for it.
bool fdBelow(int fd)
{
    char path[PATH_MAX];
    return std::getenv("KALMORA_FAIL_UNDER") && pathOf(fd, path) && below(path);
}

// Whether name, relative to the folder open as folder (or the working folder), lies below the
// failing folder.
bool atBelow(int folder, const char* name)
{
    char path[PATH_MAX];
    return std::getenv("KALMORA_FAIL_UNDER") && pathAt(folder, name, path) && below(path);
}

// KALMORA_KILL_AT_STEP=<n> with KALMORA_KILL_UNDER=<folder>[:<folder>…]: the process ends at once, as a kill
// ends it, right before its n-th change of a file below one of those folders (a rename onto it, its
// removal or a flush of it or of such a folder), counted from 1: a program killed between any two of its
// steps there.
void killBeforeStep(const char* path)
{
    const int at = faultOf("KALMORA_KILL_AT_STEP");
    const char* folders = std::getenv("KALMORA_KILL_UNDER");
    if (at <= 0 || !folders || !path)
        return;
    bool under = false;
    for (const char* folder = folders; *folder && !under;) {
        const char* end = std::strchr(folder, ':');
        const size_t n = end ? size_t(end - folder) : std::strlen(folder);
        under = n > 0 && std::strncmp(path, folder, n) == 0 && (path[n] == '/' || path[n] == '\0');
        folder += n + (end ? 1 : 0);
    }
    static std::atomic<int> steps{0};
    if (under && ++steps == at)
        ::_exit(9);
}

void killBeforeStepOn(int fd)
{
    char path[PATH_MAX];
    if (std::getenv("KALMORA_KILL_AT_STEP") && pathOf(fd, path))
        killBeforeStep(path);
}

void killBeforeStepAt(int folder, const char* name)
{
    char path[PATH_MAX];
    if (std::getenv("KALMORA_KILL_AT_STEP") && pathAt(folder, name, path))
        killBeforeStep(path);
}

// Fails the call with the fault's error number when it is set and the file lies below the folder.
bool fails(const char* variable, bool isBelow)
{
    const int error = faultOf(variable);
    if (error == 0 || !isBelow)
        return false;
    errno = error;
    return true;
}

// Whether a rename onto to, relative to the folder open as folder, meets KALMORA_FAIL_REPLACING_RENAME:
// something lies under that name, and the name lies below the failing folder.
bool replacingFails(int folder, const char* to, bool mayReplace)
{
    if (!mayReplace || !faultOf("KALMORA_FAIL_REPLACING_RENAME") || !atBelow(folder, to))
        return false;
    const int saved = errno;
    const bool there = ::faccessat(folder, to, F_OK, AT_SYMLINK_NOFOLLOW) == 0;
    errno = saved;
    return fails("KALMORA_FAIL_REPLACING_RENAME", there);
}

} // namespace

extern "C" int unlink(const char* path) noexcept
{
    killBeforeStepAt(AT_FDCWD, path);
    waitAsOnAShare();
    static const auto call = real<int (*)(const char*)>("unlink");
    return call(path);
}

extern "C" int unlinkat(int folder, const char* path, int flags) noexcept
{
    killBeforeStepAt(folder, path);
    waitAsOnAShare();
    static const auto call = real<int (*)(int, const char*, int)>("unlinkat");
    return call(folder, path, flags);
}

namespace {

// Whether an open of path with flags is one that KALMORA_SWAP_AT_OPEN exchanges the entry for.
bool swapsAt(const char* path, int flags)
{
    const char* name = std::getenv("KALMORA_SWAP_AT_OPEN");
    if (!name || !*name || !path || !(flags & O_NOFOLLOW))
        return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

} // namespace

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    static const auto call = real<int (*)(int, const char*, int, ...)>("openat");
    if (!swapsAt(path, flags))
        return call(folder, path, flags, mode);
    // The entry aside, a link in its place for the open, the entry back before anyone looks again.
    static const auto renameCall = real<int (*)(int, const char*, int, const char*)>("renameat");
    static const auto symlinkCall = real<int (*)(const char*, int, const char*)>("symlinkat");
    static const auto unlinkCall = real<int (*)(int, const char*, int)>("unlinkat");
    char aside[PATH_MAX];
    std::snprintf(aside, sizeof aside, "%s.beiseite", path);
    const char* target = std::getenv("KALMORA_SWAP_LINK");
    const bool swapped = renameCall(folder, path, folder, aside) == 0;
    if (swapped && symlinkCall(target && *target ? target : "/", folder, path) != 0) {
        renameCall(folder, aside, folder, path);
        return call(folder, path, flags, mode);
    }
    const int fd = call(folder, path, flags, mode);
    const int error = errno;
    if (swapped) {
        unlinkCall(folder, path, 0);
        renameCall(folder, aside, folder, path);
    }
    errno = error;
    return fd;
}

extern "C" long syscall(long number, ...)
{
    // The arguments as the call's registers hold them: the real call takes what the number needs.
    va_list rest;
    va_start(rest, number);
    long argument[6];
    for (long& a : argument)
        a = va_arg(rest, long);
    va_end(rest);
#ifdef SYS_openat2
    if (number == SYS_openat2 && std::getenv("KALMORA_NO_OPENAT2")) {
        errno = ENOSYS;
        return -1;
    }
#endif
    static const auto call = real<long (*)(long, ...)>("syscall");
    return call(number, argument[0], argument[1], argument[2], argument[3], argument[4], argument[5]);
}

extern "C" int flock(int fd, int operation) noexcept
{
    if (const char* error = std::getenv("KALMORA_NO_FLOCK")) {
        errno = std::atoi(error);
        return -1;
    }
    static const auto call = real<int (*)(int, int)>("flock");
    return call(fd, operation);
}

namespace {

// Whether the flush of the file or folder open as fd fails (KALMORA_FAIL_FSYNC, from the flush
// KALMORA_FAIL_FSYNCS_FROM names on).
bool flushFails(int fd)
{
    static std::atomic<int> seen{0};
    if (!faultOf("KALMORA_FAIL_FSYNC") || !fdBelow(fd))
        return false;
    const int from = std::max(1, faultOf("KALMORA_FAIL_FSYNCS_FROM"));
    return ++seen >= from && fails("KALMORA_FAIL_FSYNC", true);
}

} // namespace

extern "C" int fsync(int fd)
{
    killBeforeStepOn(fd);
    if (flushFails(fd))
        return -1;
    static const auto call = real<int (*)(int)>("fsync");
    return call(fd);
}

extern "C" int fdatasync(int fd)
{
    killBeforeStepOn(fd);
    if (flushFails(fd))
        return -1;
    static const auto call = real<int (*)(int)>("fdatasync");
    return call(fd);
}

namespace {

// Ends the process at the write into the file open as fd that KALMORA_KILL_WRITING and KALMORA_KILL_AT_WRITE
// name; counts only while the path is set.
void killAtWrite(int fd)
{
    const char* file = std::getenv("KALMORA_KILL_WRITING");
    char path[PATH_MAX];
    if (!file || !*file || !pathOf(fd, path) || std::strcmp(path, file) != 0)
        return;
    static std::atomic<int> seen{0};
    if (++seen >= std::max(1, faultOf("KALMORA_KILL_AT_WRITE")))
        ::kill(::getpid(), SIGKILL);
}

} // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count)
{
    killAtWrite(fd);
    if (fails("KALMORA_FAIL_WRITE", faultOf("KALMORA_FAIL_WRITE") && fdBelow(fd)))
        return -1;
    static const auto call = real<ssize_t (*)(int, const void*, size_t)>("write");
    return call(fd, buffer, count);
}

extern "C" ssize_t writev(int fd, const iovec* pieces, int count)
{
    killAtWrite(fd);
    if (fails("KALMORA_FAIL_WRITE", faultOf("KALMORA_FAIL_WRITE") && fdBelow(fd)))
        return -1;
    static const auto call = real<ssize_t (*)(int, const iovec*, int)>("writev");
    return call(fd, pieces, count);
}

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t at)
{
    killAtWrite(fd);
    if (fails("KALMORA_FAIL_WRITE", faultOf("KALMORA_FAIL_WRITE") && fdBelow(fd)))
        return -1;
    static const auto call = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return call(fd, buffer, count, at);
}

extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t at)
{
    killAtWrite(fd);
    if (fails("KALMORA_FAIL_WRITE", faultOf("KALMORA_FAIL_WRITE") && fdBelow(fd)))
        return -1;
    static const auto call = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return call(fd, buffer, count, at);
}

namespace {

// Says each descriptor of the process that is open on the file to, relative to the folder open as
// toFolder, which a rename is about to replace (KALMORA_HELD_AT_REPLACE).
void sayHeldOpen(int toFolder, const char* to)
{
    if (!std::getenv("KALMORA_HELD_AT_REPLACE") || !to)
        return;
    static const auto lookAt = real<int (*)(int, const char*, struct stat*, int)>("fstatat");
    static const auto look = real<int (*)(int, struct stat*)>("fstat");
    static const auto readlinkCall = real<ssize_t (*)(const char*, char*, size_t)>("readlink");
    struct stat target {};
    if (lookAt(toFolder, to, &target, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(target.st_mode))
        return;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return;
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const int fd = std::atoi(entry->d_name);
        struct stat st {};
        if (fd == ::dirfd(fds) || look(fd, &st) != 0 || st.st_dev != target.st_dev ||
            st.st_ino != target.st_ino)
            continue;
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char path[PATH_MAX];
        const ssize_t n = readlinkCall(link, path, sizeof path - 1);
        path[n > 0 ? n : 0] = '\0';
        std::fprintf(stderr, "offen beim Ersetzen: %s\n", path);
    }
    ::closedir(fds);
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    killBeforeStepAt(AT_FDCWD, to);
    sayHeldOpen(AT_FDCWD, to);
    if (fails("KALMORA_FAIL_RENAME", faultOf("KALMORA_FAIL_RENAME") && atBelow(AT_FDCWD, to)) ||
        replacingFails(AT_FDCWD, to, true))
        return -1;
    static const auto call = real<int (*)(const char*, const char*)>("rename");
    return call(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    killBeforeStepAt(toFolder, to);
    sayHeldOpen(toFolder, to);
    if (fails("KALMORA_FAIL_RENAME", faultOf("KALMORA_FAIL_RENAME") && atBelow(toFolder, to)) ||
        replacingFails(toFolder, to, true))
        return -1;
    static const auto call = real<int (*)(int, const char*, int, const char*)>("renameat");
    return call(fromFolder, from, toFolder, to);
}

namespace {

// Whether an exchange of two names onto a file below the failing folder went through
// (KALMORA_FAIL_LOOKS_AFTER_EXCHANGE).
std::atomic<bool> g_exchanged{false};

} // namespace

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept
{
    killBeforeStepAt(toFolder, to);
    // A rename that must not replace anything replaces nothing.
    if (!(flags & RENAME_NOREPLACE))
        sayHeldOpen(toFolder, to);
    if (fails("KALMORA_FAIL_RENAME", faultOf("KALMORA_FAIL_RENAME") && atBelow(toFolder, to)))
        return -1;
    if (fails("KALMORA_FAIL_RENAMEAT2", faultOf("KALMORA_FAIL_RENAMEAT2") && atBelow(toFolder, to)) ||
        replacingFails(toFolder, to, !(flags & RENAME_NOREPLACE)))
        return -1;
    static const auto call = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const int rc = call(fromFolder, from, toFolder, to, flags);
    if (rc == 0 && (flags & RENAME_EXCHANGE) && std::getenv("KALMORA_FAIL_LOOKS_AFTER_EXCHANGE") &&
        atBelow(toFolder, to))
        g_exchanged = true;
    return rc;
}

namespace {

// The looks of one kind at files below the failing folder so far.
struct LookCount {
    std::atomic<int> seen{0};
};

// Whether the look fault variable meets a look of its kind (counted in count) at a file below the
// failing folder (isBelow): it is set, and the look is the n-th of its kind or a later one.
bool lookFaultMeets(const char* variable, LookCount& count, bool isBelow)
{
    if (!faultOf(variable) || !isBelow)
        return false;
    if (std::getenv("KALMORA_FAIL_LOOKS_AFTER_EXCHANGE") && !g_exchanged)
        return false;
    const int from = std::max(1, faultOf("KALMORA_FAIL_LOOKS_FROM"));
    return ++count.seen >= from && fails(variable, true);
}

// Whether name, relative to the folder open as folder, or that folder's own file where name is empty
// (AT_EMPTY_PATH), lies below the failing folder.
bool lookBelow(int folder, const char* name, int flags)
{
    const bool atFolder = (flags & AT_EMPTY_PATH) && name && !*name;
    return atFolder ? fdBelow(folder) : atBelow(folder, name);
}

// Whether a look through the C library's fstatat at name (as lookBelow takes it) fails: every look
// does where KALMORA_FAIL_STAT is set, this kind alone where KALMORA_FAIL_FSTATAT is.
bool lookFails(int folder, const char* name, int flags)
{
    static LookCount any;
    static LookCount own;
    if (!faultOf("KALMORA_FAIL_STAT") && !faultOf("KALMORA_FAIL_FSTATAT"))
        return false;
    const bool isBelow = lookBelow(folder, name, flags);
    return lookFaultMeets("KALMORA_FAIL_STAT", any, isBelow) ||
           lookFaultMeets("KALMORA_FAIL_FSTATAT", own, isBelow);
}

} // namespace

extern "C" int stat(const char* path, struct stat* st) noexcept
{
    if (lookFails(AT_FDCWD, path, 0))
        return -1;
    static const auto call = real<int (*)(const char*, struct stat*)>("stat");
    return call(path, st);
}

extern "C" int stat64(const char* path, struct stat64* st) noexcept
{
    if (lookFails(AT_FDCWD, path, 0))
        return -1;
    static const auto call = real<int (*)(const char*, struct stat64*)>("stat64");
    return call(path, st);
}

extern "C" int lstat(const char* path, struct stat* st) noexcept
{
    if (lookFails(AT_FDCWD, path, 0))
        return -1;
    static const auto call = real<int (*)(const char*, struct stat*)>("lstat");
    return call(path, st);
}

extern "C" int lstat64(const char* path, struct stat64* st) noexcept
{
    if (lookFails(AT_FDCWD, path, 0))
        return -1;
    static const auto call = real<int (*)(const char*, struct stat64*)>("lstat64");
    return call(path, st);
}

extern "C" int fstat(int fd, struct stat* st) noexcept
{
    if (lookFails(fd, "", AT_EMPTY_PATH))
        return -1;
    static const auto call = real<int (*)(int, struct stat*)>("fstat");
    return call(fd, st);
}

extern "C" int fstat64(int fd, struct stat64* st) noexcept
{
    if (lookFails(fd, "", AT_EMPTY_PATH))
        return -1;
    static const auto call = real<int (*)(int, struct stat64*)>("fstat64");
    return call(fd, st);
}

extern "C" int fstatat(int folder, const char* path, struct stat* st, int flags) noexcept
{
    if (lookFails(folder, path, flags))
        return -1;
    static const auto call = real<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return call(folder, path, st, flags);
}

extern "C" int fstatat64(int folder, const char* path, struct stat64* st, int flags) noexcept
{
    if (lookFails(folder, path, flags))
        return -1;
    static const auto call = real<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
    return call(folder, path, st, flags);
}

extern "C" int statx(int folder, const char* path, int flags, unsigned int mask, struct statx* st) noexcept
{
    static LookCount any;
    static LookCount toolkit;
    if (faultOf("KALMORA_FAIL_STAT") || faultOf("KALMORA_FAIL_STATX")) {
        const bool isBelow = lookBelow(folder, path, flags);
        if (lookFaultMeets("KALMORA_FAIL_STAT", any, isBelow) ||
            lookFaultMeets("KALMORA_FAIL_STATX", toolkit, isBelow))
            return -1;
    }
    static const auto call = real<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    return call(folder, path, flags, mask, st);
}
