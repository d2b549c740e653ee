#pragma once
// A little-endian value from bytes in memory: the frame readers read a frame whole and
// decode its records from the buffer.
#include <bit>
#include <cstring>
#include <utility>

namespace orva {

template <class T>
T DecodeLittleEndian(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        unsigned char b[sizeof(T)];
        std::memcpy(b, &value, sizeof(T));
        for (std::size_t k = 0; k < sizeof(T) / 2; ++k)
            std::swap(b[k], b[sizeof(T) - 1 - k]);
        std::memcpy(&value, b, sizeof(T));
    }
    return value;
}

}
