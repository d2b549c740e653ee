#pragma once
// What the sediment result file, the sediment history and its exports share: the fields
// and their result field slots, the component entries behind the bed file's, the
// transport pairs a mode holds and the ranges kept while a file or frame is read.
#include <array>
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CWHScalarField;

namespace sediment_fields {

// Result field slots of the five scalars (the ids they are added with) and of the flow
// result's bed elevation.
enum Slot : int {
    kBedElevation = 19,
    kBedChange = 20,
    kD50 = 21,
    kSuspended = 22,
    kBedLoad = 23,
    kFlowBed = 25,
};

// Mode 1 or 4: bed load only; 2, 5 or 6: suspended load only; any other: both.
inline bool HasBedLoadPair(int mode) { return mode != 2 && mode != 5 && mode != 6; }
inline bool HasSuspendedLoadPair(int mode) { return mode != 1 && mode != 4; }
inline int PairCount(int mode) { return (HasBedLoadPair(mode) ? 1 : 0) + (HasSuspendedLoadPair(mode) ? 1 : 0); }

// The bed file of a sediment result or history: the project's base name with ".bed" in
// the file's folder. False when its first line holds no value (or it cannot be read).
bool BedFileHasValues(const std::wstring& resultPath, std::wstring& bedPath);

// The fields of a sediment result on the current mesh, fetched once per file or frame.
struct Fields {
    // Bed elevation, bed change, median grain size, suspended-load concentration, bed-load
    // transport rate: slots 19 to 23.
    std::array<CWHScalarField*, 5> scalar{};
    CWHScalarField* flowBed = nullptr;     // "Flw Bed Elevation", or null
    CWHScalarField* initialBed = nullptr;  // "Initial Bed Elevation", or null
    // C components each.
    std::vector<CWHScalarField*> composition, bedLoadFractions, suspendedFractions, fractionalChanges;
    // What no field shows but a saved result writes back: per layer k of the L its
    // thickness and C fractions as read (entry k (1 + C) + 0 .. C), and the double and C
    // values of record 2 of each pair (1 + C). Empty when the fields are not there.
    std::vector<CWHScalarField*> layers, bedLoadSecond, suspendedSecond;

    // The base of a node's bed elevation: the flow result's bed where there is one, else
    // the initial bed.
    double BedBase(int node) const;
    // Every component field, for ranges and time stamps.
    template <class Fn>
    void ForEachComponent(Fn fn) const
    {
        for (const auto* list : {&composition, &bedLoadFractions, &suspendedFractions, &fractionalChanges})
            for (CWHScalarField* f : *list)
                fn(f);
    }
};

// Makes sure the sediment fields exist on the current mesh with C components: when "Bed
// Elevation" of the mesh's dimensions and the four vectors with C components exist they
// stay, otherwise they are made afresh. Then binds slots 19 to 23 and 25, fills the
// component entries, names, labels and stamps every field with the time. False without a
// current mesh.
bool Ensure(CFFOrva2d_eem& manager, int classes, double time, Fields& fields);

// Binds the fields that exist, without making any: the exports store into these.
Fields Bound(CFFOrva2d_eem& manager, int classes);

// Ranges kept per field: the five scalars (entry 0 the bed base), then the components
// in the order of Fields::ForEachComponent.
struct Ranges;

// The values of one record node; the class arrays hold C values, the transport arrays
// only when their pair is present. `layers` holds L (1 + C) values (each layer's thickness
// and fractions), the second records 1 + C each; null where the source has none.
struct NodeValues {
    const double* composition = nullptr;  // layer 1
    double d50 = 0, change = 0;
    const double* fractionalChanges = nullptr;
    bool hasBedLoad = false, hasSuspended = false;
    double bedLoad = 0, suspended = 0;
    const double* bedLoadFractions = nullptr;
    const double* suspendedFractions = nullptr;
    const double* layers = nullptr;
    const double* bedLoadSecond = nullptr;
    const double* suspendedSecond = nullptr;
};
// Stores the node's values with the value setter (the bed elevation from its base plus
// the change, unless the flow result's bed is there) and widens the ranges, the bed
// elevation's entry by its base.
void Store(const Fields& fields, int node, const NodeValues& values, Ranges& ranges);

struct Ranges {
    explicit Ranges(int classes);
    void Widen(std::size_t entry, double v)
    {
        if (v < minimum[entry])
            minimum[entry] = v;
        if (v > maximum[entry])
            maximum[entry] = v;
    }
    std::vector<double> minimum, maximum;
};

}
