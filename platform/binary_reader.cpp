/*
 * Reads little-endian numbers from a regular file and builds the same byte format in memory. The
 * typed reads check their count with CanRead, fetch the bytes through ReadRaw and then turn them
 * into host order in place; the writes append to a string through the mirror helper. The size
 * measured by Open bounds each read and seek, and m_pos is kept in step with the stream. A failure
 * sets m_failed, but later calls do not consult it, so a caller can run several reads and ask once
 * at the end.
 */
#include "platform/binary_reader.h"

#include <bit>
#include <cstring>
#include <utility>

#include "platform/regular_file.h"

namespace orva {

namespace {

// The conversion knows only "leave as is" and "reverse all bytes", so a host with a mixed byte
// order must not compile.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// Reversing bytes undoes itself, so the same function serves reading and writing. The file bytes
// 01 00 00 00 mean 1; a big-endian host loads them as 0x01000000 and the swap gives 1 again.
template <class T>
void FromLittleEndian(T* values, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char bytes[sizeof(T)];
            std::memcpy(bytes, &values[i], sizeof(T));
            for (std::size_t k = 0; k < sizeof(T) / 2; ++k)
                std::swap(bytes[k], bytes[sizeof(T) - 1 - k]);
            std::memcpy(&values[i], bytes, sizeof(T));
        }
    } else {
        (void)values;
        (void)count;
    }
}

template <class T>
void AppendLittleEndian(std::string& out, const T* values, std::size_t count)
{
    std::size_t start = out.size();
    out.resize(start + count * sizeof(T));
    std::memcpy(out.data() + start, values, count * sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        FromLittleEndian(reinterpret_cast<T*>(out.data() + start), count);
}

}

BinaryReader::~BinaryReader()
{
    Close();
}

// The handle is taken out of `other`, so only one of the two objects closes it; reads on the
// moved-from reader then fail.
BinaryReader::BinaryReader(BinaryReader&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)),
      m_path(std::move(other.m_path)),
      m_size(other.m_size),
      m_pos(other.m_pos),
      m_failed(other.m_failed),
      m_reads(other.m_reads),
      m_seeks(other.m_seeks),
      m_bytesRead(other.m_bytesRead)
{
}

BinaryReader& BinaryReader::operator=(BinaryReader&& other) noexcept
{
    // Without this test a move onto itself would close the very file it should keep.
    if (this != &other) {
        Close();
        m_file = std::exchange(other.m_file, nullptr);
        m_path = std::move(other.m_path);
        m_size = other.m_size;
        m_pos = other.m_pos;
        m_failed = other.m_failed;
        m_reads = other.m_reads;
        m_seeks = other.m_seeks;
        m_bytesRead = other.m_bytesRead;
    }
    return *this;
}

// The previous file is closed first, even when the new one cannot be opened. The counters are
// reset last, so the two seeks that measure the size are not counted.
bool BinaryReader::Open(const std::string& path)
{
    Close();
    m_file = OpenRegularFileStream(path).release();
    if (!m_file) {
        m_failed = true;
        return false;
    }
    m_path = path;
    if (fseeko(m_file, 0, SEEK_END) != 0) {
        Close();
        m_failed = true;
        return false;
    }
    off_t size = ftello(m_file);
    // ftello reports failure as -1, which the unsigned cast below would turn into a huge size that
    // lets every bounds check pass.
    if (size < 0 || fseeko(m_file, 0, SEEK_SET) != 0) {
        Close();
        m_failed = true;
        return false;
    }
    m_size = static_cast<std::uint64_t>(size);
    m_pos = 0;
    m_failed = false;
    m_reads = m_seeks = m_bytesRead = 0;
    return true;
}

// With size and position at 0, Remaining() is 0. The path, the failure flag and the counters stay
// readable after closing.
void BinaryReader::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_size = 0;
    m_pos = 0;
}

bool BinaryReader::Seek(std::uint64_t offset)
{
    // An offset equal to m_size is allowed: it is the end of the file, where only empty reads
    // succeed.
    if (!m_file || offset > m_size || fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        m_failed = true;
        return false;
    }
    m_pos = offset;
    ++m_seeks;
    return true;
}

