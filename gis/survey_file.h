#pragma once
// A survey file loaded by its name: measured cross sections when the path contains "_mcs",
// a DEM when the name ends in ".asc" (what the DEM import stores as the project's scatter
// points), else a topography database. The first two become the "Scatter Points" cloud of
// data set 0, the DEM its mesh of id 1000.
#include <string>

class CFFOrva2d_eem;

namespace gis {

enum class SurveyKind { ScatterPoints, MeasuredSections, Dem };

bool IsMeasuredSectionFile(const std::wstring& path);
bool IsDemFile(const std::wstring& path);
SurveyKind SurveyKindOf(const std::wstring& path);

// Reads the file with the manager's reader of its kind (which reports its own failures);
// the kind it was taken for.
SurveyKind ReadSurveyFile(CFFOrva2d_eem& manager, const std::wstring& path);

}
