/*
 * Turns a frame's text into one flat array of reals, and binary records back into such text. Read
 * loads the whole file, tests its header and size before allocating, then walks the records in
 * order. A frame is exported by one AppendHeader followed by AppendRecord for each record, all
 * appending to the caller's string.
 */
#include "results_flow/record_text.h"

#include "datastore/file_scan.h"
#include "platform/little_endian.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace record_text {

bool Read(const std::wstring& path, std::size_t records, Contents& contents, std::wstring& error)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text)) {
        error = L"The file cannot be read.";
        return false;
    }
    orva::TokenScanner scan(text);
    double second = 0;
    int count = 0;
    if (!file_scan::Double(scan, contents.time) || !file_scan::Double(scan, second) || !file_scan::Int(scan, count)) {
        error = file_scan::AtLine(scan, L"the header needs a time, a real and an integer.");
        return false;
    }
    // Every value takes at least a character and a separator: a count the file cannot
    // hold is refused before anything is allocated.
    if (records > text.size() / (2 * kValuesPerRecord) + 1) {
        // A text of 1600 characters passes for up to 101 records; the extra one absorbs the
        // rounding of the division.
        error = L"The file holds fewer records than the mesh has record nodes.";
        return false;
    }
    // Ends the header line; otherwise the first skip in the loop would consume it and the index
    // line would be read as values.
    scan.SkipLine();
    contents.values.assign(records * kValuesPerRecord, 0.0);
    double* value = contents.values.data();
    for (std::size_t r = 0; r < records; ++r) {
        scan.SkipLine();  // the index line
        for (int k = 0; k < kValuesPerRecord; ++k, ++value)
            if (!file_scan::Double(scan, *value)) {
                // Contents then already holds the time and the values read so far, so it is usable
                // only after true.
                error = file_scan::AtLine(scan, scan.AtEnd() ? L"the file ends before the last record node."
                                                             : L"a record holds eight reals after its index line.");
                return false;
            }
        scan.SkipLine();
    }
    return true;
}

void AppendHeader(std::string& out, double time, double second)
{
    orva::AppendScientific(out, time, 8);
    out += '\t';
    orva::AppendScientific(out, second, 8);
    out += "\t0\n";
}

// `record` must hold 48 bytes: four integers at 0 to 15, then eight floats from 16.
void AppendRecord(std::string& out, const char* record)
{
    for (int k = 0; k < 4; ++k) {
        orva::AppendInt(out, orva::DecodeLittleEndian<std::int32_t>(record + 4 * k));
        out += k < 3 ? '\t' : '\n';
    }
    float v[kValuesPerRecord];
    for (int k = 0; k < kValuesPerRecord; ++k)
        v[k] = orva::DecodeLittleEndian<float>(record + 16 + 4 * k);
    orva::AppendScientificLine(out, {v[0], v[1], v[2]}, 8);
    orva::AppendScientificLine(out, {v[3], v[4], v[5], v[6], v[7]}, 8);
}

}
