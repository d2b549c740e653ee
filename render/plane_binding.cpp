#include "render/plane_binding.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"

PlaneField PlaneField::Scalar(std::wstring name, std::wstring fallback)
{
    PlaneField f;
    f.name = std::move(name);
    f.fallback = std::move(fallback);
    return f;
}

PlaneField PlaneField::Component(std::wstring vector, std::wstring name, int component)
{
    PlaneField f;
    f.vector = std::move(vector);
    f.name = std::move(name);
    f.component = component;
    return f;
}

void PlaneSources::SetVectors(const std::wstring& x, const std::wstring& y, const std::wstring& zName)
{
    u = PlaneField::Scalar(x);
    v = PlaneField::Scalar(y);
    w = zName.empty() ? PlaneField() : PlaneField::Scalar(zName);
}

// Lookups that leave the lists in their order: binding is no use of a field.
template <class List>
auto* Peek(List& list, const std::wstring& name)
{
    using T = std::remove_cvref_t<decltype(*list.Peek(name))>;
    return const_cast<T*>(list.Peek(name));
}

CWHFieldSet* PlaneStore::Fields() const
{
    return data && !fieldSet.empty() ? Peek(data->FieldSets(), fieldSet) : nullptr;
}

CWHStructuredMesh* PlaneStore::Mesh(const std::wstring& name) const
{
    return data && !name.empty() ? Peek(data->StructuredMeshes(), name) : nullptr;
}

CWHScalarField* ResolvePlaneField(const PlaneField& field, CWHFieldSet* fields)
{
    if (!fields || field.IsNone())
        return nullptr;
    CWHScalarField* found = nullptr;
    if (!field.vector.empty()) {
        if (CWHVectorField* vector = Peek(fields->Vectors(), field.vector)) {
            // GetComponent answers component 0 for a name it does not hold.
            for (int c = 0; c < vector->GetComponentCount() && !field.name.empty(); ++c)
                if (CWHScalarField* named = vector->GetComponentAt(c); named && named->GetName() == field.name)
                    found = named;
            if (!found)
                found = vector->GetComponentAt(field.component);
        }
    } else if (!field.name.empty()) {
        found = Peek(fields->Scalars(), field.name);
    }
    if (!found && !field.fallback.empty())
        found = Peek(fields->Scalars(), field.fallback);
    return found;
}

