#pragma once
// Rewriting a file without ever leaving it half written: the content goes to a temporary
// file in the target's folder, which replaces the target only when every write, the
// flush and the close succeeded. On failure the old file stays exactly as it was. Whatever
// lies at the name is replaced, never opened (a FIFO, a device), except a folder, which is
// refused at once; a symbolic link stays, and the file it leads to is replaced (a link
// that leads nowhere or into a loop is refused with its reason).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace orva {

// How far a replace goes before it is done. ToDisk: the content and the rename are on the
// disk when Commit returns, so a power cut leaves the old file or the new one whole (a case's
// or project's files). RenameOnly: the rename alone keeps readers from ever seeing a half
// file; the system writes the content when it likes (a movie, which the program can make
// again and whose sync would cost the user a tenth of a second per 100 MB).
enum class WriteSync { ToDisk, RenameOnly };

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    explicit AtomicFileWriter(const std::string& path, WriteSync sync = WriteSync::ToDisk) { Open(path, sync); }
    ~AtomicFileWriter();  // discards the temporary file unless Commit succeeded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, WriteSync sync = WriteSync::ToDisk);
    bool IsOpen() const { return m_file != nullptr; }
    bool Write(std::string_view data);
    bool Write(const void* data, std::size_t bytes);
    // Writes `data` over the bytes at `offset` of what was written (a header patched once
    // the sizes are known); the next Write goes on at the end.
    bool WriteAt(std::uint64_t offset, std::string_view data);
    // Gives the file these permission bits (by default it takes the target's, or the usual
    // ones of a new file).
    bool SetPermissions(unsigned mode);
    // Flushes and closes the temporary file, leaving the rename to Commit, so that several
    // files can all be written before any of them replaces its target.
    bool Finish();
    // Flushes, closes and renames over the target. False when anything failed.
    bool Commit();
    void Discard();
    bool Failed() const { return m_failed; }
    const std::string& Error() const { return m_error; }
    // The system's reason of the failure alone ("No space left on device"), for a message
    // that names the file itself.
    const std::string& Reason() const { return m_reason; }
    const std::string& TargetPath() const { return m_target; }

private:
    // Written bytes are handed to the disk in steps of this size as they come.
    static constexpr std::size_t kWritebackStep = std::size_t(32) << 20;
    std::FILE* m_file = nullptr;
    std::size_t m_written = 0;
    std::size_t m_handedToDisk = 0;
    std::string m_target;
    std::string m_temp;
    std::string m_error;
    std::string m_reason;
    WriteSync m_sync = WriteSync::ToDisk;
    bool m_failed = false;
};

// A new empty file beside `target` (same folder, hidden name) with the permissions of the
// target, or the usual ones when it does not exist yet: its descriptor, open for reading
// and writing, and its path; -1 with `error` set when it cannot be made.
int CreateTempFileBeside(const std::string& target, std::string& tempPath, std::string& error);

// For temporary files (from CreateTempFileBeside) that a library writes through a
// descriptor of its own and has closed: SyncToDisk puts the file's content on the disk,
// RenameDurably then moves it over its target and puts the folder's entry of the rename
// on the disk too, as Commit does. False on failure, with the system's reason in `reason`
// (optional); a failed sync leaves the target as it was.
bool SyncToDisk(const std::string& path, std::string* reason = nullptr);
bool RenameDurably(const std::string& from, const std::string& to, std::string* reason = nullptr);
// The rename of RenameDurably, its folder's entry put on the disk only with WriteSync::ToDisk.
bool RenameOver(const std::string& from, const std::string& to, WriteSync sync, std::string* reason = nullptr);

// Whole-content convenience form. `error` (optional) receives the text of a failure,
// `reason` (optional) the system's reason alone.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error = nullptr,
                         std::string* reason = nullptr);

// Copies `from` over `to` as the writers write: into a temporary file beside `to`, which
// replaces it only when the whole content is on the disk, so a copy that fails (a full
// disk) leaves the old `to` as it was, and a file kept by another link of the old one
// (FolderSnapshot) keeps the old content. The copy takes the source's permissions. False on
// failure, with the system's reason in `reason` (optional). `onBlock`, when given, is called
// after each block of kCopyBlockBytes is copied (a progress bar's step).
inline constexpr std::size_t kCopyBlockBytes = std::size_t{1} << 20;
bool CopyFileAtomically(const std::string& from, const std::string& to, std::string* reason = nullptr,
                        const std::function<void()>& onBlock = {});

}
