#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orva {

RegularFile::RegularFile(const std::string& path)
{
    // O_NONBLOCK only for the open itself: once the descriptor is known to be a regular
    // file, reads of it behave as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        m_reason = std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        m_reason = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        m_reason = std::strerror(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        m_reason = "not a regular file";
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        m_fd = fd;
        m_size = static_cast<std::uint64_t>(info.st_size);
        return;
    }
    ::close(fd);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size), m_reason(std::move(other.m_reason))
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
        m_reason = std::move(other.m_reason);
    }
    return *this;
}

int RegularFile::Release()
{
    return std::exchange(m_fd, -1);
}

std::string RegularFileRefusal(const std::string& path)
{
    return RegularFile(path).Reason();
}

StdioFile OpenRegularFileStream(const std::string& path)
{
    RegularFile file(path);
    if (!file.IsOpen())
        return nullptr;
    StdioFile stream(::fdopen(file.Descriptor(), "rb"));
    if (stream)
        file.Release();
    return stream;
}

RegularFileInput::RegularFileInput(const std::string& path) : std::istream(nullptr)
{
    RegularFile file(path);
    if (file.IsOpen()) {
        // The buffer closes the descriptor.
        m_buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(file.Descriptor(), std::ios::in | std::ios::binary);
        file.Release();
    }
    rdbuf(m_buffer.get());
    if (!m_buffer)
        setstate(std::ios::failbit);
}

RegularFileInput::~RegularFileInput() = default;

}  // namespace orva