bool BinaryReader::SeekRelative(std::int64_t offset)
{
    // The smallest int64 has no positive counterpart, so the distance is built as -(offset + 1)
    // and the missing 1 is added after the cast. For -3 that is 2 + 1 = 3.
    if (offset < 0 ? static_cast<std::uint64_t>(-(offset + 1)) + 1 > m_pos : static_cast<std::uint64_t>(offset) > Remaining()) {
        m_failed = true;
        return false;
    }
    return Seek(offset < 0 ? m_pos - (static_cast<std::uint64_t>(-(offset + 1)) + 1) : m_pos + static_cast<std::uint64_t>(offset));
}

bool BinaryReader::Skip(std::uint64_t bytes)
{
    // Compared with what remains, because m_pos + bytes could wrap around for a huge count.
    if (bytes > Remaining()) {
        m_failed = true;
        return false;
    }
    return Seek(m_pos + bytes);
}

bool BinaryReader::CanRead(std::uint64_t count, std::uint64_t itemSize) const
{
    if (!m_file)
        return false;
    if (itemSize == 0)
        return true;
    // Dividing avoids a product that could overflow for a damaged count. With 10 bytes left and
    // items of 4, 10 / 4 = 2, so 2 items fit and 3 do not.
    return count <= Remaining() / itemSize;
}

bool BinaryReader::ReadRaw(void* data, std::size_t bytes)
{
    if (!m_file || bytes > Remaining()) {
        m_failed = true;
        return false;
    }
    // An empty read needs an open file but touches neither the stream nor the counters.
    if (bytes == 0)
        return true;
    if (std::fread(data, 1, bytes, m_file) != bytes) {
        m_failed = true;
        // The stream position is unknown after a short read; put it back where it was.
        fseeko(m_file, static_cast<off_t>(m_pos), SEEK_SET);
        return false;
    }
    m_pos += bytes;
    ++m_reads;
    m_bytesRead += bytes;
    return true;
}

bool BinaryReader::ReadBytes(void* data, std::size_t count)
{
    return ReadRaw(data, count);
}

bool BinaryReader::ReadInt32(std::int32_t& value)
{
    return ReadInt32s(&value, 1);
}

bool BinaryReader::ReadFloat(float& value)
{
    return ReadFloats(&value, 1);
}

bool BinaryReader::ReadDouble(double& value)
{
    return ReadDoubles(&value, 1);
}

// Each array read goes through a temporary check first so a short read never leaves a
// half-filled destination.
bool BinaryReader::ReadInt32s(std::int32_t* values, std::size_t count)
{
    if (!CanRead(count, sizeof(std::int32_t))) {
        m_failed = true;
        return false;
    }
    if (!ReadRaw(values, count * sizeof(std::int32_t)))
        return false;
    FromLittleEndian(values, count);
    return true;
}

bool BinaryReader::ReadFloats(float* values, std::size_t count)
{
    if (!CanRead(count, sizeof(float))) {
        m_failed = true;
        return false;
    }
    if (!ReadRaw(values, count * sizeof(float)))
        return false;
    FromLittleEndian(values, count);
    return true;
}

bool BinaryReader::ReadDoubles(double* values, std::size_t count)
{
    if (!CanRead(count, sizeof(double))) {
        m_failed = true;
        return false;
    }
    if (!ReadRaw(values, count * sizeof(double)))
        return false;
    FromLittleEndian(values, count);
    return true;
}

void BinaryBuffer::WriteInt32(std::int32_t value)
{
    AppendLittleEndian(m_data, &value, 1);
}

void BinaryBuffer::WriteFloat(float value)
{
    AppendLittleEndian(m_data, &value, 1);
}

void BinaryBuffer::WriteDouble(double value)
{
    AppendLittleEndian(m_data, &value, 1);
}

void BinaryBuffer::WriteFloats(const float* values, std::size_t count)
{
    AppendLittleEndian(m_data, values, count);
}

// Bytes go in exactly as given; unlike the typed writes there is no byte order conversion.
void BinaryBuffer::WriteBytes(const void* data, std::size_t count)
{
    m_data.append(static_cast<const char*>(data), count);
}

}
