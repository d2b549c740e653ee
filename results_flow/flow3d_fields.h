#pragma once
// What the 3D flow result file and the 3D flow history share: the seven depth-averaged
// fields with their result field slots, the seven per-layer variables in the variable
// order of the planes, and the running ranges of both.
#include <array>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "results_flow/plane_slices.h"

class CWHScalarField;
class CWHVectorField;

namespace flow3d {

// Depth-averaged fields, in the order they are added.
enum Averaged : int { kSurface, kDepth, kBed, kXShear, kYShear, kZShear, kShear, kAveragedCount };
// Per-layer variables, in the variable order of the planes.
enum Layer : int { kU, kV, kW, kSpeed, kEddy, kPressure, kConcentration, kLayerCount };

extern const wchar_t* const kAveragedName[kAveragedCount];
extern const int kAveragedSlot[kAveragedCount];
extern const wchar_t* const kLayerName[kLayerCount];

using Span = ValueSpan;

// The fields one operation fills: the depth-averaged fields re-created (or, for a frame
// read, found through their slots); the per-layer values go to a plane_slices::PlaneWriter
// node by node, variables in the order of kLayerName.
struct Fields {
    std::array<CWHScalarField*, kAveragedCount> averaged{};

    // Removes and adds the depth-averaged fields, stores their slots and sets their time.
    void RecreateAveraged(CFFOrva2d_eem& manager, int ni, int nj, double time);
    // The depth-averaged fields of the slots; false when one is missing.
    bool FindAveraged(CFFOrva2d_eem& manager);
};

// The per-layer variables' names, for the plane writer.
std::vector<std::wstring> LayerNames();
// u, v, w, the magnitude, eddy viscosity, pressure and 0 of level k into a node's values
// for the plane writer (values[v L + k]).
inline void StoreLevel(double* values, int levels, int k, const std::array<double, kLayerCount>& level)
{
    for (std::size_t v = 0; v < kLayerCount; ++v)
        values[v * static_cast<std::size_t>(levels) + static_cast<std::size_t>(k)] = level[v];
}

// Stores the five trailer values of a node (surface, bed, x, y, z shear stress) with the
// depth and the total shear stress into the depth-averaged fields.
void StoreTrailer(const Fields& fields, int n, double surface, double bed, double xs, double ys, double zs,
                  double depth, double shear);

// Range table entries 0, 1, 6, 7, 8, 9 and 13 from the data ranges of the depth-averaged
// fields.
void StoreAveragedRanges(const Fields& fields);
// Range table entries 2, 3, 4, 5, 10, 11 and 12 from the spans of the per-layer variables.
void StoreLayerRanges(const std::array<Span, kLayerCount>& spans);

// Widens the z limits of the scene.
void WidenScene(double z);

// The bytes the planes of a 3D flow result take: 21 x L x I x J doubles.
std::uint64_t PlaneBytes(const plane_slices::Dimensions& d);

}
