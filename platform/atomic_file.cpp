#include "platform/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/file_guard.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace orva {

namespace {

// Makes the rename into the folder of `path` durable (best effort).
void SyncFolderOf(const std::string& path)
{
    // The rename itself lives in the folder. Some file systems refuse to sync a folder;
    // the file is in place by then either way, so that is not a failed save.
    std::string folder = ParentFolder(path);
    if (folder.empty())
        folder.push_back('.');
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int synced = fsync(fd);
    static_cast<void>(synced);
    close(fd);
}

// A large file about to be replaced leaves the system's file cache first, so that the memory
// it held takes the new content instead of memory the system must find elsewhere. Its content
// stays as it is (on the disk) until the rename; a failed write leaves it readable as before.
// Only a regular file is opened for it: a FIFO or a device at the name is replaced unopened.
void ReleaseCachedContent(const std::string& path)
{
    constexpr off_t kWorthIt = off_t(32) << 20;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kWorthIt)
        return;
    RegularFile file(path);
    if (file.IsOpen())
        posix_fadvise(file.Descriptor(), 0, 0, POSIX_FADV_DONTNEED);
}

// The file a save of `path` replaces: `path` itself, or the regular file a symbolic link
// there leads to, so that the link stays and its target takes the new content whole. A
// link to a FIFO or a device is replaced itself, as a FIFO or a device at `path` is: the
// save never writes into another folder's special files. Empty, with errno set, for a link
// that leads nowhere or into a loop, and for a folder, which no file replaces.
std::string SaveDestination(const std::string& path)
{
    std::string destination = path;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved))
            return {};
        if (stat(resolved, &st) == 0 && S_ISREG(st.st_mode))
            destination = resolved;
    }
    if (stat(destination.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return {};
    }
    return destination;
}

}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

int CreateTempFileBeside(const std::string& chosen, std::string& tempPath, std::string& error)
{
    const std::string target = SaveDestination(chosen);
    if (target.empty()) {
        const int refusal = errno;
        error = "cannot replace " + chosen + ": " + std::strerror(refusal);
        errno = refusal;
        return -1;
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string folder = ParentFolder(target);
    if (folder.empty())
        folder.push_back('.');
    // The temporary file lies beside the target so the final rename stays on one file system.
    // Its name is cut to what a folder entry holds, so that a target whose own name is long
    // but allowed can be written; a target name too long fails at the rename, with the
    // system's reason.
    constexpr std::size_t kSuffix = 10;  // ".tmpXXXXXX"
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t room = (longest > 0 ? static_cast<std::size_t>(longest) : 255) - 1 - kSuffix;
    std::string name(1, '.');
    name.append(FileNamePart(target).substr(0, room)).append(".tmpXXXXXX");
    std::string pattern = JoinPath(folder, name);
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        const int failure = errno;
        error = "cannot create a file in " + folder + ": " + std::strerror(failure);
        errno = failure;
        return -1;
    }
    // Keep the permissions of the file being replaced, or the usual ones for a new file.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    tempPath = pattern;
    return fd;
}

bool AtomicFileWriter::Open(const std::string& path, WriteSync sync)
{
    Discard();
    m_sync = sync;
    m_failed = false;
    m_written = 0;
    m_handedToDisk = 0;
    m_error.clear();
    m_reason.clear();
    m_target = path;
    // The old file's pages are freed by the rename anyway; only a sync to the disk would
    // have to find room for the new ones while they are still held.
    if (m_sync == WriteSync::ToDisk)
        ReleaseCachedContent(path);
    std::string temp;
    int fd = CreateTempFileBeside(path, temp, m_error);
    if (fd < 0) {
        m_reason = std::strerror(errno);
        m_failed = true;
        return false;
    }
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        close(fd);
        unlink(temp.c_str());
        m_failed = true;
        m_reason = std::strerror(errno);
        m_error = "cannot open " + m_target + ": " + m_reason;
        return false;
    }
    m_temp = temp;
    return true;
}

bool AtomicFileWriter::Write(std::string_view data)
{
    return Write(data.data(), data.size());
}

bool AtomicFileWriter::Write(const void* data, std::size_t bytes)
{
    if (!m_file || m_failed) {
        m_failed = true;
        return false;
    }
    if (bytes > 0 && std::fwrite(data, 1, bytes, m_file) != bytes) {
        m_failed = true;
        m_reason = std::strerror(errno);
        m_error = "cannot write " + m_target + ": " + m_reason;
        return false;
    }
    m_written += bytes;
    // A large file goes to the disk while the rest is still being made, so that the sync
    // before the rename waits for its last part only. Only a hint: where the system does not
    // take it, the sync writes everything as before.
    if (m_sync == WriteSync::ToDisk && m_written - m_handedToDisk >= kWritebackStep) {
        if (std::fflush(m_file) != 0) {
            m_failed = true;
            m_reason = std::strerror(errno);
            m_error = "cannot write " + m_target + ": " + m_reason;
            return false;
        }
        const int started = sync_file_range(fileno(m_file), static_cast<off_t>(m_handedToDisk),
                                            static_cast<off_t>(m_written - m_handedToDisk), SYNC_FILE_RANGE_WRITE);
        static_cast<void>(started);
        m_handedToDisk = m_written;
    }
    return true;
}

