#pragma once
// The record layout shared by the wave and coastal sediment result texts: a header line of
// a time, a real and an integer, then per record node an index line (skipped whole,
// whatever its length) and eight reals, which may be spread over lines; the rest of the
// eighth value's line is skipped. The whole file is read and checked before a reader
// stores anything, so a short or damaged file leaves the fields as they were.
#include <cstdint>
#include <string>
#include <vector>

namespace record_text {

inline constexpr int kValuesPerRecord = 8;

struct Contents {
    double time = 0;
    std::vector<double> values;  // kValuesPerRecord per record, in record order
};

// Reads `records` records. False, with `error` telling where the file went wrong, when the
// file cannot be read, lacks its header or ends before the last record's eighth value.
bool Read(const std::wstring& path, std::size_t records, Contents& contents, std::wstring& error);

// The frame exports' lines, reals in scientific notation with 8 decimals, TAB-separated:
// the header line (time, second value, 0) and a record's three lines (the four integers,
// the first three values, the other five).
void AppendHeader(std::string& out, double time, double second);
void AppendRecord(std::string& out, const char* record);

}
