#pragma once
// Opening a file that a user, a project or a case names, in place, so that no reader or
// writer ever waits on it: the open does not block (a FIFO would wait in open() for its
// other end), and the kind is checked on the opened descriptor, so that a file swapped
// between a check and the open cannot slip in. Anything that is not a regular file (a
// folder, a FIFO, a device) is refused with its reason, and every reader takes it as a file
// that is not there. A writer's truncation waits for that check, so it never reaches a
// device.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <string>

namespace orva {

class RegularFile {
public:
    RegularFile() = default;
    // Opens `path` read-only; check with IsOpen(), Reason() says why not.
    explicit RegularFile(const std::string& path);
    // Opens `path` with the open(2) `flags` (O_WRONLY | O_CREAT | O_TRUNC for a writer in
    // place, ...), a file it creates getting `mode` less the umask.
    RegularFile(const std::string& path, int flags, unsigned mode = 0666);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // The size the file had at the open.
    std::uint64_t Size() const { return m_size; }
    // Why the open failed: the system's reason ("No such file or directory", "Is a
    // directory", ...) or "not a regular file"; empty when it is open.
    const std::string& Reason() const { return m_reason; }
    // Hands the descriptor over to the caller, who closes it; -1 when none is open.
    int Release();

private:
    void Open(const std::string& path, int flags, unsigned mode);

    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::string m_reason;
};

// Told of every open for reading here: the descriptor of the file just opened, or -1 when
// there was no file at `path`. The program's guard of a case's files keeps from it what this
// window read of each (a later write of one compares with it). Called on the reading thread.
using ReadHook = void (*)(const std::string& path, int descriptor);
void SetReadHook(ReadHook hook);

// Why `path` cannot be read as a regular file; empty when it can.
std::string RegularFileRefusal(const std::string& path);
// Why `path` cannot be written in place as a regular file; empty when it can, a missing
// file (which the writer makes) included. Nothing is made or changed.
std::string InPlaceWriteRefusal(const std::string& path);

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// The regular file `path` as a C stream opened with fopen's `mode` ("rb", "wb", "r+b",
// "ab", ...); null when RegularFile refuses it, with the reason in `reason` (optional).
StdioFile OpenRegularFileStream(const std::string& path, const char* mode = "rb", std::string* reason = nullptr);

// The regular file `path` as an input stream, in place of std::ifstream (binary, as
// every reader of ours reads): a file RegularFile refuses leaves it failed at once.
class RegularFileInput : public std::istream {
public:
    explicit RegularFileInput(const std::string& path);
    ~RegularFileInput() override;
    RegularFileInput(const RegularFileInput&) = delete;
    RegularFileInput& operator=(const RegularFileInput&) = delete;
    bool is_open() const { return m_buffer != nullptr; }

private:
    std::unique_ptr<std::streambuf> m_buffer;
};

}  // namespace orva
