#include "platform/large_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace orva {

void AdviseHugePages(void* data, std::size_t bytes)
{
    constexpr std::size_t kHuge = std::size_t(1) << 21;
    if (!data || bytes < kHuge)
        return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // Only advice: a refusal leaves ordinary pages.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void ReserveLarge(std::string& text, std::size_t n)
{
    if (text.capacity() >= n || n < (std::size_t(1) << 21))
        return;
    std::string().swap(text);
    text.reserve(n);
    AdviseHugePages(text.data(), n);
}

}  // namespace orva
