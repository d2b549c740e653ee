#pragma once
// Large arrays (a million-node mesh, its fields, a file's text) made without paying one page
// fault per 4 KiB: their memory is asked to be backed by transparent huge pages before it
// is first written. What they hold is the same; only their first filling is faster.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orva {

// Asks the system to back the pages of [data, data + bytes) with huge pages where it can.
// Does nothing for small ranges or where the system offers no such pages.
void AdviseHugePages(void* data, std::size_t bytes);

// Makes the pages of [data, data + bytes) present and writable before a fill writes them
// all, half of them on a helper thread: the first filling of a large array is mostly the
// system clearing its new pages, which two cores do in about half the time. Only advice:
// where the system or a thread refuses, the pages are made on first write as before.
void PrefaultForFill(void* data, std::size_t bytes);
// Makes the pages of [data, data + bytes) present for reading (a mapped file's, from the
// file cache) in one call instead of one fault at a time. Only advice, as above.
void PrefaultForRead(const void* data, std::size_t bytes);

// Makes room for n elements in a fresh allocation advised for huge pages, when n elements
// are large enough to gain and the vector has less room; then `fill` writes them.
template <class T>
void ReserveLarge(std::vector<T>& v, std::size_t n)
{
    if (v.capacity() >= n || n * sizeof(T) < (std::size_t(1) << 21))
        return;
    std::vector<T>().swap(v);
    v.reserve(n);
    AdviseHugePages(v.data(), n * sizeof(T));
}

// v.assign(n, value) for large n.
template <class T>
void AssignLarge(std::vector<T>& v, std::size_t n, const T& value = T{})
{
    if (v.capacity() < n) {
        const T copy = value;  // value may live in v
        ReserveLarge(v, n);
        if (v.capacity() >= n)
            PrefaultForFill(v.data(), n * sizeof(T));
        v.assign(n, copy);
        return;
    }
    v.assign(n, value);
}

void ReserveLarge(std::string& text, std::size_t n);

// The machine's physical memory in bytes, 0 when the system does not tell.
std::uint64_t PhysicalMemoryBytes();

}  // namespace orva
