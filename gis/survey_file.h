#pragma once
// A survey file loaded by its name: measured cross sections when the path contains "_mcs",
// else a topography database. Both become the "Scatter Points" cloud of data set 0.
#include <string>

class CFFOrva2d_eem;

namespace gis {

bool IsMeasuredSectionFile(const std::wstring& path);

// Reads the file with the manager's reader of its kind (which reports its own failures);
// true when it was taken for measured cross sections.
bool ReadSurveyFile(CFFOrva2d_eem& manager, const std::wstring& path);

}
