#pragma once
// The ".pdis" file of a case's point discharges: a parser that checks the whole file
// before anything is used, and its writer. Indices are 1-based in the file.
#include <string>
#include <string_view>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "datastore/node_string.h"

namespace boundary {

inline constexpr const wchar_t* kDischargeTime = L"POINT_DIS_TIME";
inline constexpr const wchar_t* kDischargeFlow = L"POINT_DIS_FLOW";
inline constexpr const wchar_t* kDischargeLoad = L"POINT_DIS_LOAD";

// One discharge as the file holds it (0-based indices); the three series have n values.
struct DischargeRecord {
    int type = 0;
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    int layerLow = 0, layerHigh = 0;
    std::vector<double> time, flow, load;
};

struct DischargeParse {
    std::vector<DischargeRecord> records;  // in file order
    int skipped = 0;                       // discharges outside the mesh, left out
    std::wstring error;
};

// False with `error` for a file that cannot be used (a type outside 0-3 among them).
bool ParsePointDischargeFile(std::string_view text, const MeshLimits& limits, DischargeParse& out);

// The file's text for the discharges of the set, head first; the layers are written in 3D.
std::string FormatPointDischargeFile(const CWHBndNodeStringSet& set, bool threeD);

}
