/*
 * Holds the program-wide guard pointer and the counters behind two scope types, and compares files
 * byte by byte. A UserAction raises the shared depth while it lives and reports its end to the
 * guard; MeshFreeWrites counts per thread, so a scope on one thread does not show on another.
 */
#include "platform/file_guard.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/number_format.h"

namespace orva {

namespace {

std::atomic<IFileGuard*> g_guard{nullptr};
// A plain int, unlike the guard pointer: actions must be made and ended on one thread.
int g_depth = 0;
thread_local int t_meshFree = 0;

class Descriptor {
public:
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; SameFileContent then turns it
    // down as not regular.
    explicit Descriptor(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Up to `size` bytes, fewer at the end; -1 on a failure.
ssize_t ReadSome(int fd, char* into, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

}

const char kDeclinedReason[] = "not written: the user kept the file another program wrote";

void SetFileGuard(IFileGuard* guard)
{
    g_guard.store(guard);
}

IFileGuard* FileGuard()
{
    return g_guard.load();
}

bool TellsOfDeclinedWrite(std::wstring_view text)
{
    static const std::wstring reason = Widen(kDeclinedReason);
    return text.find(reason) != std::wstring_view::npos;
}

UserAction::UserAction()
{
    ++g_depth;
}

UserAction::~UserAction()
{
    // The guard is told before the count falls, so the outermost action reports 1 and Depth still
    // includes it during the call.
    const int depth = g_depth;
    if (IFileGuard* guard = FileGuard())
        guard->ActionEnded(depth);
    --g_depth;
}

int UserAction::Depth()
{
    return g_depth;
}

MeshFreeWrites::MeshFreeWrites()
{
    ++t_meshFree;
}

MeshFreeWrites::~MeshFreeWrites()
{
    --t_meshFree;
}

bool MeshFreeWrites::Active()
{
    return t_meshFree > 0;
}

bool SameFileContent(const std::string& a, const std::string& b)
{
    const Descriptor first(a), second(b);
    struct stat x {}, y {};
    if (first.Get() < 0 || second.Get() < 0 || ::fstat(first.Get(), &x) != 0 || ::fstat(second.Get(), &y) != 0 ||
        !S_ISREG(x.st_mode) || !S_ISREG(y.st_mode) || x.st_size != y.st_size)
        return false;
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::vector<char> one(kBlock), two(kBlock);
    for (;;) {
        const ssize_t n = ReadSome(first.Get(), one.data(), kBlock), m = ReadSome(second.Get(), two.data(), kBlock);
        // Unequal counts mean that one file changed length or the second read failed.
        if (n < 0 || n != m)
            return false;
        if (n == 0)
            return true;
        if (!std::equal(one.begin(), one.begin() + n, two.begin()))
            return false;
    }
}

}
