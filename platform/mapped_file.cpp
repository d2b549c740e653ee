#include "platform/mapped_file.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/regular_file.h"

namespace orva {

// A file cut short by another program while it is mapped loses the pages past its new end,
// and the next read of one of them raises a bus error, as does a page the disk cannot read;
// either would end the program. The mappings of open MappedFiles are noted here; a bus error
// that a read inside one of them raised, on whichever thread reads, puts zero pages in place
// of the lost ones from there to the mapping's end, notes whether the file is now shorter
// than it was mapped and lets the read go on. Its reader then refuses the text. Any other
// bus error (another mapping's, or one sent by a program) goes where it went before the
// guard was installed, as if the guard were not there.
struct GuardedMapping {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0}, end{0};
    std::atomic<int> file{-1};
    std::atomic<bool> cut{false}, readError{false};
};

namespace {

// Slots in blocks made as more mappings are open at once; a block once made stays, so the
// handler walks them without a lock.
constexpr int kBlockSlots = 64, kBlocks = 1024;
struct GuardBlock {
    GuardedMapping slots[kBlockSlots];
};
std::atomic<GuardBlock*> g_blocks[kBlocks];
std::mutex g_blocksMade;
std::vector<std::unique_ptr<GuardBlock>>& OwnedBlocks()
{
    static std::vector<std::unique_ptr<GuardBlock>> owned;
    return owned;
}

struct sigaction g_previousBusHandler {};
// The previous handler was set with SA_RESETHAND and has run: its disposition is SIG_DFL now.
std::atomic<bool> g_previousReset{false};
std::uintptr_t g_pageSize = 4096;

// A fault of the reading thread's own access, as the system raises it (never a signal a
// program sent, whose code is SI_USER, SI_TKILL or SI_QUEUE).
bool RaisedByARead(const siginfo_t* info)
{
    return info->si_code == BUS_ADRERR || info->si_code == BUS_OBJERR || info->si_code == BUS_MCEERR_AR;
}

// A fault of the thread's own access of any kind: returning from it runs the access again.
bool AFault(const siginfo_t* info)
{
    return info->si_code == BUS_ADRALN || RaisedByARead(info);
}

bool TakeFault(const siginfo_t* info)
{
    if (!RaisedByARead(info))
        return false;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (std::atomic<GuardBlock*>& made : g_blocks) {
        GuardBlock* block = made.load(std::memory_order_acquire);
        if (!block)
            return false;
        for (GuardedMapping& mapping : block->slots) {
            const std::uintptr_t begin = mapping.begin.load(std::memory_order_acquire);
            const std::uintptr_t end = mapping.end.load(std::memory_order_acquire);
            if (begin == 0 || at < begin || at >= end)
                continue;
            const std::uintptr_t from = at / g_pageSize * g_pageSize;
            void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (zeros == MAP_FAILED)
                return false;
            struct stat now {};
            const int file = mapping.file.load(std::memory_order_acquire);
            const bool shorter = file >= 0 && ::fstat(file, &now) == 0 && now.st_size >= 0 &&
                                 static_cast<std::uintptr_t>(now.st_size) < end - begin;
            (shorter ? mapping.cut : mapping.readError).store(true, std::memory_order_release);
            return true;
        }
    }
    return false;
}

// The signal as the previous disposition takes it: its handler with its mask and flags, the
// default action, or nothing when it was ignored (a fault of a read is never ignored: the
// system ends the program then, as here).
void PassOn(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = g_previousBusHandler;
    const bool reset = g_previousReset.load(std::memory_order_acquire);
    const bool handler = !reset && (previous.sa_flags & SA_SIGINFO ? previous.sa_sigaction != nullptr
                                                                   : previous.sa_handler != SIG_DFL &&
                                                                         previous.sa_handler != SIG_IGN);
    if (!handler) {
        const bool ignored = !reset && !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN;
        if (ignored && !AFault(info))
            return;
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(signal, &fallback, nullptr);
        // A fault happens again on return; a signal sent is raised again, and taken as the
        // handler returns and unblocks it.
        if (!AFault(info))
            ::raise(signal);
        return;
    }
    // The mask the system would have given the handler: the thread's at the signal, the
    // handler's own, and the signal itself unless it asked for SA_NODEFER.
    sigset_t during = static_cast<const ucontext_t*>(context)->uc_sigmask;
    sigorset(&during, &during, &previous.sa_mask);
    if (previous.sa_flags & SA_NODEFER)
        sigdelset(&during, signal);
    else
        sigaddset(&during, signal);
    if (previous.sa_flags & SA_RESETHAND)
        g_previousReset.store(true, std::memory_order_release);
    sigset_t mine;
    ::pthread_sigmask(SIG_SETMASK, &during, &mine);
    if (previous.sa_flags & SA_SIGINFO)
        previous.sa_sigaction(signal, info, context);
    else
        previous.sa_handler(signal);
    ::pthread_sigmask(SIG_SETMASK, &mine, nullptr);
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (!TakeFault(info))
        PassOn(signal, info, context);
}

void InstallBusHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        // The guard runs where the previous handler asked to run, on the thread's alternate
        // stack or on its own, and calls it there (PassOn follows the handler's other flags).
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        sigemptyset(&action.sa_mask);
        struct sigaction before {};
        ::sigaction(SIGBUS, nullptr, &before);
        action.sa_flags = SA_SIGINFO | (before.sa_flags & SA_ONSTACK);
        ::sigaction(SIGBUS, &action, &g_previousBusHandler);
    });
}

