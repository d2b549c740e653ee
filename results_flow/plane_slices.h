#pragma once
// What the 3D result readers share: the names of the plane fields, the per-layer vector
// fields that hold a result while it is sliced, the memory check before a load and the
// range table of the 3D variables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CWHFieldSet;
class CWHScalarField;
class CWHVectorField;

namespace plane_slices {

enum Family : int { kHorizontal, kAlongI, kAlongJ };

// variable + "_IJ_" + k, "_KI_" + j or "_JK_" + i.
std::wstring PlaneName(const std::wstring& variable, Family family, int index);

// Entries of CGlobalData::m_range3dMin and m_range3dMax.
enum RangeEntry : int {
    kRangeSurface, kRangeDepth, kRangeU, kRangeV, kRangeW, kRangeSpeed, kRangeXShear, kRangeYShear, kRangeZShear,
    kRangeShear, kRangeEddy, kRangePressure, kRangeConcentration, kRangeBed, kRangeTemperature, kRangeCount
};
void SetRangeEntry(int entry, double minimum, double maximum);

// The mesh of the case and its level count; false when there is no 3D mesh to slice.
struct Dimensions {
    int ni = 0;
    int nj = 0;
    int levels = 0;
};
bool MeshDimensions(const CFFOrva2d_eem& manager, Dimensions& d);

// Node indices n = i + I*j that carry a record (every type but the inactive code), in
// record order.
std::vector<int> RecordNodes(const CFFOrva2d_eem& manager);

// Whether `bytes` more fit in the machine's memory; tells the user when they do not.
bool FitsInMemory(std::uint64_t bytes, const std::wstring& what);

// A per-layer vector field: `levels` components of `planeValues` values each, removed
// first by name so every operation starts from zeros.
CWHVectorField* FreshLayerField(CWHFieldSet& set, const std::wstring& name, int id, int levels, int ni, int nj,
                                int classes = 1);

// The values of the per-layer field's components, one I x J array per level (null where a
// component holds fewer than `values`), for CFFOrva2d_eem::PlaneVariable.
std::vector<const double*> LevelValues(const CWHVectorField* layers, int levels, std::size_t values);

// The plane field of that name as a field just added (zeros, empty ranges, time 0), ready
// to be filled: a field of the same id and dimensions is reset in place, so that a frame
// read that replaces thousands of planes does not rebuild the field set's position index
// for each; any other is removed and added afresh.
CWHScalarField* FreshPlane(CWHFieldSet& set, const std::wstring& name, int id, int a, int b);
// FreshPlane for a caller that writes every value (CWHScalarField::FillValues): a field
// reset in place keeps its old values instead of being zeroed first.
CWHScalarField* PlaneToFill(CWHFieldSet& set, const std::wstring& name, int id, int a, int b);
// The same for a plane already looked up by that name (`found`, null when none was found).
CWHScalarField* PlaneToFill(CWHFieldSet& set, CWHScalarField* found, const std::wstring& name, int id, int a, int b);
// The same for a class vector of `classes` components of a x b values.
CWHVectorField* FreshClassPlane(CWHFieldSet& set, const std::wstring& name, int id, int classes, int a, int b);

// Sets the display range of every plane field of the variable (scalar planes, or every
// component of class-vector planes).
void SetPlaneDisplayRanges(CWHFieldSet& set, const std::wstring& variable, const Dimensions& d, double minimum,
                           double maximum, bool classVector = false);

// The minimum and maximum of a field's values.
void ValueRange(const CWHScalarField& field, double& minimum, double& maximum);

}
