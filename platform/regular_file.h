#pragma once
// Opening a file that a user, a project or a case names, for reading, so that no reader
// ever waits on it: the open does not block (a FIFO would wait in open() for a writer),
// and the kind is checked on the opened descriptor, so that a file swapped between a
// check and the open cannot slip in. Anything that is not a regular file (a folder, a
// FIFO, a device) is refused, and every reader takes it as a file that is not there.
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
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::string m_reason;
};

// Why `path` cannot be read as a regular file; empty when it can.
std::string RegularFileRefusal(const std::string& path);

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// The regular file `path` as a C stream opened "rb"; null when RegularFile refuses it.
StdioFile OpenRegularFileStream(const std::string& path);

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
