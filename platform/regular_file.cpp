/*
 * Opens named files through one class that checks the kind on the descriptor itself before anyone
 * reads, writes or truncates. The refusal checks and the two stream wrappers build on that class,
 * so they share its rules and its reason texts. The descriptor has one owner at a time: the class
 * closes it unless Release hands it on to a stream. Opens for reading alone are also reported to a
 * hook shared by the whole process.
 */
#include "platform/regular_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orva {

namespace {

// Atomic because the hook is loaded on whichever thread is reading, while another may set it.
std::atomic<ReadHook> g_readHook{nullptr};

}

void SetReadHook(ReadHook hook)
{
    g_readHook.store(hook);
}

RegularFile::RegularFile(const std::string& path) : RegularFile(path, O_RDONLY)
{
}

RegularFile::RegularFile(const std::string& path, int flags, unsigned mode)
{
    Open(path, flags, mode);
    // Read-write opens are not reported. A refused read is, with descriptor -1, and errno is put
    // back because the hook's own calls may change it.
    if ((flags & O_ACCMODE) == O_RDONLY)
        if (const ReadHook hook = g_readHook.load()) {
            const int error = errno;
            hook(path, m_fd);
            errno = error;
        }
}

void RegularFile::Open(const std::string& path, int flags, unsigned mode)
{
    // O_NONBLOCK only for the open itself: once the descriptor is known to be a regular
    // file, reads and writes of it behave as usual.
    const bool truncate = (flags & O_TRUNC) != 0;
    // O_TRUNC is held back, as truncating here would come before the kind is known. O_NOCTTY keeps
    // a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
    // started programs.
    const int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(mode));
    if (fd < 0) {
        // A FIFO opened for writing with no reader says "No such device or address".
        struct stat info {};
        m_reason = errno == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)
                       ? "not a regular file"
                       : std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Each refusal sets the reason and falls through to the close at the end, leaving m_fd at
        // -1.
        m_reason = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        // Opening a folder read-only succeeds, so it has to be turned away here.
        m_reason = std::strerror(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        m_reason = "not a regular file";
    } else {
        const int status = ::fcntl(fd, F_GETFL);
        if (status != -1)
            ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
        // A failed truncation counts as a failed open, so a writer never gets a file with its old
        // content still in it.
        if (!truncate || ::ftruncate(fd, 0) == 0) {
            m_fd = fd;
            m_size = truncate ? 0 : static_cast<std::uint64_t>(info.st_size);
            return;
        }
        m_reason = std::strerror(errno);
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
    // Without this test, assigning an object to itself would close its descriptor and lose it.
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
    // The temporary closes the file at once, and the reason is copied out before it goes. This is
    // a real open for reading, so the hook hears of it.
    return RegularFile(path).Reason();
}

namespace {

// The open(2) flags of an fopen mode; -1 for a mode fopen would refuse.
int FlagsOfStreamMode(const char* mode)
{
    // The plus may stand in either place, as in "r+b" and "rb+".
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': return update ? O_RDWR : O_RDONLY;
    case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
    }
}

}

std::string InPlaceWriteRefusal(const std::string& path)
{
    struct stat info {};
    // Only a name that is truly absent passes. A dangling link is found by lstat, and the open
    // below, which has no O_CREAT, then gives the reason.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
        return {};
    return RegularFile(path, O_WRONLY).Reason();
}

StdioFile OpenRegularFileStream(const std::string& path, const char* mode, std::string* reason)
{
    const int flags = FlagsOfStreamMode(mode);
    if (flags < 0) {
        if (reason)
            *reason = std::strerror(EINVAL);
        return nullptr;
    }
    RegularFile file(path, flags);
    if (!file.IsOpen()) {
        if (reason)
            *reason = file.Reason();
        return nullptr;
    }
    // fdopen takes the descriptor only when it succeeds. Release must follow then, or it would be
    // closed twice; on failure `file` still closes it.
    StdioFile stream(::fdopen(file.Descriptor(), mode));
    if (stream)
        file.Release();
    else if (reason)
        *reason = std::strerror(errno);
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
    // The base class is built before m_buffer, so it starts with no buffer and gets it here. rdbuf
    // also resets the stream state, so the failure bit has to be set after it.
    rdbuf(m_buffer.get());
    if (!m_buffer)
        setstate(std::ios::failbit);
}

RegularFileInput::~RegularFileInput() = default;

}  // namespace orva
