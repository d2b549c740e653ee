/*
 * Connects shapelib's C callbacks to C++ file objects. An open hook asks the thread's file system,
 * or the disk when none is set, for a file and passes it to shapelib as an opaque handle; the
 * other hooks cast that handle back, and the close hook deletes the object. Disk files gather
 * small writes in one buffer and keep their own position. The file system and error log in force
 * are thread-local pointers that scope objects set and restore.
 */
#include "gis/shapelib_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/regular_file.h"

namespace gis {

namespace {

// Holds one contiguous run of unwritten bytes, starting at file offset m_bufferStart. The position
// is kept here and passed to pread and pwrite, so the descriptor's own offset is not used and Seek
// needs no system call.
class BufferedDiskFile : public IShapeFile {
public:
    BufferedDiskFile(int fd, std::function<void(int error)> failed) : m_fd(fd), m_failedCall(std::move(failed))
    {
        // The starting size is needed for SEEK_END; Write raises it as data passes the end,
        // including bytes still in the buffer.
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0)
            m_size = static_cast<std::uint64_t>(st.st_size);
    }
    ~BufferedDiskFile() override { Close(); }

    std::size_t Read(void* data, std::size_t bytes) override
    {
        // Buffered bytes go to disk first, otherwise the read could return older content. After a
        // failed write FlushBuffer stays false, so reads return 0 from then on.
        if (m_fd < 0 || !FlushBuffer())
            return 0;
        std::size_t done = 0;
        auto* out = static_cast<char*>(data);
        while (done < bytes) {
            const ssize_t got = pread(m_fd, out + done, bytes - done, static_cast<off_t>(m_position + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        m_position += done;
        return done;
    }

    std::size_t Write(const void* data, std::size_t bytes) override
    {
        if (m_fd < 0 || bytes == 0)
            return 0;
        const auto* in = static_cast<const char*>(data);
        const std::uint64_t bufferEnd = m_bufferStart + m_bufferLength;
        // The write may overlap the buffered run or start right at its end, but may not leave a
        // gap. With 50 bytes buffered from offset 100, a write at 120 overwrites, one at 150
        // appends, and one at 151 flushes and starts a new run.
        const bool continues = m_bufferLength > 0 && m_position >= m_bufferStart && m_position <= bufferEnd &&
                               m_position + bytes <= m_bufferStart + kShapeFileBufferBytes;
        if (!continues) {
            if (!FlushBuffer())
                return 0;
            // A block as large as the buffer gains nothing from a copy and goes straight out; the
            // flush above has already put the earlier bytes in place.
            if (bytes >= kShapeFileBufferBytes) {
                const std::size_t done = WriteAt(in, bytes, m_position);
                m_position += done;
                m_size = std::max(m_size, m_position);
                return done;
            }
            if (m_buffer.empty())
                m_buffer.resize(kShapeFileBufferBytes);
            m_bufferStart = m_position;
        }
        const std::size_t at = static_cast<std::size_t>(m_position - m_bufferStart);
        std::memcpy(m_buffer.data() + at, in, bytes);
        // Overwriting earlier bytes must not shorten the run: 8 bytes at offset 20 of a 50-byte
        // run leave the length at 50.
        m_bufferLength = std::max(m_bufferLength, at + bytes);
        m_position += bytes;
        m_size = std::max(m_size, m_position);
        return bytes;
    }

    bool Seek(std::int64_t offset, int whence) override
    {
        std::int64_t base = 0;
        if (whence == SEEK_CUR)
            base = static_cast<std::int64_t>(m_position);
        else if (whence == SEEK_END)
            base = static_cast<std::int64_t>(m_size);
        else if (whence != SEEK_SET)
            return false;
        // From position 100 an offset of -100 reaches 0, while -101 is refused and the position
        // stays. Seeking past the end is allowed and does not change m_size.
        if (offset < 0 && base < -offset)
            return false;
        m_position = static_cast<std::uint64_t>(base + offset);
        return true;
    }

    std::uint64_t Tell() const override { return m_position; }

    bool Flush() override { return FlushBuffer(); }

    bool Close() override
    {
        // HookClose closes explicitly and the destructor then closes again; the second call only
        // repeats the stored result.
        if (m_fd < 0)
            return !m_failed;
        // The result is not tested here because m_failed keeps it, and the descriptor has to be
        // closed either way.
        FlushBuffer();
        if (close(m_fd) != 0)
            Fail(errno);
        m_fd = -1;
        std::vector<char>().swap(m_buffer);
        return !m_failed;
    }

private:
    void Fail(int error)
    {
        // Told once: the first failure holds the reason, later writes fail after it.
        if (!m_failed && m_failedCall)
            m_failedCall(error);
        m_failed = true;
    }

    std::size_t WriteAt(const char* data, std::size_t bytes, std::uint64_t offset)
    {
        std::size_t done = 0;
        while (done < bytes) {
            const ssize_t put = pwrite(m_fd, data + done, bytes - done, static_cast<off_t>(offset + done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                // A pwrite that returns 0 sets no errno, so EIO stands in as the reason.
                Fail(put < 0 ? errno : EIO);
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        return done;
    }

    bool FlushBuffer()
    {
        if (m_bufferLength > 0) {
            WriteAt(m_buffer.data(), m_bufferLength, m_bufferStart);
            // The run is dropped even when the write failed. It is not tried again, but m_failed
            // stays set, so this flush and the later ones, and Close, report the loss.
            m_bufferLength = 0;
        }
        return !m_failed;
    }

    int m_fd = -1;
    std::function<void(int error)> m_failedCall;
    bool m_failed = false;
    std::vector<char> m_buffer;
    std::uint64_t m_bufferStart = 0;
    std::size_t m_bufferLength = 0;
    std::uint64_t m_position = 0;
    std::uint64_t m_size = 0;
};

thread_local IShapeFileSystem* t_files = nullptr;
thread_local ShapelibErrorLog* t_errors = nullptr;

IShapeFileSystem& Files()
{
    static CDiskShapeFiles disk;
    return t_files ? *t_files : disk;
}

IShapeFile* FileOf(SAFile file)
{
    return reinterpret_cast<IShapeFile*>(file);
}

SAFile HookOpen(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    // Ownership passes to shapelib as a raw pointer until HookClose takes it back. A null file
    // becomes a null handle, which shapelib sees as a failed open.
    return reinterpret_cast<SAFile>(Files().Open(path, mode).release());
}

// Item counts as fread and fwrite give them back.
bool TotalBytes(SAOffset size, SAOffset count, std::size_t& bytes)
{
    // Refusing a size of zero also protects the divisions in HookRead and HookWrite, and the limit
    // keeps size * count from wrapping round.
    if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size)
        return false;
    bytes = static_cast<std::size_t>(size * count);
    return true;
}

SAOffset HookRead(void* data, SAOffset size, SAOffset count, SAFile file)
{
    std::size_t bytes = 0;
    if (!file || !TotalBytes(size, count, bytes))
        return 0;
    // Only whole items count: 10 bytes read with a size of 4 give 2.
    return FileOf(file)->Read(data, bytes) / size;
}

SAOffset HookWrite(void* data, SAOffset size, SAOffset count, SAFile file)
{
    std::size_t bytes = 0;
    if (!file || !TotalBytes(size, count, bytes))
        return 0;
    return FileOf(file)->Write(data, bytes) / size;
}

SAOffset HookSeek(SAFile file, SAOffset offset, int whence)
{
    // shapelib passes negative offsets as their unsigned image.
    return file && FileOf(file)->Seek(static_cast<std::int64_t>(offset), whence) ? 0 : static_cast<SAOffset>(-1);
}

SAOffset HookTell(SAFile file)
{
    return file ? static_cast<SAOffset>(FileOf(file)->Tell()) : 0;
}

int HookFlush(SAFile file)
{
    return file && FileOf(file)->Flush() ? 0 : EOF;
}

int HookClose(SAFile file)
{
    if (!file)
        return EOF;
    // The object is deleted on return whether or not its Close succeeded, so the handle must not
    // be used afterwards.
    std::unique_ptr<IShapeFile> owned(FileOf(file));
    return owned->Close() ? 0 : EOF;
}

int HookRemove(const char* path)
{
    return path && Files().Remove(path) ? 0 : -1;
}

void HookError(const char* message)
{
    if (t_errors)
        t_errors->Add(message);
}

// dBase numbers are written with a point whatever the user's locale.
double HookAtof(const char* text)
{
    if (!text)
        return 0.0;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped: "
    // +12.5" gives 12.5. Text without a number leaves 0.0.
    while (*text == ' ')
        ++text;
    if (*text == '+')
        ++text;
    double value = 0.0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

}

std::unique_ptr<IShapeFile> MakeBufferedDiskFile(int fd, std::function<void(int error)> failed)
{
    if (fd < 0)
        return nullptr;
    return std::make_unique<BufferedDiskFile>(fd, std::move(failed));
}

int OpenFlagsOfMode(const std::string& mode)
{
    if (mode.empty())
        return -1;
    // The plus is searched for anywhere, so "r+b" and "rb+" mean the same. A 'w' mode is opened
    // for reading too, even without a plus, and empties an existing file.
    const bool update = mode.find('+') != std::string::npos;
    switch (mode[0]) {
    case 'r':
        return (update ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    case 'w':
        return O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
    default:
        return -1;
    }
}

std::unique_ptr<IShapeFile> CDiskShapeFiles::Open(const std::string& path, const std::string& mode)
{
    const int flags = OpenFlagsOfMode(mode);
    if (flags < 0)
        return nullptr;
    // A fifo or device would block or never end; only regular files are shapefiles.
    orva::RegularFile file(path, flags);
    return file.IsOpen() ? MakeBufferedDiskFile(file.Release()) : nullptr;
}

bool CDiskShapeFiles::Remove(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

SAHooks ShapelibHooks()
{
    SAHooks hooks;
    // The defaults come first so that members not replaced below still hold valid functions.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = HookOpen;
    hooks.FRead = HookRead;
    hooks.FWrite = HookWrite;
    hooks.FSeek = HookSeek;
    hooks.FTell = HookTell;
    hooks.FFlush = HookFlush;
    hooks.FClose = HookClose;
    hooks.Remove = HookRemove;
    hooks.Error = HookError;
    hooks.Atof = HookAtof;
    return hooks;
}

// Scopes may nest, each putting back the one before it, so they must end in reverse order and on
// the thread that made them. The file system is held by address and has to outlive the scope.
ShapeFileSystemScope::ShapeFileSystemScope(IShapeFileSystem& files) : m_previous(t_files)
{
    t_files = &files;
}

ShapeFileSystemScope::~ShapeFileSystemScope()
{
    t_files = m_previous;
}

ShapelibErrorLog::ShapelibErrorLog() : m_previous(t_errors)
{
    t_errors = this;
}

ShapelibErrorLog::~ShapelibErrorLog()
{
    t_errors = m_previous;
}

void ShapelibErrorLog::Add(const char* message)
{
    ++m_count;
    // Reports past the limit are still counted: after 25 of them Count() is 25 and Messages()
    // holds the first 20.
    if (m_messages.size() < kKept)
        m_messages.emplace_back(message ? message : "");
}

}
