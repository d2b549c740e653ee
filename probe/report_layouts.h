#pragma once
// The columns of the probe reports as data: for each report (mesh line, station-file
// section, picked polyline) and data source, the header names and the row values. The
// header and the row are separate lists because the reports do not always pair them
// (the station rows end with a distance that has no name, some rows stop before the
// header does).
#include <string>
#include <vector>

class CGlobalData;

namespace probe {

enum class ReportKind { Line, Station, Polyline };

enum class ReportValueKind {
    X,         // the node's or sample's x
    Y,
    NodeZ,     // the mesh bed (node z)
    Field,     // a scalar field
    Component, // component `component` of a vector field
    Depth,     // max("Water Surface" - "Flw Bed Elevation", 0), node by node
    Distance,  // from the section's first end point
};

struct ReportValue {
    ReportValueKind kind = ReportValueKind::Field;
    std::wstring field;
    int component = 0;
};

struct ReportLayout {
    std::vector<std::wstring> headers;
    std::vector<ReportValue> values;
    bool headerTrailingTab = false;  // a TAB after every name, the last one too
    bool rowTrailingTab = false;     // a TAB after every value, the last one too
    bool blankLineAfterHeader = false;
    bool fluxLine = false;           // a "Flow Flux = " line is written
    bool accumulateFlux = false;     // and it sums the discharge (else it shows 0)
};

// The layout of `source` (0 to 8) for the report; false for a source without one.
// `planePosition` is the 1-based IJ plane of the 3D kind.
bool ReportLayoutOf(ReportKind report, int source, const CGlobalData& g, int planePosition, ReportLayout& layout);

}