GuardedMapping* TakeSlot(GuardBlock& block)
{
    for (GuardedMapping& mapping : block.slots) {
        bool free = false;
        if (mapping.taken.compare_exchange_strong(free, true))
            return &mapping;
    }
    return nullptr;
}

// The slot noting a mapping; null only when no slot can be made (the mapping is then not
// read at all).
GuardedMapping* Guard(const void* map, std::size_t size, int file)
{
    InstallBusHandler();
    GuardedMapping* slot = nullptr;
    for (int k = 0; k < kBlocks && !slot; ++k) {
        GuardBlock* block = g_blocks[k].load(std::memory_order_acquire);
        if (!block) {
            std::lock_guard<std::mutex> lock(g_blocksMade);
            block = g_blocks[k].load(std::memory_order_acquire);
            if (!block) {
                try {
                    OwnedBlocks().push_back(std::make_unique<GuardBlock>());
                } catch (const std::bad_alloc&) {
                    return nullptr;
                }
                block = OwnedBlocks().back().get();
                g_blocks[k].store(block, std::memory_order_release);
            }
        }
        slot = TakeSlot(*block);
    }
    if (!slot)
        return nullptr;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(map);
    slot->cut.store(false, std::memory_order_relaxed);
    slot->readError.store(false, std::memory_order_relaxed);
    slot->file.store(file, std::memory_order_release);
    slot->end.store(begin + size, std::memory_order_release);
    slot->begin.store(begin, std::memory_order_release);
    return slot;
}

void Unguard(GuardedMapping* mapping)
{
    if (!mapping)
        return;
    mapping->begin.store(0, std::memory_order_release);
    mapping->end.store(0, std::memory_order_release);
    mapping->file.store(-1, std::memory_order_release);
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
            m_guard = Guard(map, size, file.Descriptor());
            if (!m_guard) {
                // Unguarded, a file cut under the read would end the program: not read.
                ::munmap(map, size);
                errno = ENOMEM;
                return false;
            }
            ::madvise(map, size, MADV_SEQUENTIAL);
            m_map = map;
            m_data = static_cast<const char*>(map);
            m_size = size;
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

std::wstring MappedFile::ReadFault() const
{
    if (WasCutShort())
        return kFileCutShort;
    if (m_guard && m_guard->readError.load(std::memory_order_acquire))
        return kFileReadError;
    return {};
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