bool AtomicFileWriter::WriteAt(std::uint64_t offset, std::string_view data)
{
    if (!m_file || m_failed) {
        m_failed = true;
        return false;
    }
    if (fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        (!data.empty() && std::fwrite(data.data(), 1, data.size(), m_file) != data.size()) ||
        fseeko(m_file, 0, SEEK_END) != 0) {
        m_failed = true;
        m_reason = std::strerror(errno);
        m_error = "cannot write " + m_target + ": " + m_reason;
        return false;
    }
    return true;
}

bool AtomicFileWriter::Finish()
{
    if (!m_file) {
        if (m_temp.empty() || m_failed) {
            m_failed = true;
            if (m_error.empty())
                m_error = m_reason = "the file " + m_target + " was not opened";
            return false;
        }
        return true;  // finished before
    }
    bool ok = !m_failed;
    if (ok && std::fflush(m_file) != 0) {
        ok = false;
        m_reason = std::strerror(errno);
        m_error = "cannot write " + m_target + ": " + m_reason;
    }
    // The content must be on the disk before the rename makes it the file: otherwise a
    // power cut just after the save can leave an empty file in place of the old one.
    if (ok && m_sync == WriteSync::ToDisk && fsync(fileno(m_file)) != 0) {
        ok = false;
        m_reason = std::strerror(errno);
        m_error = "cannot write " + m_target + ": " + m_reason;
    }
    if (std::fclose(m_file) != 0 && ok) {
        ok = false;
        m_reason = std::strerror(errno);
        m_error = "cannot close " + m_target + ": " + m_reason;
    }
    m_file = nullptr;
    if (!ok)
        m_failed = true;
    return ok;
}

bool AtomicFileWriter::Commit()
{
    bool ok = Finish();
    if (ok && !RenameOver(m_temp, m_target, m_sync, &m_reason)) {
        ok = false;
        m_error = "cannot replace " + m_target + ": " + m_reason;
    }
    if (!ok) {
        unlink(m_temp.c_str());
        m_failed = true;
    }
    m_temp.clear();
    return ok;
}

bool SyncToDisk(const std::string& path, std::string* reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        close(fd);
    if (!ok && reason)
        *reason = std::strerror(error);
    return ok;
}

bool RenameOver(const std::string& from, const std::string& chosen, WriteSync sync, std::string* reason)
{
    // Every replacement of a file passes here: the guard of the case's files asks first.
    IFileGuard* guard = FileGuard();
    if (std::string refusal = guard ? guard->MayReplace(chosen, from) : std::string(); !refusal.empty()) {
        if (reason)
            *reason = std::move(refusal);
        return false;
    }
    const std::string to = SaveDestination(chosen);
    if (to.empty() || std::rename(from.c_str(), to.c_str()) != 0) {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    if (sync == WriteSync::ToDisk)
        SyncFolderOf(to);
    if (guard)
        guard->Replaced(chosen);
    return true;
}

bool RenameDurably(const std::string& from, const std::string& chosen, std::string* reason)
{
    return RenameOver(from, chosen, WriteSync::ToDisk, reason);
}

void AtomicFileWriter::Discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error, std::string* reason)
{
    AtomicFileWriter writer;
    bool ok = writer.Open(path) && writer.Write(content) && writer.Commit();
    if (!ok && error)
        *error = writer.Error();
    if (!ok && reason)
        *reason = writer.Reason();
    return ok;
}

bool CopyFileAtomically(const std::string& from, const std::string& to, std::string* reason,
                        const std::function<void()>& onBlock)
{
    auto fail = [reason](int error) {
        if (reason)
            *reason = std::strerror(error);
        return false;
    };
    // A fifo would wait for a writer in open(), and with a device the read never ends;
    // neither is copied.
    RegularFile source(from);
    if (!source.IsOpen()) {
        if (reason)
            *reason = source.Reason();
        return false;
    }
    const int in = source.Descriptor();
    struct stat st {};
    if (fstat(in, &st) != 0)
        return fail(errno);
    AtomicFileWriter writer;
    bool ok = writer.Open(to);
    // The copy carries the source's permissions (a program stays executable), as a plain
    // copy would.
    ok = ok && writer.SetPermissions(static_cast<unsigned>(st.st_mode & 07777));
    std::vector<char> block(kCopyBlockBytes);
    int readError = 0;
    while (ok) {
        const ssize_t got = read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            readError = errno;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        ok = writer.Write(block.data(), static_cast<std::size_t>(got));
        if (onBlock)
            onBlock();
    }
    ok = ok && writer.Commit();
    if (!ok) {
        writer.Discard();
        if (reason)
            *reason = readError ? std::strerror(readError) : writer.Reason();
    }
    return ok;
}

bool AtomicFileWriter::SetPermissions(unsigned mode)
{
    if (!m_file || m_failed)
        return false;
    if (fchmod(fileno(m_file), static_cast<mode_t>(mode)) != 0) {
        m_failed = true;
        m_reason = std::strerror(errno);
        m_error = "cannot set the permissions of " + m_target + ": " + m_reason;
        return false;
    }
    return true;
}

}
