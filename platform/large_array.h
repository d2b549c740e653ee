#pragma once
// Large arrays (a million-node mesh, its fields, a file's text) made in fresh memory whose
// pages are made before a fill writes them, on two cores. What they hold is the same; only
// their first filling is faster. They take ordinary pages, never asked-for huge pages: where
// the machine's memory is backed lazily (a virtual machine), the system clears a fresh huge
// page several times slower than it makes the same bytes of ordinary pages, and a huge page
// asked for may stall on compaction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace orva {

// Makes the pages of [data, data + bytes) present and writable before a fill writes them
// all, half of them on a helper thread: the first filling of a large array is mostly the
// system clearing its new pages, which two cores do in about half the time. Only advice:
// where the system or a thread refuses, the pages are made on first write as before.
void PrefaultForFill(void* data, std::size_t bytes);
// The same on this thread alone, whatever the size: for a caller that spreads several
// arrays' pages over threads of its own.
void PrefaultForFillHere(void* data, std::size_t bytes);
// Makes the pages of [data, data + bytes) present for reading (a mapped file's, from the
// file cache) in one call instead of one fault at a time. Only advice, as above.
void PrefaultForRead(const void* data, std::size_t bytes);

// Makes room for n elements in a fresh allocation (the old one given back first, so the two
// are never held together), when n elements are large and the vector has less room.
template <class T>
void ReserveLarge(std::vector<T>& v, std::size_t n)
{
    if (v.capacity() >= n || n * sizeof(T) < (std::size_t(1) << 21))
        return;
    std::vector<T>().swap(v);
    v.reserve(n);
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

// Sets the C library's allocator of the whole process (the toolkit's, the GL library's and
// every other library's blocks too) for a program that makes and frees large arrays. Called
// once, first thing in main (the program's, and that of a test or benchmark program that
// should allocate as the program does), before any other thread exists:
// - blocks up to 32 MB come from its heap, and up to 64 MB freed at its top stay there: a
//   software rasterizer allocates and frees its vertex uploads and bins of tens of MB at
//   every draw, and with the start-up thresholds each draw maps them and faults them in
//   afresh (a tenth of a large draw). These are the thresholds the allocator moves to by
//   itself after the first large block is freed.
// - the heap grows 64 MB at a time: each growth takes the address space's lock, which the
//   threads reading a large file beside the window's making hold in turn (making and
//   releasing pages), and the window's thread waited for it a few KB of the frame's objects
//   at a time (the wait is timed at the start of a large mesh in bench/real_program.cpp).
// What changes for every allocation of the process: blocks up to 32 MB are reused from the
// heap rather than mapped fresh, and up to 64 MB of freed memory stays with the process.
void SetAllocatorForLargeArrays();

// Makes `bytes` (up to 96 MB) of this thread's heap ready beside the caller, for a large
// first picture: the blocks are taken from the heap here, and a helper thread makes their
// pages and gives them back. The software rasterizer takes its vertex and bin buffers of
// that first picture from the same heap, and otherwise makes each page at its first write
// on the window's thread (some 100 bytes a node). The helper is returned, to be kept by its
// owner and joined when that goes (an empty thread when there was nothing to do).
[[nodiscard]] std::jthread PrepareHeapBeside(std::size_t bytes);

// The machine's physical memory in bytes, 0 when the system does not tell.
std::uint64_t PhysicalMemoryBytes();

}  // namespace orva
