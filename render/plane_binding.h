#pragma once
// Where a mesh plane's drawn arrays come from, and the one place that points the plane at
// them. A plane names each of its sources (PlaneSources, kept by the plane): a structured
// mesh of data set 0 by name, a field of the case's field set by display name or a component
// of a vector field, the storm track of the case's parameter record. BindPlane turns the
// names into the plane's pointers, null where a source is missing or holds fewer values
// than the plane draws. Whatever replaces storage (a mesh edit, Undo, Restore, an extension,
// a load, a frame that re-creates fields, a re-read of parameter files) ends by binding the
// scene's planes again, so no plane is left drawing from an array that was freed.
#include <cstddef>
#include <string>
#include <vector>

class CGLRenderer;
class CGLStructuredMeshPlane;
class CWHDataSet;
class CWHFieldSet;
class CWHScalarField;
class CWHStructuredMesh;

// One per-node array by display name: a scalar field, or a component of a vector field (the
// component named `name`, else the one at `component`); `fallback` is a scalar field taken
// when the first is missing.
struct PlaneField {
    std::wstring name;
    std::wstring vector;
    int component = 0;
    std::wstring fallback;

    static PlaneField Scalar(std::wstring name, std::wstring fallback = {});
    static PlaneField Component(std::wstring vector, std::wstring name, int component = 0);
    bool IsNone() const { return name.empty() && vector.empty() && fallback.empty(); }
    bool operator==(const PlaneField&) const = default;
};

// A plane's sources; a source left empty binds nothing.
struct PlaneSources {
    std::wstring mesh;         // nodes and elements: a structured mesh of data set 0
    std::wstring elementMesh;  // the elements of this mesh instead (the moved banks share one)
    PlaneField values, z, depth, structureIndex;
    PlaneField u, v, w;
    bool stormTrack = false;  // the storm track of the case's parameter record

    // The two (or three) vector components drawn as arrows.
    void SetVectors(const std::wstring& x, const std::wstring& y, const std::wstring& z = {});
};

// Where the sources are found. The storm track is bound only by a store that carries it
// (`withTrack`); a store without it leaves the plane's track as the last full binding left
// it, and a null `trackSeries` unbinds it.
struct PlaneStore {
    CWHDataSet* data = nullptr;
    std::wstring fieldSet;  // the case's field set, named by the project key
    bool withTrack = false;
    CWHFieldSet* trackSeries = nullptr;
    // The flow fields of the field set (depth, velocity and shear, also of the 3D slices) are
    // those of results that are loaded. Without, they bind no dry area and no arrows: Run
    // Simulation's refresh drops the result states and leaves the fields.
    bool flowResultsLoaded = true;

    CWHFieldSet* Fields() const;
    CWHStructuredMesh* Mesh(const std::wstring& name) const;
};

// The field a source names in `fields`, or null.
CWHScalarField* ResolvePlaneField(const PlaneField& field, CWHFieldSet* fields);

// The plane's pointers made from its sources. `nodesMoved`: the mesh's nodes may have moved
// in place, so the cells' diagonals and sizes are derived again even from the same arrays.
void BindPlane(CGLStructuredMeshPlane& plane, const PlaneStore& store, bool nodesMoved = false);
// Every plane of every plane set of the scene.
void BindScenePlanes(CGLRenderer& renderer, const PlaneStore& store, bool nodesMoved = false);

// For tests: every array the plane draws from, with the number of entries it reads.
struct PlaneArray {
    std::string slot;
    const void* address = nullptr;
    std::size_t count = 0;
};
std::vector<PlaneArray> PlaneDrawnArrays(const CGLStructuredMeshPlane& plane);
