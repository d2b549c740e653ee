#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "platform/regular_file.h"

namespace orva {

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
        }
    }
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

void MappedFile::Close()
{
    if (m_map)
        ::munmap(m_map, m_size);
    m_map = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_released = 0;
}

}  // namespace orva
