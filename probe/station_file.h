#pragma once
// The cross-section station file: a section count N, then N records of an identifier and
// the two end points (x1, y1, x2, y2) of a straight section, separated by white space.
#include <string>
#include <string_view>
#include <vector>

namespace probe {

struct StationSection {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct StationFile {
    long long declared = 0;  // N as written; 0 when it cannot be read or is negative
    std::vector<StationSection> sections;  // the whole records read, at most N
    bool Complete() const { return static_cast<long long>(sections.size()) == declared; }
};

// Reads up to N records, stopping at the first that does not read whole. N is never
// trusted for an allocation: no more records are kept than the text can hold.
StationFile ParseStationFile(std::string_view text);

}
