// Stand-ins for unlink and flock that a test preloads into its child processes (LD_PRELOAD), so that
// they meet the file systems the program meets:
//   KALMORA_SLOW_UNLINK=1: each unlink waits 20 to 50 ms before it runs, as on a network share;
//   KALMORA_NO_FLOCK=<error number>: every flock fails with it, as on a share without file locks.
// Built only for the tests; the real calls are found with dlsym(RTLD_NEXT).
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/file.h>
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

} // namespace

extern "C" int unlink(const char* path) noexcept
{
    waitAsOnAShare();
    static const auto call = real<int (*)(const char*)>("unlink");
    return call(path);
}

extern "C" int unlinkat(int folder, const char* path, int flags) noexcept
{
    waitAsOnAShare();
    static const auto call = real<int (*)(int, const char*, int)>("unlinkat");
    return call(folder, path, flags);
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
