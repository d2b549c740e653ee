/*
 * Compresses a strip by sending the code of the longest string already in the table, then adding
 * that string plus the next byte as a new entry. The table is an open-addressed hash from a prefix
 * code and a byte to a code. An encoder can be reused for strip after strip, but its table is
 * shared state, so each thread needs its own.
 */
#include "gis/tiff_lzw.h"

#include <algorithm>

namespace gis {

namespace {

constexpr int kClear = 256, kEndOfInformation = 257, kFirstCode = 258;
constexpr int kMinBits = 9, kMaxBits = 12;
constexpr int kLastCode = (1 << kMaxBits) - 1;

class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : m_out(out) {}
    void Put(int code, int bits)
    {
        // At most 7 bits are left over from the call before, so with a 12-bit code 19 bits are in
        // use and the 32-bit store cannot overflow.
        m_data = (m_data << bits) | static_cast<std::uint32_t>(code);
        m_bits += bits;
        while (m_bits >= 8) {
            m_bits -= 8;
            m_out.push_back(static_cast<unsigned char>(m_data >> m_bits));
        }
        m_data &= (1u << m_bits) - 1;
    }
    void Finish()
    {
        if (m_bits > 0)
            m_out.push_back(static_cast<unsigned char>(m_data << (8 - m_bits)));
    }

private:
    std::vector<unsigned char>& m_out;
    std::uint32_t m_data = 0;
    int m_bits = 0;
};

}

CTiffLzwEncoder::CTiffLzwEncoder() : m_stamp(kHashSize, 0), m_key(kHashSize, 0), m_code(kHashSize, 0) {}

void CTiffLzwEncoder::ClearTable()
{
    // Raising the generation empties the table without touching its slots. Only when the counter
    // wraps to 0 are the stamps really cleared, as old ones could then match again.
    if (++m_generation == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_generation = 1;
    }
}

int CTiffLzwEncoder::Find(int prefix, int c) const
{
    const std::int32_t key = prefix << 8 | c;
    // Probing stops at the first slot of an older generation. One always exists, because a Clear
    // comes long before the entries could fill the slots.
    for (std::size_t h = static_cast<std::size_t>((c << 12) ^ prefix) % kHashSize;; h = (h + 1) % kHashSize) {
        if (m_stamp[h] != m_generation)
            return -1;
        if (m_key[h] == key)
            return m_code[h];
    }
}

void CTiffLzwEncoder::Add(int prefix, int c, int code)
{
    std::size_t h = static_cast<std::size_t>((c << 12) ^ prefix) % kHashSize;
    while (m_stamp[h] == m_generation)
        h = (h + 1) % kHashSize;
    m_stamp[h] = m_generation;
    m_key[h] = prefix << 8 | c;
    m_code[h] = static_cast<std::uint16_t>(code);
}

void CTiffLzwEncoder::Encode(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out)
{
    out.clear();
    out.reserve(size / 2 + 16);
    BitWriter bits(out);
    int width = kMinBits, next = kFirstCode;
    // After each new entry: a full table starts again after a Clear at the current width,
    // else the width grows once the next code needs it.
    auto entryAdded = [&](bool reset) {
        // Codes 258 to 4093 are given out before the Clear. Below that, the width grows when next
        // reaches 512, 1024 or 2048, the first values that no longer fit.
        if (next == kLastCode - 1) {
            bits.Put(kClear, width);
            if (reset)
                ClearTable();
            next = kFirstCode;
            width = kMinBits;
        } else if (next > (1 << width) - 1) {
            ++width;
        }
    };
    ClearTable();
    bits.Put(kClear, width);
    if (size > 0) {
        int prefix = data[0];
        for (std::size_t k = 1; k < size; ++k) {
            const int c = data[k];
            if (const int found = Find(prefix, c); found >= 0) {
                prefix = found;
                continue;
            }
            bits.Put(prefix, width);
            Add(prefix, c, next++);
            prefix = c;
            entryAdded(true);
        }
        // The decoder adds an entry for the last code too, and reads EOI at the width that gives.
        bits.Put(prefix, width);
        ++next;
        // No lookup follows, so the table may stay as it is; only the width for the end code
        // matters.
        entryAdded(false);
    }
    bits.Put(kEndOfInformation, width);
    bits.Finish();
}

}
