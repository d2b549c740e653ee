#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include "platform/regular_file.h"

namespace orva {

// A file cut short by another program while it is mapped loses the pages past its new end,
// and the next read of one of them raises a bus error, which would end the program. The
// mappings of open MappedFiles are noted here; a bus error inside one of them, on whichever
// thread reads, puts zero pages in place of the lost ones from there to the mapping's end,
// marks the mapping cut and lets the read go on. Its reader then refuses the text.
struct GuardedMapping {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0}, end{0};
    std::atomic<bool> cut{false};
};

namespace {

constexpr int kGuardedMappings = 64;
GuardedMapping g_guarded[kGuardedMappings];
struct sigaction g_previousBusHandler {};
std::uintptr_t g_pageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedMapping& mapping : g_guarded) {
        const std::uintptr_t begin = mapping.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = mapping.end.load(std::memory_order_acquire);
        if (begin == 0 || at < begin || at >= end)
            continue;
        const std::uintptr_t from = at / g_pageSize * g_pageSize;
        void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            mapping.cut.store(true, std::memory_order_release);
            return;
        }
    }
    // Not a mapping of ours: as without this handler.
    if ((g_previousBusHandler.sa_flags & SA_SIGINFO) && g_previousBusHandler.sa_sigaction) {
        g_previousBusHandler.sa_sigaction(signal, info, context);
    } else if (g_previousBusHandler.sa_handler != SIG_DFL && g_previousBusHandler.sa_handler != SIG_IGN) {
        g_previousBusHandler.sa_handler(signal);
    } else {
        // The faulting read runs again on return and ends the program as it would have.
        ::signal(SIGBUS, SIG_DFL);
    }
}

void InstallBusHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBusHandler);
    });
}

// The slot noting a mapping; null when every slot is taken (the mapping then goes unguarded).
GuardedMapping* Guard(const void* map, std::size_t size)
{
    InstallBusHandler();
    for (GuardedMapping& mapping : g_guarded) {
        bool free = false;
        if (!mapping.taken.compare_exchange_strong(free, true))
            continue;
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(map);
        mapping.cut.store(false, std::memory_order_relaxed);
        mapping.end.store(begin + size, std::memory_order_release);
        mapping.begin.store(begin, std::memory_order_release);
        return &mapping;
    }
    return nullptr;
}

void Unguard(GuardedMapping* mapping)
{
    if (!mapping)
        return;
    mapping->begin.store(0, std::memory_order_release);
    mapping->end.store(0, std::memory_order_release);
    mapping->taken.store(false, std::memory_order_release);
}

}  // namespace

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(const std::string& path, bool populate)
{
    Close();
    RegularFile file(path);
    if (!file.IsOpen())
        return false;
    bool ok = true;
    if (file.Size() > 0) {
        const std::size_t size = static_cast<std::size_t>(file.Size());
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | (populate ? MAP_POPULATE : 0), file.Descriptor(), 0);
        if (map == MAP_FAILED) {
            ok = false;
        } else {
            ::madvise(map, size, MADV_SEQUENTIAL);
            m_map = map;
            m_data = static_cast<const char*>(map);
            m_size = size;
            m_guard = Guard(map, size);
        }
    }
    if (ok)
        m_file = file.Release();
    return ok;
}

void MappedFile::Release(std::size_t bytes)
{
    constexpr std::size_t kStep = std::size_t(4) << 20;
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t end = std::min(bytes, m_size) / page * page;
    if (!m_map || end < m_released + kStep)
        return;
    ::madvise(static_cast<char*>(m_map) + m_released, end - m_released, MADV_DONTNEED);
    m_released = end;
}

void MappedFile::ReleaseSpan(std::size_t from, std::size_t to) const
{
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t first = (from + page - 1) / page * page, end = std::min(to, m_size) / page * page;
    if (m_map && end > first)
        ::madvise(static_cast<char*>(m_map) + first, end - first, MADV_DONTNEED);
}

bool MappedFile::WasCutShort() const
{
    if (m_guard && m_guard->cut.load(std::memory_order_acquire))
        return true;
    // Cut inside the last page, the file loses no page: its end then reads as zeros.
    struct stat info {};
    return m_file >= 0 && ::fstat(m_file, &info) == 0 && static_cast<std::uint64_t>(info.st_size) < m_size;
}

void MappedFile::Close()
{
    Unguard(m_guard);
    m_guard = nullptr;
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    if (m_map)
        ::munmap(m_map, m_size);
    m_map = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_released = 0;
}

}  // namespace orva
