#pragma once
// Little-endian binary files with every read checked against the file's size.
// A short read fails and leaves the destination untouched, never a stale value.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace orva {

class BinaryReader {
public:
    BinaryReader() = default;
    ~BinaryReader();
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;
    BinaryReader(BinaryReader&& other) noexcept;
    BinaryReader& operator=(BinaryReader&& other) noexcept;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }

    std::uint64_t Size() const { return m_size; }
    std::uint64_t Tell() const { return m_pos; }
    std::uint64_t Remaining() const { return m_size - m_pos; }
    // Moves to an absolute offset; fails past the end of the file.
    bool Seek(std::uint64_t offset);
    bool Skip(std::uint64_t bytes);
    // Moves by a signed offset from the current position; fails outside the file.
    bool SeekRelative(std::int64_t offset);

    bool ReadInt32(std::int32_t& value);
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    bool ReadInt32s(std::int32_t* values, std::size_t count);
    bool ReadFloats(float* values, std::size_t count);
    bool ReadDoubles(double* values, std::size_t count);
    bool ReadBytes(void* data, std::size_t count);

    // True when `count` items of `itemSize` bytes still fit in the file: the check to make
    // before allocating for a count read from the file.
    bool CanRead(std::uint64_t count, std::uint64_t itemSize) const;

    // Sticky: true once any read, seek or skip failed.
    bool Failed() const { return m_failed; }
    void ClearFailure() { m_failed = false; }

    // What the reader did since it was opened: reads and seeks made on the file and the
    // bytes read, so that tests and benchmarks can see the cost of an operation.
    std::uint64_t ReadCount() const { return m_reads; }
    std::uint64_t SeekCount() const { return m_seeks; }
    std::uint64_t BytesRead() const { return m_bytesRead; }

private:
    bool ReadRaw(void* data, std::size_t bytes);

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
    bool m_failed = false;
    std::uint64_t m_reads = 0;
    std::uint64_t m_seeks = 0;
    std::uint64_t m_bytesRead = 0;
};

// Builds little-endian binary content in memory, to be written with AtomicFileWriter.
class BinaryBuffer {
public:
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteFloats(const float* values, std::size_t count);
    void WriteBytes(const void* data, std::size_t count);
    const std::string& Data() const { return m_data; }
    std::string& Data() { return m_data; }

private:
    std::string m_data;
};

}
