#pragma once
// Measured cross sections resampled on the mesh. Each surveyed section (a poly-line of the
// "Scatter Points" cloud) gets a "simulated" twin along the straight line from its first to
// its last point, with values interpolated from a bed field of the mesh, so that the XY
// plot can draw the measured bed beside the modelled one.
#include <functional>
#include <string>
#include <vector>

#include "datastore/point_cloud.h"

class CWareHouse;
class CWHStructuredMesh;

namespace gis {

// The bed fields a comparison samples, by code: 0 "Initial Bed Elevation", 1 "Bed
// Elevation", 2 "Flw Bed Elevation"; null for any other code.
inline constexpr int kCompareFieldCount = 3;
const wchar_t* CompareFieldName(int code);

// Twin k of every poly-line k of `cloud` (`twins` is made as long as the cloud's list):
// 2 I samples evenly spaced from the section's first point to its last, each that lies in
// a cell of `mesh` (closed cells: a sample on a grid line belongs to the first cell holding
// it) taking the inverse-distance mean of the cell's four corner `values` (weights
// 1 / (d + 1e-20)). A twin point's type is the number of in-mesh samples before it; a
// sample within 1e-10 of the previous point is not added but still counted. `values`
// holds one value per mesh node. `step` (may be empty) runs after each section.
void ResampleSections(const CWHUnStructuredMesh& cloud, const CWHStructuredMesh& mesh, const double* values,
                      std::vector<CWHPolyLine>& twins, const std::function<void()>& step = {});

}

// The simulated twins the view keeps, one per measured section.
class CMeasuredSections {
public:
    // `count` empty twins.
    explicit CMeasuredSections(int count);

    int Count() const { return static_cast<int>(m_twins.size()); }
    // Twin s, or null.
    const CWHPolyLine* Section(int s) const
    {
        return s >= 0 && s < Count() ? &m_twins[static_cast<std::size_t>(s)] : nullptr;
    }

    // Rebuilt from the "Scatter Points" cloud of data set 0 and the bed field `compareField`
    // of the project's mesh and field set (both named by `projectKey`), with the progress
    // "Interpolating CS ...". False, and nothing changed, when the cloud holds no sections
    // or the mesh or field is missing (or the field has fewer values than the mesh nodes).
    bool Interpolate(CWareHouse& wareHouse, const std::wstring& projectKey, int compareField);

private:
    std::vector<CWHPolyLine> m_twins;
};
