// The plane side of the grid-line and level edits of the 3D stack.
#include <algorithm>

#include "datastore/global_data.h"
#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "render/view/plane_sources.h"
#include "tools/grid_stack.h"

namespace {

const wchar_t* const kSetNames[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};

// The horizontal fields a plane shows as they are, without a level or section number.
bool HorizontalVariable(const std::wstring& v)
{
    for (const wchar_t* name : {L"Water Surface", L"Water Depth", L"X Shear Stress", L"Y Shear Stress",
                                L"Z Shear Stress", L"Total Shear Stress", L"Flw Bed Elevation"})
        if (v == name)
            return true;
    return false;
}

}

bool C3DPlaneControls::Displayed(const CGLStructuredMeshPlane* plane)
{
    for (int o = 0; o < 3; ++o)
        for (const CGLStructuredMeshPlane* shown : m_state.Slots(o))
            if (shown == plane)
                return true;
    for (CGLStructuredMeshPlane** sliding : m_state.sliding)
        if (sliding && *sliding == plane)
            return true;
    return m_state.current2dPlane == plane;
}

int C3DPlaneControls::FollowStackEdit(const grid_stack::Change& change)
{
    int discarded = grid_stack::kNoPlane;
    if (!change.done)
        return discarded;
    const grid_stack::Counts& before = change.before;
    const int family = change.family;
    const int countBefore = family == 0 ? before.levels : family == 1 ? before.I : before.J;
    auto planeName = [&](int n) { return std::wstring(kSetNames[family]) + L"_" + std::to_wstring(n); };

    // The renumbered planes, fetched first, then renamed in rising order.
    if (CGLPlaneSet* set = m_renderer.FindPlaneSet(kSetNames[family])) {
        // A plane named by a discarded section goes with it unless it is shown: left, it
        // would bear the name its renumbered neighbour takes. Its index stays in the
        // record, and the undo makes it again.
        if (!change.inserted)
            if (CGLStructuredMeshPlane* namesake = set->FindPlane(planeName(change.line));
                namesake && !Displayed(namesake)) {
                discarded = namesake->GetId();
                set->Planes().Remove(namesake);
            }
        // Insertion: the sections behind the new one; deletion: those behind the discarded one.
        const int from = change.line + 1;
        const int delta = change.inserted ? 1 : -1;
        std::vector<CGLStructuredMeshPlane*> planes;
        for (int n = std::max(from, 0); n < countBefore; ++n)
            planes.push_back(set->FindPlane(planeName(n)));
        for (int n = std::max(from, 0), p = 0; n < countBefore; ++n, ++p)
            if (CGLStructuredMeshPlane* plane = planes[static_cast<std::size_t>(p)]) {
                plane->SetName(planeName(n + delta));
                plane->SetIndex(plane->GetId() + delta);
                set->Planes().Rekey(plane);
            }
        if (change.inserted && change.keptPlane != grid_stack::kNoPlane)
            if (CGLStructuredMeshPlane* made = set->AddPlane(planeName(change.line + 1), change.keptPlane))
                made->Initialize(planeName(change.line + 1), 0, change.keptPlane);
    }
    if (change.repointSlots) {
        CWHSubRegion& positions = m_state.PositionList(family);
        const auto& slots = m_state.Slots(family);
        std::vector<int> entries = positions.Indices();
        const int shown = change.line == 0 ? 2 : change.line;
        for (std::size_t s = 0; s < entries.size() && s < slots.size(); ++s)
            if (slots[s])
                entries[s] = shown;
        positions.Clear();
        for (int e : entries)
            positions.Append(e);
    }

    // The counts after the edit: the slot positions stay inside them.
    grid_stack::Counts after = before;
    int& changed = family == 0 ? after.levels : family == 1 ? after.I : after.J;
    changed += change.inserted ? 1 : -1;
    CWHDataSet* data = m_wareHouse.GetDataSet(0);
    CWHFieldSet* fields = data ? data->GetFieldSet(m_global.m_projectKey) : nullptr;

    const int order[3] = {0, 2, 1};
    for (int o : order) {
        const int slotCount = o == 0 ? before.levels : o == 1 ? before.I : before.J;
        const int sections = o == 0 ? after.levels : o == 1 ? after.I : after.J;
        auto& slots = m_state.Slots(o);
        CWHSubRegion& positions = m_state.PositionList(o);
        for (int s = 0; s < slotCount && s < static_cast<int>(slots.size()); ++s) {
            CGLStructuredMeshPlane* plane = slots[static_cast<std::size_t>(s)];
            if (!plane || s >= positions.GetCount())
                continue;
            const int position = std::clamp(positions.GetAt(s), 1, std::max(sections, 1));
            if (position != positions.GetAt(s)) {
                std::vector<int> entries = positions.Indices();
                entries[static_cast<std::size_t>(s)] = position;
                positions.Clear();
                for (int e : entries)
                    positions.Append(e);
            }
            const int n = position - 1;
            const std::wstring var = plane->GetName();
            std::wstring name;
            if (o == 0)
                name = HorizontalVariable(var) ? var : var + grid_stack::FamilyTag(0) + std::to_wstring(n);
            else
                name = (HorizontalVariable(var) ? std::wstring(L"Initial Bed Elevation") : var) +
                       grid_stack::FamilyTag(o) + std::to_wstring(n);
            plane_sources::SetSlice(plane->m_sources, o, position, m_global.m_flow3dResultState != 0);
            if (fields && fields->GetScalarField(name))
                plane->m_sources.values = PlaneField::Scalar(name);
        }
    }
    for (int o = 0; o < 3; ++o) {
        const int count = o == 0 ? after.levels : o == 1 ? after.I : after.J;
        auto& slots = m_state.Slots(o);
        if (static_cast<int>(slots.size()) < count)
            slots.resize(static_cast<std::size_t>(count), nullptr);
        if (m_state.Position(o) > count)
            m_state.Position(o) = std::max(count, 1);
    }

    // The arrays of every plane were made anew: the case plane, the slots and the planes
    // the slots do not show.
    BindCasePlane();
    BindScenePlanes(m_renderer, Store());
    return discarded;
}

void C3DPlaneControls::BindCasePlane()
{
    // Found where it is: brought to the front, it would become the current plane in place
    // of the horizontal slice the user looks at.
    CGLStructuredMeshPlane* whole = nullptr;
    for (CGLPlaneSet& set : m_renderer.PlaneSets())
        if (set.GetId() == 0)
            whole = const_cast<CGLStructuredMeshPlane*>(set.Planes().Peek(m_global.m_projectKey));
    if (!whole)
        return;
    whole->m_sources = plane_sources::CaseBedPlane(m_global.m_projectKey);
    BindPlane(*whole, Store());
}