namespace {

namespace dn = display_name;

// The values of a source when it holds one for each of `count` nodes.
double* ValuesOf(const PlaneField& source, CWHFieldSet* fields, int count)
{
    CWHScalarField* field = ResolvePlaneField(source, fields);
    return field && count > 0 && field->GetValueCount() >= count ? field->GetValues() : nullptr;
}

// A source of the flow's dry area or arrows: the depth, the velocity or the shear, of the 2D
// mesh or of a slice (the name followed by the slice suffix).
bool IsFlowOverlay(const PlaneField& source)
{
    if (!source.vector.empty())
        return false;
    for (const wchar_t* name : {dn::kWaterDepth, dn::kUVelocity, dn::kVVelocity, dn::kWVelocity, dn::kXShearStress,
                                dn::kYShearStress}) {
        const std::wstring base(name);
        if (source.name == base || source.name.rfind(base + L"_", 0) == 0)
            return true;
    }
    return false;
}

// The values of an overlay source, none for flow fields of no loaded result.
double* OverlayOf(const PlaneField& source, const PlaneStore& store, CWHFieldSet* fields, int count)
{
    return !store.flowResultsLoaded && IsFlowOverlay(source) ? nullptr : ValuesOf(source, fields, count);
}

void BindMesh(CGLStructuredMeshPlane& plane, const PlaneStore& store, bool nodesMoved)
{
    const PlaneSources& s = plane.m_sources;
    const CWHStructuredMesh* mesh = store.Mesh(s.mesh);
    if (!mesh || !mesh->GetNodes() || mesh->GetNodeCount() < mesh->GetI() * mesh->GetJ() * mesh->GetK()) {
        plane.m_nodes = nullptr;
        plane.m_mesh = nullptr;
        plane.m_nodeCount = 0;
        plane.m_elements = nullptr;
        plane.m_elementCount = 0;
        return;
    }
    // New node marks only for another array or shape: the polygon tools' marks stay.
    if (plane.m_nodes != mesh->GetNodes() || plane.m_nI != mesh->GetI() || plane.m_nJ != mesh->GetJ() ||
        plane.m_nK != mesh->GetK())
        plane.SetNodes(mesh->GetNodes(), mesh->GetI(), mesh->GetJ(), mesh->GetK());
    plane.m_mesh = mesh;
    const CWHStructuredMesh* cells = s.elementMesh.empty() ? mesh : store.Mesh(s.elementMesh);
    if (!cells || cells->GetElementCount() <= 0) {
        plane.m_elements = nullptr;
        plane.m_elementCount = 0;
        return;
    }
    // The diagonals and cell sizes follow the nodes, also nodes moved in place.
    if (nodesMoved || plane.m_elements != cells->GetElements() || plane.m_elementCount != cells->GetElementCount())
        plane.SetElements(cells->GetElements(), cells->GetElementCount());
}

void BindStormTrack(CGLStructuredMeshPlane& plane, const PlaneStore& store)
{
    if (!store.withTrack)
        return;
    CWHFieldSet* track = plane.m_sources.stormTrack ? store.trackSeries : nullptr;
    CWHScalarField* series[4] = {};
    int count = 0;
    if (track) {
        const wchar_t* const names[4] = {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_R"};
        for (int k = 0; k < 4; ++k)
            series[k] = Peek(track->Scalars(), names[k]);
        if (std::all_of(std::begin(series), std::end(series), [](CWHScalarField* f) { return f && f->GetValues(); })) {
            // As many points as the time series has, and every series holds.
            count = series[0]->GetValueCount();
            for (CWHScalarField* f : series)
                count = std::min(count, f->GetValueCount());
        }
    }
    if (count > 0)
        plane.SetStormTrack(count, series[0]->GetValues(), series[1]->GetValues(), series[2]->GetValues(),
                            series[3]->GetValues());
    else
        plane.SetStormTrack(0, nullptr, nullptr, nullptr, nullptr);
}

}

void BindPlane(CGLStructuredMeshPlane& plane, const PlaneStore& store, bool nodesMoved)
{
    BindMesh(plane, store, nodesMoved);
    const PlaneSources& s = plane.m_sources;
    CWHFieldSet* fields = store.Fields();
    const int n = plane.m_nodes ? plane.m_nodeCount : 0;

    // The setters skip a null array; a source that is gone unbinds its array here. The same
    // array may hold other values now (a frame read into it).
    if (double* values = ValuesOf(s.values, fields, n))
        plane.SetScalarValues(values);
    else
        plane.m_values = nullptr;
    plane.ValuesChanged();
    if (const double* z = ValuesOf(s.z, fields, n))
        plane.SetZValues(z);
    else
        plane.m_zValues = nullptr;
    plane.SetWaterDepth(OverlayOf(s.depth, store, fields, n));
    // An index of one value, no structure anywhere, stays without an array.
    const CWHScalarField* structures = ResolvePlaneField(s.structureIndex, fields);
    plane.m_noStructures = structures && n > 0 && structures->GetValueCount() >= n && structures->IsPending() &&
                           !(structures->GetValue(0) > 0);
    plane.m_structureIndex = plane.m_noStructures ? nullptr : ValuesOf(s.structureIndex, fields, n);
    plane.SetVectorComponents(OverlayOf(s.u, store, fields, n), OverlayOf(s.v, store, fields, n),
                              OverlayOf(s.w, store, fields, n));
    BindStormTrack(plane, store);
}

void BindScenePlanes(CGLRenderer& renderer, const PlaneStore& store, bool nodesMoved)
{
    for (CGLPlaneSet& set : renderer.PlaneSets())
        for (CGLStructuredMeshPlane& plane : set.Planes())
            BindPlane(plane, store, nodesMoved);
}

std::vector<PlaneArray> PlaneDrawnArrays(const CGLStructuredMeshPlane& p)
{
    const auto nodes = static_cast<std::size_t>(std::max(p.m_nodeCount, 0));
    const auto track = static_cast<std::size_t>(std::max(p.m_stormTrackCount, 0));
    std::vector<PlaneArray> arrays = {
        {"nodes", p.m_nodes, nodes},
        {"elements", p.m_elements, static_cast<std::size_t>(std::max(p.m_elementCount, 0))},
        {"values", p.m_values, nodes},
        {"z", p.m_zValues, nodes},
        {"structure index", p.m_structureIndex, nodes},
        {"depth", p.m_depths, nodes},
        {"u", p.m_u, nodes},
        {"v", p.m_v, nodes},
        {"w", p.m_w, nodes},
        {"storm times", p.m_stormTimes, track},
        {"storm x", p.m_stormX, track},
        {"storm y", p.m_stormY, track},
        {"storm radius", p.m_stormRadius, track},
    };
    std::erase_if(arrays, [](const PlaneArray& a) { return !a.address; });
    return arrays;
}
