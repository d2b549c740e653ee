#pragma once
// The ".nsg" file of a case's boundary strings: its layout, a reader that checks the
// whole file before anything is used, and its writer. Indices are 0-based as in memory.
#include <string>
#include <string_view>
#include <vector>

#include "datastore/node_string.h"

namespace boundary {

// Which lines follow a string's head line, by kind, flow type and sediment type.
struct ConditionLayout {
    enum Flow { kNoFlowLine, kAngleValue, kAngleOnly, kAngleName };
    enum File { kInletFile, kBedLoadFile, kSuspendedLoadFile, kWaterLevelFile };
    Flow flow = kNoFlowLine;
    File flowFile = kInletFile;  // for kAngleName
    bool tidalFlag = false;      // a line with the tidal-effects flag after the flow line
    File sediment[2] = {kBedLoadFile, kSuspendedLoadFile};
    int sedimentCount = 0;
};
ConditionLayout LayoutOf(int kind, int flowType, int sedimentType);

// True for the hybrid kind's form: i1 = i2 = -1 with j1 < 0 or j2 < 0.
inline bool HasExplicitNodeList(int i1, int i2, int j1, int j2)
{
    return i1 == -1 && i2 == -1 && (j1 < 0 || j2 < 0);
}

// One string as the file holds it.
struct BoundaryRecord {
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    int kind = 0, flowType = 0, sedimentType = 0;
    bool hasList = false;
    std::vector<CWHNodeListEntry> nodeList;
    double angle = 0.0;
    double value = CWHBndNodeString::kNotGiven;
    int option = 0;
    std::wstring files[4];  // by ConditionLayout::File
};

// What the file's indices are checked against.
struct MeshLimits {
    int ni = 0, nj = 0;
    int nodeCount = 0, elementCount = 0;
};

// Reads the whole file; false with "Line N: ..." in `error` on the first fault. An empty
// file holds no strings.
bool ParseBoundaryConditionFile(std::string_view text, const MeshLimits& limits, std::vector<BoundaryRecord>& records,
                                std::wstring& error);

// The file's text for the strings of the set, head first.
std::string FormatBoundaryConditionFile(const CWHBndNodeStringSet& set);

// A name line as the reader keeps it: at most 200 characters, split at blanks and TABs and
// joined with single blanks.
std::wstring CollapseName(std::string_view line);

}
