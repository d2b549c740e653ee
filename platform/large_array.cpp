#include "platform/large_array.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

namespace orva {

namespace {

constexpr std::uintptr_t kHuge = std::uintptr_t(1) << 21;

// The whole pages inside [data, data + bytes): false when there are none.
bool WholePages(void* data, std::size_t bytes, std::uintptr_t& page, std::uintptr_t& begin, std::uintptr_t& end)
{
    page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    return end > begin;
}

}

void PrefaultForFill(void* data, std::size_t bytes)
{
    // Below this the helper costs more than it saves.
    constexpr std::size_t kWorthIt = std::size_t(8) << 20;
    std::uintptr_t page = 0, begin = 0, end = 0;
    if (!data || bytes < kWorthIt || !WholePages(data, bytes, page, begin, end))
        return;
    // Halves on huge-page bounds where the range allows, so neither half splits one.
    std::uintptr_t middle = (begin + (end - begin) / 2) & ~(kHuge - 1);
    if (middle <= begin || middle >= end)
        middle = (begin + (end - begin) / 2) & ~(page - 1);
    auto populate = [](std::uintptr_t from, std::uintptr_t to) {
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    };
    std::thread helper;
    try {
        helper = std::thread(populate, middle, end);
    } catch (const std::system_error&) {
        return;  // no thread to spare: the fill makes its pages itself
    }
    populate(begin, middle);
    helper.join();
}

void PrefaultForFillHere(void* data, std::size_t bytes)
{
    std::uintptr_t page = 0, begin = 0, end = 0;
    if (data && WholePages(data, bytes, page, begin, end))
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void PrefaultForRead(const void* data, std::size_t bytes)
{
    std::uintptr_t page = 0, begin = 0, end = 0;
    if (data && WholePages(const_cast<void*>(data), bytes, page, begin, end))
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
}

void ReserveLarge(std::string& text, std::size_t n)
{
    if (text.capacity() >= n || n < (std::size_t(1) << 21))
        return;
    std::string().swap(text);
    text.reserve(n);
}

std::jthread PrepareHeapBeside(std::size_t bytes)
{
    // In blocks under the allocator's mapping threshold (32 MB), so that they are the heap's
    // own memory, 96 MB at most: about what the first picture of a 1M-node mesh takes. Freed
    // at the heap's top, what passes its growth step (64 MB) goes back to the system, its
    // pages made for nothing, but nothing else is lost.
    constexpr std::size_t kBlock = std::size_t(16) << 20, kMost = std::size_t(96) << 20;
    std::vector<void*> blocks;
    for (std::size_t taken = 0; taken < std::min(bytes, kMost); taken += kBlock)
        if (void* block = std::malloc(kBlock))
            blocks.push_back(block);
    if (blocks.empty())
        return {};
    auto prepare = [](std::vector<void*> made) {
        for (void* block : made) {
            PrefaultForFillHere(block, kBlock);
            std::free(block);
        }
    };
    try {
        return std::jthread(prepare, blocks);
    } catch (const std::system_error&) {
        for (void* block : blocks)
            std::free(block);
    }
    return {};
}

void SetAllocatorForLargeArrays()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
}

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace orva
