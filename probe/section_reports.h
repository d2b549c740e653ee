#pragma once
// Reports across the mesh between its nodes: the sections of a station file, each sampled
// at evenly spaced points, and the polyline picked in the view, sampled segment by
// segment. Values come from the four corners of the cell holding each sample; for flow
// results the discharge through each section (or the whole polyline) is written too.
#include <string>
#include <vector>

#include "probe/line_reports.h"
#include "probe/station_file.h"

namespace probe {

// Samples per station section: max(40, 2 * Imax).
int StationSampleCount(int nI);

// The station report of the sections read from the station file at `stationPath`. A file
// that held fewer sections than it declared gives the report of those it held and the
// message saying so. False, with the message shown, when the report could not be written.
bool WriteStationReport(const std::wstring& reportPath, const StationFile& stations, const std::wstring& stationPath,
                        const ReportContext& context);

// A polyline point in drawing coordinates (mesh coordinates minus the world origin) with
// the number of samples the user asked for between the previous point and this one.
struct PolylinePoint {
    double x = 0, y = 0;
    int sampleCount = 0;
};

bool WritePolylineReport(const std::wstring& reportPath, const std::vector<PolylinePoint>& points, double originX,
                         double originY, const ReportContext& context);

}
