#pragma once
// What the scene's planes draw from, checked against the case as it is now: every array a
// plane reads must be a live array of data set 0 (a mesh's nodes or cells, a scalar field
// or a vector's component of one of its field sets) or one of the storm-track series of the
// case's parameter record, holding at least as many entries as the plane reads. An array
// that is none of these was freed or replaced under the plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "playback/display_variable_rules.h"
#include "render/plane_binding.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"

namespace orva::test {

struct LiveArray {
    const void* address = nullptr;
    std::size_t count = 0;
    // "mesh <name> nodes" or "cells", a field of the case by its name, a vector's component
    // as "<vector>#<index>", another set's field as "<set>/<field>", the track's as "track/<series>".
    std::wstring name;
};

inline void AddFields(const CWHFieldSet& fields, const std::wstring& prefix, std::vector<LiveArray>& live)
{
    for (const CWHScalarField& f : fields.Scalars())
        if (f.GetValues())
            live.push_back({f.GetValues(), static_cast<std::size_t>(f.GetValueCount()), prefix + f.GetName()});
    for (const CWHVectorField& v : fields.Vectors())
        for (int c = 0; c < v.GetComponentCount(); ++c)
            if (const CWHScalarField* f = v.GetComponentAt(c); f && f->GetValues())
                live.push_back({f->GetValues(), static_cast<std::size_t>(f->GetValueCount()),
                                prefix + v.GetName() + L"#" + std::to_wstring(c)});
}

// Every array of the case a plane may draw from.
inline std::vector<LiveArray> LiveArraysOfCase(CORVA_GUIView& view)
{
    std::vector<LiveArray> live;
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    if (data) {
        for (const CWHStructuredMesh& m : data->StructuredMeshes()) {
            live.push_back({m.GetNodes(), static_cast<std::size_t>(m.GetNodeCount()), L"mesh " + m.GetName() + L" nodes"});
            live.push_back(
                {m.GetElements(), static_cast<std::size_t>(m.GetElementCount()), L"mesh " + m.GetName() + L" cells"});
        }
        for (const CWHFieldSet& set : data->FieldSets())
            AddFields(set, set.GetName() == view.Global().m_projectKey ? std::wstring() : set.GetName() + L"/", live);
    }
    if (CFFOrva2d_eem* manager = view.CaseManager(); manager && manager->m_parameters &&
                                                       manager->m_parameters->m_trackSeries)
        AddFields(*manager->m_parameters->m_trackSeries, L"track/", live);
    return live;
}

// The live array at `address` with room for `count` entries, or null.
inline const LiveArray* FindLive(const std::vector<LiveArray>& live, const void* address, std::size_t count)
{
    for (const LiveArray& a : live)
        if (a.address == address && count <= a.count)
            return &a;
    return nullptr;
}

// Fails for every array of every plane of the scene that is not a live array of the case.
inline void ExpectPlanesOnLiveFields(CORVA_GUIView& view)
{
    ASSERT_NE(view.m_renderer, nullptr);
    const std::vector<LiveArray> live = LiveArraysOfCase(view);
    for (CGLPlaneSet& set : view.m_renderer->PlaneSets())
        for (const CGLStructuredMeshPlane& plane : set.Planes())
            for (const PlaneArray& drawn : PlaneDrawnArrays(plane))
                EXPECT_NE(FindLive(live, drawn.address, drawn.count), nullptr)
                    << "plane " << orva::Narrow(plane.GetName()) << " (" << plane.GetId() << ") of set "
                    << orva::Narrow(set.GetName()) << " draws its " << drawn.slot << " (" << drawn.count
                    << " entries) from an array the case does not hold";
}

// The view's shown field is one of the case's fields (or none): the XY-plot commands and
// the "Display Options" sheet read it.
inline void ExpectShownFieldLive(CORVA_GUIView& view)
{
    if (!view.m_displayedField)
        return;
    bool live = false;
    for (CWHFieldSet& set : view.m_wareHouse->GetDataSet(0)->FieldSets()) {
        for (const CWHScalarField& f : set.Scalars())
            live = live || &f == view.m_displayedField;
        for (const CWHVectorField& v : set.Vectors())
            for (int c = 0; c < v.GetComponentCount(); ++c)
                live = live || v.GetComponentAt(c) == view.m_displayedField;
    }
    EXPECT_TRUE(live) << "the view's displayed field is not a field of the case";
}

// The 3D case's plane of the whole case mesh, found where it is in the first plane set (a
// lookup would bring it to the front and make it the current plane).
inline CGLStructuredMeshPlane* WholeCasePlane(CORVA_GUIView& view)
{
    for (CGLPlaneSet& set : view.m_renderer->PlaneSets())
        if (set.GetId() == 0)
            return const_cast<CGLStructuredMeshPlane*>(set.Planes().Peek(view.Global().m_projectKey));
    return nullptr;
}

// The name of the live array a plane's slot draws from; "" when the slot is unbound,
// "<not live>" when it is bound to something the case does not hold.
inline std::wstring DrawnFrom(CORVA_GUIView& view, const CGLStructuredMeshPlane& plane, const std::string& slot)
{
    for (const PlaneArray& drawn : PlaneDrawnArrays(plane))
        if (drawn.slot == slot) {
            const std::vector<LiveArray> live = LiveArraysOfCase(view);
            const LiveArray* a = FindLive(live, drawn.address, drawn.count);
            return a ? a->name : L"<not live>";
        }
    return L"";
}

// A 3D case's planes after a change of its stack: every plane on live arrays, the case
// plane with the bed elevation (and with a 3D flow result the water surface and depth), and
// the slice that shows the variable, one of the plot bar's, with every array from its own
// section: the variable's field of the section (on a horizontal slice the
// variable itself for a quantity of the horizontal mesh, on a vertical one the bed there)
// and, when the user shows vectors on the horizontal slice, the velocity of its level.
// The variable's field is the one the displayed variable's rules name.
inline void ExpectStackPlanesBound(CORVA_GUIView& view, bool flowResult, bool vectorsShown)
{
    ExpectPlanesOnLiveFields(view);
    CGLStructuredMeshPlane* bed = WholeCasePlane(view);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(DrawnFrom(view, *bed, "values"), L"Initial Bed Elevation");
    if (flowResult) {
        EXPECT_EQ(DrawnFrom(view, *bed, "z"), L"Water Surface");
        EXPECT_EQ(DrawnFrom(view, *bed, "depth"), L"Water Depth");
    }
    const wchar_t* const kinds[] = {L"_IJ_", L"_JK_", L"_KI_"};
    const std::vector<CGLStructuredMeshPlane*>* slots[] = {&view.m_planeIJ, &view.m_planeJK, &view.m_planeKI};
    CGLStructuredMeshPlane* shown = view.m_current2dPlane;
    ASSERT_NE(shown, nullptr) << "no plane shows the variable";
    int o = 0;
    while (o < 3 && std::find(slots[o]->begin(), slots[o]->end(), shown) == slots[o]->end())
        ++o;
    ASSERT_LT(o, 3) << "the variable is shown on a plane that is no slice of the plot bar";
    const std::wstring nodes = DrawnFrom(view, *shown, "nodes");
    const std::wstring prefix = std::wstring(L"mesh Mesh") + kinds[o];
    ASSERT_EQ(nodes.rfind(prefix, 0), 0u) << Narrow(nodes);
    const std::wstring suffix = kinds[o] + nodes.substr(prefix.size(), nodes.find(L' ', prefix.size()) - prefix.size());
    const std::wstring& var = view.Global().m_scalarVariable;
    const std::wstring field = o == 0 ? (display_rules::ShowsTwoDOnIJ(var) ? var : var + suffix)
                                      : (display_rules::ShowsBedOnVertical(var) ? L"Initial Bed Elevation" + suffix
                                                                                : var + suffix);
    EXPECT_EQ(DrawnFrom(view, *shown, "values"), field);
    if (vectorsShown && o == 0) {
        EXPECT_EQ(DrawnFrom(view, *shown, "u"), L"U Velocity (x)" + suffix);
        EXPECT_EQ(DrawnFrom(view, *shown, "v"), L"V Velocity (y)" + suffix);
    }
}

}  // namespace orva::test
